/*
 * Encodes data with libzint into a matrix of dark and light modules, then turns that matrix into
 * rectangles measured in dots. codificar copies what it needs out of the zint_symbol before the
 * unique_ptr deletes it, so a Simbolo stands on its own. barrasDoSimbolo reads it through escuro
 * and reports the size taken; a failed encoding, with no rows or columns, gives no rectangles.
 */
#include "label_preview/simbolo.h"

#include <zint.h>

#include <cmath>
#include <memory>

namespace velta::label_preview {

Simbolo codificar(int simbologia, const QByteArray& dados, int modoEntrada, int opcao1, int opcao2,
                  int opcao3) {
    Simbolo s;
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> z(ZBarcode_Create(), ZBarcode_Delete);
    if (!z) {
        s.erro = QStringLiteral("sem memória");
        return s;
    }
    z->symbology = simbologia;
    z->input_mode = modoEntrada;
    z->option_1 = opcao1;
    z->option_2 = opcao2;
    z->option_3 = opcao3;
    const int r = ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
                                  static_cast<int>(dados.size()));
    // Results below ZINT_ERROR are success or warnings, and the symbol is still used.
    if (r >= ZINT_ERROR) {
        s.erro = QString::fromLatin1(z->errtxt);
        return s;
    }
    s.linhas = z->rows;
    s.colunas = z->width;
    s.modulos.resize(static_cast<std::size_t>(s.linhas * s.colunas));
    for (int l = 0; l < s.linhas; ++l) {
        for (int c = 0; c < s.colunas; ++c) {
            // Eight modules share a byte, lowest bit first: column 10 is bit 2 of byte 1.
            s.modulos[static_cast<std::size_t>(l * s.colunas + c)] =
                (z->encoded_data[l][c >> 3] >> (c & 7)) & 1;
        }
    }
    s.texto = QString::fromUtf8(reinterpret_cast<const char*>(z->text));
    return s;
}

std::vector<QRectF> barrasDoSimbolo(const Simbolo& s, bool bidimensional, int modulo, bool razao,
                                    double relacao, int altura, qreal& largura, qreal& alturaBarras) {
    std::vector<QRectF> barras;
    if (bidimensional) {
        for (int l = 0; l < s.linhas; ++l) {
            for (int col = 0; col < s.colunas; ++col) {
                if (s.escuro(l, col)) {
                    barras.emplace_back(col * modulo, l * modulo, modulo, modulo);
                }
            }
        }
        largura = s.colunas * modulo;
        alturaBarras = s.linhas * modulo;
    } else {
        const int larguraLargo = static_cast<int>(std::lround(modulo * relacao));
        qreal x = 0;
        int col = 0;
        while (col < s.colunas) {
            const bool escuro = s.escuro(0, col);
            int fim = col;
            while (fim < s.colunas && s.escuro(0, fim) == escuro) {
                ++fim;
            }
            const int run = fim - col;
            // With modulo 3 and relacao 2.5 the wide width is lround(7.5) = 8, so a run of two or
            // more modules takes 8 dots and a single one 3; without razao a run of 2 takes 6.
            const qreal lw = razao ? (run > 1 ? larguraLargo : modulo) : run * modulo;
            if (escuro) {
                barras.emplace_back(x, 0, lw, altura);
            }
            x += lw;
            col = fim;
        }
        largura = x;
        alturaBarras = altura;
    }
    return barras;
}

}  // namespace velta::label_preview
