#include "frame/settings.h"

#include "data/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <mutex>
#include <optional>

namespace velta::frame {

namespace {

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
    QSettings ini(path_, QSettings::IniFormat);
    const QString portsGroup = QStringLiteral("ports/");
    for (const QString& key : ini.allKeys()) {
        const QString value = ini.value(key).toString();
        values_.insert(key.toLower(), value);
        if (key.startsWith(portsGroup, Qt::CaseInsensitive)) {
            ports_.insert(key.mid(portsGroup.size()).toUpper(), value);
        }
    }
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
    return positiveInt(value(QStringLiteral("labels/printer_timeout_ms")), 1, 10000);
}

}  // namespace velta::frame
