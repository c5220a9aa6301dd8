#pragma once
// What the rules of a line's child rows (steps, stations, inputs, indicators) hand to their
// screens: a refusal with its message, how it is shown and the field whose edit takes the
// focus; and a lookup ready for the lookup dialog, with its values bound. QtCore only.

#include "data/query.h"

#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

namespace velta::production_line {

// How a refusal is shown: the standard dialog with a warning, error or information icon.
enum class FormaAviso { Aviso, Erro, Informacao };

struct Recusa {
    QString mensagem;
    FormaAviso forma = FormaAviso::Aviso;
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

// A lookup over the lookup dialog: the select, its bound values and the dialog's columns
// (1-based: the column returned, the column searched at first, the operator at first).
struct Pesquisa {
    QString sql;
    std::vector<data::NamedValue> parametros;
    int campoResultado = 1;
    int campoPadrao = 2;
    int operadorPadrao = 1;  // 1 "Iniciado", 3 "Contendo"
};

// A text field's value, empty when null.
QString textoCampo(const data::Field& f);

}  // namespace velta::production_line
