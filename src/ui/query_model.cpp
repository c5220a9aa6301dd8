#include "ui/query_model.h"

#include "ui/display_format.h"
#include "ui/exception_handler.h"

#include <QBrush>

namespace velta::ui {

using data::DataSetState;
using data::Field;
using data::Query;
using data::QueryObserver;
using data::Variant;

QueryModel::QueryModel(DataSource* source, QObject* parent) : QAbstractTableModel(parent), source_(source) {
    connect(source_, &DataSource::changed, this, &QueryModel::onChanged);
    connect(source_, &DataSource::dataSetReplaced, this, [this] { onChanged(QueryObserver::Change::Reset); });
    rebuild();
}

void QueryModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    explicit_ = true;
    rebuild();
    endResetModel();
}

int QueryModel::columnOfField(const QString& fieldName) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Field* QueryModel::fieldOf(int column) const {
    Query* q = query();
    if (q == nullptr || !q->isActive() || column < 0 || column >= static_cast<int>(fieldIndex_.size())) {
        return nullptr;
    }
    const int fi = fieldIndex_[static_cast<std::size_t>(column)];
    return fi < 0 ? nullptr : &q->field(fi);
}

void QueryModel::rebuild() {
    Query* q = query();
    const bool active = q != nullptr && q->isActive();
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
    fieldIndex_.assign(columns_.size(), -1);
    if (active) {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (Field* f = q->findField(columns_[i].fieldName)) {
                fieldIndex_[i] = f->index();
            }
        }
    }
    rows_ = active ? q->recordCount() : 0;
}

void QueryModel::onChanged(QueryObserver::Change change) {
    using C = QueryObserver::Change;
    switch (change) {
        case C::Scrolled:
            return;
        case C::StateChanged:
        case C::RecordChanged: {
            Query* q = query();
            const int rows = (q != nullptr && q->isActive()) ? q->recordCount() : 0;
            if (rows == rows_) {
                const int row = q != nullptr ? q->recNo() : -1;
                if (row >= 0 && row < rows_) {
                    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
                }
                emit footersChanged();
                return;
            }
            break;  // the row count moved (insert cancelled...): reset below
        }
        case C::Opened:
        case C::Closed:
        case C::RowInserted:
        case C::RowDeleted:
        case C::Reset:
            break;
    }
    beginResetModel();
    rebuild();
    endResetModel();
    emit footersChanged();
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

Variant QueryModel::value(int row, int column) const {
    Query* q = query();
    if (q == nullptr || !q->isActive() || column < 0 || column >= static_cast<int>(fieldIndex_.size())) {
        return {};
    }
    const int fi = fieldIndex_[static_cast<std::size_t>(column)];
    if (fi < 0 || row < 0 || row >= q->recordCount()) {
        return {};
    }
    // The record being edited shows its edit buffer.
    if (row == q->recNo() && (q->state() == DataSetState::Edit || q->state() == DataSetState::Insert)) {
        return q->field(fi).value();
    }
    return q->valueAt(row, fi);
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const GridColumn& col = columns_[static_cast<std::size_t>(index.column())];
    Field* f = fieldOf(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            if (f == nullptr || col.checkBox || col.colour) {
                return {};
            }
            const QString fmt = col.displayFormat.isEmpty() ? f->displayFormat : col.displayFormat;
            return formatValue(value(index.row(), index.column()), f->kind(), fmt);
        }
        case Qt::CheckStateRole:
            if (col.checkBox) {
                return value(index.row(), index.column()).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
            }
            return {};
        case Qt::TextAlignmentRole: {
            if (col.alignment != 0) {
                return col.alignment;
            }
            const bool right = f != nullptr && isNumericKind(f->kind());
            return static_cast<int>((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole: {
            if (col.colour) {
                const Variant v = value(index.row(), index.column());
                if (v.isNull()) {
                    return {};
                }
                const auto bgr = static_cast<unsigned>(v.toInt());
                return QBrush(QColor(static_cast<int>(bgr & 0xff), static_cast<int>((bgr >> 8) & 0xff),
                                     static_cast<int>((bgr >> 16) & 0xff)));
            }
            if (rowColouring_) {
                const QColor c = rowColouring_(index.row()).background;
                return c.isValid() ? QVariant(QBrush(c)) : QVariant();
            }
            return {};
        }
        case Qt::ForegroundRole:
            if (rowColouring_) {
                const QColor c = rowColouring_(index.row()).text;
                return c.isValid() ? QVariant(QBrush(c)) : QVariant();
            }
            return {};
        default:
            return {};
    }
}

bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole) {
        return false;
    }
    const GridColumn& col = columns_[static_cast<std::size_t>(index.column())];
    Query* q = query();
    if (!col.checkBox || col.readOnly || readOnly_ || q == nullptr) {
        return false;
    }
    const bool checked = value.toInt() == Qt::Checked;
    return guarded([&] {
        if (q->recNo() != index.row()) {
            q->setRecNo(index.row());
        }
        if (!source_->ensureEditing()) {
            return;
        }
        Field* f = fieldOf(index.column());
        if (f != nullptr) {
            f->setValue(Variant(checked ? 1 : 0));
            q->post();
        }
    });
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& col = columns_[static_cast<std::size_t>(index.column())];
    if (col.checkBox && !col.readOnly && !readOnly_) {
        fl |= Qt::ItemIsUserCheckable;
    }
    return fl;
}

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
    if (column < 0 || column >= static_cast<int>(columns_.size())) {
        return {};
    }
    const GridColumn& col = columns_[static_cast<std::size_t>(column)];
    switch (col.footer) {
        case GridColumn::Footer::None:
            return {};
        case GridColumn::Footer::Count:
            return formatNumber(rows_, col.footerFormat.isEmpty() ? QStringLiteral("0") : col.footerFormat);
        case GridColumn::Footer::Sum: {
            double sum = 0;
            for (int r = 0; r < rows_; ++r) {
                sum += value(r, column).toFloat();
            }
            return formatNumber(sum, col.footerFormat.isEmpty() ? QStringLiteral("0.00") : col.footerFormat);
        }
    }
    return {};
}

}  // namespace velta::ui
