#pragma once
// velta-pcp-db: installs, checks and removes the library's own database objects (sql/: the
// compatibility helpers, the label engine's routines, the pre-label balance's counts and their
// triggers, the indexes) in a database that already holds the ERP.
//
// - Every change runs in one transaction under an advisory lock: it is all done or nothing is.
// - What was installed is recorded in velta_pcp.pcp_instalacao: the version, the revision (a
//   digest of the scripts) and every object the scripts created. A run whose version and revision
//   are recorded and whose objects are all there changes nothing and says so. Otherwise the
//   recorded objects are dropped and the scripts run again (an upgrade in place); objects of the
//   earlier layout, which the ERP's own scripts loaded without a record, are taken over the same way.
// - It refuses a server older than PostgreSQL 15 and a database that lacks an ERP object the
//   library needs, naming each missing one, before it changes anything.
// - It drops only objects it recorded (or the earlier layout's), never with CASCADE, and writes no
//   ERP row: an ERP object that depends on one of them stops the run and nothing changes.

#include <QString>
#include <QStringList>

#include <iosfwd>
#include <vector>

struct pg_conn;

namespace velta::tools::pcpdb {

// Exit codes of the program and results of the operations.
enum Outcome : int {
    Done = 0,        // installed, upgraded, removed, nothing to change, or check: current
    NotCurrent = 1,  // check: not installed, outdated or incomplete
    Refused = 2,     // server too old, ERP objects missing, bad command line, no connection
    Failed = 3,      // a statement failed; the transaction was rolled back
};

// The oldest server the library supports.
constexpr int kMinimumServerVersion = 150000;

// "PostgreSQL 15.4 ..." style text of a server_version_num, and whether it is supported.
QString serverVersionText(int versionNum);
bool serverSupported(int versionNum);

// The ERP objects the library needs: every table, view and routine of the ERP stand-in (erp/),
// read from its scripts when the build is configured, and the ERP users' role.
struct Requirements {
    QStringList relations;  // schema.name
    QStringList routines;   // schema.name (any arguments)
    QStringList roles;
};
const Requirements& erpRequirements();

// The objects of the earlier layout, loaded by the ERP's scripts without a record.
const QStringList& earlierLayoutObjects();

// The scripts folder used when none is given: share/velta-pcp/sql beside the program's folder
// (an installed package), else the source tree's sql/.
QString defaultScriptsDir(const QString& programDir);

class Installer {
  public:
    // conn: an open connection (the caller keeps it); out: what a person reads.
    Installer(pg_conn* conn, QString scriptsDir, std::ostream& out);

    Outcome install();
    Outcome check();
    Outcome uninstall();

    // Version and revision of the scripts in the folder (empty revision when they cannot be read).
    QString version() const;
    QString revision() const;

  private:
    struct Script {
        QString name;
        QByteArray text;
    };
    struct State {
        bool recorded = false;
        QString version;
        QString revision;
        QString installedAt;
        QStringList objects;  // recorded, or the earlier layout's found in the database
        bool earlierLayout = false;
    };

    bool readScripts(QString* error);
    Outcome refuseUnsupported();
    QStringList missingRequirements();
    State readState();
    QStringList snapshot();
    void dropObjects(const QStringList& objects);
    void exec(const QByteArray& sql, const QString& what = {});
    std::vector<QStringList> rows(const QByteArray& sql, const std::vector<QByteArray>& params = {});

    pg_conn* conn_;
    QString dir_;
    std::ostream& out_;
    std::vector<Script> scripts_;
    QString revision_;
};

}  // namespace velta::tools::pcpdb
