#pragma once
// A stand-in for a Zebra-type network printer: listens on 127.0.0.1, reads every
// connection until the client closes it and keeps the bytes and the times.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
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

    struct Connection {
        std::string bytes;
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

    // Connections the client has closed, in the order they were closed.
    std::vector<Connection> connections() const;
    std::size_t connectionCount() const;
    void clear();
    bool waitForConnections(std::size_t count, std::chrono::milliseconds timeout) const;
    // Connections the client closed before this call, every one counted: the printer's thread
    // first takes in all that is waiting (connections not yet accepted, ends not yet read), which
    // under load can lag well behind the clients. Only while the printer runs.
    std::size_t settledConnectionCount();

    // Called on the printer's own thread for every finished connection (set before start).
    std::function<void(const Connection&)> onConnection;

  private:
    void run();

    Mode mode_;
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
