#pragma once
// The highlight of a generation screen's column where the person types the count ("Gerar"):
// light yellow, bold.

#include <QColor>

namespace velta::prelabels {

inline const QColor kDestaqueGerar(0xFF, 0xFF, 0xC0);

}  // namespace velta::prelabels
