/*
 * Plays a label printer on a loopback TCP port: it takes in label programs, queues each complete
 * format, prints the copies at a set pace and answers ~HS queries as its current state dictates.
 * One thread, run(), polls the listener, the clients and two eventfds through which stop() and
 * settledConnectionCount() wake it. Bytes pass from run() through take() to formatsIn(), which
 * fills the buffer that printDue() empties, and answer() reports on that buffer. Callers may
 * switch the atomic state at any time. A connection moves to done_, guarded by the mutex, when its
 * client closes it. In stalled mode the printer listens but accepts nobody.
 */
#include "fake_printer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <map>
#include <sstream>
#include <system_error>

namespace velta::tools {

namespace {
// Call it directly after the failed call, before anything else can change errno.
[[noreturn]] void throwErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}
}  // namespace

FakePrinter::FakePrinter(Mode mode) : mode_(mode) {}

FakePrinter::~FakePrinter() {
    stop();
}

// Expects a stopped printer. When a step throws, the descriptors opened so far stay in their
// members, and stop() or the destructor closes them.
void FakePrinter::start(std::uint16_t port) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) {
        throwErrno("socket");
    }
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        throwErrno("bind");
    }
    // A stalled printer never accepts, so with the shortest backlog the kernel's queue soon fills
    // and further clients get stuck connecting.
    if (::listen(listenFd_, mode_ == Mode::Stalled ? 0 : 64) != 0) {
        throwErrno("listen");
    }
    // With port 0 the kernel picks the port; this reads back which one it was.
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Both must exist before the thread starts, since run() polls them from its first pass.
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
    settleFd_ = ::eventfd(0, EFD_CLOEXEC);
    if (wakeFd_ < 0 || settleFd_ < 0) {
        throwErrno("eventfd");
    }
    thread_ = std::thread([this] { run(); });
}

// The thread is joined before the descriptors are closed, because run() polls them to the end. The
// -1 values make a second call harmless.
void FakePrinter::stop() {
    if (thread_.joinable()) {
        std::uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
        thread_.join();
    }
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
        wakeFd_ = -1;
    }
    if (settleFd_ >= 0) {
        ::close(settleFd_);
        settleFd_ = -1;
    }
}

// What run() keeps for one client. Only c is handed out when the connection closes; the rest is
// parsing progress and goes away with it.
struct FakePrinter::Open {
    Connection c;
    std::uint64_t id = 0;     // 1, 2... in the order the printer accepted them
    std::string tail;         // the last bytes when they may begin a command ("~", "~H", "~J")
    std::size_t scanned = 0;  // c.bytes before this position searched for format commands
    std::size_t formats = 0;  // formats received (^XZ)
    bool inFormat = false;    // a ^XA without its ^XZ yet
    // Index in c.bytes of the latest ^XA, meaningful only while inFormat is true. An index
    // survives the growth of the string, a pointer would not.
    std::size_t formatStart = 0;
    // In the order of the queries. run() looks at the front only, so a prompt answer still waits
    // behind an earlier slow one.
    std::deque<std::chrono::steady_clock::time_point> due;  // answers owed
};

namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The ^PQ quantity of a format (1 without it or for 0).
int copiesOf(const std::string& format) {
    for (std::size_t p = 0; p + 3 <= format.size(); ++p) {
        if (format[p] == '^' && upper(format[p + 1]) == 'P' && upper(format[p + 2]) == 'Q') {
            // The limit is tested before each digit, so "1234567" stops at 123456 and the value
            // fits an int. "^PQ3,0" gives 3, and the first ^PQ of the format decides.
            long q = 0;
            for (std::size_t j = p + 3;
                 j < format.size() && format[j] >= '0' && format[j] <= '9' && q < 100000; ++j) {
                q = q * 10 + (format[j] - '0');
            }
            return q > 0 ? static_cast<int>(q) : 1;
        }
    }
    return 1;
}

