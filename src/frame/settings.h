#pragma once
// The library's settings file (INI): what must not live in code or in the database.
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
//   LPT1=/dev/usb/lp0       port map of the printer routes (LPT1..LPT4, COM1..COM4, PRN)
//   [labels]
//   confirmation_pause_ms=800

#include <QMap>
#include <QString>

namespace velta::frame {

class Settings {
  public:
    // Reads the file now; cheap enough to do whenever a value is needed.
    Settings();
    explicit Settings(const QString& path);

    static QString defaultPath();
    const QString& path() const { return path_; }
    bool fileExists() const { return exists_; }

    // Raw access: "group/key".
    QString value(const QString& key, const QString& fallback = {}) const;

    // libpq keywords and values of the stand-alone connection (empty values left out).
    QMap<QString, QString> connectionParameters() const;
    // The same as a libpq conninfo string, values quoted as libpq wants them.
    QString connectionString() const;
    QString role() const;

    QString errorSoundFile() const;
    // Device file of a port name (LPT1..LPT4, COM1..COM4, PRN); empty when the name is no port.
    QString portDevice(const QString& port) const;
    int confirmationPauseMs() const;

  private:
    QString path_;
    bool exists_ = false;
    QMap<QString, QString> values_;
};

// Quotes a value for a libpq conninfo string ('...' with \ and ' escaped).
QString conninfoQuote(const QString& value);

}  // namespace velta::frame
