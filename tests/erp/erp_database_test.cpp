// The host database's helpers and routines, exercised through plain libpq on a fresh clone
// of the loaded template.

#include "support/test_database.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using velta::test::TestDatabase;

// Lets unique_ptr end the session with PQfinish, which libpq also requires for a connection that
// failed to open. Resetting or leaving scope therefore closes the backend's session and the state
// that lives in it.
struct ConnCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using Conn = std::unique_ptr<PGconn, ConnCloser>;

// Runs sql on c; returns the first value ("" when null or no row). Fails the test on error.
std::string value(PGconn* c, const std::string& sql) {
    // PQexec accepts several statements in one string and hands back the result of the last one.
    PGresult* r = PQexec(c, sql.c_str());
    const auto status = PQresultStatus(r);
    EXPECT_TRUE(status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) << sql << "\n" << PQerrorMessage(c);
    std::string v;
    // The row count is tested first because asking for row 0 of an empty result is out of range.
    // The text belongs to r, so it is copied into v before PQclear.
    if (status == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        v = PQgetvalue(r, 0, 0);
    PQclear(r);
    return v;
}

// Runs sql on c expecting it to fail; returns the libpq error text of the failure.
std::string failure(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR) << sql;
    // Taken from the result, so it has the verbosity that was set on the connection when the
    // statement ran. The copy must be made before PQclear frees the message.
    std::string text = PQresultErrorMessage(r);
    PQclear(r);
    return text;
}

