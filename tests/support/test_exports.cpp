// The test-only entry points of libvelta_pcp_testing.so: the plug-in as shipped plus these, for
// the tests that drive the library through dlopen and for support demonstrations
// (velta-host --show-error / --show-message / --screen contingencia with --library pointing here). The
// shipped libvelta_pcp.so has none of them.

#include "frame/library.h"
#include "frame/mensagem_padrao.h"
#include "frame/screen_registry.h"
#include "ui/dialog_service.h"
#include "ui/exception_handler.h"

#include <QString>
#include <QVariantMap>

#include <cstdio>

#include <memory>
#include <stdexcept>

#define VELTA_TEST_EXPORT extern "C" __attribute__((visibility("default")))

// Replaces the dialog service inside the library (the library takes ownership; null restores the
// on-screen service). The previous service is destroyed.
VELTA_TEST_EXPORT void VeltaTest_InstallDialogService(velta::ui::DialogService* service) {
    velta::ui::DialogService::install(std::unique_ptr<velta::ui::DialogService>(service));
}

// Shows one of the library's own dialogs without a screen. kind 1: a failure with that raw text,
// as if it had escaped a screen's handler (the error dialog with the ERP's wording); kind 2: the
// operator message of the label engine (size 20, error sound).
VELTA_TEST_EXPORT void VeltaTest_ShowDialog(int kind, const char* text) {
    const QString message = QString::fromUtf8(text ? text : "");
    if (kind == 1) {
        velta::ui::guarded([&] { throw std::runtime_error(message.toStdString()); });
    } else if (kind == 2) {
        velta::ui::guarded([&] { velta::frame::MostraMensagemPadrao(message, 20, true); });
    }
}

// Opens a registered screen (frame/screen_registry.h) with one integer argument, the way an
// entry point opens its screen: e.g. ("ModoContingencia", "ID_LINHA_PRODUCAO", 3, true). Screens
// a host reaches only through another screen are opened this way for demonstrations and pictures.
VELTA_TEST_EXPORT void VeltaTest_OpenScreen(const char* id, const char* argName, int argValue, bool modal) {
    if (!velta::frame::started()) {
        std::fprintf(stderr, "velta_pcp: screen %s requested before DBSync; nothing opened\n", id ? id : "");
        return;
    }
    const QVariantMap args{{QString::fromUtf8(argName ? argName : ""), argValue}};
    velta::ui::guarded([&] {
        velta::frame::ExibeFormulario(
            velta::frame::createScreen(QString::fromUtf8(id ? id : ""), nullptr, args), modal);
    });
}
