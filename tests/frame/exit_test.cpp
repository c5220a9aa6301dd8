// A host process that ends with or without LibExit, after one or two hand-overs: it exits 0,
// and every hand-over after a LibExit still consumes the session's rows.

#include "support/test_database.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace velta::test {
namespace {

struct HostRun {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string output;
};

HostRun runHost(const std::string& conninfo, const std::string& steps) {
    // Under the address sanitizer the host's leaks count too, but for fontconfig's own.
    const std::string cmd = std::string("LSAN_OPTIONS=suppressions='" VELTA_EXIT_HOST_LSAN
                                        "' '" VELTA_EXIT_HOST "' '" VELTA_PCP_SHIPPED "' '") +
                            conninfo + "' '" + steps + "' 2>&1";
    HostRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) {
        return r;
    }
    std::array<char, 4096> buf{};
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) {
        r.output.append(buf.data(), n);
    }
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
    return r;
}

class ExitTest : public DatabaseTest {};

TEST_F(ExitTest, HostsThatEndWithOrWithoutLibExitExitCleanly) {
    struct Case {
        const char* steps;
        int syncs;  // hand-overs, each of which must leave no session row
    };
    const Case cases[] = {
        {"sync", 1},
        {"sync,line,prelabel", 1},
        {"sync,exit", 1},
        {"sync,exit,sync,prelabel", 2},
        {"sync,line,exit,sync,line,exit", 2},
        {"qt,sync", 1},
        {"qt,sync,line,prelabel", 1},
        {"qt,sync,exit,sync,line", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const HostRun r = runHost(db.conninfo(), c.steps);
        EXPECT_EQ(r.status, 0) << r.output;
        std::size_t synced = 0;
        for (std::size_t at = 0; (at = r.output.find("sync: 0 session rows left", at)) != std::string::npos;
             ++at) {
            ++synced;
        }
        EXPECT_EQ(synced, std::size_t(c.syncs)) << r.output;
        EXPECT_NE(r.output.find("connection: open"), std::string::npos) << r.output;
    }
}

}  // namespace
}  // namespace velta::test
