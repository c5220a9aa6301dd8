#include "labels/printer.h"

#include "frame/settings.h"
#include "frame/shared_routines.h"
#include "labels/cups_printer.h"
#include "labels/text_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cups/cups.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <utility>

namespace velta::labels {

PrinterError::PrinterError(const QString& message, const QString& detail)
    : std::runtime_error(message.toStdString()), message_(message), detail_(detail) {}

namespace {

using Stage = cups::Failure::Stage;

// A failure of one step of writing to a port.
struct PortFailure {
    Stage stage;
    QString detail;
};

QString errnoText(int e) {
    return QString::fromLocal8Bit(std::strerror(e));
}

// Waits until fd is ready for `events` or the bound passes.
void waitFor(int fd, short events, int timeoutMs, Stage stage, const QString& what) {
    pollfd p{fd, events, 0};
    for (;;) {
        int r = ::poll(&p, 1, timeoutMs);
        if (r > 0) {
            return;
        }
        if (r == 0) {
            throw PortFailure{stage, QStringLiteral("%1: no answer within %2 ms").arg(what).arg(timeoutMs)};
        }
        if (errno != EINTR) {
            throw PortFailure{stage, QStringLiteral("%1: %2").arg(what, errnoText(errno))};
        }
    }
}

void writeAll(int fd, const QByteArray& bytes, int timeoutMs, const QString& what) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, static_cast<std::size_t>(left));
        if (n > 0) {
            p += n;
            left -= n;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            waitFor(fd, POLLOUT, timeoutMs, Stage::Write, what);
        } else if (n < 0 && errno != EINTR) {
            throw PortFailure{Stage::Write, QStringLiteral("%1: %2").arg(what, errnoText(errno))};
        }
    }
}

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

void closeChecked(Fd& fd, const QString& what) {
    if (::close(fd.release()) != 0 && errno != EINTR) {
        throw PortFailure{Stage::Close, QStringLiteral("%1: %2").arg(what, errnoText(errno))};
    }
}

// socket://host[:port][/...]: raw TCP, port 9100 unless given.
void sendSocket(const QString& port, const QByteArray& bytes, int timeoutMs) {
    QString rest = port.mid(9);
    rest = rest.left(rest.indexOf(u'/') < 0 ? rest.size() : rest.indexOf(u'/'));
    QString host = rest;
    QString service = QStringLiteral("9100");
    int colon = rest.lastIndexOf(u':');
    if (colon >= 0) {
        host = rest.left(colon);
        service = rest.mid(colon + 1);
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int gai = ::getaddrinfo(host.toUtf8().constData(), service.toUtf8().constData(), &hints, &found);
    if (gai != 0) {
        throw PortFailure{Stage::Open,
                          QStringLiteral("%1: %2").arg(port, QString::fromUtf8(gai_strerror(gai)))};
    }
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> list(found, ::freeaddrinfo);
    Fd fd(::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol));
    if (fd.get() < 0) {
        throw PortFailure{Stage::Open, QStringLiteral("%1: %2").arg(port, errnoText(errno))};
    }
    if (::connect(fd.get(), found->ai_addr, found->ai_addrlen) != 0) {
        if (errno != EINPROGRESS) {
            throw PortFailure{Stage::Open, QStringLiteral("%1: %2").arg(port, errnoText(errno))};
        }
        waitFor(fd.get(), POLLOUT, timeoutMs, Stage::Open, port);
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &err, &len);
        if (err != 0) {
            throw PortFailure{Stage::Open, QStringLiteral("%1: %2").arg(port, errnoText(err))};
        }
    }
    writeAll(fd.get(), bytes, timeoutMs, port);
    ::shutdown(fd.get(), SHUT_WR);
    closeChecked(fd, port);
}

// A device or an ordinary file, named directly or through the port map.
void sendFile(const QString& port, const QByteArray& bytes, int timeoutMs) {
    QString key = velta::frame::upperAscii(port);
    if (key.endsWith(u':')) {
        key.chop(1);
    }
    QString path = velta::frame::Settings::shared().portDevice(key);
    if (path.isEmpty()) {
        path = port;
    }
    Fd fd(::open(QFile::encodeName(path).constData(),
                 O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        throw PortFailure{Stage::Open, QStringLiteral("%1: %2").arg(path, errnoText(errno))};
    }
    writeAll(fd.get(), bytes, timeoutMs, path);
    closeChecked(fd, path);
}

// The route for a port other than GENERIC: the text device, raw TCP or a file.
void sendToPort(const QString& port, const QByteArray& bytes, bool textDevice, int timeoutMs) {
    if (textDevice) {
        try {
            cups::print(cups::selected(timeoutMs), bytes, true, timeoutMs);
        } catch (const cups::Failure& f) {
            throw PortFailure{f.stage, f.text};
        }
    } else if (port.startsWith(QLatin1String("socket://"), Qt::CaseInsensitive)) {
        sendSocket(port, bytes, timeoutMs);
    } else {
        sendFile(port, bytes, timeoutMs);
    }
}

QString connectionMessage(const QString& port) {
    return QStringLiteral("Problemas ao abrir conexão com a porta ") + port +
           QStringLiteral(" da impressora !");
}

}  // namespace

void EnviarSpoolerRaw(const QString& fragmento, const QByteArray& dados) {
    int timeoutMs = velta::frame::Settings::shared().printerTimeoutMs();
    try {
        cups::selectByFragment(fragmento, timeoutMs);
        cups::print(cups::selected(timeoutMs), dados, false, timeoutMs);
    } catch (const cups::Failure& f) {
        throw PrinterError(QStringLiteral("Problemas ao enviar a impressão para o spooler!"), f.text);
    }
}

