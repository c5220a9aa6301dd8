#include "prelabels/f_preetiqueta_quantidade.h"

#include "data/errors.h"
#include "frame/db_routines.h"
#include "labels/gera_etiqueta_testeira.h"
#include "prelabels/f_preetiqueta.h"
#include "prelabels/prelabel_sql.h"
#include "ui/db_grid.h"
#include "ui/dialog_service.h"
#include "ui/exception_handler.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace velta::prelabels {

namespace {

const QString kSituacao = QStringLiteral("SITUACAO");

QString textoOuVazio(const data::Field& f) {
    return f.isNull() ? QString() : f.asString();
}

}  // namespace

TF_PreEtiquetaQuantidade::TF_PreEtiquetaQuantidade(TF_PreEtiqueta* owner)
    : TF_EntryGrid5(owner), owner_(owner) {
    setObjectName(QStringLiteral("F_PreEtiquetaQuantidade"));
    Q_Layout.setDatabase(&data::Database::byAlias(QStringLiteral("Data_Base")));
    Q_Layout.setSql(sql::layout());
    MainTable.setSql(sql::clausulaIn());
    // The rows stay in the screen: nothing ever applies the cache, so no statement writes them.

    cxGrid1 = new ui::DBGrid(this, &DS_MainTable);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    Body->addWidget(cxGrid1, 1);

    hooks_.connect(MainTable.afterInsert, [this](data::Query&) { MainTableAfterInsert(); });
    hooks_.connect(MainTable.beforePost, [this](data::Query&) { MainTableBeforePost(); });
    hooks_.connect(MainTable.onStateChange, [this](data::Query&) { DS_MainTableStateChange(); });
    retranslate();
}

TF_PreEtiquetaQuantidade::~TF_PreEtiquetaQuantidade() = default;

void TF_PreEtiquetaQuantidade::retranslate() {
    TF_EntryGrid5::retranslate();
    setWindowTitle(tr("Pré Etiqueta Quantidade"));
    B_Print->setText(tr("Imprimir"));
    ui::GridColumn numero = ui::GridColumn::of(QStringLiteral("NUMERO"), tr("Número Peças"), 120);
    numero.displayFormat = QStringLiteral(",0");
    ui::GridColumn gerar = ui::GridColumn::of(QStringLiteral("GERAR"), tr("Gerar"), 90);
    ui::GridColumn situacao = ui::GridColumn::of(kSituacao, tr("Status"), 160);
    situacao.readOnly = true;
    cxGrid1->setColumns({numero, gerar, situacao});
}

void TF_PreEtiquetaQuantidade::FormShow() {
    TF_EntryGrid5::FormShow();
    B_Novo->setVisible(false);
    B_Altera->setVisible(false);
    B_Exclui->setVisible(false);
    B_Filtro->setVisible(false);
    B_Localiza->setVisible(false);
    B_Print->setEnabled(true);
    limparClausula();
    MainTable.close();
    MainTable.open();
    MainTable.append();
}

void TF_PreEtiquetaQuantidade::MainTableAfterInsert() {
    MainTable.fieldByName(kSituacao).setValue(QStringLiteral("Não enviado"));
    MainTable.fieldByName(QStringLiteral("NUMERO")).setValue(0);
    MainTable.fieldByName(QStringLiteral("CHAVE")).setValue(0);
    MainTable.fieldByName(QStringLiteral("GERAR")).setValue(0);
}

void TF_PreEtiquetaQuantidade::MainTableBeforePost() {
    // A row without a number or a quantity is not taken; it stays being edited.
    const QString numero = textoOuVazio(MainTable.fieldByName(QStringLiteral("NUMERO")));
    const QString gerar = textoOuVazio(MainTable.fieldByName(QStringLiteral("GERAR")));
    if (numero.isEmpty() || numero == QLatin1String("0") || gerar.isEmpty() || gerar == QLatin1String("0")) {
        throw data::SilentAbort();
    }
}

void TF_PreEtiquetaQuantidade::DS_MainTableStateChange() {
    B_Print->setEnabled(MainTable.state() == data::DataSetState::Browse);
}

void TF_PreEtiquetaQuantidade::B_PrintClick() {
    TF_EntryGrid5::B_PrintClick();
    imprimeEtiquetas();
}

void TF_PreEtiquetaQuantidade::imprimeEtiquetas() {
    if (ui::messageDlg(tr("Deseja enviar os dados para impressora?"), ui::MsgIcon::Question,
                       ui::Yes | ui::No) != ui::Yes) {
        return;
    }
    for (MainTable.first(); !MainTable.eof(); MainTable.next()) {
        const double layout = owner_->linha(QStringLiteral("ID_LAYOUT_PRE_ETQ_QUANTIDADE")).toFloat();
        const bool ok = enviarImpressao(
            static_cast<int>(MainTable.fieldByName(QStringLiteral("NUMERO")).asInteger()),
            static_cast<int>(MainTable.fieldByName(QStringLiteral("GERAR")).asInteger()), layout);
        MainTable.edit();
        MainTable.fieldByName(kSituacao).setValue(ok ? QStringLiteral("Enviado")
                                                     : QStringLiteral("Falha no envio"));
        MainTable.post();
    }
    ui::messageDlg(tr("Impressão finalizada"), ui::MsgIcon::Information, ui::Ok);
}

bool TF_PreEtiquetaQuantidade::enviarImpressao(int QtdePecas, int qtdGerar, double id_layout) {
    try {
        labels::TEtiqueta etq;
        Q_Layout.close();
        Q_Layout.param(QStringLiteral("id_layout_exp")).setFloat(id_layout);
        Q_Layout.open();
        if (Q_Layout.isEmpty() || Q_Layout.fieldByName(QStringLiteral("ATIVO")).asInteger() == 0) {
            ui::messageDlg(tr("Layout (%1) encontra-se Inativo! Alterar o layout no Produto Origem para "
                              "prosseguir com a copia!")
                               .arg(data::Variant(id_layout).toString()),
                           ui::MsgIcon::Warning, ui::Ok);
            return false;
        }
        etq.imprimeTesteira = true;
        etq.portaImpressora = owner_->portaImpressora();
        etq.idLayoutImpressao = Q_Layout.fieldByName(QStringLiteral("ID_LAYOUT_EXP")).asFloat();
        etq.idIdioma = Q_Layout.fieldByName(QStringLiteral("ID_IDIOMA")).value();
        etq.codigoEmpresa = frame::EmpresaAtual();
        etq.qtdPC = qtdGerar;
        etq.qtdEtiquetas = 1;
        etq.numeroCaixa = QString::number(QtdePecas);
        labels::TGeraEtiquetaTesteira::CriarEtq(etq, false);
        return true;
    } catch (...) {
        return false;  // the row is marked "Falha no envio"; nothing more is shown
    }
}

void TF_PreEtiquetaQuantidade::limparClausula() {
    data::executeSql(QStringLiteral("Data_Base"), sql::limparClausula());
}

void TF_PreEtiquetaQuantidade::FormClose(ui::CloseAction& action) {
    TF_EntryGrid5::FormClose(action);
    limparClausula();
}

}  // namespace velta::prelabels
