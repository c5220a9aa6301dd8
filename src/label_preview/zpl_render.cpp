/*
 * Maps a resolution code to dots per millimetre, and renders a program by handing LeitorZpl the
 * painter function.
 */
#include "label_preview/zpl_render.h"
#include "label_preview/leitor_zpl.h"
#include "label_preview/pintor_etiqueta.h"

namespace velta::label_preview {

int pontosPorMm(const QString& codigoResolucao) {
    const QString c = codigoResolucao.trimmed();
    if (c == QLatin1String("2")) {
        return 12;
    }
    if (c == QLatin1String("3")) {
        return 24;
    }
    // Any other code, the empty one included, means 8.
    return 8;
}

ProgramaRenderizado renderizarZpl(const QString& programa, const OpcoesRender& opcoes) {
    LeitorZpl leitor(opcoes, pintarEtiqueta);
    return leitor.ler(programa);
}

}  // namespace velta::label_preview
