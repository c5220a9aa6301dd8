// velta-fake-api: the production API for the demo.
//
//   velta-fake-api --dir DIR [--port N] [--answer A]
//
// Listens on 127.0.0.1 (port N, or a free one), writes the port to DIR/port (by
// temp-file-and-rename) and appends every request to DIR/requests.log as it arrived (the
// password of the authorization header masked). Every request gets the answer A:
//   accepted (default)   {"result":1,"status":"OK"}
//   refused:TEXT         {"result":0,"status":"TEXT"}
//   error500:BODY        HTTP 500 with BODY
//   notjson:BODY         BODY, not JSON
//   empty                an empty body
//   silent:MS            nothing for MS milliseconds, then accepted
// Stops on SIGTERM/SIGINT.

#include "fake_api.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>

namespace {

bool parseAnswer(const std::string& a, velta::tools::FakeApi::Answer& out) {
    using Answer = velta::tools::FakeApi::Answer;
    auto after = [&](const char* prefix) { return a.substr(std::strlen(prefix)); };
    if (a == "accepted") {
        out = Answer::accepted();
    } else if (a.rfind("refused:", 0) == 0) {
        out = Answer::refused(after("refused:"));
    } else if (a.rfind("error500:", 0) == 0) {
        out = Answer::httpError(after("error500:"));
    } else if (a.rfind("notjson:", 0) == 0) {
        out = Answer::notJson(after("notjson:"));
    } else if (a == "empty") {
        out = Answer::empty();
    } else if (a.rfind("silent:", 0) == 0) {
        out = Answer::noAnswer(std::chrono::milliseconds(std::atoi(after("silent:").c_str())));
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout
            << "usage: velta-fake-api --dir DIR [--port N] [--answer accepted|refused:TEXT|error500:BODY|"
               "notjson:BODY|empty|silent:MS]\n"
               "The production API on 127.0.0.1 for the demo: every request as received goes to\n"
               "DIR/requests.log (password masked), each answered as --answer says.\n";
        return 0;
    }
    std::string dir;
    int port = 0;
    velta::tools::FakeApi::Answer answer;
    bool ok = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--dir") == 0) {
            dir = argv[i + 1];
        } else if (std::strcmp(argv[i], "--port") == 0) {
            port = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--answer") == 0) {
            ok = ok && parseAnswer(argv[i + 1], answer);
        } else {
            ok = false;
        }
    }
    if (!ok || dir.empty() || port < 0 || port > 65535) {
        std::cerr
            << "usage: velta-fake-api --dir DIR [--port N] [--answer accepted|refused:TEXT|error500:BODY|"
               "notjson:BODY|empty|silent:MS]\n";
        return 2;
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the server's threads start

    std::filesystem::create_directories(dir);
    std::mutex logMutex;
    const std::string logPath = dir + "/requests.log";
    velta::tools::FakeApi api;
    api.setDefaultAnswer(answer);
    api.onRequest = [&](const velta::tools::FakeApi::Request& r) {
        std::lock_guard lock(logMutex);
        std::ofstream log(logPath, std::ios::app | std::ios::binary);
        const std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        log << "=== " << stamp << "\n" << velta::tools::describeRequest(r) << "\n\n";
    };
    try {
        api.start(static_cast<std::uint16_t>(port));
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    {
        const std::string tmp = dir + "/port.tmp";
        std::ofstream(tmp) << api.port() << "\n";
        std::filesystem::rename(tmp, dir + "/port");
    }
    std::cout << "velta-fake-api: listening on 127.0.0.1:" << api.port() << ", requests in " << logPath
              << std::endl;
    int sig = 0;
    sigwait(&signals, &sig);
    api.stop();
    return 0;
}
