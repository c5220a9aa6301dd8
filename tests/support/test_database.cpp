/*
 * Creates, queries and drops PostgreSQL databases through libpq, with each connection and result
 * held by an owner that frees it when an exception passes. Statements go through one checked path,
 * which turns a failed command into std::runtime_error; only the final drop skips it. Creating and
 * dropping databases happens over a connection to the postgres database, while the query helpers
 * open the clone through the stored connection string or use a connection the caller passes in.
 * Loading an encoding's template and restarting the cluster are left to the scripts/db shell
 * script, found through environment variables.
 */
#include "test_database.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

namespace velta::test {
namespace {

constexpr const char* kUser = "velta";

struct ConnCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using Conn = std::unique_ptr<PGconn, ConnCloser>;

struct ResultCloser {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

// Replaces libpq's default notice processor, which prints to stderr; "drop database if exists"
// raises a notice whenever the database isn't there.
void quiet(void*, const char*) {}

Conn open(const std::string& conninfo) {
    Conn c(PQconnectdb(conninfo.c_str()));
    // A failed connection still gives a non-null PGconn that holds the error text; null means only
    // that memory ran out. The owner finishes the handle after the message has been built from it.
    if (!c || PQstatus(c.get()) != CONNECTION_OK) {
        throw std::runtime_error("cannot connect to the test database (" + conninfo +
                                 "): " + (c ? PQerrorMessage(c.get()) : "out of memory") +
                                 " -- is the pg fixture running (scripts/db test-start)?");
    }
    PQsetNoticeProcessor(c.get(), quiet, nullptr);
    return c;
}

Result run(PGconn* c, const std::string& sql) {
    Result r(PQexec(c, sql.c_str()));
    const auto status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    // Other statuses count as failures too, such as that of an empty query string or of a COPY
    // waiting for data.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error("SQL failed: " + sql + "\n" + PQerrorMessage(c));
    }
    return r;
}

std::string quoteIdent(const std::string& name) {
    return "\"" + name + "\"";
}

}  // namespace

namespace {

// Clones name from the template, trying again while another clone of it briefly holds it.
void cloneFrom(PGconn* admin, const std::string& name, const std::string& from) {
    // The drop and the create are sent separately because neither can run inside a transaction
    // block, and PQexec runs several statements in one string as a single transaction.
    run(admin, "drop database if exists " + quoteIdent(name) + " with (force)");
    for (int attempt = 0;; ++attempt) {
        try {
            run(admin, "create database " + quoteIdent(name) + " template " + quoteIdent(from));
            return;
        } catch (const std::runtime_error& e) {
            // Only the "being accessed" error is tried again, since PostgreSQL refuses to copy a
            // template that has other sessions. Attempts 0 to 50 make 51 tries with 50 pauses of
            // 100 ms, so about 5 seconds of waiting before the error goes to the caller.
            if (attempt >= 50 ||
                std::string(e.what()).find("being accessed by other users") == std::string::npos) {
                throw;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}

}  // namespace

void TestDatabase::recreate(const std::string& encoding) {
    const char* source = std::getenv("VELTA_SOURCE_DIR");
    if (source == nullptr || *source == '\0') {
        throw std::runtime_error("VELTA_SOURCE_DIR is not set: run the test through ctest");
    }
    // The library's objects go in with this build's installer.
    const char* binary = std::getenv("VELTA_BINARY_DIR");
    const std::string installer = binary != nullptr && *binary != '\0'
                                      ? "VELTA_PCP_DB='" + std::string(binary) + "/tools/velta-pcp-db' "
                                      : "";
    const std::string command = installer + "'" + std::string(source) + "/scripts/db' test-template '" +
                                dir_ + "' '" + encoding + "' >/dev/null";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("could not load the " + encoding + " template: " + command);
    }
    // The template's name ends in the encoding in lower case: "WIN1252" clones
    // velta_template_win1252.
    std::string lower = encoding;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    Conn admin = open("host=" + dir_ + " dbname=postgres user=" + kUser);
    cloneFrom(admin.get(), name_, std::string(kLibraryTemplate) + "_" + lower);
    // The tests' own statements read and write UTF-8; a test sets another client encoding on the
    // connection it hands to the library when it means to.
    conninfo_ = "host=" + dir_ + " dbname=" + name_ + " user=" + kUser + " client_encoding=UTF8";
}

TestDatabase::TestDatabase(const char* templateName) {
    const char* dir = std::getenv("VELTA_TEST_PGDIR");
    if (dir == nullptr || *dir == '\0') {
        throw std::runtime_error("VELTA_TEST_PGDIR is not set: run the test through ctest (fixture pg)");
    }
    dir_ = dir;
    static std::atomic<int> counter{0};
    // The process id keeps parallel test programs apart, and the shared counter keeps objects
    // within one program apart: the second object of process 4711 gets velta_test_4711_2.
    name_ = "velta_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    conninfo_ = "host=" + dir_ + " dbname=" + name_ + " user=" + kUser;

    Conn admin = open("host=" + dir_ + " dbname=postgres user=" + kUser);
    // Two clones of one template at the same moment may briefly see each other; try again then.
    cloneFrom(admin.get(), name_, templateName);
}

// Failures here are ignored rather than thrown, because an exception leaving a destructor would
// end the program. "with (force)" cuts sessions that still hold the database, which would
// otherwise block the drop.
TestDatabase::~TestDatabase() {
    PGconn* admin = PQconnectdb(("host=" + dir_ + " dbname=postgres user=" + kUser).c_str());
    if (PQstatus(admin) == CONNECTION_OK) {
        PQsetNoticeProcessor(admin, quiet, nullptr);
        PQclear(PQexec(admin, ("drop database if exists " + quoteIdent(name_) + " with (force)").c_str()));
    }
    PQfinish(admin);
}

const std::string& TestDatabase::conninfo() const {
    return conninfo_;
}
const std::string& TestDatabase::name() const {
    return name_;
}
const std::string& TestDatabase::socketDir() const {
    return dir_;
}

pg_conn* TestDatabase::connect() const {
    // release() hands the open connection over, so the owner here no longer finishes it.
    return open(conninfo_).release();
}

void TestDatabase::exec(const std::string& sql) const {
    // The connection ends with the call, so session settings and temporary tables made by the SQL
    // don't reach a later call; execOn keeps them on the caller's session.
    Conn c = open(conninfo_);
    run(c.get(), sql);
}

void TestDatabase::execOnCluster(const std::string& sql) const {
    Conn c = open("host=" + dir_ + " dbname=postgres user=" + kUser);
    run(c.get(), sql);
}

std::string TestDatabase::scalar(const std::string& sql) const {
    Conn c = open(conninfo_);
    return scalarOn(c.get(), sql);
}

void execOn(PGconn* conn, const std::string& sql) {
    run(conn, sql);
}

std::string scalarOn(PGconn* conn, const std::string& sql) {
    Result r = run(conn, sql);
    if (PQntuples(r.get()) == 0 || PQnfields(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return {};
    // The returned string copies the value before the result that owns the characters is cleared.
    return PQgetvalue(r.get(), 0, 0);
}

void TestDatabase::setClockOffsetSeconds(long long s) const {
    // The row is committed on a connection of its own, so other sessions see the new offset in
    // their later statements.
    exec("update velta.relogio set deslocamento_segundos = " + std::to_string(s));
}

void restartTestCluster(double seconds) {
    const char* source = std::getenv("VELTA_SOURCE_DIR");
    const char* dir = std::getenv("VELTA_TEST_PGDIR");
    if (source == nullptr || dir == nullptr) {
        throw std::runtime_error(
            "VELTA_SOURCE_DIR and VELTA_TEST_PGDIR must be set: run the test through ctest");
    }
    const std::string command = std::string("'") + source + "/scripts/db' test-restart '" + dir + "' " +
                                std::to_string(seconds) + " >/dev/null";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("restarting the test cluster failed: " + command);
    }
}

}  // namespace velta::test
