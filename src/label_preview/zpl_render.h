#pragma once
// The label preview's renderer: a label program (ZPL) drawn onto images at the printer's dots,
// one image per label format (^XA ... ^XZ), each element where the printer would put it. A format
// is read first into its elements (ElementoDesenhado) and the primitives that paint them
// (primitivas.h); the bounds and the GS1 check work on the elements; then it is painted. QtGui
// only; barcodes are encoded by libzint, Code 128 by code128.h. What the renderer does not draw is listed
// beside the picture (naoDesenhados), never guessed at: a program it cannot read draws what it can and lists
// the rest.
//
// Drawn: ^XA ^XZ ^FO ^FT ^FS ^FD ^FV ^FH ^CI(0, 28; others read as 0) ^LH ^LS ^PW ^LL ^PQ (a count)
// ^FW ^FR ^LR ^FB ^FX ^CC/~CC ^CT/~CT ^CD/~CD ^PO, the scalable font ^A0 and the bitmap fonts A-H
// (a fixed face at each font's cell size), ^CF, ^GB ^GC ^GD ^GE ^GF (ASCII hex with its
// compression, binary, :Z64:/:B64:), ~DG/^XG, barcodes ^BY ^BC ^BE ^B2 ^B3 ^BQ ^BX with their
// interpretation lines. Settings that leave no mark on the picture (print rate, darkness, media,
// ^MU in dots, ^CV...) are listed apart from what was not drawn (semEfeito), so real omissions
// stand out. Every GS1 symbol (^BC with FNC1 or mode D/U, GS1 Data Matrix, GS1 QR) is checked
// against the GS1 syntax rules; its problems are listed beside the picture (problemasGs1).
//
// What one program may cost is bounded, for the preview runs inside the host's process: at most
// kMaxEtiquetas labels are drawn, each at most the widest and longest label a printer prints
// (kMaxLarguraMm x kMaxComprimentoMm) and kMaxPontosEtiqueta dots, the whole program at most
// kMaxPontosPrograma dots and kMaxBytesGraficos bytes of graphics. What is over a bound is listed
// as not drawn, with the bound.

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace velta::label_preview {

// Printer resolution in dots per millimetre: 8 (203 dpi), 12 (300 dpi), 24 (600 dpi).
// The workstation's resolution code ("1", "2", "3") gives it; any other code reads as 8.
int pontosPorMm(const QString& codigoResolucao);

inline constexpr int kMaxEtiquetas = 200;
inline constexpr double kMaxLarguraMm = 216;      // 8.5 in, the widest print head
inline constexpr double kMaxComprimentoMm = 991;  // 39 in, the longest label a printer feeds
inline constexpr qint64 kMaxPontosEtiqueta = 16'000'000;
inline constexpr qint64 kMaxPontosPrograma = 128'000'000;  // kept at one bit a dot
inline constexpr qint64 kMaxBytesGraficos = 32 << 20;      // ^GF and ~DG, decoded
inline constexpr int kMaxElementos = 20'000;               // per label
inline constexpr int kMaxNotas = 1'000;                    // per list; then how many more

struct OpcoesRender {
    int pontosPorMm = 8;
    // Size of a label whose program sets none (^PW, ^LL): the width in millimetres, and the
    // length grows to the elements drawn (at least comprimentoMinimoMm).
    double larguraPadraoMm = 100;
    double comprimentoMinimoMm = 25;
};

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

// Renders every format of the program. Never throws for a malformed program.
ProgramaRenderizado renderizarZpl(const QString& programa, const OpcoesRender& opcoes = {});

// One PDF page per label, each the label's width and length in millimetres, the picture at
// the printer's dots. False (erro set) when the file cannot be written or memory runs out.
bool salvarPdf(const ProgramaRenderizado& programa, const QString& caminho, QString* erro = nullptr);
// The labels as PNG: one file at caminho for one label; for more, "name-2.png" and so on after
// the first. The image carries the printer's resolution. False (erro set) on a write failure.
bool salvarPng(const ProgramaRenderizado& programa, const QString& caminho, QString* erro = nullptr);

}  // namespace velta::label_preview
