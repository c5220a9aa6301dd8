// Label threads: requests end to end through CriarEtq, the direct-printing lock, UI steps
// on the GUI thread, stopping.

#include "data/query.h"
#include "frame/settings.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/label_runtime.h"
#include "labels/screen_objects.h"
#include "labels_fixture.h"

#include <QTemporaryDir>

#include <QCoreApplication>
#include <QFile>
#include <QThread>

namespace velta::labels::test {
namespace {

using namespace std::chrono_literals;
using Connection = velta::tools::FakePrinter::Connection;

// Screen objects as the pre-label screens give them; they check they run on the GUI thread.
struct Tela : LabelProgressBar, LabelStatusBar, LabelConfirmationPanel {
    // The comma runs check() before the store. check() uses EXPECT, so a call from the wrong
    // thread fails the test, yet the value is still recorded and the run goes on.
    void setMaximum(int m) override { check(), maximum = m; }
    int position() const override { return pos; }
    void setPosition(int p) override { check(), pos = p; }
    void setSimpleText(const QString& t) override { check(), status.push_back(t); }
    void showAndRepaint() override { check(), ++shown; }
    void hide() override { check(), ++hidden; }
    void check() const { EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread()); }
    // -1 cannot come from a real progress step, so a test can tell a bar that was never touched
    // from one set to 0.
    int maximum = -1;
    int pos = -1;
    QStringList status;
    int shown = 0;
    int hidden = 0;
};

// Adds the helpers shared by the end-to-end tests: a test makes a layout, sends requests through
// CriarEtq, waits for the label threads to end and only then compares what reached the printer,
// the screen objects and the database.
class LabelThreadTest : public LabelsTest {
  protected:
    // A layout that prints the box number and the product code, one row.
    int marcador(const std::string& extra = "") {
        // extra is pasted into the select list, so it has to start with a comma. A column such as
        // pg_sleep(0.15) as "S" slows each label without changing its text, because the template
        // has no <<S>>.
        return addLayout(R"(select :NUMERO_CAIXA as "CX", :CODIGO_PRODUTO as "CP")" + extra, "<<CP>>:<<CX>>");
    }
    // Relies on a request's thread being counted by the time CriarEtq returns; otherwise the count
    // could read 0 before the work began. False means threads were still running after t.
    bool terminou(std::chrono::milliseconds t = 15s) {
        return waitUntil([] { return runningLabelThreads() == 0; }, t);
    }
    // One string per connection, in the order of c, so a single comparison checks the number of
    // labels, their order and their content.
    static std::vector<std::string> bytes(const std::vector<Connection>& c) {
        std::vector<std::string> r;
        for (const auto& x : c) {
            r.push_back(x.bytes);
        }
        return r;
    }
};

TEST_F(LabelThreadTest, PreLabelRequestPrintsRunsTheScreenStepsAndWritesOnlyTheDateOfUse) {
    int id = marcador();
    // The request keeps plain pointers to this object and to the list below, so both have to live
    // until the label thread has ended.
    Tela tela;
    TEtiqueta e = pedido(id);
    e.codigoProduto = QStringLiteral("P1");
    e.qtdEtiquetas = 0;  // counts as one
    e.BarraProgressao = &tela;
    e.BarraStatus = &tela;
    e.pnlConfirmaPesagem = &tela;
    // A list of the screen on the host's connection, reopened after the label.
    velta::data::Query resumo(dataBase.get());
    resumo.setSql(QStringLiteral(
        "select count(*) as usados from velta_ven.layout_exp where data_utilizacao is not null"));
    resumo.open();
    // Read before the request, because reopening the list replaces the row this value comes from.
    std::int64_t usadosAntes = resumo.field(0).asInteger();
    e.Q_Resumo = &resumo;
    std::string caixas = scalar("select count(*) from velta_pcp.lote_entrada");
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    // The template <<CP>>:<<CX>> filled with product P1 and the box number 0000777 of the
    // fixture's request, closed by CR LF.
    EXPECT_EQ(bytes(jobs(1)), std::vector<std::string>{"P1:0000777\r\n"});
    // The first text shows the quantity as requested, 0, while the second shows the 1 it counts
    // as.
    EXPECT_EQ(tela.status, QStringList({QStringLiteral("Etiquetas : 1 de 0"),
                                        QStringLiteral("Etiquetas Impressas: 1 de 1")}));
    EXPECT_EQ(tela.maximum, 1);
    EXPECT_EQ(tela.pos, 1);
    EXPECT_EQ(tela.shown, 1);
    EXPECT_EQ(tela.hidden, 1);
    EXPECT_TRUE(messages().empty());
    ASSERT_TRUE(resumo.isActive());
    // The layout was added by this test without a date of use, so the run raises the count by
    // exactly one. The new value shows only if the list was reopened after the date was written.
    EXPECT_EQ(resumo.field(0).asInteger(), usadosAntes + 1);
    EXPECT_EQ(scalar("select count(*) from velta_pcp.lote_entrada"), caixas);
    EXPECT_EQ(scalar("select count(*) from velta_ven.layout_exp where data_utilizacao is not null and "
                     "id_layout_exp = " +
                     std::to_string(id)),
              "1");
}

// After each label the screen's traceability list is reopened, and its production balance is
// reopened on the product it showed (or closed when nothing is left to show).
TEST_F(LabelThreadTest, TraceabilityAndBalanceListsAreReopenedAfterEachLabel) {
    // Picks out the boxes that these requests make. The checks below compare the count with feitas
    // and no starting value, so no such box may exist before the test.
    const std::string caixas =
        "(select count(*) from velta_pcp.lote_entrada where sequencial_produto = 6 "
        "and peso = 12.345)";
    velta::data::Query rastreabilidade(dataBase.get());
    rastreabilidade.setSql(QString::fromStdString("select " + caixas + " as n"));
    rastreabilidade.open();
    const struct Case {
        const char* nome;
        std::string saldo;   // the balance list
        const char* antes;   // its product before the run ("" : first row)
        const char* depois;  // the product shown afterwards ("" : list closed)
    } cases[] = {
        {"same product",
         "select c as \"CODIGO_PRODUTO\", " + caixas +
             " as n from (values ('A'), ('B'), ('C')) v(c) order by c",
         "B", "B"},
        {"nothing left", "select 'X' as \"CODIGO_PRODUTO\", 0 as n where " + caixas + " = 0", "", ""},
    };
    // Labels made so far over all the cases, not per case: boxes of an earlier case stay in the
    // table, so the traceability list must show 2 after the first case and 4 after the second.
    int feitas = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        velta::data::Query saldo(dataBase.get());
        saldo.setSql(QString::fromStdString(c.saldo));
        saldo.open();
        if (*c.antes) {
            // B is deliberately not the first row: a list that was reopened without going back to
            // its product would stand on A and fail the check below.
            ASSERT_TRUE(saldo.locate(QStringLiteral("CODIGO_PRODUTO"),
                                     velta::data::Variant(QString::fromUtf8(c.antes))));
        }
        TEtiqueta e = pedidoCaixa(marcador());
        // With two labels the lists are reopened twice, so the product has to survive a reopening
        // that follows another one.
        e.qtdEtiquetas = 2;
        e.Q_Rastreabilidade = &rastreabilidade;
        e.Q_SaldoProducao = &saldo;
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        ASSERT_TRUE(terminou());
        feitas += 2;
        EXPECT_TRUE(messages().empty());
        ASSERT_TRUE(rastreabilidade.isActive());
        EXPECT_EQ(rastreabilidade.field(0).asInteger(), feitas);
        if (*c.depois) {
            ASSERT_TRUE(saldo.isActive());
            EXPECT_EQ(saldo.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString(),
                      QString::fromUtf8(c.depois));
            // The product alone could be left over from before the run; the count proves that the
            // row was read again after the last box.
            EXPECT_EQ(saldo.fieldByName(QStringLiteral("n")).asInteger(), feitas);
        } else {
            EXPECT_FALSE(saldo.isActive());
        }
    }
}

