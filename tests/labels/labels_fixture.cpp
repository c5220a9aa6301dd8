/*
 * Prepares the process and each label test, and builds the layouts, print requests and printer
 * ports the tests work with. A global environment writes the settings file, creates the
 * application object and loads the settings once; the fixture then starts a fake printer, opens a
 * database connection and records operator messages for each test. Both teardowns stop the label
 * threads before releasing anything those threads could still reach. Waits for the printer or a
 * spooled job go through waitUntil, which keeps serving events meanwhile.
 */
#include "labels_fixture.h"

#include "data/query.h"
#include "frame/settings.h"
#include "labels/label_runtime.h"
#include "support/event_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace velta::labels::test {

namespace {

// The application object and the settings exist before any test and any label thread.
class Environment : public ::testing::Environment {
  public:
    void SetUp() override {
        settingsDir_ = std::make_unique<QTemporaryDir>();
        QString path = settingsDir_->filePath(QStringLiteral("velta_pcp.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("[labels]\nconfirmation_pause_ms=0\nprinter_timeout_ms=" +
                QByteArray::number(kPrinterTimeoutMs) + "\n");
        // Closing flushes the buffered text; the reload at the end of SetUp must find the whole
        // file, and must come after VELTA_PCP_SETTINGS is set.
        f.close();
        ::setenv("VELTA_PCP_SETTINGS", path.toLocal8Bit().constData(), 1);
        ::setenv("ClientName", kEstacao, 1);
        // QCoreApplication keeps a reference to argc and uses argv for its whole life, so these
        // must outlast SetUp.
        static int argc = 1;
        static char name[] = "labels_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
        velta::frame::Settings::reload();
    }
    void TearDown() override {
        stopAllLabelThreads();
        app_.reset();
    }

  private:
    std::unique_ptr<QTemporaryDir> settingsDir_;
    std::unique_ptr<QCoreApplication> app_;
};

// Registration happens during static initialization, before the tests run. GoogleTest takes
// ownership of the object and deletes it.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

bool waitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
    return velta::test::serveEventsUntil(pred, timeout);
}

void LabelsTest::SetUp() {
    printer.start();
    dataBase = std::make_unique<velta::data::Database>(QStringLiteral("Data_Base"));
    dataBase->open(QString::fromStdString(db.conninfo()));
    velta::data::executeSql(*dataBase, QStringLiteral("select velta.pkg_velta__set_empresa(1)"));
    setMessageFunction([this](const QString& text, int size, bool sound) {
        // The message is stored before the callback runs, so a callback that blocks or serves
        // events already finds it in messages_. The callback gets the local copy, which stays
        // valid if a nested message makes the vector reallocate.
        Message m{text, size, sound};
        messages_.push_back(m);
        if (onMessage) {
            onMessage(m);
        }
    });
}

void LabelsTest::TearDown() {
    stopAllLabelThreads();
    // The installed function captures this fixture object, which GoogleTest destroys after the
    // test, so it must not stay installed.
    setMessageFunction({});
    dataBase.reset();
    printer.stop();
}

int LabelsTest::addLayout(const std::string& sql, const std::string& template203,
                          const std::string& template300, int novoLayout) {
    // GoogleTest builds a new fixture object per test, so numbering restarts at 900 each time and
    // rises by one per layout.
    int id = nextLayoutId_++;
    // Makes an SQL literal by doubling single quotes: it's becomes 'it''s'.
    auto quote = [](const std::string& s) {
        std::string r = "'";
        for (char c : s) {
            r += c == '\'' ? std::string("''") : std::string(1, c);
        }
        return r + "'";
    };
    db.exec(
        "insert into velta_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql, "
        "layout_etiqueta, "
        "layout_etiqueta_300dpi, layout_etiqueta_600dpi) values (" +
        std::to_string(id) + ", 'teste', 1, " + std::to_string(novoLayout) + ", " + quote(sql) + ", " +
        quote(template203) + ", " + quote(template300) + ", 'x')");
    return id;
}

int LabelsTest::addLayoutLinha(int registro) {
    // The three fields below join into one line; for box 0000777 they give ^XA^FD0000777^FS^XZ.
    const int id = addLayout(R"(select cast(:NUMERO_CAIXA as varchar(30)) as "CX")", "", "", 0);
    const std::string r = std::to_string(registro);
    db.exec(
        "insert into velta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) "
        "values (" +
        r + ", " + std::to_string(id) +
        ", 1, 0);"
        "insert into velta_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, conteudo, nome, "
        "elimina_espaco_vazio) values (" +
        r + ", 1, 'C', '^XA^FD', 'a', 0), (" + r + ", 2, 'V', 'CX', 'b', 1), (" + r +
        ", 3, 'C', '^FS^XZ', 'c', 0)");
    return id;
}

velta::labels::TEtiqueta LabelsTest::pedido(int layoutId) const {
    velta::labels::TEtiqueta e;
    e.imprimeTesteira = true;
    e.portaImpressora = printerPort();
    e.idLayoutImpressao = layoutId;
    e.idIdioma = 1;
    e.codigoEmpresa = 1;
    e.qtdEtiquetas = 1;
    e.numeroCaixa = QStringLiteral("0000777");
    return e;
}

velta::labels::TEtiqueta LabelsTest::pedidoCaixa(int layoutId) const {
    velta::labels::TEtiqueta e = pedido(layoutId);
    e.geraLoteEntrada = true;
    // Drops the 0000777 that pedido filled in, so the request carries no box number of its own.
    e.numeroCaixa.clear();
    e.idLinhaProducao = 1;
    e.sequencialProduto = 6;
    e.pesoLiquido = 12.345;
    e.qtdPC = 5;
    e.dataProducao = velta::data::DateTime::fromParts(2026, 3, 9, 14, 30);
    e.dataValidade = velta::data::DateTime::fromParts(2026, 4, 9, 10, 0);
    return e;
}

PortaQueNuncaLe::PortaQueNuncaLe() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) {
        return;
    }
    // Set before listen, because accepted TCP connections take their buffer size from the
    // listening socket.
    int pequeno = 4096;
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &pequeno, sizeof pequeno);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    // The port is left at zero, so bind picks a free one and getsockname reads it back. Any
    // failure closes the socket, and aberta() then returns false.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0 ||
        ::listen(fd_, 1) != 0) {  // never accepted, never read
        fechar();
        return;
    }
    port_ = ntohs(endereco.sin_port);
}

