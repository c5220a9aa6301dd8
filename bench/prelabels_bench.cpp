// Pre-label benchmarks.
//
// prelabel_balance_ms     the balance of one line (the pre-label screen's list) over 1,000,000
//                         pre-labels of 400 days: from opening the query to its last row fetched;
//                         median of 20 refreshes after a warm-up.
// prelabel_balance_ratio  the same divided by a plain one-pass GROUP BY over the same rows
//                         (same data, same run); both must return the same rows.
//
// The database: VELTA_BENCH_CONNINFO when set, otherwise a private cluster under the build
// folder (scripts/db) with a database "velta_bench_prelabels" loaded from erp/ and filled
// by the fixed generator below.

#include "data/database.h"
#include "data/query.h"
#include "prelabels/prelabel_sql.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using velta::data::Database;
using velta::data::Query;

constexpr int kLinha = 9001;
constexpr int kPreEtiquetas = 1'000'000;
constexpr int kHoje = 50'000;
constexpr int kDias = 400;
constexpr int kProdutos = 200;
constexpr int kFamilias = 20;

std::string run(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) {
        throw std::runtime_error("cannot run " + cmd);
    }
    char buf[512];
    while (fgets(buf, sizeof buf, p) != nullptr) {
        out += buf;
    }
    if (pclose(p) != 0) {
        throw std::runtime_error("failed: " + cmd);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    return out;
}

QString conninfo() {
    if (const char* c = std::getenv("VELTA_BENCH_CONNINFO"); c != nullptr && *c != '\0') {
        return QString::fromUtf8(c);
    }
    const std::string db = std::string(VELTA_SOURCE_DIR) + "/scripts/db";
    const std::string dir = std::string(VELTA_BINARY_DIR) + "/bench-pg";
    run(db + " reset '" + dir + "' velta_bench_prelabels >/dev/null");
    return QString::fromStdString(run(db + " conninfo '" + dir + "' velta_bench_prelabels"));
}

// The fixed generator: 200 products in 20 families; 1,000,000 pre-labels of one line spread
// over 400 days, 50,000 of them created today; 70 % of the older ones and 30 % of today's
// consumed by production. Everything follows from the row number, so every run builds the
// same rows relative to velta.sysdate()'s day.
void generate(Database& db) {
    const QString sql = QStringLiteral(R"SQL(
insert into velta_pcp.familia (id_familia, codigo_familia, descricao)
select 90000 + f, 9000 + f, 'Familia bench ' || f
  from generate_series(0, %5 - 1) f;
insert into velta_ven.produto (sequencial_produto, codigo_produto, descricao, peso_liquido)
select 900000 + p, 'BP' || lpad(p::text, 4, '0'), 'Produto bench ' || p, 10 + p % 7
  from generate_series(0, %4 - 1) p;
insert into velta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, utiliza_esteira_automatizada)
select %1, (select min(codigo_empresa) from velta_fis.empresa), 'Linha bench', 1, 1;
insert into velta_pcp.pre_etiqueta (id_pre_etiqueta, usuario_criacao, data_criacao, sequencial_produto,
                                    id_familia_rendimento, id_linha_producao)
select 50000000 + i, 'bench',
       case when i < %3
            then (select date_trunc('day', velta.sysdate())) + make_interval(secs => (i * 7) % 86400)
            else (select date_trunc('day', velta.sysdate())) - make_interval(days => 1 + (i * 13) % (%6 - 1))
                 + make_interval(secs => (i * 7) % 86400) end,
       900000 + i % %4, 90000 + (i % %4) % %5, %1
  from generate_series(0, %2 - 1) i;
insert into velta_pcp.producao_automatica (id_producao_automatica, id_linha_producao, id_pre_etiqueta,
                                           id_lote_entrada, data_criacao, usuario_criacao)
select 70000000 + i, %1, 50000000 + i, 80000000 + i, velta.sysdate(), 'bench'
  from generate_series(0, %2 - 1) i
 where (i < %3 and i % 10 < 3) or (i >= %3 and i % 10 < 7);
analyze velta_pcp.pre_etiqueta;
analyze velta_pcp.producao_automatica;
analyze velta_ven.produto;
analyze velta_pcp.familia;
)SQL")
                            .arg(kLinha)
                            .arg(kPreEtiquetas)
                            .arg(kHoje)
                            .arg(kProdutos)
                            .arg(kFamilias)
                            .arg(kDias);
    db.executeDirect(sql);
}

