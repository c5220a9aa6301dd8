/*
 * Turns reporter calls into ui::messageDlg boxes; the three message methods drop the result, since
 * OK is their only button.
 */
#include "frame/dialog_reporter.h"

#include "ui/dialog_service.h"

namespace velta::frame {

bool DialogReporter::confirm(const QString& question) {
    // Any result other than Yes counts as a refusal.
    return ui::messageDlg(question, ui::MsgIcon::Question, ui::Yes | ui::No) == ui::Yes;
}

void DialogReporter::inform(const QString& message) {
    ui::messageDlg(message, ui::MsgIcon::Information, ui::Ok);
}

void DialogReporter::warn(const QString& message) {
    ui::messageDlg(message, ui::MsgIcon::Warning, ui::Ok);
}

void DialogReporter::error(const QString& message) {
    ui::messageDlg(message, ui::MsgIcon::Error, ui::Ok);
}

}  // namespace velta::frame
