/*
 * Paints a label's primitives in order onto a white picture, then reduces it to one bit a dot. The
 * kind of content a primitive holds picks how it is drawn, in its own frame and between a save and
 * a restore, so its settings don't reach the next. Order matters: an inverting primitive acts on
 * the dots already there.
 */
#include "label_preview/pintor_etiqueta.h"

#include <QBitmap>
#include <QPainter>

namespace velta::label_preview {

void pintar(QPainter& p, const Primitiva& primitiva) {
    p.save();
    if (primitiva.inverte) {
        // XOR with white flips a dot and with black leaves it, so the primitive's colour decides
        // whether this shows.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    }
    // Replaces the painter's transform instead of adding to it.
    p.setTransform(primitiva.tr);
    if (const auto* f = std::get_if<Forma>(&primitiva.conteudo)) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillPath(f->caminho, f->cor);
    } else if (const auto* b = std::get_if<PontosBitmap>(&primitiva.conteudo)) {
        p.scale(b->mx, b->my);
        const QBitmap bm = QBitmap::fromImage(b->imagem, Qt::MonoOnly);
        p.setPen(b->cor);
        p.setBackgroundMode(Qt::TransparentMode);
        p.drawPixmap(0, 0, bm);
    } else if (const auto* t = std::get_if<LinhasTexto>(&primitiva.conteudo)) {
        p.setRenderHint(QPainter::TextAntialiasing, t->suavizar);
        p.setFont(t->face.fonte);
        p.setPen(t->cor);
        for (int i = 0; i < t->linhas.size(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            p.save();
            // Moving before scaling keeps the indent in unstretched units; recuos and linhaDe need
            // an entry per line.
            p.translate(t->recuos[k], t->linhaDe[k] * t->passo);
            p.scale(t->face.escalaX, 1);
            p.drawText(QPointF(0, t->face.ascent), t->linhas[i]);
            p.restore();
        }
    } else if (const auto* r = std::get_if<Barras>(&primitiva.conteudo)) {
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const QRectF& barra : r->barras) {
            p.fillRect(barra.translated(0, r->topo), r->cor);
        }
        if (r->comLegenda) {
            const qreal e = r->face.escalaX;
            p.setFont(r->face.fonte);
            p.setPen(r->cor);
            p.translate(r->largura / 2, r->yLegenda);
            p.scale(e, 1);
            // Dividing by e undoes the scale: largura 200 and e 0.5 give -400 to 400, painted 400
            // dots wide and centred on the bars.
            p.drawText(QRectF(-r->largura / e, 0, 2 * r->largura / e, r->alturaLegenda),
                       Qt::AlignHCenter | Qt::AlignVCenter, r->legenda);
        }
    }
    p.restore();
}

QImage pintarEtiqueta(int largura, int comprimento, std::vector<Primitiva> primitivas, bool girada) {
    QImage img(largura, comprimento, QImage::Format_RGB32);
    if (img.isNull()) {
        return {};
    }
    img.fill(Qt::white);
    {
        QPainter p(&img);
        for (const Primitiva& pr : primitivas) {
            pintar(p, pr);
        }
    }
    // Frees the primitives before the turned and converted copies take memory.
    primitivas.clear();
    if (girada) {
        img = img.transformed(QTransform().rotate(180));
    }
    // Kept at one bit a dot, as the printer prints: a dot is dark or it is not.
    return img.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

}  // namespace velta::label_preview
