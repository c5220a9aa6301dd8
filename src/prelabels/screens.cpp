/*
 * Registers a factory for one screen: the form is built when the lambda runs, and its arguments
 * are ignored.
 */
#include "prelabels/screens.h"

#include "frame/screen_registry.h"
#include "prelabels/f_preetiqueta.h"
#include "ui/form.h"

namespace velta::prelabels {

void registerScreens() {
    frame::registerScreen(QStringLiteral("PreEtiqueta"), [](QWidget* parent, const QVariantMap&) {
        return std::unique_ptr<QWidget>(ui::Form::make<TF_PreEtiqueta>(parent));
    });
}

}  // namespace velta::prelabels
