#include "test_database.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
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

void quiet(void*, const char*) {}

Conn open(const std::string& conninfo) {
    Conn c(PQconnectdb(conninfo.c_str()));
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
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error("SQL failed: " + sql + "\n" + PQerrorMessage(c));
    }
    return r;
}

std::string quoteIdent(const std::string& name) {
    return "\"" + name + "\"";
}

}  // namespace

TestDatabase::TestDatabase(const char* templateName) {
    const char* dir = std::getenv("VELTA_TEST_PGDIR");
    if (dir == nullptr || *dir == '\0') {
        throw std::runtime_error("VELTA_TEST_PGDIR is not set: run the test through ctest (fixture pg)");
    }
    dir_ = dir;
    static std::atomic<int> counter{0};
    name_ = "velta_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    conninfo_ = "host=" + dir_ + " dbname=" + name_ + " user=" + kUser;

    Conn admin = open("host=" + dir_ + " dbname=postgres user=" + kUser);
    run(admin.get(), "drop database if exists " + quoteIdent(name_) + " with (force)");
    // Two clones of one template at the same moment may briefly see each other; try again then.
    for (int attempt = 0;; ++attempt) {
        try {
            run(admin.get(), "create database " + quoteIdent(name_) + " template " + templateName);
            break;
        } catch (const std::runtime_error& e) {
            if (attempt >= 50 ||
                std::string(e.what()).find("being accessed by other users") == std::string::npos) {
                throw;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}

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
    return open(conninfo_).release();
}

void TestDatabase::exec(const std::string& sql) const {
    Conn c = open(conninfo_);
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
    return PQgetvalue(r.get(), 0, 0);
}

void TestDatabase::setClockOffsetSeconds(long long s) const {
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
