/*
 * Edits one step of a production line together with the weighing stations on its entry and exit
 * sides. The step's fields are bound to the caller's data source, while both station grids share
 * one query, which holds the side last opened: "E" for entry or "S" for exit. Changing tabs
 * reloads that query, and the buttons, pop-up items and grid keys all end in abreTerminal or
 * excluiTerminal with the side as argument. A step being edited is posted before a station screen
 * opens, and the stations are reloaded after it closes.
 */
#include "production_line/f_linha_producao_detalhe_processo.h"

#include "production_line/coded_field_view.h"
#include "production_line/f_linha_producao_detalhe_processo_terminal.h"
#include "production_line/linha_sub_telas.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"
#include "ui/exception_handler.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::production_line {

namespace {

// The button has no text yet; retranslate sets it, so that a change of language reaches it too.
QToolButton* botao(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The object name is the key by which retranslate finds the label, so a name changed here must be
// changed in its table as well.
QLabel* rotulo(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

// The member order in the class matters: terminais is built on the step query, and dsTerminais
// then takes the address of the query inside terminais, so terminais has to be declared first.
TF_LinhaProducaoDetalheProcesso::TF_LinhaProducaoDetalheProcesso(QWidget* parent, ProcessosLinha& processos_,
                                                                 ui::DataSource& DS_LinhaProcesso)
    : TF_DetailGrid5(parent),
      processos(processos_),
      mensagens(this),
      terminais(processos_.database(), processos_.Q_LinhaProcesso),
      dsTerminais(this, &terminais.Q_Terminais) {
    setObjectName(QStringLiteral("F_LinhaProducaoDetalheProcesso"));
    dsTerminais.setObjectName(QStringLiteral("dsTerminais"));
    auto* campos = new QWidget(this);
    auto* g = new QGridLayout(campos);
    g->setContentsMargins(0, 0, 0, 0);
    // Places a plain field in column 1 with its label in column 0. Rows with a coded field or a
    // check box are added by hand below, because they span columns 1 to 3.
    const auto linhaDe = [&](int row, const char* rotuloNome, QWidget* edit) {
        g->addWidget(rotulo(campos, rotuloNome), row, 0);
        g->addWidget(edit, row, 1);
    };
    const auto edit = [&](const char* name, const char* field) {
        auto* e = new ui::DBEdit(campos);
        e->setObjectName(QString::fromLatin1(name));
        e->bind(&DS_LinhaProcesso, QString::fromLatin1(field));
        return e;
    };
    DBEditLinha = edit("DBEditLinha", "ID_LINHA_PRODUCAO");
    // The line's code is shown for reference only: it can't be typed over, and it is left out of
    // the tab order.
    DBEditLinha->setReadOnly(true);
    DBEditLinha->setFocusPolicy(Qt::NoFocus);
    const auto membro = [&](CodedFieldId id) {
        // The callback reads the query and the line each time it is called, so the view works with
        // the values of that moment and not with those from when the screen was built.
        return new CodedFieldView(
            codedField(id), &DS_LinhaProcesso, campos,
            [this] {
                return CodedFieldRecord{processos.Q_LinhaProcesso, processos.linha()};
            },
            mensagens);
    };
    processo = membro(CodedFieldId::ProcessoEtapa);
    DBEditProcesso = processo->edit();
    b_processo = processo->button();
    DBTextProcesso = processo->label();
    DBEditSequencia = edit("DBEditSequencia", "SEQUENCIA");
    DBComboBoxEntrada = new ui::DBComboBox(campos);
    DBComboBoxEntrada->setObjectName(QStringLiteral("DBComboBoxEntrada"));
    DBComboBoxEntrada->bind(&DS_LinhaProcesso, QStringLiteral("DESCRICAO_ENTRADA"));
    cmbSaida = new ui::DBComboBox(campos);
    cmbSaida->setObjectName(QStringLiteral("cmbSaida"));
    cmbSaida->bind(&DS_LinhaProcesso, QStringLiteral("DESCRICAO_SAIDA"));
    for (ui::DBComboBox* c : {DBComboBoxEntrada, cmbSaida}) {
        // These texts are literals without tr because mostraPesagens looks the stored description
        // up among them; a translated item would no longer match.
        c->addItems({QStringLiteral("AUTOMÁTICA"), QStringLiteral("MANUAL")});
    }
    DBEditAgrupar = edit("DBEditAgrupar", "AGRUPAR");
    DBEditAgrupar->setUpperCase(true);
    DBCheckImprimirEtiqueta = new ui::DBCheckBox(QString(), campos);
    DBCheckImprimirEtiqueta->setObjectName(QStringLiteral("DBCheckImprimirEtiqueta"));
    DBCheckImprimirEtiqueta->bind(&DS_LinhaProcesso, QStringLiteral("IMPRIMIR_ETIQUETA"));
    almoxarifado = membro(CodedFieldId::AlmoxarifadoEtapa);
    edtAlmoxarifado = almoxarifado->edit();
    btnAlmoxarifado = almoxarifado->button();
    txtAlmoxarifado = almoxarifado->label();
    DBCheckBox1 = new ui::DBCheckBox(QString(), campos);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox1->bind(&DS_LinhaProcesso, QStringLiteral("GERAR_RESULTADO_CUSTO"));
    linhaDe(0, "lblLinha", DBEditLinha);
    g->addWidget(rotulo(campos, "lblProcesso"), 1, 0);
    g->addLayout(processo->row(), 1, 1, 1, 3);
    linhaDe(2, "lblSequencia", DBEditSequencia);
    linhaDe(3, "lblEntrada", DBComboBoxEntrada);
    linhaDe(4, "lblSaida", cmbSaida);
    linhaDe(5, "lblAgrupar", DBEditAgrupar);
    g->addWidget(DBCheckImprimirEtiqueta, 6, 1, 1, 3);
    g->addWidget(rotulo(campos, "lblAlmoxarifado"), 7, 0);
    g->addLayout(almoxarifado->row(), 7, 1, 1, 3);
    g->addWidget(DBCheckBox1, 8, 1, 1, 3);
    g->setColumnStretch(3, 1);
    Body->addWidget(campos);

    auto* grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("grpTerminais"));
    auto* gl = new QVBoxLayout(grupo);
    pgTerminais = new QTabWidget(grupo);
    pgTerminais->setObjectName(QStringLiteral("pgTerminais"));
    // Builds one tab and hands its grid and three buttons back through the reference parameters.
    // Both grids are bound to dsTerminais, so they show the same rows at any moment, and the
    // visible tab is right only while the query holds its side.
    const auto aba = [&](const char* name, ui::DBGrid*& grade, const char* gradeNome, QToolButton*& incluir,
                         const char* incluirNome, QToolButton*& excluir, const char* excluirNome,
                         QToolButton*& alterar, const char* alterarNome) {
        auto* w = new QWidget(pgTerminais);
        w->setObjectName(QString::fromLatin1(name));
        auto* l = new QVBoxLayout(w);
        auto* botoes = new QHBoxLayout;
        incluir = botao(w, incluirNome);
        excluir = botao(w, excluirNome);
        alterar = botao(w, alterarNome);
        botoes->addWidget(incluir);
        botoes->addWidget(excluir);
        botoes->addWidget(alterar);
        botoes->addStretch(1);
        l->addLayout(botoes);
        grade = new ui::DBGrid(w, &dsTerminais);
        grade->setObjectName(QString::fromLatin1(gradeNome));
        grade->setReadOnly(true);
        l->addWidget(grade, 1);
        pgTerminais->addTab(w, QString());
        return w;
    };
    // Entry is added first and so has index 0, exit index 1. retranslate and FormShow rely on
    // these positions.
    TabEntrada = aba("TabEntrada", grdTerminaisEntrada, "grdTerminaisEntrada", btnIncluirTerminaisEntrada,
                     "btnIncluirTerminaisEntrada", btnExcluirTerminaisEntrada, "btnExcluirTerminaisEntrada",
                     btnAlterarTerminalEntrada, "btnAlterarTerminalEntrada");
    TabSaida = aba("TabSaida", grdTerminaisSaida, "grdTerminaisSaida", btnIncluirTerminaisSaida,
                   "btnIncluirTerminaisSaida", btnExcluirTerminaisSaida, "btnExcluirTerminaisSaida",
                   btnAlterarTerminalSaida, "btnAlterarTerminalSaida");
    gl->addWidget(pgTerminais);
    Body->addWidget(grupo, 1);

    // Handlers.
    const auto clique = [this](QToolButton* b, void (TF_LinhaProducaoDetalheProcesso::*h)()) {
        // Click handlers run inside ui::guarded because Qt does not support exceptions that leave
        // a slot.
        connect(b, &QToolButton::clicked, this, [this, h] { ui::guarded([&] { (this->*h)(); }); });
    };
    clique(btnIncluirTerminaisEntrada, &TF_LinhaProducaoDetalheProcesso::btnIncluirTerminaisEntradaClick);
    clique(btnIncluirTerminaisSaida, &TF_LinhaProducaoDetalheProcesso::btnIncluirTerminaisSaidaClick);
    clique(btnAlterarTerminalEntrada, &TF_LinhaProducaoDetalheProcesso::btnAlterarTerminalEntradaClick);
    clique(btnAlterarTerminalSaida, &TF_LinhaProducaoDetalheProcesso::btnAlterarTerminalSaidaClick);
    clique(btnExcluirTerminaisEntrada, &TF_LinhaProducaoDetalheProcesso::btnExcluirTerminaisEntradaClick);
    clique(btnExcluirTerminaisSaida, &TF_LinhaProducaoDetalheProcesso::btnExcluirTerminaisSaidaClick);
    // Connected after the tabs are added: adding the first tab to an empty QTabWidget already
    // emits currentChanged, which would open the stations during construction.
    connect(pgTerminais, &QTabWidget::currentChanged, this,
            [this] { ui::guarded([&] { pgTerminaisChange(); }); });
    // The combo boxes are set again whenever the step's data source reports a change, since their
    // items differ in letter case from the stored text.
    connect(&DS_LinhaProcesso, &ui::DataSource::changed, this, [this] { mostraPesagens(); });
    ligaPopup();
    // A refusal carries a field name; controleDo turns it into the control to point at, or nullptr
    // when the field has none here.
    processos.avisador = [this](const Recusa& r) { mostraRecusa(r, controleDo(r.campo)); };
    setActiveControl(DBEditProcesso);
    retranslate();
}

TF_LinhaProducaoDetalheProcesso::~TF_LinhaProducaoDetalheProcesso() {
    // The callback holds this, while processos belongs to the caller and can be used after this
    // screen is destroyed.
    processos.avisador = nullptr;
}

void TF_LinhaProducaoDetalheProcesso::retranslate() {
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Linha de Produção Detalhe Processos Produção"));
    const std::pair<const char*, QString> rotulos[] = {
        {"lblLinha", tr("Linha")},
        {"lblProcesso", tr("Processo")},
        {"lblSequencia", tr("Sequência")},
        {"lblEntrada", tr("Pesagem Entrada")},
        {"lblSaida", tr("Pesagem Saída")},
        {"lblAgrupar", tr("Agrupar")},
        {"lblAlmoxarifado", tr("Almoxarifado")},
    };
    for (const auto& [nome, texto] : rotulos) {
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(nome))) {
            l->setText(texto);
        }
    }
    DBCheckImprimirEtiqueta->setText(tr("Imprimir Etiqueta"));
    DBCheckBox1->setText(tr("Custeio - Análise Resultado"));
    if (auto* grupo = findChild<QGroupBox*>(QStringLiteral("grpTerminais"))) {
        grupo->setTitle(tr("Estação de Trabalho Utilizadas no Processo"));
    }
    pgTerminais->setTabText(0, tr("Entrada"));
    pgTerminais->setTabText(1, tr("Saída"));
    btnIncluirTerminaisEntrada->setText(tr("Incluir terminais de entrada"));
    btnIncluirTerminaisSaida->setText(tr("Incluir terminais de saída"));
    btnExcluirTerminaisEntrada->setText(tr("Excluir terminais de entrada"));
    btnExcluirTerminaisSaida->setText(tr("Excluir terminais de saída"));
    btnAlterarTerminalEntrada->setText(tr("Altera Terminal"));
    btnAlterarTerminalSaida->setText(tr("Altera Terminal"));
    ui::GridColumn quantidade =
        ui::GridColumn::of(QStringLiteral("QUANTIDADE_PRODUTOS"), tr("Produtos Relacionados"), 130);
    quantidade.displayFormat = QStringLiteral("##,###,##0");
    const std::vector<ui::GridColumn> colunas{
        ui::GridColumn::of(QStringLiteral("ID_PARAMETRO_BALANCA"), tr("Cód."), 60),
        ui::GridColumn::of(QStringLiteral("NOME_ALIAS"), tr("Estação Trabalho"), 200),
        ui::GridColumn::of(QStringLiteral("ESTACAO"), tr("Nome Computador"), 160), quantidade};
    // Both grids get the same columns, as they show the same query for different sides.
    grdTerminaisEntrada->setColumns(colunas);
    grdTerminaisSaida->setColumns(colunas);
}