QString PortaQueNuncaLe::porta() const {
    return QStringLiteral("socket://127.0.0.1:%1").arg(port_);
}

// May be called repeatedly: fd_ becomes -1 after the first close, so the destructor does nothing
// more. port_ is kept, so porta() still returns the same text afterwards.
void PortaQueNuncaLe::fechar() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

QString LabelsTest::printerPort() const {
    return QStringLiteral("socket://127.0.0.1:%1").arg(printer.port());
}

std::vector<velta::tools::FakePrinter::Connection> LabelsTest::jobs(std::size_t atLeast) {
    // The result of the wait is ignored: on timeout fewer connections than asked come back, so
    // callers must check the size.
    waitUntil([&] { return printer.connectionCount() >= atLeast; });
    return printer.connections();
}

int cupsAdmin(const QString& command, const QStringList& args) {
    QString exe = QStandardPaths::findExecutable(command);
    if (exe.isEmpty()) {
        exe = QStandardPaths::findExecutable(command, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    }
    // If neither search finds the command, its bare name is tried, and QProcess::execute returns
    // -2 when it cannot start.
    return QProcess::execute(exe.isEmpty() ? command : exe, args);
}

std::string cupsDir() {
    const char* d = std::getenv("VELTA_TEST_CUPSDIR");
    return d ? d : "";
}

std::string cupsJobWith(const std::string& printerName, const std::string& marker,
                        std::chrono::milliseconds timeout) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(cupsDir()) / printerName;
    std::string found;
    waitUntil(
        [&] {
            // With the error code, a folder that does not exist yet yields no entries instead of
            // throwing, and the next poll looks again.
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(dir, ec)) {
                if (entry.path().extension() != ".prn") {
                    continue;
                }
                std::ifstream in(entry.path(), std::ios::binary);
                std::stringstream ss;
                ss << in.rdbuf();
                if (ss.str().find(marker) != std::string::npos) {
                    found = ss.str();
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

}  // namespace velta::labels::test
