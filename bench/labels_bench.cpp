// Label engine: one template label from hand-over to the printer.
//
// engine_label_ms: from CriarEtq (on the GUI thread) to the moment the fake printer has
//   the last byte of the label's program (it saw the end of the connection), for
//   single-label requests of a template layout sent over loopback, confirmation pause 0.
//   Median of 200 requests after 20 warm-up requests; one request at a time.
// engine_statements_per_label: statements sent by the data layer (all connections, BEGIN,
//   COMMIT and savepoints included) per label over the same 200 requests, hand-over
//   included.
//
// engine_record_label_ms: the same span for single-label requests of a record-and-field
//   layout in line mode (3 records, 12 fields: constants, a text, a number and a date
//   formatted by the database), no box, the label file sent to a socket:// port of the fake
//   printer. Median of 200 requests after 20 warm-up requests.
//
// Data: a fresh clone of the ERP template with one layout whose query binds four request
// values and whose template is a 40-line ZPL program, and one record-and-field layout over a
// query binding the same values; every request is the same.

#include "bench_db.h"
#include "data/database.h"
#include "data/query.h"
#include "fake_printer.h"
#include "frame/settings.h"
#include "labels/etiqueta.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/label_runtime.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool pumpUntil(const std::function<bool()>& pred) {
    auto end = Clock::now() + std::chrono::seconds(20);
    while (!pred()) {
        if (Clock::now() > end) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

std::string zplTemplate() {
    std::string t = "^XA^CI28\n^FO40,40^A0N,40,40^FD<<CP>> <<DESCR>>^FS\n";
    for (int i = 0; i < 36; ++i) {
        t += "^FO40," + std::to_string(90 + 20 * i) + "^A0N,18,18^FDLinha " + std::to_string(i) +
             " peso <<PESO>>^FS\n";
    }
    t += "^FO40,900^BY3^BCN,100,Y,N,N^FD<<CX>>^FS\n^XZ";
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir settingsDir;
    QString ini = settingsDir.filePath(QStringLiteral("velta_pcp.ini"));
    {
        FILE* f = std::fopen(ini.toLocal8Bit().constData(), "w");
        std::fputs("[labels]\nconfirmation_pause_ms=0\n", f);
        std::fclose(f);
    }
    ::setenv("VELTA_PCP_SETTINGS", ini.toLocal8Bit().constData(), 1);
    ::setenv("ClientName", "ESTACAO_BENCH", 1);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    velta::frame::Settings::reload();

    const std::string dbname = "labels_bench";
    {
        velta::data::Database admin;
        admin.open(QString::fromStdString(velta::bench::benchConninfo("postgres")));
        admin.executeDirect(QStringLiteral("drop database if exists labels_bench with (force)"));
        admin.executeDirect(QStringLiteral("create database labels_bench template velta_template"));
    }
    auto dataBase = std::make_unique<velta::data::Database>(QStringLiteral("Data_Base"));
    dataBase->open(QString::fromStdString(velta::bench::benchConninfo(dbname)));
    velta::data::executeSql(*dataBase, QStringLiteral("select velta.pkg_velta__set_empresa(1)"));
    velta::data::executeSql(
        *dataBase,
        QStringLiteral("insert into velta_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql, "
                       "layout_etiqueta) values (990, 'bench', 1, 1, :sql, :modelo)"),
        {{QStringLiteral("sql"),
          QStringLiteral("select :NUMERO_CAIXA as \"CX\", :CODIGO_PRODUTO as \"CP\", "
                         "to_char(:PESO, 'FM999990.000') as \"PESO\", 'Corte bovino resfriado' as \"DESCR\" "
                         "where :SEQUENCIAL_PRODUTO > 0"),
          velta::data::ParamType::Text},
         {QStringLiteral("modelo"), QString::fromStdString(zplTemplate()), velta::data::ParamType::Text}});

    velta::data::executeSql(
        *dataBase,
        QStringLiteral("insert into velta_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql) "
                       "values (991, 'bench registros', 1, 0, :sql)"),
        {{QStringLiteral("sql"),
          QStringLiteral("select cast(:NUMERO_CAIXA as varchar(30)) as \"CX\", "
                         "cast(:CODIGO_PRODUTO as varchar(20)) as \"CP\", :PESO as \"PESO\", "
                         ":DATA_PRODUCAO as \"DIA\""),
          velta::data::ParamType::Text}});
    velta::data::executeSql(
        *dataBase, QStringLiteral("insert into velta_ven.layout_exp_registro (id_layout_exp_registro, "
                                  "id_layout_exp, ordem, fixo) values (9911, 991, 1, 0), "
                                  "(9912, 991, 2, 1), (9913, 991, 3, 0)"));
    velta::data::executeSql(
        *dataBase,
        QStringLiteral(
            "insert into velta_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, formato, tamanho, "
            "conteudo, elimina_espaco_vazio) values "
            "(9911, 1, 'C', null, null, '^XA^CI28', 0), (9911, 2, 'C', null, null, '^FO40,40^A0N,40,40^FD', "
            "0), "
            "(9911, 3, 'V', null, null, 'CP', 1), (9911, 4, 'C', null, null, ' Corte bovino^FS', 0), "
            "(9912, 1, 'C', null, 20, '^FO40,90^FDPeso: ', 0), (9912, 2, 'V', '99990D000', 10, 'PESO', 0), "
            "(9912, 3, 'C', null, 4, ' kg ', 0), (9912, 4, 'V', 'DD/MM/YYYY', 10, 'DIA', 0), "
            "(9913, 1, 'C', null, null, '^FS^FO40,140^BY3^BCN,100,Y,N,N^FD', 0), "
            "(9913, 2, 'V', null, null, 'CX', 1), (9913, 3, 'C', null, null, '^FS', 0), "
            "(9913, 4, 'C', null, null, '^XZ', 0)"));

    velta::tools::FakePrinter printer;
    printer.start();

    velta::labels::TEtiqueta e;
    e.imprimeTesteira = true;
    e.portaImpressora = QStringLiteral("socket://127.0.0.1:%1").arg(printer.port());
    e.idLayoutImpressao = 990;
    e.idIdioma = 1;
    e.codigoEmpresa = 1;
    e.qtdEtiquetas = 1;
    e.numeroCaixa = QStringLiteral("0001234");
    e.codigoProduto = QStringLiteral("10020");
    e.sequencialProduto = 20;
    e.pesoLiquido = 18.455;

    auto one = [&](std::size_t done) -> double {
        auto start = Clock::now();
        velta::labels::TGeraEtiquetaTesteira::CriarEtq(e, false);
        // No screen objects: the request needs no GUI step, so the GUI thread may block.
        if (!printer.waitForConnections(done + 1, std::chrono::seconds(20)) ||
            !pumpUntil([] { return velta::labels::runningLabelThreads() == 0; })) {
            std::fprintf(stderr, "labels_bench: the label did not arrive\n");
            std::exit(1);
        }
        auto closed = printer.connections()[done].closed;
        return std::chrono::duration<double, std::milli>(closed - start).count();
    };

    std::size_t done = 0;
    for (int i = 0; i < 20; ++i) {
        one(done++);
    }
    const int runs = 200;
    std::vector<double> times;
    std::uint64_t before = velta::data::Database::totalStatementCount();
    for (int i = 0; i < runs; ++i) {
        times.push_back(one(done++));
    }
    std::uint64_t statements = velta::data::Database::totalStatementCount() - before;
    std::sort(times.begin(), times.end());
    double median = (times[runs / 2 - 1] + times[runs / 2]) / 2;

    std::printf("one label program (%zu bytes):\n%s\n", printer.connections().back().bytes.size(),
                printer.connections().back().bytes.c_str());

    // The record-and-field layout, same requests otherwise.
    e.idLayoutImpressao = 991;
    e.dataProducao = velta::data::DateTime::fromParts(2026, 3, 4);
    for (int i = 0; i < 20; ++i) {
        one(done++);
    }
    std::vector<double> registros;
    for (int i = 0; i < runs; ++i) {
        registros.push_back(one(done++));
    }
    std::sort(registros.begin(), registros.end());
    double medianaRegistros = (registros[runs / 2 - 1] + registros[runs / 2]) / 2;
    std::printf("one record-and-field label program (%zu bytes):\n%s\n",
                printer.connections().back().bytes.size(), printer.connections().back().bytes.c_str());
    std::printf("FIGURE engine_label_ms %.3f ms\n", median);
    std::printf("FIGURE engine_statements_per_label %.1f statements\n",
                static_cast<double>(statements) / runs);
    std::printf("FIGURE engine_record_label_ms %.3f ms\n", medianaRegistros);

    velta::labels::stopAllLabelThreads();
    dataBase.reset();
    {
        velta::data::Database admin;
        admin.open(QString::fromStdString(velta::bench::benchConninfo("postgres")));
        admin.executeDirect(QStringLiteral("drop database if exists labels_bench with (force)"));
    }
    return 0;
}
