#pragma once
// A stand-in for a Zebra-type network printer: listens on 127.0.0.1, reads every
// connection until the client closes it and keeps the bytes and the times.
//
// It answers the host status query "~HS" (three framed lines: paper out, pause, formats in the
// receive buffer, buffer full, partial format, head up, ribbon out, labels remaining...) on the
// connection that asked, as a printer in its current state would; the queries are not part of
// the label program it records. The state can be switched while it runs.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
        Ready,       // prints every format at once; status with no condition
        PaperOut,    // status: paper out; keeps formats in its buffer
        RibbonOut,   // status: ribbon out; keeps formats
        HeadOpen,    // status: head up; keeps formats
        Paused,      // status: pause; keeps formats
        BufferFull,  // status: receive buffer full; keeps formats
        Silent,      // reads everything, never answers the status query
        Slow,        // answers the status query after slowAnswerMs; prints
        NeverReads,  // accepts connections and never reads them (until the state changes)
        Holding,     // answers with no condition but never takes a format in
    };
    static const char* stateName(State s);  // "ready", "paper-out", ...
    static std::optional<State> stateFromName(const std::string& name);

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
    State state() const { return state_.load(); }
    void setSlowAnswerMs(int ms) { slowAnswerMs_ = ms; }

    // Connections the client has closed, in the order they were closed.
    std::vector<Connection> connections() const;
    std::size_t connectionCount() const;
    void clear();
    bool waitForConnections(std::size_t count, std::chrono::milliseconds timeout) const;
    // Connections the client closed before this call, every one counted: the printer's thread
    // first takes in all that is waiting (connections not yet accepted, ends not yet read), which
    // under load can lag well behind the clients. Only while the printer runs.
    std::size_t settledConnectionCount();
    // Formats (^XA..^XZ) printed since start, over all connections.
    std::uint64_t printedFormats() const { return printed_.load(); }

    // Called on the printer's own thread for every finished connection (set before start).
    std::function<void(const Connection&)> onConnection;
    // Called on the printer's own thread after each status answer it sent (set before start);
    // a test may switch the state from here.
    std::function<void(const Connection&)> onStatusAnswer;

  private:
    struct Open;
    void run();
    void take(Open& o, const char* data, std::size_t n);
    void answer(int fd, Open& o);

    Mode mode_;
    std::atomic<State> state_{State::Ready};
    std::atomic<int> slowAnswerMs_{3000};
    std::atomic<std::uint64_t> printed_{0};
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
