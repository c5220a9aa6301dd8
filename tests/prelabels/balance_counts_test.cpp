// The pre-label balance is read from running counts that triggers keep as pre-labels and
// production rows change. Here the balance statement of the screen is compared, after every
// kind of change, with the same balance computed straight from the two tables; and two
// transactions changing one pre-label at once must not lose either change.

#include "balance_fixture.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace velta::prelabels {
namespace {

using velta::test::execOn;
using velta::test::scalarOn;

using BalanceCounts = BalanceTest;
using Rows = BalanceRows;
const char* const kPre = kInsertPreLabel;
const char* const kProd = kInsertProduction;

// The steps build on each other's rows, so their order matters: production row 7036 points at
// pre-label 5060 (36 * 7 = 252, 252 % 64 = 60), which is created only four steps later.
TEST_F(BalanceCounts, EveryKindOfChangeKeepsTheBalanceAsDefined) {
    struct Step {
        const char* name;
        std::string sql;
        // A step with an offset does not run its sql. 86400 seconds is one day: no row changes
        // then, yet the unconsumed pre-labels of the day must turn into leftovers.
        long long clockOffset = -1;  // >= 0: move the server's clock instead
    };
    const std::vector<Step> steps = {
        // 60 pre-labels over three days, on two lines, three products, two families.
        {"pre-labels of three days",
         std::string(kPre) +
             "select 5000 + i, velta.sysdate() - (i % 3) * interval '1 day', 1 + i % 3, 1 + i % 2, "
             "1 + i % 4 / 2 from generate_series(0, 59) i"},
        {"production rows, some without a lot, several for one pre-label",
         std::string(kProd) +
             "select 7000 + i, 5000 + (i * 7) % 64, case when i % 3 = 0 then null else i end "
             "from generate_series(0, 79) i"},
        {"lots taken away and given",
         "update velta_pcp.producao_automatica set id_lote_entrada = case when id_lote_entrada is null "
         "then 1 else null end where id_producao_automatica % 4 = 0"},
        {"production rows moved to other pre-labels",
         "update velta_pcp.producao_automatica set id_pre_etiqueta = id_pre_etiqueta + 1 "
         "where id_producao_automatica % 5 = 0"},
        {"pre-labels moved to another product, line and day",
         "update velta_pcp.pre_etiqueta set sequencial_produto = 2, id_linha_producao = 3 - "
         "id_linha_producao, "
         "data_criacao = data_criacao - interval '1 day' where id_pre_etiqueta % 6 = 0"},
        {"pre-labels created after their production rows",
         std::string(kPre) + "select 5060 + i, velta.sysdate(), 3, 2, 1 from generate_series(0, 3) i"},
        {"pre-labels without a product or a creation time",
         std::string(kPre) + "values (5100, velta.sysdate(), null, 1, 1), (5101, null, 1, 1, 1)"},
        {"the next day", "", 86400},
        {"production rows deleted",
         "delete from velta_pcp.producao_automatica where id_producao_automatica % 7 = 0"},
        {"pre-labels deleted", "delete from velta_pcp.pre_etiqueta where id_pre_etiqueta % 9 = 0"},
        {"production emptied", "truncate velta_pcp.producao_automatica"},
        {"pre-labels emptied", "truncate velta_pcp.pre_etiqueta"},
    };
    for (const Step& s : steps) {
        if (s.clockOffset >= 0)
            db.setClockOffsetSeconds(s.clockOffset);
        else
            db.exec(s.sql);
        // Checking after each step ties a mismatch to the change that caused it, before later
        // steps can cover it up.
        const Rows linha1 = expectBalanceAsDefined(s.name);
        if (std::string(s.name) == "the next day") {
            // Two empty results would also compare equal, so this proves that the comparison had
            // rows to work on.
            EXPECT_FALSE(linha1.empty());
        }
    }
    EXPECT_TRUE(rows(sql::saldo(), 1).empty());
}

// Two transactions change one pre-label's counts at once: the second waits for the first and
// counts after it, so neither change is lost.
TEST_F(BalanceCounts, ConcurrentChangesOfOnePreLabelAreBothCounted) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"two production rows for one pre-label", "(7001, 5000, 1)", "(7002, 5000, 2)"},
        {"pre-label moved to another product while it is consumed",
         "update velta_pcp.pre_etiqueta set sequencial_produto = 3 where id_pre_etiqueta = 5000",
         "(7002, 5000, 2)"},
        {"a production row deleted while another is added",
         "delete from velta_pcp.producao_automatica where id_producao_automatica = 7000",
         "(7002, 5000, null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("truncate velta_pcp.producao_automatica, velta_pcp.pre_etiqueta");
        db.exec(std::string(kPre) + "values (5000, velta.sysdate(), 2, 1, 1)");
        db.exec(std::string(kProd) + "values (7000, 5000, 1)");
        auto sql = [](const char* s) {
            return s[0] == '(' ? std::string(kProd) + "values " + s : std::string(s);
        };

        std::unique_ptr<PGconn, void (*)(PGconn*)> a(db.connect(), PQfinish);
        std::unique_ptr<PGconn, void (*)(PGconn*)> b(db.connect(), PQfinish);
        std::unique_ptr<PGconn, void (*)(PGconn*)> watch(db.connect(), PQfinish);
        const std::string pidB = scalarOn(b.get(), "select pg_backend_pid()");
        execOn(a.get(), "begin");
        execOn(a.get(), sql(c.first));
        std::string failure;
        std::thread second([&] {
            try {
                execOn(b.get(), "begin");
                execOn(b.get(), sql(c.second));
                execOn(b.get(), "commit");
            } catch (const std::exception& e) {
                failure = e.what();
            }
        });
        // The second transaction waits for the first's lock on the pre-label.
        EXPECT_TRUE(waitsForLock(watch.get(), pidB));
        execOn(a.get(), "commit");
        second.join();
        EXPECT_EQ(failure, "");
        expectBalanceAsDefined(c.name);
    }
}

// The screen's users write pre-labels and production rows; the counts follow, yet the users
// cannot write the counts themselves.
TEST_F(BalanceCounts, UsersKeepTheCountsThroughTheirChangesOnly) {
    std::unique_ptr<PGconn, void (*)(PGconn*)> c(db.connect(), PQfinish);
    // From here on the session's statements are checked against this role's rights.
    execOn(c.get(), "set role operador1");
    execOn(c.get(), std::string(kPre) + "values (5000, velta.sysdate(), 2, 1, 1)");
    execOn(c.get(), std::string(kProd) + "values (7000, 5000, 1)");
    EXPECT_EQ(scalarOn(c.get(),
                       "select etiquetas || '/' || consumidas from velta_pcp.pre_etiqueta_saldo "
                       "where id_linha_producao = 1 and sequencial_produto = 2"),
              "1/1");
    // Each statement is its own transaction, so this failure does not spoil the next call.
    EXPECT_THROW(execOn(c.get(), "update velta_pcp.pre_etiqueta_saldo set consumidas = 0"),
                 std::runtime_error);
    EXPECT_THROW(execOn(c.get(), "select velta_pcp.pre_etiqueta_saldo__refazer()"), std::runtime_error);
    // Also shows that the two refused attempts left the counts as they were.
    expectBalanceAsDefined("the user's changes");
}

}  // namespace
}  // namespace velta::prelabels
