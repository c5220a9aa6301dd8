/*
 * Sums the counts of the print commands a screen follows and writes them as one line of text. The
 * sum is stored, so a language change can rewrite the line without asking the commands again.
 */
#include "prelabels/andamento_impressao.h"

#include <QEvent>

namespace velta::prelabels {

void ReporterDaTela::progress(int done, int total) {
    (void)done;
    (void)total;
    if (aoAndar) {
        aoAndar();
    }
}

LinhaAndamento::LinhaAndamento(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("lblAndamento"));
}

void LinhaAndamento::mostrar(const std::vector<std::unique_ptr<EmissaoPreEtiquetas>>& emissoes) {
    // The sum starts from zero on each call, so repeated calls don't count twice: commands at 4 of
    // 10 and 5 of 5 give 9 of 15.
    AndamentoImpressao soma;
    for (const auto& e : emissoes) {
        const AndamentoImpressao a = e->andamento();
        soma.entregues += a.entregues;
        soma.impressas += a.impressas;
        soma.semImpressao += a.semImpressao;
    }
    atual_ = soma;
    escrever();
}

void LinhaAndamento::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        escrever();
    }
    QLabel::changeEvent(event);
}

void LinhaAndamento::escrever() {
    // Clearing also removes text left from an earlier sum.
    if (atual_.entregues == 0) {
        clear();
        return;
    }
    QString texto = atual_.emCurso() ? tr("Imprimindo: %1 de %2 etiquetas impressas")
                                     : tr("Impressão terminada: %1 de %2 etiquetas impressas");
    texto = texto.arg(atual_.impressas).arg(atual_.entregues);
    if (atual_.semImpressao > 0) {
        texto += tr("; %1 não impressas ou sem confirmação").arg(atual_.semImpressao);
    }
    setText(texto);
}

}  // namespace velta::prelabels
