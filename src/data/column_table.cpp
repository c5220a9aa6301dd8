/*
 * Turns one description of a table's columns into the insert, update and delete statements, the
 * select list and the presentation of an open query's fields. ColumnTable checks the description
 * while it is built, so later code can use a column's id as its position. ColumnFields maps those
 * ids to the field indexes of one query and renews the map when the query's open serial changes.
 */
#include "data/column_table.h"

#include "data/errors.h"

#include <QCoreApplication>

#include <stdexcept>

namespace velta::data {

Column Column::readOnlyStored() const {
    Column c = *this;
    c.inInsert = false;
    c.inUpdate = false;
    return c;
}

Column Column::displayOnly() const {
    Column c = readOnlyStored();
    c.stored = false;
    return c;
}

Column Column::asKey() const {
    Column c = insertOnly();
    c.key = true;
    return c;
}

ColumnTable::ColumnTable(QString table, const char* context, std::vector<Column> columns)
    : table_(std::move(table)), context_(context), columns_(std::move(columns)) {
    // Ids listed as 0, 2, 1 fail at i = 1, because 2 is not 1. column(id) and the index_ of
    // ColumnFields rely on this match.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        if (c.id != static_cast<int>(i)) {
            throw std::logic_error("column table " + table_.toStdString() + ": column " +
                                   c.name.toStdString() + " is not at the position of its id");
        }
        if (c.key) {
            // key_ stays -1 until a key is met, so a second key column fails here just as a
            // display-only one does.
            if (key_ >= 0 || !c.stored) {
                throw std::logic_error("column table " + table_.toStdString() +
                                       ": the key must be one stored column");
            }
            key_ = static_cast<int>(i);
        }
        // Names are compared without regard to case, as in find(), which would reach only the
        // first of "Nome" and "NOME".
        for (std::size_t j = 0; j < i; ++j) {
            if (columns_[j].name.compare(c.name, Qt::CaseInsensitive) == 0) {
                throw std::logic_error("column table " + table_.toStdString() + ": column " +
                                       c.name.toStdString() + " twice");
            }
        }
    }
    if (key_ < 0) {
        throw std::logic_error("column table " + table_.toStdString() + " has no key");
    }
}

const Column& ColumnTable::column(int id) const {
    if (id < 0 || id >= size()) {
        throw std::out_of_range("column table " + table_.toStdString() + ": no column " + std::to_string(id));
    }
    return columns_[static_cast<std::size_t>(id)];
}

int ColumnTable::find(const QString& name) const {
    for (const Column& c : columns_) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
            return c.id;
        }
    }
    return -1;
}

QString ColumnTable::caption(int id) const {
    const Column& c = column(id);
    if (c.caption == nullptr) {
        return c.name;
    }
    return QCoreApplication::translate(context_, c.caption);
}

// A key named ID gives " where ID = :OLD_ID". Both callers put the condition on a line of its own
// and trim the leading blank.
QString ColumnTable::keyCondition() const {
    return QStringLiteral(" where %1 = :OLD_%1").arg(key().name);
}

QStringList ColumnTable::insertSql() const {
    QStringList names;
    QStringList values;
    // Names and placeholders are added in the same pass, so the nth value belongs to the nth
    // column.
    for (const Column& c : columns_) {
        if (c.stored && c.inInsert) {
            names << c.name;
            values << QLatin1Char(':') + c.name;
        }
    }
    return {QStringLiteral("insert into %1 (").arg(table_),
            QStringLiteral("  ") + names.join(QStringLiteral(", ")), QStringLiteral(") values ("),
            QStringLiteral("  ") + values.join(QStringLiteral(", ")), QStringLiteral(")")};
}

QStringList ColumnTable::modifySql() const {
    QStringList lines{QStringLiteral("update %1 set").arg(table_)};
    QStringList sets;
    for (const Column& c : columns_) {
        // The key is left out even when its inUpdate flag is set, since the condition looks the
        // row up by its old value.
        if (c.stored && c.inUpdate && !c.key) {
            sets << QStringLiteral("  %1 = :%1").arg(c.name);
        }
    }
    // The comma follows each assignment but the last: A and B give "  A = :A," and "  B = :B".
    for (int i = 0; i < sets.size(); ++i) {
        lines << (i + 1 < sets.size() ? sets[i] + QLatin1Char(',') : sets[i]);
    }
    lines << keyCondition().trimmed();
    return lines;
}

QStringList ColumnTable::deleteSql() const {
    return {QStringLiteral("delete from %1").arg(table_), keyCondition().trimmed()};
}

UpdateSql ColumnTable::updateSql() const {
    UpdateSql u;
    u.insertSql = insertSql();
    u.modifySql = modifySql();
    u.deleteSql = deleteSql();
    return u;
}

QString ColumnTable::selectList(const QString& alias) const {
    QStringList names;
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    for (const Column& c : columns_) {
        if (c.stored) {
            names << prefix + c.name;
        }
    }
    return names.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------------------------------------

ColumnFields::ColumnFields(const ColumnTable& table, Query& query) : table_(table), query_(query) {}

void ColumnFields::resolve() const {
    if (!query_.isActive()) {
        throw DatabaseError(QStringLiteral("%1: the query is not open").arg(table_.table()));
    }
    // Starting from -1 drops the indexes of the previous open, so a column missing from the new
    // result cannot keep an old one.
    index_.assign(static_cast<std::size_t>(table_.size()), -1);
    for (const Column& c : table_.columns()) {
        Field* f = query_.findField(c.name);
        if (f == nullptr) {
            continue;
        }
        index_[static_cast<std::size_t>(c.id)] = f->index();
        f->displayLabel = table_.caption(c.id);
        if (c.width > 0) {
            f->displayWidth = c.width;
        }
        if (!c.displayFormat.isEmpty()) {
            f->displayFormat = c.displayFormat;
        }
        f->required = c.required;
    }
    // Recorded last: if something above throws, the serial stays old and the next access resolves
    // again.
    serial_ = query_.openSerial();
}

bool ColumnFields::has(int id) const {
    // A closed query answers false here, because resolve() would throw for it.
    if (!query_.isActive()) {
        return false;
    }
    if (serial_ != query_.openSerial()) {
        resolve();
    }
    return index_[static_cast<std::size_t>(table_.column(id).id)] >= 0;
}

Field& ColumnFields::field(int id) const {
    if (serial_ != query_.openSerial() || !query_.isActive()) {
        resolve();
    }
    const int i = index_[static_cast<std::size_t>(table_.column(id).id)];
    if (i < 0) {
        // resolve() passes over missing columns silently; the error comes when one of them is
        // used.
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(table_.column(id).name));
    }
    return query_.field(i);
}

}  // namespace velta::data
