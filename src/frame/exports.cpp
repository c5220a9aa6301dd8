// The library's C entry points, as the host ERP calls them. Compiled only into libvelta_pcp.so,
// where every layer is linked, so this is the one place that wires the layers to the frame.

#include "frame/library.h"
#include "frame/mensagem_padrao.h"
#include "ui/dialog_service.h"
#include "ui/exception_handler.h"

// Each layer is wired in once it is part of the build.
#if __has_include("forms/lookup_dialogs.h")
#include "forms/lookup_dialogs.h"
#define VELTA_HAS_FORMS 1
#endif
#if __has_include("prelabels/f_preetiqueta.h")
#include "prelabels/f_preetiqueta.h"
#define VELTA_HAS_PRELABELS 1
#endif

#include <memory>
#include <stdexcept>

#define VELTA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void wireLayers() {
    static bool wired = false;
    if (wired) {
        return;
    }
    wired = true;
#ifdef VELTA_HAS_FORMS
    // The lookup dialogs join the library-wide objects; the accounting-inconsistency list completes
    // the error dialog's "CTB_ONLINE" branch.
    velta::forms::wireFormFramework();
#endif
#ifdef VELTA_HAS_PRELABELS
    velta::frame::setScreenFactory(velta::frame::Screen::PreEtiqueta,
                                   [] { return std::make_unique<velta::prelabels::TF_PreEtiqueta>(); });
#endif
    // The production-line register registers here when its layer arrives:
    //   velta::frame::setScreenFactory(velta::frame::Screen::LinhaProducao, ...);
}

}  // namespace

// Attaches the library to the host's open connection (argument 2; the others are not read).
// A database failure while the session rows are read reaches a C++ host as std::exception.
VELTA_EXPORT void DBSync(void* /*unused*/, pg_conn* host, void* /*unused*/) {
    wireLayers();
    velta::frame::DBSync(host);
}

VELTA_EXPORT void Ex_F_LinhaProducao(void* /*unused*/, bool Modal) {
    velta::frame::openScreen(velta::frame::Screen::LinhaProducao, Modal);
}

VELTA_EXPORT void Ex_F_PreEtiqueta(void* /*unused*/, bool Modal) {
    velta::frame::openScreen(velta::frame::Screen::PreEtiqueta, Modal);
}

VELTA_EXPORT void LibExit() {
    try {
        velta::frame::LibExit();
    } catch (...) {
        velta::ui::handleCurrentException();
    }
}

// For tests and support tools only: replaces the dialog service inside the library (the library
// takes ownership; null restores the on-screen service). Returns nothing: the previous service is
// destroyed.
VELTA_EXPORT void VeltaTest_InstallDialogService(velta::ui::DialogService* service) {
    velta::ui::DialogService::install(std::unique_ptr<velta::ui::DialogService>(service));
}

// For support staff and demonstrations (velta-host --show-error / --show-message): shows one of
// the library's own dialogs without a screen. kind 1: a failure with that raw text, as if it had
// escaped a screen's handler (the error dialog with the ERP's wording); kind 2: the operator
// message of the label engine (size 20, error sound).
VELTA_EXPORT void VeltaTest_ShowDialog(int kind, const char* text) {
    const QString message = QString::fromUtf8(text ? text : "");
    if (kind == 1) {
        velta::ui::guarded([&] { throw std::runtime_error(message.toStdString()); });
    } else if (kind == 2) {
        velta::ui::guarded([&] { velta::frame::MostraMensagemPadrao(message, 20, true); });
    }
}
