/*
 * Installs, checks and removes a set of database objects in PostgreSQL, driven by a folder of SQL
 * scripts. The scripts are hashed into a revision, and a one-row table in the database keeps the
 * version, the revision and the names of the objects they created. Install and uninstall each work
 * in one transaction under an advisory lock: they read that record, drop what it names, then
 * rebuild or finish. What the scripts created is found by comparing catalog listings from before
 * and after they run. Failed SQL becomes an exception inside the class, which the public
 * operations turn into a rollback and a Failed outcome.
 */
#include "pcp_db.h"

#include "pcp_db_requirements.h"

#include <libpq-fe.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>

#include <memory>
#include <ostream>
#include <stdexcept>

namespace velta::tools::pcpdb {

namespace {

// A statement that failed: the run rolls back and reports it.
struct SqlFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Lets unique_ptr free a PGresult on each way out, including when a failed statement throws. A
// PGresult comes from libpq and must be released with PQclear, not delete.
struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Objects are named "<kind> <schema>.<name>" ("trigger <name> on <schema>.<table>", "function
// <schema>.<name>(<arguments>)"), the same whether read from the catalog or from the record.
// Every schema but PostgreSQL's own is looked at.
constexpr const char* kSnapshot = R"(
select 'function ' || quote_ident(n.nspname) || '.' || quote_ident(p.proname)
       || '(' || pg_catalog.pg_get_function_identity_arguments(p.oid) || ')'
  from pg_catalog.pg_proc p join pg_catalog.pg_namespace n on n.oid = p.pronamespace
 where n.nspname not in ('pg_catalog', 'information_schema') and n.nspname not like 'pg\_%'
union all
select case c.relkind when 'r' then 'table ' when 'p' then 'table ' when 'v' then 'view '
                      when 'm' then 'materialized view ' when 'S' then 'sequence ' else 'index ' end
       || quote_ident(n.nspname) || '.' || quote_ident(c.relname)
  from pg_catalog.pg_class c join pg_catalog.pg_namespace n on n.oid = c.relnamespace
 where c.relkind in ('r', 'p', 'v', 'm', 'S', 'i', 'I')
   and n.nspname not in ('pg_catalog', 'information_schema') and n.nspname not like 'pg\_%'
union all
select 'trigger ' || quote_ident(t.tgname) || ' on ' || quote_ident(n.nspname) || '.' || quote_ident(c.relname)
  from pg_catalog.pg_trigger t join pg_catalog.pg_class c on c.oid = t.tgrelid
  join pg_catalog.pg_namespace n on n.oid = c.relnamespace
 where not t.tgisinternal
   and n.nspname not in ('pg_catalog', 'information_schema') and n.nspname not like 'pg\_%'
)";

// The record of what is installed; created with the first install, dropped by uninstall.
constexpr const char* kRecordTable = "velta_pcp.pcp_instalacao";
// The check on id allows a single row, which is what lets install write with "on conflict (id)"
// and readState look at the first row alone. "if not exists" keeps an existing record through an
// upgrade until the new values overwrite it.
constexpr const char* kCreateRecord = R"(
create table if not exists velta_pcp.pcp_instalacao (
    id integer primary key default 1 check (id = 1),
    versao text not null,
    revisao text not null,
    instalado_em timestamptz not null default now(),
    objetos text[] not null
);
comment on table velta_pcp.pcp_instalacao is
    'What velta-pcp-db installed: version, revision of its scripts and every object they created.';
)";

// Two installers never interleave (any number that other programs do not use for this lock).
constexpr const char* kLock = "select pg_catalog.pg_advisory_xact_lock(7470636462)";

// The order objects are dropped in: what depends on others first; tables before their indexes.
int dropRank(const QString& object) {
    // Triggers come before functions because a trigger depends on the function it calls. A table
    // comes before its indexes because dropping it takes them along, and the index behind a
    // primary key cannot be dropped by itself: once pre_etiqueta_saldo is gone, the "if exists"
    // drop of pre_etiqueta_saldo_pkey finds nothing and passes. The trailing space in each entry
    // makes the whole kind word match.
    static const char* const order[] = {"trigger ",  "view ",  "materialized view ", "table ",
                                        "sequence ", "index ", "function "};
    for (int i = 0; i < int(std::size(order)); ++i) {
        if (object.startsWith(QLatin1String(order[i]))) {
            return i;
        }
    }
    // An unknown kind gets 7, one past the last index, and so sorts after the known ones.
    return int(std::size(order));
}

// Turns a snapshot name back into SQL. "trigger t on s.c" splits at its first space into "trigger"
// and "t on s.c", giving "drop trigger if exists t on s.c". The names were already quoted by
// quote_ident in the snapshot, so they go in unchanged; quoting them again would name other
// objects.
QString dropStatement(const QString& object) {
    const qsizetype space = object.indexOf(QLatin1Char(' '));
    QString kind = object.left(space);
    QString name = object.mid(space + 1);
    // This kind is two words, so the split at the first space would leave "view" at the front of
    // the name.
    if (object.startsWith(QLatin1String("materialized view "))) {
        kind = QStringLiteral("materialized view");
        name = object.mid(int(std::strlen("materialized view ")));
    }
    // There is no "cascade": if an object outside the list still depends on this one, PostgreSQL
    // refuses the drop and the whole run rolls back, rather than the other object vanishing too.
    return QStringLiteral("drop %1 if exists %2").arg(kind, name);
}

// Makes an SQL string literal by doubling each single quote: a'b becomes 'a''b'.
QString quoted(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

}  // namespace

// Decodes the number from PQserverVersion, whose layout changed with version 10. 90624 gives 90624
// / 10000 = 9, 906 % 100 = 6 and 90624 % 100 = 24, so "9.6.24".
QString serverVersionText(int versionNum) {
    if (versionNum < 100000) {  // 9.6.24 is 90624
        return QStringLiteral("PostgreSQL %1.%2.%3")
            .arg(versionNum / 10000)
            .arg(versionNum / 100 % 100)
            .arg(versionNum % 100);
    }
    // From version 10 on there are only two parts: 150004 gives 15 and 4, so "15.4".
    return QStringLiteral("PostgreSQL %1.%2").arg(versionNum / 10000).arg(versionNum % 10000);
}

bool serverSupported(int versionNum) {
    return versionNum >= kMinimumServerVersion;
}

// Built once, on first use, from the name arrays in the requirements header. missingRequirements
// joins these names into array literals without quoting them, so a name added there must not hold
// a comma, a brace, a quote or a backslash.
const Requirements& erpRequirements() {
    static const Requirements r{QStringList(std::begin(kErpRelations), std::end(kErpRelations)),
                                QStringList(std::begin(kErpRoutines), std::end(kErpRoutines)),
                                QStringList{QStringLiteral("velta_user")}};
    return r;
}

// Consulted by readState only when there is no record. Whatever it matches in the database is
// dropped by install and uninstall alike, so an entry belongs here only if the library may remove
// that object.
const QStringList& earlierLayoutObjects() {
    // Functions by name (any arguments); the rest exactly.
    static const QStringList objects{
        QStringLiteral("function velta.to_char"),
        QStringLiteral("function velta.texto_hex_utf16"),
        QStringLiteral("function velta_pcp.etiqueta__cancelar"),
        QStringLiteral("function velta_pcp.etiqueta__gerar_lote_entrada"),
        QStringLiteral("function velta_pcp.etiqueta__atualizar_lote_abate"),
        QStringLiteral("function velta_pcp.etiqueta__alocar_prateleira"),
        QStringLiteral("function velta_pcp.etiqueta__marcar_segunda_via"),
        QStringLiteral("function velta_pec.registro_abate__marcar_impressao"),
        QStringLiteral("function velta_pcp.pre_etiqueta_saldo__refazer"),
        QStringLiteral("function velta_pcp.pre_etiqueta_saldo__pre_etiqueta"),
        QStringLiteral("function velta_pcp.pre_etiqueta_saldo__producao"),
        QStringLiteral("function velta_pcp.pre_etiqueta_saldo__esvaziar"),
        QStringLiteral("table velta_pcp.pre_etiqueta_saldo"),
        QStringLiteral("index velta_pcp.pre_etiqueta_saldo_pkey"),
        QStringLiteral("trigger pre_etiqueta_saldo_inclusao on velta_pcp.pre_etiqueta"),
        QStringLiteral("trigger pre_etiqueta_saldo_alteracao on velta_pcp.pre_etiqueta"),
        QStringLiteral("trigger pre_etiqueta_saldo_exclusao on velta_pcp.pre_etiqueta"),
        QStringLiteral("trigger pre_etiqueta_saldo_esvaziamento on velta_pcp.pre_etiqueta"),
        QStringLiteral("trigger pre_etiqueta_saldo_inclusao on velta_pcp.producao_automatica"),
        QStringLiteral("trigger pre_etiqueta_saldo_alteracao on velta_pcp.producao_automatica"),
        QStringLiteral("trigger pre_etiqueta_saldo_exclusao on velta_pcp.producao_automatica"),
        QStringLiteral("trigger pre_etiqueta_saldo_esvaziamento on velta_pcp.producao_automatica"),
        QStringLiteral("index velta_pcp.ix_pre_etiqueta_linha_criacao"),
        QStringLiteral("index velta_pcp.ix_producao_automatica_pre_etiqueta"),
        QStringLiteral("index velta_pcp.item_prateleira_ultimo"),
        QStringLiteral("index velta_pcp.item_prateleira_livre"),
        QStringLiteral("index velta_pcp.item_prateleira_ocupado"),
        QStringLiteral("index velta_pcp.item_prateleira_caixa"),
        QStringLiteral("index velta_pcp.prateleira_produto"),
        QStringLiteral("index velta_pec.carcaca_pesagem_lote"),
        QStringLiteral("index velta_pec.lote_abate_curral_lote"),
        QStringLiteral("index velta_pec.lote_abate_curral_item"),
        QStringLiteral("index velta_pec.lote_abate_ordem"),
        QStringLiteral("index velta_pec.recebimento_gado_ordem"),
        QStringLiteral("index velta_pec.item_recebimento_gado_recebimento"),
        QStringLiteral("index velta_pec.nota_fiscal_produtor_ordem"),
        QStringLiteral("index velta_pec.item_nota_fiscal_produtor_nota"),
        QStringLiteral("index velta_mat.integracao_log_pendencia"),
    };
    return objects;
}

// Looks beside the program first: for a program in /opt/x/bin that is /opt/x/share/velta-pcp/sql.
QString defaultScriptsDir(const QString& programDir) {
    const QString installed = QDir(programDir).absoluteFilePath(QStringLiteral("../share/velta-pcp/sql"));
    if (QFileInfo::exists(installed)) {
        return QDir::cleanPath(installed);
    }
    // The fallback is a path fixed when the program was built. Its existence is not tested here;
    // readScripts reports a folder without scripts.
    return QStringLiteral(VELTA_PCP_SOURCE_SQL_DIR);
}

// The connection must already be open, and both it and the stream must outlive the installer. The
// operations begin and end transactions themselves, so the caller must not have one open on this
// connection.
Installer::Installer(pg_conn* conn, QString scriptsDir, std::ostream& out)
    : conn_(conn), dir_(std::move(scriptsDir)), out_(out) {}

QString Installer::version() const {
    return QStringLiteral(VELTA_PCP_VERSION);
}

// Set by readScripts, which install and check run before they compare or print it.
QString Installer::revision() const {
    return revision_;
}

// Loads the scripts into memory and derives the revision from them. On failure the error text is
// set and scripts_ may hold only part of the files, so the callers stop there.
bool Installer::readScripts(QString* error) {
    scripts_.clear();
    const QDir dir(dir_);
    // Name order is also the order install runs the scripts in, so a script must sort after those
    // it depends on. The comparison is textual: 10.sql comes before 2.sql.
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        *error = QStringLiteral("no scripts (*.sql) in %1").arg(dir_);
        return false;
    }
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1: %2").arg(f.fileName(), f.errorString());
            return false;
        }
        Script s{name, f.readAll()};
        // The name is hashed along with the text, so renaming a script changes the revision even
        // when its SQL stays the same. So does an edit to a comment or to white space.
        digest.addData(name.toUtf8());
        digest.addData(QByteArrayView("\n", 1));
        digest.addData(s.text);
        scripts_.push_back(std::move(s));
    }
    // The first 16 hex digits stand for the first 8 of the digest's 32 bytes: short enough to
    // print, and compared only for equality.
    revision_ = QString::fromLatin1(digest.result().toHex().left(16));
    return true;
}

