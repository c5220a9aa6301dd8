/*
 * Shows the items of one production-line indicator in a grid and edits them one at a time in a
 * second form. The grid form owns the item data object `itens`; the item form binds its fields to
 * the same item rows and registers the callback that reports refused input. Callbacks from `itens`
 * drive the display: a change of type switches the visible columns, and opening the items decides
 * whether the indicator combo is locked. The type also picks the item form's panel when it is
 * shown. Insert, modify and delete first store a pending indicator edit, then act on the item,
 * then reopen the items.
 */
#include "production_line/f_linha_producao_detalhe_indicadores.h"

#include "production_line/linha_sub_telas.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"
#include "ui/exception_handler.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::production_line {

namespace {

// Positions in the list passed to setColumns in retranslate. Reordering that list without changing
// these hides the wrong columns. The colour column, at position 4, needs no constant because it is
// never switched.
constexpr int kColSegmento = 0;
constexpr int kColLimiteInferior = 1;
constexpr int kColFaixaInicial = 2;
constexpr int kColFaixaFinal = 3;

}  // namespace

// ---- TF_LinhaProducaoDetalheIndicadores

TF_LinhaProducaoDetalheIndicadores::TF_LinhaProducaoDetalheIndicadores(QWidget* parent,
                                                                       IndicadoresLinha& indicadores_,
                                                                       ui::DataSource& DS_Indicadores)
    : TF_DetailGrid5(parent),
      indicadores(indicadores_),
      itens(indicadores_.database(), indicadores_),
      DS_ListaIndicadores(this, &itens.Q_Indicadores),
      DS_IndicadoresItens(this, &itens.Q_IndicadoresItens) {
    setObjectName(QStringLiteral("F_LinhaProducaoDetalheIndicadores"));
    auto* topo = new QHBoxLayout;
    auto* lbl = new QLabel(this);
    lbl->setObjectName(QStringLiteral("lblIndicador"));
    cmbIndicadores = new ui::DBLookupComboBox(this);
    cmbIndicadores->setObjectName(QStringLiteral("cmbIndicadores"));
    // The combo works with two sources: the chosen id goes to ID_INDICADOR of the line's indicator
    // row, supplied by the caller, while the choices come from the list that `itens` owns.
    cmbIndicadores->bind(&DS_Indicadores, QStringLiteral("ID_INDICADOR"));
    cmbIndicadores->setListSource(&DS_ListaIndicadores, QStringLiteral("ID_INDICADOR"),
                                  QStringLiteral("DESCRICAO_INDICADOR"));
    topo->addWidget(lbl);
    topo->addWidget(cmbIndicadores, 1);
    Body->addLayout(topo);

    auto* botoes = new QHBoxLayout;
    const auto botao = [&](const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        botoes->addWidget(b);
        return b;
    };
    b_IncluirIndicador = botao("b_IncluirIndicador");
    B_ExcluirIndicador = botao("B_ExcluirIndicador");
    B_AlteraIndicador = botao("B_AlteraIndicador");
    botoes->addStretch(1);
    Body->addLayout(botoes);
    cxGridIndicadorItemDBTV = new ui::DBGrid(this, &DS_IndicadoresItens);
    cxGridIndicadorItemDBTV->setObjectName(QStringLiteral("cxGridIndicadorItemDBTV"));
    cxGridIndicadorItemDBTV->setReadOnly(true);
    Body->addWidget(cxGridIndicadorItemDBTV, 1);

    connect(b_IncluirIndicador, &QToolButton::clicked, this,
            [this] { ui::guarded([&] { b_IncluirIndicadorClick(); }); });
    connect(B_AlteraIndicador, &QToolButton::clicked, this,
            [this] { ui::guarded([&] { B_AlteraIndicadorClick(); }); });
    connect(B_ExcluirIndicador, &QToolButton::clicked, this,
            [this] { ui::guarded([&] { B_ExcluirIndicadorClick(); }); });
    // The menu actions click the buttons instead of calling the handlers, so mouse and menu share
    // one path. QToolButton::click does nothing on a disabled button, so disabling a button also
    // stops its menu action.
    connect(Adiciona1, &QAction::triggered, b_IncluirIndicador, &QToolButton::click);
    connect(Modifica1, &QAction::triggered, B_AlteraIndicador, &QToolButton::click);
    connect(Exclui1, &QAction::triggered, B_ExcluirIndicador, &QToolButton::click);
    menu_ = new MenuDaGrade(cxGridIndicadorItemDBTV, PopupMenu2, Adiciona1, Modifica1, Exclui1);
    // Choosing another indicator moves the list to it (its type decides the item columns).
    connect(cmbIndicadores, qOverload<int>(&QComboBox::activated), this,
            [this] { ui::guarded([&] { itens.sincronizaLista(); }); });
    // Both callbacks capture this form and use its grid and combo, so they are set only after
    // those widgets exist.
    itens.aposMudarTipo = [this] { Q_IndicadoresAfterScroll(); };
    itens.aposAbrirItens = [this] { travaIndicador(itens.indicadorTravado()); };
    setActiveControl(cmbIndicadores);
    // Must follow the creation of the label, buttons and grid, since it dereferences them all to
    // set texts and columns.
    retranslate();
}

