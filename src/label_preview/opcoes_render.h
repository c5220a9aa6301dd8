#pragma once
// What a label program is drawn at (the printer's resolution, the size of a label that sets none)
// and what one program may cost: the preview runs inside the host's process.

#include <QString>
#include <QtGlobal>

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

}  // namespace velta::label_preview
