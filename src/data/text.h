#pragma once
// Text rules of the library that every layer shares.

#include <QString>

namespace velta::data {

// Upper-cases the letters a to z only: accented letters stay as they are ("ç" stays "ç"), as in the
// database the statements were written for.
QString upperAscii(const QString& text);

}  // namespace velta::data
