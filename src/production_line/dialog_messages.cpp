/*
 * Turns the core's message styles into dialogs: the two box styles open a titled box over the
 * parent widget, the other three a plain message dialog whose icon carries the severity.
 */
#include "production_line/dialog_messages.h"

#include "ui/dialog_service.h"

namespace velta::production_line {

void DialogMessages::show(MessageStyle style, const QString& text) {
    switch (style) {
        case MessageStyle::ErrorBox:
            ui::messageBox(parent_, tr("Erro"), text, ui::MsgIcon::Error);
            return;
        case MessageStyle::AttentionBox:
            ui::messageBox(parent_, tr("Atenção"), text, ui::MsgIcon::Warning);
            return;
        case MessageStyle::Warning:
            ui::messageDlg(text, ui::MsgIcon::Warning);
            return;
        case MessageStyle::Error:
            ui::messageDlg(text, ui::MsgIcon::Error);
            return;
        case MessageStyle::Information:
            ui::messageDlg(text, ui::MsgIcon::Information);
            return;
    }
}

bool DialogMessages::confirm(const QString& text) {
    // Only an explicit Yes counts as consent; any other result of the dialog is false.
    return ui::messageDlg(text, ui::MsgIcon::Question, ui::Yes | ui::No) == ui::Yes;
}

}  // namespace velta::production_line
