// The label renderer over any program: it draws what it can and lists the rest, never crashes,
// never asks for more than its size limits; the 8 and 24 dots per mm paths both run.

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
    for (const auto& e : r.etiquetas) {
        if (e.imagem.width() > 8000 || e.imagem.height() > 8000) {
            std::abort();
        }
    }
    (void)r.todosNaoDesenhados();
    return 0;
}
