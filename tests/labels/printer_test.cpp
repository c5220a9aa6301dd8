// The printer routes: raw TCP, files and devices, CUPS raw and text jobs, bounds.

#include "labels/printer.h"
#include "labels/printer_io.h"
#include "labels/text_helpers.h"
#include "labels_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <chrono>

namespace velta::labels::test {
namespace {

using namespace std::chrono_literals;

// The printer routes need no database; the fake printer and the settings are enough.
class PrinterRoutesTest : public ::testing::Test {
  protected:
    void SetUp() override { printer.start(); }
    QString port() const { return QStringLiteral("socket://127.0.0.1:%1").arg(printer.port()); }
    velta::tools::FakePrinter printer;
    QTemporaryDir dir;
};

TEST_F(PrinterRoutesTest, TemplateTextReachesANetworkPrinterAsUtf8WithCrLf) {
    EnviarDadosImpressora(QStringLiteral("^XA^FDAção^FS^XZ"), port());
    ASSERT_TRUE(printer.waitForConnections(1, 5s));
    EXPECT_EQ(printer.connections()[0].bytes, "^XA^FDA\xC3\xA7\xC3\xA3o^FS^XZ\r\n");
}

TEST_F(PrinterRoutesTest, BlankTemplateSendsNothing) {
    EXPECT_NO_THROW(EnviarDadosImpressora(QStringLiteral("  \r\n \t "), port()));
    EXPECT_FALSE(printer.waitForConnections(1, 300ms));
}

TEST_F(PrinterRoutesTest, TemplateToAFileWritesUtf8AndCrLf) {
    QString path = dir.filePath(QStringLiteral("porta.prn"));
    EnviarDadosImpressora(QStringLiteral("^XA€^XZ"), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("^XA\xE2\x82\xAC^XZ\r\n"));
}

TEST_F(PrinterRoutesTest, LabelFileOfThreeLinesReachesThePortAsOneLineInWindows1252) {
    QString file = dir.filePath(QStringLiteral("etiqueta_123"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(toWindows1252(QStringLiteral("^XA\r\n^FDCoração€^FS\r\n^XZ\r\n")));
    f.close();
    std::vector<Message> shown;
    auto show = [&](const QString& t, int s, bool e) { shown.push_back({t, s, e}); };

    EXPECT_FALSE(EnviarArquivoPorta(file, port(), show));
    ASSERT_TRUE(printer.waitForConnections(1, 5s));
    EXPECT_EQ(printer.connections()[0].bytes, "^XA^FDCora\xE7\xE3o\x80^FS^XZ\r\n");
    EXPECT_TRUE(shown.empty());

    // The same file to a device name of the port map's kind: a plain file here.
    QString target = dir.filePath(QStringLiteral("lpt"));
    EXPECT_FALSE(EnviarArquivoPorta(file, target, show));
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("^XA^FDCora\xE7\xE3o\x80^FS^XZ\r\n"));
}

TEST_F(PrinterRoutesTest, LabelFileFailuresSayWhichStepFailed) {
    std::vector<Message> shown;
    auto show = [&](const QString& t, int s, bool e) { shown.push_back({t, s, e}); };
    // A missing file is an error without a message.
    EXPECT_TRUE(EnviarArquivoPorta(dir.filePath(QStringLiteral("nenhum")), port(), show));
    EXPECT_TRUE(shown.empty());

    QString file = dir.filePath(QStringLiteral("etiqueta_1"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("^XA^XZ\n");
    f.close();
    QString port = dir.filePath(QStringLiteral("sem-pasta/porta"));
    EXPECT_TRUE(EnviarArquivoPorta(file, port, show));
    ASSERT_EQ(shown.size(), 1u);
    // The operator reads the reason, not only the log.
    EXPECT_EQ(shown[0].text, QStringLiteral("Problemas ao abrir a porta ") + port +
                                 QStringLiteral(" da impressora !\rA pasta do arquivo não existe."));
    EXPECT_EQ(shown[0].fontSize, 20);
    EXPECT_TRUE(shown[0].errorSound);
}

TEST_F(PrinterRoutesTest, UnreachablePortRaisesTheConnectionMessage) {
    QString bad = dir.filePath(QStringLiteral("sem-pasta/LPT9"));
    try {
        EnviarDadosImpressora(QStringLiteral("^XA^XZ"), bad);
        FAIL() << "no error";
    } catch (const PrinterError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Problemas ao abrir conexão com a porta ") + bad +
                                   QStringLiteral(" da impressora !\rA pasta do arquivo não existe."));
    }
}

// A file route's failure tells the operator why, in the operator's language, after the send's
// message: a full device (writing to /dev/full) and a missing folder; a read-only file system
// reads the same way (its errno, EROFS, has its own text).
TEST_F(PrinterRoutesTest, FileRouteFailuresTellTheOperatorTheReason) {
    QString arquivo = dir.filePath(QStringLiteral("etiqueta_3"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("^XA^FDcheio^FS^XZ\r\n");
    }
    const struct Case {
        QString porta;
        QString mensagem;
    } cases[] = {
        {QStringLiteral("/dev/full"),
         QStringLiteral("Problemas ao enviar dados para a impressora !\rO disco está cheio.")},
        {dir.filePath(QStringLiteral("nao-ha/LPT1")),
         QStringLiteral("Problemas ao abrir a porta ") + dir.filePath(QStringLiteral("nao-ha/LPT1")) +
             QStringLiteral(" da impressora !\rA pasta do arquivo não existe.")},
    };
    for (const Case& c : cases) {
        std::vector<Message> shown;
        EXPECT_TRUE(EnviarArquivoPorta(arquivo, c.porta, [&](const QString& t, int sz, bool e) {
            shown.push_back({t, sz, e});
        }));
        ASSERT_EQ(shown.size(), 1u) << c.porta.toStdString();
        EXPECT_EQ(shown[0].text, c.mensagem);
    }
    EXPECT_EQ(velta::labels::io::fileCondition(EROFS),
              QStringLiteral("O sistema de arquivos é somente leitura."));
}

// A disk that fills up while a label is written: a small tmpfs when this process may mount one
// (ENOSPC), else a file-size limit on the process (EFBIG). Undone when it goes out of scope.
class FullDisk {
  public:
    explicit FullDisk(const QString& dir) : dir_(QFile::encodeName(dir)) {
        mounted_ = ::mount("tmpfs", dir_.constData(), "tmpfs", 0, "size=16k") == 0;
        if (!mounted_) {
            ::getrlimit(RLIMIT_FSIZE, &old_);
            rlimit small{16 * 1024, old_.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &small);
            oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        }
    }
    ~FullDisk() {
        if (mounted_) {
            ::umount(dir_.constData());
        } else {
            ::setrlimit(RLIMIT_FSIZE, &old_);
            ::signal(SIGXFSZ, oldSignal_);
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    QString reason() const { return QString::fromLocal8Bit(std::strerror(mounted_ ? ENOSPC : EFBIG)); }

  private:
    QByteArray dir_;
    bool mounted_ = false;
    rlimit old_{};
    sighandler_t oldSignal_ = SIG_DFL;
};

// Failures keep the operator's message and carry the real reason in the technical text; a send
// to a file that fails leaves no file behind.
TEST_F(PrinterRoutesTest, FailuresCarryTheRealReasonAndAFailedFileLeavesNothing) {
    QString pasta = dir.filePath(QStringLiteral("disco"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    QString porta = pasta + QStringLiteral("/LPT1");
    QString grande(64 * 1024, u'A');
    QString arquivo = dir.filePath(QStringLiteral("etiqueta_2"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(toWindows1252(grande));
    }
    {
        FullDisk cheio(pasta);
        try {
            EnviarDadosImpressora(grande, porta);
            ADD_FAILURE() << "no error";
        } catch (const PrinterError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Problemas ao abrir conexão com a porta ") +
                                               porta + QStringLiteral(" da impressora !")))
                << e.message().toStdString();
            EXPECT_TRUE(e.detail().contains(cheio.reason())) << e.detail().toStdString();
        }
        EXPECT_FALSE(QFile::exists(porta));
        std::vector<Message> shown;
        EXPECT_TRUE(EnviarArquivoPorta(arquivo, porta, [&](const QString& t, int sz, bool e) {
            shown.push_back({t, sz, e});
        }));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Problemas ao enviar dados para a impressora !")))
            << shown[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(porta));
        std::printf("full disk simulated by %s\n", cheio.reason().toLocal8Bit().constData());
    }
    // A printer that refuses the connection.
    QString fechada = QStringLiteral("socket://127.0.0.1:1");
    try {
        EnviarDadosImpressora(QStringLiteral("^XA^XZ"), fechada);
        ADD_FAILURE() << "no error";
    } catch (const PrinterError& e) {
        EXPECT_TRUE(e.detail().contains(QString::fromLocal8Bit(std::strerror(ECONNREFUSED))))
            << e.detail().toStdString();
    }
}

TEST(PrinterBoundTest, APrinterThatDoesNotAnswerEndsWithItsMessageWithinTheBound) {
    velta::tools::FakePrinter hung(velta::tools::FakePrinter::Mode::Stalled);
    hung.start();
    // Fill the backlog of the printer that never accepts: later connects get no answer.
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(hung.port());
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fillers.push_back(fd);
    }
    ::usleep(100000);
    QString port = QStringLiteral("socket://127.0.0.1:%1").arg(hung.port());
    auto start = std::chrono::steady_clock::now();
    try {
        EnviarDadosImpressora(QStringLiteral("^XA^XZ"), port);
        ADD_FAILURE() << "no error";
    } catch (const PrinterError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Problemas ao abrir conexão com a porta ") + port +
                                   QStringLiteral(" da impressora !"));
        EXPECT_TRUE(e.detail().contains(QStringLiteral("no answer"))) << e.detail().toStdString();
    }
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::milliseconds(kPrinterTimeoutMs * 3));
    for (int fd : fillers) {
        ::close(fd);
    }
}

TEST(PrinterCupsTest, GenericInLowerCaseIsARawJobOfTheGenericQueue) {
    ASSERT_FALSE(cupsDir().empty());
    EXPECT_EQ(impressoraSelecionada(), QStringLiteral("Office_Laser"));  // the CUPS default
    EnviarDadosImpressora(QStringLiteral("^XA^FDgeneric-raw-1^FS^XZ"), QStringLiteral("generic"));
    // Raw: the UTF-8 bytes alone, no line end.
    EXPECT_EQ(cupsJobWith("zebra", "generic-raw-1"), "^XA^FDgeneric-raw-1^FS^XZ");
    EXPECT_EQ(impressoraSelecionada(), QStringLiteral("Generic_Zebra"));

    // The text device is now the selected printer.
    EnviarDadosImpressora(QStringLiteral("^XA^FDtext-device-1^FS^XZ"), QStringLiteral("TSPRN"));
    EXPECT_EQ(cupsJobWith("zebra", "text-device-1"), "^XA^FDtext-device-1^FS^XZ\r\n");
}

TEST(PrinterCupsTest, TextDeviceIsTheDefaultDestinationAtFirst) {
    ASSERT_FALSE(cupsDir().empty());
    EnviarDadosImpressora(QStringLiteral("^XA^FDtext-default-1^FS^XZ"), QStringLiteral("TSPRN"));
    EXPECT_EQ(cupsJobWith("office", "text-default-1"), "^XA^FDtext-default-1^FS^XZ\r\n");
}

// A queue of its own, refusing jobs: the shared queues that other tests print to stay as they are.
TEST(PrinterCupsTest, RefusedRawJobIsReportedNotLost) {
    ASSERT_FALSE(cupsDir().empty());
    const QString fila = QStringLiteral("Recusa_%1").arg(::getpid());
    ASSERT_EQ(
        cupsAdmin(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), fila, QStringLiteral("-E"), QStringLiteral("-v"),
                   QStringLiteral("socket://127.0.0.1:9/"), QStringLiteral("-m"), QStringLiteral("raw")}),
        0);
    ASSERT_EQ(cupsAdmin(QStringLiteral("cupsreject"), {fila}), 0);
    QString error;
    QString detail;
    try {
        EnviarSpoolerRaw(fila, QByteArray("^XA^FDrefused-1^FS^XZ"));
    } catch (const PrinterError& e) {
        error = e.message();
        detail = e.detail();
    }
    // The refusing queue is now the selected printer: the text device reports its connection message.
    QString textDevice;
    try {
        EnviarDadosImpressora(QStringLiteral("^XA^FDrefused-2^FS^XZ"), QStringLiteral("TSPRN"));
    } catch (const PrinterError& e) {
        textDevice = e.message();
    }
    cupsAdmin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), fila});
    EXPECT_EQ(error, QStringLiteral("Problemas ao enviar a impressão para o spooler!"));
    EXPECT_FALSE(detail.isEmpty());
    EXPECT_EQ(textDevice, QStringLiteral("Problemas ao abrir conexão com a porta TSPRN da impressora !"));
}

