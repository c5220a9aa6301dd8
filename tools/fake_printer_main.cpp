// velta-fake-printer: a network label printer for tests and demos.
//
//   velta-fake-printer --dir DIR [--port N] [--state STATE] [--label-ms MS]
//
// Listens on 127.0.0.1 (port N, or a free one), writes the port to DIR/port (by
// temp-file-and-rename, so a reader never sees half a number), and for every job
// (one connection, read until the client closes it) writes DIR/job-NNNNNN.prn with the
// exact bytes of the label program and appends a readable entry to DIR/received.log. Numbering
// goes on after the jobs already in DIR, so a restarted printer never overwrites what was
// received before. Host status queries (~HS) are answered as the printer's state says and are
// not part of a job; a connection that carried only queries is logged, with no job file.
// Each label, as it prints (at once when received by a ready printer; when the condition clears
// for one that holds it; MS apart with --label-ms), appends an entry to DIR/printed.log.
// DIR must be an existing folder: anything else ends the program at start with an error.
//
// The state (ready, paper-out, ribbon-out, head-open: these three do not answer the query, as
// the guide documents; paused, buffer-full, silent: never answers the query, slow: answers after
// 3 s, never-reads: accepts connections and never reads them, holding: never prints,
// accepts-then-pauses: pauses as the next format arrives, answers-late: answers the query after
// a format 3 s late, paper-out-after N: prints N labels more, then is out of paper) starts as
// --state says (ready) and follows the first line of DIR/state while the printer runs:
//   echo paper-out > DIR/state      echo "paper-out-after 3" > DIR/state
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
    const char* const states =
        "ready, paper-out, ribbon-out, head-open, paused, buffer-full, silent, slow, never-reads, holding,\n"
        "accepts-then-pauses, answers-late or \"paper-out-after N\"";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout
            << "usage: velta-fake-printer --dir DIR [--port N] [--state STATE] [--label-ms MS]\n"
               "A label printer on 127.0.0.1 (port N, or a free one written to DIR/port) that keeps\n"
               "every connection's bytes as DIR/job-NNNNNN.prn and a line per job in DIR/received.log,\n"
               "and appends each label to DIR/printed.log as it prints (MS apart). It holds what it\n"
               "received while paused, out of paper or ribbon or with the head open and prints it when\n"
               "that clears; it answers host status queries (~HS) as its state says:\n"
            << states
            << ";\nthe first line of DIR/state switches it while it runs (echo paper-out > DIR/state).\n";
        return 0;
    }

    using velta::tools::FakePrinter;
    std::string dir;
    int port = 0;
    int labelMs = 0;
    std::pair<FakePrinter::State, int> initial{FakePrinter::State::Ready, 0};
    bool stateKnown = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--dir") == 0) {
            dir = argv[i + 1];
        } else if (std::strcmp(argv[i], "--port") == 0) {
            port = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--state") == 0) {
            const auto parsed = FakePrinter::parseState(argv[i + 1]);
            stateKnown = parsed.has_value();
            if (parsed) {
                initial = *parsed;
            }
        } else if (std::strcmp(argv[i], "--label-ms") == 0) {
            labelMs = std::atoi(argv[i + 1]);
        }
    }
    if (dir.empty() || port < 0 || port > 65535 || labelMs < 0 || !stateKnown) {
        std::cerr
            << "usage: velta-fake-printer --dir DIR [--port N] [--state STATE] [--label-ms MS]\nstates: "
            << states << "\n";
        return 2;
    }
    {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) {
            std::cerr << "velta-fake-printer: " << dir << " is not a folder"
                      << (ec ? " (" + ec.message() + ")" : std::string()) << "\n";
            return 1;
        }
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
    auto apply = [&](const std::pair<FakePrinter::State, int>& s) {
        if (s.first == FakePrinter::State::PaperOutAfter) {
            printer.setPaperOutAfter(s.second);
        } else {
            printer.setState(s.first);
        }
    };
    apply(initial);
    printer.setLabelMs(labelMs);
    // A file the printer cannot write is said, never dropped silently.
    auto written = [&](std::ofstream& out, const std::string& path) {
        out.flush();
        if (!out) {
            std::cerr << "velta-fake-printer: could not write " << path << "\n";
        }
    };
    auto now = [] {
        std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        char when[32];
        std::tm tm{};
        localtime_r(&t, &tm);
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tm);
        return std::string(when);
    };
    printer.onPrinted = [&](const FakePrinter::Printed& p) {
        const std::string path = dir + "/printed.log";
        std::ofstream log(path, std::ios::binary | std::ios::app);
        log << "=== printed " << now() << ": connection " << p.connection << ", label " << p.copy << " of "
            << p.copies << " ===\n"
            << p.format << "\n";
        written(log, path);
    };
    printer.onConnection = [&](const FakePrinter::Connection& c) {
        std::time_t t = std::chrono::system_clock::to_time_t(c.openedWall);
        char when[32];
        std::tm tm{};
        localtime_r(&t, &tm);
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tm);
        const std::string logPath = dir + "/received.log";
        std::ofstream log(logPath, std::ios::binary | std::ios::app);
        if (c.bytes.empty()) {
            log << "=== connection " << when << ": " << c.statusQueries << " status quer"
                << (c.statusQueries == 1 ? "y" : "ies") << " (~HS), " << c.statusAnswers
                << " answered, no label (state " << FakePrinter::stateName(printer.state()) << ") ===\n";
            written(log, logPath);
            return;
        }
        char name[32];
        std::snprintf(name, sizeof name, "job-%06d.prn", ++jobs);
        std::ofstream job(dir + "/" + name, std::ios::binary);
        job << c.bytes;
        written(job, dir + "/" + name);
        log << "=== " << name << " received " << when << ", " << c.bytes.size() << " bytes, "
            << c.statusQueries << " status queries ===\n"
            << c.bytes << (c.bytes.back() != '\n' ? "\n" : "");
        written(log, logPath);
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
            std::string line;
            if (std::getline(in, line) && line != last) {
                last = line;
                if (auto s = FakePrinter::parseState(line)) {
                    apply(*s);
                    std::cerr << "velta-fake-printer: state " << line << "\n";
                } else {
                    std::cerr << "velta-fake-printer: unknown state " << line << " in " << dir << "/state\n";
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
