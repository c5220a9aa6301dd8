#pragma once
// What a label program is read into: per label format, the elements each command places (where,
// with which data) and the notes of what was not drawn; the painters add the picture. The bounds,
// the GS1 check and the comparison of two programs work on the elements.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace velta::label_preview {

// What a format places, in printer dots (origin at the label's top left corner, ^LH and ^LS
// applied), read before anything is painted: the bounds, the GS1 check and the comparison of two
// programs work on these; the geometry tests read them.
struct ElementoDesenhado {
    QString comando;           // "GB", "A0", "BC", "GF"...
    QRect area;                // bounding box on the label
    QPoint origem;             // the field's origin as the program gives it (^FO or ^FT, ^LH applied)
    QString dados;             // field data as printed (after ^FH and ^CI), barcodes' encoded data
    QString gs1;               // a GS1 symbol's element strings, identifiers in brackets ("[01]...[10]...")
    QStringList problemasGs1;  // what the GS1 check found in them
};

struct EtiquetaRenderizada {
    QImage imagem;  // white background, black dots (one bit a dot); size in dots
    int larguraPontos = 0;
    int comprimentoPontos = 0;
    int pontosPorMm = 8;
    int copias = 1;  // ^PQ
    std::vector<ElementoDesenhado> elementos;
    QStringList naoDesenhados;  // "^XY: reason" per command not drawn, in program order
    QStringList semEfeito;      // settings read that leave no mark on the picture ("^MU", "~JO"...)
    QStringList problemasGs1;   // "^BC em x,y: (01) dígito verificador inválido..."

    double larguraMm() const { return double(larguraPontos) / pontosPorMm; }
    double comprimentoMm() const { return double(comprimentoPontos) / pontosPorMm; }
};

struct ProgramaRenderizado {
    std::vector<EtiquetaRenderizada> etiquetas;
    QStringList naoDesenhados;  // outside any format (stray text, unknown ~ commands, bounds)
    QStringList semEfeito;
    int formatos = 0;  // formats in the program, drawn or not
    QString limite;    // the first bound the program passed ("limite de 200 etiquetas..."); empty: none

    // Every entry of the program and of its labels, for a list beside the picture.
    QStringList todosNaoDesenhados() const;
    QStringList todosSemEfeito() const;
    QStringList todosProblemasGs1() const;
};

}  // namespace velta::label_preview
