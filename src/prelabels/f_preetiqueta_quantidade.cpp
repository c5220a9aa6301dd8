/*
 * Lets the user type a list of numbered labels and sends one request per row. A row enters the
 * list when its post passes the check for a number and a quantity, and the print buttons are on
 * while the table is not being edited. Printing confirms the row count, walks the rows, and writes
 * the outcome of each into its SITUACAO column. Runs are kept in emissoes_ while they are still
 * followed, so the progress line can go on reporting them. The limparClausula() statement runs
 * both when the screen is shown and when it closes.
 */
#include "prelabels/f_preetiqueta_quantidade.h"

#include "data/errors.h"
#include "prelabels/destaque.h"
#include "prelabels/f_preetiqueta.h"
#include "prelabels/prelabel_core.h"
#include "prelabels/prelabel_sql.h"
#include "ui/db_grid.h"
#include "ui/dialog_service.h"
#include "ui/exception_handler.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <cstdint>
#include <limits>

namespace velta::prelabels {

namespace {

const QString kSituacao = QStringLiteral("SITUACAO");

// Turns null into an empty string, so the check before posting handles a null field and an empty
// one the same way.
QString textoOuVazio(const data::Field& f) {
    return f.isNull() ? QString() : f.asString();
}

}  // namespace

TF_PreEtiquetaQuantidade::TF_PreEtiquetaQuantidade(TF_PreEtiqueta* owner)
    : TF_EntryGrid5(owner), owner_(owner) {
    setObjectName(QStringLiteral("F_PreEtiquetaQuantidade"));
    MainTable.setSql(sql::clausulaIn());
    // The rows stay in the screen: nothing ever applies the cache, so no statement writes them.

    cxGrid1 = new ui::DBGrid(this, &DS_MainTable);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // The rows are typed in: each cell edit posts, moving down from the last row appends one.
    cxGrid1->setEditing(true);
    cxGrid1->setAppendPastEnd(true);
    Body->addWidget(cxGrid1, 1);
    lblAndamento = new LinhaAndamento(this);
    Body->addWidget(lblAndamento);
    // Called as print requests progress. It redraws the line from all followed runs, including
    // those of earlier print commands.
    reporter_.aoAndar = [this] { lblAndamento->mostrar(emissoes_); };

    B_Visualizar = new QToolButton(this);
    B_Visualizar->setObjectName(QStringLiteral("B_Visualizar"));
    B_Visualizar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar->addWidget(B_Visualizar);
    ui::connectHandler(B_Visualizar, &QToolButton::clicked, this,
                       &TF_PreEtiquetaQuantidade::B_VisualizarClick);

    hooks_.connect(MainTable.afterInsert, [this](data::Query&) { MainTableAfterInsert(); });
    hooks_.connect(MainTable.beforePost, [this](data::Query&) { MainTableBeforePost(); });
    hooks_.connect(MainTable.onStateChange, [this](data::Query&) { DS_MainTableStateChange(); });
    // Runs after the grid and the preview button exist, because it uses both and also sets the
    // grid's columns.
    retranslate();
    tamanho_ = new TamanhoTela(this, cxGrid1, 320);
}

TF_PreEtiquetaQuantidade::~TF_PreEtiquetaQuantidade() = default;

void TF_PreEtiquetaQuantidade::retranslate() {
    TF_EntryGrid5::retranslate();
    setWindowTitle(tr("Pré Etiqueta Quantidade"));
    B_Print->setText(tr("Imprimir"));
    B_Visualizar->setText(tr("Visualizar Etiqueta"));
    B_Visualizar->setToolTip(tr("A etiqueta da linha selecionada, como a impressão a faria"));
    // The number and the quantity travel to the label as 32-bit integers (numeroCaixa, qtdPC): a
    // value beyond them or with a fraction is refused as it is typed, never printed as another.
    ui::GridColumn numero = ui::GridColumn::of(QStringLiteral("NUMERO"), tr("Número Peças"), 120);
    numero.displayFormat = QStringLiteral(",0");
    numero.wholeNumbers = true;
    numero.maximum = std::numeric_limits<std::int32_t>::max();
    ui::GridColumn gerar = ui::GridColumn::of(QStringLiteral("GERAR"), tr("Gerar"), 90);
    gerar.background = kDestaqueGerar;  // where the count is typed, as on the product screen
    gerar.bold = true;
    gerar.wholeNumbers = true;
    gerar.maximum = std::numeric_limits<std::int32_t>::max();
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
    // Runs before the query is opened, so the list is read after the statement has done its work.
    limparClausula();
    MainTable.close();
    MainTable.open();
    // Gives the user a row to type in straight away. This takes the table out of Browse, so the
    // state handler turns off the print button enabled above until the row is posted or cancelled.
    MainTable.append();
    tamanho_->abrir();
}

// Fills a new row with values that cannot be posted as they are: the zeros in NUMERO and GERAR are
// refused before posting, so an untouched row never joins the list.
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
    // Both fields are compared as text. NUMERO 12 with GERAR 0 is refused, and so is an empty
    // number with GERAR 50. The exception stops the post.
    if (numero.isEmpty() || numero == QLatin1String("0") || gerar.isEmpty() || gerar == QLatin1String("0")) {
        throw data::SilentAbort();
    }
}

