#pragma once
// A stand-in for a Zebra-type network printer: listens on 127.0.0.1, reads every
// connection until the client closes it and keeps the bytes and the times.
//
// It behaves as the ZPL II programming guide documents the printer:
// - Formats (^XA..^XZ) go into one receive buffer of the printer, whichever connection brought
//   them; a connection that closes does not take its formats back. They print in order, each
//   as many labels as its ^PQ asks (1 without it): "~HS" reports "eee = number of formats in
//   receive buffer" (those not yet begun), "h = partial format in progress" (a ^XA on this
//   connection without its ^XZ yet) and "uuuuuuuu = labels remaining in batch" (of the format
//   printing), so both follow the copies as they print.
// - Paused, out of paper or ribbon, with the head open (or the receive buffer full), it keeps
//   what it holds and prints it when the condition clears.
// - "~JA" (Cancel All) "cancels all format commands in the buffer. It also cancels any batches
//   that are printing": what has not printed is dropped.
// - The guide's note on "~HS": "the printer will not send a response to the host if the printer
//   is in one of these conditions: MEDIA OUT, RIBBON OUT, HEAD OPEN ...": in those states it
//   reads the query and does not answer.
// The queries and "~JA" are not part of the label program it records. The state can be
// switched while it runs.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velta::tools {

class FakePrinter {
  public:
    // Record: accepts and reads every connection. Stalled: listens with the smallest
    // backlog and never accepts, like a printer that has hung (connects time out once
    // the backlog is full).
    enum class Mode { Record, Stalled };

    // What the printer does with what it receives.
    enum class State {
        Ready,          // prints what it holds; status with no condition
        PaperOut,       // keeps what it holds; reads "~HS" and does not answer (the guide's note)
        RibbonOut,      // the same, out of ribbon
        HeadOpen,       // the same, the head open
        Paused,         // status: pause; keeps what it holds
        BufferFull,     // status: receive buffer full; keeps what it holds
        Silent,         // prints; never answers the status query
        Slow,           // answers the status query after slowAnswerMs; prints
        NeverReads,     // accepts connections and never reads them (until the state changes)
        Holding,        // answers with no condition but never prints what it holds
        AcceptsPauses,  // ready until a format arrives: then paused, the format in its buffer
        AnswersLate,    // prints; answers a query that follows a format on its connection only
                        // after slowAnswerMs (a query before any format at once)
        PaperOutAfter,  // prints paperOutAfter labels more, then is out of paper (PaperOut)
    };
    static const char* stateName(State s);  // "ready", "paper-out", ...
    static std::optional<State> stateFromName(const std::string& name);
    // "ready", "paper-out", ... or "paper-out-after N": the state and, for PaperOutAfter, N.
    static std::optional<std::pair<State, int>> parseState(const std::string& line);

    struct Connection {
        std::string bytes;  // the label program: what was received, status queries taken out
        std::string raw;    // everything received
        int statusQueries = 0;
        int statusAnswers = 0;
        std::chrono::steady_clock::time_point opened;
        std::chrono::steady_clock::time_point closed;
        std::chrono::system_clock::time_point openedWall;
    };

    explicit FakePrinter(Mode mode = Mode::Record);
    ~FakePrinter();
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;

    // Listens on 127.0.0.1:port (0 = any free port); throws std::system_error.
    void start(std::uint16_t port = 0);
    void stop();
    std::uint16_t port() const { return port_; }

    // Any time, from any thread; takes effect at the next thing the printer does.
    void setState(State s);
    // PaperOutAfter with the labels it still prints.
    void setPaperOutAfter(int labels);
    State state() const { return state_.load(); }
    void setSlowAnswerMs(int ms) { slowAnswerMs_ = ms; }
    // How long one label takes to print (0: at once).
    void setLabelMs(int ms) { labelMs_ = ms; }

    // Connections the client has closed, in the order they were closed.
    std::vector<Connection> connections() const;
    std::size_t connectionCount() const;
    void clear();
    bool waitForConnections(std::size_t count, std::chrono::milliseconds timeout) const;
    // Connections the client closed before this call, every one counted: the printer's thread
    // first takes in all that is waiting (connections not yet accepted, ends not yet read), which
    // under load can lag well behind the clients. Only while the printer runs.
    std::size_t settledConnectionCount();
    // Formats (^XA..^XZ) printed to their last copy since start, over all connections.
    std::uint64_t printedFormats() const { return printed_.load(); }
    // Labels printed since start (each copy of a format one).
    std::uint64_t printedLabels() const { return printedLabels_.load(); }
    // Formats received and not printed to their last copy (in the buffer or printing).
    std::size_t heldFormats() const { return held_.load(); }

    // One label as it comes out.
    struct Printed {
        std::uint64_t connection = 0;  // the connection that brought its format (1, 2... since start)
        std::string format;            // the format's text, ^XA..^XZ
        int copy = 1;                  // which copy of the format
        int copies = 1;
    };

    // Called on the printer's own thread for every finished connection (set before start).
    std::function<void(const Connection&)> onConnection;
    // Called on the printer's own thread after each status answer it sent (set before start);
    // a test may switch the state from here.
    std::function<void(const Connection&)> onStatusAnswer;
    // Called on the printer's own thread for each label as it prints (set before start).
    std::function<void(const Printed&)> onPrinted;

  private:
    struct Open;
    void run();
    struct Format {
        std::uint64_t connection = 0;
        std::string text;
        int copies = 1;
    };
    void take(Open& o, const char* data, std::size_t n);
    void answer(int fd, Open& o);
    void formatsIn(Open& o);
    void printDue(std::chrono::steady_clock::time_point now);
    void cancelAll();
    bool prints(State s) const;

    Mode mode_;
    std::atomic<State> state_{State::Ready};
    std::atomic<int> slowAnswerMs_{3000};
    std::atomic<std::uint64_t> printed_{0};
    std::atomic<std::uint64_t> printedLabels_{0};
    std::atomic<std::size_t> held_{0};
    std::atomic<int> labelMs_{0};
    std::atomic<int> paperOutAfter_{0};
    // The printer's own thread only: the receive buffer, the batch printing and when its next label is due.
    std::deque<Format> buffer_;
    std::optional<Format> batch_;
    int batchLeft_ = 0;
    std::chrono::steady_clock::time_point nextLabel_{};
    std::uint64_t accepted_ = 0;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    int settleFd_ = -1;
    std::uint64_t settled_ = 0;  // settle requests answered (under mutex_)
    std::uint16_t port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Connection> done_;
};

}  // namespace velta::tools
