/*
 * Presents the records of a query as rows and columns for Qt views, with optional grouping under
 * header rows, footers, check boxes and typed edits. rebuild() derives the columns, field
 * positions, record count and group layout from the query, and the readers rely on that cached
 * state until the next change. Change notices arrive in onChanged(), which either repaints the
 * current record's row or resets the whole model. Reads go from a grid row through recordOf() to
 * recordValue(), so cells, groups and summaries see the same values. Edits take the opposite way:
 * they make the record current, put the query in edit mode, set the field and post.
 */
#include "ui/query_model.h"

#include "ui/display_format.h"
#include "ui/exception_handler.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <map>
#include <stdexcept>

namespace velta::ui {

using data::Field;
using data::Query;
using data::QueryObserver;
using data::Variant;

namespace {

// The order of group values: null first, numbers by value, date-times by clock, texts as the
// locale sorts them (ties broken by code points so that unequal texts never share a group).
struct GroupOrder {
    // A strict less-than over values of mixed types, as std::map needs: values of different rank
    // are ordered by rank alone, and two values where neither is less share a group.
    bool operator()(const Variant& a, const Variant& b) const {
        using T = Variant::Type;
        const auto rank = [](T t) {
            switch (t) {
                case T::Null:
                    return 0;
                case T::Integer:
                // Integers and floats share a rank, so 2 and 2.0 compare by value and land in one
                // group.
                case T::Float:
                    return 1;
                case T::DateTime:
                    return 2;
                case T::Text:
                    return 3;
            }
            return 4;
        };
        const int ra = rank(a.type());
        const int rb = rank(b.type());
        if (ra != rb) {
            return ra < rb;
        }
        switch (a.type()) {
            case T::Null:
                return false;
            case T::Integer:
                // Two integers are compared without going through floating point; only a mixed
                // pair is converted.
                if (b.type() == T::Integer) {
                    return a.toInt() < b.toInt();
                }
                return a.toFloat() < b.toFloat();
            case T::Float:
                return a.toFloat() < b.toFloat();
            case T::DateTime:
                return a.toDateTime() < b.toDateTime();
            case T::Text: {
                const QString ta = a.toString();
                const QString tb = b.toString();
                const int c = QString::localeAwareCompare(ta, tb);
                // The locale may call two different texts equal; the plain comparison then
                // decides, and only identical texts remain equal.
                return c != 0 ? c < 0 : ta < tb;
            }
        }
        return false;
    }
};

}  // namespace

QueryModel::QueryModel(DataSource* source, QObject* parent) : QAbstractTableModel(parent), source_(source) {
    connect(source_, &DataSource::changed, this, &QueryModel::onChanged);
    // Another query behind the source can change fields, count and values at once, so it is
    // handled as a full reset.
    connect(source_, &DataSource::dataSetReplaced, this, [this] { onChanged(QueryObserver::Change::Reset); });
    // No view can be attached yet, so this call needs no beginResetModel/endResetModel around it,
    // unlike the others.
    rebuild();
}

// Counts the grouping columns before touching anything, so a refused list leaves the model as it
// was. An empty list also counts as explicit: the model then has no columns rather than the
// query's fields.
void QueryModel::setColumns(std::vector<GridColumn> columns) {
    int grouping = 0;
    for (const GridColumn& c : columns) {
        grouping += c.group ? 1 : 0;
    }
    if (grouping > 1) {
        throw std::invalid_argument("a grid groups its rows by one column at most");
    }
    beginResetModel();
    columns_ = std::move(columns);
    // Must be set before rebuild(), which would otherwise replace these columns with ones made
    // from the fields.
    explicit_ = true;
    rebuild();
    endResetModel();
}

// Field names match without regard to case; when several columns show the same field, the leftmost
// one is returned.
int QueryModel::columnOfField(const QString& fieldName) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Goes through the positions cached by rebuild(). Callers must expect nullptr: the query may be
// closed or absent, or may lack the column's field.
Field* QueryModel::fieldOf(int column) const {
    Query* q = query();
    if (q == nullptr || !q->isActive() || column < 0 || column >= static_cast<int>(fieldIndex_.size())) {
        return nullptr;
    }
    const int fi = fieldIndex_[static_cast<std::size_t>(column)];
    return fi < 0 ? nullptr : &q->field(fi);
}

// Recomputes all that derives from the query and the column list. Once views may be attached, call
// it only between beginResetModel and endResetModel, since rows and columns can both change.
void QueryModel::rebuild() {
    Query* q = query();
    const bool active = q != nullptr && q->isActive();
    // Automatic columns are made anew each time, so changes made to them through column() last
    // only until the next rebuild. With a closed query there are none.
    if (!explicit_) {
        columns_.clear();
        if (active) {
            for (int i = 0; i < q->fieldCount(); ++i) {
                const Field& f = q->field(i);
                if (f.visible) {
                    columns_.push_back(GridColumn::of(f.name()));
                }
            }
        }
    }
    // Positions are looked up by name on each rebuild, because a reopened query may have its
    // fields elsewhere; explicit columns whose field is missing stay, with -1.
    fieldIndex_.assign(columns_.size(), -1);
    groupColumn_ = -1;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (active) {
            if (Field* f = q->findField(columns_[i].fieldName)) {
                fieldIndex_[i] = f->index();
            }
        }
        if (columns_[i].group) {
            groupColumn_ = static_cast<int>(i);
        }
    }
    // Kept so that onChanged() can tell a change within a record from a change in the number of
    // records.
    records_ = active ? q->recordCount() : 0;
    // Comes last: it reads groupColumn_ and records_, and fetches values through fieldIndex_.
    layout_ = groupedLayout();
}

