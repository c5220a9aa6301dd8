// Production-line register benchmarks.
//
// line_register_open_ms     the register opening over 5,000 lines with every reference filled: its
//                           FormShow, which reopens the line query and fills the grid and sets the
//                           toolbar (the screen created beforehand); median of 20 after a warm-up.
// line_register_open_ratio  the same divided by the same statement fetched through bare libpq (every
//                           value of every row read) in the same run, median of 20.
// line_detail_open_ms       from AlteraRegistro to the end of the detail screen's FormShow, on a line
//                           with 20 users, 10 processes of 4 stations with 20 products each, 7
//                           indicators of 10 items and 50 input accounts; median of 20.
// line_detail_statements    statements that opening sends (counted by the data layer).
//
// The database is a fresh clone of the ERP template (demo plant) of the benchmark cluster, filled
// by the fixed generator below.

#include "bench_db.h"
#include "data/database.h"
#include "data/query.h"
#include "frame/library.h"
#include "production_line/f_linha_producao.h"
#include "production_line/f_linha_producao_detalhe.h"
#include "production_line/linha_producao.h"
#include "support/scripted_dialogs.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QDialog>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using velta::data::Database;
using velta::production_line::TF_LinhaProducao;

constexpr int kLinhas = 5000;
constexpr int kLinhaDetalhe = 95000;  // the line with every child row

QString freshDatabase(const char* name) {
    Database admin;
    admin.open(QString::fromStdString(velta::bench::benchConninfo("postgres")));
    admin.executeDirect(QStringLiteral("drop database if exists %1 with (force)").arg(QLatin1String(name)));
    admin.executeDirect(
        QStringLiteral("create database %1 template velta_template").arg(QLatin1String(name)));
    return QString::fromStdString(velta::bench::benchConninfo(name));
}

// 5,000 active lines referring to every kind of record of the demo plant, and one of them with
// users, steps, stations, products, indicators with items and input accounts.
void generate(PGconn* c) {
    const char* sql = R"SQL(
update velta.config_velta set utiliza_ctb_custo = 1;
insert into velta_pcp.linha_producao
    (id_linha_producao, descricao, codigo_empresa, codigo_objeto_custo, tipo_processo, ativa,
     codigo_almoxarifado_producao, id_endereco_almoxarifado, codigo_fabrica, dias_producao, reabertura_producao,
     dias_futuro_data_etiqueta, tipo_movimentacao_requisicao, codigo_conta_contabil_consumo,
     codigo_almoxarifado_insumo, tp_mov_entrada_retorno_des, id_layout_etq_entrada_desossa, id_parametro_lote,
     id_procedencia, conta_debito_mao_obra, conta_credito_mao_obra, id_historico_mao_obra,
     conta_debito_custos_indiretos, conta_credito_custos_indiretos, id_historico_custos_indiretos,
     id_historico_insumos, conta_credito_produto_acabado, id_historico_produto_acabado,
     conta_debito_produto_elabora, conta_credito_produto_elabora, id_historico_produto_elabora,
     id_integracao_api, id_layout_pre_etq_produto, id_layout_pre_etq_quantidade, id_layout_pre_etq_erro,
     possui_etapas_producao, informar_qtde_pecas, utiliza_turno_producao)
select 91000 + i, 'Linha bench ' || i, 1 + i % 2, 10, 'D', 1,
       1, 1, (i % 100)::text, 1, 2, 0, 110, 4, 2, 200, 5, 1, 1, 2, 3, 1, 3, 2, 2, 4, 6, 3, 7, 7, 5,
       1, 1, 2, 3, 1, 1, 1
  from generate_series(0, 4999) i;
insert into velta_pcp.usuario_linha_producao
select 95000000 + u, 95000, 'usuario' || u, 0, 0, 0, 0, 'O' from generate_series(1, 20) u;
insert into velta_pcp.processo (id_processo, descricao)
select 9500 + p, 'Processo bench ' || p from generate_series(1, 10) p;
insert into velta_pcp.linha_producao_processo
select 95000 + p, 95000, 9500 + p, p, 'M', 'M', 'A', 0, 1, 1 from generate_series(1, 10) p;
insert into velta_ven.produto (sequencial_produto, codigo_produto, descricao)
select 950000 + p, 'LB' || p, 'Produto bench ' || p from generate_series(1, 20) p;
insert into velta_pcp.linha_producao_proc_terminal
select 95000 * 10 + p * 4 + s, 95000 + p, case when s < 2 then 'E' else 'S' end, 1 + s % 2
  from generate_series(1, 10) p, generate_series(0, 3) s;
insert into velta_pcp.linha_proc_terminal_produto
select 95000000 + t * 20 + r, 950000 + r, t
  from generate_series(950004, 950043) t, generate_series(1, 20) r;
insert into velta_pcp.linha_producao_indicador select 95000 + i, i, 95000 from generate_series(1, 7) i;
insert into velta_pcp.linha_producao_indicador_item
select 9500000 + i * 10 + k, 95000 + i, 'Faixa ' || k, k * 10, k * 10 + 9.999, 255
  from generate_series(1, 7) i, generate_series(0, 9) k;
insert into velta_mat.grupo (codigo_familia, codigo_grupo, nome, ativo)
select 1, 100 + g, 'Grupo bench ' || g, 1 from generate_series(1, 50) g;
insert into velta_pcp.linha_producao_contabil select 95000 + g, 1, 100 + g, 95000, 4 from generate_series(1, 50) g;
analyze;
)SQL";
    PGresult* r = PQexec(c, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "generator failed: %s\n", PQerrorMessage(c));
    }
    PQclear(r);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The register's statement through bare libpq, every value of every row read.
