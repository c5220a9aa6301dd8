// velta-fake-printer: a network label printer for tests and demos.
//
//   velta-fake-printer --dir DIR [--port N]
//
// Listens on 127.0.0.1 (port N, or a free one), writes the port to DIR/port (by
// temp-file-and-rename, so a reader never sees half a number), and for every job
// (one connection, read until the client closes it) writes DIR/job-NNNNNN.prn with the
// exact bytes and appends a readable entry to DIR/received.log. Numbering goes on after the
// jobs already in DIR, so a restarted printer never overwrites what was received before.
// Stops on SIGTERM/SIGINT.

#include "fake_printer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout
            << "usage: velta-fake-printer --dir DIR [--port N]\n"
               "A label printer on 127.0.0.1 (port N, or a free one written to DIR/port) that keeps\n"
               "every connection's bytes as DIR/job-NNNNNN.prn and a line per job in DIR/received.log.\n";
        return 0;
    }
    std::string dir;
    int port = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--dir") == 0) {
            dir = argv[i + 1];
        } else if (std::strcmp(argv[i], "--port") == 0) {
            port = std::atoi(argv[i + 1]);
        }
    }
    if (dir.empty() || port < 0 || port > 65535) {
        std::cerr << "usage: velta-fake-printer --dir DIR [--port N]\n";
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
    velta::tools::FakePrinter printer;
    printer.onConnection = [&](const velta::tools::FakePrinter::Connection& c) {
        char name[32];
        std::snprintf(name, sizeof name, "job-%06d.prn", ++jobs);
        std::ofstream(dir + "/" + name, std::ios::binary) << c.bytes;
        std::time_t t = std::chrono::system_clock::to_time_t(c.openedWall);
        char when[32];
        std::tm tm{};
        localtime_r(&t, &tm);
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tm);
        std::ofstream log(dir + "/received.log", std::ios::binary | std::ios::app);
        log << "=== " << name << " received " << when << ", " << c.bytes.size() << " bytes ===\n"
            << c.bytes << (c.bytes.empty() || c.bytes.back() != '\n' ? "\n" : "");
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
    int sig = 0;
    sigwait(&signals, &sig);
    printer.stop();
    return 0;
}
