#pragma once
// The shapes of the graphic commands, in the field's own frame.

#include <QPainterPath>
#include <QString>

namespace velta::label_preview {

// A box (^GB, its corners rounded by arredondamento 0-8), a circle or an ellipse (^GC, ^GE) or a
// diagonal (^GD, rising to the right when direita) of w x h dots drawn with lines esp dots thick:
// what lies inside the lines stays out of the shape (odd-even fill).
QPainterPath formaGrafica(const QString& tipo, int w, int h, int esp, int arredondamento, bool direita);

}  // namespace velta::label_preview
