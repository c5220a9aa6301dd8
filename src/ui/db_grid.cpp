#include "ui/db_grid.h"

#include "data/text.h"
#include "ui/dialog_service.h"
#include "ui/display_format.h"
#include "ui/exception_handler.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace velta::ui {

// Footer texts painted under their columns.
class FooterBar : public QWidget {
  public:
    // The bar starts hidden; applyColumns shows it when some column has a footer.
    explicit FooterBar(DBGrid* grid) : QWidget(grid), grid_(grid) {
        setFixedHeight(fontMetrics().height() + 6);
        hide();
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        QHeaderView* header = grid_->view()->horizontalHeader();
        // Section positions count from the table's viewport, so they are shifted by the distance
        // between that viewport and this bar. With an offset of 1, a section at 200 that is 100
        // wide gets a text box starting at 203 and 96 wide.
        const int offset = grid_->view()->viewport()->mapTo(grid_, QPoint(0, 0)).x() - x();
        for (int c = 0; c < grid_->columnCount(); ++c) {
            const QString text = grid_->footerText(c);
            if (text.isEmpty() || header->isSectionHidden(c)) {
                continue;
            }
            const QRect r(offset + header->sectionViewportPosition(c) + 2, 0, header->sectionSize(c) - 4,
                          height());
            p.drawText(r, Qt::AlignVCenter | Qt::AlignRight, text);
        }
    }

  private:
    DBGrid* grid_;
};

namespace {

// A header with a second row above the column titles for band captions.
class BandedHeader : public QHeaderView {
  public:
    BandedHeader(DBGrid* grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), grid_(grid) {
        setSectionsClickable(true);
    }

    // Worked out afresh at each call, so a change of columns needs no cache to be cleared. Without
    // a model the grid reports no columns and the answer is false.
    bool banded() const {
        for (int c = 0; c < grid_->columnCount(); ++c) {
            if (!grid_->column(c).band.isEmpty()) {
                return true;
            }
        }
        return false;
    }

    // Doubles the normal height when there are bands; paintSection splits it again, so a hint of
    // 24 becomes 48 with 24 for each row.
    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        if (banded()) {
            s.setHeight(s.height() * 2);
        }
        return s;
    }

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // The second test keeps column() from being asked for an index the grid does not have.
        if (!banded() || logicalIndex >= grid_->columnCount()) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        const int half = rect.height() / 2;
        QHeaderView::paintSection(painter, rect.adjusted(0, half, 0, 0), logicalIndex);
        // The band row: one caption across the run of adjacent columns of the same band.
        const QString band = grid_->column(logicalIndex).band;
        // Neighbours are looked up by visual position, because a run of one band is what stands
        // side by side on the screen, whatever the logical order.
        const int visual = visualIndex(logicalIndex);
        const int prev = visual > 0 ? this->logicalIndex(visual - 1) : -1;
        const bool first = prev < 0 || grid_->column(prev).band != band;
        QRect bandRect(rect.left(), rect.top(), rect.width(), half);
        painter->save();
        painter->fillRect(bandRect, palette().button());
        painter->setPen(palette().mid().color());
        painter->drawLine(bandRect.bottomLeft(), bandRect.bottomRight());
        if (first) {
            int width = 0;
            for (int v = visual; v < count(); ++v) {
                const int li = this->logicalIndex(v);
                if (li >= grid_->columnCount() || grid_->column(li).band != band) {
                    break;
                }
                width += isSectionHidden(li) ? 0 : sectionSize(li);
            }
            bandRect.setWidth(width);
            painter->drawLine(bandRect.topLeft(), bandRect.bottomLeft());
            painter->setPen(palette().buttonText().color());
            painter->setClipping(false);
            painter->drawText(bandRect, Qt::AlignCenter, band);
        }
        painter->restore();
    }

  private:
    DBGrid* grid_;
};

}  // namespace

