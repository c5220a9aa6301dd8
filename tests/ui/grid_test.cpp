// The data-aware grid over a real query, shown offscreen: the grouped view.

#include "data/database.h"
#include "data/query.h"
#include "support/test_database.h"
#include "ui/data_source.h"
#include "ui/db_grid.h"

#include <QApplication>
#include <QBrush>
#include <QFont>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace velta::ui::test {
namespace {

using data::Query;
using data::Variant;

// The test program's application is the plant screen's (registered in hands_test.cpp).

class GroupedGridTest : public velta::test::DatabaseTest {
  protected:
    void SetUp() override {
        base.open(QString::fromStdString(db.conninfo()));
        db.exec(
            "create table public.t_prod (id integer primary key, familia varchar(20), produto varchar(20),"
            " qtd numeric);"
            "insert into public.t_prod values (1, 'SUINO', 'Lombo', 3), (2, 'BOVINO', 'Alcatra', 5),"
            " (3, null, 'Avulso', 1), (4, 'BOVINO', 'Picanha', 7), (5, 'AVES', 'Coxa', 2),"
            " (6, 'SUINO', 'Pernil', 4)");
        q.setSql(QStringLiteral("select id, familia, produto, qtd from public.t_prod order by id"));
        grid.setColumns(columns());
        grid.resize(500, 300);
        grid.show();
        q.open();
        QApplication::processEvents();
    }

    // id, familia (the group), produto, qtd (summed).
    static std::vector<GridColumn> columns() {
        GridColumn familia = GridColumn::of(QStringLiteral("familia"), QStringLiteral("Família"));
        familia.group = true;
        GridColumn qtd = GridColumn::of(QStringLiteral("qtd"), QStringLiteral("Qtd"));
        qtd.footer = GridColumn::Footer::Sum;
        qtd.footerFormat = QStringLiteral(",0");
        return {GridColumn::of(QStringLiteral("id")), familia, GridColumn::of(QStringLiteral("produto")),
                qtd};
    }

    // Each grid row as the user reads it: "[caption|summary]" for a group row,
    // "id produto" for a record.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        QueryModel* m = grid.model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const auto text = [&](int c) { return m->index(r, c).data().toString(); };
            const QString row = m->index(r, 0).data(QueryModel::GroupRowRole).toBool()
                                    ? QStringLiteral("[%1|%2]").arg(text(m->groupCaptionColumn()), text(3))
                                    : QStringLiteral("%1 %2").arg(text(0), text(2));
            out.push_back(row.toStdString());
        }
        return out;
    }

    int rowOfId(int id) const {
        for (int r = 0; r < q.recordCount(); ++r) {
            if (q.valueAt(r, 0).toInt() == id) {
                return grid.model()->rowOfRecord(r);
            }
        }
        return -1;
    }

    data::Database base{QStringLiteral("Data_Base")};
    Query q{&base};
    DataSource source{nullptr, &q};
    DBGrid grid{nullptr, &source};
};

TEST_F(GroupedGridTest, RecordsAppearUnderTheirGroupInValueOrderWithGroupSummaries) {
    const std::vector<std::string> expected = {
        "[Família: |1]",        "3 Avulso",                // null first
        "[Família: AVES|2]",    "5 Coxa",                  //
        "[Família: BOVINO|12]", "2 Alcatra", "4 Picanha",  // records keep the query's order
        "[Família: SUINO|7]",   "1 Lombo",   "6 Pernil",
    };
    EXPECT_EQ(shown(), expected);
    EXPECT_FALSE(grid.columnVisible(1));  // the grouping column is hidden
    EXPECT_TRUE(grid.columnVisible(0));
    // The caption spans the columns before the one with a footer; the total stays the whole query's.
    EXPECT_EQ(grid.model()->groupCaptionColumn(), 0);
    EXPECT_EQ(grid.view()->columnSpan(0, 0), 3);
    EXPECT_EQ(grid.view()->columnSpan(1, 0), 1);
    EXPECT_EQ(grid.footerText(3).toStdString(), "22");
    // A group row holds no record and takes no check or edit.
    EXPECT_EQ(grid.model()->recordOf(0), -1);
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 2)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_TRUE(grid.model()->value(0, 2).isNull());

    // A second grouping column is refused and the grid keeps its columns.
    std::vector<GridColumn> two = {GridColumn::of(QStringLiteral("familia")),
                                   GridColumn::of(QStringLiteral("produto"))};
    two[0].group = two[1].group = true;
    EXPECT_THROW(grid.setColumns(two), std::invalid_argument);
    EXPECT_EQ(grid.model()->groupColumn(), 1);
    EXPECT_EQ(shown(), expected);
}

