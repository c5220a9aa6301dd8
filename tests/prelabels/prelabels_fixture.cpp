/*
 * Runs the pre-label screens inside the test process and gives tests the means to drive them. One
 * QApplication serves the whole run, while each test gets its own host session, dialog script,
 * printer and working folder. SetUp installs the scripted dialogs before DBSync hands the host
 * session to the library. TearDown goes the other way: screens first, then label threads and
 * library, and the connection after them. Modal screens are answered by the step stored under
 * their object name, and failures from the label code and from the exception handler are gathered
 * in one list.
 */
#include "prelabels_fixture.h"

#include "frame/library.h"
#include "frame/settings.h"
#include "labels/label_runtime.h"
#include "prelabels/f_preetiqueta.h"
#include "support/event_wait.h"
#include "ui/exception_handler.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace velta::prelabels::test {

namespace {

// The application and the settings exist before any test and any label thread.
class Environment : public ::testing::Environment {
  public:
    void SetUp() override {
        settingsDir_ = std::make_unique<QTemporaryDir>();
        const QString path = settingsDir_->filePath(QStringLiteral("velta_pcp.ini"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write("[labels]\nconfirmation_pause_ms=0\nprinter_timeout_ms=5000\n");
        }
        f.close();
        ::setenv("VELTA_PCP_SETTINGS", path.toLocal8Bit().constData(), 1);
        ::setenv("ClientName", "ESTACAO01", 1);  // a weighing station of the demo plant (203 dpi)
        static int argc = 1;
        static char name[] = "prelabels_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        // Comes after the file is closed and the variable is set, so that the settings are read
        // with both in place.
        velta::frame::Settings::reload();
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QTemporaryDir> settingsDir_;
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

bool waitUntil(const std::function<bool()>& pred, Clock timeout) {
    return velta::test::serveEventsUntil(pred, timeout);
}

PreLabelTest::PreLabelTest() = default;
PreLabelTest::~PreLabelTest() = default;

void PreLabelTest::SetUp() {
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(workDir.path());
    printer.start();
    host = db.connect();
    execOnHost("select velta.pkg_velta__set_empresa(1)");  // the host's session company, as the ERP sets it
    script = std::make_shared<velta::test::DialogScript>();
    script->onModal = [this](QWidget* screen, velta::test::DialogRecord&) {
        const auto it = onModal.find(screen->objectName());
        // The step is looked up when the screen appears, so a test may register it after SetUp. A
        // screen without one is closed as rejected instead of waiting for a user.
        return it == onModal.end() ? int(QDialog::Rejected) : it->second(screen);
    };
    velta::ui::DialogService::install(std::make_unique<velta::test::ScriptedDialogs>(script));
    velta::frame::DBSync(host);
    velta::labels::setMessageFunction([this](const QString& text, int, bool) { errors.push_back(text); });
    velta::ui::setExceptionHandler(
        [this](const std::exception& e) { errors.push_back(QString::fromUtf8(e.what())); });
}

void PreLabelTest::TearDown() {
    for (const QString& e : errors) {
        std::fprintf(stderr, "failure shown: %s\n", e.toUtf8().constData());
    }
    // The screens own queries, so they are destroyed while the library and the host connection
    // still exist.
    screens_.clear();
    velta::labels::stopAllLabelThreads();  // LibExit does it too; the run ends with none left
    velta::frame::LibExit();
    velta::ui::DialogService::install(nullptr);
    PQfinish(host);
    printer.stop();
    QDir::setCurrent(previousDir_);
}

TF_PreEtiqueta* PreLabelTest::openScreen() {
    // The vector owns the screen and holds it by pointer, so the address returned stays valid when
    // further screens are added, until destroyScreen or TearDown.
    screens_.emplace_back(velta::ui::Form::make<TF_PreEtiqueta>());
    TF_PreEtiqueta* f = screens_.back().get();
    f->show();
    waitUntil([f] { return f->isVisible(); });
    return f;
}

void PreLabelTest::chooseLine(TF_PreEtiqueta* f, int idLinha) {
    const int index = f->DBLookupComboBox1->findData(QVariant::fromValue(static_cast<qint64>(idLinha)));
    // findData gives -1 for a key that is not in the list. The assertion then leaves this helper
    // only, not the calling test.
    ASSERT_GE(index, 0) << "line " << idLinha << " is not offered";
    f->DBLookupComboBox1->setCurrentIndex(index);
    // Setting the index from code opens and closes no popup, so the close-up step has to be called
    // explicitly.
    velta::ui::guarded([&] { f->DBLookupComboBox1CloseUp(); });
}

void PreLabelTest::destroyScreen(TF_PreEtiqueta* f) {
    std::erase_if(screens_, [f](const std::unique_ptr<TF_PreEtiqueta>& s) { return s.get() == f; });
}

void PreLabelTest::execOnHost(const std::string& sql) const {
    velta::test::execOn(host, sql);
}

std::string PreLabelTest::scalarOnHost(const std::string& sql) const {
    return velta::test::scalarOn(host, sql);
}

QString PreLabelTest::printerPort() const {
    return QStringLiteral("socket://127.0.0.1:%1").arg(printer.port());
}

std::vector<std::string> PreLabelTest::programs() const {
    std::vector<std::string> out;
    for (const auto& c : printer.connections()) {
        out.push_back(c.bytes);
    }
    return out;
}

std::vector<QString> PreLabelTest::messages(velta::test::DialogRecord::Kind kind) const {
    std::vector<QString> out;
    for (const auto& r : script->ofKind(kind)) {
        out.push_back(r.text);
    }
    return out;
}

}  // namespace velta::prelabels::test
