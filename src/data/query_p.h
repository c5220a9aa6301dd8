#pragma once
// The private side of Query: the fetched result, the rows made or changed here, the edit
// buffer and the cache of updates. Only the data layer includes this header.

#include "data/database_p.h"
#include "data/query.h"
#include "data/sql_params.h"

#include <memory>
#include <vector>

namespace velta::data {

// A value of a row changed or made here (blob fields keep their bytes beside the variant).
struct Cell {
    Variant value;
    QByteArray bytes;
};

struct RowData {
    std::vector<Cell> values;
    std::vector<Cell> original;  // as fetched or last stored; empty for a row inserted here
    UpdateStatus status = UpdateStatus::Unmodified;
};

struct Row {
    int src = -1;                   // row of the fetched result; -1 for a row made here
    std::unique_ptr<RowData> data;  // present once the row was changed or made here
    std::int64_t ord = 0;           // position in the rows as fetched (or as last committed)
};

// Field lookup by name without a string compare per access: an open-addressing table of
// name hashes folded to lower case (a to z).
class FieldIndex {
  public:
    void build(const std::vector<std::unique_ptr<Field>>& fields);
    int find(QStringView name, const std::vector<std::unique_ptr<Field>>& fields) const;
    // The same, remembering the QString looked up: a loop asking again with the same string
    // (a literal or a kept variable) is answered by comparing its data pointer. The copy kept
    // here holds the text alive, so a pointer can never stand for another text.
    int findCached(const QString& name, const std::vector<std::unique_ptr<Field>>& fields) const;

  private:
    struct Recent {
        QString name;
        int index = -1;
    };
    mutable Recent recent_[16];
    static std::uint32_t hash(QStringView name);
    std::vector<std::pair<std::uint32_t, int>> slots_;  // (hash, field index + 1); 0 = empty
    std::uint32_t mask_ = 0;
};

struct Query::Impl {
    Query* q = nullptr;
    Database* db = nullptr;
    QString alias;
    Database* openedOn = nullptr;  // the component this query is open on (it counts it)
    QStringList lines;
    ParsedSql parsed;
    QList<Param> params;

    // Dataset.
    ResultPtr result;
    const ClientCodec* codec = nullptr;
    std::vector<std::unique_ptr<Field>> fields;
    FieldIndex index;
    std::vector<Row> rows;
    std::vector<Row> deleted;  // rows deleted under cached updates, until applied or cancelled
    bool active = false;
    std::uint64_t openSerial = 0;  // counts the opens, so views can tell a new set of fields
    int cur = -1;
    bool bof = true;
    bool eof = true;
    DataSetState state = DataSetState::Inactive;
    std::int64_t rowsAffected = 0;
    QByteArray lastCommand;

    // Edit and insert.
    std::vector<Cell> editBuf;
    bool modified = false;
    int curBeforeInsert = -1;

    bool cached = false;
    UpdateSql* updateObject = nullptr;

    std::vector<QueryObserver*> observers;
    int controlsDisabled = 0;

    Database& database();
    Statement bind(Database::Impl& dbi) const;
    ResultPtr exec();
    // What every statement's result tells the query (rows affected, command, codec).
    void received(Database::Impl& dbi, PGresult* r);

    bool editing() const { return state == DataSetState::Edit || state == DataSetState::Insert; }
    // The current value of a column: *cell when held here, else raw text of the result
    // (s == nullptr for NULL or no current record).
    const Cell* locate(int row, int col, const char*& s, int& len) const;
    Cell fetched(int src, int col) const;
    Cell cellAt(int row, int col) const;
    Cell originalAt(int row, int col) const;
    Variant convert(const char* s, int len, const Field& f) const;
    std::vector<Cell> rowCells(int row) const;     // as shown (the edit buffer for the current record)
    std::vector<Cell> storedCells(int row) const;  // as held in the row, whatever is being typed

    void setState(DataSetState s);
    void notify(QueryObserver::Change c);
    void scrolled();
    void checkActive() const;
    void checkBrowseMode();
    void writeRow(const QStringList& sql, const std::vector<Cell>& values, const std::vector<Cell>* original,
                  bool checkCount);
    static void fire(const std::function<void(Query&)>& fn, Query& q) {
        if (fn) {
            fn(q);
        }
    }
};

FieldKind fieldKindForType(unsigned oid);
// The characters a column of that type and type modifier stores (varchar(n), char(n): n);
// 0 when the type sets no limit.
int storedSize(unsigned oid, int typmod);
// The largest magnitude a numeric column of that type and modifier stores (infinity when the type
// sets none) and whether it stores whole numbers only.
struct StoredRange {
    double maximum;
    bool whole;
};
StoredRange storedRange(unsigned oid, int typmod);
// Converts a value given to a field into the field's kind; DatabaseError when it cannot.
Variant coerce(const Variant& v, FieldKind kind, const QString& fieldName);

}  // namespace velta::data
