/*
 * Exercises the two text readers the pre-label screens depend on, through real files and literal
 * strings. One yields the port from the first line of a small file and reports separately whether
 * the file was there. The other turns typed text into a margin or throws with a Portuguese
 * message.
 */
#include "prelabels/port_ini.h"
#include "prelabels/margin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include <stdexcept>

namespace velta::prelabels {
namespace {

TEST(PortIni, FirstLineFromTheEighthCharacterTrimmed) {
    struct Case {
        const char* contents;
        const char* port;
    };
    // The prefix is cut by length, not by name: IMPRES= is seven characters too, so its port also
    // starts at the eighth.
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
        f.write(c.contents);
        // Closing writes out the buffered bytes before readPortIni opens the same path.
        f.close();
        bool exists = false;
        EXPECT_EQ(readPortIni(path, &exists), QString::fromUtf8(c.port)) << c.contents;
        EXPECT_TRUE(exists);
    }
}

TEST(PortIni, AbsentFileGivesNoPortAndUnreadableFileFails) {
    QTemporaryDir dir;
    // Starts at the opposite of the expected value, so the check proves that the call wrote it.
    bool exists = true;
    // QString compares null and empty as equal, so only the flag tells an absent file from an
    // empty one.
    EXPECT_EQ(readPortIni(dir.filePath(QStringLiteral("PORT.INI")), &exists), QString());
    EXPECT_FALSE(exists);

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("PORT.INI")));  // exists, cannot be read as a file
    EXPECT_THROW(readPortIni(dir.filePath(QStringLiteral("PORT.INI"))), std::runtime_error);
}

// The margin is read as the session writes numbers (a Portuguese one here: decimal comma).
TEST(Margin, NumbersAreTakenAndOtherTextIsAConversionError) {
    EXPECT_DOUBLE_EQ(parseMargin(QStringLiteral("10")), 10.0);
    EXPECT_DOUBLE_EQ(parseMargin(QStringLiteral("29,87")), 29.87);
    EXPECT_DOUBLE_EQ(parseMargin(QStringLiteral("-5")), -5.0);
    // With a decimal comma 12.5 is no number, and nan and inf must not pass as margins either.
    for (const char* text : {"dez", "12.5", "nan", "inf"}) {
        try {
            parseMargin(QString::fromLatin1(text));
            ADD_FAILURE() << "no error for " << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' não é um valor numérico válido");
        }
    }
}

}  // namespace
}  // namespace velta::prelabels
