#pragma once
// The safety margin of the pre-labels by product, typed by the user in percent.

#include <QString>

namespace velta::prelabels {

// The margin as a number. Throws std::invalid_argument with the conversion message
// ("'abc' is not a valid floating point value") when the text is not a number in the
// workstation's decimal format (the C format is accepted too). The caller checks for an
// empty text first: that one has its own message.
double parseMargin(const QString& text);

}  // namespace velta::prelabels