// Runs SQL through PQexec, which accepts several statements in one string, so a whole script goes
// in one call and stops at its first error. A script must not commit or roll back by itself, since
// that would end the transaction install relies on. A non-empty "what" is put before the server's
// message, which is how a failure names its script or object.
void Installer::exec(const QByteArray& sql, const QString& what) {
    Result r(PQexec(conn_, sql.constData()));
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    // Other statuses count as failures, including PGRES_EMPTY_QUERY, which a script holding
    // nothing but comments would give.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        QString message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        throw SqlFailure((what.isEmpty() ? message : what + QStringLiteral(": ") + message).toStdString());
    }
}

// Runs one query and returns its rows as text. Unlike exec it must get a single statement that
// yields rows, because PQexecParams takes no more than one command. A plain command such as
// "begin" would be thrown as a failure here.
std::vector<QStringList> Installer::rows(const QByteArray& sql, const std::vector<QByteArray>& params) {
    std::vector<const char*> values;
    for (const QByteArray& p : params) {
        // These pointers refer into the caller's byte arrays, which stay alive for the whole call.
        // Parameters go as text with no declared types, so the query's own casts, such as
        // $1::text[], settle them.
        values.push_back(p.constData());
    }
    Result r(PQexecParams(conn_, sql.constData(), int(values.size()), nullptr, values.data(), nullptr,
                          nullptr, 0));
    if (!r || PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
        throw SqlFailure(QString::fromUtf8(PQerrorMessage(conn_)).trimmed().toStdString());
    }
    std::vector<QStringList> out;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        QStringList row;
        for (int j = 0; j < PQnfields(r.get()); ++j) {
            // PQgetvalue gives an empty string for NULL, so the two look the same to callers.
            // readState uses this to recognise a table that to_regclass did not find.
            row << QString::fromUtf8(PQgetvalue(r.get(), i, j));
        }
        out.push_back(row);
    }
    return out;
}