// Collects the records of each value in one pass, then lays the groups out in map order. Records
// 0, 1, 2 with the values B, A, B give the groups A {1} and B {0, 2}, so rowRecord is -1, 1, -2,
// 0, 2 and recordRow is 3, 1, 4. It changes no member, so onChanged() can compare the result with
// the current layout.
QueryModel::Layout QueryModel::groupedLayout() const {
    Layout l;
    if (groupColumn_ < 0 || records_ == 0) {
        return l;
    }
    std::map<Variant, std::size_t, GroupOrder> index;
    std::vector<Group> found;
    for (int r = 0; r < records_; ++r) {
        Variant v = recordValue(r, groupColumn_);
        auto it = index.find(v);
        if (it == index.end()) {
            // The map keeps its own copy of the value and the position the group is about to take
            // in found; v may be moved only after this.
            it = index.emplace(v, found.size()).first;
            found.push_back(Group{std::move(v), {}});
        }
        found[it->second].records.push_back(r);
    }
    l.groups.reserve(found.size());
    l.rowRecord.reserve(found.size() + static_cast<std::size_t>(records_));
    l.recordRow.assign(static_cast<std::size_t>(records_), -1);
    for (const auto& [value, at] : index) {
        const int g = static_cast<int>(l.groups.size());
        l.groups.push_back(std::move(found[at]));
        // The shift by one keeps group 0 apart from record 0: headers are stored as -1, -2, -3,
        // while records are zero or more.
        l.rowRecord.push_back(-1 - g);
        for (int r : l.groups.back().records) {
            // The size before the push is the row this record is about to occupy.
            l.recordRow[static_cast<std::size_t>(r)] = static_cast<int>(l.rowRecord.size());
            l.rowRecord.push_back(r);
        }
    }
    return l;
}

// The first check also guards the lookup below, so callers may pass a row that does not exist.
int QueryModel::recordOf(int row) const {
    if (row < 0 || row >= rowCount()) {
        return -1;
    }
    if (groupColumn_ < 0) {
        return row;
    }
    const int r = layout_.rowRecord[static_cast<std::size_t>(row)];
    return r >= 0 ? r : -1;
}

int QueryModel::rowOfRecord(int record) const {
    if (record < 0 || record >= records_) {
        return -1;
    }
    return groupColumn_ < 0 ? record : layout_.recordRow[static_cast<std::size_t>(record)];
}

int QueryModel::groupCaptionColumn() const {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (columns_[c].visible && !columns_[c].group) {
            return static_cast<int>(c);
        }
    }
    return -1;
}

// The caption column always counts, even if it has a footer itself, so the span is at least 1 when
// there is such a column. With the footers None, None, Sum from the first column on, the span is
// 2. Hidden columns in between are counted too, as these are model columns.
int QueryModel::groupCaptionSpan() const {
    const int first = groupCaptionColumn();
    if (first < 0) {
        return 0;
    }
    int last = first + 1;
    while (last < static_cast<int>(columns_.size()) &&
           columns_[static_cast<std::size_t>(last)].footer == GridColumn::Footer::None) {
        ++last;
    }
    return last - first;
}

