#include "labels/gera_etiqueta_testeira.h"

#include "data/errors.h"
#include "labels/compensation.h"
#include "labels/label_outcome.h"
#include "labels/label_stages.h"
#include "labels/printer_status.h"

#include <QtDebug>

#include <memory>

namespace velta::labels {

void TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta& etq, bool etqInterna) {
    std::unique_ptr<TGeraEtiquetaTesteira> t(new TGeraEtiquetaTesteira(etq, etqInterna));
    if (!t->etiqueta.usaSpoolImpressora) {
        t->ticket_ = detail::DirectPrintLock::take();
    }
    detail::DirectPrintLock::Ticket ticket = t->ticket_;
    try {
        detail::startLabelThread([self = std::shared_ptr<TGeraEtiquetaTesteira>(std::move(t))](
                                     const std::atomic<bool>& stop) mutable {
            self->vincularParada(&stop);
            self->Execute();
            if (self->etiqueta.outcome) {
                self->etiqueta.outcome->finish();  // however the run ended
            }
            self.reset();  // the thread frees its object when the run ends
        });
    } catch (...) {
        if (ticket != 0) {
            detail::DirectPrintLock::release(ticket);
        }
        throw;
    }
}

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta& etq, bool etqInterna)
    : LabelContext(etq, etqInterna) {}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira() = default;

void TGeraEtiquetaTesteira::avisarFimDaExecucao(const QString& causa) {
    try {
        mostrarMensagem(QStringLiteral("Problemas ao gerar as etiquetas: ") + causa, 20, true);
    } catch (const std::exception& shown) {
        qWarning().noquote() << "label engine:" << causa << "(not shown:" << shown.what() << ")";
    }
}

void TGeraEtiquetaTesteira::Execute() {
    const bool trava = !etiqueta.usaSpoolImpressora;
    try {
        if (trava && !detail::DirectPrintLock::acquire(ticket_, parada())) {
            FprocessoTerminado = true;
            return;
        }
        // A compensation of this database that could not be settled before waits no longer: it is
        // settled before this request makes anything. While the database does not take it, the
        // request does not run (no box is made beside a box still waiting for its cancellation).
        if (compensacoesPendentes() > 0) {
            const QStringList aguardam = liquidarCompensacoesPendentes(parada(), &sessao());
            if (!aguardam.isEmpty()) {
                mostrarMensagem(QStringLiteral("A impressão não foi iniciada: a(s) caixa(s) ") +
                                    aguardam.join(QStringLiteral(", ")) +
                                    QStringLiteral(" aguarda(m) o cancelamento, e o banco de dados não "
                                                   "responde."),
                                20, true);
                liberarConexao();
                FprocessoTerminado = true;
                if (trava) {
                    detail::DirectPrintLock::release(ticket_);
                }
                return;
            }
        }
        // PrepararExecucao
        FprocessoTerminado = false;
        etiqueta.iteracaoEtiquetas = 0;
        if (etiqueta.BarraStatus || etiqueta.BarraProgressao) {
            sincronizar([this] {
                if (etiqueta.BarraStatus) {  // IniciarStatus
                    etiqueta.BarraStatus->setSimpleText(QStringLiteral("Etiquetas : 1 de ") +
                                                        QString::number(etiqueta.qtdEtiquetas));
                }
                if (etiqueta.qtdEtiquetas <= 0) {
                    etiqueta.qtdEtiquetas = 1;
                }
                if (etiqueta.BarraProgressao) {  // IniciarBarraProgressao
                    etiqueta.BarraProgressao->setMaximum(etiqueta.qtdEtiquetas);
                    etiqueta.BarraProgressao->setPosition(0);
                }
            });
        }
        if (etiqueta.qtdEtiquetas <= 0) {
            etiqueta.qtdEtiquetas = 1;
        }

        const int total = etiqueta.qtdEtiquetas;
        for (int i = 0; i < total; ++i) {
            if (pararSolicitado()) {
                FprocessoTerminado = true;
                break;
            }
            ++etiqueta.iteracaoEtiquetas;
            clearStatusRefusal();
            if (!executarEtiqueta(*this)) {
                break;  // a stage stopped the run; it has told the user
            }
            if (statusRefused()) {
                break;  // the printer said it cannot print (and the user was told): no label after it
            }
        }
    } catch (const velta::data::Error& e) {
        // A failure no stage handled (the database gone, a connection refused) ends the run with
        // a message: the labels not produced are not lost without notice.
        avisarFimDaExecucao(textoFalha(e, QStringLiteral("label run")));
    } catch (const std::exception& e) {
        // A fault of the engine itself: logged as such, and the user still told the run ended.
        qCritical().noquote() << "label engine: run ended by an internal error:" << e.what();
        avisarFimDaExecucao(QString::fromUtf8(e.what()));
    }
    liberarConexao();
    FprocessoTerminado = true;
    if (trava) {
        detail::DirectPrintLock::release(ticket_);
    }
}

}  // namespace velta::labels
