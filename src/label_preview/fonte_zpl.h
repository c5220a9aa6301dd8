#pragma once
// The printer's fonts as the painter draws them: the size a field asks for (^A, ^CF), the cells of
// the bitmap fonts A-H and the face (a fixed face at the bitmap font's cell, a condensed bold face
// for the scalable font 0) that stands in for each.

#include "label_preview/primitivas.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace velta::label_preview {

struct Fonte {
    QChar nome = u'A';
    int altura = 0;  // 0: the font's own
    int largura = 0;
    bool soLargura = false;  // sized by width only: the height follows it
};

// Base cell of the bitmap fonts (height, width in dots, gap included). False for a font that has none.
bool celulaBitmap(QChar nome, int& h, int& w);

// The face that draws a font at its size; any font other than the bitmap ones and 0 is drawn as 0
// and *nota (when given) says so.
FaceTexto faceTexto(const Fonte& f, QString* nota);

// The lines of a field block (^FB) w dots wide in the face f: a paragraph at each "\&" (one at
// the end starts no line), its words wrapped where the next would pass the width, the lines after
// the block's first recuo dots narrower; wrapping stops past maxLinhas lines.
QStringList quebrarBloco(const QString& conteudo, const FaceTexto& f, qreal w, int recuo, int maxLinhas);

}  // namespace velta::label_preview