// The editor of a cell: a line edit whose text is checked against the cell's field before it is
// written. A refused text keeps the editor open, with the person's typing, after the message.
class CellDelegate : public QStyledItemDelegate {
  public:
    explicit CellDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const data::Field* f = grid_->model()->fieldOf(index.column());
            const int chars = f != nullptr && f->kind() == data::FieldKind::Text ? f->size() : 0;
            if (chars > 0) {
                // The column's length counts characters, QLineEdit's UTF-16 units: typing beyond
                // it is cut at a whole character.
                line->setMaxLength(2 * chars);
                QObject::connect(line, &QLineEdit::textEdited, line, [line, chars](const QString& t) {
                    if (data::characterCount(t) > chars) {
                        line->setText(data::leftCharacters(t, chars));
                    }
                });
            }
            open_ = line;
        }
        return editor;
    }

    // Whether the open editor holds a text its field refuses (the person was told once).
    bool openEditorRefuses() const {
        QLineEdit* line = open_.data();
        return line != nullptr && line->isVisible() && !accepted(line, current());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line == nullptr) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        if (!accepted(line, index)) {
            return;
        }
        model->setData(index, line->text(), Qt::EditRole);
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* line = qobject_cast<QLineEdit*>(object);
        if (line != nullptr && event->type() == QEvent::KeyPress) {
            told_.clear();  // a key is a new try: a refusal is told again
            const auto* key = static_cast<QKeyEvent*>(event);
            const int k = key->key();
            const bool leaves = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab ||
                                k == Qt::Key_Backtab || k == Qt::Key_Up || k == Qt::Key_Down;
            if (leaves) {
                if (!accepted(line, current())) {
                    return true;  // the text stays in the editor
                }
                // The cell is written (its record posts, which may reload the list), then the
                // grid goes on from the record's row: it, not the view's index, survives a reload.
                const int column = current().column();
                QPointer<QLineEdit> guard(line);
                emit const_cast<CellDelegate*>(this)->commitData(line);
                if (guard) {
                    emit const_cast<CellDelegate*>(this)->closeEditor(line, QAbstractItemDelegate::NoHint);
                }
                grid_->afterCellEdit(column, k);
                return true;
            }
        }
        if (line != nullptr && event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
                return false;  // a dialog or menu over the grid: the typing waits
            }
            if (!accepted(line, current())) {
                line->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    QModelIndex current() const { return grid_->view()->currentIndex(); }

    // Whether the field takes the editor's text; when not, the person is told why.
    bool accepted(QLineEdit* line, const QModelIndex& index) const {
        if (!index.isValid() || grid_->model() == nullptr) {
            return true;
        }
        try {
            grid_->model()->typedValue(index, line->text());
            return true;
        } catch (const InputError& e) {
            // One click away from the cell reaches here more than once (the editor losing the
            // focus, the press on another cell): the person is told once per try.
            if (told_ != line->text()) {
                told_ = line->text();
                messageDlg(e.text(), MsgIcon::Error, Ok);
            }
            return false;
        }
    }

    DBGrid* grid_;
    mutable QPointer<QLineEdit> open_;
    mutable QString told_;  // the refused text last told of
};

DBGrid::DBGrid(QWidget* parent, DataSource* source) : QWidget(parent) {
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("view"));
    auto* header = new BandedHeader(this, view_);
    view_->setHorizontalHeader(header);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);  // until the grid edits
    delegate_ = new CellDelegate(this);
    view_->setItemDelegate(delegate_);
    viewport_ = view_->viewport();  // compared with, never called, while the view is torn down
    viewport_->installEventFilter(this);
    view_->setSortingEnabled(false);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->verticalHeader()->hide();
    view_->setAlternatingRowColors(false);
    view_->installEventFilter(this);
    setFocusProxy(view_);
    footer_ = new FooterBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(footer_);
    connect(header, &QHeaderView::sectionClicked, this, &DBGrid::titleClicked);
    connect(header, &QHeaderView::sectionResized, footer_, qOverload<>(&QWidget::update));
    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& idx) {
        // A group row stands for no record: a double click there opens nothing.
        if (model_ != nullptr && !model_->isGroupRow(idx.row())) {
            emit doubleClicked();
        }
    });
    setDataSource(source);
}

DBGrid::~DBGrid() {
    // The header and the footer ask the grid for its columns while they are torn down, so
    // they go while the grid is still whole (QWidget would delete them after ~DBGrid).
    delete view_;
    view_ = nullptr;
    delete footer_;
    footer_ = nullptr;
}