TEST_F(GroupedGridTest, SelectionAndCurrentRecordFollowEachOther) {
    QTableView* view = grid.view();
    // Selecting a record's row makes it the query's current record, without re-reading the query.
    view->setCurrentIndex(grid.model()->index(rowOfId(4), 2));
    EXPECT_EQ(q.valueAt(q.recNo(), 0).toInt(), 4);
    EXPECT_EQ(q.fieldByName(QStringLiteral("produto")).asString(), QStringLiteral("Picanha"));
    // A group row leaves the current record where it is, and a double click there opens nothing.
    int doubleClicks = 0;
    QObject::connect(&grid, &DBGrid::doubleClicked, [&] { ++doubleClicks; });
    const QModelIndex header = grid.model()->index(rowOfId(5) - 1, 0);
    ASSERT_TRUE(grid.model()->isGroupRow(header.row()));
    view->setCurrentIndex(header);
    emit view->doubleClicked(header);
    EXPECT_EQ(q.valueAt(q.recNo(), 0).toInt(), 4);
    EXPECT_EQ(doubleClicks, 0);
    emit view->doubleClicked(grid.model()->index(rowOfId(5), 2));
    EXPECT_EQ(doubleClicks, 1);
    // Moving the query moves the selection to the record's row, under its group.
    for (int record = 0; record < q.recordCount(); ++record) {
        q.setRecNo(record);
        EXPECT_EQ(view->currentIndex().row(), grid.model()->rowOfRecord(record)) << record;
    }
}

TEST_F(GroupedGridTest, TheViewFollowsAReopenedQueryAndAnEditedGroupValue) {
    db.exec(
        "update public.t_prod set familia = 'AVES' where id = 1;"
        "insert into public.t_prod values (7, 'OVINO', 'Paleta', 6)");
    q.close();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    q.open();
    QApplication::processEvents();
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"[Família: |1]", "3 Avulso", "[Família: AVES|5]", "1 Lombo", "5 Coxa",
                                        "[Família: BOVINO|12]", "2 Alcatra", "4 Picanha",
                                        "[Família: OVINO|6]", "7 Paleta", "[Família: SUINO|4]", "6 Pernil"}));

    // Typing a new family into the current record moves its row to that group at once, and the
    // selection stays on the record.
    grid.view()->setCurrentIndex(grid.model()->index(rowOfId(6), 2));
    q.edit();
    q.fieldByName(QStringLiteral("familia")).setValue(Variant(QStringLiteral("BOVINO")));
    QApplication::processEvents();
    EXPECT_EQ(shown(), (std::vector<std::string>{"[Família: |1]", "3 Avulso", "[Família: AVES|5]", "1 Lombo",
                                                 "5 Coxa", "[Família: BOVINO|16]", "2 Alcatra", "4 Picanha",
                                                 "6 Pernil", "[Família: OVINO|6]", "7 Paleta"}));
    EXPECT_EQ(grid.view()->currentIndex().row(), rowOfId(6));
    // A changed amount in place updates its group's summary.
    q.fieldByName(QStringLiteral("qtd")).setValue(Variant(10));
    EXPECT_EQ(grid.model()->index(rowOfId(2) - 1, 3).data().toString(), QStringLiteral("22"));
    q.cancel();
    EXPECT_EQ(shown().back(), "6 Pernil");
}

TEST_F(GroupedGridTest, AColumnsOwnStyleShowsOnRecordRowsOnlyAndARowColouringComesFirst) {
    const QColor yellow(0xFF, 0xFF, 0xC0);
    std::vector<GridColumn> styled = columns();
    styled[2].background = yellow;  // produto
    styled[2].bold = true;
    grid.setColumns(styled);
    QueryModel* m = grid.model();
    const auto background = [&](int row, int column) {
        return m->index(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    const auto bold = [&](int row, int column) {
        return m->index(row, column).data(Qt::FontRole).value<QFont>().bold();
    };
    const int lombo = rowOfId(1);
    EXPECT_EQ(background(lombo, 2), yellow);
    EXPECT_TRUE(bold(lombo, 2));
    EXPECT_FALSE(m->index(lombo, 0).data(Qt::BackgroundRole).isValid());  // other columns keep the view's
    EXPECT_FALSE(m->index(lombo, 0).data(Qt::FontRole).isValid());
    // The group row above it keeps the group style in that column.
    ASSERT_TRUE(m->isGroupRow(lombo - 1));
    EXPECT_NE(background(lombo - 1, 2), yellow);

    // A row colouring's background wins where it gives one; the column's shows elsewhere.
    const QColor red(Qt::red);
    grid.setRowColouring([&](int record) {
        return q.valueAt(record, 0).toInt() == 1 ? RowColours{{}, red} : RowColours{};
    });
    EXPECT_EQ(background(lombo, 2), red);
    EXPECT_EQ(background(rowOfId(6), 2), yellow);
    EXPECT_TRUE(bold(lombo, 2));
}

}  // namespace
}  // namespace velta::ui::test