// One-parameter call of a function returning text.
std::string call(PGconn* c, const std::string& sql, const std::string& arg) {
    // The argument travels apart from the SQL, so error texts with quotes and line breaks need no
    // escaping. The null type array leaves the parameter's type to the server.
    const char* params[] = {arg.c_str()};
    PGresult* r = PQexecParams(c, sql.c_str(), 1, nullptr, params, nullptr, nullptr, 0);
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(c);
    // Row 0 is read without counting rows, so sql has to be a select that yields one, as a plain
    // function call does.
    std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && !PQgetisnull(r, 0, 0) ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

// Each open() starts another session on the test's own database, next to the one db uses. Tests of
// per-session state depend on that separation.
class ErpTest : public velta::test::DatabaseTest {
  protected:
    Conn open() const { return Conn(db.connect()); }
};

// Does not use the fixture, because it tests the load script itself and needs a database that does
// not exist yet. The process id in the name keeps test processes running side by side apart.
TEST(ErpLoad, LoadsIntoAnEmptyDatabaseAndAgainOverItself) {
    const char* dir = std::getenv("VELTA_TEST_PGDIR");
    const char* source = std::getenv("VELTA_SOURCE_DIR");
    ASSERT_TRUE(dir && source);
    const std::string name = "velta_test_load_" + std::to_string(::getpid());
    const char* binary = std::getenv("VELTA_BINARY_DIR");
    ASSERT_TRUE(binary);
    // The load installs the library's objects with this build's velta-pcp-db.
    const std::string script =
        std::string("VELTA_PCP_DB='") + binary + "/tools/velta-pcp-db' " + source + "/scripts/db";
    // Connected to postgres because a database cannot be dropped from a session that is inside it.
    Conn admin(PQconnectdb((std::string("host=") + dir + " dbname=postgres user=velta").c_str()));
    ASSERT_EQ(PQstatus(admin.get()), CONNECTION_OK);
    // Clears what an interrupted run with the same process id may have left, ending sessions still
    // connected to it.
    value(admin.get(), "drop database if exists " + name + " with (force)");

    // The first pass loads into nothing and the second over the result of the first. The checks
    // after the loop see only the state after both, so rows loaded twice would show up as doubled
    // counts.
    for (int load = 1; load <= 2; ++load) {
        // Only standard output is discarded; the script's error output still reaches the test log.
        const std::string cmd = script + " load " + dir + " " + name + " > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "load " << load;
    }
    Conn c(PQconnectdb((std::string("host=") + dir + " dbname=" + name + " user=velta").c_str()));
    ASSERT_EQ(PQstatus(c.get()), CONNECTION_OK);
    // The second load replaced the first: demo rows once, sequences past the demo keys.
    EXPECT_EQ(value(c.get(), "select count(*) from velta_pcp.linha_producao"),
              "15");  // 90_demo.sql 5, 96_demo_linhas.sql 10
    EXPECT_EQ(value(c.get(), "select count(*) from velta_fis.empresa"), "3");
    EXPECT_EQ(value(c.get(), "select nextval('velta_pcp.sq_pre_etiqueta')"), "1001");
    EXPECT_EQ(value(c.get(), "select versao from velta_pcp.pcp_instalacao"), VELTA_PCP_VERSION);
    // Ends this test's own session before its database is dropped.
    c.reset();
    value(admin.get(), "drop database " + name + " with (force)");
}

// The 200 rows repeat the comparison at slightly different moments, so a clock that rounds up
// would be caught in the later half of a second.
TEST_F(ErpTest, SysdateIsTruncatedToTheSecondAndFollowsTheTestOffset) {
    // Truncation, not rounding: the clock never runs ahead of the real time.
    EXPECT_EQ(db.scalar("select count(*) from generate_series(1, 200) "
                        "where velta.sysdate() > date_trunc('second', clock_timestamp() at time zone "
                        "(select fuso_servidor from velta.relogio))"),
              "0");
    // The microseconds field includes the seconds, 7 s being 7000000, so the remainder by 1000000
    // leaves just the fraction.
    EXPECT_EQ(db.scalar("select extract(microseconds from velta.sysdate())::bigint % 1000000"), "0");

    // The offset is the database's: another connection sees the moved clock.
    db.setClockOffsetSeconds(86400 * 3 + 5);
    // Three days and five seconds are 259205 s. If a second begins between the two clock reads the
    // difference comes out as 259204, which is why the checks below accept both.
    const long long diff = std::stoll(
        db.scalar("select extract(epoch from velta.sysdate() - date_trunc('second', clock_timestamp() "
                  "at time zone (select fuso_servidor from velta.relogio)))::bigint"));
    EXPECT_GE(diff, 86400 * 3 + 4);
    EXPECT_LE(diff, 86400 * 3 + 5);
}

// Kiritimati is 14 hours ahead of UTC, so a clock that followed the session's zone would be hours
// off in most server zones. The cast to int rounds, so a gap below 1.5 s passes, enough for the
// truncated fraction.
TEST_F(ErpTest, SysdateIgnoresTheSessionTimeZone) {
    EXPECT_EQ(
        db.scalar("set timezone = 'Pacific/Kiritimati'; "
                  "select abs(extract(epoch from velta.sysdate() - "
                  "(clock_timestamp() at time zone (select fuso_servidor from velta.relogio))))::int < 2"),
        "t");
}

// The number format models the label layouts were written for: '.' and ',' as they stand, D and
// G from the nls argument, the sign position and the blanks of unused 9 positions kept unless
// the mask starts with FM (which also leaves out the trailing zeros of the fraction's 9s).
TEST_F(ErpTest, ToCharFollowsTheNumberFormatModels) {
    struct Case {
        // Pasted into the SQL without quotes, so "null" is the SQL null and its expected text is
        // empty. The mask gets its quotes from the test, while nls brings its own.
        const char* value;
        const char* mask;
        const char* nls;
        const char* expected;
    };
    // Once SQL has undoubled the quotes this reads NLS_NUMERIC_CHARACTERS=',.' where the first
    // character is the decimal mark for D and the second the group mark for G.
    const char* virgula = "'NLS_NUMERIC_CHARACTERS='',.'''";
    // With 9G990D00, 0.5 gives five blanks before "0,50": the sign, three unused 9s and the group
    // mark, which is blanked along with them. A number too wide for its mask becomes # signs, one
    // per position plus the sign, so 123 in "99" gives "###". Without a 0 position the integer
    // zero is not written, hence ".00", and a minus sign moves up to the first character written,
    // as in "-.20".
    const Case cases[] = {
        {"1234.5", "9G990D00", virgula, " 1.234,50"},
        {"-1234.5", "9G990D00", virgula, "-1.234,50"},
        {"0.5", "9G990D00", virgula, "     0,50"},
        {"12.3456", "990D000", "'NLS_NUMERIC_CHARACTERS=''.,'''", "  12.346"},
        {"1234.5", "9G990D00", "null", " 1,234.50"},
        {"null", "9G990D00", virgula, ""},
        {"12.5", "990.00", virgula, "  12.50"},        // '.' is a point whatever the nls says
        {"1234.5", "9,990.00", virgula, " 1,234.50"},  // ',' a comma
        {"-12.5", "990.00", virgula, " -12.50"},
        {"12.5", "FM990D00", virgula, "12,50"},
        {"12.5", "FM999D999", virgula, "12,5"},
        {"123", "FM999.009", virgula, "123.00"},
        {"5", "0099", virgula, " 0005"},
        {"12", "FM99.99", virgula, "12."},
        {"0", "99.99", virgula, "   .00"},
        {"-0.2", "99.99", virgula, "  -.20"},
        {"0", "9999", virgula, "    0"},
        {"12", "9G999", virgula, "    12"},
        {"123", "99", virgula, "###"},
        {"12.345", "99990D000", virgula, "    12,345"},
    };
    for (const auto& c : cases) {
        const std::string sql =
            std::string("select velta.to_char(") + c.value + "::numeric, '" + c.mask + "', " + c.nls + ")";
        EXPECT_EQ(db.scalar(sql), c.expected) << sql;
    }
    // An element the layouts do not use is refused, naming the mask.
    try {
        // Has to throw; the next line is reached only when the mask was accepted.
        db.scalar("select velta.to_char(1, 'S999', null)");
        ADD_FAILURE() << "mask with S accepted";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("S999"), std::string::npos) << e.what();
    }
}

