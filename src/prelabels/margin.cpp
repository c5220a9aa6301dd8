#include "prelabels/margin.h"

#include "data/text.h"

#include <QCoreApplication>

#include <stdexcept>

namespace velta::prelabels {

double parseMargin(const QString& text) {
    // As the session writes numbers ("29,87" in Portuguese), finite only.
    const std::optional<double> value = data::readNumber(text);
    if (!value) {
        throw std::invalid_argument(
            QCoreApplication::translate("velta::ui::DisplayFormat", "'%1' não é um valor numérico válido")
                .arg(text.trimmed())
                .toStdString());
    }
    return *value;
}

}  // namespace velta::prelabels