void DBGrid::setDataSource(DataSource* source) {
    if (source == source_ && model_ != nullptr) {
        return;
    }
    source_ = source;
    QueryModel* old = model_;
    model_ = nullptr;
    if (source_ != nullptr) {
        model_ = new QueryModel(source_, this);
        model_->setReadOnly(readOnly_);
        model_->setEditing(editing_);
        model_->setRowColouring(colouring_);
        if (explicitColumns_) {
            model_->setColumns(columns_);
        }
        connect(model_, &QueryModel::footersChanged, footer_, qOverload<>(&QWidget::update));
        connect(source_, &DataSource::changed, model_, [this](data::QueryObserver::Change c) {
            if (c == data::QueryObserver::Change::Scrolled) {
                syncCurrentFromQuery();
            }
        });
    }
    view_->setModel(model_);
    if (model_ != nullptr) {
        // After the view's and its selection model's own reset handling (connected by
        // setModel), which would otherwise clear the current row set here.
        // While the rows are rebuilt the view drops its current cell and may pick another (its
        // focus coming back from a cell editor it released): that moves no record.
        connect(model_, &QueryModel::modelAboutToBeReset, this, [this] { syncing_ = true; });
        connect(model_, &QueryModel::modelReset, this, [this] {
            syncing_ = false;
            applyColumns();
            syncCurrentFromQuery();
        });
    }
    if (view_->selectionModel() != nullptr) {
        connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &DBGrid::onViewCurrentChanged);
    }
    delete old;
    applyColumns();
    syncCurrentFromQuery();
}

// The list is remembered for models created later. The flag explicitColumns_ tells an empty list
// that was set on purpose from one that was never set.
void DBGrid::setColumns(std::vector<GridColumn> columns) {
    if (model_ != nullptr) {
        model_->setColumns(columns);  // refuses a second grouping column before anything changes
    }
    columns_ = std::move(columns);
    explicitColumns_ = true;
    applyColumns();
}

int DBGrid::columnCount() const {
    return model_ != nullptr ? model_->columnCount() : 0;
}

// Needs a model and an index below columnCount(), which is 0 without a model; loops bounded by
// that count therefore never get here without one.
const GridColumn& DBGrid::column(int i) const {
    return model_->column(i);
}

bool DBGrid::columnVisible(int i) const {
    return !view_->isColumnHidden(i);
}

void DBGrid::setColumnVisible(int i, bool visible) {
    if (model_ != nullptr && i >= 0 && i < columnCount()) {
        model_->column(i).visible = visible;
        applyColumns();  // the grouping column stays hidden; group captions may move
    }
}

int DBGrid::columnWidth(int i) const {
    return view_->columnWidth(i);
}

void DBGrid::fitColumnsToContents() {
    if (model_ == nullptr) {
        return;
    }
    std::vector<int> shown;
    std::vector<int> wanted;
    QHeaderView* header = view_->horizontalHeader();
    for (int c = 0; c < columnCount(); ++c) {
        if (view_->isColumnHidden(c)) {
            continue;
        }
        shown.push_back(c);
        wanted.push_back(std::max(header->sectionSizeHint(c),
                                  static_cast<QAbstractItemView*>(view_)->sizeHintForColumn(c)));
    }
    const int available = view_->viewport()->width();
    int total = 0;
    for (int w : wanted) {
        total += w;
    }
    if (total > available && available > 0) {
        // Lower a cap on the widths until they fit: narrow columns keep their whole width.
        int low = 0;
        int high = *std::max_element(wanted.begin(), wanted.end());
        while (low < high) {
            const int cap = (low + high + 1) / 2;
            int sum = 0;
            for (int w : wanted) {
                sum += std::min(w, cap);
            }
            if (sum <= available) {
                low = cap;
            } else {
                high = cap - 1;
            }
        }
        for (int& w : wanted) {
            w = std::min(w, std::max(low, header->minimumSectionSize()));
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        view_->setColumnWidth(shown[i], wanted[i]);
    }
}

// The colouring is stored even without a model, and setDataSource passes it on later. The viewport
// is repainted because cells already drawn would keep their old colours.
void DBGrid::setRowColouring(RowColouring colouring) {
    colouring_ = std::move(colouring);
    if (model_ != nullptr) {
        model_->setRowColouring(colouring_);
        view_->viewport()->update();
    }
}

void DBGrid::setReadOnly(bool on) {
    readOnly_ = on;
    if (model_ != nullptr) {
        model_->setReadOnly(on);
    }
}

void DBGrid::setEditing(bool on) {
    editing_ = on;
    if (model_ != nullptr) {
        model_->setEditing(on);
    }
    // Which cells take the typing is the model's answer (flags); a cell that does not ignores it.
    view_->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed
                              : QAbstractItemView::NoEditTriggers);
}

