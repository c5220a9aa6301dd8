#include "frame/library.h"

#include "data/database.h"
#include "frame/data_module.h"
#include "frame/db_routines.h"
#include "frame/f_erro.h"
#include "frame/language.h"
#include "frame/mensagem_padrao.h"
#include "frame/screen_registry.h"
#include "ui/dialog_service.h"
#include "ui/exception_handler.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velta::frame {

TDataModule_Library* DataModule_Library = nullptr;

namespace {

struct LibraryState {
    bool started = false;
    std::vector<QPointer<QWidget>> modelessScreens;
    std::unique_ptr<QApplication> ownApplication;
};

// Never destroyed by the process's exit: a host may end its process without LibExit, and then
// the QApplication the library created and the screens it keeps must not be torn down by the
// exit's destructors, which run after Qt's own (the process's end takes their memory). LibExit
// tears them down while Qt is whole.
LibraryState& lib() {
    static LibraryState* const s = new LibraryState;
    return *s;
}

// The QApplication the library creates when its host has none; argc and argv must outlive it.
int appArgc = 1;
char appName[] = "velta_pcp";
char* appArgv[] = {appName, nullptr};

void ensureApplication() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        lib().ownApplication = std::make_unique<QApplication>(appArgc, appArgv);
        return;
    }
    if (!qobject_cast<QApplication*>(app)) {
        throw std::runtime_error(
            "velta_pcp: the host runs a Qt application without widgets; screens need QApplication");
    }
}

}  // namespace

bool started() {
    return lib().started;
}

void startUp() {
    LibraryState& s = lib();
    if (s.started) {
        return;
    }
    ensureApplication();
    // 1. The grid toolkit needs no explicit start on this platform (Qt's item views).
    // 2. The parts the layers above registered: the lookup dialogs (created hidden), the label
    //    engine's operator messages (the standard message, shown on the GUI thread)...
    startParts();
    // 3. The error dialog.
    F_Erro = new TF_Erro;
    // 4. The shared data module.
    DataModule_Library = new TDataModule_Library;
    // 5. The short date format "dd/mm/yyyy" is velta::data::kShortDateFormat, used by every conversion
    //    that names no format of its own; the host's process-wide locale is left alone.
    applyLanguage();
    s.started = true;
}

void DBSync(pg_conn* host) {
    // 1. The application object (and the library-wide objects, at the first call after loading or LibExit).
    startUp();
    // 2. Every failure that escapes a screen's handler goes to the error dialog from now on.
    velta::ui::setExceptionHandler([](const std::exception& e) {
        if (F_Erro) {
            F_Erro->Translate(e);
        } else {
            std::fprintf(stderr, "velta_pcp: %s\n", e.what());
        }
    });
    TDataModule_Library& dm = *DataModule_Library;
    velta::data::Database& db = dm.Database1;
    // 3. Every query still open on the component is closed, then an earlier attachment is released
    //    (the host's connection stays open); the component's own connection, if it had one, is closed.
    db.closeDataSets();
    db.close();
    // 4. Attach to the host's connection, or log in alone with the settings.
    if (host) {
        db.adopt(host);
    } else {
        dm.openStandAlone();
    }
    // 5. The hand-over rows of this session, consumed.
    const QString lines = LerParametrosSessao();
    // 6.-8. The parameter list is replaced while the component is detached.
    if (host) {
        db.detach();
    }
    dm.setParameterLines(lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    if (host) {
        db.adopt(host);
    }
    // What a re-established connection is given again after an outage.
    dm.rememberSession();
    // 9. The interface language; every screen and open dialog follows.
    setLanguage(languageFromText(dm.parameter(QStringLiteral("LANGUAGE"))));
}

bool clocksAgree(const velta::data::DateTime& server, const velta::data::DateTime& local) {
    constexpr std::int64_t kLimit = 3 * 60 * 60;
    const auto localWhole = velta::data::DateTime::fromMSecs(local.msecs() - local.msecs() % 1000);
    const std::int64_t serverAhead = localWhole.secondsTo(server);
    return serverAhead <= kLimit && serverAhead >= -kLimit;
}

void ExibeFormulario(std::unique_ptr<QWidget> screen, bool modal) {
    if (!screen) {
        return;
    }
    if (!modal) {
        screen->show();
        lib().modelessScreens.emplace_back(screen.release());
        return;
    }
    const velta::data::DateTime server = DataHoraServidor();
    const velta::data::DateTime local = velta::data::DateTime::fromQDateTime(QDateTime::currentDateTime());
    if (!clocksAgree(server, local)) {
        velta::ui::messageDlg(
            QCoreApplication::translate("velta::frame::Library",
                                        "Data/hora do servidor é muito diferente do computador local."),
            velta::ui::MsgIcon::Warning, velta::ui::Ok);
        return;  // the screen is destroyed without being shown
    }
    velta::ui::showModal(screen.get());
}

void openScreen(const QString& id, bool modal) {
    if (!started()) {
        std::fprintf(stderr, "velta_pcp: screen %s requested before DBSync; nothing opened\n",
                     qPrintable(id));
        return;
    }
    velta::ui::guarded([&] { ExibeFormulario(createScreen(id, nullptr), modal); });
}

void LibExit() {
    LibraryState& s = lib();
    if (!s.started) {
        return;
    }
    // No work of a layer outlives the library (the label threads stop between labels while their
    // GUI steps are still served here, so none waits forever for the GUI thread).
    stopParts();
    for (QPointer<QWidget>& screen : s.modelessScreens) {
        delete screen.data();
    }
    s.modelessScreens.clear();
    releaseParts();
    velta::ui::setExceptionHandler(nullptr);
    delete std::exchange(F_Erro, nullptr);
    delete std::exchange(DataModule_Library, nullptr);
    releaseLanguage();
    s.started = false;
    s.ownApplication.reset();
}

}  // namespace velta::frame