void EnviarDadosImpressora(const QString& texto, const QString& porta) {
    if (texto.trimmed().isEmpty()) {
        return;
    }
    try {
        if (velta::frame::upperAscii(porta) == QLatin1String("GENERIC")) {
            EnviarSpoolerRaw(QStringLiteral("Generic"), texto.toUtf8());
        } else {
            int timeoutMs = velta::frame::Settings::shared().printerTimeoutMs();
            sendToPort(porta, texto.toUtf8() + "\r\n", porta == QLatin1String("TSPRN"), timeoutMs);
        }
    } catch (const PrinterError& e) {
        qWarning().noquote() << "label printer" << porta << ":" << e.detail();
        throw PrinterError(connectionMessage(porta), e.detail());
    } catch (const PortFailure& f) {
        qWarning().noquote() << "label printer" << porta << ":" << f.detail;
        throw PrinterError(connectionMessage(porta), f.detail);
    }
}

bool EnviarArquivoPorta(const QString& caminho, const QString& porta, const MessageSink& show) {
    bool erro = false;
    auto report = [&](const QString& text, const QString& detail) {
        if (!detail.isEmpty()) {
            qWarning().noquote() << "label printer" << porta << ":" << detail;
        }
        erro = true;
        show(text, 20, true);
    };
    if (!QFileInfo::exists(caminho)) {
        return true;
    }
    QString quoted = QStringLiteral("\"") + caminho + QStringLiteral("\"!");
    QString joined;
    {
        QFile file(caminho);
        if (!file.open(QIODevice::ReadOnly)) {
            report(QStringLiteral("Problemas ao ler o arquivo de impressão ") + quoted, file.errorString());
        } else {
            QByteArray raw = file.readAll();
            if (file.error() != QFileDevice::NoError) {
                report(QStringLiteral("Problemas ao ler o arquivo de impressão ") + quoted,
                       file.errorString());
            }
            raw.replace("\r", "").replace("\n", "");
            joined = fromWindows1252(raw);
        }
    }
    if (joined.isEmpty()) {
        return erro;
    }
    try {
        if (velta::frame::upperAscii(porta) == QLatin1String("GENERIC")) {
            EnviarSpoolerRaw(porta, joined.toUtf8());
        } else {
            bool textDevice = porta == QLatin1String("TSPRN") || porta == QLatin1String("PRN");
            QByteArray bytes = (textDevice ? joined.toUtf8() : toWindows1252(joined)) + "\r\n";
            sendToPort(porta, bytes, textDevice, velta::frame::Settings::shared().printerTimeoutMs());
        }
    } catch (const PortFailure& f) {
        switch (f.stage) {
            case Stage::Open:
                report(QStringLiteral("Problemas ao abrir a porta ") + porta +
                           QStringLiteral(" da impressora !"),
                       f.detail);
                break;
            case Stage::Write:
                report(QStringLiteral("Problemas ao enviar dados para a impressora !"), f.detail);
                break;
            case Stage::Close:
                report(QStringLiteral("Problemas ao fechar a conexão com a impressora !"), f.detail);
                break;
        }
    } catch (const PrinterError& e) {
        report(connectionMessage(porta), e.detail());
    }
    return erro;
}

int EnviarArquivoSpooler(const QString& caminho, const QString& impressora, const MessageSink& show) {
    int timeoutMs = velta::frame::Settings::shared().printerTimeoutMs();
    QString name = impressora.isEmpty() ? cups::selected(timeoutMs) : impressora;
    auto technical = [](const QString& text, int code) {
        return text + QStringLiteral("\r\rCódigo Técnico do Erro => ") + QString::number(code);
    };
    bool found = false;
    try {
        found = cups::exists(name, timeoutMs);
    } catch (const cups::Failure&) {
        found = false;
    }
    if (!found) {
        show(QStringLiteral(
                 "Impressora Padrão não localizada !\rCaso não exista impressora Padrão Instale uma ou "
                 "use impressão diretamente para porta da Impressora selecionando por exemplo a porta "
                 "\"LPT1\"!"),
             9, true);
        return static_cast<int>(IPP_STATUS_ERROR_NOT_FOUND);
    }
    QFile file(caminho);
    if (!file.open(QIODevice::ReadOnly)) {
        show(technical(QStringLiteral("Problemas ao transferir dados da impressão para fila de Impressão!"),
                       static_cast<int>(IPP_STATUS_ERROR_DOCUMENT_ACCESS)),
             9, true);
        return static_cast<int>(IPP_STATUS_ERROR_DOCUMENT_ACCESS);
    }
    try {
        cups::print(name, file.readAll(), false, timeoutMs);
    } catch (const cups::Failure& f) {
        qWarning().noquote() << "label spooler" << name << ":" << f.text;
        switch (f.stage) {
            case Stage::Open:
                show(technical(QStringLiteral("Problemas ao adicionar a impressão na fila de Impressão!"),
                               f.status),
                     9, true);
                break;
            case Stage::Write:
                show(technical(
                         QStringLiteral("Problemas ao transferir dados da impressão para fila de Impressão!"),
                         f.status),
                     9, true);
                break;
            case Stage::Close:
                show(technical(QStringLiteral("Problemas ao escalonar impressão na fila de Impressão!"),
                               f.status),
                     9, true);
                break;
        }
        return f.status == 0 ? 1 : f.status;
    }
    return 0;
}

QString impressoraSelecionada() {
    return cups::selected(velta::frame::Settings::shared().printerTimeoutMs());
}

}  // namespace velta::labels
