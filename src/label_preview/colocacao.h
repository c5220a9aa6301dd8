#pragma once
// Where a field lands on the label: its orientation (N, R, I, B) and the transform that puts its
// unrotated box at the origin ^FO or ^FT gives.

#include <QChar>
#include <QPointF>
#include <QTransform>

namespace velta::label_preview {

qreal anguloDe(QChar o);
bool orientacaoValida(QChar o);

// Where the field's unrotated box (w x h) lands: ^FO puts the rotated box's top left corner at
// (x, y); ^FT puts the local anchor point (the baseline's start, a barcode's bottom left) there.
QTransform colocar(int x, int y, QChar o, qreal w, qreal h, bool ft, QPointF ancora);

}  // namespace velta::label_preview
