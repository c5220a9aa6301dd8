/*
 * Reads Data Matrix field data with its escape sequences and turns a requested symbol size into
 * libzint's size number. The reader goes through the data once, gathering text, GS1 segments and
 * warnings; the size lookup is independent of it.
 */
#include "label_preview/datamatrix_zpl.h"

#include <algorithm>

namespace velta::label_preview {

DadosDataMatrix lerDataMatrix(const QString& dados, QChar escape, bool ecc200) {
    DadosDataMatrix r;
    QString& texto = r.texto;
    QStringList& segmentos = r.segmentos;
    bool& gs1 = r.gs1;
    for (qsizetype i = 0; i < dados.size(); ++i) {
        const QChar ch = dados[i];
        // Without ECC 200 the escape character has no meaning, and at the end of the data it
        // stands for itself.
        if (!ecc200 || ch != escape || i + 1 >= dados.size()) {
            texto += ch;
            continue;
        }
        const QChar k = dados[++i];
        // FNC1 has three readings: before any data it turns GS1 on, in GS1 data it closes a
        // segment, and otherwise it is a GS character. The last segment stays in texto, not in
        // segmentos.
        if (k == u'1') {
            if (texto.isEmpty() && segmentos.isEmpty()) {
                gs1 = true;
            } else if (gs1) {
                segmentos << texto;
                texto.clear();
            } else {
                texto += QChar(0x1d);
            }
        } else if (k == u'd') {
            bool ok = false;
            const QString n = dados.mid(i + 1, 3);
            const int v = n.toInt(&ok);
            // Three characters must remain: with "_" as escape, "_d065" gives "A".
            if (ok && n.size() == 3 && v <= 255) {
                texto += QChar(v);
                i += 3;
            } else {
                r.avisos << (QStringLiteral("sequência de escape ") + escape +
                             QStringLiteral("d sem valor: ignorada"));
            }
        } else if (k == escape) {
            texto += escape;
        } else if (k.unicode() >= '@' && k.unicode() <= '_') {
            // Control characters are named by the letter 64 above them: "G" (71) gives 7.
            texto += QChar(k.unicode() - 64);
        } else {
            r.avisos << (QStringLiteral("sequência de escape ") + escape + k + QStringLiteral(" ignorada"));
        }
    }
    return r;
}

int tamanhoDataMatrix(int linhas, int colunas, bool retangular) {
    // Symbol sizes by libzint's index: the squares, then the rectangles (rows x columns).
    static const int quadrados[] = {10, 12, 14, 16, 18, 20, 22, 24, 26,  32,  36,  40,
                                    44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144};
    static const int retangulos[][2] = {{8, 18}, {8, 32}, {12, 26}, {12, 36}, {16, 36}, {16, 48}};
    int tamanho = 0;
    if (colunas > 0 || linhas > 0) {
        // A rectangle must match exactly, as 16 x 48 gives 30. Otherwise the smallest square
        // holding the longer side is used: 10 x 30 takes 32 x 32, number 10.
        if (retangular && colunas != linhas) {
            for (int i = 0; i < 6; ++i) {
                if (retangulos[i][0] == linhas && retangulos[i][1] == colunas) {
                    tamanho = 25 + i;
                }
            }
        }
        const int lado = std::max(colunas, linhas);
        for (int i = 0; tamanho == 0 && i < 24; ++i) {
            if (quadrados[i] >= lado) {
                tamanho = i + 1;
            }
        }
    }
    // Zero means no size was chosen: none was asked for, or the longer side exceeds 144.
    return tamanho;
}

}  // namespace velta::label_preview
