#pragma once
// Text helpers of the label engine: ASCII-only casing, Windows-1252, hexadecimal UTF-16
// and the workstation name.

#include <QByteArray>
#include <QString>

namespace velta::labels {

// Upper-cases only the letters a to z (accented letters stay as they are).
QString upperAscii(const QString& s);

// Windows-1252 through iconv; a character the code page lacks becomes '?', and so does
// a byte the code page leaves undefined when decoding.
QByteArray toWindows1252(const QString& s);
QString fromWindows1252(const QByteArray& bytes);

// Hexadecimal digits of UTF-16LE bytes to text ("41004200" -> "AB"). An odd trailing
// digit or byte is ignored; decoding stops at the first pair that is not hexadecimal.
QString HexParaString(const QByteArray& hex);

// The name the ERP knows the workstation by: the environment's ClientName unless it is
// blank, "Console", "MS Sans Serif", shorter than 4 characters or holds '?' or 'ÿ'; else
// the host name (up to 15 characters). Upper-cased (ASCII letters only).
QString NomeEstacao();

}  // namespace velta::labels
