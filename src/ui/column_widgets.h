#pragma once
// Column tables on screens: grid columns and control bindings taken from a table's columns,
// so a caption, width or format is written once, in the table.

#include "data/column_table.h"
#include "ui/data_source.h"
#include "ui/grid_column.h"

#include <initializer_list>
#include <vector>

namespace velta::ui {

// The grid column of one column: caption in the active language, width (characters turned into
// pixels of the application's font), display format; flags show as check boxes.
GridColumn gridColumn(const data::ColumnTable& table, int id);
template <data::ColumnId E>
GridColumn gridColumn(const data::ColumnTable& table, E id) {
    return gridColumn(table, static_cast<int>(id));
}

template <data::ColumnId E>
std::vector<GridColumn> gridColumns(const data::ColumnTable& table, std::initializer_list<E> ids) {
    std::vector<GridColumn> out;
    out.reserve(ids.size());
    for (E id : ids) {
        out.push_back(gridColumn(table, static_cast<int>(id)));
    }
    return out;
}

// Binds a data-aware control (anything with bind(DataSource*, QString)) to a column's field.
template <class Control, data::ColumnId E>
Control* bindColumn(Control* control, DataSource* source, const data::ColumnTable& table, E id) {
    control->bind(source, table.column(id).name);
    return control;
}

}  // namespace velta::ui
