#pragma once
// The library's shared data module: the database component every query names ("Data_Base"),
// its ordered parameter list and the stand-alone connection's start. The grids take their texts
// from the library's translations like every screen: no grid texts file is read.

#include "data/database.h"
#include "data/session_settings.h"
#include "data/variant.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velta::frame {

class TDataModule_Library {
  public:
    TDataModule_Library();
    ~TDataModule_Library();
    TDataModule_Library(const TDataModule_Library&) = delete;
    TDataModule_Library& operator=(const TDataModule_Library&) = delete;

    // Alias "Data_Base". Destroying it releases an adopted handle without closing it.
    velta::data::Database Database1{QStringLiteral("Data_Base")};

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
