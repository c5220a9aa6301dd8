/*
 * Lists the production lines, filtered by one query parameter, and passes adding, changing and
 * deleting on to a detail screen that works directly on this screen's MainTable. Changing the
 * filter closes the query, sets `ativa` from the radio buttons and opens it again. Two callbacks
 * on the query do the record's work: after an insert the defaults are filled in, and before a post
 * the store checks run, so a post started from the detail screen passes them too. The callbacks
 * capture this object, which is why the destructor detaches them.
 */
#include "production_line/f_linha_producao.h"

#include "data/database.h"
#include "data/errors.h"
#include "production_line/f_linha_producao_detalhe.h"
#include "production_line/linha_producao.h"
#include "production_line/linha_rules.h"
#include "ui/column_widgets.h"
#include "ui/db_grid.h"
#include "ui/exception_handler.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::production_line {

using L = Linha;

TF_LinhaProducao::TF_LinhaProducao(QWidget* parent)
    : forms::TF_EntryGrid5(parent), Linha(linhaTable(), MainTable), messages_(this) {
    setObjectName(QStringLiteral("F_LinhaProducao"));
    MainTable.setSql(linhaSelectSql());
    MainTable.param(QStringLiteral("ativa")).setFloat(1);
    UPD_MainTable = linhaTable().updateSql();
    MainTable.afterInsert = [this](data::Query&) { MainTableAfterInsert(); };
    MainTable.beforePost = [this](data::Query&) { MainTableBeforePost(); };

    pnlFiltro = new QWidget(this);
    pnlFiltro->setObjectName(QStringLiteral("pnlFiltro"));
    auto* filtro = new QHBoxLayout(pnlFiltro);
    filtro->setContentsMargins(0, 0, 0, 0);
    rgAtivosInativos = new QGroupBox(pnlFiltro);
    rgAtivosInativos->setObjectName(QStringLiteral("rgAtivosInativos"));
    auto* items = new QHBoxLayout(rgAtivosInativos);
    rbAtivos = new QRadioButton(rgAtivosInativos);
    rbAtivos->setObjectName(QStringLiteral("item0"));
    rbInativos = new QRadioButton(rgAtivosInativos);
    rbInativos->setObjectName(QStringLiteral("item1"));
    rbAtivos->setChecked(true);
    items->addWidget(rbAtivos);
    items->addWidget(rbInativos);
    filtro->addWidget(rgAtivosInativos);
    filtro->addStretch(1);
    Body->addWidget(pnlFiltro);
    // clicked, unlike toggled, fires once per choice: going from Ativos to Inativos toggles both
    // buttons, which would reopen the query twice. It also stays quiet for the setChecked() above.
    for (QRadioButton* b : {rbAtivos, rbInativos}) {
        connect(b, &QRadioButton::clicked, this, [this] { ui::guarded([&] { rgAtivosInativosClick(); }); });
    }

    DBGrid1 = new ui::DBGrid(this, &DS_MainTable);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns(
        ui::gridColumns(linhaTable(), {L::CODIGO_EMPRESA, L::ID_LINHA_PRODUCAO, L::DESCRICAO}));
    DBGrid1->setReadOnly(true);
    Body->addWidget(DBGrid1, 1);
    connect(DBGrid1, &ui::DBGrid::titleClicked, this,
            [this](int column) { ui::guarded([&] { CliqueTitulo(DBGrid1, column); }); });
    connect(DBGrid1, &ui::DBGrid::doubleClicked, this, [this] { ui::guarded([&] { DBGrid1DblClick(); }); });
    B_Localiza->hide();
    resize(640, 480);
    retranslate();
}

TF_LinhaProducao::~TF_LinhaProducao() {
    // MainTable belongs to the base class and outlives this part of the object, so a late insert
    // or post would otherwise call into members already destroyed.
    MainTable.afterInsert = nullptr;
    MainTable.beforePost = nullptr;
    delete F_LinhaProducaoDetalhe;  // the detail screen goes first: it reaches into MainTable
}

void TF_LinhaProducao::retranslate() {
    forms::TF_EntryGrid5::retranslate();
    setWindowTitle(tr("Linha de Produção"));
    rbAtivos->setText(tr("Ativos"));
    rbInativos->setText(tr("Inativos"));
    DBGrid1->setColumns(
        ui::gridColumns(linhaTable(), {L::CODIGO_EMPRESA, L::ID_LINHA_PRODUCAO, L::DESCRICAO}));
}

void TF_LinhaProducao::FormCreate() {
    forms::TF_EntryGrid5::FormCreate();
    F_LinhaProducaoDetalhe = ui::Form::make<TF_LinhaProducaoDetalhe>(this);
}

int TF_LinhaProducao::ativa() const {
    return rbInativos->isChecked() ? 0 : 1;
}

void TF_LinhaProducao::FormShow() {
    // The list is closed and given the filter's value before the template opens it, so that the
    // lines are fetched once (the template's open is the reopening).
    MainTable.close();
    MainTable.param(QStringLiteral("ativa")).setFloat(ativa());
    forms::TF_EntryGrid5::FormShow();
}

void TF_LinhaProducao::rgAtivosInativosClick() {
    MainTable.close();
    MainTable.param(QStringLiteral("ativa")).setFloat(ativa());
    MainTable.open();
}

void TF_LinhaProducao::B_NovoClick() {
    F_LinhaProducaoDetalhe->NovoRegistro(MainTable);
}

void TF_LinhaProducao::B_AlteraClick() {
    forms::TF_EntryGrid5::B_AlteraClick();
    F_LinhaProducaoDetalhe->AlteraRegistro(MainTable);
}

void TF_LinhaProducao::B_ExcluiClick() {
    forms::TF_EntryGrid5::B_ExcluiClick();
    F_LinhaProducaoDetalhe->ExcluiRegistro(MainTable, true);
}

void TF_LinhaProducao::B_PrintClick() {
    Grid = DBGrid1;
    forms::TF_EntryGrid5::B_PrintClick();
}

void TF_LinhaProducao::DBGrid1DblClick() {
    // Goes through the button, so a double click does just what the button does, and nothing while
    // it is disabled.
    if (B_Altera->isEnabled()) {
        B_Altera->click();
    }
}

void TF_LinhaProducao::MainTableAfterInsert() {
    applyNewLineDefaults(*MainTable.database(), Linha);
    // The detail screen is made in FormCreate(); an insert before that still gets its defaults.
    if (F_LinhaProducaoDetalhe != nullptr) {
        F_LinhaProducaoDetalhe->newLineOpensWithoutErrorLayout();
    }
}

void TF_LinhaProducao::MainTableBeforePost() {
    const StoreCheck failed = checkBeforeStore(*MainTable.database(), Linha, messages_);
    if (failed == StoreCheck::Passed) {
        return;
    }
    // This one failure concerns a field on a tab that may be behind another, so the detail screen
    // brings it forward before the post is abandoned.
    if (failed == StoreCheck::TipoMovimentoRetorno && F_LinhaProducaoDetalhe != nullptr) {
        F_LinhaProducaoDetalhe->showReturnMovementType();
    }
    // Throwing from the callback is what stops the post; the exception is given no text, as the
    // check received messages_ to tell the user.
    throw data::SilentAbort();
}

}  // namespace velta::production_line
