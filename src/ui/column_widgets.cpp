/*
 * Builds a grid column from one column of a column table.
 */
#include "ui/column_widgets.h"

#include <QApplication>
#include <QFontMetrics>

namespace velta::ui {

GridColumn gridColumn(const data::ColumnTable& table, int id) {
    const data::Column& c = table.column(id);
    GridColumn g = GridColumn::of(c.name, table.caption(id));
    // For example, 10 characters averaging 7 pixels give 10 * 7 + 8 = 78; a width of zero or less
    // keeps the default.
    if (c.width > 0) {
        g.width = c.width * QFontMetrics(QApplication::font()).averageCharWidth() + 8;
    }
    g.displayFormat = c.displayFormat;
    g.checkBox = c.kind == data::ColumnKind::Flag;
    return g;
}

}  // namespace velta::ui