// Members are destroyed after this body and child widgets later still, in the QWidget base.
// Emptying the callbacks here keeps `itens` from calling into a half-destroyed form while it is
// torn down, including through the one the item form registered.
TF_LinhaProducaoDetalheIndicadores::~TF_LinhaProducaoDetalheIndicadores() {
    itens.aposMudarTipo = nullptr;
    itens.aposAbrirItens = nullptr;
    itens.avisador = nullptr;
}

void TF_LinhaProducaoDetalheIndicadores::retranslate() {
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Detalhes Linha de Produção - Indicadores"));
    findChild<QLabel*>(QStringLiteral("lblIndicador"))->setText(tr("Indicador"));
    b_IncluirIndicador->setText(tr("Inclui Item Indicador"));
    B_ExcluirIndicador->setText(tr("Exclui Item Indicador"));
    B_AlteraIndicador->setText(tr("Altera Item Indicador"));
    const QString formato = QStringLiteral("##,###,##0.000");
    // LIMITE_INICIAL feeds two columns, this one and the start of the range below. They carry
    // different captions for the two kinds of indicator, and only one of them is visible at a
    // time.
    ui::GridColumn inferior =
        ui::GridColumn::of(QStringLiteral("LIMITE_INICIAL"), tr("Limite Inferior"), 110);
    ui::GridColumn inicial = ui::GridColumn::of(QStringLiteral("LIMITE_INICIAL"), tr("Faixa Inicial"), 110);
    ui::GridColumn final_ = ui::GridColumn::of(QStringLiteral("LIMITE_FINAL"), tr("Faixa Final"), 110);
    inferior.displayFormat = inicial.displayFormat = final_.displayFormat = formato;
    ui::GridColumn cor = ui::GridColumn::of(QStringLiteral("COR"), tr("Cor"), 80);
    cor.colour = true;
    cxGridIndicadorItemDBTV->setColumns(
        {ui::GridColumn::of(QStringLiteral("DESCRICAO_SEGMENTO"), tr("Segmento"), 200), inferior, inicial,
         final_, cor});
    // The columns have just been replaced, so the visibility for the current type has to be
    // applied again.
    Q_IndicadoresAfterScroll();
}

void TF_LinhaProducaoDetalheIndicadores::FormCreate() {
    TF_DetailGrid5::FormCreate();
    // The item form's constructor takes the address of this form's item source and sets a callback
    // on `itens`, so it can only be made once this form is constructed. The one instance serves
    // every insert, change and delete.
    F_LinhaProducaoDetalheIndicadoresItens = ui::Form::make<TF_LinhaProducaoDetalheIndicadoresItens>(this);
}

bool TF_LinhaProducaoDetalheIndicadores::FormKeyPress(QKeyEvent* event) {
    // The grid menu sees the key first; the base form gets it only when the menu did not handle
    // it.
    return menu_->tecla(event) || TF_DetailGrid5::FormKeyPress(event);
}

