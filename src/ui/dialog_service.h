#pragma once
// The one way the library shows message boxes, questions, the standard dialog and modal
// screens. Production shows real windows; tests install a scripted service that answers
// and drives them (tests/support).

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace velta::ui {

enum class MsgIcon { None, Information, Warning, Error, Question };

// Buttons of a message box; combine with |.
enum MsgButton : unsigned {
    NoButton = 0,
    Ok = 1u << 0,
    Cancel = 1u << 1,
    Yes = 1u << 2,
    No = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Ignore = 1u << 6,
    YesToAll = 1u << 7,
    NoToAll = 1u << 8,
};
using MsgButtons = unsigned;

class DialogService {
  public:
    virtual ~DialogService() = default;

    // A message box with its own title (e.g. "Erro", "Atenção"); returns the button pressed
    // (Cancel, or No when there is no Cancel, when the box is closed otherwise).
    virtual MsgButton messageBox(QWidget* parent, const QString& title, const QString& text, MsgIcon icon,
                                 MsgButtons buttons, MsgButton defaultButton = NoButton) = 0;

    // The standard dialog: its caption follows the icon ("Aviso", "Erro", "Informação", "Confirmação"
    // in the active language).
    virtual MsgButton messageDlg(const QString& text, MsgIcon icon, MsgButtons buttons,
                                 MsgButton defaultButton = NoButton) = 0;

    // Shows a screen or dialog modally; returns its result code (QDialog::Accepted/Rejected or the
    // value the screen set). A plain QWidget runs modally in a local event loop until it closes.
    virtual int showModal(QWidget* screen) = 0;

    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() const = 0;

    // The service in use; a production service is created on first use.
    static DialogService& instance();
    // Replaces the service (tests); returns the previous one.
    static std::unique_ptr<DialogService> install(std::unique_ptr<DialogService> service);
};

// Shortcuts used all over the library.
MsgButton messageBox(QWidget* parent, const QString& title, const QString& text, MsgIcon icon,
                     MsgButtons buttons = Ok, MsgButton defaultButton = NoButton);
MsgButton messageDlg(const QString& text, MsgIcon icon, MsgButtons buttons = Ok,
                     MsgButton defaultButton = NoButton);
int showModal(QWidget* screen);

// Runs a screen modally on the real event loop, as the production service does (scripted services
// reuse it). A QDialog runs exec(); any other widget runs until it is hidden or destroyed and returns
// its "modalResult" property (QDialog::Rejected when unset or destroyed).
int runModal(QWidget* screen);

// The standard dialog's caption for an icon, and a standard button's caption, in the active language.
QString standardDialogCaption(MsgIcon icon);
QString buttonCaption(MsgButton button);

}  // namespace velta::ui
