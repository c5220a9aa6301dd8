// The printer's host status on socket:// routes: the answer read in any split, each condition of
// the fake printer refusing a label before any byte of its program, the format taken in after it,
// a run whose printer runs out of paper half-way, printers that never read, and the query off.

#include "labels/printer_status.h"
#include "fake_printer.h"
#include "frame/settings.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/label_outcome.h"
#include "labels/label_runtime.h"
#include "labels/printer.h"
#include "labels/sent_not_confirmed.h"
#include "labels/socket_route.h"
#include "labels_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>

namespace velta::labels::test {
namespace {

using namespace std::chrono_literals;
using State = velta::tools::FakePrinter::State;

const QByteArray kReady =
    "\x02"
    "030,0,0,0609,000,0,0,0,000,0,0,0\x03\r\n\x02"
    "001,0,0,0,0,2,6,0,00000000,1,000\x03\r\n\x02"
    "1234,0\x03\r\n";

// --- The answer and its judgement --------------------------------------------------------

TEST(HostStatusReaderTest, AnAnswerSplitAnywhereReadsTheSame) {
    for (qsizetype cut = 0; cut <= kReady.size(); ++cut) {
        for (qsizetype cut2 = cut; cut2 <= kReady.size(); cut2 += 7) {
            HostStatusReader r;
            r.feed(kReady.left(cut));
            r.feed(kReady.mid(cut, cut2 - cut));
            ASSERT_EQ(r.feed(kReady.mid(cut2)), HostStatusReader::State::Complete) << cut << " " << cut2;
            EXPECT_TRUE(r.status().conditions().isEmpty());
        }
    }
    HostStatusReader r;
    EXPECT_EQ(r.feed(kReady.left(kReady.size() - 4)), HostStatusReader::State::Incomplete);  // truncated
}

TEST(HostStatusReaderTest, EachFlagIsItsConditionAndBadAnswersAreMalformed) {
    struct Case {
        const char* one;
        const char* two;
        QList<PrinterCondition> conditions;
        int formats;
        qint64 remaining;
    } cases[] = {
        {"030,1,0,0609,000,0,0,0,000,0,0,0",
         "001,0,0,0,0,2,6,0,00000000,1,000",
         {PrinterCondition::PaperOut},
         0,
         0},
        {"030,0,1,0609,002,0,0,1,000,0,0,0",
         "001,0,0,0,0,2,6,0,00000007,1,000",
         {PrinterCondition::Paused},
         2,
         7},
        {"030,0,0,0609,000,1,0,0,000,0,0,0",
         "001,0,0,0,0,2,6,0,00000000,1,000",
         {PrinterCondition::BufferFull},
         0,
         0},
        {"030,0,0,0609,000,0,0,0,000,1,0,0",
         "001,0,0,0,0,2,6,0,00000000,1,000",
         {PrinterCondition::CorruptMemory},
         0,
         0},
        {"030,0,0,0609,000,0,0,0,000,0,1,0",
         "001,0,0,0,0,2,6,0,00000000,1,000",
         {PrinterCondition::HeadTemperature},
         0,
         0},
        {"030,0,0,0609,000,0,0,0,000,0,0,1",
         "001,0,0,0,0,2,6,0,00000000,1,000",
         {PrinterCondition::HeadTemperature},
         0,
         0},
        {"030,0,0,0609,000,0,0,0,000,0,0,0",
         "001,0,1,0,0,2,6,0,00000000,1,000",
         {PrinterCondition::HeadOpen},
         0,
         0},
        {"030,0,0,0609,000,0,0,0,000,0,0,0",
         "001,0,0,1,0,2,6,0,00000000,1,000",
         {PrinterCondition::RibbonOut},
         0,
         0},
        {"030,1,1,0609,000,0,0,0,000,0,0,0",
         "001,0,1,0,0,2,6,0,00000000,1,000",
         {PrinterCondition::HeadOpen, PrinterCondition::PaperOut, PrinterCondition::Paused},
         0,
         0},
    };
    for (const Case& c : cases) {
        HostStatusReader r;
        const QByteArray answer =
            QByteArray("\x02") + c.one + "\x03\r\n\x02" + c.two + "\x03\r\n\x02" + "1234,0\x03\r\n";
        ASSERT_EQ(r.feed(answer), HostStatusReader::State::Complete) << c.one << " " << c.two;
        EXPECT_EQ(r.status().conditions(), c.conditions) << c.one << " " << c.two;
        EXPECT_EQ(r.status().formatsInBuffer, c.formats);
        EXPECT_EQ(r.status().labelsRemaining, c.remaining);
    }
    const QByteArray bad[] = {
        "x" + kReady,  // a byte outside the lines
        "\x02"
        "030,0,0\x03\r\n\x02"
        "001,0,0,0,0,2,6,0,00000000,1,000\x03\r\n\x02"
        "1\x03",                                                // too few fields
        QByteArray(kReady).replace("0609,000", "0609,0a0"),     // formats in the buffer not a number
        QByteArray(kReady).replace("030,0,0,", "030,2,0,"),     // a flag that is 2
        QByteArray(kReady).replace("001,0,0,0,", "001,0,0,,"),  // an empty field
        "\x02" + QByteArray(200, '0') + "\x03",                 // a line too long
        "\x02"
        "030\x02",  // a line inside a line
    };
    for (const QByteArray& b : bad) {
        HostStatusReader r;
        EXPECT_EQ(r.feed(b), HostStatusReader::State::Malformed) << r.receivedText().toStdString();
        EXPECT_FALSE(r.problem().isEmpty());
    }
    // Only the fields it reads are judged: letters or blank padding in the others are a status.
    const QByteArray unused[] = {
        QByteArray(kReady).replace("030,0,0,0609", "A3B,0,0,   9"),
        QByteArray(kReady).replace("0,0,000,0,0,0", "x,0,xyz,0,0,0"),
        QByteArray(kReady).replace("001,0,0,0,0,2,6,0", "ab ,-,0,0,Q,2,6, "),
        QByteArray(kReady).replace("1234,0", "ABCD,?"),
    };
    for (const QByteArray& b : unused) {
        HostStatusReader r;
        EXPECT_EQ(r.feed(b), HostStatusReader::State::Complete) << r.receivedText().toStdString();
        EXPECT_TRUE(r.status().printedAll());
        EXPECT_TRUE(r.status().conditions().isEmpty());
    }
}

TEST(HostStatusReaderTest, CopiesOfAProgramAndThePrinterKey) {
    EXPECT_EQ(labelCopies("^XA^FDa^FS^XZ"), 1);
    EXPECT_EQ(labelCopies("^XA^PQ5^XZ\r\n"), 5);
    EXPECT_EQ(labelCopies("^XA^PQ3,0,1,Y^XZ^XA^XZ^xa^pq2^xz"), 6);
    EXPECT_EQ(labelCopies("no format"), 1);
    EXPECT_EQ(labelCopies("^XA^PQ99999999999^XZ"), 100000);
    EXPECT_EQ(printerKey(QStringLiteral("socket://Zebra-1")), QStringLiteral("socket://zebra-1:9100"));
    EXPECT_EQ(printerKey(QStringLiteral("SOCKET://10.0.0.5:6101/?x=1")),
              QStringLiteral("socket://10.0.0.5:6101"));
}

// --- Over real sockets ---------------------------------------------------------------------

class PrinterStatusTest : public LabelsTest {
  protected:
    void SetUp() override {
        LabelsTest::SetUp();
        settingsPath_ = qEnvironmentVariable("VELTA_PCP_SETTINGS");
        QFile f(settingsPath_);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        settingsBefore_ = f.readAll();
        configurar({});
    }
    void TearDown() override {
        QFile f(settingsPath_);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(settingsBefore_);
        }
        f.close();
        velta::frame::Settings::reload();
        LabelsTest::TearDown();
    }
    // The fixture's settings and a [printer_status] group of these lines.
    void configurar(const QByteArray& linhas) {
        QFile f(settingsPath_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(settingsBefore_ + "\n[printer_status]\ntimeout_ms=" + QByteArray::number(kTimeoutMs) +
                "\nper_copy_ms=300\n" + linhas);
        f.close();
        velta::frame::Settings::reload();
    }
    bool terminou(std::chrono::milliseconds t = 30s) {
        return waitUntil([] { return runningLabelThreads() == 0; }, t);
    }
    // A record-and-field layout of one record whose one field is column "L" of the query.
    int layoutRegistros(const std::string& sql) {
        int id = addLayout(sql, "", "", 0);
        const std::string reg = std::to_string(id * 10);
        db.exec(
            "insert into velta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) "
            "values (" +
            reg + ", " + std::to_string(id) + ", 1, 0)");
        db.exec(
            "insert into velta_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, conteudo, nome, "
            "elimina_espaco_vazio) values (" +
            reg + ", 1, 'V', 'L', 'campo', 0)");
        return id;
    }
    // The same layout whose record is one format: "^XA^FD", the column, "^FS^XZ".
    int layoutRegistrosFormato(const std::string& sql) {
        const int id = layoutRegistros(sql);
        const std::string reg = std::to_string(id * 10);
        db.exec("update velta_ven.layout_exp_campo set ordem = 2 where id_layout_exp_registro = " + reg);
        for (const auto& [ordem, conteudo] : {std::pair{1, "^XA^FD"}, std::pair{3, "^FS^XZ"}}) {
            db.exec(
                "insert into velta_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, conteudo, "
                "nome, "
                "elimina_espaco_vazio) values (" +
                reg + ", " + std::to_string(ordem) + ", 'C', '" + conteudo + "', 'fixo', 0)");
        }
        return id;
    }
    std::string col(const std::string& sql) { return scalar(sql); }

    static constexpr int kTimeoutMs = 700;
    QString settingsPath_;
    QByteArray settingsBefore_;
};

QString recusa(const QString& porta, const char* condicao) {
    return QStringLiteral("Problemas ao abrir conexão com a porta ") + porta +
           QStringLiteral(" da impressora !\r") + QString::fromUtf8(condicao);
}

// Every condition: the send fails with the connection message and the condition, the technical
// text holds the status lines, and the printer received the query alone.
TEST_F(PrinterStatusTest, EachStateRefusesBeforeAnyByteOfTheProgram) {
    printer.setSlowAnswerMs(kTimeoutMs + 800);
    struct Case {
        State state;
        const char* condicao;
        const char* log;
    } cases[] = {
        // "~HS": "the printer will not send a response to the host if the printer is in one of
        // these conditions: MEDIA OUT, RIBBON OUT, HEAD OPEN" (ZPL II guide).
        {State::PaperOut, "A impressora não responde.", "not answering"},
        {State::RibbonOut, "A impressora não responde.", "not answering"},
        {State::HeadOpen, "A impressora não responde.", "not answering"},
        {State::Paused, "A impressora está em pausa.", "paused"},
        {State::BufferFull, "A memória de recepção da impressora está cheia.", "buffer full"},
        {State::Silent, "A impressora não responde.", "not answering"},
        {State::Slow, "A impressora não responde.", "not answering"},
        {State::NeverReads, "A impressora não responde.", "not answering"},
    };
    const QString porta = printerPort();
    for (const Case& c : cases) {
        SCOPED_TRACE(velta::tools::FakePrinter::stateName(c.state));
        printer.clear();
        printer.setState(c.state);
        const auto inicio = std::chrono::steady_clock::now();
        try {
            EnviarDadosImpressora(QStringLiteral("^XA^FDnao deve sair^FS^XZ"), porta);
            ADD_FAILURE() << "sent";
        } catch (const PrinterError& e) {
            EXPECT_EQ(e.message(), recusa(porta, c.condicao));
            EXPECT_TRUE(e.detail().contains(QLatin1String(c.log))) << e.detail().toStdString();
            EXPECT_EQ(e.technicalText(), e.detail());
            if (c.log != std::string("not answering")) {
                EXPECT_TRUE(e.detail().contains(QStringLiteral("<STX>030,"))) << e.detail().toStdString();
            }
        }
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(kTimeoutMs * 3));
        std::optional<PrinterStatusEntry> ultimo = lastPrinterStatus(porta);
        ASSERT_TRUE(ultimo.has_value());
        EXPECT_EQ(logName(*ultimo), QLatin1String(c.log));
        printer.setState(State::Ready);  // a printer that never read reads now, and sees the end
        auto j = jobs(1);
        ASSERT_EQ(j.size(), 1u);
        EXPECT_EQ(j[0].raw, "~HS");
        EXPECT_EQ(j[0].bytes, "");
    }
    EXPECT_EQ(printer.printedFormats(), 0u);