double bareFetchMs(PGconn* c) {
    const QString sql = velta::production_line::linhaSelectSql()
                            .join(QLatin1Char('\n'))
                            .replace(QStringLiteral(":ativa"), QStringLiteral("$1"));
    const QByteArray text = sql.toUtf8();
    const char* values[] = {"1"};
    const auto t0 = std::chrono::steady_clock::now();
    PGresult* r = PQexecParams(c, text.constData(), 1, nullptr, values, nullptr, nullptr, 0);
    std::size_t bytes = 0;
    for (int row = 0; row < PQntuples(r); ++row) {
        for (int col = 0; col < PQnfields(r); ++col) {
            bytes += std::string(PQgetvalue(r, row, col)).size();
        }
    }
    PQclear(r);
    benchmark::DoNotOptimize(bytes);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LineRegister(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "production_line_bench";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    const QString conninfo = freshDatabase("production_line_bench");
    PGconn* host = PQconnectdb(conninfo.toUtf8().constData());
    PGconn* bare = PQconnectdb(conninfo.toUtf8().constData());
    generate(host);
    PQclear(PQexec(host, "select velta.pkg_velta__set_empresa(1)"));
    auto script = std::make_shared<velta::test::DialogScript>();
    velta::ui::DialogService::install(std::make_unique<velta::test::ScriptedDialogs>(script));
    velta::frame::DBSync(host);
    std::vector<double> registerMs;
    std::vector<double> bareMs;
    std::vector<double> detailMs;
    std::uint64_t statements = 0;
    int rows = 0;
    {
        std::unique_ptr<TF_LinhaProducao> f(velta::ui::Form::make<TF_LinhaProducao>());
        Database& db = Database::byAlias(QStringLiteral("Data_Base"));
        for (auto _ : state) {
            f->FormShow();  // warm-up
            bareFetchMs(bare);
            for (int i = 0; i < 20; ++i) {
                const auto t0 = std::chrono::steady_clock::now();
                f->FormShow();
                registerMs.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                bareMs.push_back(bareFetchMs(bare));
            }
            rows = f->MainTable.recordCount();
            // The detail screen over the line with every child row.
            f->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), velta::data::Variant(kLinhaDetalhe));
            auto* detail = f->F_LinhaProducaoDetalhe;
            std::chrono::steady_clock::time_point t0;
            std::uint64_t before = 0;
            script->onModal = [&](QWidget* w, velta::test::DialogRecord&) {
                if (w == detail) {
                    detailMs.push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                            .count());
                    statements = db.statementCount() - before;
                    detail->Cancela();
                }
                return int(QDialog::Rejected);
            };
            for (int i = 0; i < 21; ++i) {
                before = db.statementCount();
                t0 = std::chrono::steady_clock::now();
                detail->AlteraRegistro(f->MainTable);
            }
            detailMs.erase(detailMs.begin());  // the warm-up
            script->onModal = nullptr;
        }
    }
    velta::frame::LibExit();
    velta::ui::DialogService::install(nullptr);
    PQfinish(bare);
    PQfinish(host);
    if (rows < kLinhas || detailMs.size() != 20) {
        std::fprintf(stderr, "rows %d, detail openings %zu\n", rows, detailMs.size());
        state.SkipWithError("the register did not list the generated lines or the detail did not open");
        return;
    }
    const double reg = median(registerMs);
    std::printf("FIGURE line_register_open_ms %.1f ms\n", reg);
    std::printf("FIGURE line_register_open_ratio %.2f x\n", reg / median(bareMs));
    std::printf("FIGURE line_detail_open_ms %.1f ms\n", median(detailMs));
    std::printf("FIGURE line_detail_statements %llu statements\n",
                static_cast<unsigned long long>(statements));
    std::fflush(stdout);
}
BENCHMARK(BM_LineRegister)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
