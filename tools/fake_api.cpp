/*
 * Serves HTTP on a loopback port, keeps a copy of each request its handler receives and replies
 * with the next scripted answer, or with the default one once the script is used up. start() binds
 * before it spawns the serving thread, so a failed bind reaches the caller as an exception. A
 * request is recorded, waiters are woken, onRequest runs, and then the answer is picked, delayed
 * if asked and sent. One mutex guards the script, the default answer, the recorded requests and
 * the stop flag, which httplib's threads share with the caller's. The condition variable wakes
 * both waitForRequests() and the handlers sitting out a delay.
 */
#include "fake_api.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace velta::tools {

namespace {

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char may hold, hence the
               // casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The JSON text of a status (quotes, backslashes and control characters escaped).
std::string jsonText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not count as below 0x20; they pass through
        // unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Collects 6 bits per character and emits a byte whenever 8 are there. For "YT": Y=24 and T=19
// give 24*64+19 = 1555 in 12 bits; shifted right by 4 that is 97, 'a', with 4 bits left over.
std::string base64Decode(const std::string& in) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int bits = 0;
    unsigned value = 0;
    for (char c : in) {
        const std::size_t p = alphabet.find(c);
        // The '=' padding is not in the alphabet, so it ends the loop; leftover bits, fewer than
        // 8, are dropped.
        if (p == std::string::npos) {
            break;
        }
        value = (value << 6) | static_cast<unsigned>(p);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

}  // namespace

std::string FakeApi::Request::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) {
            return value;
        }
    }
    return {};
}

FakeApi::FakeApi() = default;

FakeApi::~FakeApi() {
    stop();
}

void FakeApi::start(std::uint16_t port) {
    // A second start() replaces the running server; assigning to a thread that is still joinable
    // would terminate the program.
    stop();
    {
        std::lock_guard lock(mutex_);
        // stop() leaves the flag set, and with it set a delayed answer would go out at once.
        stopping_ = false;
    }
    server_ = std::make_unique<httplib::Server>();
    auto handler = [this](const httplib::Request& in, httplib::Response& out) {
        Request r;
        r.method = in.method;
        r.target = in.target;
        for (const auto& [key, value] : in.headers) {
            // httplib files the peer's and its own address as headers; the client never sent them.
            if (key == "REMOTE_ADDR" || key == "REMOTE_PORT" || key == "LOCAL_ADDR" || key == "LOCAL_PORT") {
                continue;
            }
            r.headers.emplace_back(key, value);
        }
        r.body = in.body;
        {
            // The lock ends before onRequest runs, so the hook may call requests() or script()
            // without a deadlock.
            std::lock_guard lock(mutex_);
            requests_.push_back(r);
        }
        changed_.notify_all();
        if (onRequest) {
            onRequest(r);
        }
        // Taken after the hook, so a script set there already applies to this request.
        const Answer a = nextAnswer();
        if (a.delay.count() > 0) {
            std::unique_lock lock(mutex_);
            // A notification for a new request also wakes this wait, but only the stop flag or the
            // end of the delay finishes it. The mutex is free meanwhile, so other requests go on.
            changed_.wait_for(lock, a.delay, [this] { return stopping_; });
        }
        switch (a.kind) {
            case Answer::Kind::Accepted:
            case Answer::Kind::NoAnswer:
                out.status = 200;
                out.set_content(R"({"result":1,"status":"OK"})", "application/json");
                break;
            case Answer::Kind::Refused:
                out.status = 200;
                // jsonText() brings its own quotes.
                out.set_content(R"({"result":0,"status":)" + jsonText(a.text) + "}", "application/json");
                break;
            case Answer::Kind::HttpError:
            case Answer::Kind::Custom:
                out.status = a.status;
                out.set_content(a.text, "application/json");
                break;
            case Answer::Kind::NotJson:
                out.status = 200;
                out.set_content(a.text, "text/html");
                break;
            case Answer::Kind::Empty:
                out.status = 200;
                out.set_content(std::string(), "application/json");
                break;
        }
    };
    // A client may send its requests one after another over one connection, as a real server
    // allows (httplib closes a connection after 5 requests by default).
    server_->set_keep_alive_max_count(1000);
    // The answer's head and body leave at once, as from a real server: without it the body waits
    // for the client's delayed acknowledgement of the head on a connection kept open.
    server_->set_tcp_nodelay(true);
    // One listener per port: without SO_REUSEPORT (httplib sets it by default) a second server on
    // a busy port would share it and take half of its requests; now it is refused.
    server_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof yes);
    });
    // Any target: the request line of a proxied request carries the absolute URL.
    server_->Get(".*", handler);
    server_->Put(".*", handler);
    server_->Post(".*", handler);
    server_->Delete(".*", handler);
    server_->Patch(".*", handler);
    int bound = -1;
    if (port == 0) {
        bound = server_->bind_to_any_port("127.0.0.1");
    } else if (server_->bind_to_port("127.0.0.1", port)) {
        bound = port;
    }
    if (bound <= 0) {
        // Without this, running() would report true after a failed start.
        server_.reset();
        throw std::runtime_error("fake API: cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    port_ = static_cast<std::uint16_t>(bound);
    // The raw pointer stays valid because stop() joins this thread before it destroys the server.
    thread_ = std::thread([s = server_.get()] { s->listen_after_bind(); });
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The flag is set under the mutex before the notification, so a handler about to wait cannot miss
// it and hold up the join for its whole delay. Without a server the call does nothing.
void FakeApi::stop() {
    if (!server_) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
    server_.reset();
}

bool FakeApi::running() const {
    return server_ != nullptr;
}

void FakeApi::script(std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    // Replaces what is left of the old script; nothing is appended.
    script_.assign(answers.begin(), answers.end());
}

void FakeApi::setDefaultAnswer(Answer answer) {
    std::lock_guard lock(mutex_);
    default_ = std::move(answer);
}

std::size_t FakeApi::scriptLeft() const {
    std::lock_guard lock(mutex_);
    return script_.size();
}

FakeApi::Answer FakeApi::nextAnswer() {
    std::lock_guard lock(mutex_);
    if (script_.empty()) {
        return default_;
    }
    Answer a = script_.front();
    script_.pop_front();
    return a;
}

std::vector<FakeApi::Request> FakeApi::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t FakeApi::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void FakeApi::clear() {
    std::lock_guard lock(mutex_);
    // Only the record is emptied: script and default answer stay, and waitForRequests() counts
    // from zero again.
    requests_.clear();
}

bool FakeApi::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The count is the total recorded, not new arrivals, so it returns true at once when enough
    // are already there.
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

std::string describeRequest(const FakeApi::Request& request) {
    std::string out = request.method + " " + request.target + " HTTP/1.1\r\n";
    for (const auto& [key, value] : request.headers) {
        std::string shown = value;
        if (sameName(key, "Authorization") && value.rfind("Basic ", 0) == 0) {
            const std::string credentials = base64Decode(value.substr(6));
            // "dXNlcjpwdw==" decodes to "user:pw" with the colon at 4, and is shown as "Basic
            // <user:****>".
            const std::size_t colon = credentials.find(':');
            shown = "Basic <" + credentials.substr(0, colon) + ":****>";
        }
        out += key + ": " + shown + "\r\n";
    }
    return out + "\r\n" + request.body;
}

}  // namespace velta::tools
