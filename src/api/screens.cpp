#include "api/screens.h"

#include "api/corvinel_api.h"
#include "api/f_contingencia.h"
#include "data/database.h"
#include "data/errors.h"
#include "frame/screen_registry.h"
#include "frame/shared_routines.h"
#include "ui/form.h"

#include <QCoreApplication>

#include <stdexcept>

namespace velta::api {

namespace {

// The contingency screen of the line named by the opener, with the line's caption as given or
// ("id-descricao") as stored.
std::unique_ptr<QWidget> modoContingencia(QWidget* parent, const QVariantMap& args) {
    bool ok = false;
    const int idLinha = args.value(kIdLinhaProducaoArg).toInt(&ok);
    if (!ok) {
        throw std::invalid_argument("the contingency screen needs ID_LINHA_PRODUCAO");
    }
    QString caption = args.value(kDescricaoLinhaProducaoArg).toString();
    if (caption.isEmpty()) {
        const velta::data::Variant descricao =
            velta::frame::BuscaValor(velta::data::Database::byAlias(QStringLiteral("Data_Base")),
                                     QStringLiteral("velta_pcp.linha_producao"), QStringLiteral("descricao"),
                                     QStringLiteral("id_linha_producao"), {}, velta::data::Variant(idLinha));
        if (descricao.isNull()) {
            const QString texto = QStringLiteral("Linha de produção %1 não encontrada!");
            throw ApiError(
                texto.arg(idLinha),
                QCoreApplication::translate("velta::api::Screens", "Linha de produção %1 não encontrada!")
                    .arg(idLinha));
        }
        caption = QStringLiteral("%1-%2").arg(idLinha).arg(descricao.toString());
    }
    std::unique_ptr<TF_LinhaProducaoDetalheCorvinelAPIContingencia> screen(
        ui::Form::make<TF_LinhaProducaoDetalheCorvinelAPIContingencia>(parent));
    if (screen->contingencia() == nullptr) {
        // The API's configuration failed while the screen was made, and the user was told: the
        // opener stops here, as it was.
        throw velta::data::SilentAbort();
    }
    screen->fIdLinhaProducao = idLinha;
    screen->fdescricaoLinhaProducao = caption;
    return screen;
}

}  // namespace

void registerScreens() {
    frame::registerScreen(kModoContingenciaScreenId, modoContingencia);
}

}  // namespace velta::api