    // Ready again: the program, then the query that finds it taken in.
    printer.clear();
    EnviarDadosImpressora(QStringLiteral("^XA^FDsai^FS^XZ"), porta);
    auto j = jobs(1);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].raw, "~HS^XA^FDsai^FS^XZ\r\n~HS");
    EXPECT_EQ(j[0].bytes, "^XA^FDsai^FS^XZ\r\n");
    EXPECT_EQ(logName(*lastPrinterStatus(porta)), QStringLiteral("ready"));
    EXPECT_EQ(queryPrinterStatus(porta, 1000).readiness, PrinterReadiness::Ready);
}

// A printer that takes the program and never confirms it printed: once every byte has left the
// send is no failure but a label sent, not confirmed, noted after the wait for the copies has
// passed, to the full bound; the label file route shows no failure either.
TEST_F(PrinterStatusTest, AFormatNeverConfirmedIsSentNotConfirmedAfterTheFullBound) {
    printer.setState(State::Holding);
    const QString porta = printerPort();
    takeSentNotConfirmed();
    const auto inicio = std::chrono::steady_clock::now();
    EnviarDadosImpressora(QStringLiteral("^XA^PQ2^FDretida^FS^XZ"), porta);
    // The bound: one answer's wait plus 300 ms for each of the two copies.
    const auto esperou = std::chrono::steady_clock::now() - inicio;
    EXPECT_GE(esperou, std::chrono::milliseconds(kTimeoutMs + 600));
    EXPECT_LT(esperou, std::chrono::milliseconds(kTimeoutMs * 3 + 600));
    QList<SentNotConfirmed> notas = takeSentNotConfirmed();
    ASSERT_EQ(notas.size(), 1);
    EXPECT_EQ(notas[0].port, porta);
    EXPECT_EQ(notas[0].reason, QStringLiteral("A impressora não processou a etiqueta."));
    EXPECT_TRUE(notas[0].detail.contains(QStringLiteral("format not taken in")))
        << notas[0].detail.toStdString();
    EXPECT_TRUE(takeSentNotConfirmed().isEmpty());
    auto j = jobs(1);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].bytes, "^XA^PQ2^FDretida^FS^XZ\r\n");
    EXPECT_GE(j[0].statusQueries, 3);

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("etiqueta_1"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("^XA^FDarquivo^FS^XZ\r\n");
    f.close();
    std::vector<Message> shown;
    EXPECT_FALSE(EnviarArquivoPorta(arquivo, porta, [&](const QString& t, int sz, bool e) {
        shown.push_back({t, sz, e});
    }));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(takeSentNotConfirmed().size(), 1);
}

