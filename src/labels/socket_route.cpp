#include "labels/socket_route.h"

#include "labels/printer_io.h"
#include "labels/printer_routes.h"
#include "labels/sent_not_confirmed.h"

#include <QtDebug>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

namespace velta::labels {

namespace {

using Clock = std::chrono::steady_clock;
using io::Fd;
using Stage = cups::Failure::Stage;

constexpr int kMaxWaitMs = 10 * 60 * 1000;  // however many copies, a send never waits longer

// socket://host[:port][/...]: a connected non-blocking socket.
Fd connectTo(const QString& port, int timeoutMs) {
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
        // getaddrinfo returns its own error codes, so the text comes from gai_strerror and not
        // from errno.
        throw PortFailure{
            Stage::Open, QStringLiteral("%1: %2").arg(port, QString::fromUtf8(gai_strerror(gai))), {}};
    }
    // Owns the address list, so the throws below free it too.
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> list(found, ::freeaddrinfo);
    Fd fd(::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol));
    if (fd.get() < 0) {
        throw PortFailure{Stage::Open, QStringLiteral("%1: %2").arg(port, io::errnoText(errno)), {}};
    }
    if (::connect(fd.get(), found->ai_addr, found->ai_addrlen) != 0) {
        if (errno != EINPROGRESS) {
            throw PortFailure{Stage::Open, QStringLiteral("%1: %2").arg(port, io::errnoText(errno)), {}};
        }
        // A non-blocking connect is normally still under way here. Becoming writable only means
        // the attempt has ended; SO_ERROR then tells whether it succeeded.
        io::waitFor(fd.get(), POLLOUT, timeoutMs, Stage::Open, port);
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &err, &len);
        if (err != 0) {
            throw PortFailure{Stage::Open, QStringLiteral("%1: %2").arg(port, io::errnoText(err)), {}};
        }
    }
    // The status queries are a few bytes each, sent while earlier bytes may not be acknowledged
    // yet: without this the kernel would hold each one back for the peer's delayed acknowledgement.
    int one = 1;
    ::setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return Fd(fd.release());
}

// Writes all bytes to the socket (never a SIGPIPE: a printer that went away is a failed write).
void sendAll(int fd, const QByteArray& bytes, int timeoutMs, Stage stage, const QString& what) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // send may take only part of the bytes, so the pointer and the count move by what was
        // accepted and the loop sends the rest.
        ssize_t n = ::send(fd, p, static_cast<std::size_t>(left), MSG_NOSIGNAL);
        if (n > 0) {
            p += n;
            left -= n;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The full timeout is given to each wait, so it limits one stall and not the whole
            // transfer.
            io::waitFor(fd, POLLOUT, timeoutMs, stage, what);
        } else if (n < 0 && errno != EINTR) {
            throw PortFailure{stage, QStringLiteral("%1: %2").arg(what, io::errnoText(errno)), {}};
        }
    }
}

// The time left to the deadline in whole milliseconds, rounded up: a wait for it never ends
// before the deadline (0 only once it has passed).
int msLeft(Clock::time_point deadline) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline) {
        return 0;
    }
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
}

// One status query on the connection: the answer, or the readiness that stands for none
// (NotAnswering, InvalidAnswer) with what was received.
struct Answer {
    PrinterReadiness readiness = PrinterReadiness::Ready;
    // Holds the printer's report only for Ready and NotReady; otherwise it keeps its defaults,
    // which look like a printer without conditions.
    HostStatus status;
    QString raw;
    QString problem;
};

// One deadline covers the whole answer, however many pieces it arrives in, because each poll gets
// only the time that remains. Failing to send the query throws PortFailure, while a missing or
// unreadable answer is returned as a readiness.
Answer ask(int fd, const QString& port, int timeoutMs, Stage stage) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    sendAll(fd, QByteArrayLiteral("~HS"), timeoutMs, stage, port);
    HostStatusReader reader;
    char buf[512];
    Answer a;
    for (;;) {
        const int left = msLeft(deadline);
        pollfd p{fd, POLLIN, 0};
        // With no time left poll is skipped and r is 0, which takes the same path as a poll that
        // timed out.
        const int r = left > 0 ? ::poll(&p, 1, left) : 0;
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            a.readiness = PrinterReadiness::NotAnswering;
            a.problem = r == 0 ? QStringLiteral("no complete status within %1 ms").arg(timeoutMs)
                               : io::errnoText(errno);
            break;
        }
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // A readable socket can still have nothing to give; going round again checks the deadline
        // before the next wait.
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            continue;
        }
        if (n <= 0) {
            a.readiness = PrinterReadiness::NotAnswering;
            a.problem = n == 0 ? QStringLiteral("the printer closed the connection") : io::errnoText(errno);
            break;
        }
        // The reader keeps its state between calls, so a line split over two reads is joined
        // there.
        const HostStatusReader::State s = reader.feed(buf, n);
        if (s == HostStatusReader::State::Complete) {
            a.status = reader.status();
            a.readiness =
                a.status.conditions().isEmpty() ? PrinterReadiness::Ready : PrinterReadiness::NotReady;
            break;
        }
        if (s == HostStatusReader::State::Malformed) {
            a.readiness = PrinterReadiness::InvalidAnswer;
            a.problem = reader.problem();
            break;
        }
    }
    // Filled on every way out of the loop, so an answer that broke off halfway still shows what
    // had arrived.
    a.raw = reader.receivedText();
    return a;
}

