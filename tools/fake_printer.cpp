#include "fake_printer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <system_error>

namespace velta::tools {

namespace {
[[noreturn]] void throwErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}
}  // namespace

FakePrinter::FakePrinter(Mode mode) : mode_(mode) {}

FakePrinter::~FakePrinter() {
    stop();
}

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
    if (::listen(listenFd_, mode_ == Mode::Stalled ? 0 : 64) != 0) {
        throwErrno("listen");
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
    settleFd_ = ::eventfd(0, EFD_CLOEXEC);
    if (wakeFd_ < 0 || settleFd_ < 0) {
        throwErrno("eventfd");
    }
    thread_ = std::thread([this] { run(); });
}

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

void FakePrinter::run() {
    std::map<int, Connection> open;
    bool settling = false;  // a settle() waits: take in everything pending, then answer it
    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back({wakeFd_, POLLIN, 0});
        fds.push_back({settleFd_, POLLIN, 0});
        if (mode_ == Mode::Record) {
            fds.push_back({listenFd_, POLLIN, 0});
            for (auto& [fd, c] : open) {
                fds.push_back({fd, POLLIN, 0});
            }
        }
        const int ready = ::poll(fds.data(), fds.size(), settling ? 0 : -1);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (fds[0].revents != 0) {
            break;
        }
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
            [[maybe_unused]] auto n = ::read(settleFd_, &requests, sizeof requests);
            settling = true;
        }
        if (mode_ == Mode::Stalled) {
            continue;
        }
        if (fds[2].revents & POLLIN) {
            int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                Connection c;
                c.opened = std::chrono::steady_clock::now();
                c.openedWall = std::chrono::system_clock::now();
                open.emplace(fd, std::move(c));
            }
        }
        for (std::size_t i = 3; i < fds.size(); ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            auto it = open.find(fds[i].fd);
            char buf[65536];
            ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                it->second.bytes.append(buf, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            // End of the job: the client closed (or reset) the connection.
            ::close(it->first);
            it->second.closed = std::chrono::steady_clock::now();
            if (onConnection) {
                onConnection(it->second);
            }
            {
                std::lock_guard lock(mutex_);
                done_.push_back(std::move(it->second));
            }
            changed_.notify_all();
            open.erase(it);
        }
    }
    for (auto& [fd, c] : open) {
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
    return changed_.wait_for(lock, timeout, [&] { return done_.size() >= count; });
}

}  // namespace velta::tools
