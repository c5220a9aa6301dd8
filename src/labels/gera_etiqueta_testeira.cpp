#include "labels/gera_etiqueta_testeira.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "frame/settings.h"
#include "frame/shared_routines.h"
#include "labels/box_number.h"
#include "labels/layout_zpl.h"
#include "labels/number_format.h"
#include "labels/printer.h"

#include <QtDebug>

#include <cmath>
#include <memory>

namespace velta::labels {

using velta::data::NamedValue;
using velta::data::ParamType;
using velta::data::Variant;

namespace {

QString textoDoErro(const std::exception& e) {
    if (auto* d = dynamic_cast<const velta::data::DatabaseError*>(&e)) {
        return d->message();
    }
    if (auto* p = dynamic_cast<const PrinterError*>(&e)) {
        return p->message();
    }
    if (auto* l = dynamic_cast<const LayoutError*>(&e)) {
        return l->message();
    }
    return QString::fromUtf8(e.what());
}

// Refreshes a list of the screen; false when it could not be reopened (it stays closed).
bool reabrir(velta::data::Query* q) {
    if (q == nullptr) {
        return true;
    }
    try {
        q->close();
        q->open();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta& etq, bool etqInterna) {
    std::unique_ptr<TGeraEtiquetaTesteira> t(new TGeraEtiquetaTesteira(etq, etqInterna));
    if (!t->etiqueta.usaSpoolImpressora) {
        t->ticket_ = detail::DirectPrintLock::take();
    }
    detail::DirectPrintLock::Ticket ticket = t->ticket_;
    try {
        detail::startLabelThread([self = std::shared_ptr<TGeraEtiquetaTesteira>(std::move(t))](
                                     const std::atomic<bool>& stop) mutable {
            self->stop_ = &stop;
            self->Execute();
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
    : etiqueta(etq), conexao_(sessao_) {
    if (etqInterna) {
        etiqueta.etiquetaInterna = true;
        quantidadeEtiquetasInternas = etiqueta.qtdEtiquetas;
        etiqueta.qtdEtiquetas = 1;
        // The additional parameters are read now, on the caller's thread, into the copy.
        if (velta::data::Query* q = etiqueta.Q_ParametrosAdicionais; q != nullptr && q->isActive()) {
            for (q->first(); !q->eof(); q->next()) {
                parametrosAdicionais_.append({q->fieldByName(QStringLiteral("parametro")).asString(),
                                              q->fieldByName(QStringLiteral("valor")).asString()});
            }
        }
    } else {
        etiqueta.Q_ParametrosAdicionais = nullptr;
        etiqueta.atualizarQuantidadeEtiquetasInternasImpressas = false;
        etiqueta.etiquetaInterna = false;
    }
    dataBaseNameThread = etiqueta.dataBaseName.trimmed();
    if (dataBaseNameThread.isEmpty()) {
        dataBaseNameThread = QStringLiteral("data_base");
    }
    sessao_ = captureSession(velta::data::Database::byAlias(dataBaseNameThread));
    estacao_ = velta::frame::NomeEstacao();
    pausaConfirmacaoMs_ = velta::frame::Settings::shared().confirmationPauseMs();
}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira() = default;

void TGeraEtiquetaTesteira::sincronizar(const std::function<void()>& passos) {
    conexao_.release();
    detail::runOnGuiThread(passos, *stop_);
}

void TGeraEtiquetaTesteira::mostrarMensagem(const QString& texto, int tamanhoFonte, bool somErro) {
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = somErro;
    conexao_.release();
    detail::showMessage(mensagemSincronizada, tamanhoFonteMsg, disparaSomErro, *stop_);
}

// Bookkeeping steps that come with a later version of the engine. A request that asks
// for one of them gets no label at all rather than a label without its bookkeeping.
QString TGeraEtiquetaTesteira::etapaNaoDisponivel() const {
    if (etiqueta.validaTesteira) {
        return QStringLiteral("validação da etiqueta");
    }
    if (etiqueta.geraLoteEntrada) {
        return QStringLiteral("geração da caixa (lote de entrada)");
    }
    if (etiqueta.atualizaLoteAbate == 1) {
        return QStringLiteral("atualização dos lotes de abate");
    }
    if (etiqueta.atualizaPrateleira) {
        return QStringLiteral("alocação em prateleira");
    }
    if (etiqueta.seta2ViaImpressa || etiqueta.setaImpressaoClassificacaoFinalRastreabilidade) {
        return QStringLiteral("registro de segunda via");
    }
    return {};
}

void TGeraEtiquetaTesteira::Execute() {
    const bool trava = !etiqueta.usaSpoolImpressora;
    try {
        if (trava && !detail::DirectPrintLock::acquire(ticket_, *stop_)) {
            FprocessoTerminado = true;
            return;
        }
        // PrepararExecucao
        FprocessoTerminado = false;
        etiqueta.iteracaoEtiquetas = 0;
        if (etiqueta.BarraStatus || etiqueta.BarraProgressao) {
            sincronizar([this] {
                IniciarStatus();
                if (etiqueta.qtdEtiquetas <= 0) {
                    etiqueta.qtdEtiquetas = 1;
                }
                IniciarBarraProgressao();
            });
        }
        if (etiqueta.qtdEtiquetas <= 0) {
            etiqueta.qtdEtiquetas = 1;
        }

        const int total = etiqueta.qtdEtiquetas;
        for (int i = 0; i < total; ++i) {
            if (stop_->load()) {
                FprocessoTerminado = true;
                break;
            }
            ++etiqueta.iteracaoEtiquetas;

            QString etapa = etapaNaoDisponivel();
            if (!etapa.isEmpty()) {
                validouEtq = false;
                etiquetaImpressa = false;
                mostrarMensagem(QStringLiteral("A etapa de ") + etapa +
                                    QStringLiteral(" ainda não está disponível nesta versão. A etiqueta ") +
                                    QString::number(etiqueta.iteracaoEtiquetas) + QStringLiteral(" de ") +
                                    QString::number(total) + QStringLiteral(" não foi impressa."),
                                20, true);
            } else {
                if (velta::frame::upperAscii(etiqueta.numeroCaixa) != QLatin1String("ISENTO") &&
                    (etiqueta.numeroCaixa.isEmpty() || etiqueta.iteracaoEtiquetas > 1)) {
                    etiqueta.numeroCaixa = GerarNumeroCaixa(conexao_.db(), etiqueta);
                }
                validouEtq = true;
                etiqueta.retornoValidacaoTesteira = true;
                if (validouEtq && etiqueta.imprimeTesteira) {
                    bool ok = ImprimirEtiqueta(false);
                    if (ok) {
                        ok = ImprimirEtiqueta(true);
                    }
                }
            }
            etiqueta.retornoValidacaoTesteira = validouEtq;

            if (etiqueta.BarraProgressao || etiqueta.BarraStatus || etiqueta.Q_Rastreabilidade ||
                etiqueta.Q_Resumo || etiqueta.Q_BuscaPallet || etiqueta.Q_SaldoProducao) {
                sincronizar([this] {
                    AvancarBarraProgressao();
                    AtualizarStatusImpressas();
                    AtualizarRastreabilidade();
                    AtualizarResumo();
                    AtualizarBuscaPallet();
                    AtualizarSaldoProducao();
                });
            }

            if (validouEtq && (etiquetaImpressa || !etiqueta.imprimeTesteira)) {
                if (etiqueta.pnlConfirmaPesagem) {
                    sincronizar([this] { MostrarConfirmaPesagem(); });
                }
                detail::pause(pausaConfirmacaoMs_, *stop_);
                if (etiqueta.pnlConfirmaPesagem) {
                    sincronizar([this] { OcultarConfirmaPesagem(); });
                }
            } else {
                etiqueta.retornoValidacaoTesteira = etiquetaImpressa;
            }
        }
    } catch (const StopRun&) {
        // the step that stopped the run has shown its message
    } catch (const std::exception& e) {
        // Anything unforeseen (the database gone, a connection refused) ends the run with a
        // message: the labels not produced are not lost without notice.
        try {
            mostrarMensagem(QStringLiteral("Problemas ao gerar as etiquetas: ") + textoDoErro(e), 20, true);
        } catch (...) {
            qWarning().noquote() << "label engine:" << textoDoErro(e);
        }
    } catch (...) {
        qWarning().noquote() << "label engine: the run ended with an unknown error";
    }
    conexao_.release();
    FprocessoTerminado = true;
    if (trava) {
        detail::DirectPrintLock::release(ticket_);
    }
}

bool TGeraEtiquetaTesteira::ImprimirEtiqueta(bool secundaria) {
    double idLayout = etiqueta.idLayoutImpressao;
    if (secundaria) {
        if (std::trunc(etiqueta.idLayoutImpressaoSecundaria) > 0) {
            idLayout = etiqueta.idLayoutImpressaoSecundaria;
        } else {
            return true;
        }
    }

    bool achou = false;
    bool modelo = false;
    QString sqlLayout;
    LayoutModelo lido;  // a template layout's row: not read a second time
    velta::data::withQuery(
        conexao_.db(),
        QStringLiteral(
            "select /*PRG#7310*/ ID_LAYOUT_EXP, DESCRICAO, PREFIXO, EXTENSAO, TIPO, ID_IDIOMA, SQL, ATIVO, "
            "coalesce(L.NOVO_LAYOUT, 0) NOVO_LAYOUT, LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300dpi, "
            "LAYOUT_ETIQUETA_600dpi from velta_ven.layout_exp L where ID_LAYOUT_EXP = :ID_LAYOUT"),
        {NamedValue{QStringLiteral("ID_LAYOUT"), Variant(idLayout), ParamType::Float}},
        [&](velta::data::Query& q) {
            if (q.isEmpty()) {
                return;
            }
            q.first();
            achou = true;
            modelo = q.fieldByName(QStringLiteral("NOVO_LAYOUT")).asInteger() == 1;
            sqlLayout = q.fieldByName(QStringLiteral("SQL")).asString();
            lido.sql = sqlLayout;
            lido.modelos[0] = q.fieldByName(QStringLiteral("LAYOUT_ETIQUETA")).asString();
            lido.modelos[1] = q.fieldByName(QStringLiteral("LAYOUT_ETIQUETA_300dpi")).asString();
            lido.modelos[2] = q.fieldByName(QStringLiteral("LAYOUT_ETIQUETA_600dpi")).asString();
        });
    if (!achou) {
        mostrarMensagem(QStringLiteral("Verifique a existência do Layout Informado(") +
                            decimalPlano(idLayout) + QStringLiteral(")!"),
                        20, true);
        throw StopRun{};
    }

    bool impressa = false;
    if (modelo) {
        try {
            ParametrosContexto ctx{conexao_.db(), sessao_.empresa, quantidadeEtiquetasInternas,
                                   parametrosAdicionais_};
            TParametrosEtiquetaList parametros = coletarParametros(ctx, etiqueta, sqlLayout);
            impressa = ImprimirLayoutZPL(conexao_.db(), parametros, etiqueta.portaImpressora,
                                         etiqueta.sqlFixaImpressao, idLayout, QString(), sessao_.empresa,
                                         estacao_, &lido);
        } catch (const std::exception& e) {
            mostrarMensagem(textoDoErro(e), 20, true);
            impressa = false;
        }
    } else {
        mostrarMensagem(QStringLiteral("O Layout Etiqueta (") + decimalPlano(idLayout) +
                            QStringLiteral(") é de registros e campos, que esta versão ainda não imprime. "
                                           "Use um layout de modelo ZPL."),
                        20, true);
        impressa = false;
    }
    etiquetaImpressa = impressa;
    return impressa;
}

// --- Steps on the GUI thread ----------------------------------------------------------

void TGeraEtiquetaTesteira::IniciarStatus() {
    if (etiqueta.BarraStatus) {
        etiqueta.BarraStatus->setSimpleText(QStringLiteral("Etiquetas : 1 de ") +
                                            QString::number(etiqueta.qtdEtiquetas));
    }
}

void TGeraEtiquetaTesteira::IniciarBarraProgressao() {
    if (etiqueta.BarraProgressao) {
        etiqueta.BarraProgressao->setMaximum(etiqueta.qtdEtiquetas);
        etiqueta.BarraProgressao->setPosition(0);
    }
}

void TGeraEtiquetaTesteira::AvancarBarraProgressao() {
    if (etiqueta.BarraProgressao) {
        etiqueta.BarraProgressao->setPosition(etiqueta.BarraProgressao->position() + 1);
    }
}

void TGeraEtiquetaTesteira::AtualizarStatusImpressas() {
    if (etiqueta.BarraStatus) {
        etiqueta.BarraStatus->setSimpleText(QStringLiteral("Etiquetas Impressas: ") +
                                            QString::number(etiqueta.iteracaoEtiquetas) +
                                            QStringLiteral(" de ") + QString::number(etiqueta.qtdEtiquetas));
    }
}

void TGeraEtiquetaTesteira::AtualizarRastreabilidade() {
    reabrir(etiqueta.Q_Rastreabilidade);
}

void TGeraEtiquetaTesteira::AtualizarResumo() {
    reabrir(etiqueta.Q_Resumo);
}

void TGeraEtiquetaTesteira::AtualizarBuscaPallet() {
    if (!reabrir(etiqueta.Q_BuscaPallet)) {
        mensagemSincronizada = QStringLiteral("Problemas com a impressão da Etiqueta Pallet!");
        tamanhoFonteMsg = 20;
        disparaSomErro = true;
        ExibirMensagem();
    }
}

void TGeraEtiquetaTesteira::AtualizarSaldoProducao() {
    velta::data::Query* q = etiqueta.Q_SaldoProducao;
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
    } catch (...) {
        // the balance list is only a view; the label goes on
    }
}

void TGeraEtiquetaTesteira::MostrarConfirmaPesagem() {
    if (etiqueta.pnlConfirmaPesagem) {
        etiqueta.pnlConfirmaPesagem->showAndRepaint();
    }
}

void TGeraEtiquetaTesteira::OcultarConfirmaPesagem() {
    if (etiqueta.pnlConfirmaPesagem) {
        etiqueta.pnlConfirmaPesagem->hide();
    }
}

void TGeraEtiquetaTesteira::ExibirMensagem() {
    detail::showMessage(mensagemSincronizada, tamanhoFonteMsg, disparaSomErro, *stop_);
}

}  // namespace velta::labels