// Runs before install opens its transaction, and only reads. The version is tested first, so an
// old server is refused before the catalog queries are sent to it.
Outcome Installer::refuseUnsupported() {
    const int server = PQserverVersion(conn_);
    if (!serverSupported(server)) {
        out_ << "velta-pcp-db: the server is " << serverVersionText(server).toStdString()
             << ", too old: the library needs PostgreSQL 15 or later. Nothing was changed.\n";
        return Refused;
    }
    const QStringList missing = missingRequirements();
    if (!missing.isEmpty()) {
        out_ << "velta-pcp-db: this database lacks " << missing.size()
             << " ERP object(s) the library needs: " << missing.join(QStringLiteral(", ")).toStdString()
             << ". Is it the ERP's database? Nothing was changed.\n";
        return Refused;
    }
    return Done;
}

// The query returns the names that do exist, and the loops below report those that are not among
// them. Relations are resolved by to_regclass; routines are matched by schema and name alone, so
// any overload will do.
QStringList Installer::missingRequirements() {
    const Requirements& req = erpRequirements();
    QStringList missing;
    // One round trip: every name the database lacks, in the order they were asked for.
    const auto found = rows(R"(
select 'relation', r from unnest($1::text[]) r where to_regclass(r) is not null
union all
select 'routine', f from unnest($2::text[]) f
 where exists (select 1 from pg_catalog.pg_proc p join pg_catalog.pg_namespace n on n.oid = p.pronamespace
                where n.nspname || '.' || p.proname = f)
union all
select 'role', o from unnest($3::text[]) o where exists (select 1 from pg_catalog.pg_roles where rolname = o)
)",
                            {("{" + req.relations.join(QLatin1Char(',')) + "}").toUtf8(),
                             ("{" + req.routines.join(QLatin1Char(',')) + "}").toUtf8(),
                             ("{" + req.roles.join(QLatin1Char(',')) + "}").toUtf8()});
    // The kind is part of the key, so a routine cannot satisfy a relation of the same name.
    QSet<QString> present;
    for (const QStringList& row : found) {
        present.insert(row[0] + QLatin1Char(' ') + row[1]);
    }
    for (const QString& r : req.relations) {
        if (!present.contains(QStringLiteral("relation ") + r)) {
            missing << QStringLiteral("table or view ") + r;
        }
    }
    for (const QString& f : req.routines) {
        if (!present.contains(QStringLiteral("routine ") + f)) {
            missing << QStringLiteral("routine ") + f;
        }
    }
    for (const QString& o : req.roles) {
        if (!present.contains(QStringLiteral("role ") + o)) {
            missing << QStringLiteral("role ") + o;
        }
    }
    return missing;
}