int DBGrid::editableColumn(int from, int step) const {
    const int row = view_->currentIndex().isValid() ? view_->currentIndex().row() : 0;
    for (int c = from; c >= 0 && c < columnCount(); c += step) {
        if (!view_->isColumnHidden(c) && model_->cellEditable(model_->index(row, c))) {
            return c;
        }
    }
    return -1;
}

void DBGrid::afterCellEdit(int column, int key) {
    data::Query* q = dataSet();
    if (model_ == nullptr || q == nullptr || !q->isActive()) {
        return;
    }
    int row = model_->rowOfRecord(q->recNo());
    if (row < 0) {
        row = view_->currentIndex().isValid() ? view_->currentIndex().row() : 0;
    }
    view_->setCurrentIndex(model_->index(row, column));
    view_->setFocus(Qt::OtherFocusReason);
    const auto editAt = [this](int r, int c) {
        const QModelIndex idx = model_->index(r, c);
        view_->setCurrentIndex(idx);
        if (model_->cellEditable(idx)) {
            view_->edit(idx);
        }
    };
    switch (key) {
        case Qt::Key_Tab: {
            // On to the next cell that takes typing; after the row's last, the next row's first
            // (a new row past the end, where the grid appends).
            const int next = editableColumn(column + 1, 1);
            if (next >= 0) {
                editAt(row, next);
            } else if (row + 1 < model_->rowCount()) {
                view_->setCurrentIndex(model_->index(row + 1, column));
                if (const int first = editableColumn(0, 1); first >= 0) {
                    editAt(row + 1, first);
                }
            } else if (appendPastEnd_ && appendRow()) {
                if (const int first = editableColumn(0, 1); first >= 0) {
                    editAt(model_->rowOfRecord(q->recNo()), first);
                }
            }
            break;
        }
        case Qt::Key_Backtab:
            if (const int previous = editableColumn(column - 1, -1); previous >= 0) {
                editAt(row, previous);
            }
            break;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            QKeyEvent again(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(view_, &again);
            break;
        }
        default:
            break;  // Enter: the cell stays current
    }
}

bool DBGrid::appendRow() {
    data::Query* q = dataSet();
    if (q == nullptr || !q->isActive() || readOnly_ || !editing_) {
        return false;
    }
    return guarded([&] {
        if (q->editing()) {
            q->post();  // a refused post keeps the row: no new one
        }
        q->append();
    });
}

void DBGrid::applyColumns() {
    bool footers = false;
    const int charWidth = view_->fontMetrics().averageCharWidth();
    for (int c = 0; c < columnCount(); ++c) {
        const GridColumn& col = model_->column(c);
        view_->setColumnHidden(c, !col.visible || col.group);
        int width = col.width;
        if (width <= 0) {
            const data::Field* f = model_->fieldOf(c);
            const int chars = f != nullptr && f->displayWidth > 0 ? std::min(f->displayWidth, 40) : 12;
            width = std::max(chars * charWidth + 8, 40);
            if (col.checkBox) {
                width = 60;
            }
        }
        // Never narrower than its title: a column's title is read whole.
        QHeaderView* header = view_->horizontalHeader();
        const QString title = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (!title.trimmed().isEmpty()) {
            width = std::max(width,
                             header->fontMetrics().horizontalAdvance(title) +
                                 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header));
        }
        view_->setColumnWidth(c, width);
        footers = footers || col.footer != GridColumn::Footer::None;
    }
    footer_->setVisible(footers);
    view_->horizontalHeader()->updateGeometry();
    applyGroupSpans();
}

// Stretches the caption of each group row over its columns. Spans belong to row numbers, so the
// old ones are cleared first; otherwise they would stay on rows that may now hold records.
void DBGrid::applyGroupSpans() {
    view_->clearSpans();
    if (model_ == nullptr || model_->groupColumn() < 0) {
        return;
    }
    const int first = model_->groupCaptionColumn();
    const int span = model_->groupCaptionSpan();
    // A caption one cell wide needs no span.
    if (first < 0 || span < 2) {
        return;
    }
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->isGroupRow(row)) {
            view_->setSpan(row, first, 1, span);
        }
    }
}

