// velta-pcp-db against a real database holding the ERP stand-in without the library's objects:
// a fresh install, a second run, the upgrade of the earlier layout and of an older recorded
// install, a missing ERP table, the server version check, and a drop an ERP object prevents.

#include "pcp_db.h"
#include "support/test_database.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

using velta::test::TestDatabase;
using namespace velta::tools::pcpdb;

// VELTA_SOURCE_DIR has to name the source tree's root. With it unset the path falls back to "sql"
// under the working directory, because a null pointer becomes an empty QString.
QString scriptsDir() {
    return QDir(QString::fromLocal8Bit(std::getenv("VELTA_SOURCE_DIR"))).filePath(QStringLiteral("sql"));
}

// Keeps the printed text beside the outcome, so a test can search the wording and also print the
// whole of it when an expectation fails.
struct Ran {
    Outcome outcome;
    std::string output;
};

// GoogleTest builds a new fixture for each test, so the two snapshots are taken before the test
// body touches the database. The helper functions live in pg_temp, which belongs to one session:
// they can be called only through conn, and they vanish with it.
class PcpDbTest : public ::testing::Test {
  protected:
    PcpDbTest() : db(TestDatabase::kErpTemplate), conn(db.connect()) {
        // Every ERP row, as one digest: the installer must never change one.
        velta::test::execOn(conn.get(), R"(
create function pg_temp.linhas_erp() returns text language plpgsql as $$
declare r record; h text; acc text := '';
begin
    for r in select c.oid::regclass as t from pg_class c join pg_namespace n on n.oid = c.relnamespace
              where c.relkind = 'r' and n.nspname like 'velta%'
                and not (n.nspname = 'velta_pcp' and (c.relname like 'pre\_etiqueta\_saldo\_%' or c.relname = 'pcp_instalacao'))
              order by c.oid::regclass::text
    loop
        execute format('select md5(coalesce(string_agg(x::text, '','' order by x::text), '''')) from %s x', r.t)
            into h;
        acc := acc || r.t || '=' || h || ';';
    end loop;
    return md5(acc);
end $$;
-- Every object of the database's own schemas.
create function pg_temp.objetos() returns text language sql as $$
    select string_agg(x, E'\n' order by x) from (
        select 'function ' || p.oid::regprocedure::text x from pg_proc p join pg_namespace n on n.oid = p.pronamespace
         where n.nspname like 'velta%'
        union all select c.relkind::text || ' ' || c.oid::regclass::text from pg_class c
          join pg_namespace n on n.oid = c.relnamespace where n.nspname like 'velta%'
        union all select 'trigger ' || t.tgname || ' ' || t.tgrelid::regclass::text from pg_trigger t
          join pg_class c on c.oid = t.tgrelid join pg_namespace n on n.oid = c.relnamespace
         where n.nspname like 'velta%' and not t.tgisinternal) o
$$;
)");
        // The digest covers table names as well as rows, so an added or lost table changes it too.
        // The library's own tables are filtered out, but the pattern ends in an underscore:
        // pre_etiqueta_saldo_item is skipped, while the earlier layout's plain table
        // pre_etiqueta_saldo would count. That is why the digest is compared only when that table
        // is gone.
        rowsBefore = scalar("select pg_temp.linhas_erp()");
        // Nothing is filtered here, so the library's objects count as soon as they exist and this
        // text matches again only after a complete removal. It lists names and signatures, not
        // definitions.
        objectsBefore = scalar("select pg_temp.objetos()");
    }

    // Takes the operation as a member pointer, so check, install and uninstall share one path.
    // Each call builds a new Installer, so whatever one run knows of an earlier one has to come
    // from the database.
    Ran run(Outcome (Installer::*op)()) {
        std::ostringstream out;
        Installer installer(conn.get(), scriptsDir(), out);
        const Outcome o = (installer.*op)();
        return {o, out.str()};
    }
    // Results are compared as text, so a true boolean reads "t" and a count of one reads "1".
    std::string scalar(const std::string& sql) { return velta::test::scalarOn(conn.get(), sql); }
    void exec(const std::string& sql) { velta::test::execOn(conn.get(), sql); }

    // The library's scripts run by hand, as the ERP's scripts loaded them before: no record.
    void loadEarlierLayout() {
        const QDir dir(scriptsDir());
        // Name order is load order, so a script that needs another's objects has to sort after it.
        // A failed ASSERT_TRUE in the loop ends only this helper, and the calling test goes on.
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            exec(f.readAll().toStdString());
        }
        // Objects that came after that layout: a database loaded the earlier way never had them.
        exec("drop index velta_pcp.lote_entrada_nao_impresso_caixa");
        // There is no IF EXISTS, so PostgreSQL rejects the statement if one of these indexes is
        // absent. The list has to follow the names the scripts create.
        exec(
            "drop index velta_pcp.item_tabela_pcp_tabela, velta_pcp.ordem_producao_tabela, "
            "velta_pec.pesagem_desossa_ordem, velta_pec.entrada_desossa_retorno_ordem, "
            "velta_pec.ordem_compra_gado_abate, velta_pec.registro_abate_carcaca, "
            "velta_pcp.parametro_lote_numero, "
            "velta_pcp.corvinelapi_contingencia_aberta");
        // The balance was one table of sums then, without the per-pre-label bookkeeping.
        exec(
            "create table velta_pcp.pre_etiqueta_saldo_anterior as select * from "
            "velta_pcp.pre_etiqueta_saldo;"
            "drop view velta_pcp.pre_etiqueta_saldo;"
            "drop function velta_pcp.pre_etiqueta_saldo__consolidar();"
            "drop function velta_pcp.pre_etiqueta_saldo__recontar(bigint[]);"
            "drop table velta_pcp.pre_etiqueta_saldo_contagem, velta_pcp.pre_etiqueta_saldo_item,"
            " velta_pcp.pre_etiqueta_saldo_pendente;"
            "alter table velta_pcp.pre_etiqueta_saldo_anterior rename to pre_etiqueta_saldo;"
            "alter table velta_pcp.pre_etiqueta_saldo add primary key (id_linha_producao, dia, "
            "sequencial_produto,"
            " id_familia_rendimento)");
    }

    // Declared before conn because members are built in this order and destroyed in reverse: the
    // connection needs the database first, and is closed before the database object goes.
    TestDatabase db;
    struct Finish {
        void operator()(PGconn* c) const { PQfinish(c); }
    };
    std::unique_ptr<PGconn, Finish> conn;
    std::string rowsBefore;
    std::string objectsBefore;
};

TEST_F(PcpDbTest, FreshInstallThenSecondRunChangesNothing) {
    const Ran check0 = run(&Installer::check);
    EXPECT_EQ(check0.outcome, NotCurrent) << check0.output;
    EXPECT_NE(check0.output.find("not installed"), std::string::npos) << check0.output;

    const Ran first = run(&Installer::install);
    ASSERT_EQ(first.outcome, Done) << first.output;
    EXPECT_NE(first.output.find("installed the library's objects"), std::string::npos) << first.output;
    // The version macro is a string literal, joined to the SQL at compile time.
    EXPECT_EQ(scalar("select count(*) from velta_pcp.pcp_instalacao where versao = '" VELTA_PCP_VERSION "'"),
              "1");
    // What the library's code relies on is there, and the balance counts the demo's pre-labels.
    EXPECT_EQ(scalar("select to_regprocedure('velta.texto_hex_utf16(text)') is not null"), "t");
    // The sum over no rows is null; coalesce turns it into 0, so an empty balance gives "f"
    // instead of a null.
    EXPECT_EQ(scalar("select (select coalesce(sum(etiquetas), 0) from velta_pcp.pre_etiqueta_saldo) > 0"),
              "t");
    EXPECT_EQ(scalar("select pg_temp.linhas_erp()"), rowsBefore);

    // CREATE OR REPLACE keeps a function's oid, while a drop and create assigns a new one, so
    // equal lists show that no routine was recreated. The doubled backslashes reach SQL as \_,
    // which makes LIKE match a real underscore instead of any character.
    const std::string oids = scalar(
        "select string_agg(oid::text, ',' order by oid) from pg_proc "
        "where proname like 'etiqueta\\_\\_%' or proname like 'pre\\_etiqueta\\_saldo%'");
    // The timestamp is read before the second run; if that run rewrote the record, the later
    // comparison would differ.
    const std::string when = scalar("select instalado_em from velta_pcp.pcp_instalacao");
    const Ran second = run(&Installer::install);
    EXPECT_EQ(second.outcome, Done) << second.output;
    EXPECT_NE(second.output.find("nothing to change"), std::string::npos) << second.output;
    EXPECT_EQ(scalar("select string_agg(oid::text, ',' order by oid) from pg_proc "
                     "where proname like 'etiqueta\\_\\_%' or proname like 'pre\\_etiqueta\\_saldo%'"),
              oids);
    EXPECT_EQ(scalar("select instalado_em from velta_pcp.pcp_instalacao"), when);

    const Ran check = run(&Installer::check);
    EXPECT_EQ(check.outcome, Done) << check.output;
    EXPECT_NE(check.output.find("current"), std::string::npos) << check.output;
}

TEST_F(PcpDbTest, MissingObjectIsReportedAndPutBack) {
    ASSERT_EQ(run(&Installer::install).outcome, Done);
    // The record still carries the current version, so check can notice this only by looking for
    // the objects themselves.
    exec("drop index velta_pcp.item_prateleira_caixa");
    const Ran check = run(&Installer::check);
    EXPECT_EQ(check.outcome, NotCurrent) << check.output;
    EXPECT_NE(check.output.find("missing: index velta_pcp.item_prateleira_caixa"), std::string::npos)
        << check.output;
    // A matching version must not end the install early, or the index would stay missing.
    const Ran again = run(&Installer::install);
    EXPECT_EQ(again.outcome, Done) << again.output;
    EXPECT_EQ(scalar("select to_regclass('velta_pcp.item_prateleira_caixa') is not null"), "t");
    EXPECT_EQ(run(&Installer::check).outcome, Done);
}

TEST_F(PcpDbTest, EarlierLayoutIsTakenOverAndUninstallLeavesTheErpAsItWas) {
    // Leaves the library's objects in place with no record of them, and pre_etiqueta_saldo as a
    // plain table where the current layout has a view.
    loadEarlierLayout();
    const Ran check = run(&Installer::check);
    EXPECT_EQ(check.outcome, NotCurrent) << check.output;
    EXPECT_NE(check.output.find("earlier layout"), std::string::npos) << check.output;

    const Ran install = run(&Installer::install);
    ASSERT_EQ(install.outcome, Done) << install.output;
    // The count is part of the matched text, so a change in how many objects are taken over fails
    // here.
    EXPECT_NE(install.output.find("took over the earlier layout (38 objects"), std::string::npos)
        << install.output;
    EXPECT_EQ(run(&Installer::check).outcome, Done);

    const Ran removed = run(&Installer::uninstall);
    EXPECT_EQ(removed.outcome, Done) << removed.output;
    // The snapshot dates from before loadEarlierLayout, so equality means that both the
    // hand-loaded objects and the installer's own record table are gone.
    EXPECT_EQ(scalar("select pg_temp.objetos()"), objectsBefore);
    EXPECT_EQ(scalar("select pg_temp.linhas_erp()"), rowsBefore);
    // Removing what is already gone succeeds and reports no change, so uninstall can be repeated.
    const Ran again = run(&Installer::uninstall);
    EXPECT_EQ(again.outcome, Done);
    EXPECT_NE(again.output.find("nothing to change"), std::string::npos) << again.output;
}

// The record is rewritten to version 0.0 and its object list gains etiqueta__antiga. That entry is
// what ties the routine to the library, since the current scripts do not mention it.
TEST_F(PcpDbTest, OlderRecordedInstallIsUpgradedInPlace) {
    ASSERT_EQ(run(&Installer::install).outcome, Done);
    // An older version that had a routine the current scripts no longer create.
    exec(
        "create function velta_pcp.etiqueta__antiga(p integer) returns integer language sql as 'select p';"
        "update velta_pcp.pcp_instalacao set versao = '0.0', revisao = 'anterior', "
        "objetos = objetos || 'function velta_pcp.etiqueta__antiga(p integer)'::text");
    const Ran check = run(&Installer::check);
    EXPECT_EQ(check.outcome, NotCurrent) << check.output;
    EXPECT_NE(check.output.find("outdated"), std::string::npos) << check.output;

    const Ran upgrade = run(&Installer::install);
    ASSERT_EQ(upgrade.outcome, Done) << upgrade.output;
    EXPECT_NE(upgrade.output.find("upgraded 0.0 (revision anterior) in place"), std::string::npos)
        << upgrade.output;
    // to_regproc gives null for an unknown name instead of raising an error, so "t" means the
    // upgrade dropped the retired routine.
    EXPECT_EQ(scalar("select to_regproc('velta_pcp.etiqueta__antiga') is null"), "t");
    EXPECT_EQ(scalar("select versao from velta_pcp.pcp_instalacao"), VELTA_PCP_VERSION);
    EXPECT_EQ(run(&Installer::check).outcome, Done);
    EXPECT_EQ(scalar("select pg_temp.linhas_erp()"), rowsBefore);
}

TEST_F(PcpDbTest, DatabaseWithoutTheErpTablesIsRefusedNamingThem) {
    // CASCADE also drops whatever depends on the two tables, yet the message is expected to count
    // just 2 objects.
    exec("drop table velta_pcp.item_prateleira cascade; drop table velta_rh.funcionario_empresa cascade");
    const Ran r = run(&Installer::install);
    EXPECT_EQ(r.outcome, Refused) << r.output;
    EXPECT_NE(r.output.find("lacks 2 ERP object(s)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("table or view velta_pcp.item_prateleira"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("table or view velta_rh.funcionario_empresa"), std::string::npos) << r.output;
    // Neither the record table nor a library function may exist after a refusal: the ERP tables
    // have to be checked before anything is left behind.
    EXPECT_EQ(scalar("select to_regclass('velta_pcp.pcp_instalacao') is null"), "t");
    EXPECT_EQ(scalar("select to_regprocedure('velta.texto_hex_utf16(text)') is null"), "t");
    // Check answers Refused here, not NotCurrent, which keeps a database that cannot take the
    // library apart from one that merely needs an install.
    EXPECT_EQ(run(&Installer::check).outcome, Refused);
}

TEST_F(PcpDbTest, ErpObjectDependingOnTheLibraryStopsTheRemovalWhole) {
    ASSERT_EQ(run(&Installer::install).outcome, Done);
    // PostgreSQL refuses to drop a function a view depends on unless CASCADE is given, so this
    // view blocks the removal.
    exec("create view velta.v_hex as select velta.texto_hex_utf16('a') as h");
    const Ran r = run(&Installer::uninstall);
    EXPECT_EQ(r.outcome, Failed) << r.output;
    EXPECT_NE(r.output.find("cannot drop function velta.texto_hex_utf16"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("nothing was changed"), std::string::npos) << r.output;
    EXPECT_EQ(scalar("select to_regclass('velta.v_hex') is not null"), "t");
    // Done means no library object is missing: the drops made before the failing one must have
    // been undone with it.
    EXPECT_EQ(run(&Installer::check).outcome, Done);
}

// Uses TEST without the fixture, since both functions work on a plain number and need no database.
TEST(PcpDbServer, OnlyPostgreSql15AndLaterAreSupported) {
    // From version 10 on, the number is major * 10000 + minor, so 140010 is 14.10 and 150018 is
    // 15.18. Before that it held three parts, so 90624 splits into 9, 06 and 24. The case 150000
    // is the lowest number accepted.
    const struct {
        int num;
        bool supported;
        const char* text;
    } cases[] = {{90624, false, "PostgreSQL 9.6.24"},
                 {140010, false, "PostgreSQL 14.10"},
                 {150000, true, "PostgreSQL 15.0"},
                 {150018, true, "PostgreSQL 15.18"},
                 {170002, true, "PostgreSQL 17.2"}};
    for (const auto& c : cases) {
        EXPECT_EQ(serverSupported(c.num), c.supported) << c.num;
        EXPECT_EQ(serverVersionText(c.num).toStdString(), c.text);
    }
}

}  // namespace