// The yardstick: one pass over the line's pre-labels of the last 400 days with filtered counts.
QString baseline() {
    return QStringLiteral(R"SQL(
select p.sequencial_produto, p.codigo_produto, p.descricao desc_produto,
       f.codigo_familia, f.descricao desc_familia,
       c.sobras, c.geradas_hoje, c.consumidas,
       c.sobras + c.geradas_hoje total, c.sobras + c.geradas_hoje - c.consumidas saldo
  from (select pe.sequencial_produto, pe.id_familia_rendimento,
               count(*) filter (where pe.data_criacao < (select date_trunc('day', velta.sysdate()))
                                  and pa.id_lote_entrada is null) sobras,
               count(*) filter (where pe.data_criacao >= (select date_trunc('day', velta.sysdate()))) geradas_hoje,
               count(*) filter (where pe.data_criacao >= (select date_trunc('day', velta.sysdate()))
                                  and pa.id_lote_entrada is not null) consumidas
          from velta_pcp.pre_etiqueta pe
          left join velta_pcp.producao_automatica pa on pa.id_pre_etiqueta = pe.id_pre_etiqueta
         where pe.id_linha_producao = :id_linha_producao
           and pe.data_criacao >= (select date_trunc('day', velta.sysdate())) - interval '400 days'
           and pe.data_criacao < (select date_trunc('day', velta.sysdate())) + interval '1 day'
         group by pe.sequencial_produto, pe.id_familia_rendimento) c
  join velta_ven.produto p on p.sequencial_produto = c.sequencial_produto
  join velta_pcp.familia f on f.id_familia = c.id_familia_rendimento
 where c.sobras + c.geradas_hoje > 0
 order by f.descricao, p.codigo_produto
)SQL");
}

using Rows = std::vector<std::vector<QString>>;

Rows fetchAll(Query& q) {
    Rows rows;
    q.close();
    q.param(QStringLiteral("id_linha_producao")).setInteger(kLinha);
    q.open();
    const QStringList names = {
        "sequencial_produto", "codigo_produto", "desc_produto", "codigo_familia", "desc_familia", "sobras",
        "geradas_hoje",       "consumidas",     "total",        "saldo"};
    for (q.first(); !q.eof(); q.next()) {
        std::vector<QString> row;
        for (const QString& n : names) {
            row.push_back(q.fieldByName(n).value().toString());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

double medianMs(Query& q, int runs) {
    fetchAll(q);  // warm-up
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        fetchAll(q);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return (ms[ms.size() / 2] + ms[(ms.size() - 1) / 2]) / 2;
}

struct Fixture {
    Database db{QStringLiteral("Data_Base")};
    Fixture() {
        db.open(conninfo());
        generate(db);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_PrelabelBalance(benchmark::State& state) {
    Fixture& f = fixture();
    Query saldo(&f.db);
    saldo.setSql(velta::prelabels::sql::saldo());
    Query base(&f.db);
    base.setSql(baseline());

    Rows a = fetchAll(saldo);
    Rows b = fetchAll(base);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b || a.empty()) {
        state.SkipWithError("the balance and the baseline return different rows");
        return;
    }
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        ours = medianMs(saldo, 20);
        theirs = medianMs(base, 20);
    }
    state.counters["balance_ms"] = ours;
    state.counters["baseline_ms"] = theirs;
    std::printf("FIGURE prelabel_balance_ms %.1f ms\n", ours);
    std::printf("FIGURE prelabel_balance_ratio %.2f ratio\n", ours / theirs);
    std::fflush(stdout);
}
BENCHMARK(BM_PrelabelBalance)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
