/*
 * Builds the transform from a field's own unrotated coordinates to label dots, for each
 * orientation letter.
 */
#include "label_preview/colocacao.h"

namespace velta::label_preview {

qreal anguloDe(QChar o) {
    switch (o.unicode()) {
        case 'R':
            return 90;
        case 'I':
            return 180;
        case 'B':
            return 270;
        default:
            return 0;
    }
}

bool orientacaoValida(QChar o) {
    return o == u'N' || o == u'R' || o == u'I' || o == u'B';
}

QTransform colocar(int x, int y, QChar o, qreal w, qreal h, bool ft, QPointF ancora) {
    QTransform t;
    if (ft) {
        // Qt applies the last call first: the anchor moves to the origin, is turned there and then
        // lands on (x, y).
        t.translate(x, y);
        t.rotate(anguloDe(o));
        t.translate(-ancora.x(), -ancora.y());
        return t;
    }
    // Turning about the origin throws the box to negative coordinates, so each case shifts it
    // back: under R the height runs to -h, hence x + h.
    switch (o.unicode()) {
        case 'R':
            t.translate(x + h, y), t.rotate(90);
            break;
        case 'I':
            t.translate(x + w, y + h), t.rotate(180);
            break;
        case 'B':
            t.translate(x, y + w), t.rotate(270);
            break;
        default:
            t.translate(x, y);
            break;
    }
    return t;
}
}  // namespace velta::label_preview
