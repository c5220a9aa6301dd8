#pragma once
// Numbers formatted with the masks of the ERP's number-format convention, as stored in
// its settings (for example the box-number mask):
//   "0"  a digit, or a zero when the number has none there
//   "#"  a digit when the number has one there
//   "."  the decimal point (the first one; digits after it are decimals)
//   ","  thousands grouping of the integer part (anywhere in it)
//   '…' or "…"  text copied as it is
// Anything else is copied as it is. Only the first section of a mask with ';' is used;
// negative numbers get a leading '-'. The output uses '.' and ',' as decimal and group
// characters.

#include <QString>

namespace velta::labels {

QString formatarNumero(double value, const QString& mask);

// An identifier in plain decimal form (12 -> "12", 0.5 -> "0.5").
QString decimalPlano(double value);

}  // namespace velta::labels
