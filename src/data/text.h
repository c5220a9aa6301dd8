#pragma once
// Text rules of the library that every layer shares.

#include <QString>

#include <optional>

namespace velta::data {

// Upper-cases the letters a to z only: accented letters stay as they are ("ç" stays "ç"), as in the
// database the statements were written for.
QString upperAscii(const QString& text);

// How the session writes numbers: the decimal mark and the thousands mark (the other one).
// Portuguese and Spanish sessions write "1.000,5", English ones "1,000.5"; the language sets it
// (frame::setLanguage).
enum class DecimalMark { Comma, Point };
void setDecimalMark(DecimalMark mark);
DecimalMark decimalMark();

// A number as a person types it in the session: an optional sign, digits with at most one
// decimal mark, thousands marks only between groups of three digits of the whole part
// ("1.000.000,5"), or an exponent ("1e3") instead of them. One reading only: in a session of
// decimal comma "1.000" is a thousand and "1.5" no number. Empty text, "nan", "inf" and anything
// else that is not such a finite number: nullopt.
std::optional<double> readNumber(const QString& text);
// Whether a text is a number of readNumber without a fraction (nor an exponent making one).
bool isWholeNumber(double value);

// The number of characters a person sees in a text: a character outside the basic plane (an
// emoji) is one, though it takes two UTF-16 units.
int characterCount(const QString& text);
// The first count characters of a text, never cutting a character in two.
QString leftCharacters(const QString& text, int count);

}  // namespace velta::data
