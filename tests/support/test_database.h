#pragma once
// A private database per test, cloned from the template that the "pg" test fixture loads
// (scripts/db test-start). The clone is dropped when the object goes away.

#include <gtest/gtest.h>

#include <string>

struct pg_conn;

namespace velta::test {

class TestDatabase {
  public:
    // Reads the cluster's socket folder from VELTA_TEST_PGDIR; the name is unique per process
    // and object. Throws std::runtime_error when the cluster cannot be reached.
    TestDatabase() : TestDatabase(kLibraryTemplate) {}
    // A clone of another template: kErpTemplate holds the ERP stand-in without the library's objects.
    explicit TestDatabase(const char* templateName);
    static constexpr const char* kLibraryTemplate = "velta_template";
    static constexpr const char* kErpTemplate = "velta_erp_template";
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& conninfo() const;  // "host=... dbname=... user=velta"
    const std::string& name() const;
    const std::string& socketDir() const;

    // Drops this database and clones it again from the demo database loaded in another encoding
    // ("WIN1252"...; scripts/db test-template loads it once per run). Throws when it fails.
    void recreate(const std::string& encoding);

    // A new connection to this database; the caller PQfinish()es it. Throws when it fails.
    pg_conn* connect() const;

    // Runs SQL (one or more statements) on a short-lived connection; throws on error.
    void exec(const std::string& sql) const;
    // Runs sql on the cluster's maintenance database (for what the test's own database refuses
    // about itself, e.g. closing it to new connections).
    void execOnCluster(const std::string& sql) const;
    // First value of the first row as text; "" when null or when there is no row.
    std::string scalar(const std::string& sql) const;

    // Moves velta.sysdate() by s seconds for every connection of this database.
    void setClockOffsetSeconds(long long s) const;

  private:
    std::string dir_;
    std::string name_;
    std::string conninfo_;
};

// Runs SQL on a given connection (session rows and settings are private to the session that
// writes them); throws std::runtime_error with the server's message on error.
void execOn(pg_conn* conn, const std::string& sql);
// First value of the first row as text on a given connection; "" when null or no row.
std::string scalarOn(pg_conn* conn, const std::string& sql);

// Shuts the test's cluster down with a fast shutdown (every session on it is cut), leaves it
// down for `seconds`, and starts it again (scripts/db test-restart). Only for tests declared
// with velta_add_test ... RESTARTS, whose cluster is the second one, used by one test at a time.
// Throws std::runtime_error when it fails.
void restartTestCluster(double seconds = 0);

class DatabaseTest : public ::testing::Test {
  protected:
    TestDatabase db;
};

}  // namespace velta::test
