// Text helpers, number masks and placeholder expansion: no database needed.

#include "labels/layout_zpl.h"
#include "labels/number_format.h"
#include "labels/text_helpers.h"

#include <gtest/gtest.h>

namespace velta::labels {
namespace {

TEST(NumberMaskTest, FormatsLikeThePlatformConvention) {
    struct Case {
        double value;
        const char* mask;
        const char* expected;
    } cases[] = {
        {1234, "00000000", "00001234"},
        {7, "000", "007"},
        {123456789, "00000000", "123456789"},  // more digits than placeholders: all kept
        {1234, "#,##0", "1,234"},
        {1234567, "#,##0", "1,234,567"},
        {0, "#", ""},
        {0, "0", "0"},
        {1234, "'CX'000000", "CX001234"},
        {1234, "\"A-\"0000\"-Z\"", "A-1234-Z"},
        {12.5, "0.00", "12.50"},
        {12.5, "0.##", "12.5"},
        {1234, "000000;(0)", "001234"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatarNumero(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.mask;
    }
}

TEST(TextHelpersTest, Windows1252ReplacesWhatItLacks) {
    EXPECT_EQ(toWindows1252(QStringLiteral("Ação €")), QByteArray("A\xE7\xE3o \x80"));
    EXPECT_EQ(toWindows1252(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    EXPECT_EQ(fromWindows1252(QByteArray("A\xE7\x81")), QStringLiteral("Aç?"));
}

TEST(PlaceholderTest, ColumnLabelIsMatchedCaseSensitivelyThenReplacedInEverySpelling) {
    QList<QPair<QString, QString>> row{{QStringLiteral("PESO"), QStringLiteral("12.5")}};
    // Only the lower-case spelling: the search misses it, it is printed as it is.
    EXPECT_EQ(expandirTemplate(QStringLiteral("^FD<<peso>>^FS"), row), QStringLiteral("^FD<<peso>>^FS"));
    // With the exact spelling present, every spelling is replaced.
    EXPECT_EQ(expandirTemplate(QStringLiteral("<<PESO>>|<<peso>>|<<Peso>>"), row),
              QStringLiteral("12.5|12.5|12.5"));
    // A placeholder that names no column stays.
    EXPECT_EQ(expandirTemplate(QStringLiteral("<<OUTRO>>"), row), QStringLiteral("<<OUTRO>>"));
}

TEST(PlaceholderTest, UnicodePlaceholderDecodesTheColumnsHexadecimalText) {
    QList<QPair<QString, QString>> row{{QStringLiteral("NOME"), QStringLiteral("41004200")},
                                       {QStringLiteral("X"), QStringLiteral("<<Y>>")},
                                       {QStringLiteral("Y"), QStringLiteral("y")}};
    EXPECT_EQ(expandirTemplate(QStringLiteral("<<UNICODE NOME>>/<<NOME>>"), row),
              QStringLiteral("AB/41004200"));
    // A value holding a later column's placeholder is replaced in turn.
    EXPECT_EQ(expandirTemplate(QStringLiteral("<<X>>"), row), QStringLiteral("y"));
}

}  // namespace
}  // namespace velta::labels