// Moves the view to the query's record and keeps the current column where it can. Nothing happens
// when the query is inactive, the record has no row, or a move is already under way.
void DBGrid::syncCurrentFromQuery() {
    data::Query* q = dataSet();
    if (model_ == nullptr || q == nullptr || !q->isActive() || syncing_) {
        return;
    }
    const int row = model_->rowOfRecord(q->recNo());
    if (row < 0) {
        return;
    }
    int col = view_->currentIndex().isValid() ? view_->currentIndex().column() : 0;
    // Steps right past hidden columns: from column 1, with 1 and 2 hidden, it lands on 3. If no
    // visible column follows, column 0 is used.
    while (col < columnCount() && view_->isColumnHidden(col)) {
        ++col;
    }
    if (col >= columnCount()) {
        col = 0;
    }
    // setCurrentIndex reports the change before it returns, and without the flag
    // onViewCurrentChanged would treat it as a move by the user.
    syncing_ = true;
    view_->setCurrentIndex(model_->index(row, col));
    syncing_ = false;
}

// Carries a move in the view over to the query. A move within the same record, such as to another
// column, stops at the record test and so posts nothing.
void DBGrid::onViewCurrentChanged(const QModelIndex& current, const QModelIndex& /*previous*/) {
    data::Query* q = dataSet();
    if (syncing_ || q == nullptr || !current.isValid() || !q->isActive() || model_ == nullptr) {
        return;
    }
    const int record = model_->recordOf(current.row());
    if (record < 0 || q->recNo() == record) {
        return;  // a group row leaves the query where it is
    }
    // Posting and moving can make the query report changes back to the grid; the flag keeps those
    // from moving the view midway.
    syncing_ = true;
    guarded([&] {
        // A pending edit or insert is posted before the query leaves the record.
        if (q->state() == data::DataSetState::Edit || q->state() == data::DataSetState::Insert) {
            q->post();
        }
        q->setRecNo(record);
    });
    // Must be lowered before the check below, because syncCurrentFromQuery returns at once while
    // it is set.
    syncing_ = false;
    if (q->recNo() != record) {
        syncCurrentFromQuery();  // the move was refused: stay where the query is
    }
}

int DBGrid::selectedColumn() const {
    return view_->currentIndex().isValid() ? view_->currentIndex().column() : 0;
}

// Keeps the current row, or takes row 0 when there is none. The row test covers an empty model,
// where row 0 does not exist.
void DBGrid::setSelectedColumn(int column) {
    if (model_ == nullptr || column < 0 || column >= columnCount()) {
        return;
    }
    const int row = view_->currentIndex().isValid() ? view_->currentIndex().row() : 0;
    if (row < model_->rowCount()) {
        view_->setCurrentIndex(model_->index(row, column));
    }
}

// Goes right to the next visible column and wraps at the end: with four columns and column 2
// hidden, 1 leads to 3 and 3 leads to 0. The loop is limited to n steps, so it also ends when all
// columns are hidden.
void DBGrid::selectNextColumn() {
    const int n = columnCount();
    if (n == 0) {
        return;
    }
    int c = selectedColumn();
    for (int step = 0; step < n; ++step) {
        c = (c + 1 < n) ? c + 1 : 0;
        if (!view_->isColumnHidden(c)) {
            break;
        }
    }
    setSelectedColumn(c);
}

QString DBGrid::footerText(int column) const {
    return model_ != nullptr ? model_->footerText(column) : QString();
}

bool DBGrid::eventFilter(QObject* watched, QEvent* event) {
    // A click elsewhere in the grid while the open cell holds a refused text moves nowhere: the
    // view would write the cell (refused again) and close its editor, losing the typing.
    if (watched == viewport_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        delegate_ != nullptr && delegate_->openEditorRefuses()) {
        return true;
    }
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Down from the last row appends one, where the grid does that.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && appendPastEnd_ &&
            model_ != nullptr && model_->groupColumn() < 0) {
            const data::Query* q = dataSet();
            const int row = view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
            if (q != nullptr && q->isActive() && (row < 0 || row == model_->rowCount() - 1)) {
                appendRow();
                return true;
            }
        }
        // A space toggles a check-box cell when the grid can be changed.
        if (key->key() == Qt::Key_Space && model_ != nullptr && view_->currentIndex().isValid()) {
            const QModelIndex idx = view_->currentIndex();
            if (model_->flags(idx).testFlag(Qt::ItemIsUserCheckable)) {
                const bool on = model_->data(idx, Qt::CheckStateRole).toInt() == Qt::Checked;
                model_->setData(idx, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velta::ui
