#pragma once
// Query: SQL as ordered lines with named parameters, opened as a dataset of typed fields.

#include "data/database.h"
#include "data/variant.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct pg_result;

namespace velta::data {

class Query;

// How a column's PostgreSQL type is seen by the system (one table decides it, see field.cpp).
enum class FieldKind { Text, LongText, Float, Integer, DateTime, Date, Blob };

// The type a parameter is sent with. Unknown goes untyped: the column decides.
// Float goes as numeric text (never float8), so numeric columns keep their indexes.
enum class ParamType { Unknown, Integer, Float, Text, DateTime, Date, Blob };

class Param {
  public:
    explicit Param(QString name = {}) : name_(std::move(name)) {}
    const QString& name() const { return name_; }
    ParamType type() const { return type_; }
    void setType(ParamType t) { type_ = t; }
    const Variant& value() const { return value_; }
    bool isBound() const { return bound_; }
    void clear();  // unbound again: opening with it is an error naming the parameter

    void setValue(const Variant& v);  // keeps type(); an empty text binds as NULL
    void setNull() { setValue(Variant{}); }
    void setInteger(std::int64_t v);
    void setFloat(double v);
    void setString(const QString& v);
    void setDateTime(const DateTime& v);
    void setDate(const DateTime& v);
    void setBlob(const QByteArray& v);
    const QByteArray& blob() const { return blob_; }
    bool hasBlob() const { return blobSet_; }

  private:
    QString name_;
    ParamType type_ = ParamType::Unknown;
    Variant value_;
    QByteArray blob_;
    bool blobSet_ = false;
    bool bound_ = false;
};

class Field {
  public:
    const QString& name() const { return name_; }  // the label PostgreSQL returned
    FieldKind kind() const { return kind_; }
    int index() const { return index_; }
    Query* query() const { return query_; }
    // Characters the column stores (varchar(n), char(n)), as the database declares it; 0 when
    // it sets no limit. An edit takes at most this many characters.
    int size() const { return size_; }
    // Numbers: the largest magnitude the column stores (smallint, integer, bigint, numeric(p,s)),
    // infinity when its type sets none, and whether it stores whole numbers only.
    double maximum() const { return maximum_; }
    bool wholeNumbers() const { return whole_; }

    bool isNull() const;
    Variant value() const;
    Variant oldValue() const;  // value before the current edit (or as fetched)
    QString asString() const;
    std::int64_t asInteger() const;
    double asFloat() const;
    DateTime asDateTime() const;
    QByteArray asBytes() const;
    bool changed() const;  // differs from oldValue in the current record

    // In edit or insert state only (DatabaseError otherwise, or when readOnly).
    void setValue(const Variant& v);
    void setNull() { setValue(Variant{}); }
    void setBytes(const QByteArray& v);
    // The database now holds v for this field of the current record, written there by another
    // screen: the record shows it and keeps it as its stored value, so it does not count as a
    // change (a cancel keeps it too). A value the user typed into the field stays what is shown.
    // Any state; no effect without a current record.
    void setStoredValue(const Variant& v);

    // Presentation, used by the grids and data-aware controls.
    QString displayLabel;
    QString displayFormat;  // number or date format of the platform convention ("0.00", "dd/mm/yyyy")
    int displayWidth = 0;
    bool visible = true;
    bool readOnly = false;
    bool required = false;

  private:
    friend class Query;
    Field(Query* q, QString name, FieldKind kind, int index, unsigned oid);
    Query* query_;
    QString name_;
    FieldKind kind_;
    int index_;
    unsigned oid_;
    int size_ = 0;
    double maximum_ = 0;
    bool whole_ = false;
};

// Statements that apply a query's cached updates; ":name" takes the new value,
// ":OLD_name" the value as fetched.
struct UpdateSql {
    QStringList insertSql;
    QStringList modifySql;
    QStringList deleteSql;
};

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// Notified of everything that changes what a view of the query shows.
class QueryObserver {
  public:
    enum class Change {
        Opened,
        Closed,
        Scrolled,
        StateChanged,
        RecordChanged,
        RowInserted,
        RowDeleted,
        Reset
    };
    virtual ~QueryObserver() = default;
    virtual void queryChanged(Query& q, Change change) = 0;
};

struct ResultDeleter;

class Query {
  public:
    explicit Query(Database* db = nullptr);
    explicit Query(const QString& databaseAlias);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setDatabase(Database* db);
    Database* database() const;

    // SQL lines. Changing them closes the query and re-parses the parameters (values of
    // names still present are kept).
    const QStringList& sql() const;
    void setSql(const QStringList& lines);
    void setSql(const QString& text);  // split on line breaks
    void addLine(const QString& line);
    QString sqlText() const;  // the lines joined with '\n'

