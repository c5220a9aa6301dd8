#pragma once
// What the rules of a line's child rows (steps, stations, inputs, indicators) hand to their
// screens: a refusal with its message, how it is shown and the field whose edit takes the
// focus. QtCore only.

#include "data/query.h"
#include "production_line/coded_fields.h"
#include "production_line/messages.h"

#include <QString>

#include <functional>
#include <stdexcept>

namespace velta::production_line {

struct Recusa {
    QString mensagem;
    MessageStyle forma = MessageStyle::Warning;
    QString campo;  // the field whose edit takes the focus; empty: none
};

// A refusal nobody showed (no screen is listening): the caller reads it.
class RegraRecusada : public std::runtime_error {
  public:
    explicit RegraRecusada(Recusa r);
    const Recusa& recusa() const { return recusa_; }

  private:
    Recusa recusa_;
};

// Shows a refusal to the user (set by the screen that edits the rows).
using Avisador = std::function<void(const Recusa&)>;

// With an avisador: shows the refusal and cancels silently (data::SilentAbort). Without one:
// throws RegraRecusada.
[[noreturn]] void recusar(const Avisador& avisador, Recusa r);

// A text field's value, empty when null.
QString textoCampo(const data::Field& f);

}  // namespace velta::production_line