// Keeps a half-typed row from being printed. The print loop edits and posts each row as well, so
// the buttons also go off and on during a run.
void TF_PreEtiquetaQuantidade::DS_MainTableStateChange() {
    B_Print->setEnabled(MainTable.state() == data::DataSetState::Browse);
    B_Visualizar->setEnabled(B_Print->isEnabled());
}

void TF_PreEtiquetaQuantidade::B_PrintClick() {
    TF_EntryGrid5::B_PrintClick();
    imprimeEtiquetas();
}

void TF_PreEtiquetaQuantidade::B_VisualizarClick() {
    const auto numero = static_cast<int>(MainTable.fieldByName(QStringLiteral("NUMERO")).asInteger());
    const auto gerar = static_cast<int>(MainTable.fieldByName(QStringLiteral("GERAR")).asInteger());
    // A number of 0 is the default of a new row, so there is no label to show yet.
    if (numero == 0) {
        return;
    }
    mostrarPrevia(this, previaPreEtiquetaNumerada(data::Database::byAlias(QStringLiteral("Data_Base")),
                                                  owner_->linhaPreEtiqueta(), numero, gerar));
}

void TF_PreEtiquetaQuantidade::imprimeEtiquetas() {
    // Runs no longer followed are removed here, at the next print command, and not when they end.
    std::erase_if(emissoes_, [](const auto& e) { return !e->acompanhando(); });
    emissoes_.push_back(
        std::make_unique<EmissaoPreEtiquetas>(data::Database::byAlias(QStringLiteral("Data_Base")), reporter_,
                                              owner_->linhaPreEtiqueta(), owner_->portaImpressora()));
    EmissaoPreEtiquetas& emissao = *emissoes_.back();
    // Each typed row is one label.
    if (!emissao.confirmar(MainTable.recordCount())) {
        return;
    }
    emissao.executar([&] {
        for (MainTable.first(); !MainTable.eof(); MainTable.next()) {
            // A false result does not stop the loop. The row is marked as failed and the next one
            // is still sent, so the status column shows afterwards which rows went out.
            const bool ok = emissao.emitirNumerada(
                static_cast<int>(MainTable.fieldByName(QStringLiteral("NUMERO")).asInteger()),
                static_cast<int>(MainTable.fieldByName(QStringLiteral("GERAR")).asInteger()));
            MainTable.edit();
            MainTable.fieldByName(kSituacao).setValue(ok ? QStringLiteral("Enviado")
                                                         : QStringLiteral("Falha no envio"));
            MainTable.post();
        }
    });
    lblAndamento->mostrar(emissoes_);
}

void TF_PreEtiquetaQuantidade::limparClausula() {
    data::executeSql(QStringLiteral("Data_Base"), sql::limparClausula());
}

// The base class's closing step comes first, then the same statement that prepared the screen at
// opening runs again.
void TF_PreEtiquetaQuantidade::FormClose(ui::CloseAction& action) {
    TF_EntryGrid5::FormClose(action);
    limparClausula();
}

}  // namespace velta::prelabels
