// Label threads while the database is away: they wait for it (the settings' reconnect time) and
// then print, instead of failing their labels. Restarts its cluster (the second one of the
// test run, pg_restart).

#include "data/query.h"
#include "frame/settings.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/label_runtime.h"
#include "labels_fixture.h"
#include "support/settings_file.h"

#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace velta::labels::test {
namespace {

using namespace std::chrono_literals;

TEST_F(LabelsTest, LabelThreadsWaitForTheDatabaseThroughAnOutageAndThenPrint) {
    // A pause after each label leaves the request idle while the server goes away; the reconnect
    // time is the default (30 s).
    const velta::test::SettingsFile settings(
        "[labels]\nconfirmation_pause_ms=1500\nprinter_timeout_ms=2000\n");
    ASSERT_EQ(velta::frame::Settings::shared().reconnectTimeoutMs(), 30000);

    const int id =
        addLayout(R"(select :NUMERO_CAIXA as "CX", velta.pkg_velta__get_empresa() as "E")", "<<CX>>:<<E>>");
    TEtiqueta e = pedido(id);
    e.qtdEtiquetas = 3;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(waitUntil([&] { return printer.connectionCount() >= 1; }));
    // The first label is out; the server goes away for four seconds during the pause.
    std::thread outage([] { velta::test::restartTestCluster(4); });
    EXPECT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }, 60s));
    outage.join();

    const auto printed = jobs(3);
    ASSERT_EQ(printed.size(), 3u);
    for (const auto& job : printed) {
        // The company of the request, set again on the re-established connection.
        EXPECT_TRUE(job.bytes.size() > 4 && job.bytes.substr(job.bytes.size() - 4) == ":1\r\n") << job.bytes;
    }
    // The last two waited for the server.
    EXPECT_GE(printed[1].opened - printed[0].opened, 3s);
    EXPECT_TRUE(messages().empty());
}

// Numbers of the boxes in the programs at the printer ("^XA^FD<number>^FS^XZ" each), with the
// times each one was received.
std::map<std::string, int> numerosImpressos(const std::vector<velta::tools::FakePrinter::Connection>& c) {
    std::map<std::string, int> r;
    for (const auto& job : c) {
        const std::string inicio = "^XA^FD";
        const auto fim = job.bytes.find("^FS^XZ");
        EXPECT_EQ(job.bytes.rfind(inicio, 0), 0u) << job.bytes;
        if (job.bytes.rfind(inicio, 0) == 0 && fim != std::string::npos) {
            ++r[job.bytes.substr(inicio.size(), fim - inicio.size())];
        }
    }
    return r;
}

std::set<std::string> linhas(const std::string& texto) {
    std::set<std::string> r;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty()) {
            r.insert(l);
        }
    }
    return r;
}

// A fast shutdown of the server in the middle of a run of box labels in line mode (no pause):
// the process survives; every box number either has its box and its program at the printer,
// or no box and its motive; a label the run did not reach is told to the user; the next
// request works.
TEST_F(LabelsTest, FastShutdownDuringARunOfBoxLabelsLeavesNothingHalfWrittenNorLost) {
    const int id = addLayoutLinha(9500);
    const std::string ultimaAntes =
        scalar("select coalesce(max(id_lote_entrada), 0) from velta_pcp.lote_entrada");
    const std::string novas = "from velta_pcp.lote_entrada where id_lote_entrada > " + ultimaAntes;
    TEtiqueta e = pedidoCaixa(id);
    e.qtdEtiquetas = 200;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(waitUntil([&] { return printer.connectionCount() >= 20; }, 60s));
    velta::test::restartTestCluster(0.25);
    ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }, 120s));
    printer.settledConnectionCount();  // every program sent is taken in

    const std::map<std::string, int> impressos = numerosImpressos(printer.connections());
    const std::set<std::string> caixas = linhas(scalar("select string_agg(numero_caixa, chr(10)) " + novas));
    const std::set<std::string> motivos =
        linhas(scalar("select string_agg(numero_caixa || ' ' || left(motivo, 3), chr(10)) from "
                      "velta_pcp.lote_entrada_nao_impresso "
                      "where id_lote_entrada > " +
                      ultimaAntes));
    // Each program once, each for a box that exists; each box has its program.
    std::string semCaixa;
    for (const auto& [numero, vezes] : impressos) {
        EXPECT_EQ(vezes, 1) << numero;
        if (caixas.count(numero) == 0) {
            semCaixa += " '" + numero + "'";
        }
    }
    std::string semPrograma;
    for (const std::string& numero : caixas) {
        if (impressos.count(numero) == 0) {
            semPrograma += " " + numero;
        }
    }
    EXPECT_EQ(semCaixa, "") << "programs without their box";
    EXPECT_EQ(semPrograma, "") << "boxes without their program";
    EXPECT_EQ(scalar("select count(*) " + novas), std::to_string(caixas.size())) << "boxes without a number";
    // A box taken back has its motive and no program.
    for (const std::string& m : motivos) {
        const std::string numero = m.substr(0, m.find(' '));
        EXPECT_EQ(caixas.count(numero), 0u) << m;
        EXPECT_EQ(impressos.count(numero), 0u) << m;
    }
    // Labels the run did not produce are not lost unseen: the user was told why it stopped.
    const std::size_t feitas = caixas.size() + motivos.size();
    if (feitas < 200) {
        EXPECT_FALSE(messages().empty()) << feitas << " labels of 200 and no message";
    }
    for (const Message& m : messages()) {
        std::cout << "message: " << m.text.toStdString() << "\n";
    }
    std::cout << "printed " << caixas.size() << ", taken back " << motivos.size() << ", messages "
              << messages().size() << "\n";

    // A request after the restart works.
    printer.clear();
    messages_.clear();
    e.qtdEtiquetas = 3;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }, 60s));
    printer.settledConnectionCount();
    EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    EXPECT_EQ(numerosImpressos(printer.connections()).size(), 3u);
    EXPECT_EQ(scalar("select count(*) " + novas), std::to_string(caixas.size() + 3));
}

