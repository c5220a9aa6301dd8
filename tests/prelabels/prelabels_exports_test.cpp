// The road of one request as the host drives it: libvelta_pcp.so loaded with dlopen, DBSync on
// the host's session, Ex_F_PreEtiqueta modal, a line and the port that "PORT.INI" proposes,
// "Etiqueta Produto", every product selected and printed, the label programs at the printer.

#include "fake_printer.h"
#include "support/event_wait.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace velta::prelabels::test {
namespace {

using velta::test::DialogRecord;

// The host's application object, made before any test (and not while tests are only listed).
class HostApplication : public ::testing::Environment {
  public:
    void SetUp() override {
        // QApplication keeps references to argc and argv for its whole life, so they are static
        // and not locals of SetUp.
        static int argc = 1;
        static char name[] = "velta_host_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QApplication> app_;
};
// The initializer registers the environment before main runs; googletest then owns the object and
// deletes it, so nothing here may.
[[maybe_unused]] ::testing::Environment* const hostApplication =
    ::testing::AddGlobalTestEnvironment(new HostApplication);

bool waitUntil(const std::function<bool()>& pred) {
    return velta::test::serveEventsUntil(pred, std::chrono::seconds(30));
}

// Searches all descendants by object name. A missing or differently typed widget records a failure
// with its name and still returns null.
template <class W>
W* child(QWidget* screen, const char* name) {
    W* w = screen->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class RoadOfOneRequest : public velta::test::DatabaseTest {
  protected:
    // The order matters: the settings path, the environment, the current folder and PORT.INI must
    // be in place before the library is loaded and a screen opened.
    void SetUp() override {
        ASSERT_TRUE(settings_.open());
        settings_.write("[labels]\nconfirmation_pause_ms=0\n");
        // The library opens the file by name, so the text has to leave this object's buffer first.
        // The file lasts as long as the fixture.
        settings_.flush();
        ::setenv("VELTA_PCP_SETTINGS", settings_.fileName().toLocal8Bit().constData(), 1);
        ::setenv("ClientName", "ESTACAO01", 1);
        // The current folder belongs to the whole process, so it is kept here and restored in
        // TearDown before work_ removes its directory.
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(work_.path());
        printer.start();
        QFile ini(QStringLiteral("PORT.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The printer is already started, so its port can be written here. "PORTA= " is seven
        // characters, which puts the address at the eighth, where the reader begins.
        ini.write(QStringLiteral("PORTA= socket://127.0.0.1:%1\r\n").arg(printer.port()).toUtf8());
        ini.close();

        // Kept mapped to the end of the process, like a host that loads it once.
        lib_ = dlopen(VELTA_PCP_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        ASSERT_NE(lib_, nullptr) << dlerror();
        // dlsym finds plain unmangled names and the casts are unchecked, so each signature here
        // must be kept equal to the library's export by hand.
        DBSync = reinterpret_cast<void (*)(void*, PGconn*, void*)>(dlsym(lib_, "DBSync"));
        Ex_F_PreEtiqueta = reinterpret_cast<void (*)(void*, bool)>(dlsym(lib_, "Ex_F_PreEtiqueta"));
        LibExit = reinterpret_cast<void (*)()>(dlsym(lib_, "LibExit"));
        installDialogs = reinterpret_cast<void (*)(velta::ui::DialogService*)>(
            dlsym(lib_, "VeltaTest_InstallDialogService"));
        // A name that is not exported comes back null and stops the test here, before a call
        // through it.
        ASSERT_TRUE(DBSync && Ex_F_PreEtiqueta && LibExit && installDialogs);
        // Shared between the fixture and the dialog service: the test sets handlers and answers in
        // it and later reads the records from it.
        script = std::make_shared<velta::test::DialogScript>();
        installDialogs(new velta::test::ScriptedDialogs(script));
        host = db.connect();
        // Run on the connection later given to DBSync, so the library works in a session where the
        // company is already set.
        PQclear(PQexec(host, "select velta.pkg_velta__set_empresa(1)"));  // as the ERP does
    }
    // Also runs when SetUp stopped early, so lib_ and host may still be null; PQfinish accepts
    // null. The library is shut down before its dialog service is removed and before the
    // connection it was given is closed.
    void TearDown() override {
        if (lib_ != nullptr) {
            LibExit();
            installDialogs(nullptr);
            dlclose(lib_);
        }
        PQfinish(host);
        printer.stop();
        QDir::setCurrent(previousDir_);
    }

    void (*DBSync)(void*, PGconn*, void*) = nullptr;
    void (*Ex_F_PreEtiqueta)(void*, bool) = nullptr;
    void (*LibExit)() = nullptr;
    void (*installDialogs)(velta::ui::DialogService*) = nullptr;
    std::shared_ptr<velta::test::DialogScript> script;
    velta::tools::FakePrinter printer;
    PGconn* host = nullptr;

  private:
    QTemporaryFile settings_;
    QTemporaryDir work_;
    QString previousDir_;
    void* lib_ = nullptr;
};

TEST_F(RoadOfOneRequest, PreLabelsByProductReachThePrinter) {
    constexpr std::size_t kLabels = 55 + 8 + 22;  // line 1's programming of today, margin 10
    bool printed = false;
    // Called for each modal screen, with the result as its exit code. The calls nest: the click on
    // B_Pesquisa_Principal opens F_PreEtiquetaProduto, whose branch runs to its end before the
    // click returns.
    script->onModal = [&](QWidget* screen, DialogRecord&) -> int {
        if (screen->objectName() == QLatin1String("F_PreEtiqueta")) {
            EXPECT_EQ(screen->windowTitle(), QStringLiteral("Pré Etiqueta"));
            // Nothing is chosen here: the screen must open with the line and the port from
            // PORT.INI already selected.
            auto* linha = child<QComboBox>(screen, "DBLookupComboBox1");
            EXPECT_EQ(linha->currentText(), QStringLiteral("Desossa Bovinos - Linha 1"));
            EXPECT_EQ(child<QComboBox>(screen, "ComboBox1")->currentText(),
                      QStringLiteral("socket://127.0.0.1:%1").arg(printer.port()));
            child<QToolButton>(screen, "B_Pesquisa_Principal")->click();
            return QDialog::Accepted;
        }
        if (screen->objectName() == QLatin1String("F_PreEtiquetaProduto")) {
            child<QToolButton>(screen, "btnatualizar")->click();
            child<QToolButton>(screen, "b_SelecionarTodos")->click();
            // Set before the click, which shows both messages while it runs: Yes answers the print
            // question and Ok closes the final notice.
            script->answers = {velta::ui::Yes, velta::ui::Ok};
            child<QToolButton>(screen, "B_Print")->click();
            // Waits with the screen still open, serving events, until there is one connection per
            // label, 55 + 8 + 22 = 85.
            printed = waitUntil([&] { return printer.connectionCount() >= kLabels; });
            return QDialog::Accepted;
        }
        // An unexpected modal screen is dismissed, and its name then breaks the comparison of the
        // records below.
        return QDialog::Rejected;
    };
    DBSync(nullptr, host, nullptr);
    // Returns only after the modal screen has closed, so printed is settled when it is checked.
    Ex_F_PreEtiqueta(nullptr, true);
    ASSERT_TRUE(printed) << printer.connectionCount() << " programs received";

    std::vector<QString> shown;
    for (const DialogRecord& r : script->records) {
        shown.push_back(r.kind == DialogRecord::Kind::Modal ? r.objectName : r.text);
    }
    // A modal screen is recorded when it closes, so the inner screen comes before the outer one
    // and both follow the messages shown while they were open.
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("Deseja enviar os dados para impressora?\n\n"
                                                          "Impressora: socket://127.0.0.1:%1\nEtiquetas: %2")
                                               .arg(printer.port())
                                               .arg(kLabels),
                                           QStringLiteral("Impressão finalizada"),
                                           QStringLiteral("F_PreEtiquetaProduto"),
                                           QStringLiteral("F_PreEtiqueta")}));
    EXPECT_EQ(db.scalar("select count(*) from velta_pcp.pre_etiqueta where id_pre_etiqueta >= 1000 and "
                        "id_linha_producao = 1 and id_alfa is not null"),
              std::to_string(kLabels));
    EXPECT_EQ(db.scalar("select count(*) from velta_ven.layout_exp where id_layout_exp = 1 and "
                        "data_utilizacao >= date_trunc('day', velta.sysdate())"),
              "1");
    const auto jobs = printer.connections();
    // The wait above accepts more than kLabels connections; this check does not, so a label sent
    // twice fails here.
    ASSERT_EQ(jobs.size(), kLabels);
    const std::string id =
        db.scalar("select min(id_pre_etiqueta) from velta_pcp.pre_etiqueta where id_pre_etiqueta >= 1000");
    const std::string alfa =
        db.scalar("select id_alfa from velta_pcp.pre_etiqueta where id_pre_etiqueta = " + id);
    // Programs need not arrive in row order, so the one for the lowest number is searched for. The
    // flag keeps the loop from passing when none matches.
    bool found = false;
    for (const auto& job : jobs) {
        EXPECT_EQ(job.bytes.find("<<"), std::string::npos) << job.bytes;
        EXPECT_NE(job.bytes.find("^FDVelta Alimentos S.A.^FS"), std::string::npos) << job.bytes;
        // The closing ^FS makes the match exact: number 1000 does not match a label numbered
        // 10001.
        if (job.bytes.find("^FDNº " + id + "^FS") != std::string::npos) {
            found = true;
            EXPECT_NE(job.bytes.find("^FD" + alfa + "^FS"), std::string::npos) << job.bytes;
        }
    }
    EXPECT_TRUE(found) << "no program for pre-label " << id;
}

}  // namespace
}  // namespace velta::prelabels::test
