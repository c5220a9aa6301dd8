#pragma once
// Finds the named parameters of a statement and numbers them for PostgreSQL.

#include <QString>
#include <QStringList>

namespace velta::data {

struct ParsedSql {
    QString text;       // the statement with "$1".."$n" where the names stood
    QStringList names;  // one entry per distinct name (as first written); names[i] is $(i+1)
};

// A parameter is ':' followed by letters, digits or '_', outside '...' (with '' and E'\'
// escapes), "quoted identifiers", $tag$ bodies and -- or /* */ comments; "::" casts and
// ":=" assignments are not parameters. Names match without regard to case, so every
// occurrence of one name becomes the same $n.
ParsedSql parseParameters(const QString& sql);

// Case-insensitive comparison that folds only the letters a to z.
bool sameName(QStringView a, QStringView b);

}  // namespace velta::data
