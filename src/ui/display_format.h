#pragma once
// How values look on screen and on paper: the display formats of fields and columns.

#include "data/query.h"

#include <QString>

namespace velta::ui {

// A number format of the platform convention: "0", "0.00", "#,##0.000", ",0.00"; a
// leading literal text ("Total:,0") is kept before the number. Decimal comma, thousands dot.
QString formatNumber(double value, const QString& format);

// A value as the screens show it. Empty format: integers plain, floats as typed
// (shortest form with a decimal comma), dates "dd/mm/yyyy", date-times with the time
// when it is not midnight. Date formats use d, m, y, h, n (minutes) and s letters.
QString formatValue(const data::Variant& value, data::FieldKind kind, const QString& format = {});

// Right-aligned kinds on screens and listings.
bool isNumericKind(data::FieldKind kind);

}  // namespace velta::ui

namespace velta::ui {

// Reads what a user typed into a value of a field's kind: numbers with a decimal comma
// (or point), dates "dd/mm/yyyy" with an optional "hh:mm[:ss]". Empty text is null.
// Throws std::invalid_argument with a message naming the text when it does not fit.
data::Variant parseValue(const QString& text, data::FieldKind kind);

}  // namespace velta::ui