TEST(PrinterCupsTest, SpoolerRouteHandsTheFileUnchanged) {
    ASSERT_FALSE(cupsDir().empty());
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("etiqueta_9"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("^XA\r\n^FDspool-inalterado-\xE7-1^FS\r\n^XZ\r\n");
    f.close();
    std::vector<Message> shown;
    auto show = [&](const QString& t, int s, bool e) { shown.push_back({t, s, e}); };
    EXPECT_EQ(EnviarArquivoSpooler(file, QString(), show), 0);
    EXPECT_EQ(cupsJobWith("office", "spool-inalterado-"),
              std::string("^XA\r\n^FDspool-inalterado-\xE7-1^FS\r\n^XZ\r\n"));

    EXPECT_NE(EnviarArquivoSpooler(file, QStringLiteral("Nao_Existe"), show), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Impressora Padrão não localizada !\r")));
    EXPECT_EQ(shown[0].fontSize, 9);
}

// The spooler route with the scheduler out of reach says so in its technical text (not that the
// printer is missing), for a named printer and for the selected one.
TEST(PrinterCupsTest, SpoolerRouteWithTheSchedulerUnreachableSaysSo) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("etiqueta_10"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("^XA^XZ\r\n");
    f.close();
    const QByteArray antes = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(dir.filePath(QStringLiteral("nao-ha-cups.sock"))));
    std::vector<Message> shown;
    std::vector<int> codes;
    // A thread of its own: libcups reads CUPS_SERVER once per thread.
    std::thread([&] {
        auto show = [&](const QString& t, int s, bool e) { shown.push_back({t, s, e}); };
        for (const QString& impressora : {QStringLiteral("Generic_Zebra"), QString()}) {
            codes.push_back(EnviarArquivoSpooler(file, impressora, show));
        }
    }).join();
    qputenv("CUPS_SERVER", antes);
    ASSERT_EQ(shown.size(), 2u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NE(codes[i], 0);
        EXPECT_TRUE(shown[i].text.startsWith(
            QStringLiteral("Problemas ao adicionar a impressão na fila de Impressão!")))
            << shown[i].text.toStdString();
        EXPECT_TRUE(shown[i].text.contains(QStringLiteral("not reachable"))) << shown[i].text.toStdString();
    }
}

}  // namespace
}  // namespace velta::labels::test
