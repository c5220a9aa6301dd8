#pragma once
// A database component: one PostgreSQL connection, adopted from the host or opened here.

#include "data/errors.h"

#include <QMap>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

struct pg_conn;  // libpq's PGconn; nothing above the data layer includes libpq

namespace velta::data {

class Query;

class Database {
  public:
    // A non-empty alias registers the component; aliases match without regard to case.
    explicit Database(const QString& alias = {});
    // Closes its open datasets, unregisters, closes a connection it opened itself (never an
    // adopted one).
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static Database* find(const QString& alias);     // nullptr when no component has that alias
    static Database& byAlias(const QString& alias);  // throws DatabaseError when unknown
    const QString& alias() const;

    // Adopt the host's open connection; detach hands it back untouched and open.
    void adopt(pg_conn* handle);
    pg_conn* detach();
    pg_conn* handle() const;
    bool connected() const;
    bool ownsConnection() const;

    // Opens a connection of its own: conninfo (libpq keywords) plus params(), then afterConnect.
    void open(const QString& conninfo = {});
    // Own connection only; an adopted one is detached. Waits for a statement another thread is
    // running on the connection.
    void close();
    std::function<void(Database&)> afterConnect;

    // A connection found broken before a statement (the server restarted, the network dropped)
    // is re-established in place: the same handle, reset with its own parameters, so a host's
    // pointer stays valid. Then afterConnect runs for a connection of its own and afterReconnect
    // for any (the session's set-up: company, settings, session rows); a failure there fails the
    // statement. Inside a transaction nothing is re-established (the transaction is lost, the
    // statement fails). Tries once by default; window_ms > 0 keeps trying that long, unless
    // cancelled() answers true.
    std::function<void(Database&)> afterReconnect;
    void setReconnectWindow(int windowMs, std::function<bool()> cancelled = {});
    // Re-establishes a broken connection now; false when the server cannot be reached (true when
    // the connection was not broken).
    bool reconnect();
    // Times the connection was re-established in place.
    int reconnectCount() const;

    // Closes every query open on this component (a query is counted while it is open on it). For
    // the thread that uses the component's queries (the GUI thread for "Data_Base").
    void closeDataSets();
    int openDataSetCount() const;

    // The parameter list (what the documents call the component's Params: "USER NAME", "PASSWORD"...).
    QMap<QString, QString>& params();

    // libpq keywords and values of the live connection (host, port, dbname, user, password...),
    // so that another connection to the same database can be opened (label threads).
    QMap<QString, QString> connectionParameters() const;
    // A libpq connection string of keywords and values, each value quoted so that no value can
    // add a keyword of its own (a password with blanks or quotes stays one value).
    static QString conninfoFrom(const QMap<QString, QString>& keywords);
    // True when the database can store every character of text and the connection's client
    // encoding can carry it (a NUL never can).
    bool canStore(const QString& text) const;
    QString clientEncoding() const;
    int backendPid() const;

    // Transactions belong to the thread that started them. Outside a transaction every
    // statement commits on its own. Statements of another thread while a transaction is
    // open are refused with a DatabaseError (they would join it).
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs fn; inside a transaction it runs under a savepoint that is rolled back when fn
    // throws (the exception goes on), so a caught failure never poisons the transaction.
    void guarded(const std::function<void()>& fn);

    // Runs one statement without parameters or result (SET, BEGIN...). Counts as a statement.
    void executeDirect(const QString& sql);

    // Statements sent on this component, and by all components of the process.
    std::uint64_t statementCount() const;
    static std::uint64_t totalStatementCount();

    struct Impl;
    Impl& impl() const { return *d_; }

  private:
    std::unique_ptr<Impl> d_;
};

}  // namespace velta::data
