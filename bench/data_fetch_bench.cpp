// Reading a large result through the data layer, against a bare libpq loop.
//
// data_fetch_ratio         time of Query over time of bare libpq, both reading the same
//                          100,000 rows x 10 columns (2 integer, 4 numeric, 2 varchar,
//                          2 timestamp) of one temporary table on one connection.
//                          Query: from open() (statement sent) through every row, each field
//                          read as its typed value (asInteger, asFloat, asString, asDateTime)
//                          through Field references taken after open, to close().
//                          libpq: from PQexecParams of the same statement (text results)
//                          through converting every value to the same C++ types (int64 and
//                          double with std::from_chars, QString::fromUtf8, DateTime::parseIso)
//                          to PQclear.
// data_fetch_byname_ratio  the same, with every field looked up by name at every access
//                          (fieldByName("N1").asFloat() inside the loop).
// data_fetch_cpu_ratio     the first ratio on this process's CPU time alone (the client's
//                          share of the work, without the server's and the socket's).
// data_fetch_ms            the Query time itself (wall clock).
// Ratios use wall-clock time unless named otherwise. Each figure is the median of 5 runs,
// the runs of the loops interleaved, after one warm-up run of each loop (which also proves
// that the loops read the same values).

#include "bench_db.h"
#include "data/database.h"
#include "data/query.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using velta::data::Database;
using velta::data::DateTime;
using velta::data::Field;
using velta::data::Query;

constexpr int kRows = 100'000;
const char* const kSelect =
    "select id, code, n1, n2, n3, n4, name, descr, t1, t2 from bench_fetch order by id";

PGconn* g_conn = nullptr;
Database* g_db = nullptr;

// The fixed generator: every value follows from the row number.
void createTable(PGconn* conn) {
    const std::string sql =
        "create temp table bench_fetch as "
        "select g::int as id, ((g * 7919) % 1000003)::bigint as code, "
        "       round((g % 1000) * 1.137, 3)::numeric(12,3) as n1, "
        "       round(g * 0.25, 2)::numeric(14,2) as n2, "
        "       ((g * 31) % 100000 / 7.0)::numeric(12,4) as n3, "
        "       (g % 97)::numeric(8,0) as n4, "
        "       ('Produto ' || g)::varchar(40) as name, "
        "       md5(g::text)::varchar(40) as descr, "
        "       (timestamp '2024-01-01' + make_interval(secs => g * 37))::timestamp(0) as t1, "
        "       (timestamp '2023-06-01' + g * interval '1 minute')::timestamp(0) as t2 "
        "  from generate_series(1, " +
        std::to_string(kRows) + ") g; analyze bench_fetch";
    PGresult* r = PQexec(conn, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    if (!ok) {
        throw std::runtime_error(std::string("cannot create the benchmark table: ") + PQerrorMessage(conn));
    }
}

struct Sums {
    std::int64_t ints = 0;
    double floats = 0;
    qsizetype chars = 0;
    std::int64_t msecs = 0;
};

Sums readWithQuery() {
    Query q(g_db);
    q.setSql(QString::fromLatin1(kSelect));
    q.open();
    Field& id = q.field(0);
    Field& code = q.field(1);
    Field& n1 = q.field(2);
    Field& n2 = q.field(3);
    Field& n3 = q.field(4);
    Field& n4 = q.field(5);
    Field& name = q.field(6);
    Field& descr = q.field(7);
    Field& t1 = q.field(8);
    Field& t2 = q.field(9);
    Sums s;
    while (!q.eof()) {
        s.ints += id.asInteger() + code.asInteger();
        s.floats += n1.asFloat() + n2.asFloat() + n3.asFloat() + n4.asFloat();
        s.chars += name.asString().size() + descr.asString().size();
        s.msecs += t1.asDateTime().msecs() + t2.asDateTime().msecs();
        q.next();
    }
    q.close();
    return s;
}

Sums readWithQueryByName() {
    Query q(g_db);
    q.setSql(QString::fromLatin1(kSelect));
    q.open();
    const QString id = QStringLiteral("ID"), code = QStringLiteral("Code"), n1 = QStringLiteral("N1"),
                  n2 = QStringLiteral("n2"), n3 = QStringLiteral("N3"), n4 = QStringLiteral("n4"),
                  name = QStringLiteral("NAME"), descr = QStringLiteral("Descr"), t1 = QStringLiteral("T1"),
                  t2 = QStringLiteral("t2");
    Sums s;
    while (!q.eof()) {
        s.ints += q.fieldByName(id).asInteger() + q.fieldByName(code).asInteger();
        s.floats += q.fieldByName(n1).asFloat() + q.fieldByName(n2).asFloat() + q.fieldByName(n3).asFloat() +
                    q.fieldByName(n4).asFloat();
        s.chars += q.fieldByName(name).asString().size() + q.fieldByName(descr).asString().size();
        s.msecs += q.fieldByName(t1).asDateTime().msecs() + q.fieldByName(t2).asDateTime().msecs();
        q.next();
    }
    q.close();
    return s;
}

std::int64_t toInt(const PGresult* r, int row, int col) {
    std::int64_t v = 0;
    const char* s = PQgetvalue(r, row, col);
    std::from_chars(s, s + PQgetlength(r, row, col), v);
    return v;
}

double toDouble(const PGresult* r, int row, int col) {
    double v = 0;
    const char* s = PQgetvalue(r, row, col);
    std::from_chars(s, s + PQgetlength(r, row, col), v);
    return v;
}

QString toText(const PGresult* r, int row, int col) {
    return QString::fromUtf8(PQgetvalue(r, row, col), PQgetlength(r, row, col));
}

DateTime toDateTime(const PGresult* r, int row, int col) {
    return DateTime::parseIso(
        std::string_view(PQgetvalue(r, row, col), static_cast<std::size_t>(PQgetlength(r, row, col))));
}

Sums readWithLibpq() {
    PGresult* r = PQexecParams(g_conn, kSelect, 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        PQclear(r);
        throw std::runtime_error(PQerrorMessage(g_conn));
    }
    Sums s;
    const int rows = PQntuples(r);
    for (int i = 0; i < rows; ++i) {
        s.ints += toInt(r, i, 0) + toInt(r, i, 1);
        s.floats += toDouble(r, i, 2) + toDouble(r, i, 3) + toDouble(r, i, 4) + toDouble(r, i, 5);
        s.chars += toText(r, i, 6).size() + toText(r, i, 7).size();
        s.msecs += toDateTime(r, i, 8).msecs() + toDateTime(r, i, 9).msecs();
    }
    PQclear(r);
    return s;
}

template <Sums (*Read)()>
void BM_Read(benchmark::State& state) {
    for (auto _ : state) {
        Sums s = Read();
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_Read<readWithLibpq>)
    ->Name("fetch_libpq")
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Read<readWithQuery>)
    ->Name("fetch_query")
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Read<readWithQueryByName>)
    ->Name("fetch_query_byname")
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Keeps the median of each benchmark for the figures.
class FigureReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> medians;     // wall-clock milliseconds
    std::map<std::string, double> cpuMedians;  // this process's CPU milliseconds
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
                cpuMedians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

