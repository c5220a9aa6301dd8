// The production API client: replays while going online, and the documents' JSON.
//
// api_replay_1000_s    going online with 1,000 pending logs of distinct keys (schedule,
//                      weighing and receiving documents, one third each, fixed sizes: a day of one
//                      lot with two corrals; a lot of ten carcass weighings; an order with one
//                      receiving, item, corral, scale weighing, invoice and invoice item), all
//                      accepted by the fake API over loopback. Timed from the mode button's
//                      switch (the contingency use case, exchanges on another thread as the screen
//                      runs them) to its commit; the period and the pending logs are put back
//                      before each run (not timed). Median of 3 runs after one warm-up.
// api_json_rows_per_s  10,000 carcass-weighing rows (17 columns) of an open, fetched query to
//                      the UTF-8 request body: datasetParaJson + gerarJson. Median of 15 runs.
// api_json_ratio       the time of the same divided by nlohmann::ordered_json building the same
//                      document from the same query (same members, same rules) and dumping it
//                      indented; the two run in alternation, 15 pairs, median of the pairs' ratios.

#include "api/contingencia.h"
#include "api/json_document.h"
#include "bench_db.h"
#include "data/database.h"
#include "data/query.h"
#include "fake_api.h"
#include "frame/settings.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using velta::data::Database;
using velta::data::FieldKind;
using velta::data::Query;
using velta::data::Variant;

Database* g_db = nullptr;
Query* g_rows = nullptr;

constexpr int kLogs = 1000;
constexpr int kRows = 10'000;

void exec(const QString& sql) {
    velta::data::executeSql(*g_db, sql);
}

// The pending logs of an open period of line 3, before each replay run.
void prepararPendentes() {
    exec(QStringLiteral("delete from velta_mat.integracao_log"));
    exec(
        QStringLiteral("update velta_pcp.corvinelapi_contingencia set data_fim = null, usuario_online = null"
                       " where id_corvinelapi_contingencia = 900"));
    exec(QStringLiteral(
        "update velta_pcp.linha_producao set modo_operacao_integracao = 1 where id_linha_producao = 3"));
    exec(QStringLiteral(
        "insert into velta_mat.integracao_log (id_integracao_recurso, timestamp_log, identificador, chave,"
        " chave_caracter, situacao, json_envio, id_corvinelapi_contingencia)"
        " select case g % 3 when 0 then 1 when 1 then 2 else 3 end, '01/01/2030 08:00:00',"
        "   case g % 3 when 0 then 'enviarEscalaAbate (Data Abate)' when 1 then 'enviarPesagensAbate "
        "(id_lote_abate)'"
        "   else 'enviarRecebimento (Ordem Compra Gado)' end,"
        "   case when g % 3 <> 0 then 10000 + g end,"
        "   case when g % 3 = 0 then to_char(date '2030-01-01' + g, 'DD/MM/YYYY') end,"
        "   'Offline', '{}', 900"
        " from generate_series(0, 999) g"));
}

