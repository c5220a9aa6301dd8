/*
 * Lends database connections to label threads and keeps returned ones for reuse. A lease's db()
 * takes an idle connection with the same connection string or opens a new one, then brings the
 * session's company up to date on it; release() rolls back open work and pools or closes the
 * connection. The idle list is shared by the threads under poolMutex, which is held for list work
 * but not while opening or running SQL.
 */
#include "labels/connection_pool.h"

#include "data/database.h"
#include "data/query.h"
#include "frame/settings.h"
#include "labels/label_runtime.h"

#include <chrono>

#include <mutex>
#include <vector>

namespace velta::labels {

namespace {

constexpr std::size_t kMaxIdle = 4;

struct Idle {
    QString conninfo;
    QString empresa;  // company last set on the connection
    std::unique_ptr<velta::data::Database> db;
};

std::mutex poolMutex;
std::vector<Idle>& idle() {
    static auto* v = new std::vector<Idle>;  // never freed: threads may return connections late
    return *v;
}

QString quote(const QString& v) {
    QString r = v;
    // Backslashes are doubled first; in the other order the one added before a quote would itself
    // be doubled. O'x becomes 'O\'x'.
    r.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + r + u'\'';
}

// QMap iterates in key order, so equal parameters give an identical string, which the pool uses as
// its match key. Empty values are left out.
QString conninfoOf(const LabelSession& s) {
    QStringList parts;
    for (auto it = s.connectionParameters.begin(); it != s.connectionParameters.end(); ++it) {
        if (!it.value().isEmpty()) {
            parts << it.key() + u'=' + quote(it.value());
        }
    }
    return parts.join(u' ');
}

}  // namespace

LabelSession captureSession(velta::data::Database& ui) {
    LabelSession s;
    s.connectionParameters = ui.connectionParameters();
    s.empresa = velta::data::queryValue(ui, QStringLiteral("select velta.pkg_velta__get_empresa() empresa"));
    return s;
}

// Only a reference is kept: the session must outlive the lease, and its parameters must not change
// between db() and release(), which both build the pool key from it.
ConnectionLease::ConnectionLease(const LabelSession& session) : session_(session) {}

ConnectionLease::~ConnectionLease() {
    release();
}

velta::data::Database& ConnectionLease::db() {
    if (db_) {
        return *db_;
    }
    QString conninfo = conninfoOf(session_);
    QString empresa = session_.empresa.toString();
    QString setEmpresa;
    {
        std::lock_guard lock(poolMutex);
        auto& v = idle();
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it->conninfo == conninfo) {
                db_ = std::move(it->db);
                setEmpresa = it->empresa;
                v.erase(it);
                break;
            }
        }
    }
    const int windowMs = velta::frame::Settings::shared().reconnectTimeoutMs();
    if (!db_) {
        auto fresh = std::make_unique<velta::data::Database>();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(windowMs);
        for (;;) {
            try {
                fresh->open(conninfo);
                break;
            } catch (const velta::data::DatabaseError& e) {
                // Tested after a failed attempt, so even a window of 0 ms gets one try. Errors
                // other than a lost connection are thrown at once.
                if (!e.connectionLost() || stopping() || std::chrono::steady_clock::now() >= deadline) {
                    throw;
                }
            }
            // The server is away: try again in a moment.
            static const std::atomic<bool> never{false};
            detail::pause(250, stop_ ? *stop_ : never);
        }
        db_ = std::move(fresh);
        setEmpresa = QStringLiteral("\x01");  // nothing set yet
    }
    // A connection found broken later is re-established in place, given this request's company.
    db_->setReconnectWindow(windowMs, [this] { return stopping(); });
    db_->afterReconnect = [empresa = session_.empresa](velta::data::Database& d) {
        if (!empresa.isNull()) {
            velta::data::executeSql(d, QStringLiteral("select velta.pkg_velta__set_empresa(:empresa)"),
                                    {{QStringLiteral("empresa"), empresa, velta::data::ParamType::Integer}});
        }
    };
    // A pooled connection last set to company 3 needs no statement for another request of company
    // 3, but one for company 5.
    if (setEmpresa != empresa && !session_.empresa.isNull()) {
        try {
            velta::data::executeSql(
                *db_, QStringLiteral("select velta.pkg_velta__set_empresa(:empresa)"),
                {{QStringLiteral("empresa"), session_.empresa, velta::data::ParamType::Integer}});
        } catch (...) {
            // The connection already left the pool, so this closes it and the next db() starts
            // afresh.
            db_.reset();
            throw;
        }
    }
    empresaSet_ = empresa;
    return *db_;
}

void ConnectionLease::release() {
    if (!db_) {
        return;
    }
    std::unique_ptr<velta::data::Database> db = std::move(db_);
    // The pool keeps no hook of this lease.
    db->setReconnectWindow(0);
    db->afterReconnect = nullptr;
    try {
        if (db->inTransaction()) {
            db->rollback();
        }
    } catch (const velta::data::DatabaseError&) {
        return;  // a broken connection is closed, not pooled
    }
    if (!db->connected()) {
        return;
    }
    std::lock_guard lock(poolMutex);
    auto& v = idle();
    // With four already idle, the returned one is closed. db is declared before the lock, so that
    // happens after the mutex is released.
    if (v.size() < kMaxIdle) {
        v.push_back(Idle{conninfoOf(session_), empresaSet_, std::move(db)});
    }
}

void closeIdleLabelConnections() {
    // Swapped out under the lock, the connections close when this vector is destroyed, after the
    // lock is gone.
    std::vector<Idle> closing;
    {
        std::lock_guard lock(poolMutex);
        closing.swap(idle());
    }
}

}  // namespace velta::labels
