// The pre-label balance against its definition when another program of the ERP writes both
// tables in one statement, or commits in an order the pre-label screens never do: a production
// row for a pre-label that is still being inserted, concurrent transactions under REPEATABLE READ.

#include "balance_fixture.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace velta::prelabels {
namespace {

using velta::test::execOn;
using velta::test::scalarOn;

using Session = std::unique_ptr<PGconn, void (*)(PGconn*)>;

// Before each case: pre-label 5000 of today with a consumed production row, 5001 of yesterday
// with one without a lot, 5002 of yesterday without production; product 2, family 1, line 1.
void seed(const velta::test::TestDatabase& db) {
    db.exec("truncate velta_pcp.producao_automatica, velta_pcp.pre_etiqueta");
    db.exec(std::string(kInsertPreLabel) +
            "values (5000, velta.sysdate(), 2, 1, 1), (5001, velta.sysdate() - interval '1 day', 2, 1, 1),"
            " (5002, velta.sysdate() - interval '1 day', 2, 1, 1)");
    db.exec(std::string(kInsertProduction) + "values (7000, 5000, 1), (7001, 5001, null)");
}

TEST_F(BalanceTest, StatementsThatChangeBothTablesOrOnePreLabelTwiceCountAsDefined) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"a pre-label inserted with its consumed production row",
         "with p as (insert into velta_pcp.pre_etiqueta (id_pre_etiqueta, data_criacao, sequencial_produto, "
         "id_familia_rendimento, id_linha_producao) values (5010, velta.sysdate(), 2, 1, 1) "
         "returning id_pre_etiqueta) "
         "insert into velta_pcp.producao_automatica (id_producao_automatica, id_pre_etiqueta, "
         "id_lote_entrada) "
         "select 7010, p.id_pre_etiqueta, 10 from p"},
        {"a production row deleted and a consumed one inserted for its pre-label",
         "with d as (delete from velta_pcp.producao_automatica where id_producao_automatica = 7001 "
         "returning id_pre_etiqueta) "
         "insert into velta_pcp.producao_automatica (id_producao_automatica, id_pre_etiqueta, "
         "id_lote_entrada) "
         "select 7011, d.id_pre_etiqueta, 11 from d"},
        {"two consumed production rows of one pre-label and a third moved to it",
         "with u as (update velta_pcp.producao_automatica set id_pre_etiqueta = 5002 "
         "where id_producao_automatica = 7001 returning 1) "
         "insert into velta_pcp.producao_automatica (id_producao_automatica, id_pre_etiqueta, "
         "id_lote_entrada) "
         "values (7012, 5002, 12), (7013, 5002, 13)"},
        {"a pre-label deleted with its production row",
         "with d as (delete from velta_pcp.pre_etiqueta where id_pre_etiqueta = 5000 returning "
         "id_pre_etiqueta) "
         "delete from velta_pcp.producao_automatica where id_pre_etiqueta in (select id_pre_etiqueta from "
         "d)"},
        {"a pre-label moved to today while its production row gets a lot",
         "with u as (update velta_pcp.pre_etiqueta set data_criacao = velta.sysdate() "
         "where id_pre_etiqueta = 5001 returning 1) "
         "update velta_pcp.producao_automatica set id_lote_entrada = 14 where id_producao_automatica = 7001"},
        {"a pre-label's number changed with its production row's",
         "with u as (update velta_pcp.pre_etiqueta set id_pre_etiqueta = 5020 where id_pre_etiqueta = 5000 "
         "returning 1) "
         "update velta_pcp.producao_automatica set id_pre_etiqueta = 5020 where id_producao_automatica = "
         "7000"},
    };
    for (const Case& c : cases) {
        seed(db);
        db.exec(c.sql);
        const BalanceRows linha1 = expectBalanceAsDefined(c.name);
        ASSERT_EQ(linha1.size(), 1u) << c.name;
    }
    // The first case by its figures: two of today, both consumed, two leftovers (5001, 5002).
    seed(db);
    db.exec(cases[0].sql);
    ASSERT_EQ(rows(sql::saldo(), 1).size(), 1u);
    EXPECT_NE(rows(sql::saldo(), 1)[0].find("| 2 | 2 | 2 | 4 | 2 | "), std::string::npos)
        << rows(sql::saldo(), 1)[0];
}