void criarDados() {
    // One order and lot per key, on a day of its own; two corrals per lot; ten weighings per lot;
    // a receiving with item, scale weighing and invoice per order.
    exec(QStringLiteral(
        "insert into velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,"
        " id_ordem_compra_integracao, data_abate)"
        " select 10000 + g, 1, 3, 900000 + g, date '2030-01-01' + g from generate_series(0, 999) g"));
    exec(QStringLiteral(
        "insert into velta_pec.lote_abate (id_lote_abate, data, sequencia, numero_lote, "
        "id_ordem_compra_gado, integral,"
        " situacao_lote, rastreado, habilitado_ue, data_fechamento, usuario_fechamento)"
        " select 10000 + g, date '2030-01-01' + g, 1, g, 10000 + g, 1, 'F', 1, 0,"
        "   date '2030-01-01' + g + interval '17 hours', 'supervisor' from generate_series(0, 999) g"));
    exec(
        QStringLiteral("insert into velta_pec.pesagem_gado (id_pesagem_gado, data_pesagem, placa, "
                       "peso_bruto, peso_tara, peso_liquido)"
                       " select 10000 + g, date '2030-01-01' + g, 'ABC1D23', 32000, 14000, 18000 from "
                       "generate_series(0, 999) g"));
    exec(QStringLiteral(
        "insert into velta_pec.recebimento_gado (id_recebimento_gado, data_emissao, conferente, "
        "id_ordem_compra_gado,"
        " id_pesagem_gado, meio_transporte, pecuarista_principal, km_recebimento, uf_placa, "
        "cabecas_negociada)"
        " select 10000 + g, date '2030-01-01' + g, 'Conferente', 10000 + g, 10000 + g, 'Rodoviário',"
        "   'Fazenda Boa Vista', 120, 'MS', 40 from generate_series(0, 999) g"));
    exec(QStringLiteral(
        "insert into velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_especie_gado, "
        "id_recebimento_gado,"
        " quantidade, id_raca) select 10000 + g, 1, 10000 + g, 40, 1 from generate_series(0, 999) g"));
    exec(
        QStringLiteral("insert into velta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
                       "numero_curral, quantidade,"
                       " quantidade_morto, quantidade_rejeitado, quantidade_emergencia, situacao)"
                       " select 10000 + g, 10000 + g, c, 20, 0, 0, 0, 'A' from generate_series(0, 999) g, "
                       "generate_series(1, 2) c"));
    exec(QStringLiteral(
        "insert into velta_pec.carcaca_pesagem (carcaca1, carcaca2, peso1, peso2, id_lote_abate, "
        "id_especie_gado,"
        " origem, modificado, tara, nome_terminal)"
        " select 2 * c - 1, 2 * c, 120 + c * 0.25, 118 + c * 0.5, 10000 + g, 1, 'B', 0, 1.2, 'BALANCA01'"
        " from generate_series(0, 999) g, generate_series(1, 10) c"));
    exec(QStringLiteral(
        "insert into velta_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, "
        "numero_nota, serie,"
        " data_emissao, valor_total) select 10000 + g, 10000 + g, g, '1', date '2030-01-01' + g, 180000"
        " from generate_series(0, 999) g"));
    exec(
        QStringLiteral("insert into velta_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, "
                       "id_especie_gado, quantidade, peso,"
                       " valor_unitario) select 10000 + g, 1, 40, 18000, 10 from generate_series(0, 999) g"));
    exec(
        QStringLiteral("insert into velta_pcp.corvinelapi_contingencia (id_corvinelapi_contingencia, "
                       "id_linha_producao, data_inicio,"
                       " motivo, usuario_contingencia) values (900, 3, '2030-01-01', 'bench', 'velta')"));
    // The 10,000 weighings of the JSON figures, on a lot of their own.
    exec(
        QStringLiteral("insert into velta_pec.lote_abate (id_lote_abate, data, id_ordem_compra_gado) values "
                       "(20000, '2031-01-01', null)"));
    exec(QStringLiteral(
        "insert into velta_pec.carcaca_pesagem (id_classificacao_pesagem, carcaca1, carcaca2, peso1, peso2,"
        " id_qualidade_carcaca, id_tipificacao_gado, id_lote_abate, id_especie_gado, id_tipificacao_carcaca,"
        " id_endereco_almoxarifado, origem, modificado, tara, id_ocorrencia_abate, nome_terminal)"
        " select g % 5 + 1, 2 * g - 1, 2 * g, 100 + (g % 900) * 0.125, 98 + (g % 700) * 0.25, g % 4 + 1, g % "
        "3 + 1,"
        "   20000, 1, g % 6 + 1, case when g % 10 = 0 then null else g % 50 end, 'B', g % 2, 1.2,"
        "   case when g % 7 = 0 then g % 9 end, 'BALANCA0' || (g % 4) from generate_series(1, 10000) g"));
    exec(QStringLiteral("analyze"));
}

// One switch online; the timer runs only around the switch itself.
template <class Start, class Stop>
void replay(Start start, Stop stop) {
    prepararPendentes();
    velta::api::CorvinelApiContingencia c(*g_db, 3, QStringLiteral("3-Abate Bovinos"));
    c.corvinelapi().setExchangeRunner(velta::api::offThreadRunner([] {}));
    c.abrir();
    if (c.QLogsContingencia().recordCount() != kLogs) {
        throw std::runtime_error("the pending logs were not prepared");
    }
    start();
    const auto troca = c.trocarModo();
    stop();
    if (troca != velta::api::CorvinelApiContingencia::Troca::Feita) {
        throw std::runtime_error("the switch did not happen");
    }
}

void BM_Replay(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        replay([&] { state.ResumeTiming(); }, [&] { state.PauseTiming(); });
        state.ResumeTiming();
    }
}

QByteArray nossoJson() {
    return velta::api::gerarJson(velta::api::datasetParaJson(*g_rows));
}