// stateFromName() finds only what is listed here, so a new state needs an entry as well as a name
// in stateName().
constexpr FakePrinter::State kStates[] = {
    FakePrinter::State::Ready,        FakePrinter::State::PaperOut,      FakePrinter::State::RibbonOut,
    FakePrinter::State::HeadOpen,     FakePrinter::State::Paused,        FakePrinter::State::BufferFull,
    FakePrinter::State::Silent,       FakePrinter::State::Slow,          FakePrinter::State::NeverReads,
    FakePrinter::State::Holding,      FakePrinter::State::AcceptsPauses, FakePrinter::State::AnswersLate,
    FakePrinter::State::PaperOutAfter};

}  // namespace

// In the other states formats still collect in the buffer and come out once the state changes to
// one of these.
bool FakePrinter::prints(State s) const {
    return s == State::Ready || s == State::Slow || s == State::Silent || s == State::AnswersLate ||
           s == State::PaperOutAfter;
}

const char* FakePrinter::stateName(State s) {
    switch (s) {
        case State::Ready:
            return "ready";
        case State::PaperOut:
            return "paper-out";
        case State::RibbonOut:
            return "ribbon-out";
        case State::HeadOpen:
            return "head-open";
        case State::Paused:
            return "paused";
        case State::BufferFull:
            return "buffer-full";
        case State::Silent:
            return "silent";
        case State::Slow:
            return "slow";
        case State::NeverReads:
            return "never-reads";
        case State::Holding:
            return "holding";
        case State::AcceptsPauses:
            return "accepts-then-pauses";
        case State::AnswersLate:
            return "answers-late";
        case State::PaperOutAfter:
            return "paper-out-after";
    }
    return "?";
}

std::optional<FakePrinter::State> FakePrinter::stateFromName(const std::string& name) {
    for (State s : kStates) {
        if (name == stateName(s)) {
            return s;
        }
    }
    return std::nullopt;
}

// "paper-out-after 3" gives the state and 3; for the other states the number is 0 and the rest of
// the line is ignored.
std::optional<std::pair<FakePrinter::State, int>> FakePrinter::parseState(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) {
        return std::nullopt;
    }
    const std::optional<State> s = stateFromName(word);
    if (!s) {
        return std::nullopt;
    }
    int labels = 0;
    if (*s == State::PaperOutAfter && (!(in >> labels) || labels < 0)) {
        return std::nullopt;  // "paper-out-after N" needs its N
    }
    return std::pair{*s, labels};
}

void FakePrinter::setState(State s) {
    state_ = s;
}

void FakePrinter::setPaperOutAfter(int labels) {
    // The count goes first, because the printer's thread counts down as soon as it sees the new
    // state.
    paperOutAfter_ = labels;
    state_ = labels > 0 ? State::PaperOutAfter : State::PaperOut;
}

// Formats completed in what was added to the connection's program (a command may straddle two
// reads): each goes into the printer's buffer.
void FakePrinter::formatsIn(Open& o) {
    const std::string& b = o.c.bytes;
    for (std::size_t p = o.scanned; p + 3 <= b.size(); ++p) {
        if (b[p] == '^' && upper(b[p + 1]) == 'X') {
            if (upper(b[p + 2]) == 'A') {
                // A second ^XA before any ^XZ starts the format afresh from there, and a ^XZ
                // without ^XA is passed over.
                o.inFormat = true;
                o.formatStart = p;
            } else if (upper(b[p + 2]) == 'Z' && o.inFormat) {
                o.inFormat = false;
                ++o.formats;
                // Both end commands are included: in "^XA^PQ2^XZ" the ^XZ is at 7, so 7 + 3 - 0 =
                // 10 characters are copied.
                std::string text = b.substr(o.formatStart, p + 3 - o.formatStart);
                const int copies = copiesOf(text);
                buffer_.push_back({o.id, std::move(text), copies});
                held_ = buffer_.size() + (batch_ ? 1 : 0);
                State expected = State::AcceptsPauses;
                // Pauses only if the state is still AcceptsPauses, so a state set from outside in
                // the meantime is not overwritten.
                state_.compare_exchange_strong(expected, State::Paused);
            }
        }
    }
    // The last two bytes are searched again, so a "^X" here and a "Z" in the next read are found
    // together. Two bytes cannot hold a whole command, so none is counted twice.
    o.scanned = b.size() >= 2 ? b.size() - 2 : 0;
}

