#pragma once
// The GS1 syntax check of a symbol's element strings before it prints: application identifiers,
// data lengths, check digits and dates, by the validation libzint carries (never a table of our
// own). Each problem is one line, the identifier first: "(01) dígito verificador inválido",
// "(17) data inexistente 250231".

#include <QString>
#include <QStringList>

namespace velta::label_preview {

// colchetes: the element strings with their identifiers in brackets ("[01]07891234567895[10]L1").
// Every element is checked on its own, so each problem is listed, not only the first.
QStringList verificarGs1(const QString& colchetes);

}  // namespace velta::label_preview
