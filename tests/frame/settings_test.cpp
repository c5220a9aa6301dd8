/*
 * Checks how the settings file is read, by writing small ini files into a temporary folder and
 * building a Settings object from each. One test puts awkward passwords through the reader and
 * expects them back unchanged. The other covers the tolerant side: byte order mark, comments,
 * spacing, letter case, repeated keys, and the defaults used when a key or the whole file is
 * absent. No database or library start is needed.
 */
#include "frame/settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velta::frame {
namespace {

// Reuses one path, so each call replaces the previous file. The file is closed on return, before
// Settings opens it.
QString written(QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath(QStringLiteral("velta_pcp.ini"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    return path;
}

// A password is whatever follows "password=" up to the end of its line.
TEST(SettingsTest, PasswordsOfEveryShapeAreKeptAsWritten) {
    const char* passwords[] = {
        "a,b",       "a;b",           ";starts",   "a\\b\\n\\\\",  "\"quoted\"",  "'single'",
        "two words", " padded  ",     "a=b=c",     "#hash",        "x # y",       "p%20q",
        "pässwörd€", "[not a group]", "tab\there", "ends with \\", "@Variant(x)", "=",
    };
    QTemporaryDir dir;
    for (const char* password : passwords) {
        SCOPED_TRACE(password);
        // With "\r\n" the carriage return belongs to the line end and must not stick to the
        // password.
        for (const char* eol : {"\n", "\r\n"}) {
            const QByteArray text = QByteArray("; the plant's settings\r\n[Connection]") + eol + "host=/tmp" +
                                    eol + "PASSWORD=" + password + eol + "user=velta" + eol;
            const Settings settings(written(dir, text));
            EXPECT_EQ(settings.connectionParameters().value(QStringLiteral("password")),
                      QString::fromUtf8(password));
            // The next line must still be read on its own: a password ending in a backslash must
            // not join it, and "[not a group]" must not start a new group.
            EXPECT_EQ(settings.connectionParameters().value(QStringLiteral("user")), QStringLiteral("velta"));
        }
    }
}

TEST(SettingsTest, GroupsKeysCommentsAndDefaults) {
    QTemporaryDir dir;
    const Settings settings(written(dir,
                                    "\xEF\xBB\xBF"
                                    "# comment\n"
                                    "[ labels ]\n"
                                    "  Confirmation_Pause_MS = 5\n"
                                    "reconnect_timeout_s=2\n"
                                    "reconnect_timeout_s=9\n"
                                    "no value line\n"
                                    "[ports]\n"
                                    "lpt1=/dev/null\n"
                                    "etiquetadora=/tmp/x y\n"));
    // The text keeps the blank after the equals sign, while the numeric reading below ignores it.
    EXPECT_EQ(settings.value(QStringLiteral("LABELS/confirmation_pause_ms")), QStringLiteral(" 5"));
    EXPECT_EQ(settings.confirmationPauseMs(), 5);
    EXPECT_EQ(settings.reconnectTimeoutMs(), 2000);  // the first of a repeated key
    EXPECT_EQ(settings.portDevice(QStringLiteral("Lpt1")), QStringLiteral("/dev/null"));
    EXPECT_EQ(settings.portDevice(QStringLiteral("ETIQUETADORA")), QStringLiteral("/tmp/x y"));
    // Not listed under [ports], so the built-in name applies: COM2 becomes ttyS1, counting from
    // zero.
    EXPECT_EQ(settings.portDevice(QStringLiteral("COM2")), QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(settings.printerTimeoutMs(), 10000);
    // A file that does not exist is no error; the defaults apply.
    const Settings none(dir.filePath(QStringLiteral("missing.ini")));
    EXPECT_FALSE(none.fileExists());
    EXPECT_EQ(none.reconnectTimeoutMs(), 30000);
    EXPECT_TRUE(none.connectionParameters().isEmpty());
}

}  // namespace
}  // namespace velta::frame