bool sameSums(const Sums& a, const Sums& b) {
    return a.ints == b.ints && a.floats == b.floats && a.chars == b.chars && a.msecs == b.msecs;
}

}  // namespace

int main(int argc, char** argv) {
    // The runs of the three loops take turns, so a busy moment of the machine does not fall on
    // one of them alone.
    setenv("BENCHMARK_ENABLE_RANDOM_INTERLEAVING", "true", 0);
    benchmark::Initialize(&argc, argv);
    try {
        g_conn = PQconnectdb(velta::bench::benchConninfo().c_str());
        if (PQstatus(g_conn) != CONNECTION_OK) {
            throw std::runtime_error(PQerrorMessage(g_conn));
        }
        createTable(g_conn);
        Database db;
        db.adopt(g_conn);
        g_db = &db;

        // Warm-up, and proof that both loops read the same values.
        const Sums bare = readWithLibpq();
        if (!sameSums(bare, readWithQuery()) || !sameSums(bare, readWithQueryByName())) {
            throw std::runtime_error("the Query loop and the libpq loop read different values");
        }

        FigureReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        db.detach();
        PQfinish(g_conn);
        benchmark::Shutdown();

        const double libpq = reporter.medians["fetch_libpq"];
        const double query = reporter.medians["fetch_query"];
        const double byName = reporter.medians["fetch_query_byname"];
        if (libpq <= 0 || query <= 0) {
            throw std::runtime_error("a benchmark did not run");
        }
        std::printf("FIGURE data_fetch_ratio %.2f ratio\n", query / libpq);
        if (byName > 0) {
            std::printf("FIGURE data_fetch_byname_ratio %.2f ratio\n", byName / libpq);
        }
        std::printf("FIGURE data_fetch_cpu_ratio %.2f ratio\n",
                    reporter.cpuMedians["fetch_query"] / reporter.cpuMedians["fetch_libpq"]);
        std::printf("FIGURE data_fetch_ms %.1f ms\n", query);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "data_fetch_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
