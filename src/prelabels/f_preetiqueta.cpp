/*
 * Runs the pre-label screen around one shared state, the current row of Q_Empresa, which the
 * balance query and the quantity button read through linha(). The constructor builds the widgets
 * and queries, FormCreate makes the two generation screens, and FormShow loads the lines, the port
 * proposals and the first balance. Choosing a line moves that row first and then refreshes
 * whatever depends on it. A generation screen opens modally once a port text is present, and the
 * port's status is read again when it closes.
 */
#include "prelabels/f_preetiqueta.h"

#include "data/errors.h"
#include "frame/screen_registry.h"
#include "frame/shared_routines.h"
#include "labels/printer_status.h"
#include "prelabels/f_preetiqueta_produto.h"
#include "prelabels/f_preetiqueta_quantidade.h"
#include "prelabels/port_ini.h"
#include "prelabels/prelabel_sql.h"
#include "ui/db_grid.h"
#include "ui/dialog_service.h"
#include "ui/exception_handler.h"
#include "ui/handlers.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::prelabels {

namespace {

const QString kIdLinha = QStringLiteral("ID_LINHA_PRODUCAO");

ui::GridColumn contagem(const char* field, const QString& caption) {
    ui::GridColumn c = ui::GridColumn::of(QString::fromLatin1(field), caption, 84);
    c.displayFormat = QStringLiteral(",0");
    c.readOnly = true;
    return c;
}

}  // namespace

// The label programs travel as one parameter, joined by line feeds. If no screen is created the
// call ends without a message; otherwise the unique_ptr keeps the screen alive until the modal run
// returns and then frees it.
void mostrarPrevia(QWidget* parent, const PreviaPreEtiqueta& previa) {
    std::unique_ptr<QWidget> tela =
        frame::createScreen(QStringLiteral("VisualizarEtiqueta"), parent,
                            {{QStringLiteral("PROGRAMA"), previa.programas.join(QLatin1Char('\n'))},
                             {QStringLiteral("RESOLUCAO"), previa.resolucao},
                             {QStringLiteral("TITULO"), previa.descricao}});
    if (tela) {
        ui::showModal(tela.get());
    }
}