TEST_F(LabelThreadTest, TemplateRequestPrintsToCupsAndToAFile) {
    ASSERT_FALSE(cupsDir().empty());
    int id = marcador();
    // The folder is deleted with this object, so it has to outlive both the label thread and the
    // reading of the file.
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("porta.prn"));
    TEtiqueta paraCups = pedido(id);
    paraCups.portaImpressora = QStringLiteral("GENERIC");
    // A product code that no other request here uses lets cupsJobWith find this job among those in
    // the queue.
    paraCups.codigoProduto = QStringLiteral("via-cups-thread");
    TEtiqueta paraArquivo = pedido(id);
    paraArquivo.portaImpressora = file;
    paraArquivo.codigoProduto = QStringLiteral("via-arquivo");
    TGeraEtiquetaTesteira::CriarEtq(paraCups, false);
    TGeraEtiquetaTesteira::CriarEtq(paraArquivo, false);
    ASSERT_TRUE(terminou());
    // The streamed text is evaluated only when the check fails, which is when there is a message 0
    // to read.
    EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    EXPECT_EQ(cupsJobWith("zebra", "via-cups-thread"), "via-cups-thread:0000777");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("via-arquivo:0000777\r\n"));
}

TEST_F(LabelThreadTest, IsentoInAnyCaseIsNeverRenumbered) {
    int id = marcador();
    TEtiqueta e = pedido(id);
    e.numeroCaixa = QStringLiteral("isento");
    e.qtdEtiquetas = 3;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    // Nothing stands before the colon because the request has no product code. The text keeps its
    // lower case, so the word is matched without regard to case but printed as given.
    EXPECT_EQ(bytes(jobs(3)), (std::vector<std::string>{":isento\r\n", ":isento\r\n", ":isento\r\n"}));
}

