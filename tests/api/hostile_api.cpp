/*
 * Plays an HTTP server on loopback whose answers can be oversized, deeply nested, slow or cut off.
 * The factories only describe a body as a prefix, a repeated block and a suffix, with pacing and a
 * cut; answer() turns that into bytes. After start() binds the port, one thread takes connections
 * in turn and gives each the next scripted answer. The mutex guards the script and the recorded
 * requests, which the test's thread also uses.
 */
#include "hostile_api.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace velta::api::test {

namespace {

const std::string kAccepted = R"({"result":1,"status":"OK"})";

// Sends all of data; false once the peer is gone.
bool sendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return; a SIGPIPE would by default end the test process.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Whether the client has closed its side (it gave up on the answer).
bool peerGone(int fd) {
    pollfd p{fd, POLLIN | POLLRDHUP, 0};
    if (::poll(&p, 1, 0) <= 0) {
        return false;
    }
    char c;
    // The peek returns 0 at end of stream and leaves any waiting bytes unread.
    return (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0 ||
           ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

}  // namespace

// Depth 3 gives {"result":0,"status":[[[]]]}; the body takes 2 * depth + 22 bytes, so 100,000
// levels are 200,022 bytes.
HostileApi::Answer HostileApi::Answer::nestedStatus(std::size_t depth) {
    Answer a;
    a.prefix = R"({"result":0,"status":)" + std::string(depth, '[');
    a.suffix = std::string(depth, ']') + "}";
    return a;
}

HostileApi::Answer HostileApi::Answer::huge(std::size_t megabytes) {
    Answer a;
    a.prefix = R"({"result":1,"status":")";
    // One block of 1 MiB is kept and sent repeatedly, so a 100 MB answer never sits whole in
    // memory here.
    a.repeated = std::string(1 << 20, 'x');
    a.times = megabytes;
    a.suffix = "\"}";
    return a;
}

HostileApi::Answer HostileApi::Answer::raw(std::string body) {
    Answer a;
    a.prefix = std::move(body);
    return a;
}

HostileApi::Answer HostileApi::Answer::trickle(std::chrono::milliseconds gap) {
    Answer a = raw(kAccepted);
    a.byteGap = gap;
    return a;
}

HostileApi::Answer HostileApi::Answer::resetMidBody() {
    Answer a = raw(kAccepted + std::string(4000, ' '));
    // Ten bytes end the body right after {"result": and before its value.
    a.cutAfter = 10;
    a.reset = true;
    return a;
}

HostileApi::~HostileApi() {
    stop();
}

void HostileApi::start() {
    stop();
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname() below reads it back.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        throw std::runtime_error("hostile API: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
    // Cleared before the thread starts: stop() left it true, and serve() would return at once.
    stopping_ = false;
    thread_ = std::thread([this] { serve(); });
}

void HostileApi::stop() {
    // The flag goes first so that the join can finish, and the listener closes last because the
    // thread polls it until then.
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (listener_ >= 0) {
        ::close(listener_);
        listener_ = -1;
    }
}

void HostileApi::script(std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    script_.assign(answers.begin(), answers.end());
}

std::vector<std::string> HostileApi::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void HostileApi::serve() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The wait is bounded so that the loop sees the stop flag within about 50 ms.
        if (::poll(&p, 1, 50) <= 0) {
            continue;
        }
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        answer(client);
    }
}

void HostileApi::answer(int client) {
    // The request: its head up to the blank line, then Content-Length bytes of body.
    std::string in;
    char buf[65536];
    std::size_t headEnd = std::string::npos;
    std::size_t need = SIZE_MAX;
    while (!stopping_ && (headEnd == std::string::npos || in.size() < need)) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) {
            continue;
        }
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) {
            ::close(client);
            return;
        }
        in.append(buf, static_cast<std::size_t>(n));
        if (headEnd == std::string::npos && (headEnd = in.find("\r\n\r\n")) != std::string::npos) {
            std::string head = in.substr(0, headEnd);
            std::transform(head.begin(), head.end(), head.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            const std::size_t at = head.find("\r\ncontent-length:");
            // 4 is the blank line's length and 17 that of the searched text. With the head ending
            // at 120 and a Content-Length of 30, 154 bytes are needed; without the header, the
            // head suffices.
            need = headEnd + 4 + (at == std::string::npos ? 0 : std::stoul(head.substr(at + 17)));
        }
    }
    Answer a;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(in.substr(0, in.find(" HTTP/")));
        if (script_.empty()) {
            a = Answer::raw(kAccepted);
        } else {
            a = std::move(script_.front());
            script_.pop_front();
        }
    }
    const std::string head =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
        "Content-Length: " +
        std::to_string(a.bodySize()) + "\r\n\r\n";
    bool ok = sendAll(client, head.data(), head.size());
    // Shared by all parts: with a cut of 10, a longer prefix uses it up and the suffix sends
    // nothing.
    std::size_t left = a.cutAfter;
    // One part of the body, cut where the answer ends early, byte by byte when it trickles.
    const auto part = [&](const std::string& s) {
        const std::size_t n = std::min(s.size(), left);
        if (a.byteGap.count() > 0) {
            for (std::size_t i = 0; ok && i < n && !stopping_; ++i) {
                std::this_thread::sleep_for(a.byteGap);
                // Checked before each byte, so a client that timed out frees the thread for the
                // next connection.
                ok = !peerGone(client) && sendAll(client, s.data() + i, 1);
            }
        } else if (ok) {
            ok = sendAll(client, s.data(), n);
        }
        left -= n;
    };
    part(a.prefix);
    for (std::size_t i = 0; ok && i < a.times && left > 0 && !stopping_; ++i) {
        part(a.repeated);
    }
    part(a.suffix);
    if (a.reset) {
        // A zero linger time makes close() send a reset instead of an orderly end.
        linger l{1, 0};
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    } else {
        ::shutdown(client, SHUT_WR);
    }
    ::close(client);
}

}  // namespace velta::api::test