// Session a runs its statement and keeps its transaction open; session b runs its statement
// and commits meanwhile (or waits for a, under READ COMMITTED, when a holds the pre-label);
// then a commits. Both must succeed and the balance must equal its definition.
TEST_F(BalanceTest, ConcurrentTransactionsInAnyIsolationCountAsDefined) {
    const std::string rr = "begin isolation level repeatable read";
    const std::string rc = "begin";
    struct Case {
        const char* name;
        std::string aBegin;
        std::string a;
        std::string bBegin;
        std::string b;
        bool bWaits;
    };
    const std::string newPreLabel = std::string(kInsertPreLabel) + "values (5010, velta.sysdate(), 2, 1, 1)";
    const std::string itsProduction = std::string(kInsertProduction) + "values (7010, 5010, 10)";
    const Case cases[] = {
        {"a production row for a pre-label still being inserted", rc, newPreLabel, rc, itsProduction, true},
        {"the same, the production row under repeatable read", rc, newPreLabel, rr, itsProduction, false},
        {"the same, the pre-label under repeatable read", rr, newPreLabel, rc, itsProduction, false},
        {"two production rows for one pre-label under repeatable read", rr,
         std::string(kInsertProduction) + "values (7010, 5002, 10)", rr,
         std::string(kInsertProduction) + "values (7011, 5002, 11)", false},
        // Changes that move no count take no pre-label's turn: they never wait for one.
        {"a pre-label's pieces changed while it is consumed", rc,
         std::string(kInsertProduction) + "values (7010, 5000, 10)", rc,
         "update velta_pcp.pre_etiqueta set pecas = 3, data_criacao = date_trunc('day', data_criacao) + "
         "interval '1 second' "
         "where id_pre_etiqueta = 5000",
         false},
        {"a production row given another lot while another is added", rc,
         std::string(kInsertProduction) + "values (7010, 5000, 10)", rc,
         "update velta_pcp.producao_automatica set id_lote_entrada = 20, string_plc = 'x' "
         "where id_producao_automatica = 7000",
         false},
        {"a production row moved away under repeatable read while another is added", rr,
         "update velta_pcp.producao_automatica set id_pre_etiqueta = 5002 where id_producao_automatica = "
         "7001",
         rc, std::string(kInsertProduction) + "values (7011, 5001, 11)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seed(db);
        Session a(db.connect(), PQfinish);
        Session b(db.connect(), PQfinish);
        Session watch(db.connect(), PQfinish);
        const std::string pidB = scalarOn(b.get(), "select pg_backend_pid()");
        execOn(a.get(), c.aBegin);
        execOn(a.get(), c.a);
        std::string failure;
        std::atomic<bool> bEnded{false};
        bool bDone = false;
        std::thread second([&] {
            try {
                execOn(b.get(), c.bBegin);
                execOn(b.get(), c.b);
                execOn(b.get(), "commit");
                bDone = true;
            } catch (const std::exception& e) {
                failure = e.what();
            }
            bEnded = true;
        });
        if (c.bWaits) {
            EXPECT_TRUE(waitsForLock(watch.get(), pidB));
        } else {
            // b ends on its own while a is still open (a waiting b is released by a's commit below).
            for (int i = 0; i < 500 && !bEnded; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            EXPECT_TRUE(bEnded) << "b waited for a";
        }
        execOn(a.get(), "commit");
        second.join();
        EXPECT_TRUE(bDone) << failure;
        expectBalanceAsDefined(c.name);
        // What a transaction under repeatable read left to be counted when read is recorded
        // by the maintenance routine; the balance stays the same.
        db.exec("select velta_pcp.pre_etiqueta_saldo__consolidar()");
        EXPECT_EQ(db.scalar("select count(*) from velta_pcp.pre_etiqueta_saldo_pendente"), "0");
        expectBalanceAsDefined(std::string(c.name) + ", recorded");
    }
}

// Pre-labels changed under repeatable read are counted when read until a later change under
// read committed records them; the users' balance statement sees them meanwhile.
TEST_F(BalanceTest, PreLabelsLeftPendingAreRecordedByTheirNextChange) {
    seed(db);
    Session u(db.connect(), PQfinish);
    execOn(u.get(), "set role operador1");
    execOn(u.get(), "begin isolation level repeatable read");
    execOn(u.get(), std::string(kInsertProduction) + "values (7010, 5002, 10)");
    execOn(u.get(), std::string(kInsertPreLabel) + "values (5011, velta.sysdate(), 2, 1, 1)");
    execOn(u.get(), "commit");
    EXPECT_EQ(db.scalar("select count(*) from velta_pcp.pre_etiqueta_saldo_pendente"), "2");
    expectBalanceAsDefined("a production row and a pre-label without one under repeatable read");
    execOn(u.get(), std::string(kInsertProduction) + "values (7011, 5002, null)");
    EXPECT_EQ(db.scalar("select id_pre_etiqueta from velta_pcp.pre_etiqueta_saldo_pendente"), "5011");
    expectBalanceAsDefined("another production row under read committed");
}

}  // namespace
}  // namespace velta::prelabels
