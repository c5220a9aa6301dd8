/*
 * Bounded I/O for the printer routes: a write that the descriptor cannot take falls back to a poll
 * with a time limit, and a step that fails ends as a PortFailure carrying the stage, the target
 * and the system's reason. fileCondition adds the operator's sentence for errors of writing and
 * closing; a wait that fails adds none. closeChecked works on an Fd that still owns its
 * descriptor.
 */
#include "labels/printer_io.h"

#include <QCoreApplication>

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velta::labels::io {

QString errnoText(int e) {
    return QString::fromLocal8Bit(std::strerror(e));
}

QString fileCondition(int e) {
    const char* c = nullptr;
    switch (e) {
        case ENOSPC:
        case EDQUOT:
            c = QT_TRANSLATE_NOOP("velta::labels::LabelContext", "O disco está cheio.");
            break;
        case EROFS:
            c = QT_TRANSLATE_NOOP("velta::labels::LabelContext", "O sistema de arquivos é somente leitura.");
            break;
        case ENOENT:
        case ENOTDIR:
            c = QT_TRANSLATE_NOOP("velta::labels::LabelContext", "A pasta do arquivo não existe.");
            break;
        default:
            return {};
    }
    // The macro above only marks the literals for extraction; the lookup happens here, so both
    // must name the same context.
    return QCoreApplication::translate("velta::labels::LabelContext", c);
}

void waitFor(int fd, short events, int timeoutMs, Stage stage, const QString& what) {
    pollfd p{fd, events, 0};
    for (;;) {
        int r = ::poll(&p, 1, timeoutMs);
        // POLLERR and POLLHUP also end the wait; the write that follows in writeAll then reports
        // the real error.
        if (r > 0) {
            return;
        }
        if (r == 0) {
            throw PortFailure{
                stage, QStringLiteral("%1: timed out, no answer within %2 ms").arg(what).arg(timeoutMs), {}};
        }
        if (errno != EINTR) {
            throw PortFailure{stage, QStringLiteral("%1: %2").arg(what, errnoText(errno)), {}};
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
            // Saved first, because building the message may change errno.
            const int e = errno;
            throw PortFailure{Stage::Write, QStringLiteral("%1: %2").arg(what, errnoText(e)),
                              fileCondition(e)};
        }
    }
}

Fd::~Fd() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void closeChecked(Fd& fd, const QString& what) {
    // release() empties fd before the close, so the destructor cannot close the same number again
    // after another thread has been given it.
    if (::close(fd.release()) != 0 && errno != EINTR) {
        const int e = errno;
        throw PortFailure{Stage::Close, QStringLiteral("%1: %2").arg(what, errnoText(e)), fileCondition(e)};
    }
}

}  // namespace velta::labels::io