void TF_LinhaProducaoDetalheProcesso::ligaPopup() {
    // Insert, Enter and Ctrl+Del on a stations grid, and the pop-up items, run the buttons of the
    // tab the grid is on.
    const auto naAba = [this](QToolButton* entrada, QToolButton* saida) {
        // The tab is read when the action fires, not when it is connected, because both grids
        // share the same three actions. Going through click() also means that a disabled button
        // does nothing.
        return
            [this, entrada, saida] { (pgTerminais->currentWidget() == TabSaida ? saida : entrada)->click(); };
    };
    connect(Adiciona1, &QAction::triggered, this,
            naAba(btnIncluirTerminaisEntrada, btnIncluirTerminaisSaida));
    connect(Modifica1, &QAction::triggered, this, naAba(btnAlterarTerminalEntrada, btnAlterarTerminalSaida));
    connect(Exclui1, &QAction::triggered, this, naAba(btnExcluirTerminaisEntrada, btnExcluirTerminaisSaida));
    menuEntrada_ = new MenuDaGrade(grdTerminaisEntrada, PopupMenu2, Adiciona1, Modifica1, Exclui1);
    menuSaida_ = new MenuDaGrade(grdTerminaisSaida, PopupMenu2, Adiciona1, Modifica1, Exclui1);
}

