/*
 * Builds the outline of one graphic with its corner at the origin, for the caller to place and
 * fill. Boxes and ellipses add a second, inner outline, which the odd-even rule turns into a hole.
 */
#include "label_preview/forma_grafica.h"

#include <QPolygonF>

#include <algorithm>

namespace velta::label_preview {

QPainterPath formaGrafica(const QString& tipo, int w, int h, int esp, int arredondamento, bool direita) {
    QPainterPath forma;
    forma.setFillRule(Qt::OddEvenFill);
    if (tipo == QLatin1String("GB")) {
        // Rounding 8 gives half the shorter side: 100 dots give a radius of 50.
        const qreal raio = arredondamento * std::min(w, h) / 16.0;
        forma.addRoundedRect(QRectF(0, 0, w, h), raio, raio);
        // When opposite lines meet, no inner outline is added and the box is solid.
        if (2 * esp < w && 2 * esp < h) {
            const qreal ri = std::max<qreal>(0, raio - esp);
            forma.addRoundedRect(QRectF(esp, esp, w - 2 * esp, h - 2 * esp), ri, ri);
        }
    } else if (tipo == QLatin1String("GC") || tipo == QLatin1String("GE")) {
        forma.addEllipse(QRectF(0, 0, w, h));
        if (2 * esp < w && 2 * esp < h) {
            forma.addEllipse(QRectF(esp, esp, w - 2 * esp, h - 2 * esp));
        }
    } else {  // GD
        QPolygonF pol;
        if (direita) {
            // esp is measured horizontally, not across the stroke.
            pol << QPointF(0, h) << QPointF(esp, h) << QPointF(w, 0) << QPointF(w - esp, 0);
        } else {
            pol << QPointF(0, 0) << QPointF(esp, 0) << QPointF(w, h) << QPointF(w - esp, h);
        }
        forma.addPolygon(pol);
        forma.closeSubpath();
    }
    return forma;
}

}  // namespace velta::label_preview
