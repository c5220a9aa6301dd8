#pragma once
// A library attached to a fresh demo database through the host's own connection, with the
// scripted dialog service installed; torn down with LibExit.

#include "data/database.h"
#include "frame/library.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace velta::test {

// Runs SQL on one connection (the session rows are private to the session that writes them).
inline void execOn(PGconn* conn, const std::string& sql) {
    PGresult* r = PQexec(conn, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const std::string error = ok ? std::string() : PQresultErrorMessage(r);
    PQclear(r);
    if (!ok) {
        throw std::runtime_error(error);
    }
}

inline std::string scalarOn(PGconn* conn, const std::string& sql) {
    PGresult* r = PQexec(conn, sql.c_str());
    std::string value;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0)) {
        value = PQgetvalue(r, 0, 0);
    }
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    const std::string error = ok ? std::string() : PQresultErrorMessage(r);
    PQclear(r);
    if (!ok) {
        throw std::runtime_error(error);
    }
    return value;
}

class FrameTest : public DatabaseTest {
  protected:
    void SetUp() override {
        host = db.connect();
        script = std::make_shared<DialogScript>();
        velta::ui::DialogService::install(std::make_unique<ScriptedDialogs>(script));
    }
    void TearDown() override {
        velta::frame::LibExit();
        velta::ui::DialogService::install(nullptr);
        PQfinish(host);
    }
    // Session rows as the host writes them, then the hand-over.
    void sync(const std::string& rowsSql = {}) {
        if (!rowsSql.empty()) {
            execOn(host, rowsSql);
        }
        velta::frame::DBSync(host);
    }

    PGconn* host = nullptr;
    std::shared_ptr<DialogScript> script;
};

}  // namespace velta::test
