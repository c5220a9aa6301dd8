// velta-pcp-db: installs the library's own database objects into the ERP's database, checks them or
// removes them (pcp_db.h says how).
//
//   velta-pcp-db install|check|uninstall --conninfo "host=... dbname=..." [--scripts DIR]
//
// Exit codes: 0 done (or nothing to change; check: current), 1 check: not installed, outdated or
// incomplete, 2 refused (server older than PostgreSQL 15, ERP objects missing, bad command line,
// no connection), 3 a statement failed and everything was rolled back.

#include "pcp_db.h"

#include <libpq-fe.h>

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velta-pcp-db"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELTA_PCP_VERSION));
    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("Installs, checks or removes the database objects of libvelta_pcp.so (compatibility "
                       "helpers, label-engine routines, pre-label balance counts and triggers, indexes) in "
                       "the ERP's database, in one transaction. Never touches ERP rows."));
    cli.addHelpOption();
    cli.addVersionOption();
    cli.addPositionalArgument(QStringLiteral("command"), QStringLiteral("install, check or uninstall"));
    const QCommandLineOption conninfo(QStringLiteral("conninfo"),
                                      QStringLiteral("libpq connection string of the ERP's database"),
                                      QStringLiteral("conninfo"));
    const QCommandLineOption scripts(
        QStringLiteral("scripts"),
        QStringLiteral("folder of the library's scripts (default: %1)")
            .arg(velta::tools::pcpdb::defaultScriptsDir(QCoreApplication::applicationDirPath())),
        QStringLiteral("dir"));
    cli.addOptions({conninfo, scripts});
    cli.process(app);

    const QStringList args = cli.positionalArguments();
    const QString command = args.value(0);
    if (args.size() != 1 ||
        (command != QLatin1String("install") && command != QLatin1String("check") &&
         command != QLatin1String("uninstall")) ||
        !cli.isSet(conninfo)) {
        std::fprintf(stderr,
                     "velta-pcp-db: give one command (install, check or uninstall) and --conninfo\n%s",
                     qPrintable(cli.helpText()));
        return velta::tools::pcpdb::Refused;
    }
    PGconn* conn = PQconnectdb(cli.value(conninfo).toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "velta-pcp-db: %s", PQerrorMessage(conn));
        PQfinish(conn);
        return velta::tools::pcpdb::Refused;
    }
    const QString dir = cli.isSet(scripts)
                            ? cli.value(scripts)
                            : velta::tools::pcpdb::defaultScriptsDir(QCoreApplication::applicationDirPath());
    velta::tools::pcpdb::Installer installer(conn, dir, std::cout);
    velta::tools::pcpdb::Outcome outcome = velta::tools::pcpdb::Done;
    if (command == QLatin1String("install")) {
        outcome = installer.install();
    } else if (command == QLatin1String("check")) {
        outcome = installer.check();
    } else {
        outcome = installer.uninstall();
    }
    PQfinish(conn);
    return outcome;
}
