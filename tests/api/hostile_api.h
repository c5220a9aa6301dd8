#pragma once
// A hostile stand-in for the production API on 127.0.0.1, over real sockets: it reads each request
// as an HTTP/1.1 server does (the head, then a body of Content-Length bytes) and answers with
// scripted raw bytes, as a broken or malicious server might: bodies far past any bound (streamed,
// never held whole), deep nesting, bytes after the JSON, one byte at a time, a connection reset in
// the middle of the body. One request per connection ("Connection: close").

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velta::api::test {

class HostileApi {
  public:
    struct Answer {
        std::string prefix;  // the body: prefix, then repeated times times, then suffix
        std::string repeated;
        std::size_t times = 0;
        std::string suffix;
        std::chrono::milliseconds byteGap{0};  // set: the body goes one byte at a time, this far apart
        std::size_t cutAfter = SIZE_MAX;       // the body ends after this many bytes (Content-Length
                                               // still announces the whole)
        bool reset = false;                    // the connection ends with a reset, not a close

        std::size_t bodySize() const { return prefix.size() + repeated.size() * times + suffix.size(); }

        // {"result":0,"status":<n arrays nested in one another>}
        static Answer nestedStatus(std::size_t depth);
        // An accepted answer whose status text takes about megabytes MB.
        static Answer huge(std::size_t megabytes);
        static Answer raw(std::string body);
        // An accepted answer, one byte every gap.
        static Answer trickle(std::chrono::milliseconds gap);
        // An accepted answer announced whole, reset after its first bytes.
        static Answer resetMidBody();
    };

    HostileApi() = default;
    ~HostileApi();
    HostileApi(const HostileApi&) = delete;
    HostileApi& operator=(const HostileApi&) = delete;

    void start();  // on a free port of 127.0.0.1
    void stop();
    std::uint16_t port() const { return port_; }

    // Answers in order, one per request; past the script every request is accepted.
    void script(std::vector<Answer> answers);
    // The request lines received ("PUT http://127.0.0.1/api/escala-abate").
    std::vector<std::string> requests() const;

  private:
    void serve();
    void answer(int client);

    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::deque<Answer> script_;
    std::vector<std::string> requests_;
};

}  // namespace velta::api::test