// After every byte has left, the printer's answers decide between printed and sent, not
// confirmed: a printer that stops answering (late, or out of paper after the labels it printed, as
// documented), a partial format still in its buffer, labels remaining of the batch within the bound
// of the copies (per_copy_ms 300 each) or beyond it.
TEST_F(PrinterStatusTest, TheAfterSendRules) {
    struct Case {
        const char* nome;
        State state;
        int labelMs;
        int paperOutAfter;
        const char* programa;
        const char* motivo;  // nullptr: printed, confirmed
        std::uint64_t etiquetas;
    } cases[] = {
        {"ready, three copies", State::Ready, 0, 0, "^XA^PQ3^FDa^FS^XZ", nullptr, 3},
        {"copies printing within the bound", State::Ready, 150, 0, "^XA^PQ3^FDb^FS^XZ", nullptr, 3},
        {"copies printing beyond the bound", State::Ready, 2000, 0, "^XA^PQ3^FDc^FS^XZ",
         "A impressora não processou a etiqueta.", 1},
        {"a partial format", State::Ready, 0, 0, "^XA^FDsem fim", "A impressora não processou a etiqueta.",
         0},
        {"answers late after the format", State::AnswersLate, 0, 0, "^XA^FDd^FS^XZ",
         "A impressora não responde.", 1},
        {"out of paper after the first copy", State::PaperOutAfter, 0, 1, "^XA^PQ2^FDe^FS^XZ",
         "A impressora não responde.", 1},
    };
    printer.setSlowAnswerMs(kTimeoutMs + 500);
    const QString porta = printerPort();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        printer.setLabelMs(c.labelMs);
        if (c.state == State::PaperOutAfter) {
            printer.setPaperOutAfter(c.paperOutAfter);
        } else {
            printer.setState(c.state);
        }
        takeSentNotConfirmed();
        const std::uint64_t antes = printer.printedLabels();
        EnviarDadosImpressora(QString::fromLatin1(c.programa), porta);  // never a failed send
        const QList<SentNotConfirmed> notas = takeSentNotConfirmed();
        if (c.motivo == nullptr) {
            EXPECT_TRUE(notas.isEmpty()) << notas.value(0).detail.toStdString();
            EXPECT_EQ(logName(*lastPrinterStatus(porta)), QStringLiteral("ready"));
        } else {
            ASSERT_EQ(notas.size(), 1);
            EXPECT_EQ(notas[0].reason, QString::fromUtf8(c.motivo));
            EXPECT_EQ(notas[0].port, porta);
        }
        EXPECT_EQ(printer.printedLabels() - antes, c.etiquetas);
        // Whatever it still holds prints once it can.
        printer.setLabelMs(0);
        printer.setState(State::Ready);
        EXPECT_TRUE(waitUntil([&] { return printer.heldFormats() == 0; }, 10s));
    }
}