TEST_F(LabelThreadTest, GivenBoxNumberKeepsTheFirstLabelAndRenumbersTheOthers) {
    // setval marks 1233 as used, so the next number drawn is 1234. The first label keeps the given
    // 0000777 and draws none; the second and third get 00001234 and 00001235, padded to eight
    // digits.
    db.exec("select setval('velta_pcp.sq_numero_caixa', 1233)");
    int id = marcador();
    TEtiqueta e = pedido(id);
    e.qtdEtiquetas = 3;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    EXPECT_EQ(bytes(jobs(3)), (std::vector<std::string>{":0000777\r\n", ":00001234\r\n", ":00001235\r\n"}));
}

TEST_F(LabelThreadTest, SecondaryLayoutBelowOneCountsAsNone) {
    int primario = marcador();
    int secundario = addLayout("select 1", "SECUNDARIA");
    // The secondary layout id is a double: 0.9 is above zero but still means no layout, while a
    // real id adds one more program after the primary label.
    struct Case {
        double secundaria;
        std::vector<std::string> expected;
    } cases[] = {{0.9, {":0000777\r\n"}},
                 {static_cast<double>(secundario), {":0000777\r\n", "SECUNDARIA\r\n"}}};
    for (const Case& c : cases) {
        // Drops the connections of the case before, so that jobs() sees only the labels of this
        // one.
        printer.clear();
        TEtiqueta e = pedido(primario);
        e.idLayoutImpressaoSecundaria = c.secundaria;
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        ASSERT_TRUE(terminou());
        EXPECT_EQ(bytes(jobs(c.expected.size())), c.expected) << c.secundaria;
    }
}

TEST_F(LabelThreadTest, InternalLabelRequestPrintsOneProgramWithProductAsCompanyAndTheCount) {
    int id = addLayout(R"(select :EMPRESA as "EMP", :QUANTIDADE_ETIQUETAS as "QTD", :CODIGO_BARRA as "CB")",
                       "<<EMP>>/<<QTD>>/<<CB>>");
    TEtiqueta e = pedido(id);
    e.codigoProduto = QStringLiteral("4711");
    e.codigoBarrasEtiquetaInterna = QStringLiteral("789");
    e.qtdEtiquetas = 5;
    TGeraEtiquetaTesteira::CriarEtq(e, true);
    ASSERT_TRUE(terminou());
    EXPECT_EQ(bytes(jobs(1)), std::vector<std::string>{"4711/5/789\r\n"});
    // Five labels were asked for, but the count travels inside the single program (the 5 in
    // 4711/5/789), so a second connection within 300 ms would mean the label was repeated.
    EXPECT_FALSE(printer.waitForConnections(2, 300ms));
}