bool TF_LinhaProducaoDetalheProcesso::FormKeyPress(QKeyEvent* event) {
    // The entry menu is asked first, then the exit menu; the base class sees the key only when
    // neither has taken it. Both menus exist by then, as the constructor creates them through
    // ligaPopup.
    return menuEntrada_->tecla(event) || menuSaida_->tecla(event) || TF_DetailGrid5::FormKeyPress(event);
}

void TF_LinhaProducaoDetalheProcesso::FormCreate() {
    TF_DetailGrid5::FormCreate();
    // Created once and reused by abreTerminal, which needs this pointer, so FormCreate must run
    // before a station can be added or changed.
    F_LinhaProducaoDetalheProcessoTerminal = ui::Form::make<TF_LinhaProducaoDetalheProcessoTerminal>(this);
}

// The name is upper-cased first, so the letter case of the refusal doesn't matter. Fields not
// listed give nullptr.
QWidget* TF_LinhaProducaoDetalheProcesso::controleDo(const QString& campo) const {
    const QString c = campo.toUpper();
    if (c == QLatin1String("SEQUENCIA")) {
        return DBEditSequencia;
    }
    if (c == QLatin1String("ID_PROCESSO")) {
        return DBEditProcesso;
    }
    if (c == QLatin1String("AGRUPAR")) {
        return DBEditAgrupar;
    }
    if (c == QLatin1String("CODIGO_ALMOXARIFADO")) {
        return edtAlmoxarifado;
    }
    return nullptr;
}

