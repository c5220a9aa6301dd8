#pragma once
// Text of the label engine in the printers' code page. (ASCII-only casing, hexadecimal UTF-16
// and the workstation name are the frame's shared routines: frame/shared_routines.h.)

#include <QByteArray>
#include <QString>

namespace velta::labels {

// Windows-1252 through iconv; a character the code page lacks becomes '?', and so does
// a byte the code page leaves undefined when decoding.
QByteArray toWindows1252(const QString& s);
QString fromWindows1252(const QByteArray& bytes);

}  // namespace velta::labels
