#include "labels/label_stages.h"

#include "data/errors.h"
#include "data/query.h"
#include "frame/shared_routines.h"
#include "labels/box_number.h"
#include "labels/box_stages.h"
#include "labels/label_outcome.h"
#include "labels/layout_registro_campo.h"
#include "labels/layout_zpl.h"
#include "labels/number_format.h"
#include "labels/printer.h"
#include "labels/printer_status.h"
#include "labels/sent_not_confirmed.h"
#include "labels/valida_etiqueta.h"

#include <QCoreApplication>
#include <QtDebug>

#include <cmath>

namespace velta::labels {

using velta::data::Variant;

namespace {

// --- Steps run on the GUI thread ------------------------------------------------------

// Refreshes a list of the screen; false when it could not be reopened (it stays closed).
bool reabrir(velta::data::Query* q) {
    if (q == nullptr) {
        return true;
    }
    try {
        q->close();
        q->open();
        return true;
    } catch (const velta::data::Error&) {
        return false;
    }
}

void AvancarBarraProgressao(TEtiqueta& e) {
    if (e.BarraProgressao) {
        e.BarraProgressao->setPosition(e.BarraProgressao->position() + 1);
    }
}

void AtualizarStatusImpressas(TEtiqueta& e) {
    if (e.BarraStatus) {
        e.BarraStatus->setSimpleText(QStringLiteral("Etiquetas Impressas: ") +
                                     QString::number(e.iteracaoEtiquetas) + QStringLiteral(" de ") +
                                     QString::number(e.qtdEtiquetas));
    }
}

void AtualizarBuscaPallet(LabelContext& ctx) {
    if (!reabrir(ctx.etiqueta.Q_BuscaPallet)) {
        ctx.mensagemSincronizada = QStringLiteral("Problemas com a impressão da Etiqueta Pallet!");
        ctx.tamanhoFonteMsg = 20;
        ctx.disparaSomErro = true;
        static const std::atomic<bool> nunca{false};
        detail::showMessage(ctx.mensagemSincronizada, ctx.tamanhoFonteMsg, ctx.disparaSomErro, nunca);
    }
}

void AtualizarSaldoProducao(TEtiqueta& e) {
    velta::data::Query* q = e.Q_SaldoProducao;
    if (q == nullptr) {
        return;
    }
    try {
        QString codigo;
        if (q->isActive() && !q->isEmpty()) {
            codigo = q->fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
        }
        q->close();
        q->open();
        if (!codigo.isEmpty()) {
            q->locate(QStringLiteral("CODIGO_PRODUTO"), Variant(codigo));
        }
        if (q->isEmpty()) {
            q->close();
        }
    } catch (const velta::data::Error&) {
        // the balance list is only a view; the label goes on
    }
}

// --- The stages -------------------------------------------------------------------------

StageResult numeroCaixa(LabelContext& ctx) {
    TEtiqueta& e = ctx.etiqueta;
    if (velta::frame::upperAscii(e.numeroCaixa) != QLatin1String("ISENTO") &&
        (e.numeroCaixa.isEmpty() || e.iteracaoEtiquetas > 1)) {
        // Drawing a number is safe to repeat (a number drawn by a cut statement is only skipped):
        // a restart within the reconnect time does not stop the run.
        QString aviso;
        try {
            ctx.repetirSeCortado([&] { e.numeroCaixa = GerarNumeroCaixa(ctx.db(), e); });
        } catch (const velta::data::DatabaseError& falha) {
            if (!bancoInalcancavel(falha)) {
                throw;
            }
            e.numeroCaixa.clear();
            aviso = u' ' + avisoBancoInalcancavel(falha, QStringLiteral("box number"));
        }
        // A box is never made without its number (the number routine answers "" when the
        // database could not give one or the plant code is missing): the run stops and says so.
        if (e.numeroCaixa.isEmpty() && (e.geraLoteEntrada || !aviso.isEmpty())) {
            ctx.mostrarMensagem(
                QStringLiteral("Problemas ao gerar o número da caixa! A impressão foi interrompida.") + aviso,
                20, true);
            return StageResult::StopRun;
        }
    }
    ctx.validouEtq = true;
    e.retornoValidacaoTesteira = true;
    return StageResult::Continue;
}

// The thread's operator messages as the units of the stages take them.
MessageSink mensagens(LabelContext& ctx) {
    return [&ctx](const QString& t, int tamanho, bool som) { ctx.mostrarMensagem(t, tamanho, som); };
}

// Validation and the raw-material return bookkeeping.
StageResult validacao(LabelContext& ctx) {
    TEtiqueta& e = ctx.etiqueta;
    if (!e.validaTesteira) {
        return StageResult::Continue;
    }
    ContextoValidacao v{[&ctx]() -> velta::data::Database& { return ctx.db(); }, e, mensagens(ctx)};
    ctx.validouEtq = ValidarEtiqueta(v);
    if (e.etiquetaRetornoMateriaPrima) {
        e.pesoRetornoMateriaPrima -= e.pesoLiquido;
        e.qtdeEtiquetaRetorno -= 1;
        if (!ctx.validouEtq) {
            return StageResult::StopRun;  // an invalid return label ends the run
        }
    }
    return StageResult::Continue;
}

StageResult caixa(LabelContext& ctx) {
    if (!ctx.validouEtq || !ctx.etiqueta.geraLoteEntrada) {
        return StageResult::Continue;
    }
    ctx.etiqueta.producao = 1;
    return GerarLoteEntrada(ctx);
}

StageResult lotesAbate(LabelContext& ctx) {
    if (ctx.etiqueta.atualizaLoteAbate != 1) {
        return StageResult::Continue;
    }
    return AtualizarLoteAbate(ctx);
}

// A box this label created whose shelf allocation failed has just been taken back: its label is
// not printed (a label for a box that no longer exists), and the operator is told why. A request
// that creates no box loses nothing: the operator is told and the label goes on to printing.
StageResult prateleira(LabelContext& ctx) {
    if (!ctx.validouEtq || !ctx.etiqueta.atualizaPrateleira) {
        return StageResult::Continue;
    }
    const bool caixaDaEtiqueta = ctx.feito.caixaCriada;
    if (AtualizarPrateleira(ctx)) {
        return StageResult::Continue;
    }
    if (!caixaDaEtiqueta) {
        ctx.mostrarMensagem(QStringLiteral("Problemas ao alocar a caixa ") + ctx.etiqueta.numeroCaixa +
                                QStringLiteral(" na prateleira!\r") + ctx.falhaPrateleira,
                            12, true);
        return StageResult::Continue;
    }
    ctx.etiquetaImpressa = false;
    ctx.mostrarMensagem(
        QStringLiteral("Problemas ao alocar a caixa ") + ctx.etiqueta.numeroCaixa +
            QStringLiteral(" na prateleira! A caixa foi cancelada e a etiqueta não foi impressa.\r") +
            ctx.falhaPrateleira,
        12, true);
    return StageResult::EndLabel;
}

bool segundaVia(const LabelContext& ctx) {
    return ctx.validouEtq && ctx.etiqueta.imprimeTesteira && ctx.etiqueta.seta2ViaImpressa;
}

StageResult marcaSegundaVia(LabelContext& ctx) {
    if (segundaVia(ctx)) {
        marcarSegundaVia(ctx);
    }
    return StageResult::Continue;
}

StageResult desfazSegundaVia(LabelContext& ctx) {
    if (!ctx.etiquetaImpressa) {
        desfazerSegundaVia(ctx);
    }
    return StageResult::Continue;
}

// Reports the sends of this label that left without the printer's confirmation (the layouts'
// print paths take every failure of their own, so the notes are taken right after them): the label
// is sent, not confirmed (nothing of it is compensated) and the run ends before the next label.
// True when there were any.
bool relatarNaoConfirmadas(LabelContext& ctx, bool secundaria) {
    const QList<SentNotConfirmed> envios = takeSentNotConfirmed();
    if (envios.isEmpty()) {
        return false;
    }
    noteStatusRefusal();
    const SentNotConfirmed& ultimo = envios.back();
    if (ctx.etiqueta.outcome && !secundaria) {
        ctx.etiqueta.outcome->notConfirmed(ultimo);
    } else if (!ctx.etiqueta.outcome) {
        const QString numero = ctx.etiqueta.numeroCaixa.trimmed();
        ctx.mostrarMensagem(sentNotConfirmedMessage(numero.isEmpty() ? QStringList() : QStringList{numero},
                                                    ultimo.port, ultimo.reason),
                            20, true);
    }
    return true;
}

StageResult impressao(LabelContext& ctx) {
    if (!ctx.validouEtq || !ctx.etiqueta.imprimeTesteira) {
        return StageResult::Continue;
    }
    // The print stage's rule, for every layout kind and attempt: a label whose primary program
    // left is printed, and its box is never taken back.
    ctx.feito.primariaImpressa = false;
    try {
        if (ImprimirEtiqueta(ctx, false)) {
            ctx.feito.primariaImpressa = true;
            ImprimirEtiqueta(ctx, true);
        }
    } catch (const StopRunSignal&) {
        // A missing layout stops the run (the user was told): the label is taken back as a
        // failed print, unless its primary program left.
        ctx.etiquetaImpressa = false;
        if (!ctx.feito.primariaImpressa) {
            ctx.CancelarEtiqueta(QStringLiteral("03-") + ctx.mensagemSincronizada);
        }
        desfazerSegundaVia(ctx);
        return StageResult::StopRun;
    } catch (const velta::data::Error& falha) {
        // A failure no print path handled (the layout could not be read, the database went away
        // before the program left): the run ends with the reason and a box whose program did not
        // leave is taken back, so no box stays without its label.
        const QString mensagem = QStringLiteral("Erro ao Imprimir Etiqueta. ") +
                                 QCoreApplication::translate("velta::labels::LabelContext", "Caixa %1: ")
                                     .arg(ctx.etiqueta.numeroCaixa) +
                                 textoFalha(falha, QStringLiteral("print"));
        ctx.etiquetaImpressa = false;
        ctx.mostrarMensagem(mensagem, 20, true);
        if (!ctx.feito.primariaImpressa) {
            ctx.CancelarEtiqueta(QStringLiteral("03-") + mensagem);
        }
        desfazerSegundaVia(ctx);
        return StageResult::StopRun;
    }
    return StageResult::Continue;
}

StageResult passosTela(LabelContext& ctx) {
    TEtiqueta& e = ctx.etiqueta;
    e.retornoValidacaoTesteira = ctx.validouEtq;
    if (e.BarraProgressao || e.BarraStatus || e.Q_Rastreabilidade || e.Q_Resumo || e.Q_BuscaPallet ||
        e.Q_SaldoProducao) {
        ctx.sincronizar([&ctx] {
            TEtiqueta& et = ctx.etiqueta;
            AvancarBarraProgressao(et);
            AtualizarStatusImpressas(et);
            reabrir(et.Q_Rastreabilidade);  // AtualizarRastreabilidade
            reabrir(et.Q_Resumo);           // AtualizarResumo
            AtualizarBuscaPallet(ctx);
            AtualizarSaldoProducao(et);
        });
    }
    return StageResult::Continue;
}

StageResult pausa(LabelContext& ctx) {
    TEtiqueta& e = ctx.etiqueta;
    if (ctx.validouEtq && (ctx.etiquetaImpressa || !e.imprimeTesteira)) {
        if (e.pnlConfirmaPesagem) {
            ctx.sincronizar([&e] { e.pnlConfirmaPesagem->showAndRepaint(); });  // MostrarConfirmaPesagem
        }
        ctx.pausar(ctx.pausaConfirmacaoMs());
        if (e.pnlConfirmaPesagem) {
            ctx.sincronizar([&e] { e.pnlConfirmaPesagem->hide(); });  // OcultarConfirmaPesagem
        }
    } else {
        e.retornoValidacaoTesteira = ctx.etiquetaImpressa;
    }
    return StageResult::Continue;
}

bool imprimirLayoutRegistrosCampos(LabelContext& ctx, const LayoutEtiqueta& layout) {
    ContextoRegistroCampo rc{[&ctx]() -> velta::data::Database& { return ctx.db(); },
                             ctx.etiqueta,
                             ctx.empresaSessao(),
                             mensagens(ctx),
                             [&ctx](const QString& motivo) {
                                 // A failing secondary layout never takes back the box of a label
                                 // whose primary printed.
                                 if (!ctx.feito.primariaImpressa) {
                                     ctx.CancelarEtiqueta(motivo);
                                 }
                             },
                             [&ctx] { MarcarRegistroAbate(ctx); },
                             ctx.Impressaodll,
                             [&ctx](const std::function<void()>& ler) { ctx.repetirSeCortado(ler); }};
    return ImprimirLayoutRegistroCampo(rc, layout);
}

bool imprimirLayoutModelo(LabelContext& ctx, const LayoutEtiqueta& layout) {
    int enviados = 0;
    try {
        bool impressa = false;
        // Until a program has left, a restart that cuts the label's reads (the workstation's
        // resolution, the parameters, the data query) is waited for and the label is read again;
        // once a program left, it is never sent twice.
        ctx.repetirSeCortado(
            [&] {
                ParametrosContexto pc{ctx.db(), ctx.empresaSessao(), ctx.quantidadeEtiquetasInternas,
                                      ctx.parametrosAdicionais};
                TParametrosEtiquetaList parametros = coletarParametros(pc, ctx.etiqueta, layout.sql);
                impressa =
                    ImprimirLayoutZPL(ctx.db(), parametros, ctx.etiqueta.portaImpressora,
                                      ctx.etiqueta.sqlFixaImpressao, layout.id, layout.resolucaoEstacao,
                                      ctx.empresaSessao(), ctx.estacao(), &layout, &enviados);
            },
            [&] { return enviados == 0; });
        return impressa;
    } catch (const velta::data::DatabaseError& e) {
        if (bancoInalcancavel(e) && enviados == 0) {
            // The database stayed away longer than the reconnect time: the label is not printed,
            // the operator is told which box, and the print stage takes the box back with this
            // motive (no box stays without its label or its motive); the run ends.
            ctx.mostrarMensagem(QCoreApplication::translate("velta::labels::LabelContext",
                                                            "A etiqueta da caixa %1 não foi impressa: %2")
                                    .arg(ctx.etiqueta.numeroCaixa,
                                         avisoBancoInalcancavel(e, QStringLiteral("template data query"))),
                                20, true);
            throw StopRunSignal{};
        }
        ctx.mostrarMensagem(e.userText(), 20, true);
        return false;
    } catch (const velta::data::Error& e) {
        ctx.mostrarMensagem(e.userText(), 20, true);
        return false;
    }
}

}  // namespace

const std::vector<LabelStage>& labelStages() {
    static const std::vector<LabelStage> etapas = {
        {"numeração da caixa", false, numeroCaixa},
        {"validação da etiqueta", false, validacao},
        {"geração da caixa (lote de entrada)", false, caixa},
        {"atualização dos lotes de abate", false, lotesAbate},
        {"alocação em prateleira", false, prateleira},
        {"registro de segunda via", false, marcaSegundaVia},
        {"impressão", false, impressao},
        {"retirada da marca de segunda via", false, desfazSegundaVia},
        {"passos da tela", true, passosTela},
        {"pausa de confirmação", false, pausa},
    };
    return etapas;
}

bool executarEtiqueta(LabelContext& ctx) {
    ctx.feito = FeitoEtiqueta{};  // nothing of this label is done yet
    bool encerrada = false;
    for (const LabelStage& etapa : labelStages()) {
        if (encerrada && !etapa.todaEtiqueta) {
            continue;
        }
        StageResult r = StageResult::Continue;
        try {
            r = etapa.executar(ctx);
        } catch (const StopRunSignal&) {
            r = StageResult::StopRun;
        }
        if (r == StageResult::StopRun) {
            return false;
        }
        if (r == StageResult::EndLabel) {
            encerrada = true;
        }
    }
    return true;
}

bool ImprimirEtiqueta(LabelContext& ctx, bool secundaria) {
    double idLayout = ctx.etiqueta.idLayoutImpressao;
    if (secundaria) {
        if (std::trunc(ctx.etiqueta.idLayoutImpressaoSecundaria) > 0) {
            idLayout = ctx.etiqueta.idLayoutImpressaoSecundaria;
        } else {
            return true;
        }
    }
    if (!secundaria) {
        // Notes of this thread that no print took (a run ended by an internal fault) are not this
        // label's: logged, not reported as its own.
        for (const SentNotConfirmed& velha : takeSentNotConfirmed()) {
            qWarning().noquote() << "label engine: an earlier send, not confirmed:" << velha.detail;
        }
    }
    const EstacaoImpressao estacao{ctx.empresaSessao(), ctx.estacao()};
    std::optional<LayoutEtiqueta> layout;
    ctx.repetirSeCortado([&] { layout = lerLayout(ctx.db(), idLayout, &estacao); });  // a read
    if (!layout) {
        ctx.mostrarMensagem(QStringLiteral("Verifique a existência do Layout Informado(") +
                                decimalPlano(idLayout) + QStringLiteral(")!"),
                            20, true);
        throw StopRunSignal{};
    }
    bool impressa =
        layout->modelo() ? imprimirLayoutModelo(ctx, *layout) : imprimirLayoutRegistrosCampos(ctx, *layout);
    // A program that left without the printer's confirmation is not taken back, whatever the
    // layout's path made of the rest: the label may still come out.
    if (relatarNaoConfirmadas(ctx, secundaria)) {
        impressa = true;
    } else if (impressa && !secundaria && ctx.etiqueta.outcome) {
        ctx.etiqueta.outcome->printed();
    }
    ctx.etiquetaImpressa = impressa;
    return impressa;
}

}  // namespace velta::labels
