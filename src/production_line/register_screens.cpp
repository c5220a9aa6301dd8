/*
 * Registers a factory under the name "LinhaProducao" that builds the form on the given parent and
 * ignores the parameter map.
 */
#include "production_line/register_screens.h"

#include "frame/screen_registry.h"
#include "production_line/f_linha_producao.h"
#include "ui/form.h"

namespace velta::production_line {

void registerScreens() {
    frame::registerScreen(QStringLiteral("LinhaProducao"), [](QWidget* parent, const QVariantMap&) {
        return std::unique_ptr<QWidget>(ui::Form::make<TF_LinhaProducao>(parent));
    });
}

}  // namespace velta::production_line
