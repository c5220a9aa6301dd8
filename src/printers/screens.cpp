/*
 * Registers one screen factory under kImpressorasScreenId; it builds a TF_Impressoras for the
 * given parent and ignores the argument map.
 */
#include "printers/screens.h"

#include "frame/screen_registry.h"
#include "printers/f_impressoras.h"
#include "ui/form.h"

namespace velta::printers {

void registerScreens() {
    frame::registerScreen(QString::fromLatin1(kImpressorasScreenId), [](QWidget* parent, const QVariantMap&) {
        return std::unique_ptr<QWidget>(ui::Form::make<TF_Impressoras>(parent));
    });
}

}  // namespace velta::printers
