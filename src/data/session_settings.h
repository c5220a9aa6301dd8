#pragma once
// The settings a database session changed for itself (SET, set_config(..., false), SET ROLE),
// read while the session is alive so that a connection re-established in place can be given
// them again.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace velta::data {

class Database;

struct SessionSettings {
    QList<QPair<QString, QString>> values;  // name, value; the role first when one was taken
};

// The session's own settings: those PostgreSQL lists as set by the session (the client encoding
// left out: the data layer keeps it), the custom ones named (placeholders PostgreSQL does not
// list; an unset one is left out), and the role taken with SET ROLE.
SessionSettings captureSessionSettings(Database& db, const QStringList& customNames = {});
// Sets them on db, each for the session.
void applySessionSettings(Database& db, const SessionSettings& settings);

}  // namespace velta::data
