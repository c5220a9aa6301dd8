/*
 * Shifts the letters by their code in a copy, so the caller's text is left untouched.
 */
#include "data/text.h"

namespace velta::data {

QString upperAscii(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            c = QChar(c.unicode() - 'a' + 'A');
        }
    }
    return out;
}

}  // namespace velta::data
