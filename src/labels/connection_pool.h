#pragma once
// Connections of the label threads. A label thread never uses the host's connection: at
// hand-over (on the GUI thread) the request takes the connection parameters of its
// database and the session's company; the thread then leases a connection of its own
// from a small pool, sets the company on it, and gives it back before every wait for the
// GUI thread.

#include "data/variant.h"

#include <QMap>
#include <QString>

#include <memory>

namespace velta::data {
class Database;
}

namespace velta::labels {

struct LabelSession {
    QMap<QString, QString> connectionParameters;  // libpq keywords of the request's database
    velta::data::Variant empresa;                 // the session's company at hand-over
};

// On the GUI thread: the parameters of `ui` and its session's current company.
LabelSession captureSession(velta::data::Database& ui);

class ConnectionLease {
  public:
    explicit ConnectionLease(const LabelSession& session);
    ~ConnectionLease();
    ConnectionLease(const ConnectionLease&) = delete;
    ConnectionLease& operator=(const ConnectionLease&) = delete;

    // The leased connection, taken from the pool (or opened) on first use after a release.
    velta::data::Database& db();
    // Gives the connection back (rolled back first if a transaction was left open).
    void release();

  private:
    const LabelSession& session_;
    std::unique_ptr<velta::data::Database> db_;
    QString empresaSet_;  // company last set on the leased connection
};

// Closes the idle connections of the pool (LibExit, after the label threads stopped).
void closeIdleLabelConnections();

}  // namespace velta::labels
