/*
 * Chooses a screen font to stand in for a printer font and breaks block text into lines. faceTexto
 * turns a requested size into a font, a horizontal scale and a cell height in dots, using
 * celulaBitmap to tell bitmap fonts from scalable ones. quebrarBloco then measures words with that
 * same font and scale, so lines break at the width they are drawn with.
 */
#include "label_preview/fonte_zpl.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace velta::label_preview {

// On false, h and w are left as they were.
bool celulaBitmap(QChar nome, int& h, int& w) {
    switch (nome.unicode()) {
        case 'A':
            h = 9, w = 5;
            return true;
        case 'B':
            h = 11, w = 7;
            return true;
        case 'C':
        case 'D':
            h = 18, w = 10;
            return true;
        case 'E':
            h = 28, w = 15;
            return true;
        case 'F':
            h = 26, w = 13;
            return true;
        case 'G':
            h = 60, w = 40;
            return true;
        case 'H':
            h = 21, w = 13;
            return true;
        default:
            return false;
    }
}

FaceTexto faceTexto(const Fonte& f, QString* nota) {
    FaceTexto r;
    int bh = 0, bw = 0;
    if (celulaBitmap(f.nome, bh, bw)) {
        // Bitmap fonts grow by whole factors, rounded to the nearest and at least 1: font A at
        // height 20 gives 20 / 9, factor 2, a cell of 18 dots. Without a width, the height's
        // factor is used.
        int mh = f.altura > 0 ? std::max(1, static_cast<int>(std::lround(double(f.altura) / bh))) : 1;
        const int mw =
            f.largura > 0 ? std::max(1, static_cast<int>(std::lround(double(f.largura) / bw))) : mh;
        if (f.soLargura) {
            mh = mw;  // a bitmap font magnified by width only: the same factor for its height
        }
        r.celula = bh * mh;
        r.fonte = QFont(QStringLiteral("DejaVu Sans Mono"));
        r.fonte.setPixelSize(std::max(1, static_cast<int>(r.celula * 0.86)));
        const QFontMetricsF m(r.fonte);
        // Scales the fixed-pitch face so that one character advances exactly bw * mw dots; the
        // lower bound avoids dividing by zero.
        r.escalaX = bw * mw / std::max<qreal>(0.1, m.horizontalAdvance(u'0'));
        r.ascent = m.ascent();
        return r;
    }
    if (f.nome != u'0' && nota) {
        *nota = QStringLiteral("fonte ") + f.nome + QStringLiteral(" desenhada como a fonte 0");
    }
    const int h = f.altura > 0 ? f.altura : 15;
    // A missing width equals the height, so escalaX is 1; height 30 with width 45 gives 1.5.
    const int w = f.largura > 0 ? f.largura : h;
    r.celula = h;
    r.fonte = QFont(QStringLiteral("DejaVu Sans"));
    r.fonte.setStretch(QFont::Condensed);
    r.fonte.setBold(true);
    r.fonte.setPixelSize(std::max(1, static_cast<int>(h * 0.86)));
    r.escalaX = double(w) / h;
    r.ascent = QFontMetricsF(r.fonte).ascent();
    return r;
}

QStringList quebrarBloco(const QString& conteudo, const FaceTexto& f, qreal w, int recuo, int maxLinhas) {
    const QFontMetricsF m(f.fonte);
    auto largura = [&](const QString& s) { return m.horizontalAdvance(s) * f.escalaX; };
    QStringList linhas;
    QStringList paragrafos = conteudo.split(QStringLiteral("\\&"));
    if (paragrafos.size() > 1 && paragrafos.last().isEmpty()) {
        paragrafos.removeLast();  // a break at the end starts no line
    }
    for (const QString& par : paragrafos) {
        QString atual;
        for (const QString& palavra : par.split(u' ')) {
            const QString tentativa = atual.isEmpty() ? palavra : atual + u' ' + palavra;
            const qreal disponivel = w - (linhas.isEmpty() ? 0 : recuo);
            // A line is closed only if it already holds text, so a word wider than the block stays
            // whole on its own line.
            if (!atual.isEmpty() && largura(tentativa) > disponivel) {
                linhas << atual;
                atual = palavra;
            } else {
                atual = tentativa;
            }
            // Leaves only the current paragraph's words; its last line and later paragraphs are
            // still added, so the result can exceed maxLinhas.
            if (linhas.size() > maxLinhas) {
                break;
            }
        }
        linhas << atual;
    }
    return linhas;
}

}  // namespace velta::label_preview
