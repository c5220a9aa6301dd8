#pragma once
// What the painter draws for one element of a label, in the element's own frame (the transform
// puts it on the label): filled shapes, the dark dots of a bitmap, lines of text, bars with their
// interpretation line. The reader (leitor_zpl.h) builds them beside each element; only the painter
// (pintor_etiqueta.h) draws them, so reading and painting are apart.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QStringList>
#include <QTransform>

#include <variant>
#include <vector>

namespace velta::label_preview {

struct FaceTexto {
    QFont fonte;
    qreal escalaX = 1;
    qreal celula = 0;  // line height in dots
    qreal ascent = 0;
};

struct Forma {
    QPainterPath caminho;
    QColor cor;
};

// Only the dark dots print: the light ones leave what is underneath.
struct PontosBitmap {
    QImage imagem;
    int mx = 1, my = 1;  // magnification
    QColor cor;
};

struct LinhasTexto {
    FaceTexto face;
    QStringList linhas;
    std::vector<qreal> recuos;  // each line's offset from the block's left edge
    std::vector<int> linhaDe;   // the block line each is printed on
    qreal passo = 0;            // from one block line to the next
    QColor cor;
    bool suavizar = true;
};

struct Barras {
    std::vector<QRectF> barras;  // the dark bars or modules, from the top of the bars
    qreal topo = 0;              // the bars' top (below an interpretation line above them)
    QColor cor;
    bool comLegenda = false;
    FaceTexto face;
    QString legenda;
    qreal largura = 0, yLegenda = 0, alturaLegenda = 0;
};

struct Primitiva {
    QTransform tr;
    bool inverte = false;  // ^FR, ^LR: dark over light and light over dark
    std::variant<Forma, PontosBitmap, LinhasTexto, Barras> conteudo;
};

}  // namespace velta::label_preview