// In this switch a break leads to the full reset at the end, while a return means the change is
// dealt with. A state or record change starts as a repaint and falls back to the reset when rows
// would move.
void QueryModel::onChanged(QueryObserver::Change change) {
    using C = QueryObserver::Change;
    switch (change) {
        case C::Scrolled:
            return;
        case C::StateChanged:
        case C::RecordChanged: {
            // The current record changed in place: repaint its row (and its group's header,
            // whose summaries may have moved) when the rows stay where they are.
            Query* q = query();
            const int records = (q != nullptr && q->isActive()) ? q->recordCount() : 0;
            if (records != records_) {
                break;  // the row count moved (insert cancelled...): reset below
            }
            if (groupColumn_ >= 0) {
                // An edit of the grouping field can move the record, split a group or merge two;
                // each of these alters the sequence of headers and records, which is what is
                // compared.
                Layout l = groupedLayout();
                if (l.rowRecord != layout_.rowRecord) {
                    break;  // the record moved to another group
                }
                // Needed even when the rows match: a record alone in its group may go from 5 to 6
                // and stay in place, but the header must show the new value.
                layout_ = std::move(l);
            }
            // Without a current record this gives -1 and no row is repainted, though the footers
            // are still announced.
            const int row = rowOfRecord(q != nullptr ? q->recNo() : -1);
            if (row >= 0) {
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
                if (groupColumn_ >= 0) {
                    // Walks up from the record to the nearest header. In a grouped layout row 0 is
                    // a header, so the walk finds one.
                    int header = row;
                    while (header > 0 && !isGroupRow(header)) {
                        --header;
                    }
                    emit dataChanged(index(header, 0), index(header, columnCount() - 1));
                }
            }
            emit footersChanged();
            return;
        }
        case C::Opened:
        case C::Closed:
        case C::RowInserted:
        case C::RowDeleted:
        case C::Reset:
            break;
    }
    // The reset makes views drop their indexes, so it is kept for changes that can move rows or
    // columns.
    beginResetModel();
    rebuild();
    endResetModel();
    emit footersChanged();
}

// A table has no child rows, so a valid parent gets 0; grouped rows are flat too, with headers
// counted as ordinary rows.
int QueryModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return groupColumn_ < 0 ? records_ : static_cast<int>(layout_.rowRecord.size());
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// On a group row recordOf() gives -1, which recordValue() turns into a null value.
Variant QueryModel::value(int row, int column) const {
    return recordValue(recordOf(row), column);
}

// The single place where values are read, for display, grouping and sums alike, so a value typed
// but not yet posted shows in all of them.
Variant QueryModel::recordValue(int record, int column) const {
    Query* q = query();
    if (q == nullptr || !q->isActive() || column < 0 || column >= static_cast<int>(fieldIndex_.size())) {
        return {};
    }
    const int fi = fieldIndex_[static_cast<std::size_t>(column)];
    // Checks against the query's present count, not records_, which dates from the last rebuild.
    if (fi < 0 || record < 0 || record >= q->recordCount()) {
        return {};
    }
    // The record being edited shows its edit buffer.
    if (record == q->recNo() && q->editing()) {
        return q->field(fi).value();
    }
    return q->valueAt(record, fi);
}

