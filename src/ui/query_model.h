#pragma once
// QueryModel: a Qt table model over a Query. Cells are read with Query::valueAt, so
// showing and scrolling never move the query's current record.

#include "ui/data_source.h"
#include "ui/grid_column.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

namespace velta::ui {

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit QueryModel(DataSource* source, QObject* parent = nullptr);

    DataSource* dataSource() const { return source_; }
    data::Query* query() const { return DataSource::dataSetOf(source_); }

    // Explicit columns; without them every visible field of the query is a column.
    void setColumns(std::vector<GridColumn> columns);
    bool hasExplicitColumns() const { return explicit_; }
    const std::vector<GridColumn>& columns() const { return columns_; }
    GridColumn& column(int i) { return columns_.at(static_cast<std::size_t>(i)); }
    int columnOfField(const QString& fieldName) const;  // -1 when no column shows it
    data::Field* fieldOf(int column) const;

    void setRowColouring(RowColouring colouring) { rowColouring_ = std::move(colouring); }
    void setReadOnly(bool on) { readOnly_ = on; }

    // The text a footer shows for a column (empty when it has none).
    QString footerText(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    data::Variant value(int row, int column) const;

  signals:
    void footersChanged();

  private:
    void onChanged(data::QueryObserver::Change change);
    void rebuild();

    QPointer<DataSource> source_;  // a screen may destroy its data source before its grids
    std::vector<GridColumn> columns_;
    std::vector<int> fieldIndex_;  // per column; -1 when the query lacks the field
    bool explicit_ = false;
    int rows_ = 0;
    RowColouring rowColouring_;
    bool readOnly_ = false;
};

}  // namespace velta::ui