// DS_Linha takes the address of Q_Empresa, so Q_Empresa must stay declared before it in the class.
TF_PreEtiqueta::TF_PreEtiqueta(QWidget* parent)
    : TF_EntryGrid5(parent), Q_Empresa(QStringLiteral("Data_Base")), DS_Linha(this, &Q_Empresa) {
    setObjectName(QStringLiteral("F_PreEtiqueta"));
    Q_Empresa.setSql(sql::linhas());
    MainTable.setSql(sql::saldo());
    // The template's show step opens the balance before a line is chosen: no line, no rows.
    MainTable.param(QStringLiteral("id_linha_producao")).setNull();

    auto* top = new QHBoxLayout;
    auto* lblLinha = new QLabel(this);
    lblLinha->setObjectName(QStringLiteral("lblLinha"));
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(260);
    auto* lblPorta = new QLabel(this);
    lblPorta->setObjectName(QStringLiteral("lblPorta"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({"PRN", "TSPRN", "LPT1", "LPT2", "LPT3", "LPT4", "COM1", "COM2", "COM3", "COM4"});
    // Adding items to an empty combo box selects the first one. Without this reset and the empty
    // text, "PRN" would look chosen and exigirPorta would let it pass.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    ComboBox1->setMinimumWidth(220);
    top->addWidget(lblLinha);
    top->addWidget(DBLookupComboBox1, 1);
    top->addSpacing(12);
    top->addWidget(lblPorta);
    top->addWidget(ComboBox1, 1);
    // Where the operator prints: the chosen port's last status, and the workstation's printers.
    lblStatusPorta = new QLabel(this);
    lblStatusPorta->setObjectName(QStringLiteral("lblStatusPorta"));
    btnImpressoras = new QToolButton(this);
    btnImpressoras->setObjectName(QStringLiteral("btnImpressoras"));
    top->addWidget(lblStatusPorta);
    top->addWidget(btnImpressoras);
    Body->addLayout(top);

    cxGrid1 = new ui::DBGrid(this, &DS_MainTable);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // Grouped by family (a hidden column, groups always expanded).
    ui::GridColumn familia = ui::GridColumn::of(QStringLiteral("DESC_FAMILIA"), tr("Família"));
    familia.group = true;
    familia.readOnly = true;
    ui::GridColumn produto = ui::GridColumn::of(QStringLiteral("CODIGO_PRODUTO"), tr("Produto"), 80);
    produto.readOnly = true;
    ui::GridColumn descricao = ui::GridColumn::of(QStringLiteral("DESC_PRODUTO"), tr("Descrição"), 240);
    descricao.readOnly = true;
    cxGrid1->setColumns({familia, produto, descricao, contagem("SOBRAS", tr("Sobra")),
                         contagem("GERADAS_HOJE", tr("Geradas Hoje")),
                         contagem("CONSUMIDAS", tr("Consumidas")), contagem("TOTAL", tr("Total")),
                         contagem("SALDO", tr("Saldo"))});
    cxGrid1->setReadOnly(true);
    cxGrid1->view()->setTabKeyNavigation(false);  // Tab leaves the balance for the commands
    Body->addWidget(cxGrid1, 1);

    ui::connectHandler(B_Pesquisa_Principal, &QToolButton::clicked, this,
                       &TF_PreEtiqueta::B_Pesquisa_PrincipalClick);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so filling the list in
    // preencherLinhas doesn't start a reload.
    ui::connectHandler(DBLookupComboBox1, &QComboBox::activated, this,
                       &TF_PreEtiqueta::DBLookupComboBox1CloseUp);
    // Unlike activated, this signal also follows text set by code, so the port loaded in FormShow
    // updates the status label too.
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { mostrarStatusPorta(); });
    connect(btnImpressoras, &QToolButton::clicked, this, [this] {
        ui::guarded([&] {
            if (std::unique_ptr<QWidget> tela = frame::createScreen(QStringLiteral("Impressoras"), this)) {
                ui::showModal(tela.get());
            }
            // Closing the printers screen leaves the port text unchanged, so editTextChanged
            // doesn't fire and the status has to be read again here.
            mostrarStatusPorta();
        });
    });
    // The commands are reached with Tab too, after the line, the port and the balance.
    for (QToolButton* b : {B_Localiza, B_Pesquisa_Principal, B_Filtro, B_Sair}) {
        b->setFocusPolicy(Qt::TabFocus);
    }
    // Each call places its second widget right after its first, so the pairs form one chain and
    // must stay in this sequence.
    setTabOrder(DBLookupComboBox1, ComboBox1);
    setTabOrder(ComboBox1, btnImpressoras);
    setTabOrder(btnImpressoras, cxGrid1->view());
    setTabOrder(cxGrid1->view(), B_Localiza);
    setTabOrder(B_Localiza, B_Pesquisa_Principal);
    setTabOrder(B_Pesquisa_Principal, B_Filtro);
    setTabOrder(B_Filtro, B_Sair);
    // Comes last because it writes to the buttons, the labels and the port status, which must
    // exist by then.
    retranslate();
}

TF_PreEtiqueta::~TF_PreEtiqueta() {
    // Runs before the members are destroyed. Left to Qt's parent clean-up, the generation screens
    // would outlive Q_Empresa, since the base class deletes children after the members are gone.
    ui::guarded([&] { FormDestroy(); });
}

void TF_PreEtiqueta::retranslate() {
    TF_EntryGrid5::retranslate();
    setWindowTitle(tr("Pré Etiqueta"));
    // The two captions are locals of the constructor, so they are found again by object name; the
    // names here must match those set there.
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblLinha"))) {
        l->setText(tr("Linha"));
    }
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblPorta"))) {
        l->setText(tr("Porta"));
    }
    B_Pesquisa_Principal->setText(tr("Etiqueta &Produto"));
    B_Filtro->setText(tr("Etiqueta &Quantidade"));
    btnImpressoras->setText(tr("Impressoras"));
    btnImpressoras->setToolTip(tr("As impressoras da estação e o último status de cada uma"));
    mostrarStatusPorta();
}

