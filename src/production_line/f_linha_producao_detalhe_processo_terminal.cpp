/*
 * Builds and drives the dialog for one station row of a step and the products attached to it. The
 * station controls are bound to the owner's dsTerminais, so they read and write the same current
 * row of Q_Terminais that the step screen holds, while the grid shows the rows of the produtos
 * member. A station code typed in the edit or picked in the lookup ends in the same check,
 * edtTerminalExit. Both product handlers first call gravaTerminal, because a product can be
 * attached or removed only once its station row has been posted.
 */
#include "production_line/f_linha_producao_detalhe_processo_terminal.h"

#include "production_line/f_linha_producao_detalhe_processo.h"
#include "production_line/linha_sub_telas.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"
#include "ui/exception_handler.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::production_line {

// The owner is dereferenced in the initialisers, so it must not be null, and it has to outlive
// this dialog, which keeps using its queries. Members are initialised in the order of their
// declaration: produtos comes before DS_Produto, which takes the address of its query, and owner_
// comes last, which is why the parameter is used here instead.
TF_LinhaProducaoDetalheProcessoTerminal::TF_LinhaProducaoDetalheProcessoTerminal(
    TF_LinhaProducaoDetalheProcesso* owner)
    : TF_DetailGrid5(owner),
      produtos(owner->processos.database(), owner->terminais.Q_Terminais),
      DS_Produto(this, &produtos.Q_Produto),
      owner_(owner) {
    setObjectName(QStringLiteral("F_LinhaProducaoDetalheProcessoTerminal"));
    auto* campos = new QWidget(this);
    auto* g = new QGridLayout(campos);
    g->setContentsMargins(0, 0, 0, 0);
    auto* lblTerminal = new QLabel(campos);
    lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    edtTerminal = new ui::DBEdit(campos);
    edtTerminal->setObjectName(QStringLiteral("edtTerminal"));
    edtTerminal->bind(&owner->dsTerminais, QStringLiteral("ID_PARAMETRO_BALANCA"));
    btnTerminal = new QToolButton(campos);
    btnTerminal->setObjectName(QStringLiteral("btnTerminal"));
    auto* lblEstacao = new QLabel(campos);
    lblEstacao->setObjectName(QStringLiteral("lblEstacao"));
    txtEstacao = new ui::DBLabel(campos);
    txtEstacao->setObjectName(QStringLiteral("txtEstacao"));
    txtEstacao->bind(&owner->dsTerminais, QStringLiteral("NOME_ALIAS"));
    auto* lblNomeComputador = new QLabel(campos);
    lblNomeComputador->setObjectName(QStringLiteral("lblNomeComputador"));
    txtNomeComputador = new ui::DBLabel(campos);
    txtNomeComputador->setObjectName(QStringLiteral("txtNomeComputador"));
    txtNomeComputador->bind(&owner->dsTerminais, QStringLiteral("ESTACAO"));
    g->addWidget(lblTerminal, 0, 0);
    g->addWidget(edtTerminal, 0, 1);
    g->addWidget(btnTerminal, 0, 2);
    g->addWidget(lblEstacao, 1, 0);
    g->addWidget(txtEstacao, 1, 1, 1, 3);
    g->addWidget(lblNomeComputador, 2, 0);
    g->addWidget(txtNomeComputador, 2, 1, 1, 3);
    // Column 3 holds no widget of its own; it takes the spare width, so the code edit and its
    // button stay together while the two labels span across it.
    g->setColumnStretch(3, 1);
    Body->addWidget(campos);

    auto* botoes = new QHBoxLayout;
    btnIncluirProdutos = new QToolButton(this);
    btnIncluirProdutos->setObjectName(QStringLiteral("btnIncluirProdutos"));
    btnExcluirProdutos = new QToolButton(this);
    btnExcluirProdutos->setObjectName(QStringLiteral("btnExcluirProdutos"));
    botoes->addWidget(btnIncluirProdutos);
    botoes->addWidget(btnExcluirProdutos);
    botoes->addStretch(1);
    Body->addLayout(botoes);
    grdProdutos = new ui::DBGrid(this, &DS_Produto);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->setReadOnly(true);
    Body->addWidget(grdProdutos, 1);

    // Qt does not support an exception leaving a slot, so the click handlers run through
    // ui::guarded.
    connect(btnTerminal, &QToolButton::clicked, this, [this] { ui::guarded([&] { btnTerminalClick(); }); });
    connect(btnIncluirProdutos, &QToolButton::clicked, this,
            [this] { ui::guarded([&] { btnIncluirProdutosClick(); }); });
    connect(btnExcluirProdutos, &QToolButton::clicked, this,
            [this] { ui::guarded([&] { btnExcluirProdutosClick(); }); });
    edtTerminal->setExitHandler([this](QWidget*) { edtTerminalExit(); });
    f3ClicaBotao(edtTerminal, btnTerminal, true);
    // Insert and Ctrl+Del on the products grid add and remove products.
    connect(Adiciona1, &QAction::triggered, btnIncluirProdutos, &QToolButton::click);
    // Going through the button's click means that the menu action runs the same handler as the
    // mouse, and does nothing while the button is disabled.
    connect(Exclui1, &QAction::triggered, btnExcluirProdutos, &QToolButton::click);
    Modifica1->setVisible(false);  // a product row has nothing to change
    menu_ = new MenuDaGrade(grdProdutos, PopupMenu2, Adiciona1, Modifica1, Exclui1);
    setActiveControl(edtTerminal);
    // Has to come after all the controls exist, since it looks the labels up by object name and
    // writes through the button and grid pointers.
    retranslate();
}