TEST_F(LabelThreadTest, DirectRequestsRunInRequestOrderWhileASpoolerRequestRunsAtOnce) {
    // Each label takes a while, so the requests overlap in time.
    int id = marcador(R"(, pg_sleep(0.15) as "S")");
    auto request = [&](const char* product, bool spooler) {
        TEtiqueta e = pedido(id);
        e.codigoProduto = QString::fromLatin1(product);
        e.numeroCaixa = QStringLiteral("ISENTO");
        e.qtdEtiquetas = 2;
        e.usaSpoolImpressora = spooler;
        TGeraEtiquetaTesteira::CriarEtq(e, false);
    };
    request("A", false);
    request("B", false);
    request("C", false);
    request("S", true);
    ASSERT_TRUE(terminou());
    auto j = jobs(8);
    ASSERT_EQ(j.size(), 8u);
    std::string direct;
    // Starts at the latest possible time so that min() picks the first spooler label; if none
    // arrived, it stays there and the last check fails.
    auto spoolerOpened = std::chrono::steady_clock::time_point::max();
    for (const auto& c : j) {
        if (c.bytes[0] == 'S') {
            spoolerOpened = std::min(spoolerOpened, c.opened);
        } else {
            // The template begins with the product code, so the first byte of a job names its
            // request.
            direct += c.bytes[0];
        }
    }
    EXPECT_EQ(direct, "AABBCC");  // one request after the other, in request order
    // The spooler request did not wait for the direct ones: it printed while A ran.
    std::chrono::steady_clock::time_point lastOfA{};
    for (const auto& c : j) {
        if (c.bytes[0] == 'A') {
            lastOfA = std::max(lastOfA, c.closed);
        }
    }
    // A sleeps at least 2 x 0.15 s over its two labels, while the first label of S needs only one
    // such sleep. Had S queued behind the direct requests, it would have opened after A's last
    // connection closed.
    EXPECT_LT(spoolerOpened, lastOfA);
}

TEST_F(LabelThreadTest, MessageWaitsForTheUserWhileTheLockStaysHeld) {
    int id = marcador();
    // No layout has this id, so the request ends in a message to the user instead of a label.
    TEtiqueta semLayout = pedido(4343);
    TEtiqueta outro = pedido(id);
    outro.codigoProduto = QStringLiteral("depois");
    // Starts at a value that cannot pass for 0, so the check below fails if the message is never
    // shown.
    std::size_t printedWhileShown = 99;
    onMessage = [&](const Message&) {
        // The user reads for a while; the other direct request must not print meanwhile.
        waitUntil([] { return false; }, 500ms);
        printedWhileShown = printer.settledConnectionCount();
    };
    TGeraEtiquetaTesteira::CriarEtq(semLayout, false);
    TGeraEtiquetaTesteira::CriarEtq(outro, false);
    ASSERT_TRUE(terminou());
    EXPECT_EQ(printedWhileShown, 0u);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Verifique a existência do Layout Informado(4343)!"));
    EXPECT_EQ(messages()[0].fontSize, 20);
    EXPECT_TRUE(messages()[0].errorSound);
    // Once the message is closed the failed request gives up the lock, and the waiting one prints
    // as usual.
    EXPECT_EQ(bytes(jobs(1)), std::vector<std::string>{"depois:0000777\r\n"});
}

// The settings file with another confirmation pause, for as long as it lives.
class PausaConfirmacao {
  public:
    // Keeps the old text for the destructor, then replaces the whole file. The printer timeout has
    // to be written again because truncating drops it, and reload() comes after close() so that it
    // reads the finished file.
    explicit PausaConfirmacao(int ms) : path_(qEnvironmentVariable("VELTA_PCP_SETTINGS")) {
        QFile f(path_);
        f.open(QIODevice::ReadOnly);
        old_ = f.readAll();
        f.close();
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("[labels]\nconfirmation_pause_ms=" + QByteArray::number(ms) +
                "\nprinter_timeout_ms=" + QByteArray::number(kPrinterTimeoutMs) + "\n");
        f.close();
        velta::frame::Settings::reload();
    }
    // Puts the old text back and reloads it, so later tests get their own pause. Label threads
    // should have ended by then, or they could see the settings change during a run.
    ~PausaConfirmacao() {
        QFile f(path_);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(old_);
        f.close();
        velta::frame::Settings::reload();
    }
    // A copy would write the old text back a second time, possibly while another pause is in
    // force.
    PausaConfirmacao(const PausaConfirmacao&) = delete;
    PausaConfirmacao& operator=(const PausaConfirmacao&) = delete;