void TF_PreEtiqueta::FormCreate() {
    TF_EntryGrid5::FormCreate();
    F_PreEtiquetaQuantidade = ui::Form::make<TF_PreEtiquetaQuantidade>(this);
    F_PreEtiquetaProduto = ui::Form::make<TF_PreEtiquetaProduto>(this);
    B_Pesquisa_Principal->setVisible(true);
    // Stays disabled until atualizarBotaoQuantidade has a line record to decide from.
    B_Filtro->setEnabled(false);
}

void TF_PreEtiqueta::FormDestroy() {
    // The generation screens live exactly as long as this one.
    delete F_PreEtiquetaProduto;
    // With the pointers cleared, a second run deletes null, which does nothing.
    F_PreEtiquetaProduto = nullptr;
    delete F_PreEtiquetaQuantidade;
    F_PreEtiquetaQuantidade = nullptr;
}

void TF_PreEtiqueta::FormShow() {
    TF_EntryGrid5::FormShow();
    B_Novo->setVisible(false);
    B_Altera->setVisible(false);
    B_Exclui->setVisible(false);
    B_Print->setVisible(false);

    // Reopening reads the user's lines afresh on each show. The list and the quantity button come
    // after it because both depend on the open query and its current row.
    Q_Empresa.close();
    Q_Empresa.open();
    Q_Empresa.first();
    preencherLinhas();
    atualizarBotaoQuantidade();

    resize(670, height());
    setWindowState(windowState() | Qt::WindowMaximized);

    propostasDaEstacao();
    // The workstation's default port: ".\PORT.INI" of the process's current folder.
    bool exists = false;
    // The flag decides, not the text: an existing file with an empty port clears the field, while
    // a missing file leaves the field as it was.
    const QString porta = readPortIni(QDir::current().filePath(QString::fromLatin1(kPortIniFile)), &exists);
    if (exists) {
        ComboBox1->setEditText(porta);
    }
    B_LocalizaClick();
}

void TF_PreEtiqueta::preencherLinhas() {
    DBLookupComboBox1->clear();
    if (!Q_Empresa.isActive()) {
        return;
    }
    // The items are added in record order, so the record number serves as the item index and the
    // box shows the query's current line.
    const int current = Q_Empresa.recNo();
    const int desc = Q_Empresa.fieldByName(QStringLiteral("DESCRICAO")).index();
    const int id = Q_Empresa.fieldByName(kIdLinha).index();
    for (int row = 0; row < Q_Empresa.recordCount(); ++row) {
        // The line id goes along as item data; DBLookupComboBox1CloseUp uses it to find the record
        // again.
        DBLookupComboBox1->addItem(Q_Empresa.valueAt(row, desc).toString(),
                                   QVariant(static_cast<qlonglong>(Q_Empresa.valueAt(row, id).toInt())));
    }
    DBLookupComboBox1->setCurrentIndex(current);
}

data::Variant TF_PreEtiqueta::linha(const QString& fieldName) {
    // Checked before fieldByName, so callers get a null value instead of touching a closed or
    // empty query.
    if (!Q_Empresa.isActive() || Q_Empresa.isEmpty()) {
        return {};
    }
    return Q_Empresa.fieldByName(fieldName).value();
}

LinhaPreEtiqueta TF_PreEtiqueta::linhaPreEtiqueta() {
    return LinhaPreEtiqueta::from([this](const QString& campo) { return linha(campo); });
}

QString TF_PreEtiqueta::portaImpressora() const {
    return ComboBox1->currentText().trimmed();
}

void TF_PreEtiqueta::atualizarBotaoQuantidade() {
    B_Filtro->setEnabled(linhaPreEtiqueta().usaQuantidade);
}