std::string nlohmannJson() {
    Query& q = *g_rows;
    struct Column {
        int index;
        FieldKind kind;
        std::string name;
    };
    std::vector<Column> columns;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const FieldKind k = q.field(i).kind();
        if (k == FieldKind::LongText || k == FieldKind::Blob) {
            continue;
        }
        columns.push_back({i, k, q.field(i).name().toLower().toStdString()});
    }
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int r = 0; r < q.recordCount(); ++r) {
        nlohmann::ordered_json row = nlohmann::ordered_json::object();
        for (const Column& c : columns) {
            const Variant v = q.valueAt(r, c.index);
            if (v.isNull()) {
                continue;
            }
            switch (c.kind) {
                case FieldKind::Text:
                    row[c.name] = v.toString().toStdString();
                    break;
                case FieldKind::Float:
                    row[c.name] = v.toFloat();
                    break;
                case FieldKind::Integer:
                    row[c.name] = v.toInt();
                    break;
                default:
                    row[c.name] = velta::api::formatJsonDateTime(v.toDateTime()).toStdString();
                    break;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows.dump(2);
}

// The two writers run in alternation, so that a slow spell of the machine weighs on both: the
// rate is from the median time of ours, the ratio the median of the pairs' ratios.
struct JsonFigures {
    double oursSeconds;
    double ratio;
};

JsonFigures medirJson() {
    using Clock = std::chrono::steady_clock;
    constexpr int kPairs = 15;
    std::vector<double> ours;
    std::vector<double> ratios;
    for (int i = 0; i < kPairs; ++i) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(nossoJson());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(nlohmannJson());
        const auto t2 = Clock::now();
        const double a = std::chrono::duration<double>(t1 - t0).count();
        const double b = std::chrono::duration<double>(t2 - t1).count();
        ours.push_back(a);
        ratios.push_back(a / b);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(ours), median(ratios)};
}

BENCHMARK(BM_Replay)
    ->Name("api_replay")
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

class FigureReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> medians;  // seconds
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir settingsDir;
    const QString ini = settingsDir.filePath(QStringLiteral("velta_pcp.ini"));
    if (FILE* f = std::fopen(ini.toLocal8Bit().constData(), "w")) {
        std::fputs("[api]\nread_timeout_ms=10000\n", f);
        std::fclose(f);
    }
    ::setenv("VELTA_PCP_SETTINGS", ini.toLocal8Bit().constData(), 1);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    velta::frame::Settings::reload();
    try {
        {
            Database admin;
            admin.open(QString::fromStdString(velta::bench::benchConninfo("postgres")));
            admin.executeDirect(QStringLiteral("drop database if exists api_bench with (force)"));
            admin.executeDirect(QStringLiteral("create database api_bench template velta_template"));
        }
        velta::tools::FakeApi api;
        api.start();
        auto db = std::make_unique<Database>(QStringLiteral("Data_Base"));
        db->open(QString::fromStdString(velta::bench::benchConninfo("api_bench")));
        g_db = db.get();
        velta::data::executeSql(
            *db, QStringLiteral("update velta_mat.integracao_api set url = :url where nome = 'CORVINELAPI'"),
            {{QStringLiteral("url"), Variant(QStringLiteral("http://127.0.0.1:%1").arg(api.port())),
              velta::data::ParamType::Text}});
        criarDados();

        Query rows(db.get());
        rows.setSql(QStringLiteral(
            "SELECT ID_CARCACA_PESAGEM, ID_CLASSIFICACAO_PESAGEM, CARCACA1, CARCACA2, PESO1, PESO2,"
            " ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, ID_LOTE_ABATE, ID_ESPECIE_GADO, "
            "ID_TIPIFICACAO_CARCACA,"
            " ID_ENDERECO_ALMOXARIFADO, ORIGEM, MODIFICADO, TARA, ID_OCORRENCIA_ABATE, NOME_TERMINAL"
            " FROM VELTA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 20000 ORDER BY ID_CARCACA_PESAGEM"));
        rows.open();
        if (rows.recordCount() != kRows) {
            throw std::runtime_error("the weighings were not created");
        }
        g_rows = &rows;
        // Warm-up, and proof that both writers build the same document.
        if (nlohmann::ordered_json::parse(nossoJson().toStdString()) !=
            nlohmann::ordered_json::parse(nlohmannJson())) {
            throw std::runtime_error("the two JSON writers built different documents");
        }

        replay([] {}, [] {});  // warm-up

        FigureReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const JsonFigures json = medirJson();
        if (api.requestCount() < static_cast<std::size_t>(kLogs)) {
            throw std::runtime_error("the replays did not reach the fake API");
        }
        rows.close();
        db.reset();
        api.stop();
        benchmark::Shutdown();

        const double replay = reporter.medians["api_replay"];
        if (replay <= 0 || json.oursSeconds <= 0) {
            throw std::runtime_error("a benchmark did not run");
        }
        std::printf("FIGURE api_replay_1000_s %.2f s\n", replay);
        std::printf("FIGURE api_json_rows_per_s %.0f rows/s\n", kRows / json.oursSeconds);
        std::printf("FIGURE api_json_ratio %.2f ratio\n", json.ratio);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "api_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
