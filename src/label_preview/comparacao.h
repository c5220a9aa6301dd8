#pragma once
// Two drawings of a label side by side with their difference, so a supervisor sees what a layout
// change moves: the picture shows A, B and the dots of both (black), of A only (red) and of B
// only (blue); the list names each element moved, resized, changed or present in one only,
// matched by command and data.

#include "label_preview/zpl_render.h"

#include <QImage>
#include <QStringList>

namespace velta::label_preview {

struct Comparacao {
    QImage imagem;                // A | B | difference, at the printer's dots
    QStringList diferencas;       // one line per element that differs
    qint64 pontosDiferentes = 0;  // dots dark in one picture only
};

Comparacao compararEtiquetas(const EtiquetaRenderizada& a, const EtiquetaRenderizada& b);

}  // namespace velta::label_preview