// Buffer and batch are shared, so a cancel from one connection also drops the formats of the
// others. Labels already printed stay counted.
void FakePrinter::cancelAll() {
    buffer_.clear();
    batch_.reset();
    batchLeft_ = 0;
    held_ = 0;
}

// Prints what is due while the state lets it: one label at a time, each labelMs apart.
void FakePrinter::printDue(std::chrono::steady_clock::time_point now) {
    while (prints(state_.load()) && (batch_ || !buffer_.empty()) && now >= nextLabel_) {
        if (!batch_) {
            batch_ = std::move(buffer_.front());
            buffer_.pop_front();
            batchLeft_ = batch_->copies;
        }
        --batchLeft_;
        ++printedLabels_;
        if (onPrinted) {
            // The third value is the number of this copy: for 3 copies batchLeft_ is 2, 1, 0 here,
            // giving 1, 2, 3.
            onPrinted({batch_->connection, batch_->text, batch_->copies - batchLeft_, batch_->copies});
        }
        if (batchLeft_ == 0) {
            batch_.reset();
            ++printed_;
        }
        held_ = buffer_.size() + (batch_ ? 1 : 0);
        // With 2 labels left, the first print makes it 1 and the second 0, which ends the paper.
        // The unfinished batch is kept and goes on when printing resumes.
        if (state_.load() == State::PaperOutAfter && --paperOutAfter_ <= 0) {
            state_ = State::PaperOut;
        }
        if (labelMs_.load() > 0) {
            // Counted from now, so a late call prints one label and does not catch up in a burst.
            // Without a label time the loop empties the buffer in one call.
            nextLabel_ = now + std::chrono::milliseconds(labelMs_.load());
        }
    }
}

// The bytes of one read, in order: status queries answered (or owed), "~JA" cancels, the rest is
// the label program.
void FakePrinter::take(Open& o, const char* data, std::size_t n) {
    o.c.raw.append(data, n);
    // Bytes held back from the last read come first, so a "~H" then and an "S" now make one ~HS.
    std::string in = o.tail;
    in.append(data, n);
    o.tail.clear();
    std::size_t from = 0;
    // Moves the input from the last cut up to this point into the label program and looks for
    // completed formats.
    auto program = [&](std::size_t to) {
        o.c.bytes.append(in, from, to - from);
        formatsIn(o);
    };
    for (std::size_t i = 0; i < in.size();) {
        if (in[i] == '~') {
            if (i + 3 > in.size()) {
                // A "~" at the very end may still become either command, so it is held back like
                // "~H" and "~J"; a "~" with another letter goes straight to the program.
                const char next = in.size() - i == 1 ? 'H' : upper(in[i + 1]);
                if (next == 'H' || next == 'J') {
                    program(i);
                    o.tail = in.substr(i);
                    // Keeps the final flush from adding the held bytes to the program as well.
                    from = in.size();
                    break;
                }
            } else if (upper(in[i + 1]) == 'H' && upper(in[i + 2]) == 'S') {
                // The program ahead of the query goes in first, so that o.formats below already
                // counts the formats sent before it.
                program(i);
                ++o.c.statusQueries;
                const State st = state_.load();
                if (st != State::Silent) {
                    const bool late = st == State::Slow || (st == State::AnswersLate && o.formats > 0);
                    o.due.push_back(std::chrono::steady_clock::now() +
                                    std::chrono::milliseconds(late ? slowAnswerMs_.load() : 0));
                }
                i += 3;
                from = i;
                continue;
            } else if (upper(in[i + 1]) == 'J' && upper(in[i + 2]) == 'A') {
                // Formats ahead of the cancel are taken in first, so that it drops them too.
                program(i);
                cancelAll();
                o.inFormat = false;  // the data before it, a format half received too
                i += 3;
                from = i;
                continue;
            }
        }
        ++i;
    }
    if (from < in.size()) {
        program(in.size());
    }
}

