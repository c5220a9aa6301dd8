#pragma once
// The library's settings file (INI): what must not live in code or in the database. The one
// reader of that file for every piece of the library, the label engine included.
//
// Path: the environment variable VELTA_PCP_SETTINGS, or "velta_pcp.ini" beside the host
// executable. A missing file means defaults everywhere. QtCore only, so any piece may read it.
//
//   [connection]            stand-alone connection (when no host handle is adopted)
//   host=/path/or/name      libpq keywords: host, port, dbname, user, password
//   port=5432
//   dbname=velta
//   user=velta
//   password=...            never logged or shown
//   role=velta_user         role taken with SET ROLE after connecting (by membership)
//   [sound]
//   error_file=/usr/share/velta/erro.wav   error sound of the operator messages
//   [ports]
//   LPT1=/dev/usb/lp0       port names (any case) to device files: LPT1..LPT4, COM1..COM4 and
//                           PRN have defaults; any other name listed here is a port too
//   [labels]
//   confirmation_pause_ms=800   pause with the confirmation panel after each good label
//   printer_timeout_ms=10000    longest wait for a printer to accept a connection or bytes
//   reconnect_timeout_s=30      how long a label thread keeps trying to reach the database (to
//                               open or re-open a connection, and to take a failed label back)
//
// The format: "[group]" lines, "key=value" lines, comment lines starting with ';' or '#'. Group
// and key names are trimmed and match without regard to case; a value is everything after the
// first '=' up to the end of its line, exactly as written (no quotes, escapes, comments or
// separators inside it), so any password can be written as it is.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace velta::frame {

// The values of an INI text: "group/key" (lower case) to value, the first of a repeated key kept.
QMap<QString, QString> parseIni(const QByteArray& text);

class Settings {
  public:
    // Reads the file now (on the GUI thread; label threads use shared()).
    Settings();
    explicit Settings(const QString& path);

    // The settings as read at first use or at the last reload(); safe from any thread. The label
    // engine reads them here, so a label thread never parses the file.
    static Settings shared();
    static void reload();

    static QString defaultPath();
    const QString& path() const { return path_; }
    bool fileExists() const { return exists_; }

    // Raw access: "group/key".
    QString value(const QString& key, const QString& fallback = {}) const;

    // libpq keywords and values of the stand-alone connection (empty values left out).
    QMap<QString, QString> connectionParameters() const;
    // The same as a libpq conninfo string, each value quoted as one value.
    QString connectionString() const;
    QString role() const;

    QString errorSoundFile() const;
    // Port names (upper case) to device files: the defaults, then the file's [ports].
    const QMap<QString, QString>& portMap() const { return ports_; }
    // Device file of a port name (any case); empty when the name is no port.
    QString portDevice(const QString& port) const;
    int confirmationPauseMs() const;  // 800 when missing or negative
    int printerTimeoutMs() const;     // 10000 when missing or not positive
    int reconnectTimeoutMs() const;   // 30 s when missing or negative

  private:
    QString path_;
    bool exists_ = false;
    QMap<QString, QString> values_;  // keys lower case
    QMap<QString, QString> ports_;
};

}  // namespace velta::frame
