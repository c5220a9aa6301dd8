/*
 * Gets the default printer port from the first line of a text file: readPortIni reads the line and
 * portFromIniLine cuts the port out of it.
 */
#include "prelabels/port_ini.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace velta::prelabels {

QString portFromIniLine(const QString& firstLine) {
    QString line = firstLine;
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) {
        line.chop(1);
    }
    if (line.size() < 8) {
        return {};
    }
    // The first seven characters are dropped without being looked at, so the key's name is not
    // checked.
    return line.mid(7).trimmed();
}

QString readPortIni(const QString& path, bool* exists) {
    const QFileInfo info(path);
    if (exists != nullptr) {
        *exists = info.exists();
    }
    if (!info.exists()) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error(
            QStringLiteral("I/O error reading \"%1\": %2").arg(path, file.errorString()).toStdString());
    }
    const QByteArray first = file.readLine();
    // An empty file gives an empty line too; only the error state tells a failed read from it. The
    // empty file goes on and yields an empty port.
    if (first.isEmpty() && file.error() != QFileDevice::NoError) {
        throw std::runtime_error(
            QStringLiteral("I/O error reading \"%1\": %2").arg(path, file.errorString()).toStdString());
    }
    return portFromIniLine(QString::fromUtf8(first));
}

}  // namespace velta::prelabels
