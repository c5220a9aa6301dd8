// The host database's helpers and routines, exercised through plain libpq on a fresh clone.

#include "support/test_database.h"

#include <libpq-fe.h>

#include <string>

namespace {

using velta::test::DatabaseTest;

TEST_F(DatabaseTest, SysdateIsTruncatedToTheSecondAndFollowsTheTestOffset) {
    // Truncation, not rounding: the clock never runs ahead of the real time.
    EXPECT_EQ(db.scalar("select count(*) from generate_series(1, 200) "
                        "where velta.sysdate() > date_trunc('second', clock_timestamp() at time zone "
                        "(select fuso_servidor from velta.relogio))"),
              "0");
    EXPECT_EQ(db.scalar("select extract(microseconds from velta.sysdate())::bigint % 1000000"), "0");

    db.setClockOffsetSeconds(86400 * 3 + 5);
    const std::string shifted = db.scalar(
        "select extract(epoch from velta.sysdate() - localtimestamp(0) at time zone "
        "current_setting('TimeZone') "
        "at time zone (select fuso_servidor from velta.relogio))::bigint");
    const long long diff = std::stoll(shifted);
    EXPECT_GE(diff, 86400 * 3 + 4);
    EXPECT_LE(diff, 86400 * 3 + 6);
}

TEST_F(DatabaseTest, SysdateIgnoresTheSessionTimeZone) {
    EXPECT_EQ(
        db.scalar("set timezone = 'Pacific/Kiritimati'; "
                  "select abs(extract(epoch from velta.sysdate() - "
                  "(clock_timestamp() at time zone (select fuso_servidor from velta.relogio))))::int < 2"),
        "t");
}

struct ToCharCase {
    const char* value;
    const char* mask;
    const char* nls;
    const char* expected;
};

TEST_F(DatabaseTest, ToCharWithNumericCharacters) {
    const ToCharCase cases[] = {
        {"1234.5", "9G990D00", "'NLS_NUMERIC_CHARACTERS='',.'''", "1.234,50"},
        {"-1234.5", "9G990D00", "'NLS_NUMERIC_CHARACTERS='',.'''", "-1.234,50"},
        {"0.5", "9G990D00", "'NLS_NUMERIC_CHARACTERS='',.'''", "0,50"},
        {"12.345", "990D000", "'NLS_NUMERIC_CHARACTERS=''.,'''", "12.345"},
        {"1234.5", "9G990D00", "null", "1,234.50"},
        {"null", "9G990D00", "'NLS_NUMERIC_CHARACTERS='',.'''", ""},
    };
    for (const auto& c : cases) {
        const std::string sql =
            std::string("select velta.to_char(") + c.value + "::numeric, '" + c.mask + "', " + c.nls + ")";
        EXPECT_EQ(db.scalar(sql), c.expected) << sql;
    }
}

}  // namespace
