#include "labels/label_context.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "frame/settings.h"
#include "frame/shared_routines.h"
#include "labels/compensation.h"
#include "labels/label_outcome.h"

#include <QCoreApplication>
#include <QtDebug>

#include <chrono>

namespace velta::labels {

bool bancoInalcancavel(const velta::data::DatabaseError& e) {
    return e.connectionLost() || e.sqlState().startsWith(QLatin1String("57P"));
}

QString avisoBancoInalcancavel(const velta::data::DatabaseError& e, const QString& onde) {
    qWarning().noquote() << "label engine:" << onde << "- the database could not be reached:" << e.message();
    return QCoreApplication::translate("velta::labels::LabelContext",
                                       "O banco de dados não pôde ser alcançado (reinício do servidor ou "
                                       "falha da rede).");
}

QString textoFalha(const velta::data::Error& e, const QString& onde) {
    const auto* db = dynamic_cast<const velta::data::DatabaseError*>(&e);
    return db != nullptr && bancoInalcancavel(*db) ? avisoBancoInalcancavel(*db, onde) : e.userText();
}

LabelContext::LabelContext(const TEtiqueta& etq, bool etqInterna) : etiqueta(etq), conexao_(sessao_) {
    if (etqInterna) {
        etiqueta.etiquetaInterna = true;
        quantidadeEtiquetasInternas = etiqueta.qtdEtiquetas;
        etiqueta.qtdEtiquetas = 1;
        // The additional parameters are read now, on the caller's thread, into the copy.
        if (velta::data::Query* q = etiqueta.Q_ParametrosAdicionais; q != nullptr && q->isActive()) {
            for (q->first(); !q->eof(); q->next()) {
                parametrosAdicionais.append({q->fieldByName(QStringLiteral("parametro")).asString(),
                                             q->fieldByName(QStringLiteral("valor")).asString()});
            }
        }
    } else {
        etiqueta.Q_ParametrosAdicionais = nullptr;
        etiqueta.atualizarQuantidadeEtiquetasInternasImpressas = false;
        etiqueta.etiquetaInterna = false;
    }
    // The internal labels to link to the box are read now too; the thread reopens the list on
    // the GUI thread once they are linked.
    if (velta::data::Query* q = etiqueta.Q_EtiquetaInterna; q != nullptr && q->isActive()) {
        for (q->first(); !q->eof(); q->next()) {
            etiquetasInternas.append(q->fieldByName(QStringLiteral("ID")).asInteger());
        }
    }
    dataBaseNameThread = etiqueta.dataBaseName.trimmed();
    if (dataBaseNameThread.isEmpty()) {
        dataBaseNameThread = QStringLiteral("data_base");
    }
    sessao_ = captureSession(velta::data::Database::byAlias(dataBaseNameThread));
    estacao_ = velta::frame::NomeEstacao();
    pausaConfirmacaoMs_ = velta::frame::Settings::shared().confirmationPauseMs();
}

LabelContext::~LabelContext() = default;

const std::atomic<bool>& LabelContext::parada() const {
    static const std::atomic<bool> nunca{false};  // a context not (yet) run by a thread
    return stop_ != nullptr ? *stop_ : nunca;
}

velta::data::Database& LabelContext::db() {
    return conexao_.db();
}

void LabelContext::mostrarMensagem(const QString& texto, int tamanhoFonte, bool somErro) {
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = somErro;
    if (etiqueta.outcome) {
        etiqueta.outcome->failed(texto);  // the caller tells the user
        return;
    }
    conexao_.release();
    detail::showMessage(mensagemSincronizada, tamanhoFonteMsg, disparaSomErro, parada());
}

void LabelContext::sincronizar(const std::function<void()>& passos) {
    conexao_.release();
    detail::runOnGuiThread(passos, parada());
}

void LabelContext::pausar(int ms) {
    detail::pause(ms, parada());
}

void LabelContext::repetirSeCortado(const std::function<void()>& passo, const std::function<bool()>& seguro) {
    const auto limite = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(velta::frame::Settings::shared().reconnectTimeoutMs());
    for (;;) {
        try {
            passo();
            return;
        } catch (const velta::data::DatabaseError& e) {
            if (!bancoInalcancavel(e) || pararSolicitado() || std::chrono::steady_clock::now() >= limite ||
                (seguro && !seguro())) {
                throw;
            }
            qInfo().noquote() << "label engine: a statement of box" << etiqueta.numeroCaixa
                              << "was cut by the database, run again:" << e.message();
        }
        // The next statement re-establishes the connection (waiting for the server meanwhile).
        pausar(250);
    }
}

void LabelContext::CancelarEtiqueta(const QString& motivo) {
    if (!etiqueta.geraLoteEntrada) {
        return;  // the label made no box: nothing of it to take back
    }
    if (feito.compensada) {
        return;  // one failed attempt is compensated once, with the motive of its first failure
    }
    const Compensacao c = compensacaoDe(etiqueta, feito, motivo);
    // Taken back (or kept as pending) once: a later failure of the same label finds nothing more.
    auto desfeita = [this] {
        feito.compensada = true;
        feito.caixaCriada = false;
        feito.idItemPrateleira = velta::data::Variant();
        feito.loteReprocessado = velta::data::Variant();
        feito.contaCorrenteReprocessamento = velta::data::Variant();
        feito.idLoteEntrada = velta::data::Variant();
    };
    const auto limite = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(velta::frame::Settings::shared().reconnectTimeoutMs());
    for (;;) {
        try {
            compensarEtiqueta(db(), c);  // a retry after a lost reply finds it settled
            desfeita();
            return;
        } catch (const velta::data::DatabaseError& e) {
            const bool inalcancavel = bancoInalcancavel(e);
            const QString caixa = QStringLiteral("A caixa ") + c.numeroCaixa +
                                  QStringLiteral(" (lote de entrada ") + c.feito.idLoteEntrada.toString() +
                                  u')';
            if (!inalcancavel) {
                desfeita();
                throw velta::data::DatabaseError(caixa + QStringLiteral(" não pôde ser cancelada (motivo: ") +
                                                     motivo + QStringLiteral("): ") + e.message(),
                                                 e.sqlState());
            }
            if (pararSolicitado() || std::chrono::steady_clock::now() >= limite) {
                conexao_.release();
                guardarCompensacaoPendente({sessao_, c});
                desfeita();
                // The operator reads which box waits, in the operator's language; the raw text of the
                // lost connection goes to the log.
                qWarning().noquote() << "label engine: compensation of box" << c.numeroCaixa
                                     << "kept pending:" << e.message();
                throw velta::data::Error(
                    velta::data::ErrorCategory::Database,
                    QCoreApplication::translate("velta::labels::LabelContext",
                                                "A caixa %1 (lote de entrada %2) aguarda o cancelamento "
                                                "(motivo: %3): o banco de dados não responde; o cancelamento "
                                                "será concluído assim que ele voltar.")
                        .arg(c.numeroCaixa, c.feito.idLoteEntrada.toString(), motivo),
                    {}, e.sqlState());
            }
            conexao_.release();  // a broken connection is closed; the next try opens a fresh one
            pausar(500);
        }
    }
}

}  // namespace velta::labels
