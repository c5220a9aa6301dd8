#pragma once
// The library's shared data module: the database component every query names ("Data_Base"),
// its ordered parameter list, the stand-alone connection's start, and the grid texts file.

#include "data/database.h"
#include "data/session_settings.h"
#include "data/variant.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace velta::frame {

// Texts of the grid toolkit (menus, filter captions) read from "traducaodevexpress.ini" in the
// host executable's folder: an INI file with one section per language, in file order; the
// second section is used (the only one when there is one).
class GridLocalizer {
  public:
    bool load(const QString& path);  // false when the file does not exist (nothing changes then)
    bool active() const { return active_; }
    const QString& languageSection() const { return section_; }
    QString text(const QString& id, const QString& fallback) const;

  private:
    bool active_ = false;
    QString section_;
    QMap<QString, QString> texts_;
};

class TDataModule_Library {
  public:
    TDataModule_Library();  // runs DataModuleCreate
    ~TDataModule_Library();
    TDataModule_Library(const TDataModule_Library&) = delete;
    TDataModule_Library& operator=(const TDataModule_Library&) = delete;

    // Alias "Data_Base". Destroying it releases an adopted handle without closing it.
    velta::data::Database Database1{QStringLiteral("Data_Base")};
    GridLocalizer cxLocalizer;

    // The parameter list in its order ("NAME=value" lines); Database1.params() holds the same.
    const QStringList& parameterLines() const { return parameterLines_; }
    void setParameterLines(const QStringList& lines);
    QString parameter(const QString& name) const;  // value of the first line with that name

    // Runs when Database1 opens a connection of its own (never when it adopts the host's):
    // SET ROLE to the role of the settings (by membership), the session formats, the company
    // of the "DEFAULT COMPANY" parameter (1 when missing or not a number).
    void Database1AfterConnect(velta::data::Database& db);
    // Opens Database1 by itself with the connection of the settings file.
    void openStandAlone();

    void DataModuleCreate();
    void SetEmpresa(double codigoEmpresa);

    // The session as handed over (company, program, the session's settings and its own rows),
    // read at the end of DBSync and after a change of company, and set again on Database1 when
    // its connection is re-established after an outage (the server's session is new then).
    void rememberSession();
    void restoreSession(velta::data::Database& db);

  private:
    struct SessionRow {
        velta::data::Variant name, cValue, nValue, dValue;
    };
    QStringList parameterLines_;
    velta::data::SessionSettings session_;
    QList<SessionRow> sessionRows_;
};

}  // namespace velta::frame
