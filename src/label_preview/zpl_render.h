#pragma once
// The label preview's renderer: a label program (ZPL) drawn onto images at the printer's dots,
// one image per label format (^XA ... ^XZ), each element where the printer would put it. In three
// layers: the reader (LeitorZpl, leitor_zpl.h) reads each format into its elements
// (ElementoDesenhado, modelo_etiqueta.h: what each command places, where, with which data) and the
// primitives that paint them (primitivas.h: shapes, bitmaps, lines of text, bars, built by
// forma_grafica.h, grafico_zpl.h, fonte_zpl.h, simbolo.h, code128.h and datamatrix_zpl.h); the
// bounds and the GS1 check work on the elements; the painters draw the primitives onto the
// label's picture (pintor_etiqueta.h) and the pictures into files (arquivos_etiqueta.h). QtGui
// only. What the renderer does not draw is listed beside the picture (naoDesenhados), never
// guessed at: a program it cannot read draws what it can and lists the rest.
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

#include "label_preview/arquivos_etiqueta.h"
#include "label_preview/modelo_etiqueta.h"
#include "label_preview/opcoes_render.h"

#include <QString>

namespace velta::label_preview {

// Renders every format of the program. Never throws for a malformed program.
ProgramaRenderizado renderizarZpl(const QString& programa, const OpcoesRender& opcoes = {});

}  // namespace velta::label_preview
