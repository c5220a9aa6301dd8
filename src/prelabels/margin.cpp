/*
 * Turns the typed margin into a number, trying the workstation's locale first and the C locale
 * second.
 */
#include "prelabels/margin.h"

#include <QLocale>

#include <stdexcept>

namespace velta::prelabels {

double parseMargin(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    // The locale wins when both formats would accept the text: where the point groups thousands,
    // "1.234" is 1234, not 1.234.
    double value = QLocale().toDouble(t, &ok);
    if (!ok) {
        value = QLocale::c().toDouble(t, &ok);
    }
    if (!ok) {
        throw std::invalid_argument(
            QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    }
    return value;
}

}  // namespace velta::prelabels
