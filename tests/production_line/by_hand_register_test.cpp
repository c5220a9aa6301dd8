// The production-line register's list ordered by a click on each column title, by hand
// (support/hands.h): the order follows the column, and the Ativos/Inativos switch still works.

#include "production_line_fixture.h"

#include "production_line/f_linha_producao.h"
#include "support/hands.h"
#include "ui/db_grid.h"

#include <QApplication>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

namespace velta::production_line::test {
namespace {

using velta::test::DialogRecord;
using velta::test::Hands;

using RegisterByHand = ProductionLineTest;

TEST_F(RegisterByHand, EveryColumnTitleOrdersTheListAndTheSwitchStillWorks) {
    std::unique_ptr<TF_LinhaProducao> reg(ui::Form::make<TF_LinhaProducao>());
    Hands hands;
    ASSERT_TRUE(hands.show(reg.get()));
    ui::DBGrid* grid = reg->DBGrid1;
    data::Query& q = reg->MainTable;
    ASSERT_GT(q.recordCount(), 1);
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (!grid->columnVisible(c)) {
            continue;
        }
        SCOPED_TRACE(grid->column(c).fieldName.toStdString());
        ASSERT_TRUE(hands.clickTitle(grid, c));
        EXPECT_TRUE(
            q.sql().last().startsWith(QStringLiteral("ORDER BY \"") + grid->column(c).fieldName.toLower()))
            << q.sql().last().toStdString();
        // The rows come in the column's order.
        const int field = grid->model()->fieldOf(c)->index();
        for (int r = 1; r < q.recordCount(); ++r) {
            const data::Variant a = q.valueAt(r - 1, field);
            const data::Variant b = q.valueAt(r, field);
            if (a.type() == data::Variant::Type::Text) {
                EXPECT_LE(QString::localeAwareCompare(a.toString(), b.toString()), 0);
            } else {
                EXPECT_LE(a.toFloat(), b.toFloat());
            }
        }
        EXPECT_TRUE(reg->B_Altera->isEnabled());
    }
    // The switch re-queries with the ordering in place.
    ASSERT_TRUE(hands.click(reg->rbInativos));
    ASSERT_TRUE(hands.click(reg->rbAtivos));
    EXPECT_GT(q.recordCount(), 1);
    EXPECT_TRUE(script->ofKind(DialogRecord::Kind::Modal).empty());  // no error dialog
}

}  // namespace
}  // namespace velta::production_line::test
