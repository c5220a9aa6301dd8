#pragma once
// Bounded waits on file descriptors for the printer routes (internal to the label engine).

#include "labels/printer_routes.h"

#include <QByteArray>
#include <QString>

#include <utility>

namespace velta::labels::io {

using Stage = cups::Failure::Stage;

QString errnoText(int e);
// The reason of a failed file or device step as the operator reads it, in the operator's language
// (full disk, read-only file system, missing folder); empty for other errors, whose system text
// stays in the technical part.
QString fileCondition(int e);

// Waits until fd is ready for `events` or the bound passes (PortFailure at `stage`).
void waitFor(int fd, short events, int timeoutMs, Stage stage, const QString& what);

// Writes all bytes, waiting at most timeoutMs each time the descriptor takes none.
void writeAll(int fd, const QByteArray& bytes, int timeoutMs, const QString& what);

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd();
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// Closes, raising PortFailure at the closing step when the system reports a failure.
void closeChecked(Fd& fd, const QString& what);

}  // namespace velta::labels::io
