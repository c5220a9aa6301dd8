/*
 * Stands in for on-screen dialogs with a script shared with the test. A message box or question
 * takes its answer at once and is recorded; a modal screen really runs, while a zero-length timer
 * calls the script's handler and then closes the screen with the handler's result. The test can
 * keep its own pointer to the script, to queue answers before a call and read the records
 * afterwards. A record is added when its dialog ends, so a box answered while a modal screen is up
 * stands before that screen in the list.
 */
#include "support/scripted_dialogs.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace velta::test {

using velta::ui::MsgButton;
using velta::ui::MsgButtons;

std::vector<DialogRecord> DialogScript::ofKind(DialogRecord::Kind kind) const {
    std::vector<DialogRecord> out;
    for (const DialogRecord& r : records) {
        if (r.kind == kind) {
            out.push_back(r);
        }
    }
    return out;
}

ScriptedDialogs::ScriptedDialogs(std::shared_ptr<DialogScript> script) : script_(std::move(script)) {}

// A queued answer goes first and is used up, whatever buttons are offered; defaultButton counts
// once the queue is empty.
MsgButton ScriptedDialogs::answer(MsgButtons buttons, MsgButton defaultButton) {
    if (!script_->answers.empty()) {
        const MsgButton a = script_->answers.front();
        script_->answers.pop_front();
        return a;
    }
    if (defaultButton != velta::ui::NoButton) {
        return defaultButton;
    }
    for (MsgButton b : {velta::ui::Ok, velta::ui::Yes}) {
        if (buttons & b) {
            return b;
        }
    }
    // Takes the lowest bit set: for buttons 12 with neither Ok nor Yes among them, bit runs 1, 2,
    // 4 and 4 is returned. The test against 0 ends the loop when the shift drops the top bit.
    for (unsigned bit = 1; bit != 0 && bit <= buttons; bit <<= 1) {
        if (buttons & bit) {
            return static_cast<MsgButton>(bit);
        }
    }
    return velta::ui::Ok;
}

MsgButton ScriptedDialogs::messageBox(QWidget* /*parent*/, const QString& title, const QString& text,
                                      velta::ui::MsgIcon icon, MsgButtons buttons, MsgButton defaultButton) {
    DialogRecord r;
    r.kind = DialogRecord::Kind::MessageBox;
    r.title = title;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    r.answer = answer(buttons, defaultButton);
    script_->records.push_back(r);
    return r.answer;
}

MsgButton ScriptedDialogs::messageDlg(const QString& text, velta::ui::MsgIcon icon, MsgButtons buttons,
                                      MsgButton defaultButton) {
    DialogRecord r;
    r.kind = DialogRecord::Kind::MessageDlg;
    r.title = velta::ui::standardDialogCaption(icon);
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    r.answer = answer(buttons, defaultButton);
    script_->records.push_back(r);
    return r.answer;
}

void closeModal(QWidget* screen, int result) {
    if (auto* dlg = qobject_cast<QDialog*>(screen)) {
        dlg->done(result);
        return;
    }
    // Set before close(), so code that runs on closing can already read the result.
    screen->setProperty("modalResult", result);
    screen->close();
}

int ScriptedDialogs::showModal(QWidget* screen) {
    DialogRecord r;
    r.kind = DialogRecord::Kind::Modal;
    r.className = QString::fromLatin1(screen->metaObject()->className());
    r.objectName = screen->objectName();
    auto script = script_;
    QPointer<QWidget> guard(screen);
    // The step runs once the screen is up on the real event loop (and never after this call).
    // A show handler that processes events would run it too early: it then waits for the next pass.
    QObject context;
    auto step = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> again = step;  // no cycle: step lives until runModal returns
    *step = [script, guard, &r, &context, again] {
        if (!guard) {
            return;
        }
        if (guard->property("showHandlerRunning").toBool()) {  // a velta::ui::Form inside FormShow
            QTimer::singleShot(0, &context, [again] {
                if (auto s = again.lock()) {
                    (*s)();
                }
            });
            return;
        }
        // Read here and not before the run, since a show handler may still change the title.
        r.title = guard->windowTitle();
        const int result = script->onModal ? script->onModal(guard, r) : QDialog::Rejected;
        // The handler may have closed or deleted the screen itself; result is then not applied.
        if (QWidget* w = guard.data(); w != nullptr && w->isVisible()) {
            closeModal(w, result);
        }
    };
    QTimer::singleShot(0, &context, [step] { (*step)(); });
    r.result = velta::ui::runModal(screen);
    script_->records.push_back(r);
    return r.result;
}

void ScriptedDialogs::setClipboardText(const QString& text) {
    script_->clipboard = text;
}

QString ScriptedDialogs::clipboardText() const {
    return script_->clipboard;
}

}  // namespace velta::test