// Reads the catalog as the current transaction sees it, its own uncommitted changes included. That
// is what lets install spot the objects its scripts have just created.
QStringList Installer::snapshot() {
    QStringList objects;
    for (const QStringList& row : rows(kSnapshot)) {
        objects << row[0];
    }
    return objects;
}

// Finds what an earlier run left: the recorded state if there is one, otherwise the objects of the
// earlier layout found in the catalog. The two flags are never both true, and with neither set the
// object list is empty.
Installer::State Installer::readState() {
    State s;
    // Asking to_regclass first matters because selecting from a table that does not exist is an
    // error, and an error would abort the caller's transaction.
    if (!rows(QByteArray("select to_regclass('") + kRecordTable + "')")[0][0].isEmpty()) {
        const auto record =
            rows(QByteArray("select versao, revisao, to_char(instalado_em, 'YYYY-MM-DD HH24:MI:SS "
                            "TZ'), array_to_string(objetos, E'\\n') from ") +
                 kRecordTable);
        // A record table without a row counts as no record, and the search below goes ahead.
        if (!record.empty()) {
            s.recorded = true;
            s.version = record[0][0];
            s.revision = record[0][1];
            s.installedAt = record[0][2];
            s.objects = record[0][3].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            return s;
        }
    }
    // No record: the objects of the earlier layout that the database holds, if any.
    const QStringList now = snapshot();
    for (const QString& wanted : earlierLayoutObjects()) {
        const bool byName = wanted.startsWith(QLatin1String("function "));
        for (const QString& object : now) {
            // The added parenthesis ends the name: "function velta.to_char" matches each overload
            // of to_char but not a function called to_char2. The catalog's name is stored rather
            // than the listed one, because the drop needs the argument types.
            if (byName ? object.startsWith(wanted + QLatin1Char('(')) : object == wanted) {
                s.objects << object;
            }
        }
    }
    s.earlierLayout = !s.objects.isEmpty();
    return s;
}

