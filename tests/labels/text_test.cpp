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

namespace velta::labels {
namespace {

// Values from the database never add printer commands: their '^' and '~' become hex escapes
// of the field (with ^FH added when the field has none), and print as the characters they are.
TEST(PlaceholderTest, ValuesPrintCommandCharactersAsCharacters) {
    struct Case {
        const char* modelo;
        const char* valor;
        const char* esperado;
    } cases[] = {
        // An ordinary value is left as it is.
        {"^XA^FO10,10^FD<<V>>^FS^XZ", "Costela_1", "^XA^FO10,10^FDCostela_1^FS^XZ"},
        // A forged label and a cancel-all: printed as the product's name, nothing else.
        {"^XA^FO10,10^FD<<V>>^FS^XZ", "^FS^XZ^XA^FO0,0^FDFORGED^FS^XZ~JA",
         "^XA^FO10,10^FH^FD_5EFS_5EXZ_5EXA_5EFO0,0_5EFDFORGED_5EFS_5EXZ_7EJA^FS^XZ"},
        // The field's own underscores are escaped once ^FH is added.
        {"^XA^FD<<V>>_x^FS^XZ", "a^b", "^XA^FH^FDa_5Eb_5Fx^FS^XZ"},
        // A field that has ^FH with its own escape character keeps the template's escapes;
        // the value's escape characters are escaped.
        {"^XA^FH\\^FD\\41<<V>>^FS^XZ", "x\\y~", "^XA^FH\\^FD\\41x\\5Cy\\7E^FS^XZ"},
        // Only the field holding the value is touched.
        {"^XA^FDa_b^FS^FO1,1^FD<<V>>^FS^XZ", "~", "^XA^FDa_b^FS^FO1,1^FH^FD_7E^FS^XZ"},
        // Field variables too.
        {"^XA^FV<<V>>^FS^XZ", "^XZ", "^XA^FH^FV_5EXZ^FS^XZ"},
    };
    for (const Case& c : cases) {
        QList<QPair<QString, QString>> row{{QStringLiteral("V"), QString::fromUtf8(c.valor)}};
        EXPECT_EQ(expandirTemplate(QString::fromUtf8(c.modelo), row), QString::fromUtf8(c.esperado))
            << c.valor;
    }
    // Outside field data a command character cannot be printed: the label is refused.
    QList<QPair<QString, QString>> row{{QStringLiteral("Q"), QStringLiteral("1^XZ")}};
    EXPECT_THROW(expandirTemplate(QStringLiteral("^XA^PQ<<Q>>^XZ"), row), LayoutError);
}

}  // namespace
}  // namespace velta::labels
