#pragma once
// The pre-label balance by its definition, beside the screen's balance statement, for the tests
// of the running counts behind it.

#include "data/database.h"
#include "data/query.h"
#include "prelabels/prelabel_sql.h"
#include "support/test_database.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace velta::prelabels {

// The balance by its definition: leftovers (created before the server's day, no consumption)
// and the day's pre-labels of the line, each once per matching production row.
inline const char* const kBalanceByDefinition = R"SQL(
select p.sequencial_produto, p.codigo_produto, p.descricao desc_produto,
       f.codigo_familia, f.descricao desc_familia,
       sum(c.sobras) sobras, sum(c.geradas_hoje) geradas_hoje, sum(c.consumidas) consumidas,
       sum(c.sobras) + sum(c.geradas_hoje) total, sum(c.sobras) + sum(c.geradas_hoje) - sum(c.consumidas) saldo
  from (select pe.sequencial_produto, pe.id_familia_rendimento, 1 sobras, 0 geradas_hoje, 0 consumidas
          from velta_pcp.pre_etiqueta pe
          left join velta_pcp.producao_automatica pa on pa.id_pre_etiqueta = pe.id_pre_etiqueta
         where pe.id_linha_producao = :id_linha_producao
           and cast(pe.data_criacao as date) < cast(velta.sysdate() as date)
           and pa.id_lote_entrada is null
        union all
        select pe.sequencial_produto, pe.id_familia_rendimento, 0, 1,
               case when pa.id_lote_entrada is null then 0 else 1 end
          from velta_pcp.pre_etiqueta pe
          left join velta_pcp.producao_automatica pa on pa.id_pre_etiqueta = pe.id_pre_etiqueta
         where pe.id_linha_producao = :id_linha_producao
           and cast(pe.data_criacao as date) = cast(velta.sysdate() as date)) c
  join velta_ven.produto p on p.sequencial_produto = c.sequencial_produto
  join velta_pcp.familia f on f.id_familia = c.id_familia_rendimento
 group by p.sequencial_produto, p.codigo_produto, p.descricao, f.codigo_familia, f.descricao
 order by desc_familia, codigo_produto
)SQL";

inline const char* const kInsertPreLabel =
    "insert into velta_pcp.pre_etiqueta (id_pre_etiqueta, data_criacao, sequencial_produto, "
    "id_familia_rendimento, id_linha_producao) ";
inline const char* const kInsertProduction =
    "insert into velta_pcp.producao_automatica (id_producao_automatica, id_pre_etiqueta, id_lote_entrada) ";

// One line of the balance: product, family and the five counts.
using BalanceRows = std::vector<std::string>;

class BalanceTest : public velta::test::DatabaseTest {
  protected:
    void SetUp() override { conn_.open(QString::fromStdString(db.conninfo())); }

    BalanceRows rows(const QString& sql, int linha) {
        data::Query q(&conn_);
        q.setSql(sql);
        q.param(QStringLiteral("id_linha_producao")).setInteger(linha);
        q.open();
        BalanceRows out;
        for (q.first(); !q.eof(); q.next()) {
            std::string r;
            for (const char* n : {"codigo_produto", "desc_familia", "sobras", "geradas_hoje", "consumidas",
                                  "total", "saldo"}) {
                r += q.fieldByName(QString::fromLatin1(n)).value().toString().toStdString() + " | ";
            }
            out.push_back(r);
        }
        return out;
    }

    // The screen's balance equals the definition on lines 1 and 2; returns line 1's rows.
    BalanceRows expectBalanceAsDefined(const std::string& step) {
        for (int linha : {1, 2}) {
            EXPECT_EQ(rows(sql::saldo(), linha), rows(QString::fromLatin1(kBalanceByDefinition), linha))
                << "after: " << step << ", line " << linha;
        }
        return rows(sql::saldo(), 1);
    }

    // Whether the session of backend `pid` comes to wait for a lock within five seconds.
    static bool waitsForLock(pg_conn* watch, const std::string& pid) {
        for (int i = 0; i < 500; ++i) {
            if (velta::test::scalarOn(
                    watch, "select wait_event_type from pg_stat_activity where pid = " + pid) == "Lock") {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    data::Database conn_;
};

}  // namespace velta::prelabels