// Each case produces an error text, either by provoking a real failure or by taking provoke as it
// stands, and passes it to the message routine. The same violation is tried in default and verbose
// form, because the SQLSTATE in the verbose text must not change the wording shown.
TEST_F(ErpTest, ErrorMessagesAreWordedForTheUser) {
    struct Case {
        const char* provoke;  // SQL that fails, or a raw text when it does not start with a keyword
        bool verbose;         // libpq's verbose form ("ERROR:  23505: ...")
        const char* expected;
        // When false, expected is only the beginning of the message, and what follows it is left
        // open.
        bool exact;
    };
    // The texts differ in how much of the original survives. A known violation is replaced by a
    // sentence, an ORA-20001 text loses its prefix and the ORA-06512 line, and the CTB_ONLINE text
    // comes back whole, down to its final line break. An unknown error such as the division by
    // zero is kept after a general sentence, without the line break libpq ends it with.
    const Case cases[] = {
        {"insert into velta_fis.empresa (codigo_empresa, razao_social) values (1, 'x')", false,
         "Registro já cadastrado: não é permitido gravar valores repetidos (empresa_pkey).", false},
        {"insert into velta_fis.empresa (codigo_empresa, razao_social) values (1, 'x')", true,
         "Registro já cadastrado", false},
        {"insert into velta_pcp.usuario_linha_producao (id_usuario_linha_producao, id_linha_producao, "
         "usuario) "
         "values (900, 999, 'x')",
         false,
         "Registro relacionado não cadastrado: o valor informado não existe na tabela de origem "
         "(linha_producao)",
         false},
        {"delete from velta_pcp.linha_producao where id_linha_producao = 1", false,
         "O registro não pode ser excluído ou alterado porque possui registros dependentes", false},
        {"insert into velta_fis.empresa (codigo_empresa) values (50)", false,
         "Campo obrigatório não informado: razao_social (tabela empresa).", true},
        {"update velta_pcp.linha_producao set tipo_processo = 'X' where id_linha_producao = 1", false,
         "Valor inválido: a regra linha_producao_tipo_processo_check da tabela linha_producao não foi "
         "atendida.",
         true},
        {"update velta_pcp.linha_producao set codigo_fabrica = repeat('9', 50) where id_linha_producao = 1",
         false, "Valor maior que o tamanho permitido para o campo (máximo de 10 caracteres).", true},
        {"select velta_pcp.sequence_alphanumerico(-1, 7)", false,
         "Número -1 inválido para identificador alfanumérico.", true},
        {"select velta_pcp.sequence_alphanumerico(-1, 7)", true,
         "Número -1 inválido para identificador alfanumérico.", true},
        {"do $$ begin raise exception 'CTB_ONLINE: lançamento 12 sem conta'; end $$", false,
         "ERROR:  CTB_ONLINE: lançamento 12 sem conta\nCONTEXT:  PL/pgSQL function inline_code_block line 1 "
         "at "
         "RAISE\n",
         true},
        {"select 1 / 0", false,
         "Ocorreu um erro no banco de dados. Se o problema persistir, informe o suporte técnico.\nERROR:  "
         "division by "
         "zero",
         true},
        {"Sequence VELTA_PCP.SQ_X não existe!", false, "Sequence VELTA_PCP.SQ_X não existe!", true},
        {"ORA-20001: Lote bloqueado para produção\nORA-06512: at line 3", false,
         "Lote bloqueado para produção", true},
    };
    Conn c = open();
    for (const auto& k : cases) {
        const std::string provoke = k.provoke;
        // rfind from position 0 is a starts-with test and is case-sensitive. "Sequence
        // VELTA_PCP.SQ_X..." thus counts as raw text. A new case that opens with another keyword
        // has to be added here, or its SQL would be passed on as a message.
        const bool isSql = provoke.rfind("insert", 0) == 0 || provoke.rfind("update", 0) == 0 ||
                           provoke.rfind("delete", 0) == 0 || provoke.rfind("select", 0) == 0 ||
                           provoke.rfind("do ", 0) == 0;
        // Verbosity shapes the results made after it is set, so it must come before the failing
        // statement. It is put back afterwards because the cases share one connection.
        PQsetErrorVerbosity(c.get(), k.verbose ? PQERRORS_VERBOSE : PQERRORS_DEFAULT);
        // Each provoked statement runs in its own transaction and fails, so it leaves no rows
        // behind for the next case and the connection stays usable.
        const std::string raw = isSql ? failure(c.get(), provoke) : provoke;
        PQsetErrorVerbosity(c.get(), PQERRORS_DEFAULT);
        const std::string shown = call(c.get(), "select velta.pkg_erro__mensagem_erro($1)", raw);
        if (k.exact) {
            EXPECT_EQ(shown, k.expected) << raw;
        } else {
            // Searching only at position 0 makes this a comparison of the beginning.
            EXPECT_EQ(shown.rfind(k.expected, 0), 0u) << raw << "\n=> " << shown;
        }
    }
}

