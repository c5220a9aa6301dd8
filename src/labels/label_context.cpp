#include "labels/label_context.h"

#include "data/database.h"
#include "data/query.h"
#include "frame/settings.h"
#include "frame/shared_routines.h"
#include "labels/compensation.h"

namespace velta::labels {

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

void LabelContext::CancelarEtiqueta(const QString& motivo) {
    compensarEtiqueta(db(), etiqueta, motivo);
}

}  // namespace velta::labels
