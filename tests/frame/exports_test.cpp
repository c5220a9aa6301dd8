// The library as its host sees it: libvelta_pcp.so loaded with dlopen, driven through its C
// exports over the host's own database session.

#include "frame_fixture.h"

#include <dlfcn.h>

namespace velta::test {
namespace {

struct Library {
    void* handle = nullptr;
    void (*DBSync)(void*, PGconn*, void*) = nullptr;
    void (*Ex_F_LinhaProducao)(void*, bool) = nullptr;
    void (*Ex_F_PreEtiqueta)(void*, bool) = nullptr;
    void (*LibExit)() = nullptr;
    void (*installDialogs)(velta::ui::DialogService*) = nullptr;
    void (*showDialog)(int, const char*) = nullptr;

    template <class F>
    void bind(F& fn, const char* name) {
        fn = reinterpret_cast<F>(dlsym(handle, name));
        ASSERT_NE(fn, nullptr) << name << ": " << dlerror();
    }
};

class ExportsTest : public DatabaseTest {
  protected:
    void SetUp() override {
        // RTLD_NODELETE: the label engine keeps process-wide objects for the life of the process (the
        // direct-printing lock and its registries); unmapping the library would strand them.
        lib.handle = dlopen(VELTA_PCP_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        ASSERT_NE(lib.handle, nullptr) << dlerror();
        lib.bind(lib.DBSync, "DBSync");
        lib.bind(lib.Ex_F_LinhaProducao, "Ex_F_LinhaProducao");
        lib.bind(lib.Ex_F_PreEtiqueta, "Ex_F_PreEtiqueta");
        lib.bind(lib.LibExit, "LibExit");
        lib.bind(lib.installDialogs, "VeltaTest_InstallDialogService");
        lib.bind(lib.showDialog, "VeltaTest_ShowDialog");
        script = std::make_shared<DialogScript>();
        lib.installDialogs(new ScriptedDialogs(script));
        host = db.connect();
    }
    void TearDown() override {
        if (lib.handle) {
            lib.LibExit();
            lib.installDialogs(nullptr);
            dlclose(lib.handle);
        }
        PQfinish(host);
    }
    void language(const char* value) {
        execOn(host, std::string("insert into velta.velta_session (name, c_value, n_value) values "
                                 "('*BDE*LANGUAGE', '") +
                         value + "', 1)");
    }
    // One of the library's own dialogs (the operator message) shows the active language.
    QString messageTitle() {
        script->records.clear();
        lib.showDialog(2, "Etiqueta impressa");
        EXPECT_EQ(script->records.size(), 1u);
        return script->records.empty() ? QString() : script->records.back().title;
    }

    Library lib;
    PGconn* host = nullptr;
    std::shared_ptr<DialogScript> script;
};

TEST_F(ExportsTest, LanguageOfTheSessionRows) {
    struct Case {
        const char* language;  // nullptr: no row
        const char* title;
    };
    const Case cases[] = {
        {"2", "Mensaje"}, {"3", "Message"},      {"x", "Mensagem"},
        {"2", "Mensaje"}, {nullptr, "Mensagem"},  // a second DBSync without rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language ? c.language : "(none)");
        if (c.language) {
            language(c.language);
        }
        lib.DBSync(nullptr, host, nullptr);
        EXPECT_EQ(messageTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(scalarOn(host, "select count(*) from velta.velta_session"), "0");
    }
}

TEST_F(ExportsTest, EachExportOpensItsScreenInTheActiveLanguage) {
    language("2");
    lib.DBSync(nullptr, host, nullptr);
    lib.Ex_F_LinhaProducao(nullptr, true);
    lib.Ex_F_PreEtiqueta(nullptr, true);
    ASSERT_EQ(script->records.size(), 2u);
    EXPECT_EQ(script->records[0].kind, DialogRecord::Kind::Modal);
    EXPECT_EQ(script->records[0].className, QStringLiteral("velta::production_line::TF_LinhaProducao"));
    EXPECT_EQ(script->records[0].title, QStringLiteral("Línea de producción"));
    EXPECT_EQ(script->records[1].kind, DialogRecord::Kind::Modal);
    EXPECT_EQ(script->records[1].className, QStringLiteral("velta::prelabels::TF_PreEtiqueta"));
}

TEST_F(ExportsTest, RowsOfAnotherSessionStay) {
    PGconn* other = db.connect();
    execOn(other,
           "insert into velta.velta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)");
    language("2");
    lib.DBSync(nullptr, host, nullptr);
    EXPECT_EQ(messageTitle(), QStringLiteral("Mensaje"));
    EXPECT_EQ(scalarOn(other, "select c_value from velta.velta_session where name = '*BDE*LANGUAGE'"), "3");
    PQfinish(other);
}

TEST_F(ExportsTest, LibExitReleasesTheHostConnectionAndDBSyncStartsAgain) {
    language("3");
    lib.DBSync(nullptr, host, nullptr);
    lib.Ex_F_LinhaProducao(nullptr, false);
    lib.LibExit();
    // The host's connection is still open and usable.
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    EXPECT_EQ(scalarOn(host, "select 41 + 1"), "42");

    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        language("2");
        lib.DBSync(nullptr, host, nullptr);
        EXPECT_EQ(messageTitle(), QStringLiteral("Mensaje"));
        lib.LibExit();
        EXPECT_EQ(scalarOn(host, "select 'ainda aberta'"), "ainda aberta");
    }
    lib.DBSync(nullptr, host, nullptr);
    EXPECT_EQ(messageTitle(), QStringLiteral("Mensagem"));
}

TEST_F(ExportsTest, DBSyncFailureReachesTheHost) {
    // A host connection inside a failed transaction: reading the session rows fails.
    execOn(host, "begin");
    EXPECT_THROW(execOn(host, "select 1/0"), std::runtime_error);
    EXPECT_THROW(lib.DBSync(nullptr, host, nullptr), std::exception);
    EXPECT_TRUE(script->records.empty());  // no message from the library
    execOn(host, "rollback");
    lib.DBSync(nullptr, host, nullptr);
}

// The shipped library shows its host the four entry points and nothing for tests.
TEST(ShippedLibraryTest, ExportsOnlyTheHostsEntryPoints) {
    void* shipped = dlopen(VELTA_PCP_SHIPPED, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(shipped, nullptr) << dlerror();
    for (const char* name : {"DBSync", "Ex_F_LinhaProducao", "Ex_F_PreEtiqueta", "LibExit"}) {
        EXPECT_NE(dlsym(shipped, name), nullptr) << name;
    }
    for (const char* name : {"VeltaTest_InstallDialogService", "VeltaTest_ShowDialog"}) {
        EXPECT_EQ(dlsym(shipped, name), nullptr) << name;
    }
    dlclose(shipped);
}

}  // namespace
}  // namespace velta::test