    // Parameters: ":name" outside quotes and comments, never "::" casts or ":=".
    QList<Param>& params();
    Param& param(const QString& name);  // ParamByName, case-insensitive; DatabaseError when absent
    Param* findParam(const QString& name);

    // Dataset.
    void open();
    // Opens the queries not yet open (all of one database component) with their statements sent
    // in one round trip, as open() one after the other would. When a statement fails, none of
    // them is opened and the first failure is raised.
    static void openTogether(const std::vector<Query*>& queries);
    void close();
    bool isActive() const;
    // Grows by one at every open: the fields of two opens with the same serial are the same.
    std::uint64_t openSerial() const;
    void refresh();          // reopen keeping the current record by position when possible
    std::int64_t execute();  // ExecSQL: rows affected (or returned)
    std::int64_t rowsAffected() const;

    int fieldCount() const;
    Field& field(int index);
    Field& fieldByName(const QString& name);  // case-insensitive; DatabaseError names the field
    Field* findField(const QString& name);
    QStringList fieldNames() const;

    int recordCount() const;  // rows in the dataset (deleted cached rows excluded)
    int recNo() const;        // 0-based; -1 when empty
    void setRecNo(int row);
    bool isEmpty() const;
    bool bof() const;
    bool eof() const;
    void first();
    void last();
    void next();
    void prior();
    bool locate(const QString& fieldName, const Variant& value);  // moves when found
    Variant valueAt(int row, int column) const;                   // without moving (grids)

    DataSetState state() const;
    // Edit or Insert: a record being changed, not yet posted.
    bool editing() const { return state() == DataSetState::Edit || state() == DataSetState::Insert; }
    void insert();  // new record before the current one
    void append();  // new record at the end
    void edit();
    void post();  // before post (may throw SilentAbort), write or cache, after post
    void cancel();
    void remove();  // Delete: writes at once, or caches it under cached updates

    // Cached updates: posts and deletes stay in memory until applyUpdates runs the
    // update statements (in the caller's transaction); commitUpdates then forgets the
    // cache, cancelUpdates restores the rows as fetched.
    bool cachedUpdates() const;
    void setCachedUpdates(bool on);
    UpdateSql* updateObject() const;
    void setUpdateObject(UpdateSql* u);
    bool updatesPending() const;
    UpdateStatus updateStatus() const;  // of the current record
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();

    // Events, run in this order around the operations; a handler may throw (SilentAbort
    // vetoes before-events).
    std::function<void(Query&)> afterOpen;
    std::function<void(Query&)> afterClose;
    std::function<void(Query&)> onNewRecord;  // after insert/append set up the new record
    std::function<void(Query&)> afterInsert;
    std::function<void(Query&)> beforeEdit;
    std::function<void(Query&)> beforePost;
    std::function<void(Query&)> afterPost;
    std::function<void(Query&)> afterCancel;
    std::function<void(Query&)> beforeDelete;
    std::function<void(Query&)> afterDelete;
    std::function<void(Query&)> afterScroll;
    std::function<void(Query&)> onStateChange;

    void addObserver(QueryObserver* o);
    void removeObserver(QueryObserver* o);
    // Suspends observers and afterScroll while a loop walks the rows.
    void disableControls();
    void enableControls();

    struct Impl;
    Impl& impl() const { return *d_; }

  private:
    friend class Field;
    // Raises when the statement's result has no rows to open (it was a command).
    void requireRows(pg_result* r) const;
    // Becomes active over a statement's result (rows expected).
    void opened(std::unique_ptr<pg_result, ResultDeleter> r);
    std::unique_ptr<Impl> d_;
};

// A temporary query on an alias: runs one statement and is destroyed at once, also on error.
struct NamedValue {
    QString name;
    Variant value;
    ParamType type = ParamType::Unknown;
};
// First column of the first row (null when no row).
Variant queryValue(const QString& alias, const QString& sql, const std::vector<NamedValue>& params = {});
Variant queryValue(Database& db, const QString& sql, const std::vector<NamedValue>& params = {});
// Rows affected.
std::int64_t executeSql(const QString& alias, const QString& sql, const std::vector<NamedValue>& params = {});
std::int64_t executeSql(Database& db, const QString& sql, const std::vector<NamedValue>& params = {});
// Runs fn with an opened temporary query (for several rows or columns).
void withQuery(Database& db, const QString& sql, const std::vector<NamedValue>& params,
               const std::function<void(Query&)>& fn);

}  // namespace velta::data