// Header rows have no record behind them: the caption column shows the grouping column's title and
// value, such as "City: Rome", and the others show the group's own summary.
QVariant QueryModel::groupRowData(int group, int column, int role) const {
    const Group& g = layout_.groups[static_cast<std::size_t>(group)];
    switch (role) {
        case GroupRowRole:
            return true;
        case Qt::DisplayRole: {
            if (column == groupCaptionColumn()) {
                const GridColumn& gc = columns_[static_cast<std::size_t>(groupColumn_)];
                Field* f = fieldOf(groupColumn_);
                const QString fmt =
                    gc.displayFormat.isEmpty() && f != nullptr ? f->displayFormat : gc.displayFormat;
                const QString value =
                    f != nullptr ? formatValue(g.value, f->kind(), fmt) : g.value.toString();
                return headerData(groupColumn_, Qt::Horizontal, Qt::DisplayRole).toString() +
                       QStringLiteral(": ") + value;
            }
            const QString summary = summaryText(column, &g.records);
            return summary.isEmpty() ? QVariant() : QVariant(summary);
        }
        case Qt::TextAlignmentRole:
            return column == groupCaptionColumn() ? static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter)
                                                  : static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole: {
            QFont font;
            font.setBold(true);
            return font;
        }
        case Qt::BackgroundRole:
            return QBrush(QGuiApplication::palette().color(QPalette::Button));
        default:
            return {};
    }
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int record = recordOf(index.row());
    if (record < 0) {
        // Tells a header from a row that does not exist: header slots are -1 or lower, so 0 stands
        // for no header and yields empty data.
        const int slot = groupColumn_ >= 0 && index.row() < rowCount()
                             ? layout_.rowRecord[static_cast<std::size_t>(index.row())]
                             : 0;
        return slot < 0 ? groupRowData(-1 - slot, index.column(), role) : QVariant();
    }
    const GridColumn& col = columns_[static_cast<std::size_t>(index.column())];
    Field* f = fieldOf(index.column());
    switch (role) {
        case Qt::EditRole:
            // What a cell's editor starts with: the value as typed, without the display format.
            if (f == nullptr || col.checkBox || col.colour || col.lookup) {
                return {};
            }
            return formatValue(recordValue(record, index.column()), f->kind());
        case Qt::DisplayRole: {
            // Tested before the lookup, so a check box or colour column shows no text even if it
            // has a lookup, and a lookup is not called when the field is missing.
            if (f == nullptr || col.checkBox || col.colour) {
                return {};
            }
            if (col.lookup) {
                return col.lookup(recordValue(record, index.column()));
            }
            const QString fmt = col.displayFormat.isEmpty() ? f->displayFormat : col.displayFormat;
            return formatValue(recordValue(record, index.column()), f->kind(), fmt);
        }
        case Qt::CheckStateRole:
            if (col.checkBox) {
                return recordValue(record, index.column()).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
            }
            return {};
        case Qt::TextAlignmentRole: {
            // Returned exactly as set, without adding the vertical centring that the default below
            // has.
            if (col.alignment != 0) {
                return col.alignment;
            }
            const bool right = f != nullptr && isNumericKind(f->kind());
            return static_cast<int>((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole: {
            if (col.colour) {
                const Variant v = recordValue(record, index.column());
                // A null colour leaves the cell at the view's default; the row colouring and the
                // column's background are not consulted for colour columns.
                if (v.isNull()) {
                    return {};
                }
                // Red is in the low byte: 0x000080FF gives red 255, green 128 and blue 0.
                const auto bgr = static_cast<unsigned>(v.toInt());
                return QBrush(QColor(static_cast<int>(bgr & 0xff), static_cast<int>((bgr >> 8) & 0xff),
                                     static_cast<int>((bgr >> 16) & 0xff)));
            }
            if (rowColouring_) {
                // The colouring gets the record number, not the grid row, so it works the same in
                // a grouped view. It runs again for each cell and role asked, so it should be
                // quick.
                const QColor c = rowColouring_(record).background;
                if (c.isValid()) {
                    return QBrush(c);
                }
            }
            return col.background.isValid() ? QVariant(QBrush(col.background)) : QVariant();
        }
        case Qt::FontRole: {
            if (!col.bold) {
                return {};
            }
            QFont font;
            font.setBold(true);
            return font;
        }
        case Qt::ForegroundRole:
            if (rowColouring_) {
                const QColor c = rowColouring_(record).text;
                return c.isValid() ? QVariant(QBrush(c)) : QVariant();
            }
            return {};
        case GroupRowRole:
            return false;
        default:
            return {};
    }
}

// Used both by flags() to offer an editor and by setTyped() to accept its text, so the two agree
// on which cells take typing.
bool QueryModel::cellEditable(const QModelIndex& index) const {
    if (!editing_ || readOnly_ || !index.isValid() || recordOf(index.row()) < 0) {
        return false;
    }
    const GridColumn& col = columns_[static_cast<std::size_t>(index.column())];
    const Field* f = fieldOf(index.column());
    return !col.readOnly && !col.checkBox && !col.colour && !col.lookup && f != nullptr && !f->readOnly;
}

// The column's limits are handed to the parser together with the field. Nothing is written, so it
// can serve to check a text before it is stored.
Variant QueryModel::typedValue(const QModelIndex& index, const QString& text) const {
    const Field* f = fieldOf(index.column());
    if (f == nullptr) {
        return {};
    }
    const GridColumn& col = columns_[static_cast<std::size_t>(index.column())];
    NumberLimits limits;
    limits.whole = col.wholeNumbers;
    limits.maximum = col.maximum;
    return parseForField(text, *f, limits);
}

// Typed text goes to setTyped(); the rest handles a check box click, which stores 1 or 0 and posts
// at once. Check boxes do not depend on setEditing(), only on the read-only settings.
bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role == Qt::EditRole) {
        return setTyped(index, value.toString());
    }
    if (!index.isValid() || role != Qt::CheckStateRole) {
        return false;
    }
    const GridColumn& col = columns_[static_cast<std::size_t>(index.column())];
    Query* q = query();
    if (!col.checkBox || col.readOnly || readOnly_ || q == nullptr) {
        return false;
    }
    const int record = recordOf(index.row());
    if (record < 0) {
        return false;
    }
    const bool checked = value.toInt() == Qt::Checked;
    return guarded([&] {
        // Fields are written on the current record, so the query must first be moved to the one
        // clicked.
        if (q->recNo() != record) {
            q->setRecNo(record);
        }
        if (!source_->ensureEditing()) {
            return;
        }
        // Looked up only now, since moving the record or starting the edit may have triggered a
        // rebuild.
        Field* f = fieldOf(index.column());
        if (f != nullptr) {
            f->setValue(Variant(checked ? 1 : 0));
            q->post();
        }
    });
}

