#pragma once
// The module matrix of a symbol encoded by libzint (EAN-13, Interleaved 2 of 5, Code 39, QR Code,
// Data Matrix); the symbology and input mode are libzint's own constants.

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <vector>

namespace velta::label_preview {

struct Simbolo {
    int linhas = 0;
    int colunas = 0;
    std::vector<unsigned char> modulos;  // linhas * colunas, 1 = dark
    QString texto;                       // libzint's human-readable text
    QString erro;
    bool escuro(int l, int c) const { return modulos[static_cast<std::size_t>(l * colunas + c)] != 0; }
};

// erro is set (libzint's text) when the data cannot be encoded.
Simbolo codificar(int simbologia, const QByteArray& dados, int modoEntrada, int opcao1 = -1, int opcao2 = 0,
                  int opcao3 = 0);

// The dark areas of a symbol in dots: each module of a two-dimensional symbol, modulo dots a
// side; each run of a linear symbol's first row, altura dots tall, modulo dots a module or, for a
// symbology of two widths (razao), modulo dots narrow and relacao times that wide. largura and
// alturaBarras: the size the symbol takes.
std::vector<QRectF> barrasDoSimbolo(const Simbolo& s, bool bidimensional, int modulo, bool razao,
                                    double relacao, int altura, qreal& largura, qreal& alturaBarras);

}  // namespace velta::label_preview