PrinterStatusEntry entryOf(const Answer& a) {
    PrinterStatusEntry e;
    e.readiness = a.readiness;
    e.conditions =
        a.readiness == PrinterReadiness::NotReady ? a.status.conditions() : QList<PrinterCondition>{};
    e.raw = a.raw;
    e.detail = a.problem;
    e.when = QDateTime::currentDateTimeUtc();  // UTC: no time-zone look-up on this thread
    return e;
}

QString logDetail(const QString& port, const PrinterStatusEntry& e, const QString& when) {
    return QStringLiteral("%1: printer status %2: %3%4; status lines: %5")
        .arg(port, when, logName(e), e.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(e.detail),
             e.raw.isEmpty() ? QStringLiteral("(none)") : e.raw);
}

// Records the refusal, logs it, notes it for the label thread and raises it.
[[noreturn]] void refuse(const QString& port, const PrinterStatusEntry& e, Stage stage, const QString& when) {
    recordPrinterStatus(port, e);
    noteStatusRefusal();
    const QString detail = logDetail(port, e, when);
    qWarning().noquote() << "label printer status:" << detail;
    throw PortFailure{stage, detail, statusSentence(e)};
}

// Every byte left and the printer did not confirm the label: recorded, logged and noted as sent,
// not confirmed; the send itself returns.
void notConfirmed(const QString& port, const PrinterStatusEntry& e) {
    recordPrinterStatus(port, e);
    const QString detail = logDetail(port, e, QStringLiteral("after the label"));
    qWarning().noquote() << "label printer status: sent, not confirmed:" << detail;
    noteSentNotConfirmed({port, statusSentence(e), detail});
}

// After every byte of the program left: asks until the printer confirms it printed everything it
// holds, within the bound; anything else leaves the label sent, not confirmed.
void confirm(int fd, const QString& port, const StatusCheckSettings& check, const QByteArray& bytes) {
    const qint64 bound = std::min<qint64>(
        kMaxWaitMs, check.timeoutMs + static_cast<qint64>(labelCopies(bytes)) * check.perCopyMs);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(bound);
    int pauseMs = 5;
    for (;;) {
        Answer after;
        try {
            after = ask(fd, port, std::min(check.timeoutMs, std::max(1, msLeft(deadline))), Stage::Write);
        } catch (const PortFailure& f) {
            // The query could not even be written: the printer went away after the program.
            after.readiness = PrinterReadiness::NotAnswering;
            after.problem = f.detail;
        }
        if (after.readiness == PrinterReadiness::NotAnswering ||
            after.readiness == PrinterReadiness::InvalidAnswer) {
            notConfirmed(port, entryOf(after));
            return;
        }
        if (after.status.printedAll()) {
            recordPrinterStatus(port, entryOf(after));
            return;
        }
        const int left = msLeft(deadline);
        if (after.readiness == PrinterReadiness::NotReady || left == 0) {
            PrinterStatusEntry e = entryOf(after);
            if (e.readiness == PrinterReadiness::Ready) {
                e.readiness = PrinterReadiness::NotTakenIn;
                e.detail = QStringLiteral("%1 format(s) in the buffer, %2 label(s) remaining after %3 ms")
                               .arg(after.status.formatsInBuffer)
                               .arg(after.status.labelsRemaining)
                               .arg(bound);
            }
            notConfirmed(port, e);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(pauseMs, left)));
        pauseMs = std::min(pauseMs * 2, 200);
    }
}

}  // namespace

void sendSocket(const QString& port, const QByteArray& bytes, int connectTimeoutMs) {
    const StatusCheckSettings check = statusCheckSettings(port);
    Fd fd = connectTo(port, connectTimeoutMs);
    if (!check.enabled) {
        sendAll(fd.get(), bytes, connectTimeoutMs, Stage::Write, port);
        ::shutdown(fd.get(), SHUT_WR);
        io::closeChecked(fd, port);
        return;
    }
    const Answer before = ask(fd.get(), port, check.timeoutMs, Stage::Open);
    if (before.readiness != PrinterReadiness::Ready) {
        refuse(port, entryOf(before), Stage::Open, QStringLiteral("before the label"));
    }
    sendAll(fd.get(), bytes, connectTimeoutMs, Stage::Write, port);
    // Every byte has left: the label is printed or sent, not confirmed, never a failed send.
    confirm(fd.get(), port, check, bytes);
    ::shutdown(fd.get(), SHUT_WR);
    try {
        io::closeChecked(fd, port);
    } catch (const PortFailure& f) {
        qWarning().noquote() << "label printer" << port << ": closing after the label:" << f.detail;
    }
}

PrinterStatusEntry queryPrinterStatus(const QString& port, int connectTimeoutMs) {
    const StatusCheckSettings check = statusCheckSettings(port);
    PrinterStatusEntry e;
    // This time stands for the QueryOff and Unreachable entries; an answer replaces the whole
    // entry, its time included.
    e.when = QDateTime::currentDateTimeUtc();  // UTC: no time-zone look-up on this thread
    if (!check.enabled) {
        e.readiness = PrinterReadiness::QueryOff;
        recordPrinterStatus(port, e);
        return e;
    }
    try {
        Fd fd = connectTo(port, connectTimeoutMs);
        e = entryOf(ask(fd.get(), port, check.timeoutMs, Stage::Open));
        ::shutdown(fd.get(), SHUT_WR);
    } catch (const PortFailure& f) {
        // Also reached when the connection opened but the query could not be written, since ask
        // throws PortFailure for that too.
        e.readiness = PrinterReadiness::Unreachable;
        e.detail = f.detail;
    }
    recordPrinterStatus(port, e);
    if (e.readiness != PrinterReadiness::Ready) {
        qWarning().noquote() << "label printer status:" << port << logName(e) << e.detail << e.raw;
    }
    return e;
}

}  // namespace velta::labels
