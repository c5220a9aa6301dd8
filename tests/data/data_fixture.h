#pragma once
// A Database on its own connection to the test's private database, registered as "Data_Base".

#include "data/database.h"
#include "data/query.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <string>

namespace velta::data::test {

class DataTest : public velta::test::DatabaseTest {
  protected:
    void SetUp() override { base.open(QString::fromStdString(db.conninfo())); }

    // Rows of a query as "a|b|c" lines, NULL written as "~".
    std::string rows(const std::string& sql) const {
        return db.scalar("select coalesce(string_agg(r, ';' order by r), '') from (" + sql + ") q(r)");
    }

    Database base{QStringLiteral("Data_Base")};
};

}  // namespace velta::data::test
