/*
 * Reads three permission flags with a single select and looks up message texts with a Portuguese
 * fallback.
 */
#include "forms/permissions.h"

#include "data/query.h"
#include "frame/language.h"

namespace velta::forms {

Permissions readPermissions() {
    Permissions p;
    data::withQuery(data::Database::byAlias(QStringLiteral("Data_Base")),
                    QStringLiteral("SELECT coalesce(velta.pkg_velta__get_NO_INSERT(),0) NO_INSERT, "
                                   "coalesce(velta.pkg_velta__get_NO_UPDATE(),0) NO_UPDATE, "
                                   "coalesce(velta.pkg_velta__get_NO_DELETE(),0) NO_DELETE"),
                    {}, [&](data::Query& q) {
                        // A null answer arrives as 0 through coalesce. Exactly 1 sets a flag, so 0
                        // or 2 leaves it false.
                        p.noInsert = q.fieldByName(QStringLiteral("NO_INSERT")).asInteger() == 1;
                        p.noUpdate = q.fieldByName(QStringLiteral("NO_UPDATE")).asInteger() == 1;
                        p.noDelete = q.fieldByName(QStringLiteral("NO_DELETE")).asInteger() == 1;
                    });
    return p;
}

QString messageText(const char* context, const char* key, const char* portuguese) {
    const QString t = frame::tr(context, key);
    // Getting the key itself back counts as no translation, so a translation spelled like its key
    // also yields the fallback.
    return t == QLatin1String(key) ? QString::fromUtf8(portuguese) : t;
}

}  // namespace velta::forms
