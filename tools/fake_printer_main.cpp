// velta-fake-printer: a network label printer for tests and demos.
//
//   velta-fake-printer --dir DIR [--port N] [--state STATE]
//
// Listens on 127.0.0.1 (port N, or a free one), writes the port to DIR/port (by
// temp-file-and-rename, so a reader never sees half a number), and for every job
// (one connection, read until the client closes it) writes DIR/job-NNNNNN.prn with the
// exact bytes of the label program and appends a readable entry to DIR/received.log. Numbering
// goes on after the jobs already in DIR, so a restarted printer never overwrites what was
// received before. Host status queries (~HS) are answered as the printer's state says and are
// not part of a job; a connection that carried only queries is logged, with no job file.
//
// The state (ready, paper-out, ribbon-out, head-open, paused, buffer-full, silent: never answers
// the query, slow: answers after 3 s, never-reads: accepts connections and never reads them,
// holding: never takes a format in) starts as --state says (ready) and follows the first word of
// DIR/state while the printer runs:  echo paper-out > DIR/state
// Stops on SIGTERM/SIGINT.

#include "fake_printer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout
            << "usage: velta-fake-printer --dir DIR [--port N] [--state STATE]\n"
               "A label printer on 127.0.0.1 (port N, or a free one written to DIR/port) that keeps\n"
               "every connection's bytes as DIR/job-NNNNNN.prn and a line per job in DIR/received.log.\n"
               "It answers host status queries (~HS) as its state says: ready, paper-out, ribbon-out,\n"
               "head-open, paused, buffer-full, silent, slow, never-reads or holding; the first word\n"
               "of DIR/state switches it while it runs (echo paper-out > DIR/state).\n";
        return 0;
    }

    using velta::tools::FakePrinter;
    std::string dir;
    int port = 0;
    std::optional<FakePrinter::State> initial = FakePrinter::State::Ready;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--dir") == 0) {
            dir = argv[i + 1];
        } else if (std::strcmp(argv[i], "--port") == 0) {
            port = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--state") == 0) {
            initial = FakePrinter::stateFromName(argv[i + 1]);
        }
    }
    if (dir.empty() || port < 0 || port > 65535 || !initial) {
        std::cerr << "usage: velta-fake-printer --dir DIR [--port N] [--state ready|paper-out|ribbon-out|"
                     "head-open|paused|buffer-full|silent|slow|never-reads|holding]\n";
        return 2;
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the printer's thread starts

    int jobs = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        int n = 0;
        if (std::sscanf(name.c_str(), "job-%d.prn", &n) == 1 && n > jobs) {
            jobs = n;
        }
    }
    FakePrinter printer;
    printer.setState(*initial);
    printer.onConnection = [&](const FakePrinter::Connection& c) {
        std::time_t t = std::chrono::system_clock::to_time_t(c.openedWall);
        char when[32];
        std::tm tm{};
        localtime_r(&t, &tm);
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tm);
        std::ofstream log(dir + "/received.log", std::ios::binary | std::ios::app);
        if (c.bytes.empty()) {
            log << "=== connection " << when << ": " << c.statusQueries << " status quer"
                << (c.statusQueries == 1 ? "y" : "ies") << " (~HS), " << c.statusAnswers
                << " answered, no label (state " << FakePrinter::stateName(printer.state()) << ") ===\n";
            return;
        }
        char name[32];
        std::snprintf(name, sizeof name, "job-%06d.prn", ++jobs);
        std::ofstream(dir + "/" + name, std::ios::binary) << c.bytes;
        log << "=== " << name << " received " << when << ", " << c.bytes.size() << " bytes, "
            << c.statusQueries << " status queries ===\n"
            << c.bytes << (c.bytes.back() != '\n' ? "\n" : "");
    };
    try {
        printer.start(static_cast<std::uint16_t>(port));
    } catch (const std::exception& e) {
        std::cerr << "velta-fake-printer: " << e.what() << "\n";
        return 1;
    }
    {
        std::string tmp = dir + "/port.tmp";
        std::ofstream(tmp) << printer.port() << "\n";
        std::rename(tmp.c_str(), (dir + "/port").c_str());
    }
    // DIR/state switches the state while the printer runs.
    std::atomic<bool> ending{false};
    std::thread watcher([&] {
        std::string last;
        while (!ending) {
            std::ifstream in(dir + "/state");
            std::string word;
            if (in >> word && word != last) {
                last = word;
                if (auto s = FakePrinter::stateFromName(word)) {
                    printer.setState(*s);
                    std::cerr << "velta-fake-printer: state " << word << "\n";
                } else {
                    std::cerr << "velta-fake-printer: unknown state " << word << " in " << dir << "/state\n";
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    int sig = 0;
    sigwait(&signals, &sig);
    ending = true;
    watcher.join();
    printer.stop();
    return 0;
}
