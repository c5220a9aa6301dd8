// Temporary queries: one statement on a database, the query destroyed at once, also on error.

#include "data/query.h"

namespace velta::data {

namespace {

// The statement is set first, so that each parameter is looked up on a query that already has its
// text. The type is set before the value.
void prepare(Query& q, const QString& sql, const std::vector<NamedValue>& params) {
    q.setSql(sql);
    for (const NamedValue& nv : params) {
        Param& p = q.param(nv.name);
        p.setType(nv.type);
        p.setValue(nv.value);
    }
}

}  // namespace

// Gives a null Variant when there is no row or no column. The value is returned by value, so it
// outlives the query.
Variant queryValue(Database& db, const QString& sql, const std::vector<NamedValue>& params) {
    Query q(&db);
    prepare(q, sql, params);
    q.open();
    if (q.isEmpty() || q.fieldCount() == 0) {
        return {};
    }
    return q.field(0).value();
}

Variant queryValue(const QString& alias, const QString& sql, const std::vector<NamedValue>& params) {
    return queryValue(Database::byAlias(alias), sql, params);
}

std::int64_t executeSql(Database& db, const QString& sql, const std::vector<NamedValue>& params) {
    Query q(&db);
    prepare(q, sql, params);
    return q.execute();
}

std::int64_t executeSql(const QString& alias, const QString& sql, const std::vector<NamedValue>& params) {
    return executeSql(Database::byAlias(alias), sql, params);
}

// The query lives only until fn returns: fn must copy what it needs and keep no reference to the
// query or its fields.
void withQuery(Database& db, const QString& sql, const std::vector<NamedValue>& params,
               const std::function<void(Query&)>& fn) {
    Query q(&db);
    prepare(q, sql, params);
    q.open();
    fn(q);
}

}  // namespace velta::data
