// The label preview's renderer.
//
// preview_render_ms   the demo box label (layout 20 at 203 dpi as the engine expands it: five text
//                     fields, one of them accented, and a Code 128 with its interpretation line)
//                     drawn at 8 dots per mm, from program text to finished picture; median of 200
//                     renders after 10 warm-up ones. Fonts are loaded by the warm-up.

#include "label_preview/zpl_render.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const char* const kCaixa =
    "^XA^CI28\n"
    "^FO30,20^A0N,36,36^FD1001 - Picanha Bovina^FS\n"
    "^FO30,70^A0N,30,30^FDPeso: 18,45 kg   Peças: 12^FS\n"
    "^FO30,110^A0N,24,24^FDProdução: 15/12/2026   Validade: 14/02/2027^FS\n"
    "^FO30,145^A0N,24,24^FDOP 7 - Cortes^FS\n"
    "^FO30,185^BY2^BCN,80,Y,N,N^FD202612150001^FS\n"
    "^XZ";

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString programa = QString::fromUtf8(kCaixa);
    velta::label_preview::OpcoesRender opcoes;
    opcoes.pontosPorMm = 8;
    std::size_t elementos = 0;
    for (int i = 0; i < 10; ++i) {
        elementos += velta::label_preview::renderizarZpl(programa, opcoes).etiquetas.at(0).elementos.size();
    }
    constexpr int kRuns = 200;
    std::vector<double> ms;
    ms.reserve(kRuns);
    for (int i = 0; i < kRuns; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const velta::label_preview::ProgramaRenderizado r =
            velta::label_preview::renderizarZpl(programa, opcoes);
        const auto t1 = std::chrono::steady_clock::now();
        elementos += r.etiquetas.at(0).elementos.size();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    const double mediana = (ms[kRuns / 2 - 1] + ms[kRuns / 2]) / 2;
    std::printf("preview: %zu elements drawn in all; fastest %.3f ms, slowest %.3f ms\n", elementos,
                ms.front(), ms.back());
    std::printf("FIGURE preview_render_ms %.3f ms\n", mediana);
    return 0;
}
