#pragma once
// QueryModel: a Qt table model over a Query. Cells are read with Query::valueAt, so
// showing and scrolling never move the query's current record.
//
// Grouped view: when a column is the grouping column (GridColumn::group), every group of
// equal values gets a header row followed by its records. Groups follow their values in
// ascending order (null first); records keep the query's order inside their group. Grid
// rows and query records then differ: recordOf and rowOfRecord translate.

#include "ui/data_source.h"
#include "ui/grid_column.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

namespace velta::ui {

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Data role answering true on a group header row.
    static constexpr int GroupRowRole = Qt::UserRole + 1;

    explicit QueryModel(DataSource* source, QObject* parent = nullptr);

    DataSource* dataSource() const { return source_; }
    data::Query* query() const { return DataSource::dataSetOf(source_); }

    // Explicit columns; without them every visible field of the query is a column. At most
    // one column groups (std::invalid_argument otherwise).
    void setColumns(std::vector<GridColumn> columns);
    bool hasExplicitColumns() const { return explicit_; }
    const std::vector<GridColumn>& columns() const { return columns_; }
    GridColumn& column(int i) { return columns_.at(static_cast<std::size_t>(i)); }
    int columnOfField(const QString& fieldName) const;  // -1 when no column shows it
    data::Field* fieldOf(int column) const;

    void setRowColouring(RowColouring colouring) { rowColouring_ = std::move(colouring); }
    void setReadOnly(bool on) { readOnly_ = on; }
    // Cells that take typing (DBGrid::setEditing): on a record row, in a column that is not
    // read-only and shows its field as text (no check box, colour or lookup), of a field that
    // takes values, while the model is not read-only.
    void setEditing(bool on) { editing_ = on; }
    bool editing() const { return editing_; }
    bool cellEditable(const QModelIndex& index) const;
    // What a typed text becomes in a cell's field; InputError (the message for the person) when
    // the field cannot take it.
    data::Variant typedValue(const QModelIndex& index, const QString& text) const;

    // The text a footer shows for a column (empty when it has none).
    QString footerText(int column) const;

    // Grouped view. Without a grouping column every row is the record of the same number.
    int groupColumn() const { return groupColumn_; }  // -1: not grouped
    bool isGroupRow(int row) const { return recordOf(row) < 0 && row >= 0 && row < rowCount(); }
    int recordOf(int row) const;        // the query record a row shows; -1 for a group row or none
    int rowOfRecord(int record) const;  // the row showing a record; -1 when none
    // Where a group row's caption sits: the first shown column, spanning up to the first
    // column with a footer (whose cell shows the group's summary instead).
    int groupCaptionColumn() const;
    int groupCaptionSpan() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    data::Variant value(int row, int column) const;  // null on a group row

  signals:
    void footersChanged();

  private:
    struct Group {
        data::Variant value;
        std::vector<int> records;
    };
    // What the rows are: groups and, per row, the record or the group header (-1 - group).
    struct Layout {
        std::vector<Group> groups;
        std::vector<int> rowRecord;
        std::vector<int> recordRow;
    };

    bool setTyped(const QModelIndex& index, const QString& text);
    void onChanged(data::QueryObserver::Change change);
    void rebuild();
    Layout groupedLayout() const;
    data::Variant recordValue(int record, int column) const;
    QString summaryText(int column, const std::vector<int>* records) const;  // nullptr: every record
    QVariant groupRowData(int group, int column, int role) const;

    QPointer<DataSource> source_;  // a screen may destroy its data source before its grids
    std::vector<GridColumn> columns_;
    std::vector<int> fieldIndex_;  // per column; -1 when the query lacks the field
    bool explicit_ = false;
    int records_ = 0;
    int groupColumn_ = -1;
    Layout layout_;  // empty when not grouped
    RowColouring rowColouring_;
    bool readOnly_ = false;
    bool editing_ = false;
};

}  // namespace velta::ui
