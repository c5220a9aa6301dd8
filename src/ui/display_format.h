#pragma once
// How values look on screen and on paper: the display formats of fields and columns.

#include "data/query.h"

#include <QString>

#include <limits>
#include <stdexcept>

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

// A typed value that does not fit: the message tells the person, in the session's language.
class InputError : public std::invalid_argument {
  public:
    explicit InputError(const QString& text);
    const QString& text() const { return text_; }

  private:
    QString text_;
};

// Reads what a user typed into a value of a field's kind: numbers as the session writes them
// (data::readNumber: finite only, one reading of "." and ","), dates "dd/mm/yyyy" with an
// optional "hh:mm[:ss]". Empty text is null. Throws InputError naming the text when it does not fit.
data::Variant parseValue(const QString& text, data::FieldKind kind);

// What a screen lets a number be beyond its column's type: whole only, at most this magnitude
// (what the label or the routine that takes the value can carry).
struct NumberLimits {
    bool whole = false;
    double maximum = std::numeric_limits<double>::infinity();
};

// parseValue for one field, refusing (InputError) what the field cannot store as typed: a NUL,
// a text longer than its column in characters, a number beyond its type (or the limits) or with
// a fraction it would drop.
data::Variant parseForField(const QString& typed, const data::Field& field, const NumberLimits& limits = {});

}  // namespace velta::ui