void TF_LinhaProducaoDetalheProcesso::mostraPesagens() {
    // The stored descriptions read "Automática"/"Manual"; the boxes show them upper-cased.
    for (ui::DBComboBox* c : {DBComboBoxEntrada, cmbSaida}) {
        const data::Field* f =
            processos.Q_LinhaProcesso.isActive()
                ? processos.Q_LinhaProcesso.findField(c == cmbSaida ? QStringLiteral("DESCRICAO_SAIDA")
                                                                    : QStringLiteral("DESCRICAO_ENTRADA"))
                : nullptr;
        // A closed query, a missing field and an empty result all give an empty text, which
        // matches neither item.
        const QString v =
            f != nullptr && !processos.Q_LinhaProcesso.isEmpty() ? f->asString().trimmed() : QString();
        // Signals are blocked so that showing the stored value is not taken for a choice made by
        // the user.
        const QSignalBlocker block(c);
        // MatchFixedString ignores case: a stored "Manual" finds "MANUAL" at index 1, and
        // "Automática" finds index 0. Without a match findText returns -1, which leaves the box
        // with nothing selected.
        c->setCurrentIndex(c->findText(v, Qt::MatchFixedString));
    }
}

void TF_LinhaProducaoDetalheProcesso::FormShow() {
    TF_DetailGrid5::FormShow();
    mostraPesagens();
    // With the signal blocked, going back from the exit tab does not load the stations through
    // pgTerminaisChange as well. The explicit abrir is still needed, because no signal comes when
    // the entry tab is already current and the step may be another one.
    const QSignalBlocker block(pgTerminais);
    pgTerminais->setCurrentIndex(0);
    terminais.abrir(QStringLiteral("E"));
}