// A printer that pauses as the program arrives: the label is sent, not confirmed, for every kind
// of layout. Its box stays, nothing is compensated, nothing counts as printed, and the outcome
// (or, without one, the operator's message) names the box and the printer; the run ends there.
TEST_F(PrinterStatusTest, APrinterPausedAfterTheProgramLeavesTheLabelSentNotConfirmed) {
    std::atomic<int> respostas{0};
    printer.stop();  // the hook is set while the printer's thread does not run
    printer.onStatusAnswer = [&](const velta::tools::FakePrinter::Connection&) {
        if (++respostas == 1) {  // the answer before the program
            printer.setState(State::Paused);
        }
    };
    printer.start();
    struct Case {
        const char* nome;
        bool modelo;
        bool outcome;
    } cases[] = {
        {"template, outcome", true, true},
        {"record-and-field, outcome", false, true},
        {"template, message", true, false},
        {"record-and-field, message", false, false},
    };
    int caixas = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        respostas = 0;
        printer.setState(State::Ready);
        messages_.clear();
        const int id =
            c.modelo ? addLayout(R"(select 'pausa' as "L", :NUMERO_CAIXA as "CX")", "^XA^FD<<L>><<CX>>^FS^XZ")
                     : layoutRegistrosFormato(R"(select 'pausa' as "L")");
        TEtiqueta e = pedidoCaixa(id);
        e.qtdEtiquetas = 3;
        if (c.outcome) {
            e.outcome = std::make_shared<LabelOutcome>();
        }
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        ASSERT_TRUE(terminou());
        ++caixas;
        EXPECT_EQ(col("select count(*) from velta_pcp.lote_entrada where sequencial_produto = 6 and peso = "
                      "12.345"),
                  std::to_string(caixas));
        EXPECT_EQ(col("select count(*) from velta_pcp.lote_entrada_nao_impresso"), "0");
        const std::string caixa = col("select max(numero_caixa) from velta_pcp.lote_entrada");
        const QString porta = printerPort();
        if (c.outcome) {
            EXPECT_EQ(e.outcome->printedCount(), 0);
            EXPECT_EQ(e.outcome->failure(), QString());
            const QList<SentNotConfirmed> nc = e.outcome->notConfirmedSends();
            ASSERT_EQ(nc.size(), 1);
            EXPECT_EQ(nc[0].port, porta);
            EXPECT_EQ(nc[0].reason, QStringLiteral("A impressora está em pausa."));
        } else {
            ASSERT_EQ(messages_.size(), 1u);
            EXPECT_EQ(
                messages_[0].text,
                QStringLiteral("A etiqueta ") + QString::fromStdString(caixa) +
                    QStringLiteral(" foi enviada à impressora ") + porta +
                    QStringLiteral(", mas a impressora não confirmou a impressão.\rA impressora está em "
                                   "pausa.\rVerifique na impressora se a etiqueta saiu antes de "
                                   "imprimi-la novamente."));
        }
        EXPECT_FALSE(printer.waitForConnections(2, 200ms));  // one label of the three, then the end
        printer.clear();
    }
}

