#pragma once
// How the production-line core speaks to the user: the views hand it an implementation over the
// dialog service; the core never shows a window itself.

#include <QString>

namespace velta::production_line {

enum class MessageStyle {
    ErrorBox,      // message box titled "Erro", error icon, OK
    AttentionBox,  // message box titled "Atenção", warning icon, OK
    Warning,       // the standard dialog with the warning icon, OK
    Error,         // the standard dialog with the error icon, OK
    Information,   // the standard dialog with the information icon, OK
};

class Messages {
  public:
    virtual ~Messages() = default;
    // The text is already in the active language.
    virtual void show(MessageStyle style, const QString& text) = 0;
    // A Yes/No question of the standard dialog; true for Yes.
    virtual bool confirm(const QString& text) = 0;
};

}  // namespace velta::production_line
