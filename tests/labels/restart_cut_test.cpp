// Statements of a label cut by a restart of the server while they run: within the reconnect time
// the label waits and goes on; past it every box has its label or its motive, the operator reads
// which box in the operator's language, and what cannot reach the database waits until it is
// back. Restarts its cluster (the second one of the test run, pg_restart).

#include "data/query.h"
#include "frame/settings.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/label_runtime.h"
#include "labels_fixture.h"
#include "support/settings_file.h"

#include <set>
#include <thread>

namespace velta::labels::test {
namespace {

using namespace std::chrono_literals;

class RestartCutTest : public LabelsTest {
  protected:
    // The boxes this test made (product 6, 12.345 kg as pedidoCaixa makes them).
    std::string caixas(const std::string& what) {
        return scalar("select " + what +
                      " from velta_pcp.lote_entrada where sequencial_produto = 6 and peso = 12.345");
    }
    // Waits until the server runs a statement holding `fragment` (seen from another session).
    bool emExecucao(const std::string& fragment) {
        return waitUntil([&] {
            return scalar("select count(*) from pg_stat_activity where state = 'active' and query like '%" +
                          fragment + "%' and pid <> pg_backend_pid()") != "0";
        });
    }
};

// The raw text of a lost connection never reaches the operator.
void semTextoTecnico(const std::vector<Message>& ms) {
    for (const Message& m : ms) {
        EXPECT_FALSE(m.text.contains(QStringLiteral("connection"), Qt::CaseInsensitive) ||
                     m.text.contains(QStringLiteral("terminating")) ||
                     m.text.contains(QStringLiteral("server")) || m.text.contains(QStringLiteral("PGSQL")))
            << m.text.toStdString();
    }
}

// A restart in the middle of a template's data query, far inside the reconnect time (30 s): the
// label waits for the server, reads its data again and prints; nothing is taken back.
TEST_F(RestartCutTest, ARestartThatCutsATemplatesDataQueryIsWaitedForAndTheLabelPrints) {
    const int id = addLayout(R"(select cast(:NUMERO_CAIXA as varchar(30)) as "CX" from pg_sleep(1.5))",
                             "^XA^FD<<CX>>^FS^XZ");
    TGeraEtiquetaTesteira::CriarEtq(pedidoCaixa(id), false);
    ASSERT_TRUE(emExecucao("pg_sleep(1.5)"));
    velta::test::restartTestCluster(1);
    ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }, 60s));
    EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    const std::string numero = caixas("string_agg(numero_caixa, ',')");
    ASSERT_FALSE(numero.empty());
    EXPECT_EQ(numero.find(','), std::string::npos) << numero;
    const auto j = jobs(1);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].bytes, "^XA^FD" + numero + "^FS^XZ\r\n");
    EXPECT_EQ(scalar("select count(*) from velta_pcp.lote_entrada_nao_impresso"), "0");
}

// The same cut with the server away longer than the reconnect time (2 s here): the label is not
// printed, the operator reads its box number and that the database could not be reached, and the
// box is taken back with its motive once the server is back (no box without label or motive).
TEST_F(RestartCutTest, ADataQueryCutPastTheReconnectTimeTakesItsBoxBackAndNamesIt) {
    const velta::test::SettingsFile settings(
        "[labels]\nconfirmation_pause_ms=0\nprinter_timeout_ms=2000\nreconnect_timeout_s=2\n");
    const int id = addLayout(R"(select cast(:NUMERO_CAIXA as varchar(30)) as "CX" from pg_sleep(1.5))",
                             "^XA^FD<<CX>>^FS^XZ");
    TEtiqueta e = pedidoCaixa(id);
    e.qtdEtiquetas = 3;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(emExecucao("pg_sleep(1.5)"));
    const std::string numero = caixas("max(numero_caixa)");
    std::thread outage([] { velta::test::restartTestCluster(10); });
    EXPECT_TRUE(waitUntil([&] { return !messages().empty(); }, 60s));
    outage.join();
    ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }, 60s));
    ASSERT_FALSE(messages().empty());
    EXPECT_TRUE(messages()[0].text.contains(QString::fromStdString(numero)) &&
                messages()[0].text.contains(QStringLiteral("O banco de dados não pôde ser alcançado")))
        << messages()[0].text.toStdString();
    semTextoTecnico(messages());
    EXPECT_EQ(caixas("count(*)"), "0");
    EXPECT_EQ(scalar("select string_agg(numero_caixa || ' ' || left(motivo, 3), ',') from "
                     "velta_pcp.lote_entrada_nao_impresso"),
              numero + " 03-");
    EXPECT_EQ(printer.connectionCount(), 0u);  // the run ended at the label that could not print
}

// Short restarts in the middle of a run of box labels (the server away 2 s, the reconnect time
// 30 s): whatever statement they cut, the run goes on and every label is made once.
TEST_F(RestartCutTest, AShortRestartDoesNotStopARunOfBoxLabels) {
    const int id = addLayout(R"(select cast(:NUMERO_CAIXA as varchar(30)) as "CX")", "^XA^FD<<CX>>^FS^XZ");
    TEtiqueta e = pedidoCaixa(id);
    e.qtdEtiquetas = 60;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    for (std::size_t depois : {5u, 25u}) {
        ASSERT_TRUE(waitUntil([&] { return printer.connectionCount() >= depois; }, 60s));
        velta::test::restartTestCluster(2);
    }
    ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }, 120s));
    EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    printer.settledConnectionCount();
    std::set<std::string> programas;
    for (const auto& job : printer.connections()) {
        programas.insert(job.bytes);
    }
    EXPECT_EQ(programas.size(), 60u);
    EXPECT_EQ(printer.connections().size(), 60u);
    EXPECT_EQ(caixas("count(distinct numero_caixa)"), "60");
    EXPECT_EQ(scalar("select count(*) from velta_pcp.lote_entrada_nao_impresso"), "0");
}