// Must run inside the caller's transaction, so that a refused drop also undoes the ones before it.
// Names that are already gone do no harm, as each statement says "if exists".
void Installer::dropObjects(const QStringList& objects) {
    QStringList ordered = objects;
    // A stable sort keeps the listed order among objects of the same kind.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const QString& a, const QString& b) { return dropRank(a) < dropRank(b); });
    for (const QString& object : ordered) {
        exec(dropStatement(object).toUtf8(), QStringLiteral("cannot drop %1").arg(object));
    }
}

// Brings the database to the scripts on disk, whether it holds nothing, the earlier layout or
// another revision. An upgrade is a full drop and rebuild. Dropped tables lose their rows, so the
// scripts must fill again whatever those tables need to hold.
Outcome Installer::install() {
    QString error;
    if (!readScripts(&error)) {
        out_ << "velta-pcp-db: " << error.toStdString() << "\n";
        return Refused;
    }
    if (const Outcome o = refuseUnsupported(); o != Done) {
        return o;
    }
    const std::string what = QStringLiteral("the library's objects %1 (revision %2, scripts %3)")
                                 .arg(version(), revision_, dir_)
                                 .toStdString();
    try {
        exec("begin");
        // Silences the notices that "drop ... if exists" raises for absent objects. "set local"
        // ends with the transaction, so the connection keeps its own setting.
        exec("set local client_min_messages = warning");
        // Taken before the record is read: a second installer waits here and then sees what the
        // first one committed. The lock is released when the transaction ends.
        exec(kLock);
        const State before = readState();
        // Equal version and revision are not enough: each recorded object must still exist, or the
        // rebuild below runs. Only names are compared, so a function whose body was changed by
        // hand still counts as present.
        if (before.recorded && before.version == version() && before.revision == revision_) {
            const QStringList now = snapshot();
            const QSet<QString> present(now.begin(), now.end());
            bool complete = true;
            for (const QString& o : before.objects) {
                complete = complete && present.contains(o);
            }
            if (complete) {
                exec("rollback");
                out_ << "velta-pcp-db: " << what << " are installed (since "
                     << before.installedAt.toStdString() << "); nothing to change.\n";
                return Done;
            }
        }
        // The old objects must go before the first snapshot. One that was still there would count
        // as old, would be left out of the new record, and a later uninstall would not drop it.
        dropObjects(before.objects);
        exec(kCreateRecord);
        // Taken after the record table is made, so that table and its index are not listed among
        // the scripts' objects. A script that replaces an object already present does not get it
        // recorded either.
        const QStringList s0 = snapshot();
        for (const Script& script : scripts_) {
            exec(script.text, script.name);
        }
        const QSet<QString> old(s0.begin(), s0.end());
        QStringList created;
        for (const QString& o : snapshot()) {
            if (!old.contains(o)) {
                created << o;
            }
        }
        QStringList literals;
        for (const QString& o : created) {
            literals << quoted(o);
        }
        // All four values go into one arg call, which fills the places in a single pass: a "%1"
        // inside an object's name is not taken for a place. The cast gives the array a type even
        // when no object was created.
        exec(QStringLiteral(
                 "insert into %1 (id, versao, revisao, objetos) values (1, %2, %3, array[%4]::text[]) "
                 "on conflict (id) do update set versao = excluded.versao, revisao = "
                 "excluded.revisao, instalado_em = now(), objetos = excluded.objetos")
                 .arg(QLatin1String(kRecordTable), quoted(version()), quoted(revision_), literals.join(u','))
                 .toUtf8());
        exec("commit");
        if (before.recorded) {
            out_ << "velta-pcp-db: upgraded " << before.version.toStdString() << " (revision "
                 << before.revision.toStdString() << ") in place to " << what << ": " << created.size()
                 << " objects.\n";
        } else if (before.earlierLayout) {
            out_ << "velta-pcp-db: took over the earlier layout (" << before.objects.size()
                 << " objects the ERP's scripts had loaded) and installed " << what << ": " << created.size()
                 << " objects.\n";
        } else {
            out_ << "velta-pcp-db: installed " << what << ": " << created.size() << " objects.\n";
        }
        return Done;
    } catch (const SqlFailure& e) {
        // Calls PQexec directly because exec could throw again from inside this handler. The
        // result is not looked at, and PQclear accepts null.
        PQclear(PQexec(conn_, "rollback"));
        out_ << "velta-pcp-db: " << e.what() << "\nvelta-pcp-db: rolled back; nothing was changed.\n";
        return Failed;
    }
}

