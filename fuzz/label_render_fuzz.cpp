// The label renderer over any program: it draws what it can and lists the rest, never crashes,
// never asks for more than its bounds (labels, dots per label and per program, fields); the 8 and
// 24 dots per mm paths both run.

#include "fuzz_input.h"
#include "label_preview/zpl_render.h"

#include <QGuiApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);  // the fonts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString programa = velta::fuzz::text(data, size);
    velta::label_preview::OpcoesRender opcoes;
    opcoes.pontosPorMm = size % 2 == 0 ? 8 : 24;
    const velta::label_preview::ProgramaRenderizado r = velta::label_preview::renderizarZpl(programa, opcoes);
    namespace lp = velta::label_preview;
    if (r.etiquetas.size() > std::size_t(lp::kMaxEtiquetas)) {
        std::abort();
    }
    qint64 pontos = 0;
    for (const auto& e : r.etiquetas) {
        const qint64 w = e.imagem.width(), h = e.imagem.height();
        if (w > lp::kMaxLarguraMm * opcoes.pontosPorMm || h > lp::kMaxComprimentoMm * opcoes.pontosPorMm ||
            w * h > lp::kMaxPontosEtiqueta || e.elementos.size() > std::size_t(lp::kMaxElementos)) {
            std::abort();
        }
        pontos += w * h;
    }
    if (pontos > lp::kMaxPontosPrograma) {
        std::abort();
    }
    (void)r.todosNaoDesenhados();
    (void)r.todosProblemasGs1();
    return 0;
}
