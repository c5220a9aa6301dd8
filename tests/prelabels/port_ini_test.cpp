/*
 * Checks two small text readers without a database: readPortIni against files written to a
 * temporary directory, and parseMargin against plain strings. Both report bad input by throwing,
 * whereas a missing or too short port file just gives an empty port.
 */
#include "prelabels/port_ini.h"
#include "prelabels/margin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace velta::prelabels {
namespace {

TEST(PortIni, FirstLineFromTheEighthCharacterTrimmed) {
    struct Case {
        const char* contents;
        const char* port;
    };
    const Case cases[] = {
        {"PORTA= LPT2\r\nother line\n", "LPT2"},  // seven-character prefix, Windows line end
        {"PORTA=\n", ""},                         // six characters: no port
        {"IMPRES=socket://127.0.0.1:9100  \n", "socket://127.0.0.1:9100"},
        {"", ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("PORT.INI"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written as raw bytes, without text mode, so the line ends reach the reader exactly as
        // listed.
        f.write(c.contents);
        f.close();
        // Starts with the opposite of the expected value, so the call itself must set it, even for
        // an empty file.
        bool exists = false;
        EXPECT_EQ(readPortIni(path, &exists), QString::fromUtf8(c.port)) << c.contents;
        EXPECT_TRUE(exists);
    }
}

TEST(PortIni, AbsentFileGivesNoPortAndUnreadableFileFails) {
    QTemporaryDir dir;
    bool exists = true;
    EXPECT_EQ(readPortIni(dir.filePath(QStringLiteral("PORT.INI")), &exists), QString());
    EXPECT_FALSE(exists);

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("PORT.INI")));  // exists, cannot be read as a file
    // The exists argument may be left out.
    EXPECT_THROW(readPortIni(dir.filePath(QStringLiteral("PORT.INI"))), std::runtime_error);
}

TEST(Margin, NumbersAreTakenAndOtherTextIsAConversionError) {
    EXPECT_DOUBLE_EQ(parseMargin(QStringLiteral("10")), 10.0);
    EXPECT_DOUBLE_EQ(parseMargin(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(parseMargin(QStringLiteral("-5")), -5.0);
    try {
        parseMargin(QStringLiteral("dez"));
        // Reached only if nothing was thrown.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        // The exact wording is part of the contract, including the quoted input.
        EXPECT_STREQ(e.what(), "'dez' is not a valid floating point value");
    }
}

}  // namespace
}  // namespace velta::prelabels
