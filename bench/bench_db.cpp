/*
 * Prefers a connection string from the environment; without one, it runs the start script on every
 * call and then addresses the cluster directory as the libpq host.
 */
#include "bench_db.h"

#include <cstdlib>
#include <stdexcept>

namespace velta::bench {

std::string benchConninfo(const std::string& dbname) {
    // An empty variable counts as unset; otherwise dbname plays no part in the result.
    if (const char* c = std::getenv("VELTA_BENCH_CONNINFO"); c != nullptr && *c != '\0') {
        return c;
    }
    const char* d = std::getenv("VELTA_BENCH_PGDIR");
    const std::string dir =
        (d != nullptr && *d != '\0') ? std::string(d) : std::string(VELTA_BINARY_DIR "/bench-pg");
    const std::string start =
        std::string("'" VELTA_SOURCE_DIR "/scripts/db' start '").append(dir).append("' >/dev/null");
    if (std::system(start.c_str()) != 0) {
        throw std::runtime_error("cannot start the benchmark PostgreSQL: " + start);
    }
    return std::string("host=").append(dir).append(" dbname=").append(dbname).append(" user=velta");
}

}  // namespace velta::bench
