// The line record's column table and the register's query over the demo database.

#include "data/database.h"
#include "data/query.h"
#include "production_line/linha_producao.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace velta::production_line::test {
namespace {

using data::ColumnFields;
using data::Query;

// The code under test works through base, while db reads the tables separately, so each
// expectation compares with what is really stored.
class LinhaCoreTest : public velta::test::DatabaseTest {
  protected:
    void SetUp() override { base.open(QString::fromStdString(db.conninfo())); }
    data::Database base{QStringLiteral("Data_Base")};
};

// Takes one row through insert, update and delete. Each change goes through post, applyUpdates and
// commitUpdates in that order before db looks at the table.
TEST_F(LinhaCoreTest, TheQueryGivesEveryColumnOfTheTableAndTheStatementsRoundTripALine) {
    Query q(&base);
    q.setSql(linhaSelectSql());
    q.param(QStringLiteral("ativa")).setFloat(1);
    data::UpdateSql upd = linhaTable().updateSql();
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.open();
    ColumnFields f(linhaTable(), q);
    for (const data::Column& c : linhaTable().columns()) {
        EXPECT_TRUE(f.has(c.id)) << c.name.toStdString();
    }
    EXPECT_EQ(linhaSelectSql().first(), QStringLiteral("select /*PRG#7200*/ * from ("));

    // A new line written by the insert, changed by the modify, removed by the delete.
    const std::string empresa = db.scalar("select min(codigo_empresa) from velta_fis.empresa");
    q.append();
    f.set(Linha::ID_LINHA_PRODUCAO, 900001);
    f.set(Linha::CODIGO_EMPRESA, QString::fromStdString(empresa));
    f.set(Linha::DESCRICAO, QStringLiteral("Linha nova"));
    f.set(Linha::ATIVA, 1);
    f.set(Linha::MODO_OPERACAO_INTEGRACAO, 1);  // never written by this screen
    f.set(Linha::CODIGO_FABRICA, QStringLiteral("7"));
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    // The integration mode was set to 1 above but is stored as 0, which shows that the insert
    // statement leaves that column out.
    EXPECT_EQ(db.scalar("select descricao || '|' || codigo_fabrica || '|' || modo_operacao_integracao"
                        " from velta_pcp.linha_producao where id_linha_producao = 900001"),
              "Linha nova|7|0");
    // RAZAO_SOCIAL was never set on the new row, so the query is reopened to have the select
    // supply it.
    q.close();
    q.open();
    ASSERT_TRUE(q.locate(QStringLiteral("ID_LINHA_PRODUCAO"), data::Variant(900001)));
    EXPECT_EQ(f.text(Linha::RAZAO_SOCIAL).toStdString(),
              db.scalar("select razao_social from velta_fis.empresa where codigo_empresa = " + empresa));
    q.edit();
    f.set(Linha::DESCRICAO, QStringLiteral("Linha mudada"));
    f.set(Linha::CODIGO_EMPRESA, 999999);  // the company is never updated
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    // Only the description may have changed: 999999 was set in the row, yet the table must still
    // hold the company from the insert.
    EXPECT_EQ(db.scalar("select descricao || '|' || codigo_empresa from velta_pcp.linha_producao"
                        " where id_linha_producao = 900001"),
              "Linha mudada|" + empresa);
    q.remove();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(db.scalar("select count(*) from velta_pcp.linha_producao where id_linha_producao = 900001"),
              "0");
}

}  // namespace
}  // namespace velta::production_line::test
