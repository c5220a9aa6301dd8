#include "labels/printer_routes.h"

#include "frame/settings.h"
#include "frame/shared_routines.h"
#include "labels/printer.h"
#include "labels/text_helpers.h"

#include <QFile>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace velta::labels {

namespace {

using Stage = cups::Failure::Stage;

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
            throw PortFailure{
                stage, QStringLiteral("%1: timed out, no answer within %2 ms").arg(what).arg(timeoutMs)};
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

// The bytes a port or file receives: the text and CR LF; UTF-8 for a template's program,
// Windows-1252 for a label file.
QByteArray portBytes(const QString& text, SendKind kind) {
    return (kind == SendKind::Text ? text.toUtf8() : toWindows1252(text)) + "\r\n";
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

// The device file of a port-map name, or the explicit path; empty when the port is neither.
QString filePathOf(const QString& port) {
    QString key = velta::frame::upperAscii(port);
    if (key.endsWith(u':')) {
        key.chop(1);
    }
    QString path = velta::frame::Settings::shared().portDevice(key);
    if (path.isEmpty() && port.contains(u'/')) {
        path = port;
    }
    return path;
}

// A device or an ordinary file. An ordinary file that this send created or emptied and could
// not complete is removed: a failed send leaves no partial label behind.
void sendFile(const QString& port, const QByteArray& bytes, int timeoutMs) {
    const QString path = filePathOf(port);
    const QByteArray name = QFile::encodeName(path);
    Fd fd(::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        throw PortFailure{Stage::Open, QStringLiteral("%1: %2").arg(path, errnoText(errno))};
    }
    struct stat st {};
    const bool regular = ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
    try {
        writeAll(fd.get(), bytes, timeoutMs, path);
        closeChecked(fd, path);
    } catch (const PortFailure&) {
        if (regular) {
            ::unlink(name.constData());
        }
        throw;
    }
}

void sendTextDevice(const QByteArray& bytes, int timeoutMs) {
    try {
        cups::print(cups::selected(timeoutMs), bytes, true, timeoutMs);
    } catch (const cups::Failure& f) {
        throw PortFailure{f.stage, f.text};
    }
}

std::deque<PrinterRoute> builtInRoutes() {
    std::deque<PrinterRoute> r;
    r.push_back({QStringLiteral("generic"),
                 [](const QString& port, SendKind) {
                     return velta::frame::upperAscii(port) == QLatin1String("GENERIC");
                 },
                 [](const QString& port, const QString& text, SendKind kind, int) {
                     EnviarSpoolerRaw(kind == SendKind::Text ? QStringLiteral("Generic") : port,
                                      text.toUtf8());
                 }});
    r.push_back({QStringLiteral("text device"),
                 [](const QString& port, SendKind kind) {
                     return port == QLatin1String("TSPRN") ||
                            (kind == SendKind::LabelFile && port == QLatin1String("PRN"));
                 },
                 [](const QString&, const QString& text, SendKind, int timeoutMs) {
                     sendTextDevice(text.toUtf8() + "\r\n", timeoutMs);
                 }});
    r.push_back({QStringLiteral("socket"),
                 [](const QString& port, SendKind) {
                     return port.startsWith(QLatin1String("socket://"), Qt::CaseInsensitive);
                 },
                 [](const QString& port, const QString& text, SendKind kind, int timeoutMs) {
                     sendSocket(port, portBytes(text, kind), timeoutMs);
                 }});
    r.push_back({QStringLiteral("file"),
                 [](const QString& port, SendKind) { return !filePathOf(port).isEmpty(); },
                 [](const QString& port, const QString& text, SendKind kind, int timeoutMs) {
                     sendFile(port, portBytes(text, kind), timeoutMs);
                 }});
    return r;
}

struct Routes {
    std::mutex mutex;
    std::deque<PrinterRoute> list = builtInRoutes();
};

Routes& routes() {
    static Routes* r = new Routes;  // never freed: label threads may send while statics go away
    return *r;
}

}  // namespace

void registerPrinterRoute(PrinterRoute route) {
    Routes& r = routes();
    std::lock_guard lock(r.mutex);
    r.list.push_front(std::move(route));
}

const PrinterRoute* printerRouteFor(const QString& port, SendKind kind) {
    Routes& r = routes();
    std::lock_guard lock(r.mutex);
    for (const PrinterRoute& route : r.list) {
        if (route.serves(port, kind)) {
            return &route;  // a deque never moves its elements on push_front
        }
    }
    return nullptr;
}

void sendThroughRoute(const QString& port, const QString& text, SendKind kind, int timeoutMs) {
    const PrinterRoute* route = printerRouteFor(port, kind);
    if (route == nullptr) {
        throw PortFailure{Stage::Open,
                          QStringLiteral("%1: no printer route (not a port of the port map, not a path, not "
                                         "socket://, GENERIC or TSPRN)")
                              .arg(port)};
    }
    route->send(port, text, kind, timeoutMs);
}

}  // namespace velta::labels