void TF_PreEtiqueta::clickLocaliza() {
    if (B_Localiza->isEnabled()) {
        B_LocalizaClick();
    }
}

void TF_PreEtiqueta::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    MainTable.close();
    // Set between close and open so that the rows are read for the line that is current now.
    MainTable.param(QStringLiteral("id_linha_producao")).setValue(linha(kIdLinha).toInt());
    MainTable.open();
}

void TF_PreEtiqueta::DBLookupComboBox1CloseUp() {
    const int index = DBLookupComboBox1->currentIndex();
    if (index >= 0) {
        // The record is found by its key, not by its position in the list. This must precede the
        // two steps below, since both read the current row of Q_Empresa.
        Q_Empresa.locate(
            kIdLinha,
            data::Variant(static_cast<std::int64_t>(DBLookupComboBox1->itemData(index).toLongLong())));
    }
    atualizarBotaoQuantidade();
    if (B_Localiza->isEnabled()) {
        B_LocalizaClick();
    }
}

// Besides the fixed proposals, the printer ports of the workstation's weighing stations.
void TF_PreEtiqueta::propostasDaEstacao() {
    data::Query q(QStringLiteral("Data_Base"));
    q.setSql(
        QStringLiteral("select distinct porta_impressora from velta_pcp.parametro_balanca"
                       " where estacao = :estacao and porta_impressora is not null order by 1"));
    q.param(QStringLiteral("estacao")).setString(frame::NomeEstacao());
    q.open();
    // The typed port is kept and put back after the loop, so adding proposals can't change the
    // user's choice.
    const QString texto = ComboBox1->currentText();
    for (q.first(); !q.eof(); q.next()) {
        const QString porta = q.field(0).asString().trimmed();
        // The text is trimmed after the SQL distinct, so "COM1 " and "COM1" arrive as two rows but
        // add nothing, as COM1 is already proposed. The same test keeps a second show from
        // repeating entries. It is case-sensitive: "com1" would be added.
        if (!porta.isEmpty() && ComboBox1->findText(porta) < 0) {
            ComboBox1->addItem(porta);
        }
    }
    ComboBox1->setEditText(texto);
}

// A network printer's last status as the label engine or the printers screen last saw it; other
// routes have none.
void TF_PreEtiqueta::mostrarStatusPorta() {
    const QString porta = portaImpressora();
    if (!porta.startsWith(QLatin1String("socket://"), Qt::CaseInsensitive)) {
        lblStatusPorta->clear();
        lblStatusPorta->setToolTip(QString());
        return;
    }
    const std::optional<labels::PrinterStatusEntry> status = labels::lastPrinterStatus(porta);
    // No entry means that this port has no known status yet; the label then says so and the
    // tooltip stays empty.
    lblStatusPorta->setText(status ? labels::statusName(*status) : tr("Não consultada"));
    lblStatusPorta->setToolTip(status ? labels::statusSentence(*status) : QString());
}

void TF_PreEtiqueta::exigirPorta() {
    if (ComboBox1->currentText().isEmpty()) {
        ui::messageDlg(tr("A porta de impressão não foi selecionada!"), ui::MsgIcon::Error, ui::Ok);
        // The user has already seen the message; the exception ends the click handler before it
        // reaches showModal.
        throw data::SilentAbort();
    }
}

void TF_PreEtiqueta::B_Pesquisa_PrincipalClick() {
    exigirPorta();
    // The line id is handed over before the screen opens, so each opening works with the line
    // chosen at that moment.
    F_PreEtiquetaProduto->setLinhaProducao(linha(kIdLinha).toFloat());
    ui::showModal(F_PreEtiquetaProduto);
    // showModal returns when the screen closes, so this picks up a status that changed while it
    // was open.
    mostrarStatusPorta();
}

void TF_PreEtiqueta::B_FiltroClick() {
    // The template's filter dialog is not used here: the button opens the quantity screen.
    exigirPorta();
    ui::showModal(F_PreEtiquetaQuantidade);
    mostrarStatusPorta();
}

}  // namespace velta::prelabels
