/*
 * Reads what a live session has set for itself into a list of name and value pairs, and plays such
 * a list back with one set_config call for each pair. Capture has to run while the old session
 * still exists; apply then runs on the new one, in list order.
 */
#include "data/session_settings.h"

#include "data/query.h"

namespace velta::data {

SessionSettings captureSessionSettings(Database& db, const QStringList& customNames) {
    SessionSettings s;
    // The constant first column puts the role ahead of the listed settings and the custom ones
    // last; within a group the order is by name.
    withQuery(
        db,
        QStringLiteral("select 0 o, 'role' n, current_user::text v where current_user <> session_user\n"
                       "union all\n"
                       "select 1, name, setting from pg_settings\n"
                       " where source = 'session' and name not in ('client_encoding', 'role')\n"
                       "union all\n"
                       "select 2, n, current_setting(n, true) from unnest(string_to_array(:custom, ',')) n\n"
                       " where current_setting(n, true) is not null\n"
                       "order by 1, 2"),
        {{QStringLiteral("custom"), Variant(customNames.join(QLatin1Char(','))), ParamType::Text}},
        [&](Query& q) {
            Field& name = q.fieldByName(QStringLiteral("n"));
            Field& value = q.fieldByName(QStringLiteral("v"));
            for (q.first(); !q.eof(); q.next()) {
                s.values.append({name.asString(), value.asString()});
            }
        });
    return s;
}

void applySessionSettings(Database& db, const SessionSettings& settings) {
    for (const auto& [name, value] : settings.values) {
        // The false argument makes the value last for the session and not just for the current
        // transaction.
        executeSql(db, QStringLiteral("select set_config(:name, :value, false)"),
                   {{QStringLiteral("name"), Variant(name), ParamType::Text},
                    {QStringLiteral("value"), Variant(value), ParamType::Text}});
    }
}

}  // namespace velta::data
