#pragma once
// The production API client over a fresh demo database and the fake API on 127.0.0.1: the
// database component "Data_Base" adopts a connection of the test's own, the API's row points at
// the fake API, and a slaughter day (12 June 2024) with lots, corrals, weighings and a receiving
// is added for line 3 (which uses the API).

#include "data/database.h"
#include "data/variant.h"
#include "fake_api.h"
#include "support/test_database.h"

#include <libpq-fe.h>

#include <QString>

#include <memory>
#include <string>

namespace velta::api::test {

// The API password of the tests; it must never show anywhere but on the wire.
inline constexpr const char* kSenha = "s3nh4-Secreta!";
inline constexpr const char* kUsuario = "velta_api";
// The slaughter day of the fixture.
inline const velta::data::DateTime kDia = velta::data::DateTime::fromParts(2024, 6, 12);

class ApiTest : public velta::test::DatabaseTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The API's URL (the password and user as above).
    void setUrl(const std::string& url) const;
    // Puts line 3 offline with an open period; returns the period's id.
    long long abrirContingencia(long long id = 900) const;

    std::string scalar(const std::string& sql) const { return db.scalar(sql); }
    void exec(const std::string& sql) const { db.exec(sql); }
    long long count(const std::string& sql) const { return std::stoll(db.scalar(sql)); }

    velta::tools::FakeApi api;
    PGconn* conn = nullptr;
    std::unique_ptr<velta::data::Database> base;
};

}  // namespace velta::api::test
