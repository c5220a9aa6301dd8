/*
 * Flattens the notes of a program and of its labels into single lists, built anew at each call.
 * Undrawn commands and GS1 problems keep their repeats and name the label; settings without effect
 * are merged instead.
 */
#include "label_preview/modelo_etiqueta.h"

namespace velta::label_preview {

namespace {
QStringList todas(const ProgramaRenderizado& p, const QStringList& doPrograma,
                  QStringList EtiquetaRenderizada::*lista) {
    QStringList out = doPrograma;
    for (std::size_t i = 0; i < p.etiquetas.size(); ++i) {
        for (const QString& n : p.etiquetas[i].*lista) {
            // With two or more labels, the second one's notes start with "Etiqueta 2: "; a lone
            // label's stay bare.
            out << (p.etiquetas.size() > 1 ? QStringLiteral("Etiqueta %1: ").arg(i + 1) + n : n);
        }
    }
    return out;
}
}  // namespace

QStringList ProgramaRenderizado::todosNaoDesenhados() const {
    return todas(*this, naoDesenhados, &EtiquetaRenderizada::naoDesenhados);
}

QStringList ProgramaRenderizado::todosSemEfeito() const {
    QStringList out = semEfeito;
    for (const EtiquetaRenderizada& e : etiquetas) {
        for (const QString& n : e.semEfeito) {
            if (!out.contains(n)) {
                out << n;
            }
        }
    }
    return out;
}

QStringList ProgramaRenderizado::todosProblemasGs1() const {
    return todas(*this, {}, &EtiquetaRenderizada::problemasGs1);
}
}  // namespace velta::label_preview