// A box made just before a long outage, whose shelf allocation the outage cuts: the compensation
// cannot reach the database within its retry time (the reconnect time, 5 s here: the label's
// statement and its compensation give up after at most twice that, well inside the 15 s outage). It is not
// forgotten: the operator is told which box waits, and the box is taken back with its motive as soon as the
// database answers again, without another request. Afterwards no box is without its label or its motive.
TEST_F(LabelsTest, CompensationCutByALongOutageIsSettledOnceTheDatabaseIsBack) {
    const velta::test::SettingsFile settings(
        "[labels]\nconfirmation_pause_ms=0\nprinter_timeout_ms=2000\nreconnect_timeout_s=5\n");

    db.exec(
        "insert into velta_pcp.prateleira (id_prateleira, numero_prateleira, sequencial_produto, corredor) "
        "values (700, 1, 6, 1);"
        "insert into velta_pcp.item_prateleira (id_item_prateleira, id_prateleira, ordem) values (7001, 700, "
        "1)");
    const int id = addLayout(R"(select :NUMERO_CAIXA as "CX")", "^XA^FD<<CX>>^FS^XZ");
    // The shelf set is held by another session: the allocation waits when the outage begins.
    velta::data::Database trava;
    trava.open(QString::fromStdString(db.conninfo()));
    trava.startTransaction();
    velta::data::executeSql(trava,
                            QStringLiteral("select pg_advisory_xact_lock(hashtext('velta_pcp.prateleira'), "
                                           "hashtext('P:6'))"));
    TEtiqueta e = pedidoCaixa(id);
    e.atualizaPrateleira = true;
    e.tipoPrateleira = QStringLiteral("P");
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(waitUntil([&] {
        return scalar("select count(*) from pg_locks where locktype = 'advisory' and not granted") == "1";
    }));
    const std::string caixa = scalar(
        "select id_lote_entrada || ' ' || numero_caixa from velta_pcp.lote_entrada "
        "where sequencial_produto = 6 and peso = 12.345");
    ASSERT_FALSE(caixa.empty());
    const std::string chave = caixa.substr(0, caixa.find(' '));
    const std::string numero = caixa.substr(caixa.find(' ') + 1);

    std::thread outage([] { velta::test::restartTestCluster(15); });
    // The operator learns which box waits while the database is still away.
    EXPECT_TRUE(waitUntil([&] { return !messages().empty(); }, 60s));
    outage.join();
    ASSERT_FALSE(messages().empty());
    EXPECT_TRUE(messages()[0].text.contains(QString::fromStdString(numero)) &&
                messages()[0].text.contains(QStringLiteral("aguarda o cancelamento")))
        << messages()[0].text.toStdString();
    // Settled once the database answers, with no other request.
    EXPECT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }, 60s));
    EXPECT_EQ(scalar("select count(*) from velta_pcp.lote_entrada where id_lote_entrada = " + chave), "0");
    EXPECT_EQ(
        scalar("select left(motivo, 3) from velta_pcp.lote_entrada_nao_impresso where id_lote_entrada = " +
               chave),
        "01-");
    EXPECT_EQ(scalar("select count(*) from velta_pcp.item_prateleira where id_prateleira = 700 and "
                     "id_lote_entrada is not null"),
              "0");
    EXPECT_EQ(printer.connectionCount(), 0u);
}

}  // namespace
}  // namespace velta::labels::test