void FakePrinter::answer(int fd, Open& o) {
    const State st = state_.load();
    // Judged when the answer is due: a printer that ran out of paper meanwhile does not answer.
    if (st == State::Silent || st == State::PaperOut || st == State::RibbonOut || st == State::HeadOpen) {
        return;
    }
    auto flag = [](bool b) { return b ? '1' : '0'; };
    // Capped to keep the field at three digits.
    const std::size_t waiting = std::min<std::size_t>(buffer_.size(), 999);
    char text[160];
    // Three frames, each between 0x02 and 0x03. The literals are split after \x02 because a hex
    // escape swallows every hex digit that follows it.
    const int len =
        std::snprintf(text, sizeof text,
                      "\x02"
                      "030,%c,%c,0609,%03zu,%c,0,%c,000,0,0,0\x03\r\n\x02"
                      "001,0,%c,%c,0,2,6,0,%08d,1,000\x03\r\n\x02"
                      "1234,0\x03\r\n",
                      flag(st == State::PaperOut), flag(st == State::Paused), waiting,
                      flag(st == State::BufferFull), flag(o.inFormat), flag(st == State::HeadOpen),
                      flag(st == State::RibbonOut), std::min(batchLeft_, 99999999));
    // If the client has gone, MSG_NOSIGNAL turns the SIGPIPE that would kill the process into an
    // error return.
    [[maybe_unused]] auto w = ::send(fd, text, static_cast<std::size_t>(len), MSG_NOSIGNAL);
    ++o.c.statusAnswers;
    if (onStatusAnswer) {
        onStatusAnswer(o.c);
    }
}

