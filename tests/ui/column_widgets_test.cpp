// Grid columns and control bindings taken from a column table, over a real query.

#include "ui/column_widgets.h"
#include "data/database.h"
#include "support/test_database.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"

#include <gtest/gtest.h>

namespace velta::ui::test {
namespace {

using data::Column;
using data::ColumnKind;

enum class Prod { ID, NOME, PESO, ATIVO };

// Built once, on the first call, and shared by every later caller. PESO is given no kind, only a
// format, so its check box expectation below rests on the table's defaults.
const data::ColumnTable& prods() {
    static const data::ColumnTable t(
        QStringLiteral("public.t_prod2"), "Produtos",
        {Column(Prod::ID, "ID", ColumnKind::Integer).asKey(),
         Column(Prod::NOME, "NOME", ColumnKind::Text).withCaption("Nome").withWidth(30),
         Column(Prod::PESO, "PESO").withCaption("Peso").withFormat(QStringLiteral("0.000")),
         Column(Prod::ATIVO, "ATIVO", ColumnKind::Flag).withCaption("Ativo")});
    return t;
}

TEST(ColumnWidgetsTest, GridShowsTheTablesCaptionsFormatsAndCheckBoxesAndControlsBindByColumn) {
    velta::test::TestDatabase db;
    db.exec(
        "create table public.t_prod2 (id int primary key, nome varchar(30), peso numeric, ativo numeric);"
        "insert into public.t_prod2 values (1, 'Alcatra', 1.5, 1)");
    data::Database base;
    base.open(QString::fromStdString(db.conninfo()));
    data::Query q(&base);
    q.setSql(QStringLiteral("select * from public.t_prod2"));
    DataSource source(nullptr, &q);
    DBGrid grid(nullptr, &source);
    // Enumerators pick the columns and their order: grid index 0 is NOME, 1 is PESO and 2 is
    // ATIVO. ID stays out of the grid although the query returns it.
    grid.setColumns(gridColumns(prods(), {Prod::NOME, Prod::PESO, Prod::ATIVO}));
    // The edit has no parent widget, so the unique_ptr below must delete it. It is declared after
    // the source and the query, and therefore goes before them.
    auto* edit = bindColumn(new DBEdit, &source, prods(), Prod::NOME);
    std::unique_ptr<DBEdit> owner(edit);
    // Opened only after the grid and the edit are attached, so both must pick up the row from the
    // opening itself.
    q.open();

    ASSERT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Nome"));
    // The stored 1.5 passes through the table's "0.000" format: three decimals, with a comma as
    // the separator expected here.
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1), Qt::DisplayRole).toString(),
              QStringLiteral("1,500"));
    EXPECT_TRUE(grid.column(2).checkBox);
    EXPECT_FALSE(grid.column(1).checkBox);
    EXPECT_GT(grid.column(0).width, grid.column(1).width);  // 30 characters against the default
    EXPECT_EQ(edit->text(), QStringLiteral("Alcatra"));
    q.close();
}

}  // namespace
}  // namespace velta::ui::test
