#pragma once
// Connections of the label threads. A label thread never uses the host's connection: at
// hand-over (on the GUI thread) the request takes the connection parameters of its
// database and the session's company; the thread then leases a connection of its own
// from a small pool, sets the company on it, and gives it back before every wait for the
// GUI thread.
//
// The database may be away for a while (a restart, a network outage): a lease keeps trying to
// open its connection, and a leased connection found broken is re-established in place, for
// the settings' reconnect time ([labels] reconnect_timeout_s, 30 s) before the label fails; a
// stop of the label threads ends the wait at once.

#include "data/variant.h"

#include <QMap>
#include <QString>

#include <atomic>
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
    // The label thread's stop flag: set, it ends a wait for the database.
    void setStop(const std::atomic<bool>* stop) { stop_ = stop; }
    ~ConnectionLease();
    ConnectionLease(const ConnectionLease&) = delete;
    ConnectionLease& operator=(const ConnectionLease&) = delete;

    // The leased connection, taken from the pool (or opened) on first use after a release.
    velta::data::Database& db();
    // Gives the connection back (rolled back first if a transaction was left open).
    void release();

  private:
    bool stopping() const { return stop_ && stop_->load(); }

    const LabelSession& session_;
    const std::atomic<bool>* stop_ = nullptr;
    std::unique_ptr<velta::data::Database> db_;
    QString empresaSet_;  // company last set on the leased connection
};

// Closes the idle connections of the pool (LibExit, after the label threads stopped).
void closeIdleLabelConnections();

}  // namespace velta::labels
