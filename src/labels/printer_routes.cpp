/*
 * Chooses how a label program leaves the process and carries out the file and text-device sends
 * itself, handing spooler and socket sends to their own modules. sendThroughRoute asks
 * printerRouteFor for the first route whose serves accepts the port and kind, then calls that
 * route's send. The routes sit in one process-wide list behind a mutex, with added routes ahead of
 * the built-in ones. Failures of the file and text-device routes come out as PortFailure.
 */
#include "labels/printer_routes.h"

#include "frame/settings.h"
#include "frame/shared_routines.h"
#include "labels/printer.h"
#include "labels/printer_io.h"
#include "labels/socket_route.h"
#include "labels/text_helpers.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <mutex>
#include <utility>

namespace velta::labels {

namespace {

using Stage = cups::Failure::Stage;
using io::closeChecked;
using io::errnoText;
using io::Fd;
using io::fileCondition;
using io::writeAll;

// The bytes a port or file receives: the text and CR LF; UTF-8 for a template's program,
// Windows-1252 for a label file.
QByteArray portBytes(const QString& text, SendKind kind) {
    return (kind == SendKind::Text ? text.toUtf8() : toWindows1252(text)) + "\r\n";
}

// The device file of a port-map name, or the explicit path; empty when the port is neither.
QString filePathOf(const QString& port) {
    // Upper-casing and dropping one final colon let "lpt1:" find the map's LPT1. The map is asked
    // before the path test, so a mapped name wins.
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
    // O_NONBLOCK makes a busy device answer EAGAIN instead of blocking, which is what lets
    // writeAll bound its waits. O_NOCTTY keeps a serial line from becoming the process's
    // controlling terminal.
    Fd fd(::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        const int e = errno;
        throw PortFailure{Stage::Open, QStringLiteral("%1: %2").arg(path, errnoText(e)), fileCondition(e)};
    }
    struct stat st {};
    // A device node must survive a failed send, so only a regular file is marked for removal; when
    // fstat fails nothing is removed.
    const bool regular = ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
    try {
        writeAll(fd.get(), bytes, timeoutMs, path);
        // Closing belongs inside the try: some file systems report a lost write only at close, and
        // that file has to go too.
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
        // Stage and text pass through unchanged, so a caller handles one failure type; no operator
        // condition is known here.
        throw PortFailure{f.stage, f.text, {}};
    }
}

// The order decides overlaps: "PRN" for a label file stops at the text device, while for a
// template's text it goes on to the file route and the port map.
std::deque<PrinterRoute> builtInRoutes() {
    std::deque<PrinterRoute> r;
    r.push_back({QStringLiteral("generic"),
                 [](const QString& port, SendKind) {
                     return velta::frame::upperAscii(port) == QLatin1String("GENERIC");
                 },
                 [](const QString& port, const QString& text, SendKind kind, int) {
                     // Both kinds go out as UTF-8 here, without the CR LF that the other routes
                     // append.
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

// The lock is held while serves runs, so a serves function must not register or look up routes:
// the mutex is not recursive and the thread would block itself. The returned pointer outlives the
// lock because routes are only added, not removed.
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
                              .arg(port),
                          {}};
    }
    // Runs after the lookup has released the lock, so a slow printer does not hold up other
    // threads choosing a route.
    route->send(port, text, kind, timeoutMs);
}

}  // namespace velta::labels