// The next box's number cannot be drawn (the server away longer than the reconnect time, 2 s
// here, during the pause after the first label): the run stops and says the database could not be
// reached; the second label never goes on with the first box's number.
TEST_F(RestartCutTest, ABoxNumberThatCannotBeDrawnStopsTheRunAndReusesNoNumber) {
    const velta::test::SettingsFile settings(
        "[labels]\nconfirmation_pause_ms=2000\nprinter_timeout_ms=2000\nreconnect_timeout_s=2\n");
    TEtiqueta e = pedidoCaixa(addLayout(R"(select :NUMERO_CAIXA as "CX")", "^XA^FD<<CX>>^FS^XZ"));
    e.qtdEtiquetas = 2;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(waitUntil([&] { return printer.connectionCount() >= 1; }));
    std::thread outage([] { velta::test::restartTestCluster(10); });
    EXPECT_TRUE(waitUntil([&] { return !messages().empty(); }, 60s));
    outage.join();
    ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }, 60s));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith(
                    QStringLiteral("Problemas ao gerar o número da caixa! A impressão foi interrompida. ")) &&
                messages()[0].text.contains(QStringLiteral("O banco de dados não pôde ser alcançado")))
        << messages()[0].text.toStdString();
    semTextoTecnico(messages());
    EXPECT_EQ(caixas("count(*)"), "1");  // the first label's box, printed
    EXPECT_EQ(scalar("select count(*) from velta_pcp.lote_entrada_nao_impresso"), "0");
    EXPECT_EQ(printer.connectionCount(), 1u);
}

// A second copy whose print fails while the server is away: the mark cannot be taken back then;
// it is kept pending like a compensation, the operator is told which box, and the mark is gone
// once the server is back. Its second-copy record stays.
TEST_F(RestartCutTest, ASecondCopyMarkOfAFailedCopyIsTakenBackOnceTheDatabaseIsBack) {
    const velta::test::SettingsFile settings(
        "[labels]\nconfirmation_pause_ms=0\nprinter_timeout_ms=2000\nreconnect_timeout_s=2\n"
        "[printer_status]\ntimeout_ms=3000\n");
    db.exec("insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa) values (7601, 'SV-QUEDA')");
    PortaQueNuncaLe porta;  // the printer never answers: the print fails after the status bound
    ASSERT_TRUE(porta.aberta());
    TEtiqueta sv = pedido(addLayout(R"(select :NUMERO_CAIXA as "CX")", "^XA^FD<<CX>>^FS^XZ"));
    sv.portaImpressora = porta.porta();
    sv.seta2ViaImpressa = true;
    sv.numeroCaixa = QStringLiteral("SV-QUEDA");
    sv.idLoteEntrada = 7601;
    TGeraEtiquetaTesteira::CriarEtq(sv, false);
    ASSERT_TRUE(waitUntil([&] {
        return scalar("select segunda_via from velta_pcp.lote_entrada where id_lote_entrada = 7601") == "1";
    }));
    std::thread outage([] { velta::test::restartTestCluster(10); });
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const Message& m : messages()) {
                if (m.text.contains(QStringLiteral("segunda via da caixa SV-QUEDA"))) {
                    return true;
                }
            }
            return false;
        },
        60s));
    outage.join();
    ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }, 60s));
    semTextoTecnico(messages());
    EXPECT_EQ(scalar("select segunda_via || ' ' || (select count(*) from velta_pcp.segunda_via where "
                     "id_lote_entrada = 7601) from velta_pcp.lote_entrada where id_lote_entrada = 7601"),
              "0 1");
}

// A line-mode box label whose send fails while the server is away: its compensation is cut, kept
// pending and settled once, with the motive of the attempt's first failure: one motive row.
TEST_F(RestartCutTest, AFailedSendWhoseCompensationIsCutLeavesOneMotiveRow) {
    const velta::test::SettingsFile settings(
        "[labels]\nconfirmation_pause_ms=0\nprinter_timeout_ms=2000\nreconnect_timeout_s=2\n"
        "[printer_status]\ntimeout_ms=3000\n");
    PortaQueNuncaLe porta;
    ASSERT_TRUE(porta.aberta());
    TEtiqueta e = pedidoCaixa(addLayoutLinha(9600));
    e.portaImpressora = porta.porta();
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(waitUntil([&] { return caixas("count(*)") == "1"; }));
    const std::string numero = caixas("max(numero_caixa)");
    std::thread outage([] { velta::test::restartTestCluster(10); });
    EXPECT_TRUE(waitUntil([&] { return !messages().empty(); }, 60s));
    outage.join();
    ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }, 60s));
    // After the printer's own message, the operator reads which box waits for its cancellation.
    std::vector<Message> daCaixa;
    for (const Message& m : messages()) {
        if (m.text.contains(QString::fromStdString(numero))) {
            daCaixa.push_back(m);
        }
    }
    EXPECT_FALSE(daCaixa.empty());
    semTextoTecnico(daCaixa);
    EXPECT_EQ(caixas("count(*)"), "0");
    EXPECT_EQ(scalar("select count(*) from velta_pcp.lote_entrada_nao_impresso where numero_caixa = '" +
                     numero + "'"),
              "1");
}

}  // namespace
}  // namespace velta::labels::test
