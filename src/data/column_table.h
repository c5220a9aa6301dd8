#pragma once
// Column tables: each column of a table a screen edits described once (name, kind, caption,
// width, display format, required, stored or display-only, written by insert and by update,
// key, and the coded field that edits it). From the table come the insert, modify and delete
// statements keyed on ":OLD_<key>", the select list, the fields' presentation, and typed access
// to the fields of an open query by column, their indexes resolved once per open.
//
//   enum class Item { ID, NOME, VALOR };
//   const ColumnTable items("public.t_item", "Itens", {
//       Column(Item::ID, "ID", ColumnKind::Integer).asKey(),
//       Column(Item::NOME, "NOME", ColumnKind::Text).withCaption(QT_TRANSLATE_NOOP("Itens", "Nome")),
//       Column(Item::VALOR, "VALOR").withFormat("#,##0.00")});
//   ColumnFields f(items, query);
//   f.set(Item::NOME, "Alcatra");  double v = f.number(Item::VALOR);

#include "data/query.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <type_traits>
#include <vector>

namespace velta::data {

// What a column holds, as the screens see it.
enum class ColumnKind {
    Number,    // any number (floating point)
    Integer,   // whole numbers, keys and codes
    Flag,      // 1 on, 0 off: a check box
    Letter,    // a one-letter code: a radio group or combo box
    Text,      // free text
    Date,      // date only
    DateTime,  // date and time
};

template <class E>
concept ColumnId = std::is_enum_v<E> || std::is_integral_v<E>;

struct Column {
    int id = -1;  // position in its table (the screen's enum value)
    QString name;
    ColumnKind kind = ColumnKind::Number;
    const char* caption = nullptr;  // Portuguese, translated in the table's context; null: the name
    int width = 0;                  // display width in characters; 0: the field's own
    QString displayFormat;          // number or date format of the platform convention
    bool required = false;
    bool stored = true;    // false: display-only (a joined description), never written
    bool inInsert = true;  // written by the insert statement
    bool inUpdate = true;  // written by the modify statement
    bool key = false;      // the key: modify and delete find the row by ":OLD_<key>"
    QString lookup;        // the coded field that edits this column ("" when none)

    Column() = default;
    template <ColumnId E>
    Column(E columnId, const char* columnName, ColumnKind columnKind = ColumnKind::Number)
        : id(static_cast<int>(columnId)), name(QString::fromLatin1(columnName)), kind(columnKind) {}

    // Builders, so a table reads one column per line.
    Column withCaption(const char* text) const { return with(&Column::caption, text); }
    Column withWidth(int characters) const { return with(&Column::width, characters); }
    Column withFormat(const QString& format) const { return with(&Column::displayFormat, format); }
    Column asRequired() const { return with(&Column::required, true); }
    Column withLookup(const QString& member) const { return with(&Column::lookup, member); }
    Column insertOnly() const {
        return with(&Column::inUpdate, false);
    }                               // written by insert, never by modify
    Column readOnlyStored() const;  // stored, but written by neither statement
    Column displayOnly() const;     // not stored: no statement writes it
    Column asKey() const;           // written by insert, never by modify

  private:
    template <class M, class V>
    Column with(M Column::*member, const V& v) const {
        Column c = *this;
        c.*member = v;
        return c;
    }
};

class ColumnTable {
  public:
    // `table` as it appears in the statements ("velta_pcp.linha_producao"); `context` is the
    // translation context of the captions. The columns' ids must be 0..n-1 in order, and exactly
    // one stored column must be the key (std::logic_error otherwise: a table written wrongly
    // fails the first test that builds it).
    ColumnTable(QString table, const char* context, std::vector<Column> columns);

    const QString& table() const { return table_; }
    const char* context() const { return context_; }
    int size() const { return static_cast<int>(columns_.size()); }
    const std::vector<Column>& columns() const { return columns_; }
    const Column& column(int id) const;
    template <ColumnId E>
    const Column& column(E id) const {
        return column(static_cast<int>(id));
    }
    const Column& key() const { return columns_[static_cast<std::size_t>(key_)]; }
    // The column of that name (any letter case), or -1.
    int find(const QString& name) const;
    // The caption in the active language (the name when the column has none).
    QString caption(int id) const;
    template <ColumnId E>
    QString caption(E id) const {
        return caption(static_cast<int>(id));
    }

    // "insert into T (a, b) values (:a, :b)" of the columns written by insert.
    QStringList insertSql() const;
    // "update T set a = :a, ... where key = :OLD_key" of the columns written by update.
    QStringList modifySql() const;
    // "delete from T where key = :OLD_key".
    QStringList deleteSql() const;
    UpdateSql updateSql() const;
    // The stored columns, each prefixed by `alias.` when an alias is given, comma separated.
    QString selectList(const QString& alias = {}) const;

  private:
    QString keyCondition() const;
    QString table_;
    const char* context_;
    std::vector<Column> columns_;
    int key_ = -1;
};

// The fields of one query by column of a table. Indexes are resolved once per open of the
// query (the query's openSerial tells a new open) and the fields get the columns' presentation
// (caption, width, format, required). A column the query lacks is a DatabaseError naming it.
class ColumnFields {
  public:
    ColumnFields(const ColumnTable& table, Query& query);

    const ColumnTable& table() const { return table_; }
    Query& query() const { return query_; }

    data::Field& field(int id) const;
    template <ColumnId E>
    data::Field& field(E id) const {
        return field(static_cast<int>(id));
    }
    template <ColumnId E>
    data::Field& operator[](E id) const {
        return field(static_cast<int>(id));
    }
    // True when the open query has that column.
    bool has(int id) const;

    template <ColumnId E>
    Variant value(E id) const {
        return field(id).value();
    }
    template <ColumnId E>
    bool isNull(E id) const {
        return field(id).isNull();
    }
    template <ColumnId E>
    double number(E id) const {
        return field(id).asFloat();
    }
    template <ColumnId E>
    std::int64_t integer(E id) const {
        return field(id).asInteger();
    }
    template <ColumnId E>
    QString text(E id) const {
        return field(id).asString();
    }
    // A flag column is on (holds 1).
    template <ColumnId E>
    bool on(E id) const {
        const data::Field& f = field(id);
        return !f.isNull() && f.asFloat() == 1.0;
    }
    template <ColumnId E>
    void set(E id, const Variant& v) const {
        field(id).setValue(v);
    }
    template <ColumnId E>
    void clear(E id) const {
        field(id).setNull();
    }

    // Resolves now (done by the first access after each open).
    void resolve() const;

  private:
    const ColumnTable& table_;
    Query& query_;
    mutable std::vector<int> index_;
    mutable std::uint64_t serial_ = 0;
};

}  // namespace velta::data
