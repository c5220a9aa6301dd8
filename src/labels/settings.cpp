/*
 * Builds the label settings from built-in defaults, lays an INI file over them and keeps one copy
 * for the process. Both public functions hold the same mutex around that copy, so the file is read
 * under the lock and callers receive their own value.
 */
#include "labels/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <mutex>
#include <optional>

namespace velta::labels {

namespace {

std::mutex settingsMutex;
std::optional<LabelSettings> cached;

QString settingsPath() {
    QString path = qEnvironmentVariable("VELTA_PCP_SETTINGS");
    if (!path.isEmpty()) {
        return path;
    }
    // Without an application object the directory has to come from the process's own executable
    // link, which names the file itself, so the step below cuts it to its directory.
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                               : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (!QCoreApplication::instance()) {
        dir = QFileInfo(dir).absolutePath();
    }
    return QDir(dir).filePath(QStringLiteral("velta_pcp.ini"));
}

LabelSettings read() {
    LabelSettings s;
    for (int i = 1; i <= 4; ++i) {
        // Port names count from 1 and devices from 0: LPT1 becomes /dev/usb/lp0, COM4 becomes
        // /dev/ttyS3.
        s.portMap.insert(QStringLiteral("LPT%1").arg(i), QStringLiteral("/dev/usb/lp%1").arg(i - 1));
        s.portMap.insert(QStringLiteral("COM%1").arg(i), QStringLiteral("/dev/ttyS%1").arg(i - 1));
    }
    s.portMap.insert(QStringLiteral("PRN"), QStringLiteral("/dev/usb/lp0"));

    QString path = settingsPath();
    if (!QFileInfo::exists(path)) {
        return s;
    }
    QSettings ini(path, QSettings::IniFormat);
    bool ok = false;
    int pause = ini.value(QStringLiteral("labels/confirmation_pause_ms")).toInt(&ok);
    // A missing or non-numeric value leaves ok false and the default stands; 0 is accepted here
    // but not for the timeout.
    if (ok && pause >= 0) {
        s.confirmationPauseMs = pause;
    }
    int timeout = ini.value(QStringLiteral("labels/printer_timeout_ms")).toInt(&ok);
    if (ok && timeout > 0) {
        s.printerTimeoutMs = timeout;
    }
    ini.beginGroup(QStringLiteral("ports"));
    for (const QString& key : ini.childKeys()) {
        // Inserted after the defaults, so an entry for the same port replaces the built-in one.
        s.portMap.insert(key.toUpper(), ini.value(key).toString());
    }
    ini.endGroup();
    return s;
}

}  // namespace

LabelSettings labelSettings() {
    std::lock_guard lock(settingsMutex);
    if (!cached) {
        cached = read();
    }
    return *cached;
}

void reloadLabelSettings() {
    std::lock_guard lock(settingsMutex);
    cached = read();
}

}  // namespace velta::labels
