#pragma once
// The safety margin of the pre-labels by product, typed by the user in percent.

#include <QString>

namespace velta::prelabels {

// The margin as a number, read as the session writes numbers (data::readNumber: "29,87" in a
// Portuguese session; finite only). Throws std::invalid_argument with the conversion message in
// the session's language ("'abc' não é um valor numérico válido") otherwise. The caller checks
// for an empty text first: that one has its own message.
double parseMargin(const QString& text);

}  // namespace velta::prelabels