// A run of 20 box labels whose printer runs out of paper after the seventh (and, as documented, no
// longer answers the status query): the run stops at the
// eighth, every earlier label printed and counted, the eighth's box kept (a template layout) and
// one message.
TEST_F(PrinterStatusTest, ARunStopsAtTheLabelThePrinterRefuses) {
    std::atomic<int> respostas{0};
    printer.stop();  // the hook is set while the printer's thread does not run
    printer.onStatusAnswer = [&](const velta::tools::FakePrinter::Connection&) {
        if (++respostas == 14) {  // the seventh label's answer after its program
            printer.setState(State::PaperOut);
        }
    };
    printer.start();
    int id = addLayout(R"(select :NUMERO_CAIXA as "CX")", "^XA^FD<<CX>>^FS^XZ");
    TEtiqueta e = pedidoCaixa(id);
    e.qtdEtiquetas = 20;
    e.outcome = std::make_shared<LabelOutcome>();
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    ASSERT_TRUE(e.outcome->finished());
    EXPECT_EQ(e.outcome->printedCount(), 7);
    EXPECT_EQ(e.outcome->failure(), recusa(printerPort(), "A impressora não responde."));
    auto j = jobs(8);
    ASSERT_EQ(j.size(), 8u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NE(j[i].bytes.find("^XA^FD"), std::string::npos) << i;
        EXPECT_EQ(j[i].statusQueries, 2) << i;
    }
    EXPECT_EQ(j[7].raw, "~HS");
    EXPECT_EQ(printer.printedFormats(), 7u);
    EXPECT_EQ(
        col("select count(*) from velta_pcp.lote_entrada where sequencial_produto = 6 and peso = 12.345"),
        "8");
    EXPECT_FALSE(printer.waitForConnections(9, 300ms));
}

