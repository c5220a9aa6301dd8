#include "frame/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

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

}  // namespace

QString Settings::defaultPath() {
    const QString env = qEnvironmentVariable("VELTA_PCP_SETTINGS");
    if (!env.isEmpty()) {
        return env;
    }
    return QDir(executableDir()).filePath(QStringLiteral("velta_pcp.ini"));
}

Settings::Settings() : Settings(defaultPath()) {}

Settings::Settings(const QString& path) : path_(path) {
    exists_ = QFileInfo::exists(path_);
    if (!exists_) {
        return;
    }
    QSettings ini(path_, QSettings::IniFormat);
    for (const QString& key : ini.allKeys()) {
        values_.insert(key.toLower(), ini.value(key).toString());
    }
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

QString conninfoQuote(const QString& value) {
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString Settings::connectionString() const {
    QStringList parts;
    const auto params = connectionParameters();
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        parts << it.key() + QLatin1Char('=') + conninfoQuote(it.value());
    }
    return parts.join(QLatin1Char(' '));
}

QString Settings::role() const {
    return value(QStringLiteral("connection/role"));
}

QString Settings::errorSoundFile() const {
    return value(QStringLiteral("sound/error_file"));
}

QString Settings::portDevice(const QString& port) const {
    const QString name = port.trimmed().toUpper();
    if (!defaultPorts().contains(name)) {
        return {};
    }
    return value(QStringLiteral("ports/") + name, defaultPorts().value(name));
}

int Settings::confirmationPauseMs() const {
    bool ok = false;
    const int ms = value(QStringLiteral("labels/confirmation_pause_ms")).toInt(&ok);
    return ok && ms >= 0 ? ms : 800;
}

}  // namespace velta::frame
