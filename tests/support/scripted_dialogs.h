#pragma once
// A dialog service for tests: answers message boxes and questions from a script, records every
// dialog, and drives modal screens on the real event loop (the screen is really shown, offscreen,
// and a step of the test runs while it is up).
//
//   auto script = std::make_shared<velta::test::DialogScript>();
//   script->answers.push_back(velta::ui::Yes);
//   script->onModal = [](QWidget* w) { ...inspect w...; return QDialog::Accepted; };
//   velta::ui::DialogService::install(std::make_unique<velta::test::ScriptedDialogs>(script));

#include "ui/dialog_service.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace velta::test {

struct DialogRecord {
    enum class Kind { MessageBox, MessageDlg, Modal };
    Kind kind = Kind::MessageBox;
    QString title;  // the box's title; for a modal screen its window title
    QString text;   // the message; for a modal screen what the step put in screenText
    velta::ui::MsgIcon icon = velta::ui::MsgIcon::None;
    velta::ui::MsgButtons buttons = velta::ui::NoButton;
    velta::ui::MsgButton answer = velta::ui::NoButton;
    QString className;   // modal screens: the widget's class (metaObject()->className())
    QString objectName;  // modal screens
    int result = 0;      // modal screens: the result the screen returned
};

struct DialogScript {
    // Answers to message boxes and questions, in order. When empty: the default button, or
    // else Ok, Yes, or the first button offered.
    std::deque<velta::ui::MsgButton> answers;
    // Runs while a modal screen is up (it is visible and the event loop runs). Returns the result
    // the screen closes with. Unset: the screen is closed with QDialog::Rejected.
    std::function<int(QWidget* screen, DialogRecord& record)> onModal;
    std::vector<DialogRecord> records;
    QString clipboard;

    // Records of one kind, for short assertions.
    std::vector<DialogRecord> ofKind(DialogRecord::Kind kind) const;
};

class ScriptedDialogs : public velta::ui::DialogService {
  public:
    explicit ScriptedDialogs(std::shared_ptr<DialogScript> script);

    velta::ui::MsgButton messageBox(QWidget* parent, const QString& title, const QString& text,
                                    velta::ui::MsgIcon icon, velta::ui::MsgButtons buttons,
                                    velta::ui::MsgButton defaultButton) override;
    velta::ui::MsgButton messageDlg(const QString& text, velta::ui::MsgIcon icon,
                                    velta::ui::MsgButtons buttons,
                                    velta::ui::MsgButton defaultButton) override;
    int showModal(QWidget* screen) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() const override;

  private:
    velta::ui::MsgButton answer(velta::ui::MsgButtons buttons, velta::ui::MsgButton defaultButton);
    std::shared_ptr<DialogScript> script_;
};

// Closes a screen that runs modally with a result: done() for a QDialog, else the
// "modalResult" property and close().
void closeModal(QWidget* screen, int result);

}  // namespace velta::test