// Two sessions work on the same two tables in turn. At the end of each round a has no rows and b
// has one, and the role check at the end of the test counts on that remaining row.
TEST_F(ErpTest, SessionTablesArePrivateToEachSession) {
    Conn a = open();
    Conn b = open();
    for (const char* table : {"velta.velta_session", "velta.clausula_in"}) {
        const std::string t = table;
        const std::string insert =
            t == "velta.velta_session"
                ? "insert into " + t + " (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)"
                : "insert into " + t + " (numero, chave, caracter) values (100, 0, 'Não enviado')";
        value(a.get(), insert);
        // The same row is inserted a second time on purpose: identical rows must be accepted, and
        // the count of 2 shows it.
        value(a.get(), insert);
        EXPECT_EQ(value(a.get(), "select count(*) from " + t), "2") << t;
        EXPECT_EQ(value(b.get(), "select count(*) from " + t), "0") << t;
        value(b.get(), insert);
        // A session deletes and updates only its own rows.
        value(b.get(), "delete from " + t);
        EXPECT_EQ(value(a.get(), "select count(*) from " + t), "2") << t;
        // Gives b a row again, so that the delete by a has something it must leave alone.
        value(b.get(), insert);
        value(a.get(), "delete from " + t);
        EXPECT_EQ(value(b.get(), "select count(*) from " + t), "1") << t;
        EXPECT_EQ(value(a.get(), "select count(*) from " + t), "0") << t;
    }

    // A row of an earlier backend that had the same pid is not this session's row.
    value(a.get(),
          "insert into velta_privado.velta_session (sessao_pid, sessao_inicio, name) "
          "values (pg_backend_pid(), '2000-01-01', '*BDE*OLD')");
    // The row was written straight to the underlying table with this backend's pid but a start in
    // the year 2000. The pid matches and the start does not, so the view must hide it.
    EXPECT_EQ(value(a.get(), "select count(*) from velta.velta_session where name = '*BDE*OLD'"), "0");

    // The rows of a session that is gone are purged at the next insert.
    Conn gone = open();
    // The pid has to be read while the session is alive; it is the only handle on its rows after
    // the reset.
    const std::string gonePid = value(gone.get(), "select pg_backend_pid()");
    value(gone.get(), "insert into velta.velta_session (name, c_value, n_value) values ('*BDE*X', 'y', 1)");
    gone.reset();
    // PQfinish returns before the server process has ended. Without this wait, of at most 200
    // times 25 ms or 5 s, the insert below could still find the backend running and rightly keep
    // its row.
    for (int i = 0;
         i < 200 && value(a.get(), "select count(*) from pg_stat_activity where pid = " + gonePid) != "0";
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    value(a.get(),
          "insert into velta.velta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '1', 1)");
    // Counted in the underlying table, since the view would hide another session's row whether or
    // not it was purged.
    EXPECT_EQ(
        value(a.get(), "select count(*) from velta_privado.velta_session where sessao_pid = " + gonePid),
        "0");
    // This row carries the pid of a live backend, so the purge has to look at the start time as
    // well.
    EXPECT_EQ(value(a.get(), "select count(*) from velta_privado.velta_session where name = '*BDE*OLD'"),
              "0");

    // The ERP users' role reaches the rows only through the views.
    value(b.get(), "set role velta_user");
    // The one row is what b kept from the last round of the loop.
    EXPECT_EQ(value(b.get(), "select count(*) from velta.clausula_in"), "1");
    const std::string denied = failure(b.get(), "select count(*) from velta_privado.velta_session");
    EXPECT_NE(denied.find("permission denied"), std::string::npos) << denied;
}

// The value is set in one transaction and read in a second that is rolled back, then once more
// outside both. A transaction-local setting would already be gone after the commit.
TEST_F(ErpTest, CompanyOfTheSessionOutlivesTransactions) {
    Conn c = open();
    EXPECT_EQ(value(c.get(), "select velta.pkg_velta__get_empresa()"), "");
    value(c.get(), "begin");
    value(c.get(), "select velta.pkg_velta__set_empresa(2)");
    value(c.get(), "commit");
    value(c.get(), "begin");
    EXPECT_EQ(value(c.get(), "select velta.pkg_velta__get_empresa()"), "2");
    value(c.get(), "rollback");
    EXPECT_EQ(value(c.get(), "select velta.pkg_velta__get_empresa()"), "2");
    // A new session starts without a company, even while another one on the same database has 2.
    Conn other = open();
    EXPECT_EQ(value(other.get(), "select velta.pkg_velta__get_empresa()"), "");
}

TEST_F(ErpTest, PermissionsFollowTheUserAndTheCurrentProgram) {
    // The three values after the program correspond to insert, update and delete, as the expected
    // "1||1" shows with its null in the middle.
    db.exec("insert into velta.permissao_programa values (session_user, 'F_TESTE', 1, null, 1)");
    // Roles belong to the whole server and not to the cloned database, so an earlier test may have
    // created this one already.
    db.exec(
        "do $$ begin if not exists (select 1 from pg_roles where rolname = 'velta_sem_permissao') then "
        "create role velta_sem_permissao nologin in role velta_user; end if; end $$");
    struct Case {
        const char* user;  // empty: the demo login
        const char* program;
        // An empty place stands for null, which is a different answer from 0.
        const char* expected;  // no_insert, no_update, no_delete
    };
    const Case cases[] = {
        {"", "", "0|0|0"},
        {"", "F_TESTE", "1||1"},
        {"", "F_OUTRO", "0|0|0"},
        {"operador1", "F_LINHAPRODUCAO", "1|1|1"},
        {"operador1", "F_PREETIQUETA", "0|0|0"},
        {"velta_sem_permissao", "F_LINHAPRODUCAO", "||"},
    };
    for (const auto& k : cases) {
        // User and program are session state, so each case gets a connection of its own and starts
        // with neither set.
        Conn c = open();
        // Changes session_user too, which set role would not do. It needs a superuser login.
        if (*k.user)
            value(c.get(), std::string("set session authorization ") + k.user);
        if (*k.program)
            value(c.get(), std::string("select velta.pkg_velta__set_programa('") + k.program + "')");
        // concat_ws skips nulls, separator included. Without the coalesce to '' the answer "1||1"
        // would shrink to "1|1" and no longer tell which flag is null.
        EXPECT_EQ(value(c.get(),
                        "select concat_ws('|', coalesce(velta.pkg_velta__get_no_insert()::text, ''), "
                        "coalesce(velta.pkg_velta__get_no_update()::text, ''), "
                        "coalesce(velta.pkg_velta__get_no_delete()::text, ''))"),
                  k.expected)
            << k.user << " " << k.program;
    }
}

TEST_F(ErpTest, IntegrationLogResolvedRowsLeaveThePendingSet) {
    Conn c = open();
    // Arguments go as text parameters, so the accents and slashes in them need no quoting. The
    // last one is the contingency period that the pending query filters on.
    auto log = [&](const char* identificador, const char* chave, const char* situacao,
                   const char* contingencia) {
        const char* params[] = {identificador, chave, situacao, contingencia};
        PGresult* r =
            PQexecParams(c.get(),
                         "select velta_mat.pkg_integracao_log__inserir_log(2, $1, $2, $3, '{}', '', "
                         "'msg', 0, $4)",
                         4, nullptr, params, nullptr, nullptr, 0);
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(c.get());
        PQclear(r);
    };
    // The pending query of the contingency screen.
    const std::string pending =
        "select count(*) from velta_mat.integracao_log l join velta_mat.integracao_recurso r "
        "on r.id_integracao_recurso = l.id_integracao_recurso where l.id_corvinelapi_contingencia = 5 "
        "and (upper(l.situacao) like '%OFFLINE%' or upper(l.situacao) like '%FALHA%')";

    // Period 5 gets three pending rows: two for key 10, one Offline and one Falha, and one for a
    // date key. The other two calls go to period 6 and to period "0", so the query for 5 must not
    // count them.
    log("enviarPesagensAbate (id_lote_abate)", "10", "Offline", "5");
    log("enviarEscalaAbate (Data Abate)", "12/06/2024", "Offline", "5");
    log("enviarPesagensAbate (id_lote_abate)", "10", "Falha na Execução", "5");
    log("enviarPesagensAbate (id_lote_abate)", "10", "Offline", "6");
    log("enviarPesagensAbate (id_lote_abate)", "11", "Offline", "0");
    EXPECT_EQ(value(c.get(), pending), "3");
    // A numeric key is stored in chave and leaves chave_caracter empty, which concat shows as
    // "10|". The date is not a number and goes to chave_caracter.
    EXPECT_EQ(
        value(c.get(),
              "select concat(chave, '|', chave_caracter) from velta_mat.integracao_log order by 1 limit 1"),
        "10|");
    EXPECT_EQ(
        value(c.get(), "select count(*) from velta_mat.integracao_log where chave_caracter = '12/06/2024'"),
        "1");
    // The single row is the one logged with period "0", which is stored as null.
    EXPECT_EQ(
        value(c.get(),
              "select count(*) from velta_mat.integracao_log where id_corvinelapi_contingencia is null"),
        "1");
    // timestamp_log is matched as text in day/month/year form, and the query counts the rows that
    // break the pattern.
    EXPECT_EQ(value(c.get(),
                    "select count(*) from velta_mat.integracao_log "
                    "where timestamp_log !~ '^\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}:\\d{2}$'"),
              "0");

    // Resolves by identifier, key and period together. Both rows of key 10 in period 5 leave the
    // pending set, taking it from 3 to 1, and the date row stays. The two resolved rows point to
    // the newest log row, the one this call wrote.
    log("enviarPesagensAbate (id_lote_abate)", "10", "Resolvido", "5");
    EXPECT_EQ(value(c.get(), pending), "1");
    EXPECT_EQ(value(c.get(),
                    "select count(*) from velta_mat.integracao_log where id_resolve_integracao = "
                    "(select max(id_integracao_log) from velta_mat.integracao_log)"),
              "2");
    // The other period keeps its pending row.
    EXPECT_EQ(
        value(c.get(), "select situacao from velta_mat.integracao_log where id_corvinelapi_contingencia = 6"),
        "Offline");
}

TEST_F(ErpTest, DeletedBoxKeepsItsMotiveOnlyWhileCancellingAPrint) {
    Conn c = open();
    // Two boxes for two kinds of delete: 500 goes while a print is being cancelled, 501 as an
    // ordinary delete.
    value(c.get(),
          "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, peso) values "
          "(500, '00000500007', 12.5), (501, '00000501007', 13)");
    // The settings below are made with true as the last argument of set_config, so they end with
    // the transaction. Without this begin they would be gone before the delete runs.
    value(c.get(), "begin");
    value(c.get(),
          "select set_config('pkg_lote_entrada.v_cancelando_impressao', '1', true), "
          "set_config('pkg_lote_entrada.v_motivo_nao_impressao', '04-Falha na impressão', true)");
    value(c.get(), "delete from velta_pcp.lote_entrada where id_lote_entrada = 500");
    value(c.get(), "commit");
    // The flag belonged to that transaction: a later delete is an ordinary one.
    value(c.get(), "delete from velta_pcp.lote_entrada where id_lote_entrada = 501");
    // string_agg joins the rows of the table into one text, so a record for box 501 would show up
    // after a comma.
    EXPECT_EQ(value(c.get(),
                    "select string_agg(id_lote_entrada || ':' || numero_caixa || ':' || motivo, ',') "
                    "from velta_pcp.lote_entrada_nao_impresso"),
              "500:00000500007:04-Falha na impressão");
}

TEST_F(ErpTest, RoutinesAnswerAsTheErpDoes) {
    // The last case enters this same inconsistency again before recording, and still expects a
    // single recorded row for 'NF 10'.
    db.exec(
        "insert into velta_fis.inconsistencia_pendente (codigo_empresa, chave, especie, documento, "
        "descricao_erro) "
        "values (1, 'NF 10', 'NFE', '10', 'Conta contábil não parametrizada')");
    struct Case {
        // May hold several statements; the value compared is that of the last one.
        const char* sql;
        const char* expected;
    };
    // The alphanumeric sequence is base 36, digits first and then letters, padded with zeros: 35
    // is Z, 36 is 10, and 1295 = 35*36 + 35 is ZZ. The UTF-16 hex has the low byte first, so 'A',
    // 0041, is written 4100.
    const Case cases[] = {
        {"select velta_pcp.sequence_alphanumerico(0, 7)", "0000000"},
        {"select velta_pcp.sequence_alphanumerico(35, 7)", "000000Z"},
        {"select velta_pcp.sequence_alphanumerico(36, 7)", "0000010"},
        {"select velta_pcp.sequence_alphanumerico(1295, 2)", "ZZ"},
        {"select velta.so_numero('12.345.678/0001-90')", "12345678000190"},
        {"select velta.so_numero('sem dígitos')", ""},
        {"select velta.texto_hex_utf16('AB')", "41004200"},
        {"select velta.texto_hex_utf16('ção')", "e700e3006f00"},
        {"select velta.permissao_empresa(2)", "1"},
        {"select velta.permissao_empresa(99)", "0"},
        {"select string_agg(codigo_empresa::text, ',' order by 1) from velta.empresas_permitidas", "1,2,3"},
        {"select velta_fis.pkg_conta_contabil__possui_filhos(1)", "1"},
        {"select velta_fis.pkg_conta_contabil__possui_filhos(2)", "0"},
        {"select velta_pcp.pkg_historico_horas_tabela_pcp__situacao_tabela_pcp(1)", "Iniciada"},
        {"select velta_pcp.pkg_historico_horas_tabela_pcp__situacao_tabela_pcp(2)", "Não Iniciada"},
        {"select utiliza_ctb_custo from velta.config_velta", "1"},
        {"select velta_pcp.pkg_conta_corrente_lote__incluir(1, null, null, null, null, null, 1, 1, "
         "'00000001007', "
         "'2024-06-12', 19.85, 1, 300, 'PRD', null, 'S', 0); "
         "select concat_ws('|', id_lote_entrada, sequencial_produto, numero_caixa, peso, "
         "id_lote_entrada_origem, "
         "tipo_movimento, especie_movimento, entrada_saida, quantidade) from velta_pcp.conta_corrente_lote",
         "1|1|00000001007|19.85|1|300|PRD|S|0"},
        {"select velta_ven.pkg_layout_exp__setar_data_utilizacao(1); "
         "select data_utilizacao = velta.sysdate() from velta_ven.layout_exp where id_layout_exp = 1",
         "t"},
        {"insert into velta_fis.inconsistencia_pendente (codigo_empresa, chave, especie, documento, "
         "descricao_erro) "
         "values (1, 'NF 10', 'NFE', '10', 'Conta contábil não parametrizada'); "
         "select velta_fis.pkg_inconsistencia_contabil__grava_inconsistencia(); "
         "select count(*) from velta_fis.inconsistencia_contabilizacao where chave = 'NF 10'",
         "1"},
    };
    // The cases share one database and run in order, so what one inserts is there for those after
    // it.
    for (const auto& k : cases)
        EXPECT_EQ(db.scalar(k.sql), k.expected) << k.sql;
    // 1296 is 36*36, the first number that needs three digits, so a width of 2 must be refused and
    // not cut.
    Conn c = open();
    EXPECT_NE(failure(c.get(), "select velta_pcp.sequence_alphanumerico(1296, 2)").find("não cabe"),
              std::string::npos);
}

}  // namespace