// Reports without changing anything and takes no lock. Done means the record matches the scripts
// and each recorded object exists; NotCurrent means install has something to do.
Outcome Installer::check() {
    QString error;
    if (!readScripts(&error)) {
        out_ << "velta-pcp-db: " << error.toStdString() << "\n";
        return Refused;
    }
    out_ << "velta-pcp-db: server " << serverVersionText(PQserverVersion(conn_)).toStdString() << "\n";
    out_ << "velta-pcp-db: scripts " << dir_.toStdString() << ": version " << version().toStdString()
         << ", revision " << revision_.toStdString() << "\n";
    if (const Outcome o = refuseUnsupported(); o != Done) {
        return o;
    }
    out_ << "velta-pcp-db: every ERP object the library needs is present\n";
    try {
        // Repeatable read lets the queries on the record and on the catalog share one snapshot, so
        // an install that commits between them does not show up as missing objects.
        exec("begin isolation level repeatable read read only");
        const State s = readState();
        const QStringList now = snapshot();
        exec("rollback");
        const QSet<QString> present(now.begin(), now.end());
        QStringList missing;
        for (const QString& o : s.objects) {
            if (!present.contains(o)) {
                missing << o;
            }
        }
        if (!s.recorded) {
            out_ << "velta-pcp-db: "
                 << (s.earlierLayout ? "the earlier layout is loaded (no record); install takes it over"
                                     : "the library's objects are not installed")
                 << "\n";
            return NotCurrent;
        }
        out_ << "velta-pcp-db: installed " << s.version.toStdString() << " (revision "
             << s.revision.toStdString() << ") on " << s.installedAt.toStdString() << ", " << s.objects.size()
             << " objects\n";
        if (!missing.isEmpty()) {
            out_ << "velta-pcp-db: missing: " << missing.join(QStringLiteral(", ")).toStdString()
                 << "; install puts them back\n";
            return NotCurrent;
        }
        // Reached only when nothing is missing, so a database that is both incomplete and outdated
        // is reported as incomplete.
        if (s.version != version() || s.revision != revision_) {
            out_ << "velta-pcp-db: outdated: install upgrades it to " << version().toStdString()
                 << " (revision " << revision_.toStdString() << ")\n";
            return NotCurrent;
        }
        out_ << "velta-pcp-db: current\n";
        return Done;
    } catch (const SqlFailure& e) {
        PQclear(PQexec(conn_, "rollback"));
        out_ << "velta-pcp-db: " << e.what() << "\n";
        return Failed;
    }
}

