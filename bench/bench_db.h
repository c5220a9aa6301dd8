#pragma once
// Where a benchmark finds its PostgreSQL: VELTA_BENCH_CONNINFO when set, otherwise the
// private cluster that scripts/bench starts (VELTA_BENCH_PGDIR, default build/<preset>/bench-pg),
// started here when it is not running.

#include <string>

namespace velta::bench {

// A libpq connection string to database `dbname` of the benchmark cluster.
std::string benchConninfo(const std::string& dbname = "postgres");

}  // namespace velta::bench