void TF_LinhaProducaoDetalheIndicadores::FormShow() {
    TF_DetailGrid5::FormShow();
    itens.abrir();  // the lock follows the items' opening
}

void TF_LinhaProducaoDetalheIndicadores::Q_IndicadoresAfterScroll() {
    // Type 1 works with named segments and a lower limit: columns 0 and 1 show, 2 and 3 hide. Any
    // other type works with a start and an end: 0 and 1 hide, 2 and 3 show.
    const bool segmentos = itens.tipo() == 1;
    cxGridIndicadorItemDBTV->setColumnVisible(kColSegmento, segmentos);
    cxGridIndicadorItemDBTV->setColumnVisible(kColLimiteInferior, segmentos);
    cxGridIndicadorItemDBTV->setColumnVisible(kColFaixaInicial, !segmentos);
    cxGridIndicadorItemDBTV->setColumnVisible(kColFaixaFinal, !segmentos);
}

void TF_LinhaProducaoDetalheIndicadores::travaIndicador(bool travado) {
    // Once the line indicator has items its indicator can no longer change.
    cmbIndicadores->setEnabled(!travado);
}

// Commits a pending indicator edit before its items are touched, then puts the row back into
// editing so the user can carry on. When the row is not being edited, nothing is stored.
void TF_LinhaProducaoDetalheIndicadores::gravaIndicador() {
    if (indicadores.Q_Indicadores.editing()) {
        ExecutaOnExit();
        Grava();  // post, apply, commit
        Altera();
    }
}

void TF_LinhaProducaoDetalheIndicadores::b_IncluirIndicadorClick() {
    if (!b_IncluirIndicador->isEnabled()) {
        return;
    }
    gravaIndicador();
    F_LinhaProducaoDetalheIndicadoresItens->NovoRegistro(itens.Q_IndicadoresItens);
    // Reopening runs aposAbrirItens, so the combo's lock is worked out again from the current
    // items.
    itens.abrirItens();
}

void TF_LinhaProducaoDetalheIndicadores::B_AlteraIndicadorClick() {
    // With no item there is no current row to edit, so the handler leaves before gravaIndicador
    // and nothing is stored.
    if (!B_AlteraIndicador->isEnabled() || itens.Q_IndicadoresItens.isEmpty()) {
        return;
    }
    gravaIndicador();
    F_LinhaProducaoDetalheIndicadoresItens->AlteraRegistro(itens.Q_IndicadoresItens);
    itens.abrirItens();
}

void TF_LinhaProducaoDetalheIndicadores::B_ExcluirIndicadorClick() {
    if (!B_ExcluirIndicador->isEnabled() || itens.Q_IndicadoresItens.isEmpty()) {
        return;
    }
    gravaIndicador();
    F_LinhaProducaoDetalheIndicadoresItens->ExcluiRegistro(itens.Q_IndicadoresItens);
    // The lock is recomputed after a delete too, because it depends on the items that remain.
    itens.abrirItens();
}

// ---- TF_LinhaProducaoDetalheIndicadoresItens

