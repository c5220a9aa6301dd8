#pragma once
// DBGrid: the data-aware grid. A table view over a QueryModel that follows the query's
// current record both ways, reports title clicks (no sorting of its own: screens
// re-query ordered), shows footers and band captions, and can be made read-only.
// A grid that edits (setEditing) takes typing in its editable cells (QueryModel::cellEditable):
// typing starts the edit, as do F2 and a double click; Enter, Tab or moving on writes the cell
// and posts the record; Esc drops the typing. A text the field cannot take is refused with a
// message and stays in the cell's editor. setAppendPastEnd: moving down from the last row
// appends a new one.
// A column marked GridColumn::group turns it into the grouped view: the column is hidden
// and the records appear under one expanded header row per value (see QueryModel).

#include "ui/data_source.h"
#include "ui/grid_column.h"
#include "ui/query_model.h"

#include <QPointer>
#include <QTableView>
#include <QWidget>

namespace velta::ui {

class FooterBar;
class CellDelegate;

class DBGrid : public QWidget {
    Q_OBJECT
  public:
    explicit DBGrid(QWidget* parent = nullptr, DataSource* source = nullptr);
    ~DBGrid() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    data::Query* dataSet() const { return DataSource::dataSetOf(source_); }

    QueryModel* model() const { return model_; }
    QTableView* view() const { return view_; }

    void setColumns(std::vector<GridColumn> columns);
    int columnCount() const;
    const GridColumn& column(int i) const;
    bool columnVisible(int i) const;
    void setColumnVisible(int i, bool visible);
    int columnWidth(int i) const;
    // Sizes the shown columns to their titles and contents; when they need more than the grid's
    // width, the widest give way first, so that together they fit without a horizontal scroll.
    void fitColumnsToContents();
    void setRowColouring(RowColouring colouring);

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    bool editing() const { return editing_; }
    void setEditing(bool on);
    void setAppendPastEnd(bool on) { appendPastEnd_ = on; }

    // The selected column (Enter moves it one to the right, from the last back to the first).
    int selectedColumn() const;
    void setSelectedColumn(int column);
    void selectNextColumn();

    // What a footer shows under a column ("" when none).
    QString footerText(int column) const;

  signals:
    void titleClicked(int column);
    void doubleClicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class CellDelegate;
    bool appendRow();
    // After a cell's editor wrote it: where the key that closed it leads (Enter stays, Tab goes to
    // the next cell that takes typing, the arrows move a row).
    void afterCellEdit(int column, int key);
    int editableColumn(int from, int step) const;  // the first visible one that takes typing, or -1
    void applyColumns();
    void applyGroupSpans();
    void syncCurrentFromQuery();
    void onViewCurrentChanged(const QModelIndex& current, const QModelIndex& previous);

    QPointer<DataSource> source_;
    std::vector<GridColumn> columns_;
    bool explicitColumns_ = false;
    RowColouring colouring_;
    QueryModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    FooterBar* footer_ = nullptr;
    CellDelegate* delegate_ = nullptr;
    QWidget* viewport_ = nullptr;
    bool readOnly_ = false;
    bool editing_ = false;
    bool appendPastEnd_ = false;
    bool syncing_ = false;
};

}  // namespace velta::ui