// A printer that takes connections and never reads: never counted as printed, whether the program
// is small or larger than the socket buffers; a template keeps its box and tells the operator, a
// record-and-field label takes its box back with the print-failure motive.
TEST_F(PrinterStatusTest, APrinterThatNeverReadsIsNeverCountedAsPrinted) {
    printer.setState(State::NeverReads);
    struct Case {
        const char* nome;
        bool modelo;
        std::string sql;
    } cases[] = {
        {"template, small", true, R"(select 'pequena' as "L", :NUMERO_CAIXA as "CX")"},
        {"template, 8 MB", true, R"(select repeat('x', 8000000) as "L", :NUMERO_CAIXA as "CX")"},
        {"record-and-field, small", false, R"(select 'pequena' as "L")"},
        {"record-and-field, 8 MB", false,
         R"(select repeat('x', 130) || g as "L" from generate_series(1, 60000) g)"},
    };
    int caixas = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        messages_.clear();
        const int id = c.modelo ? addLayout(c.sql, "^XA^FD<<L>><<CX>>^FS^XZ") : layoutRegistros(c.sql);
        TEtiqueta e = pedidoCaixa(id);
        e.outcome = std::make_shared<LabelOutcome>();
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        ASSERT_TRUE(terminou(60s));
        caixas += c.modelo ? 1 : 0;  // a record-and-field label's box is taken back
        EXPECT_EQ(e.outcome->printedCount(), 0);
        const QString porta = printerPort();
        EXPECT_EQ(e.outcome->failure(),
                  c.modelo ? recusa(porta, "A impressora não responde.")
                           : QStringLiteral("Problemas ao abrir a porta ") + porta +
                                 QStringLiteral(" da impressora !\rA impressora não responde."));
        EXPECT_EQ(
            col("select count(*) from velta_pcp.lote_entrada where sequencial_produto = 6 and peso = 12.345"),
            std::to_string(caixas));
        EXPECT_EQ(col("select count(*) from velta_pcp.lote_entrada_nao_impresso where motivo = '04-Falha na "
                      "impressão'"),
                  c.modelo ? "0" : "1");
        db.exec("delete from velta_pcp.lote_entrada_nao_impresso");
    }
    EXPECT_EQ(printer.connectionCount(), 0u);
    printer.setState(State::Ready);
    auto j = jobs(4);
    for (const auto& c : j) {
        EXPECT_EQ(c.raw, "~HS");
    }
}

