/*
 * Prepares the server session behind Database1 and rebuilds it after an outage. Connecting sets
 * the role, the formats and the company; a change of company takes a snapshot of the session, and
 * the reconnect hook replays that snapshot. The parameter lines must be set before the connection
 * opens, because the connect hook reads the company from Database1.params().
 */
#include "frame/data_module.h"

#include "data/query.h"
#include "frame/settings.h"

#include <QLocale>

namespace velta::frame {

using velta::data::ParamType;
using velta::data::Variant;

TDataModule_Library::TDataModule_Library() {
    // Both hooks capture this; the class cannot be copied, so the pointer stays valid as long as
    // Database1, its member, exists.
    Database1.afterConnect = [this](velta::data::Database& db) { Database1AfterConnect(db); };
    Database1.afterReconnect = [this](velta::data::Database& db) { restoreSession(db); };
}

TDataModule_Library::~TDataModule_Library() {
    // A connection that Database1 opened itself is left to its own destructor, which runs after
    // this body.
    if (Database1.connected() && !Database1.ownsConnection()) {
        Database1.detach();  // the host's connection stays open
    }
}

void TDataModule_Library::setParameterLines(const QStringList& lines) {
    parameterLines_ = lines;
    auto& params = Database1.params();
    params.clear();
    for (const QString& line : lines) {
        // Splits at the first equals sign, so "X=a=b" gives X the value "a=b". A line without one
        // becomes a name with an empty value.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? line : line.left(eq);
        // The first of two equal names wins, in line with parameter(): "A=1" followed by "A=2"
        // keeps 1.
        if (!params.contains(name)) {
            params.insert(name, eq < 0 ? QString() : line.mid(eq + 1));
        }
    }
}

QString TDataModule_Library::parameter(const QString& name) const {
    for (const QString& line : parameterLines_) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq) == name) {
            return line.mid(eq + 1);
        }
    }
    // A missing name and an empty value both come back as an empty string.
    return {};
}

void TDataModule_Library::Database1AfterConnect(velta::data::Database& db) {
    const QString role = Settings().role();
    if (!role.isEmpty()) {
        // Taken by membership: the role needs no password. Quoted as an identifier.
        QString quoted = role;
        // A quote inside the name is doubled, so a"b is sent as "a""b" and stays one identifier.
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        db.executeDirect(QStringLiteral("SET ROLE \"") + quoted + QLatin1Char('"'));
    }
    velta::data::executeSql(db, QStringLiteral("select VELTA.SET_NLS_PARAMETERS()"));
    bool ok = false;
    // Read in the user's locale first, then in the plain form with a decimal point, so both "1,5"
    // under a decimal-comma locale and "1.5" are accepted. Text that fails both ways, an empty one
    // included, selects company 1.
    double empresa = QLocale().toDouble(db.params().value(QStringLiteral("DEFAULT COMPANY")).trimmed(), &ok);
    if (!ok) {
        empresa = db.params().value(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    }
    velta::data::executeSql(db, QStringLiteral("select VELTA.PKG_VELTA__SET_EMPRESA(:empresa)"),
                            {{QStringLiteral("empresa"), Variant(ok ? empresa : 1.0), ParamType::Float}});
}

void TDataModule_Library::openStandAlone() {
    const Settings settings;
    // Fails before Database1 is touched, with a message naming the settings file.
    if (settings.connectionParameters().isEmpty()) {
        throw velta::data::DatabaseError(
            QStringLiteral("Nenhuma conexão foi recebida do sistema e o arquivo de configuração (%1) não "
                           "define a conexão própria ([connection]).")
                .arg(settings.path()));
    }
    Database1.open(settings.connectionString());
}

void TDataModule_Library::SetEmpresa(double codigoEmpresa) {
    velta::data::executeSql(Database1, QStringLiteral("select VELTA.PKG_VELTA__SET_EMPRESA(:empresa)"),
                            {{QStringLiteral("empresa"), Variant(codigoEmpresa), ParamType::Float}});
    // Taken after the change, so a reconnect brings back this company and not the earlier one.
    rememberSession();
}

void TDataModule_Library::rememberSession() {
    // The package variables of the session are custom settings PostgreSQL does not list.
    session_ = velta::data::captureSessionSettings(
        Database1, {QStringLiteral("pkg_velta.empresa"), QStringLiteral("pkg_velta.programa"),
                    QStringLiteral("nls.date_format"), QStringLiteral("nls.numeric_characters")});
    // Emptied first, or a second snapshot would add to the first and restoreSession() would insert
    // rows twice.
    sessionRows_.clear();
    velta::data::withQuery(Database1,
                           QStringLiteral("select name, c_value, n_value, d_value from velta.velta_session"),
                           {}, [&](velta::data::Query& q) {
                               for (q.first(); !q.eof(); q.next()) {
                                   // The order of the selected columns has to match the members of
                                   // SessionRow, which are filled by position.
                                   sessionRows_.append({q.field(0).value(), q.field(1).value(),
                                                        q.field(2).value(), q.field(3).value()});
                               }
                           });
}

void TDataModule_Library::restoreSession(velta::data::Database& db) {
    velta::data::applySessionSettings(db, session_);
    // Only inserts, so it expects a session that does not hold these rows yet. The types are
    // stated because a null value does not show one by itself.
    for (const SessionRow& row : sessionRows_) {
        velta::data::executeSql(
            db,
            QStringLiteral("insert into velta.velta_session (name, c_value, n_value, d_value)\n"
                           "values (:name, :c_value, :n_value, :d_value)"),
            {{QStringLiteral("name"), row.name, ParamType::Text},
             {QStringLiteral("c_value"), row.cValue, ParamType::Text},
             {QStringLiteral("n_value"), row.nValue, ParamType::Float},
             {QStringLiteral("d_value"), row.dValue, ParamType::DateTime}});
    }
}

}  // namespace velta::frame
