// The library's C entry points, as the host ERP calls them, and the composition root: the one
// place that knows every layer and registers its screens and its part in the library's life with
// the frame. A layer joins by adding its target to velta_root (src/root/CMakeLists.txt) and one line
// to registerLayers().

#include "root/exports.h"

#include "api/screens.h"
#include "forms/lookup_dialogs.h"
#include "frame/library.h"
#include "frame/mensagem_padrao.h"
#include "frame/screen_registry.h"
#include "label_preview/f_visualiza_etiqueta.h"
#include "labels/label_runtime.h"
#include "prelabels/screens.h"
#include "printers/screens.h"
#include "production_line/register_screens.h"
#include "ui/exception_handler.h"

#define VELTA_EXPORT extern "C" __attribute__((visibility("default")))

namespace velta {

void registerLayers() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    // The label engine: its operator messages are the standard message; its threads stop first at LibExit.
    frame::registerPart(QStringLiteral("LabelEngine"),
                        {[] { labels::setMessageFunction(frame::MostraMensagemPadrao); },
                         [] { labels::stopAllLabelThreads(); }, [] { labels::setMessageFunction({}); }});
    // The lookup dialogs and the accounting-inconsistency list of the error dialog.
    forms::registerScreens();
    label_preview::registerScreens();
    prelabels::registerScreens();
    production_line::registerScreens();
    api::registerScreens();
    printers::registerScreens();
    // Each further layer registers here, one line each.
}

}  // namespace velta

// Attaches the library to the host's open connection (argument 2; the others are not read).
// A database failure while the session rows are read reaches a C++ host as std::exception.
VELTA_EXPORT void DBSync(void* /*unused*/, pg_conn* host, void* /*unused*/) {
    velta::registerLayers();
    velta::frame::DBSync(host);
}

VELTA_EXPORT void Ex_F_LinhaProducao(void* /*unused*/, bool Modal) {
    velta::frame::openScreen(QStringLiteral("LinhaProducao"), Modal);
}

VELTA_EXPORT void Ex_F_PreEtiqueta(void* /*unused*/, bool Modal) {
    velta::frame::openScreen(QStringLiteral("PreEtiqueta"), Modal);
}

VELTA_EXPORT void LibExit() {
    velta::ui::guarded([] { velta::frame::LibExit(); });
}