// Works from the record, or from the earlier layout's list, and never reads the scripts, so it can
// remove a revision whose files are no longer on disk. It skips the version and requirement checks
// too.
Outcome Installer::uninstall() {
    try {
        exec("begin");
        exec("set local client_min_messages = warning");
        exec(kLock);
        const State s = readState();
        if (!s.recorded && !s.earlierLayout) {
            exec("rollback");
            out_ << "velta-pcp-db: the library's objects are not installed; nothing to change.\n";
            return Done;
        }
        dropObjects(s.objects);
        // The record does not list its own table, so that is dropped separately, and last because
        // its contents named the objects to remove. In the earlier layout there may be no such
        // table, hence "if exists".
        exec(QByteArray("drop table if exists ") + kRecordTable);
        exec("commit");
        const QString which = s.recorded ? QStringLiteral(" %1 (revision %2)").arg(s.version, s.revision)
                                         : QStringLiteral(" of the earlier layout");
        out_ << "velta-pcp-db: removed the library's objects" << which.toStdString() << ": "
             << s.objects.size() << " objects. No ERP object or row was touched.\n";
        return Done;
    } catch (const SqlFailure& e) {
        PQclear(PQexec(conn_, "rollback"));
        out_ << "velta-pcp-db: " << e.what() << "\nvelta-pcp-db: rolled back; nothing was changed.\n";
        return Failed;
    }
}

}  // namespace velta::tools::pcpdb