TF_LinhaProducaoDetalheIndicadoresItens::TF_LinhaProducaoDetalheIndicadoresItens(
    TF_LinhaProducaoDetalheIndicadores* owner)
    : TF_DetailGrid5(owner), owner_(owner) {
    setObjectName(QStringLiteral("F_LinhaProducaoDetalheIndicadoresItens"));
    ui::DataSource* ds = &owner->DS_IndicadoresItens;
    // Each panel gets a QGridLayout, which `campo` relies on when it casts the layout back without
    // a check. Pass `campo` only panels made here.
    const auto painel = [&](const char* name) {
        auto* p = new QWidget(this);
        p->setObjectName(QString::fromLatin1(name));
        auto* g = new QGridLayout(p);
        g->setContentsMargins(0, 0, 0, 0);
        Body->addWidget(p);
        return p;
    };
    const auto campo = [&](QWidget* p, int row, const char* rotulo, const char* name, const char* field) {
        auto* g = static_cast<QGridLayout*>(p->layout());
        auto* l = new QLabel(p);
        l->setObjectName(QString::fromLatin1(rotulo));
        auto* e = new ui::DBEdit(p);
        e->setObjectName(QString::fromLatin1(name));
        e->bind(ds, QString::fromLatin1(field));
        g->addWidget(l, row, 0);
        g->addWidget(e, row, 1);
        return e;
    };
    pnlSegmento = painel("pnlSegmento");
    edtSegmento = campo(pnlSegmento, 0, "lblSegmento", "edtSegmento", "DESCRICAO_SEGMENTO");
    edtLimiteInferior = campo(pnlSegmento, 1, "lblLimiteInferior", "edtLimiteInferior", "LIMITE_INICIAL");
    pnlFaixaPeso = painel("pnlFaixaPeso");
    // Bound to the same field as edtLimiteInferior above. The two sit in different panels, of
    // which FormShow leaves just one visible.
    edtFaixaInicial = campo(pnlFaixaPeso, 0, "lblFaixaInicial", "edtFaixaInicial", "LIMITE_INICIAL");
    edtFaixaFinal = campo(pnlFaixaPeso, 1, "lblFaixaFinal", "edtFaixaFinal", "LIMITE_FINAL");
    pnlGeral = painel("pnlGeral");
    auto* lblCor = new QLabel(pnlGeral);
    lblCor->setObjectName(QStringLiteral("lblCor"));
    cmbCor = new CorBox(pnlGeral);
    cmbCor->setObjectName(QStringLiteral("cmbCor"));
    cmbCor->bind(ds, QStringLiteral("COR"));
    static_cast<QGridLayout*>(pnlGeral->layout())->addWidget(lblCor, 0, 0);
    static_cast<QGridLayout*>(pnlGeral->layout())->addWidget(cmbCor, 0, 1);
    Body->addStretch(1);
    // Turns a refused field into the control to focus: COR gives the colour box, LIMITE_FINAL the
    // end of the range, and any other field passes a null focus. The lambda captures this form but
    // is stored in the owner's `itens`, and the owner's destructor clears it.
    owner->itens.avisador = [this](const Recusa& r) {
        QWidget* foco = nullptr;
        if (r.campo == QLatin1String("COR")) {
            foco = cmbCor;
        } else if (r.campo == QLatin1String("LIMITE_FINAL")) {
            foco = edtFaixaFinal;
        }
        mostraRecusa(r, foco);
    };
    retranslate();
}

TF_LinhaProducaoDetalheIndicadoresItens::~TF_LinhaProducaoDetalheIndicadoresItens() = default;

void TF_LinhaProducaoDetalheIndicadoresItens::retranslate() {
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Detalhes Linha de Produção - Indicadores Itens"));
    findChild<QLabel*>(QStringLiteral("lblSegmento"))->setText(tr("Segmento"));
    findChild<QLabel*>(QStringLiteral("lblLimiteInferior"))->setText(tr("Limite Inferior"));
    findChild<QLabel*>(QStringLiteral("lblFaixaInicial"))->setText(tr("Faixa Inicial"));
    findChild<QLabel*>(QStringLiteral("lblFaixaFinal"))->setText(tr("Faixa Final"));
    findChild<QLabel*>(QStringLiteral("lblCor"))->setText(tr("Cor"));
}

void TF_LinhaProducaoDetalheIndicadoresItens::FormShow() {
    TF_DetailGrid5::FormShow();
    resize(width(), 194);
    // Read at each show rather than in the constructor, because the form is reused and the
    // indicator's type may have changed since the last time.
    const bool segmentos = owner_->itens.tipo() == 1;
    pnlSegmento->setVisible(segmentos);
    pnlFaixaPeso->setVisible(!segmentos);
    QWidget* primeiro = segmentos ? static_cast<QWidget*>(edtSegmento) : edtFaixaInicial;
    // Comes after the panels are switched, as the edit to focus must be in the visible one: the
    // segment for type 1, otherwise the start of the range.
    primeiro->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();  // the layout is drawn before the user types
}

}  // namespace velta::production_line
