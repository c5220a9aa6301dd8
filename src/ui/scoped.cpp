/*
 * Turns controls off in the constructors and undoes it in the destructor from what they recorded.
 */
#include "ui/scoped.h"

#include "data/query.h"

namespace velta::ui {

ControlsDisabled::ControlsDisabled(data::Query& query) : query_(&query) {
    query.disableControls();
}

ControlsDisabled::ControlsDisabled(std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets) {
        // The state is read before disabling; in the other order false would be recorded for every
        // widget.
        widgets_.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
}

ControlsDisabled::~ControlsDisabled() {
    if (query_) {
        query_->enableControls();
    }
    for (auto& [widget, enabled] : widgets_) {
        if (widget) {
            widget->setEnabled(enabled);
        }
    }
}

}  // namespace velta::ui
