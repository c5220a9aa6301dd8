#pragma once
// A stand-in for the Corvinel production API: an HTTP server on 127.0.0.1 that answers any
// request target (requests sent through the proxy endpoint carry the absolute URL), records
// every request as it arrived and answers from a script.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace velta::tools {

class FakeApi {
  public:
    struct Request {
        std::string method;
        std::string target;                                        // as sent on the request line
        std::vector<std::pair<std::string, std::string>> headers;  // in the order they arrived
        std::string body;
        std::string header(const std::string& name) const;  // first of that name (any case); "" when absent
    };

    struct Answer {
        enum class Kind {
            Accepted,   // 200 {"result":1,"status":"OK"}
            Refused,    // 200 {"result":0,"status":<text>}
            HttpError,  // <status> with <text> as body (500 unless given)
            NotJson,    // 200 with <text> as body
            Empty,      // 200 with an empty body
            NoAnswer,   // nothing until <delay> has passed (or the server stops), then accepted
            Custom,     // <status> with <text> as body
        };
        Kind kind = Kind::Accepted;
        int status = 200;
        std::string text;
        std::chrono::milliseconds delay{0};  // before any answer (NoAnswer: the silence)

        static Answer accepted() { return {}; }
        static Answer refused(std::string status) { return {Kind::Refused, 200, std::move(status), {}}; }
        static Answer httpError(std::string body, int status = 500) {
            return {Kind::HttpError, status, std::move(body), {}};
        }
        static Answer notJson(std::string body) { return {Kind::NotJson, 200, std::move(body), {}}; }
        static Answer empty() { return {Kind::Empty, 200, {}, {}}; }
        static Answer noAnswer(std::chrono::milliseconds silence) {
            return {Kind::NoAnswer, 200, {}, silence};
        }
        static Answer custom(int status, std::string body) {
            return {Kind::Custom, status, std::move(body), {}};
        }
    };

    FakeApi();
    ~FakeApi();
    FakeApi(const FakeApi&) = delete;
    FakeApi& operator=(const FakeApi&) = delete;

    // Listens on 127.0.0.1:port (0 = any free port); throws std::runtime_error when it cannot.
    void start(std::uint16_t port = 0);
    // Closes the listening socket: connections are refused until start(port()) again.
    void stop();
    bool running() const;
    std::uint16_t port() const { return port_; }

    // Answers in order, one per request; when the script is empty every request gets the
    // default answer (accepted unless changed).
    void script(std::vector<Answer> answers);
    void setDefaultAnswer(Answer answer);
    std::size_t scriptLeft() const;

    std::vector<Request> requests() const;
    std::size_t requestCount() const;
    void clear();
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

    // Called on a server thread for every request, after it was recorded and before it is
    // answered (set before start).
    std::function<void(const Request&)> onRequest;

  private:
    Answer nextAnswer();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::uint16_t port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Answer> script_;
    Answer default_;
    std::vector<Request> requests_;
    bool stopping_ = false;
};

// The request as a readable text (request line, headers, blank line, body) with the password
// of a basic authorization header replaced by "****".
std::string describeRequest(const FakeApi::Request& request);

}  // namespace velta::tools
