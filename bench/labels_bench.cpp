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
// engine_box_label_ms: the same span for single-label template requests that also validate
//   (a 'D' line's checks: order, lot, product, pieces, expiry date, weight and piece limits),
//   create the box with automatic production, add two slaughter lots and allocate a product
//   shelf slot; over 100,000 boxes of which 1,000 belong to the order. Median of 200 after 20.
// engine_box_statements_per_label: statements sent per such label (all connections).
// status_check_ms: the added cost per label of the printer's two status queries (~HS before the
//   program, ~HS after it until the format is taken in) on a socket:// route: the same 40-line
//   program sent with EnviarDadosImpressora to two fake printers over loopback, one with the
//   query on (the default) and one whose port turns it off, alternately; each send timed from
//   the call to the moment its printer saw the end of the connection. Median of 200 sends with
//   the query minus median of 200 without, after 20 warm-up sends of each. (The engine_* figures
//   above go through the default route, the query included.)
// shelf_alloc_ms_append / shelf_alloc_ms_wrap (shelf_alloc_ms: the slower of the two): one
//   allocation from the call to its commit, lock included, on 20 shelves of 500 slots: filling
//   shelves in order (append), and with every shelf's last slot taken (wrap). Median of 200.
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
#include "labels/printer.h"

#include <QCoreApplication>
#include <QDateTime>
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
    // Boxes: 100,000 of them, 1,000 of the demo order; shelves of product 1 for the labels.
    velta::data::executeSql(
        *dataBase,
        QStringLiteral(
            "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, "
            "sequencial_produto, peso, quantidade, producao, id_tabela_pcp, id_item_tabela_pcp) "
            "select 1000000 + g, 'B' || g, date_trunc('day', velta.sysdate()), 1 + g % 5, 20, 10, 1, "
            "case when g <= 1000 then 1 end, case when g <= 1000 then 1 end "
            "from generate_series(1, 100000) g"));
    velta::data::executeSql(
        *dataBase,
        QStringLiteral(
            "insert into velta_pcp.prateleira (id_prateleira, numero_prateleira, sequencial_produto, "
            "corredor) select 100 + g, g, 1, 1 + g % 3 from generate_series(1, 2) g"));
    velta::data::executeSql(
        *dataBase, QStringLiteral("insert into velta_pcp.item_prateleira (id_prateleira, ordem) select 100 + "
                                  "p, o from generate_series(1, 2) p, generate_series(1, 200) o"));
    velta::data::executeSql(*dataBase, QStringLiteral("analyze velta_pcp.lote_entrada"));
    velta::data::executeSql(*dataBase, QStringLiteral("analyze velta_pcp.item_prateleira"));
    // Box numbers clear of the demo boxes' numbers.
    velta::data::executeSql(*dataBase, QStringLiteral("select setval('velta_pcp.sq_numero_caixa', 5000000)"));
    velta::labels::TEtiqueta caixa = e;
    caixa.idLayoutImpressao = 990;
    caixa.sequencialProduto = 1;
    caixa.codigoProduto = QStringLiteral("100100");
    caixa.numeroCaixa.clear();
    caixa.idLinhaProducao = 1;
    caixa.validaTesteira = true;
    caixa.origemProcessoLinha = QStringLiteral("D");
    caixa.idTabelaPcp = 1;
    caixa.idItemTabelaPcp = 1;
    caixa.numeroLote = 5001;
    caixa.idParametroLote = 1;
    caixa.qtdPC = 10;
    caixa.validaPeso = true;
    caixa.validaQtdMinima = true;
    caixa.qtdPcMinima = 1;
    caixa.validaQtdMaxima = true;
    caixa.qtdPcMaxima = 50;
    caixa.validaPesoMinimoMaximo = true;
    caixa.pesoMinimo = 5;
    caixa.pesoMaximo = 30;
    caixa.validarDataValidade = true;
    caixa.dataProducao = velta::data::DateTime::fromQDateTime(QDateTime::currentDateTime());
    caixa.dataValidade = caixa.dataProducao.addDays(60);
    caixa.geraLoteEntrada = true;
    caixa.geraProducaoAutomatica = true;
    caixa.PreEtiquetasLeitura = QStringLiteral("0000009");
    caixa.PreEtiquetaQtdePecas = 10;
    caixa.atualizaLoteAbate = 1;
    caixa.atualizaPrateleira = true;
    caixa.tipoPrateleira = QStringLiteral("P");
    auto comLotes = [&caixa] {
        velta::labels::TEtiqueta c = caixa;
        c.listaLoteAbate.resize(2);
        c.listaLoteAbate[0].idLoteAbate = 1;
        c.listaLoteAbate[0].quantidadePeca = 6;
        c.listaLoteAbate[1].idLoteAbate = 2;
        c.listaLoteAbate[1].quantidadePeca = 4;
        return c;
    };
    e = comLotes();
    for (int i = 0; i < 20; ++i) {
        one(done++);
    }
    std::vector<double> caixas;
    std::uint64_t antesCaixas = velta::data::Database::totalStatementCount();
    for (int i = 0; i < runs; ++i) {
        caixas.push_back(one(done++));
    }
    std::uint64_t statementsCaixas = velta::data::Database::totalStatementCount() - antesCaixas;
    std::sort(caixas.begin(), caixas.end());
    double medianaCaixas = (caixas[runs / 2 - 1] + caixas[runs / 2]) / 2;
    std::printf("one box row: %s\n",
                velta::data::queryValue(
                    *dataBase, QStringLiteral("select row_to_json(l)::text from velta_pcp.lote_entrada l "
                                              "where producao = 1 and id_lote_entrada < 1000000 "
                                              "order by id_lote_entrada desc limit 1"))
                    .toString()
                    .toUtf8()
                    .constData());
    std::printf(
        "boxes made: %s, placed on shelves: %s\n",
        velta::data::queryValue(*dataBase, QStringLiteral("select count(*) from velta_pcp.lote_entrada "
                                                          "where id_lote_entrada < 1000000 and producao = 1"))
            .toString()
            .toUtf8()
            .constData(),
        velta::data::queryValue(*dataBase, QStringLiteral("select count(*) from velta_pcp.item_prateleira "
                                                          "where id_prateleira > 100 and id_lote_entrada "
                                                          "is not null"))
            .toString()
            .toUtf8()
            .constData());

    // Shelf allocation alone: 20 shelves of 500 slots of product 9001, boxes ready to place.
    velta::data::executeSql(
        *dataBase,
        QStringLiteral(
            "insert into velta_pcp.prateleira (id_prateleira, numero_prateleira, sequencial_produto, "
            "corredor) select 200 + g, g, 9001, 1 + g % 4 from generate_series(1, 20) g"));
    velta::data::executeSql(
        *dataBase, QStringLiteral("insert into velta_pcp.item_prateleira (id_prateleira, ordem) select 200 + "
                                  "p, o from generate_series(1, 20) p, generate_series(1, 500) o"));
    velta::data::executeSql(
        *dataBase, QStringLiteral("insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa) select "
                                  "3000000 + g, 'S' || g from generate_series(1, 600) g"));
    velta::data::executeSql(*dataBase, QStringLiteral("analyze velta_pcp.item_prateleira"));
    velta::data::executeSql(*dataBase, QStringLiteral("analyze velta_pcp.prateleira"));
    int caixaShelf = 0;
    auto alocar = [&]() -> double {
        ++caixaShelf;
        auto start = Clock::now();
        velta::data::executeSql(
            *dataBase, QStringLiteral("select velta_pcp.etiqueta__alocar_prateleira('P', 9001, :n)"),
            {{QStringLiteral("n"), QStringLiteral("S%1").arg(caixaShelf), velta::data::ParamType::Text}});
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    auto medianaDe = [&](int n) {
        std::vector<double> t;
        for (int i = 0; i < n; ++i) {
            t.push_back(alocar());
        }
        std::sort(t.begin(), t.end());
        return (t[n / 2 - 1] + t[n / 2]) / 2;
    };
    medianaDe(20);
    double append = medianaDe(runs);
    // Every shelf's last slot taken: the set is full and each allocation wraps.
    velta::data::executeSql(*dataBase,
                            QStringLiteral("update velta_pcp.item_prateleira set id_lote_entrada = 2999999 "
                                           "where id_prateleira > 200 and ordem = 500"));
    medianaDe(20);
    double wrap = medianaDe(runs);

    // The status queries alone: the same program to a printer with the query and one without.
    velta::tools::FakePrinter semConsulta;
    semConsulta.start();
    const QString portaCom = QStringLiteral("socket://127.0.0.1:%1").arg(printer.port());
    const QString portaSem = QStringLiteral("socket://127.0.0.1:%1").arg(semConsulta.port());
    {
        FILE* f = std::fopen(ini.toLocal8Bit().constData(), "a");
        std::fprintf(f, "[printer_status]\n%s=off\n", portaSem.toUtf8().constData());
        std::fclose(f);
    }
    velta::frame::Settings::reload();
    QString programa = QString::fromStdString(zplTemplate());
    programa.replace(QStringLiteral("<<CP>>"), QStringLiteral("10020"))
        .replace(QStringLiteral("<<DESCR>>"), QStringLiteral("Corte bovino resfriado"))
        .replace(QStringLiteral("<<PESO>>"), QStringLiteral("18.455"))
        .replace(QStringLiteral("<<CX>>"), QStringLiteral("0001234"));
    auto enviar = [&](const QString& porta, velta::tools::FakePrinter& p) -> double {
        const std::size_t antes = p.connectionCount();
        auto start = Clock::now();
        velta::labels::EnviarDadosImpressora(programa, porta);
        if (!p.waitForConnections(antes + 1, std::chrono::seconds(20))) {
            std::fprintf(stderr, "labels_bench: the program did not arrive\n");
            std::exit(1);
        }
        return std::chrono::duration<double, std::milli>(p.connections()[antes].closed - start).count();
    };
    std::vector<double> com;
    std::vector<double> sem;
    for (int i = 0; i < 20 + runs; ++i) {
        const double a = enviar(portaCom, printer);
        const double b = enviar(portaSem, semConsulta);
        if (i >= 20) {
            com.push_back(a);
            sem.push_back(b);
        }
    }
    std::sort(com.begin(), com.end());
    std::sort(sem.begin(), sem.end());
    const double medianaCom = (com[runs / 2 - 1] + com[runs / 2]) / 2;
    const double medianaSem = (sem[runs / 2 - 1] + sem[runs / 2]) / 2;
    std::printf("one send: %.3f ms with the status queries, %.3f ms without (%zu status queries seen)\n",
                medianaCom, medianaSem, static_cast<std::size_t>(printer.connections().back().statusQueries));
    semConsulta.stop();

    std::printf("FIGURE engine_label_ms %.3f ms\n", median);
    std::printf("FIGURE engine_statements_per_label %.1f statements\n",
                static_cast<double>(statements) / runs);
    std::printf("FIGURE engine_record_label_ms %.3f ms\n", medianaRegistros);
    std::printf("FIGURE engine_box_label_ms %.3f ms\n", medianaCaixas);
    std::printf("FIGURE engine_box_statements_per_label %.1f statements\n",
                static_cast<double>(statementsCaixas) / runs);
    std::printf("FIGURE shelf_alloc_ms_append %.3f ms\n", append);
    std::printf("FIGURE shelf_alloc_ms_wrap %.3f ms\n", wrap);
    std::printf("FIGURE shelf_alloc_ms %.3f ms\n", std::max(append, wrap));
    std::printf("FIGURE status_check_ms %.3f ms\n", medianaCom - medianaSem);

    velta::labels::stopAllLabelThreads();
    dataBase.reset();
    {
        velta::data::Database admin;
        admin.open(QString::fromStdString(velta::bench::benchConninfo("postgres")));
        admin.executeDirect(QStringLiteral("drop database if exists labels_bench with (force)"));
    }
    return 0;
}
