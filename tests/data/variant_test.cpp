/*
 * Checks the date-time type and the variant that can hold it. Day counts, milliseconds, calendar
 * parts and ISO text are each turned into a DateTime and compared with one built another way. The
 * variant test then covers equality across kinds and the conversions that report failure through
 * an ok flag.
 */
#include "data/variant.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace velta::data {
namespace {

// The sign applies to the whole days only, and the fraction is a time of day counted forward. So
// -1.25 is one day back, 29 December, and then 0.25 of a day, 06:00.
TEST(DateTimeTest, DayCountsFrom18991230) {
    struct Case {
        double days;
        DateTime expected;
    };
    const Case cases[] = {
        {0.0, DateTime::fromParts(1899, 12, 30)},
        {1.5, DateTime::fromParts(1899, 12, 31, 12)},
        {-1.25, DateTime::fromParts(1899, 12, 29, 6)},
        {45413.75, DateTime::fromParts(2024, 5, 1, 18)},
        {25569.0, DateTime::fromMSecs(0)},
    };
    for (const Case& c : cases) {
        const DateTime dt = DateTime::fromDayCount(c.days);
        EXPECT_EQ(dt.msecs(), c.expected.msecs()) << c.days;
        EXPECT_DOUBLE_EQ(dt.dayCount(), c.days);
    }
}

// Milliseconds are kept but ignored by the comparison: +999 is still equal, +1000 is later, and
// 2500 ms count as 2 seconds.
TEST(DateTimeTest, ComparesWholeSeconds) {
    const DateTime a = DateTime::fromParts(2024, 5, 1, 10, 0, 0);
    EXPECT_EQ(a, DateTime::fromMSecs(a.msecs() + 999));
    EXPECT_LT(a, DateTime::fromMSecs(a.msecs() + 1000));
    EXPECT_EQ(a.secondsTo(DateTime::fromMSecs(a.msecs() + 2500)), 2);
}

// Fractions are cut to milliseconds, and an offset such as -03 is dropped without shifting the
// time.
TEST(DateTimeTest, ParsesWhatPostgresWritesAndWritesIsoBack) {
    struct Case {
        const char* text;
        bool ok;
        const char* iso;
    };
    const Case cases[] = {
        {"2024-05-01 13:45:07", true, "2024-05-01 13:45:07"},
        {"2024-05-01", true, "2024-05-01 00:00:00"},
        {"2024-05-01 13:45:07.123456", true, "2024-05-01 13:45:07.123"},
        {"2024-05-01 13:45:07-03", true, "2024-05-01 13:45:07"},
        {"1899-12-30 00:00:00", true, "1899-12-30 00:00:00"},
        {"infinity", false, ""},
        {"2024-13-01", false, ""},
        {"01/05/2024", false, ""},
    };
    for (const Case& c : cases) {
        bool ok = false;
        const DateTime dt = DateTime::parseIso(c.text, &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(dt.toIso().toStdString(), c.iso);
        }
    }
    EXPECT_EQ(DateTime::fromParts(2024, 2, 29, 8, 5).toQDateTime(),
              QDateTime(QDate(2024, 2, 29), QTime(8, 5)));
}

TEST(VariantTest, ConvertsAndCompares) {
    EXPECT_EQ(Variant(std::int64_t{3}), Variant(3.0));
    EXPECT_FALSE(Variant(QStringLiteral("3")) == Variant(3));
    EXPECT_TRUE(Variant() == Variant());
    EXPECT_EQ(Variant(0.1).toString(), QStringLiteral("0.1"));
    EXPECT_EQ(Variant(100000.0).toString(), QStringLiteral("100000"));
    EXPECT_EQ(Variant(std::int64_t{-42}).toString(), QStringLiteral("-42"));
    EXPECT_EQ(Variant(DateTime::fromParts(2024, 5, 1, 1, 2, 3)).toString(),
              QStringLiteral("2024-05-01 01:02:03"));
    // Starts as true so that the false below must come from toInt.
    bool ok = true;
    EXPECT_EQ(Variant("12x").toInt(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(Variant(" 2.5 ").toFloat(&ok), 2.5);
    EXPECT_TRUE(ok);
    // Day first is accepted here, giving 1 May, although parseIso refuses the same text.
    EXPECT_EQ(Variant("01/05/2024").toDateTime(&ok), DateTime::fromParts(2024, 5, 1));
    EXPECT_TRUE(ok);
    EXPECT_EQ(Variant().toString(), QString());
}

}  // namespace
}  // namespace velta::data
