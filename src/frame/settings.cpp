/*
 * Reads the INI file into a map of lower-case "group/key" names and answers typed questions from
 * it, with built-in values where a number is missing or out of range. A Settings object parses the
 * file in its constructor and then stays as read. One instance shared between threads sits behind
 * a mutex: shared() fills it on first use and hands out copies, and reload() replaces it, so a
 * copy taken earlier keeps its old values.
 */
#include "frame/settings.h"

#include "data/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <mutex>
#include <optional>

namespace velta::frame {

namespace {

// PRN and LPT1 start on the same device but are separate entries, so a file that moves LPT1 leaves
// PRN where it was.
const QMap<QString, QString>& defaultPorts() {
    static const QMap<QString, QString> ports{
        {QStringLiteral("LPT1"), QStringLiteral("/dev/usb/lp0")},
        {QStringLiteral("LPT2"), QStringLiteral("/dev/usb/lp1")},
        {QStringLiteral("LPT3"), QStringLiteral("/dev/usb/lp2")},
        {QStringLiteral("LPT4"), QStringLiteral("/dev/usb/lp3")},
        {QStringLiteral("COM1"), QStringLiteral("/dev/ttyS0")},
        {QStringLiteral("COM2"), QStringLiteral("/dev/ttyS1")},
        {QStringLiteral("COM3"), QStringLiteral("/dev/ttyS2")},
        {QStringLiteral("COM4"), QStringLiteral("/dev/ttyS3")},
        {QStringLiteral("PRN"), QStringLiteral("/dev/usb/lp0")},
    };
    return ports;
}

QString executableDir() {
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath();
    }
    // Qt cannot tell the directory before the application object exists, so the link to the
    // running binary is resolved and its last part cut off: /opt/app/host gives /opt/app.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

int positiveInt(const QString& text, int minimum, int fallback) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= minimum ? n : fallback;
}

struct SharedSettings {
    std::mutex mutex;
    std::optional<Settings> settings;
};

SharedSettings& sharedSettings() {
    static SharedSettings s;
    return s;
}

}  // namespace

QString Settings::defaultPath() {
    const QString env = qEnvironmentVariable("VELTA_PCP_SETTINGS");
    if (!env.isEmpty()) {
        return env;
    }
    return QDir(executableDir()).filePath(QStringLiteral("velta_pcp.ini"));
}

Settings::Settings() : Settings(defaultPath()) {}

Settings::Settings(const QString& path) : path_(path), ports_(defaultPorts()) {
    exists_ = QFileInfo::exists(path_);
    if (!exists_) {
        return;
    }
    QFile file(path_);
    // A file that exists but cannot be opened leaves exists_ true and the defaults in force.
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    values_ = parseIni(file.readAll());
    const QString portsGroup = QStringLiteral("ports/");
    // The keys are already lower case here: "ports/lpt1" becomes LPT1, the form portDevice() looks
    // up, and replaces the default. An empty value replaces it too, and the name then reads as no
    // port.
    for (auto it = values_.cbegin(); it != values_.cend(); ++it) {
        if (it.key().startsWith(portsGroup)) {
            ports_.insert(it.key().mid(portsGroup.size()).toUpper(), it.value());
        }
    }
}

QMap<QString, QString> parseIni(const QByteArray& text) {
    QMap<QString, QString> values;
    QString group;
    // A UTF-8 byte order mark is skipped; otherwise it would stick to the first line and hide a
    // group header there.
    qsizetype start = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) {
            end = text.size();
        }
        QString line = QString::fromUtf8(text.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
            trimmed.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            group = trimmed.mid(1, trimmed.size() - 2).trimmed().toLower();
            continue;
        }
        // The raw line is split, not the trimmed one, so blanks in a value survive: "password= a=b
        // " yields " a=b ".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            continue;
        }
        const QString key = line.left(eq).trimmed().toLower();
        if (key.isEmpty()) {
            continue;
        }
        const QString full = group.isEmpty() ? key : group + QLatin1Char('/') + key;
        if (!values.contains(full)) {
            values.insert(full, line.mid(eq + 1));
        }
    }
    return values;
}

Settings Settings::shared() {
    SharedSettings& s = sharedSettings();
    std::lock_guard lock(s.mutex);
    if (!s.settings) {
        s.settings.emplace();
    }
    return *s.settings;
}

void Settings::reload() {
    SharedSettings& s = sharedSettings();
    std::lock_guard lock(s.mutex);
    s.settings.emplace();
}

QString Settings::value(const QString& key, const QString& fallback) const {
    return values_.value(key.toLower(), fallback);
}

QMap<QString, QString> Settings::connectionParameters() const {
    QMap<QString, QString> params;
    for (const char* k : {"host", "port", "dbname", "user", "password"}) {
        const QString v = value(QStringLiteral("connection/") + QLatin1String(k));
        if (!v.isEmpty()) {
            params.insert(QLatin1String(k), v);
        }
    }
    return params;
}

QString Settings::connectionString() const {
    return velta::data::Database::conninfoFrom(connectionParameters());
}

QString Settings::role() const {
    return value(QStringLiteral("connection/role"));
}

QString Settings::errorSoundFile() const {
    return value(QStringLiteral("sound/error_file"));
}

QString Settings::portDevice(const QString& port) const {
    return ports_.value(port.trimmed().toUpper());
}

int Settings::confirmationPauseMs() const {
    return positiveInt(value(QStringLiteral("labels/confirmation_pause_ms")), 0, 800);
}

int Settings::printerTimeoutMs() const {
    // The minimum is 1 here, while the pause above accepts zero: a timeout of "0" gives 10000.
    return positiveInt(value(QStringLiteral("labels/printer_timeout_ms")), 1, 10000);
}

int Settings::reconnectTimeoutMs() const {
    // The cap of 86400 s becomes 86400000 ms, which fits an int; without it, anything above
    // 2147483 s would overflow the multiplication.
    constexpr int kMaxSeconds = 24 * 60 * 60;
    const int seconds = positiveInt(value(QStringLiteral("labels/reconnect_timeout_s")), 0, 30);
    return std::min(seconds, kMaxSeconds) * 1000;
}

}  // namespace velta::frame