TF_LinhaProducaoDetalheProcessoTerminal::~TF_LinhaProducaoDetalheProcessoTerminal() = default;

// The labels are not kept as members: findChild finds them by the object names set in the
// constructor. Renaming a label there without changing it here would give a null pointer.
void TF_LinhaProducaoDetalheProcessoTerminal::retranslate() {
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Detalhes Estação de Trabalho"));
    findChild<QLabel*>(QStringLiteral("lblTerminal"))->setText(tr("Código"));
    findChild<QLabel*>(QStringLiteral("lblEstacao"))->setText(tr("Estação Trabalho"));
    findChild<QLabel*>(QStringLiteral("lblNomeComputador"))->setText(tr("Nome Computador"));
    btnTerminal->setText(QStringLiteral("..."));
    btnIncluirProdutos->setText(tr("Incluir Produtos"));
    btnExcluirProdutos->setText(tr("Excluir Produtos"));
    grdProdutos->setColumns({ui::GridColumn::of(QStringLiteral("CODIGO_PRODUTO"), tr("Produto"), 90),
                             ui::GridColumn::of(QStringLiteral("DESCRICAO"), tr("Descrição"), 280),
                             ui::GridColumn::of(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), tr("Und"), 50)});
}

// The grid menu sees the key first; the base form gets it only when the menu did not take it.
bool TF_LinhaProducaoDetalheProcessoTerminal::FormKeyPress(QKeyEvent* event) {
    return menu_->tecla(event) || TF_DetailGrid5::FormKeyPress(event);
}

// Records the station id the row has on opening, as the reference for the check on leaving the
// edit. A row without a station counts as 0, so a new row starts from 0 and one stored with
// station 12 starts from 12.
void TF_LinhaProducaoDetalheProcessoTerminal::FormShow() {
    TF_DetailGrid5::FormShow();
    produtos.abrir();
    const data::Field& estacao =
        owner_->terminais.Q_Terminais.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA"));
    vIdParametroBalancaOld = estacao.isNull() ? 0 : estacao.asFloat();
}

// Cancelling the lookup, or a row that cannot be put into edit, leaves the station as it was.
// Otherwise the value is written to the field and then checked by the same routine as a typed
// code.
void TF_LinhaProducaoDetalheProcessoTerminal::btnTerminalClick() {
    const data::Variant v = abrePesquisa(produtos.pesquisaTerminal());
    if (v.isNull()) {
        return;
    }
    if (!owner_->dsTerminais.ensureEditing()) {
        return;
    }
    owner_->terminais.Q_Terminais.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA")).setValue(v);
    edtTerminal->revert();  // the choice replaces anything typed before the lookup
    edtTerminalExit();
}

// Does nothing while the station query is not being edited, so tabbing through an untouched row
// raises no message. A result from terminalExit is a refusal, shown against the edit.
void TF_LinhaProducaoDetalheProcessoTerminal::edtTerminalExit() {
    if (!owner_->terminais.Q_Terminais.editing()) {
        return;
    }
    if (const auto r = produtos.terminalExit(vIdParametroBalancaOld)) {
        mostraRecusa(*r, edtTerminal);
    }
}

// Posts a pending station row and puts it back into edit, so the controls stay usable afterwards.
// A row that is not being edited skips the post and just enters edit.
void TF_LinhaProducaoDetalheProcessoTerminal::gravaTerminal() {
    data::Query& t = owner_->terminais.Q_Terminais;
    if (t.editing()) {
        ExecutaOnExit();
        t.post();  // written at once, so the station row exists
    }
    t.edit();
}

// The station is posted before the lookup opens, so cancelling the lookup adds no product but
// still keeps the station changes.
void TF_LinhaProducaoDetalheProcessoTerminal::btnIncluirProdutosClick() {
    gravaTerminal();
    const data::Variant codigo = abrePesquisa(produtos.pesquisaProduto());
    if (codigo.isNull()) {
        return;
    }
    produtos.incluirProduto(codigo);
}

// As with adding, the station row is posted before the question is asked: answering No keeps the
// products, yet the station stays saved.
void TF_LinhaProducaoDetalheProcessoTerminal::btnExcluirProdutosClick() {
    gravaTerminal();
    if (ui::messageDlg(tr("Deseja excluir o(s) registro(s) selecionado(s)?"), ui::MsgIcon::Question,
                       ui::Yes | ui::No) != ui::Yes) {
        return;
    }
    produtos.excluirProduto();
}

}  // namespace velta::production_line