  private:
    QString path_;
    QByteArray old_;
};

// The lock stays held through the confirmation pause: another direct request prints only once
// the whole run, pauses included, is over.
TEST_F(LabelThreadTest, DirectPrintingLockIsHeldThroughTheConfirmationPause) {
    PausaConfirmacao pausa(400);
    int id = marcador();
    struct Painel : Tela {
        // Has to be set before the request starts: calling an empty std::function throws.
        std::function<void()> aoOcultar;
        void hide() override {
            Tela::hide();
            aoOcultar();
        }
    } painel;
    std::vector<std::size_t> impressasAoOcultar;
    // Counts at the moment of hiding, while A still holds the lock. Had B printed during a pause,
    // its label would be in the count and the {1, 2} expected below would become larger.
    painel.aoOcultar = [&] { impressasAoOcultar.push_back(printer.settledConnectionCount()); };
    TEtiqueta a = pedido(id);
    a.numeroCaixa = QStringLiteral("ISENTO");
    a.codigoProduto = QStringLiteral("A");
    a.qtdEtiquetas = 2;
    a.pnlConfirmaPesagem = &painel;
    TEtiqueta b = pedido(id);
    b.numeroCaixa = QStringLiteral("ISENTO");
    b.codigoProduto = QStringLiteral("B");
    TGeraEtiquetaTesteira::CriarEtq(a, false);
    TGeraEtiquetaTesteira::CriarEtq(b, false);
    ASSERT_TRUE(terminou());
    // Each hide comes after a full pause; by then only A's labels may have printed.
    EXPECT_EQ(impressasAoOcultar, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(bytes(jobs(3)), (std::vector<std::string>{"A:ISENTO\r\n", "A:ISENTO\r\n", "B:ISENTO\r\n"}));
}

// The confirmation pause itself: after each label printed the panel shows for the configured time
// before the next label; a label that did not print (nothing listens on its port) shows no panel
// and makes no pause.
TEST_F(LabelThreadTest, TheConfirmationPauseFollowsEachPrintedLabelForItsLength) {
    constexpr int kPausaMs = 500;
    PausaConfirmacao pausa(kPausaMs);
    struct Painel : Tela {
        std::vector<std::chrono::steady_clock::time_point> mostrado, ocultado;
        void showAndRepaint() override {
            // The base call keeps the thread check and the counter; the time is taken after it,
            // here and in hide(), so both ends are measured alike.
            Tela::showAndRepaint();
            mostrado.push_back(std::chrono::steady_clock::now());
        }
        void hide() override {
            Tela::hide();
            ocultado.push_back(std::chrono::steady_clock::now());
        }
    } painel;
    TEtiqueta e = pedido(marcador());
    e.numeroCaixa = QStringLiteral("ISENTO");
    e.qtdEtiquetas = 2;
    e.pnlConfirmaPesagem = &painel;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    ASSERT_EQ(painel.mostrado.size(), 2u);
    ASSERT_EQ(painel.ocultado.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Only a lower bound is checked: a loaded machine can stretch the pause but must not
        // shorten it.
        EXPECT_GE(painel.ocultado[i] - painel.mostrado[i], std::chrono::milliseconds(kPausaMs)) << i;
    }
    auto j = jobs(2);
    ASSERT_EQ(j.size(), 2u);
    // Ties the pause to the printing itself: the second label may not even open its connection
    // until the first panel has had its full time.
    EXPECT_GE(j[1].opened - painel.mostrado[0], std::chrono::milliseconds(kPausaMs));

    // A fresh panel, so its counters start at 0 and do not include the two labels above.
    Painel semImpressao;
    TEtiqueta falha = pedido(marcador());
    falha.numeroCaixa = QStringLiteral("ISENTO");
    falha.portaImpressora = QStringLiteral("socket://127.0.0.1:1");
    falha.pnlConfirmaPesagem = &semImpressao;
    TGeraEtiquetaTesteira::CriarEtq(falha, false);
    ASSERT_TRUE(terminou());
    EXPECT_EQ(semImpressao.shown, 0);
    EXPECT_EQ(semImpressao.hidden, 0);
}

TEST_F(LabelThreadTest, StopDuringARunOfTwentyLabelsReturnsAndLeavesNoThread) {
    // Twenty labels take at least 20 x 0.05 s = 1 s, which leaves time for the stop to arrive in
    // the middle of the run.
    int id = marcador(R"(, pg_sleep(0.05) as "S")");
    Tela tela;
    TEtiqueta e = pedido(id);
    e.numeroCaixa = QStringLiteral("ISENTO");
    e.qtdEtiquetas = 20;
    e.BarraStatus = &tela;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    TEtiqueta waiting = pedido(id);  // waits for the lock: its wait is interrupted
    TGeraEtiquetaTesteira::CriarEtq(waiting, false);
    ASSERT_TRUE(waitUntil([&] { return printer.connectionCount() >= 2; }));
    stopAllLabelThreads();
    // Checked at once, without terminou(): stopAllLabelThreads() has to return only after the
    // threads have ended.
    EXPECT_EQ(runningLabelThreads(), 0);
    // Every label sent before the stop, counted: under load the printer takes in closed
    // connections well after their thread has ended.
    std::size_t printed = printer.settledConnectionCount();
    EXPECT_LT(printed, 20u);
    EXPECT_FALSE(printer.waitForConnections(printed + 1, 300ms));
}

// A label that fails validation makes no box and prints nothing; the progress still advances.
TEST_F(LabelThreadTest, LabelFailingValidationMakesNoBoxAndPrintsNothing) {
    int id = marcador();
    std::string caixas = scalar("select count(*) from velta_pcp.lote_entrada");
    // A rollback does not give sequence numbers back, so this can reveal a box that was made and
    // then undone, which the row count cannot.
    std::string sequencia = scalar("select last_value from velta_pcp.sq_lote_entrada");
    Tela tela;
    TEtiqueta e = pedido(id);
    e.validaTesteira = true;
    e.validaPeso = true;  // net weight 0: refused
    e.geraLoteEntrada = true;
    e.qtdEtiquetas = 2;
    e.BarraProgressao = &tela;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    ASSERT_EQ(messages().size(), 2u);  // one per label
    EXPECT_TRUE(messages()[0].errorSound);
    // Both refused labels still move the bar, so it ends at 2 of 2.
    EXPECT_EQ(tela.pos, 2);
    EXPECT_EQ(printer.connectionCount(), 0u);
    EXPECT_EQ(scalar("select count(*) from velta_pcp.lote_entrada"), caixas);
    EXPECT_EQ(scalar("select last_value from velta_pcp.sq_lote_entrada"), sequencia);
}

TEST_F(LabelThreadTest, FailedTemplateShowsItsErrorAndTheNextLabelGoesOn) {
    int id = addLayout("select 1 as \"N\"", "<<N>>");
    TEtiqueta e = pedido(id);
    e.numeroCaixa = QStringLiteral("ISENTO");
    // The folder does not exist, so the port file cannot be created and each label fails when it
    // opens its port.
    e.portaImpressora = QStringLiteral("/nao/existe/LPT1");
    e.qtdEtiquetas = 2;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    ASSERT_EQ(messages().size(), 2u);
    // The second message is the one examined, which shows that the run went on after the first
    // failure and reported the same cause in full.
    EXPECT_EQ(messages()[1].text,
              QStringLiteral("Problemas ao abrir conexão com a porta /nao/existe/LPT1 da impressora !\r"
                             "A pasta do arquivo não existe."));
    EXPECT_EQ(messages()[1].fontSize, 20);
}

// A record-and-field layout without fields writes one empty line: nothing to send, nothing wrong.
TEST_F(LabelThreadTest, RecordAndFieldLayoutWithoutFieldsSendsNothing) {
    int id = addLayout("select 1", "", "", 0);
    TGeraEtiquetaTesteira::CriarEtq(pedido(id), false);
    ASSERT_TRUE(terminou());
    EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    // Not even an empty job may reach the printer: the connection itself must not be opened.
    EXPECT_EQ(printer.connectionCount(), 0u);
}

}  // namespace
}  // namespace velta::labels::test
