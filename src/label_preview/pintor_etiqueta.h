#pragma once
// The painter of pictures: each primitive on a painter, and a label's primitives onto its picture
// at the printer's dots, one bit a dot.

#include "label_preview/primitivas.h"

#include <QImage>

#include <vector>

class QPainter;

namespace velta::label_preview {

void pintar(QPainter& p, const Primitiva& primitiva);

// The label largura x comprimento dots on white, its primitives in order (let go once painted),
// turned half round when girada (^PO I). A null picture when memory runs out.
QImage pintarEtiqueta(int largura, int comprimento, std::vector<Primitiva> primitivas, bool girada);

}  // namespace velta::label_preview