void FakePrinter::run() {
    std::map<int, Open> open;
    bool settling = false;  // a settle() waits: take in everything pending, then answer it
    for (;;) {
        const State st = state_.load();
        // Rebuilt on every pass in a fixed order the code below relies on: 0 wake, 1 settle, 2
        // listener, clients from 3. Stalled mode has only the first two.
        std::vector<pollfd> fds;
        fds.push_back({wakeFd_, POLLIN, 0});
        fds.push_back({settleFd_, POLLIN, 0});
        int timeout = 100;  // a state switched from outside is taken up within this
        if (mode_ == Mode::Record) {
            fds.push_back({listenFd_, POLLIN, 0});
            const auto now = std::chrono::steady_clock::now();
            for (auto& [fd, o] : open) {
                // In NeverReads no input is asked for, so the client's data piles up in the socket
                // buffers until its writes block.
                fds.push_back({fd, static_cast<short>(st == State::NeverReads ? 0 : POLLIN), 0});
                if (!o.due.empty()) {
                    const auto ms =
                        std::chrono::duration_cast<std::chrono::milliseconds>(o.due.front() - now).count();
                    timeout = std::clamp(static_cast<int>(ms), 0, timeout);
                }
            }
            if (prints(st) && (batch_ || !buffer_.empty())) {
                const auto ms =
                    std::chrono::duration_cast<std::chrono::milliseconds>(nextLabel_ - now).count();
                // The cast cuts 2.7 ms to 2; the extra one makes poll wake after the label is due,
                // not just before.
                timeout = std::clamp(static_cast<int>(ms) + 1, 0, timeout);
            }
        }
        const int ready = ::poll(fds.data(), fds.size(), settling ? 0 : timeout);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (fds[0].revents != 0) {
            break;
        }
        // While settling, poll does not wait, so zero means that nothing is left to read or
        // accept, and the waiting caller can be released.
        if (ready == 0 && settling) {
            settling = false;
            {
                std::lock_guard lock(mutex_);
                ++settled_;
            }
            changed_.notify_all();
            continue;
        }
        if (fds[1].revents & POLLIN) {
            std::uint64_t requests = 0;
            // Reading resets the eventfd, so several requests made by then are served by one
            // settling.
            [[maybe_unused]] auto n = ::read(settleFd_, &requests, sizeof requests);
            settling = true;
        }
        // Must come before the listener is looked at, since fds has no entry 2 in this mode.
        if (mode_ == Mode::Stalled) {
            continue;
        }
        if (fds[2].revents & POLLIN) {
            // One client per pass; others stay queued and the next poll reports them again. The
            // new one is not in fds yet, so it is first read in the next pass.
            int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                Open o;
                o.id = ++accepted_;
                o.c.opened = std::chrono::steady_clock::now();
                o.c.openedWall = std::chrono::system_clock::now();
                open.emplace(fd, std::move(o));
            }
        }
        for (std::size_t i = 3; i < fds.size(); ++i) {
            auto it = open.find(fds[i].fd);
            if (fds[i].revents == 0) {
                continue;
            }
            char buf[65536];
            ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                take(it->second, buf, static_cast<std::size_t>(n));
                printDue(std::chrono::steady_clock::now());
                continue;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            // End of the job: the client closed (or reset) the connection.
            ::close(it->first);
            Connection& c = it->second.c;
            // Bytes held back as a possible command never became one, so they belong to the
            // program.
            c.bytes += it->second.tail;
            c.closed = std::chrono::steady_clock::now();
            if (onConnection) {
                // Called before the connection is moved away and without the mutex, so the hook
                // sees it whole and may call connections().
                onConnection(c);
            }
            {
                std::lock_guard lock(mutex_);
                done_.push_back(std::move(c));
            }
            changed_.notify_all();
            // Answers still owed are dropped, but formats already in the buffer stay and are
            // printed after the client has gone.
            open.erase(it);
        }
        // Labels, then answers that are due (at once, or after the slow state's delay).
        const auto now = std::chrono::steady_clock::now();
        // Labels go first, so that an answer sent in this pass reports the buffer as it is after
        // printing.
        printDue(now);
        for (auto& [fd, o] : open) {
            while (!o.due.empty() && o.due.front() <= now) {
                o.due.pop_front();
                answer(fd, o);
            }
        }
    }
    // Connections still open at the stop are closed without reaching done_ or onConnection.
    for (auto& [fd, o] : open) {
        ::close(fd);
    }
}

std::vector<FakePrinter::Connection> FakePrinter::connections() const {
    std::lock_guard lock(mutex_);
    return done_;
}

std::size_t FakePrinter::connectionCount() const {
    std::lock_guard lock(mutex_);
    return done_.size();
}

void FakePrinter::clear() {
    std::lock_guard lock(mutex_);
    done_.clear();
}

// Returns the count after the printer has taken in everything pending, closed connections
// included. Call it only while the thread runs, or nobody ends the wait. The mutex is held from
// reading settled_ until the wait begins, so the change cannot slip by unseen.
std::size_t FakePrinter::settledConnectionCount() {
    std::unique_lock lock(mutex_);
    const std::uint64_t before = settled_;
    std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(settleFd_, &one, sizeof one);
    changed_.wait(lock, [&] { return settled_ != before; });
    return done_.size();
}

bool FakePrinter::waitForConnections(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Counts closed connections since the last clear(); one still open does not count, however
    // much it has sent.
    return changed_.wait_for(lock, timeout, [&] { return done_.size() >= count; });
}

}  // namespace velta::tools
