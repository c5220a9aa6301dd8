/*
 * Compares two rendered labels in two independent ways. The pictures are compared dot by dot to
 * paint the difference and count the dots, and then set side by side in one image. The element
 * lists are compared in two passes, first by command and data and then, for what is left of A, by
 * command and position, and every finding becomes a line of text. Elements of B that neither pass
 * claimed are listed last.
 */
#include "label_preview/comparacao.h"

#include <QPainter>

#include <algorithm>

namespace velta::label_preview {

namespace {

constexpr int kIntervalo = 16;  // dots of grey between the three pictures

bool escuro(const QImage& img, int x, int y) {
    // The bounds test comes before the pixel is read, so dots outside the smaller picture count as
    // light.
    return x < img.width() && y < img.height() && qGray(img.pixel(x, y)) < 128;
}

QString descrever(const ElementoDesenhado& e) {
    QString d = u'^' + e.comando;
    if (!e.dados.isEmpty()) {
        // Only the first 30 characters are shown; the matching itself uses the whole data.
        d += QStringLiteral(" \"") + e.dados.left(30) + u'"';
    }
    return d;
}

QString cantoDe(const QRect& r) {
    return QStringLiteral("%1,%2").arg(r.x()).arg(r.y());
}

QString medidasDe(const QRect& r) {
    return QStringLiteral("%1 x %2").arg(r.width()).arg(r.height());
}

}  // namespace

Comparacao compararEtiquetas(const EtiquetaRenderizada& a, const EtiquetaRenderizada& b) {
    Comparacao c;
    const int w = std::max(a.imagem.width(), b.imagem.width());
    const int h = std::max(a.imagem.height(), b.imagem.height());
    // The 32-bit format is what allows each row to be written directly as QRgb values below.
    QImage diferenca(w, h, QImage::Format_RGB32);
    diferenca.fill(Qt::white);
    const QRgb preto = qRgb(0, 0, 0), vermelho = qRgb(220, 0, 0), azul = qRgb(0, 70, 230);
    for (int y = 0; y < h; ++y) {
        auto* linha = reinterpret_cast<QRgb*>(diferenca.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const bool emA = escuro(a.imagem, x, y), emB = escuro(b.imagem, x, y);
            if (emA && emB) {
                linha[x] = preto;
            } else if (emA || emB) {
                linha[x] = emA ? vermelho : azul;
                ++c.pontosDiferentes;
            }
        }
    }
    // Three pictures and two gaps: a common width of 100 dots gives 332.
    c.imagem = QImage(3 * w + 2 * kIntervalo, h, QImage::Format_RGB32);
    c.imagem.fill(qRgb(160, 160, 160));
    {
        QPainter p(&c.imagem);
        // White is laid under A and B so that a smaller picture is padded like paper and grey
        // remains only in the gaps.
        p.fillRect(QRect(0, 0, w, h), Qt::white);
        p.fillRect(QRect(w + kIntervalo, 0, w, h), Qt::white);
        p.drawImage(0, 0, a.imagem);
        p.drawImage(w + kIntervalo, 0, b.imagem);
        p.drawImage(2 * (w + kIntervalo), 0, diferenca);
    }

    // The nominal sizes in dots are compared here, not those of the pictures.
    if (a.larguraPontos != b.larguraPontos || a.comprimentoPontos != b.comprimentoPontos) {
        c.diferencas << QStringLiteral("etiqueta: %1 x %2 pontos em A, %3 x %4 em B")
                            .arg(a.larguraPontos)
                            .arg(a.comprimentoPontos)
                            .arg(b.larguraPontos)
                            .arg(b.comprimentoPontos);
    }
    // Elements matched by command and data, in program order; then those of the same command at
    // the same place whose data changed.
    std::vector<bool> usadoB(b.elementos.size(), false);
    std::vector<const ElementoDesenhado*> soA;
    for (const ElementoDesenhado& ea : a.elementos) {
        // The list's size stands for "not found", and the loop stops as soon as achado differs
        // from it.
        std::size_t achado = b.elementos.size();
        for (std::size_t j = 0; j < b.elementos.size() && achado == b.elementos.size(); ++j) {
            if (!usadoB[j] && b.elementos[j].comando == ea.comando && b.elementos[j].dados == ea.dados) {
                achado = j;
            }
        }
        if (achado == b.elementos.size()) {
            soA.push_back(&ea);
            continue;
        }
        usadoB[achado] = true;
        const QRect& rb = b.elementos[achado].area;
        // Position is tested first: an element both moved and resized is reported only as moved.
        if (rb.topLeft() != ea.area.topLeft()) {
            c.diferencas << descrever(ea) + QStringLiteral(": movido de ") + cantoDe(ea.area) +
                                QStringLiteral(" para ") + cantoDe(rb);
        } else if (rb.size() != ea.area.size()) {
            c.diferencas << descrever(ea) + QStringLiteral(": de ") + medidasDe(ea.area) +
                                QStringLiteral(" para ") + medidasDe(rb) + QStringLiteral(" pontos");
        }
    }
    // This has to wait until the first pass is over, or a changed element could claim one of B
    // that a later element of A matches exactly.
    for (const ElementoDesenhado* ea : soA) {
        std::size_t achado = b.elementos.size();
        for (std::size_t j = 0; j < b.elementos.size() && achado == b.elementos.size(); ++j) {
            if (!usadoB[j] && b.elementos[j].comando == ea->comando &&
                b.elementos[j].area.topLeft() == ea->area.topLeft()) {
                achado = j;
            }
        }
        if (achado == b.elementos.size()) {
            c.diferencas << QStringLiteral("só em A: ") + descrever(*ea) + QStringLiteral(" em ") +
                                cantoDe(ea->area);
            continue;
        }
        usadoB[achado] = true;
        c.diferencas << descrever(*ea) + QStringLiteral(" em ") + cantoDe(ea->area) +
                            QStringLiteral(": dados \"") + b.elementos[achado].dados.left(30) +
                            QStringLiteral("\" em B");
    }
    for (std::size_t j = 0; j < b.elementos.size(); ++j) {
        if (!usadoB[j]) {
            c.diferencas << QStringLiteral("só em B: ") + descrever(b.elementos[j]) + QStringLiteral(" em ") +
                                cantoDe(b.elementos[j].area);
        }
    }
    return c;
}

}  // namespace velta::label_preview