void TF_LinhaProducaoDetalheProcesso::pgTerminaisChange() {
    terminais.abrir(pgTerminais->currentWidget() == TabEntrada ? QStringLiteral("E") : QStringLiteral("S"));
}

// Does nothing unless the step is in edit state. ExecutaOnExit has to come before post, while the
// record can still take changes, and edit then lets the user carry on with the same step.
void TF_LinhaProducaoDetalheProcesso::gravaProcesso() {
    if (processos.Q_LinhaProcesso.editing()) {
        ExecutaOnExit();
        processos.Q_LinhaProcesso.post();  // written at once
        processos.Q_LinhaProcesso.edit();
    }
}

// Opens the station screen for side tipo, on a new row or on the current one. The step is posted
// first, as the stations are opened from its query.
void TF_LinhaProducaoDetalheProcesso::abreTerminal(const QString& tipo, bool novo) {
    gravaProcesso();
    // The query is opened only when it holds the other side or is closed, so that a change
    // normally applies to the row selected in the grid. For example, tipo "S" while "E" is loaded
    // opens the exit stations first.
    if (terminais.tipo() != tipo || !terminais.Q_Terminais.isActive()) {
        terminais.abrir(tipo);
    }
    if (novo) {
        F_LinhaProducaoDetalheProcessoTerminal->NovoRegistro(terminais.Q_Terminais);
    } else {
        // With no station to change, it returns without opening the screen or reloading.
        if (terminais.Q_Terminais.isEmpty()) {
            return;
        }
        F_LinhaProducaoDetalheProcessoTerminal->AlteraRegistro(terminais.Q_Terminais);
    }
    // Runs after either kind of edit, so the grid shows what is now stored.
    terminais.reabrir();
}

void TF_LinhaProducaoDetalheProcesso::excluiTerminal(const QString& tipo) {
    // The question comes before anything is touched; any answer other than Yes leaves the stations
    // as they are.
    if (ui::messageDlg(tr("Deseja excluir o(s) registro(s) selecionado(s)?"), ui::MsgIcon::Question,
                       ui::Yes | ui::No) != ui::Yes) {
        return;
    }
    // Makes sure that the row to be deleted comes from the side asked for, as in abreTerminal.
    if (terminais.tipo() != tipo || !terminais.Q_Terminais.isActive()) {
        terminais.abrir(tipo);
    }
    terminais.excluir();  // written at once; the station's products go with it
}

// This handler and the five below only fix the side, "E" or "S", and for the first four whether
// the station is new (true) or the selected one (false).
void TF_LinhaProducaoDetalheProcesso::btnIncluirTerminaisEntradaClick() {
    abreTerminal(QStringLiteral("E"), true);
}

void TF_LinhaProducaoDetalheProcesso::btnIncluirTerminaisSaidaClick() {
    abreTerminal(QStringLiteral("S"), true);
}

void TF_LinhaProducaoDetalheProcesso::btnAlterarTerminalEntradaClick() {
    abreTerminal(QStringLiteral("E"), false);
}

void TF_LinhaProducaoDetalheProcesso::btnAlterarTerminalSaidaClick() {
    abreTerminal(QStringLiteral("S"), false);
}

void TF_LinhaProducaoDetalheProcesso::btnExcluirTerminaisEntradaClick() {
    excluiTerminal(QStringLiteral("E"));
}

void TF_LinhaProducaoDetalheProcesso::btnExcluirTerminaisSaidaClick() {
    excluiTerminal(QStringLiteral("S"));
}

}  // namespace velta::production_line