// The query off for the port: the label leaves as it did without it, even into a paused printer,
// and no query reaches the printer; another port keeps the query.
TEST_F(PrinterStatusTest, TheQueryOffForAPortSendsAsBefore) {
    const QString porta = printerPort();
    configurar(porta.toUtf8() + "=off\n");
    printer.setState(State::Paused);
    EnviarDadosImpressora(QStringLiteral("^XA^FDsem consulta^FS^XZ"), porta);
    auto j = jobs(1);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].raw, "^XA^FDsem consulta^FS^XZ\r\n");
    EXPECT_EQ(queryPrinterStatus(porta, 1000).readiness, PrinterReadiness::QueryOff);
    EXPECT_TRUE(statusCheckSettings(QStringLiteral("socket://127.0.0.1:1")).enabled);

    configurar("query=off\n");
    EXPECT_FALSE(statusCheckSettings(QStringLiteral("socket://127.0.0.1:1")).enabled);
    configurar("query=off\n" + porta.toUtf8() + "=on\n");
    EXPECT_TRUE(statusCheckSettings(porta).enabled);
    // A printer on 9100 has its key with or without the port, whichever way the request names it.
    for (const char* chave : {"socket://Zebra-1", "socket://zebra-1:9100"}) {
        SCOPED_TRACE(chave);
        configurar(QByteArray(chave) + "=off\n");
        EXPECT_FALSE(statusCheckSettings(QStringLiteral("socket://zebra-1")).enabled);
        EXPECT_FALSE(statusCheckSettings(QStringLiteral("socket://ZEBRA-1:9100")).enabled);
        EXPECT_TRUE(statusCheckSettings(QStringLiteral("socket://zebra-1:6101")).enabled);
    }
}

}  // namespace
}  // namespace velta::labels::test