// Returns true once the value is in the field, even when the post after it fails; false means
// nothing was written.
bool QueryModel::setTyped(const QModelIndex& index, const QString& text) {
    Query* q = query();
    DataSource* source = source_;
    if (!cellEditable(index) || q == nullptr || source == nullptr) {
        return false;
    }
    // Taken before the edit starts, because a change in grouping can give the same record another
    // row.
    const int record = recordOf(index.row());
    bool written = false;
    // A text the field cannot take was refused by the editor already (DBGrid); here it fails as
    // any other failure of the screen.
    guarded([&] {
        // Parsed before the query moves, so a text that is refused leaves the current record where
        // it was.
        const Variant v = typedValue(index, text);
        if (q->recNo() != record) {
            q->setRecNo(record);
        }
        Field* f = fieldOf(index.column());
        // Compares with the current record, so it must follow setRecNo(). While the query is
        // already editing, an equal value is still written and posted, so that the pending edit
        // gets its post.
        if (f == nullptr || (!q->editing() && f->value() == v)) {
            return;  // nothing changed: the record is not touched
        }
        if (!source->ensureEditing()) {
            return;
        }
        f->setValue(v);
        written = true;
        // Each cell edit posts at once; a refused post (the screen's own check) leaves the record
        // being edited with what was typed.
        q->post();
    });
    return written;
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (recordOf(index.row()) < 0) {
        return fl;  // a group row
    }
    const GridColumn& col = columns_[static_cast<std::size_t>(index.column())];
    // The same conditions as in setData(), so a box that can be clicked is one whose change is
    // accepted.
    if (col.checkBox && !col.readOnly && !readOnly_) {
        fl |= Qt::ItemIsUserCheckable;
    }
    if (cellEditable(index)) {
        fl |= Qt::ItemIsEditable;
    }
    return fl;
}

// The title falls back from the column's caption to the field's label and then to the field name,
// so an explicit column keeps a title while the query is closed.
QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        const GridColumn& col = columns_[static_cast<std::size_t>(section)];
        if (!col.caption.isEmpty()) {
            return col.caption;
        }
        Field* f = fieldOf(section);
        if (f != nullptr && !f->displayLabel.isEmpty()) {
            return f->displayLabel;
        }
        return col.fieldName;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString QueryModel::footerText(int column) const {
    return summaryText(column, nullptr);
}

// Serves both the footers and the group headers. Count is the number of records, null values
// included.
QString QueryModel::summaryText(int column, const std::vector<int>* records) const {
    if (column < 0 || column >= static_cast<int>(columns_.size())) {
        return {};
    }
    const GridColumn& col = columns_[static_cast<std::size_t>(column)];
    const int count = records != nullptr ? static_cast<int>(records->size()) : records_;
    switch (col.footer) {
        case GridColumn::Footer::None:
            return {};
        case GridColumn::Footer::Count:
            return formatNumber(count, col.footerFormat.isEmpty() ? QStringLiteral("0") : col.footerFormat);
        case GridColumn::Footer::Sum: {
            double sum = 0;
            for (int i = 0; i < count; ++i) {
                // With a list, i is a position in it and the record number comes from there;
                // without one, i is the record itself. For the list {0, 2} with the values 1.5 and
                // 2, the sum is 3.5.
                sum += recordValue(records != nullptr ? (*records)[static_cast<std::size_t>(i)] : i, column)
                           .toFloat();
            }
            return formatNumber(sum, col.footerFormat.isEmpty() ? QStringLiteral("0.00") : col.footerFormat);
        }
    }
    return {};
}

}  // namespace velta::ui
