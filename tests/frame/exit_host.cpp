// A host as a plant's ERP might write one: it loads libvelta_pcp.so with dlopen, hands it its
// connection and ends its process, with or without LibExit. The test (exit_test.cpp) runs it and
// reads its exit status and its output.
//
//   velta-exit-host LIBRARY CONNINFO STEPS
//
// STEPS, a comma-separated list run in order:
//   qt        create the host's own QApplication (on main's stack, as a Qt host does)
//   sync      the session's language row ("3") and DBSync; prints "sync: N session rows left"
//   line      Ex_F_LinhaProducao, not modal
//   prelabel  Ex_F_PreEtiqueta, not modal
//   exit      LibExit
// Then main returns 0.

#include <libpq-fe.h>

#include <QApplication>

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

std::string scalar(PGconn* c, const char* sql) {
    PGresult* r = PQexec(c, sql);
    std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "?";
    PQclear(r);
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: velta-exit-host LIBRARY CONNINFO STEPS\n");
        return 2;
    }
    void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto dbSync = reinterpret_cast<void (*)(void*, PGconn*, void*)>(dlsym(lib, "DBSync"));
    auto linha = reinterpret_cast<void (*)(void*, bool)>(dlsym(lib, "Ex_F_LinhaProducao"));
    auto pre = reinterpret_cast<void (*)(void*, bool)>(dlsym(lib, "Ex_F_PreEtiqueta"));
    auto libExit = reinterpret_cast<void (*)()>(dlsym(lib, "LibExit"));
    PGconn* conn = PQconnectdb(argv[2]);
    if (!dbSync || !linha || !pre || !libExit || PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "no library exports or no connection: %s\n", PQerrorMessage(conn));
        return 2;
    }
    int qtArgc = 1;
    char name[] = "velta-exit-host";
    char* qtArgv[] = {name, nullptr};
    std::optional<QApplication> app;
    std::stringstream steps(argv[3]);
    for (std::string step; std::getline(steps, step, ',');) {
        if (step == "qt") {
            app.emplace(qtArgc, qtArgv);
        } else if (step == "sync") {
            PQclear(PQexec(conn,
                           "insert into velta.velta_session (name, c_value, n_value) values "
                           "('*BDE*LANGUAGE', '3', 1)"));
            dbSync(nullptr, conn, nullptr);
            std::printf("sync: %s session rows left\n",
                        scalar(conn, "select count(*) from velta.velta_session").c_str());
        } else if (step == "line") {
            linha(nullptr, false);
        } else if (step == "prelabel") {
            pre(nullptr, false);
        } else if (step == "exit") {
            libExit();
        } else {
            std::fprintf(stderr, "unknown step %s\n", step.c_str());
            return 2;
        }
        std::fflush(stdout);
    }
    // The host's connection is its own; the library never closed it.
    std::printf("connection: %s\n", PQstatus(conn) == CONNECTION_OK ? "open" : "closed");
    std::fflush(stdout);
    PQfinish(conn);
    return 0;
}
