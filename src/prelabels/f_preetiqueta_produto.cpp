/*
 * Plans and prints the pre-labels of one production line for a chosen day. A refresh checks the
 * margin, opens the product list in MainTable with margin, line and date as parameters, and turns
 * printing on when rows came back. In pieces mode, moving between products reopens Q_QtdePecas for
 * the current product, and a change to those rows is written at once and summed into the product's
 * GERAR. Printing walks the ticked rows twice, first to count labels for the confirmation and then
 * to send them. vAtualiza gates the pieces work: while it is false, scrolling MainTable leaves the
 * pieces list alone.
 */
#include "prelabels/f_preetiqueta_produto.h"

#include "data/errors.h"
#include "frame/db_routines.h"
#include "prelabels/destaque.h"
#include "prelabels/f_preetiqueta.h"
#include "prelabels/margin.h"
#include "prelabels/prelabel_sql.h"
#include "ui/db_grid.h"
#include "ui/dialog_service.h"
#include "ui/exception_handler.h"
#include "ui/handlers.h"
#include "ui/scoped.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdint>
#include <limits>

#include <cmath>

namespace velta::prelabels {

namespace {

const QString kSel = QStringLiteral("SEL");
const QString kGerar = QStringLiteral("GERAR");
const QString kImpressas = QStringLiteral("IMPRESSAS");
const QString kSequencialProduto = QStringLiteral("SEQUENCIAL_PRODUTO");
const QString kQuantidadePecas = QStringLiteral("QUANTIDADE_PECAS");
const QString kQuantidadeEtiquetas = QStringLiteral("QUANTIDADE_ETIQUETAS");
// The pieces grid's cells: a lighter tint than the product list's.
const QColor kTintaPecas(0xE4, 0xEE, 0xFA);

// Builds a read-only column. With the default empty format no display format is given, as for the
// code and description columns.
ui::GridColumn coluna(const char* field, const QString& caption, int width, const char* format = "") {
    ui::GridColumn c = ui::GridColumn::of(QString::fromLatin1(field), caption, width);
    c.displayFormat = QString::fromLatin1(format);
    c.readOnly = true;
    return c;
}

// The object name is set here but the caption is not: retranslate() fills it in, so a new button
// needs a line there too.
QToolButton* botao(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

}  // namespace

// The base class supplies MainTable, while the pieces query is a member of this class.
// DS_QtdePecas takes the address of Q_QtdePecas, which the header declares first, so the query is
// already built when its data source receives it.
TF_PreEtiquetaProduto::TF_PreEtiquetaProduto(TF_PreEtiqueta* owner)
    : TF_EntryGrid5(owner), DS_QtdePecas(this, &Q_QtdePecas), owner_(owner) {
    setObjectName(QStringLiteral("F_PreEtiquetaProduto"));
    // The query keeps the address of the database object, so base() has to return a reference to a
    // lasting object and not a temporary.
    Q_QtdePecas.setDatabase(&base());
    MainTable.setSql(sql::produtos());
    Q_QtdePecas.setSql(sql::pecas());
    Up_QtdePecas.insertSql = QStringList{sql::pecasInsert()};
    Up_QtdePecas.modifySql = QStringList{sql::pecasModify()};
    Up_QtdePecas.deleteSql = QStringList{sql::pecasDelete()};
    // With cached updates a post stays in memory until applyUpdates() runs the insert, modify or
    // delete statement set above. The after-post and after-delete handlers do that, so without
    // them the edits would never reach the database.
    Q_QtdePecas.setCachedUpdates(true);
    Q_QtdePecas.setUpdateObject(&Up_QtdePecas);

    // Date, margin and refresh.
    auto* top = new QHBoxLayout;
    auto* lblData = new QLabel(this);
    lblData->setObjectName(QStringLiteral("lblData"));
    cxDateEdit1 = new QDateEdit(this);
    cxDateEdit1->setObjectName(QStringLiteral("cxDateEdit1"));
    cxDateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cxDateEdit1->setCalendarPopup(true);
    auto* lblMargem = new QLabel(this);
    lblMargem->setObjectName(QStringLiteral("lblMargem"));
    edtmargem = new QLineEdit(QStringLiteral("10"), this);
    edtmargem->setObjectName(QStringLiteral("edtmargem"));
    edtmargem->setMaximumWidth(80);
    btnatualizar = botao(this, "btnatualizar");
    top->addWidget(lblData);
    top->addWidget(cxDateEdit1);
    top->addWidget(btnatualizar);
    top->addSpacing(12);
    top->addWidget(lblMargem);
    top->addWidget(edtmargem);
    top->addStretch(1);
    Body->addLayout(top);

    // Products on the left, the pieces panel on the right.
    auto* middle = new QHBoxLayout;
    cxGrid1 = new ui::DBGrid(this, &DS_MainTable);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setEditing(true);  // "Gerar" in count mode; the other columns are read-only
    middle->addWidget(cxGrid1, 3);

    pnQuantidadePecas = new QGroupBox(this);
    pnQuantidadePecas->setObjectName(QStringLiteral("pnQuantidadePecas"));
    auto* pecasLayout = new QVBoxLayout(pnQuantidadePecas);
    pnlRigth = new QWidget(pnQuantidadePecas);
    pnlRigth->setObjectName(QStringLiteral("pnlRigth"));
    auto* pecasBotoes = new QHBoxLayout(pnlRigth);
    pecasBotoes->setContentsMargins(0, 0, 0, 0);
    btnAdicionar = botao(pnlRigth, "btnAdicionar");
    btnExcluir = botao(pnlRigth, "btnExcluir");
    pecasBotoes->addWidget(btnAdicionar);
    pecasBotoes->addWidget(btnExcluir);
    pecasBotoes->addStretch(1);
    pecasLayout->addWidget(pnlRigth);
    cxGridPecas = new ui::DBGrid(pnQuantidadePecas, &DS_QtdePecas);
    cxGridPecas->setObjectName(QStringLiteral("cxGridPecas"));
    cxGridPecas->setEditing(true);  // pieces and labels are typed in; each cell edit posts
    pecasLayout->addWidget(cxGridPecas, 1);
    middle->addWidget(pnQuantidadePecas, 1);
    Body->addLayout(middle, 1);

    // Selection buttons.
    auto* bottom = new QHBoxLayout;
    b_SelecionarTodos = botao(this, "b_SelecionarTodos");
    b_DesmarcarTodos = botao(this, "b_DesmarcarTodos");
    b_InverterSelecao = botao(this, "b_InverterSelecao");
    b_InverterSelecao->setVisible(false);
    bottom->addWidget(b_SelecionarTodos);
    bottom->addWidget(b_DesmarcarTodos);
    bottom->addWidget(b_InverterSelecao);
    bottom->addStretch(1);
    lblAndamento = new LinhaAndamento(this);
    bottom->addWidget(lblAndamento);
    Body->addLayout(bottom);
    // Refreshes the progress line from the whole list of followed print runs, so several runs can
    // be reported together and not just the latest.
    reporter_.aoAndar = [this] { lblAndamento->mostrar(emissoes_); };

    B_Visualizar = botao(this, "B_Visualizar");
    ToolBar->addWidget(B_Visualizar);

    auto on = [this](QToolButton* b, void (TF_PreEtiquetaProduto::*handler)()) {
        ui::connectHandler(b, &QToolButton::clicked, this, handler);
    };
    on(btnatualizar, &TF_PreEtiquetaProduto::btnatualizarClick);
    on(B_Visualizar, &TF_PreEtiquetaProduto::B_VisualizarClick);
    on(btnAdicionar, &TF_PreEtiquetaProduto::btnAdicionarClick);
    on(btnExcluir, &TF_PreEtiquetaProduto::btnExcluirClick);
    on(b_SelecionarTodos, &TF_PreEtiquetaProduto::b_SelecionarTodosClick);
    on(b_DesmarcarTodos, &TF_PreEtiquetaProduto::b_DesmarcarTodosClick);
    on(b_InverterSelecao, &TF_PreEtiquetaProduto::b_InverterSelecaoClick);
    ui::connectHandler(cxDateEdit1, &QDateEdit::dateChanged, this,
                       &TF_PreEtiquetaProduto::cxDateEdit1PropertiesEditValueChanged);

    // These hooks also fire when code moves or edits the queries, not just the user. The printing
    // loops depend on this: stepping MainTable is what loads the pieces of the next product.
    hooks_.connect(MainTable.afterScroll, [this](data::Query&) { MainTableAfterScroll(); });
    hooks_.connect(Q_QtdePecas.afterOpen, [this](data::Query&) { Q_QtdePecasAfterOpen(); });
    hooks_.connect(Q_QtdePecas.onNewRecord, [this](data::Query&) { Q_QtdePecasNewRecord(); });
    hooks_.connect(Q_QtdePecas.beforePost, [this](data::Query&) { Q_QtdePecasBeforePost(); });
    hooks_.connect(Q_QtdePecas.afterPost, [this](data::Query&) { Q_QtdePecasAfterPost(); });
    hooks_.connect(Q_QtdePecas.afterDelete, [this](data::Query&) { Q_QtdePecasAfterDelete(); });

    // Both travel as 32-bit integers: the label's qtdPC and the count of pre-labels to make.
    ui::GridColumn pecas = ui::GridColumn::of(kQuantidadePecas, tr("Peças"), 70);
    ui::GridColumn etiquetas = ui::GridColumn::of(kQuantidadeEtiquetas, tr("Etiquetas"), 70);
    pecas.wholeNumbers = etiquetas.wholeNumbers = true;
    pecas.maximum = etiquetas.maximum = std::numeric_limits<std::int32_t>::max();
    pecas.background = etiquetas.background = kTintaPecas;
    cxGridPecas->setColumns({pecas, etiquetas});
    tamanho_ = new TamanhoTela(this, cxGrid1, 420);
    // Has to come after the widgets are built, because retranslate() uses the button and group box
    // pointers without checking them.
    retranslate();
}

// An exception leaving a destructor would end the program, so the closing step runs inside
// guarded(). The hooks capture this and are cut while the members they use still exist.
TF_PreEtiquetaProduto::~TF_PreEtiquetaProduto() {
    ui::guarded([&] { FormDestroy(); });
    hooks_.disconnectAll();
}

void TF_PreEtiquetaProduto::retranslate() {
    TF_EntryGrid5::retranslate();
    setWindowTitle(tr("Pré Etiqueta Produto"));
    // The two labels have no member pointer, so they are found again by the object name given in
    // the constructor. Renaming one there without changing it here would leave it with no text.
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblData"))) {
        l->setText(tr("Data"));
    }
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblMargem"))) {
        l->setText(tr("Margem (%)"));
    }
    btnatualizar->setText(tr("Atualizar"));
    pnQuantidadePecas->setTitle(tr("Quantidades Peças"));
    btnAdicionar->setText(tr("Adicionar"));
    btnExcluir->setText(tr("Excluir"));
    b_SelecionarTodos->setText(tr("Selecionar Todos"));
    b_SelecionarTodos->setToolTip(tr("Selecionar Todos"));
    b_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    b_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    b_InverterSelecao->setText(tr("Inverter Seleção"));
    b_InverterSelecao->setToolTip(tr("Inverter Seleção"));
    B_Print->setText(tr("Imprimir"));
    B_Visualizar->setText(tr("Visualizar Etiqueta"));
    B_Visualizar->setToolTip(tr("A etiqueta do produto selecionado, como a impressão a faria"));
}

// Must be called before a refresh: the key starts at 0 and is passed as it stands to the product
// query and to the printed line.
void TF_PreEtiquetaProduto::setLinhaProducao(double idLinhaProducao) {
    idLinhaProducao_ = idLinhaProducao;
}

data::Database& TF_PreEtiquetaProduto::base() const {
    return data::Database::byAlias(QStringLiteral("Data_Base"));
}

// Takes the owner's line record afresh on each call and replaces its id with this screen's key.
// The key is held as a double and the cast drops any fraction, so 12.0 becomes 12.
LinhaPreEtiqueta TF_PreEtiquetaProduto::linhaPreEtiqueta() const {
    LinhaPreEtiqueta linha = owner_->linhaPreEtiqueta();
    linha.id = static_cast<std::int64_t>(idLinhaProducao_);
    return linha;
}

bool TF_PreEtiquetaProduto::modoPecas() const {
    return linhaPreEtiqueta().modoPecas;
}

// Reads the date box at the moment of the call, not the date the open list was loaded with. This
// is why a date change in pieces mode has to close both lists.
data::DateTime TF_PreEtiquetaProduto::dataProgramacao() const {
    return data::DateTime::fromQDate(cxDateEdit1->date());
}

// Leaves both lists closed and the print buttons off until the user refreshes. The product grid's
// columns are built here and not in retranslate(), because GERAR depends on the mode: typed in
// count mode, read-only in pieces mode.
void TF_PreEtiquetaProduto::FormShow() {
    // The template's show step does not run here: the lists stay closed until asked for.
    vAtualiza = false;
    MainTable.close();
    Q_QtdePecas.close();
    // Setting today's date would otherwise fire dateChanged and run the date handler in the middle
    // of the setup. The block lasts until the method ends.
    const QSignalBlocker block(cxDateEdit1);
    cxDateEdit1->setDate(frame::DataHoraServidor().date());
    vAtualiza = true;

    const bool pecas = modoPecas();
    ui::GridColumn sel = ui::GridColumn::of(kSel, QStringLiteral(" "), 28);  // a check box, no caption
    sel.checkBox = true;
    // Grouped by family (a hidden column, groups always expanded).
    ui::GridColumn familia = ui::GridColumn::of(QStringLiteral("DESC_FAMILIA"), tr("Família"));
    familia.group = true;
    familia.readOnly = true;
    ui::GridColumn gerar = ui::GridColumn::of(kGerar, tr("Gerar"), 70);
    gerar.displayFormat = QStringLiteral(",0");
    gerar.readOnly = pecas;
    gerar.wholeNumbers = true;  // a count of pre-labels
    gerar.maximum = std::numeric_limits<std::int32_t>::max();
    if (!pecas) {  // in pieces mode the count follows the pieces list and loses its highlight
        gerar.background = kDestaqueGerar;
        gerar.bold = true;
    }
    cxGrid1->setColumns({sel, familia, coluna("CODIGO_PRODUTO", tr("Produto"), 80),
                         coluna("DESC_PRODUTO", tr("Descrição"), 240),
                         coluna("QUANTIDADE_PRODUZIR", tr("Programado"), 90, ",0.00"),
                         coluna("UNIDADE", tr("Un"), 40), coluna("PESO_MEDIO", tr("Peso"), 70, ",0.000"),
                         coluna("EXISTENTES", tr("Existentes"), 80, ",0"),
                         coluna("SUGERIDO", tr("Sugerido"), 80, ",0"), gerar,
                         coluna("IMPRESSAS", tr("Impressos"), 80, ",0")});
    pnQuantidadePecas->setVisible(pecas);
    pnlRigth->setEnabled(false);
    btnAdicionar->setEnabled(false);
    btnExcluir->setEnabled(false);
    B_Novo->setVisible(false);
    B_Altera->setVisible(false);
    B_Exclui->setVisible(false);
    B_Filtro->setVisible(false);
    B_Localiza->setVisible(false);
    B_Print->setVisible(true);
    B_Print->setEnabled(false);
    B_Visualizar->setEnabled(false);
    tamanho_->abrir();
}

// Checks the margin before anything is closed, so an empty or non-numeric text leaves the current
// list as it was. An empty text gets its own message, and the SilentAbort then ends the click.
void TF_PreEtiquetaProduto::btnatualizarClick() {
    edtmargem->setFocus();
    if (edtmargem->text().isEmpty()) {
        ui::messageDlg(tr("Preencher margem com valor numérico!"), ui::MsgIcon::Warning, ui::Ok);
        throw data::SilentAbort();
    }
    parseMargin(edtmargem->text());  // a text that is no number fails with the conversion error
    atualizarProdutos();
    // Opening the list kept the scroll handler from loading pieces, so the first product's pieces
    // are loaded here. calcularGerar() then rewrites GERAR on the current row alone.
    if (modoPecas()) {
        sincronizarPecas();
        calcularGerar();
    }
    B_Print->setEnabled(MainTable.isActive() && !MainTable.isEmpty());
    B_Visualizar->setEnabled(B_Print->isEnabled());
}

// The query is closed, given its three parameters and opened again, so the rows always match the
// margin, line and date on the screen at this moment.
void TF_PreEtiquetaProduto::atualizarProdutos() {
    const double margem = parseMargin(edtmargem->text());
    MainTable.close();
    MainTable.param(QStringLiteral("margem")).setFloat(margem);
    MainTable.param(QStringLiteral("id_linha_producao"))
        .setValue(static_cast<std::int64_t>(idLinhaProducao_));
    MainTable.param(QStringLiteral("data_programacao")).setDate(dataProgramacao());
    const ui::ScopedValue once(vAtualiza,
                               false);  // the pieces of the first product are prepared once, after opening
    MainTable.open();
}

void TF_PreEtiquetaProduto::MainTableAfterOpen() {
    TF_EntryGrid5::MainTableAfterOpen();
    // Adding needs a product to attach the new row to, so the panel and the add button follow
    // whether the product list has rows. Deleting also needs a pieces row, which
    // estadoBotoesPecas() checks.
    if (modoPecas()) {
        const bool produtos = MainTable.isActive() && !MainTable.isEmpty();
        pnlRigth->setEnabled(produtos);
        btnAdicionar->setEnabled(produtos);
        estadoBotoesPecas();
    }
}

// Called after either list opens, because the two open at different times and the delete button
// depends on both. With products loaded but no pieces rows the button stays off.
void TF_PreEtiquetaProduto::estadoBotoesPecas() {
    const bool produtos = MainTable.isActive() && !MainTable.isEmpty();
    const bool pecas = Q_QtdePecas.isActive() && !Q_QtdePecas.isEmpty();
    btnExcluir->setEnabled(produtos && pecas);
}

void TF_PreEtiquetaProduto::MainTableAfterScroll() {
    sincronizarPecas();
}

// Loads the pieces of the current product for the chosen day. MainTable must be open and standing
// on a row, since the product key is read from it.
void TF_PreEtiquetaProduto::abrirPecas() {
    Q_QtdePecas.close();
    Q_QtdePecas.param(QStringLiteral("sequencial_produto"))
        .setValue(MainTable.fieldByName(kSequencialProduto).asInteger());
    Q_QtdePecas.param(QStringLiteral("data_programacao")).setDate(dataProgramacao());
    Q_QtdePecas.open();
}

// Brings the pieces list in line with the current product. It does nothing while vAtualiza is
// false, in count mode, without a product row, or when the product key is below 1.
void TF_PreEtiquetaProduto::sincronizarPecas() {
    if (!vAtualiza || !MainTable.isActive() || MainTable.isEmpty() || !modoPecas()) {
        return;
    }
    const std::int64_t produto = MainTable.fieldByName(kSequencialProduto).asInteger();
    if (produto < 1) {
        return;
    }
    abrirPecas();
    // The first opening tells whether the day already has pieces, and that answer is passed on.
    // When the call returns true the list is read a second time, so that the grid shows the rows
    // as they now stand in the database.
    if (prepararPecasDoDia(base(), produto, dataProgramacao(), Q_QtdePecas.isEmpty())) {
        abrirPecas();
    }
}

void TF_PreEtiquetaProduto::Q_QtdePecasAfterOpen() {
    estadoBotoesPecas();
}

// Sums the label counts of the pieces list into GERAR of the current product. The pieces per label
// are not multiplied in: rows of 10 pieces with 3 labels and 5 pieces with 2 labels give 5. With
// an empty pieces list it returns early and GERAR is not touched.
void TF_PreEtiquetaProduto::calcularGerar() {
    if (!modoPecas() || !MainTable.isActive() || MainTable.isEmpty() || !Q_QtdePecas.isActive() ||
        Q_QtdePecas.isEmpty()) {
        return;
    }
    // The loop runs to the end of the list, so the current row's key is kept to find the row again
    // afterwards. After a post this is already the fresh key set by the before-post handler.
    const data::Variant atual = Q_QtdePecas.fieldByName(QStringLiteral("ID_PRODUTO_PECAS")).value();
    const ui::ControlsDisabled quiet(Q_QtdePecas);
    double soma = 0;
    for (Q_QtdePecas.first(); !Q_QtdePecas.eof(); Q_QtdePecas.next()) {
        soma += Q_QtdePecas.fieldByName(kQuantidadeEtiquetas).asFloat();
    }
    MainTable.edit();
    MainTable.fieldByName(kGerar).setValue(soma);
    MainTable.post();
    Q_QtdePecas.locate(QStringLiteral("ID_PRODUTO_PECAS"), atual);
}

// Ties the new row to the current product and day. The date is cut to the start of the day, so no
// time of day is stored with it. The label count gets no default here.
void TF_PreEtiquetaProduto::Q_QtdePecasNewRecord() {
    Q_QtdePecas.fieldByName(kSequencialProduto).setValue(MainTable.fieldByName(kSequencialProduto).value());
    Q_QtdePecas.fieldByName(QStringLiteral("DATA_PROGRAMACAO")).setValue(dataProgramacao().startOfDay());
    Q_QtdePecas.fieldByName(kQuantidadePecas).setValue(0);
}

void TF_PreEtiquetaProduto::Q_QtdePecasBeforePost() {
    // Every post takes a fresh key, an edit too (the update moves the row to it).
    Q_QtdePecas.fieldByName(QStringLiteral("ID_PRODUTO_PECAS")).setValue(novaChavePecas(base()));
}

// Writes the cached change first, then clears the cache so that the same row is not sent again
// with the next post, and last recalculates GERAR from the list.
void TF_PreEtiquetaProduto::Q_QtdePecasAfterPost() {
    Q_QtdePecas.applyUpdates();
    Q_QtdePecas.commitUpdates();
    calcularGerar();
}

void TF_PreEtiquetaProduto::Q_QtdePecasAfterDelete() {
    Q_QtdePecas.applyUpdates();
    Q_QtdePecas.commitUpdates();
    calcularGerar();
}

void TF_PreEtiquetaProduto::btnAdicionarClick() {
    btnAdicionar->setEnabled(true);
    btnExcluir->setEnabled(true);
    cxGridPecas->setFocus();
    cxGridPecas->setSelectedColumn(0);
    // append() needs an open list, and it is closed when no scroll or refresh has loaded it. The
    // new row's product and date then come from the new-record handler.
    if (!Q_QtdePecas.isActive()) {
        abrirPecas();
    }
    Q_QtdePecas.append();
}

void TF_PreEtiquetaProduto::btnExcluirClick() {
    if (ui::messageDlg(tr("Deseja excluir o registro?"), ui::MsgIcon::Information, ui::Yes | ui::No) ==
        ui::Yes) {
        // The after-delete handler writes the deletion and updates GERAR, so nothing more is
        // needed here than the button states below, which are set for either answer.
        Q_QtdePecas.remove();
    }
    btnExcluir->setEnabled(Q_QtdePecas.isActive() && !Q_QtdePecas.isEmpty());
    btnAdicionar->setEnabled(MainTable.isActive() && !MainTable.isEmpty());
}

// Closes both lists in pieces mode. If they stayed open, pieces added under the old day's products
// would be saved with the new date, because new rows take the date from the box.
void TF_PreEtiquetaProduto::cxDateEdit1PropertiesEditValueChanged() {
    if (!modoPecas()) {
        return;  // the list keeps its rows until the next refresh
    }
    // Keeps a scroll event raised by the closing from reopening the pieces list for the new date.
    const ui::ScopedValue closing(vAtualiza, false);
    MainTable.close();
    Q_QtdePecas.close();
    pnlRigth->setEnabled(false);
    btnAdicionar->setEnabled(false);
    btnExcluir->setEnabled(false);
}

// Sets SEL on all rows of the product list and returns to the row it started from. Controls are
// disabled so the grid does not follow the cursor through the loop.
void TF_PreEtiquetaProduto::selecionar(Selecao s) {
    if (!MainTable.isActive() || MainTable.isEmpty()) {
        return;
    }
    const int atual = MainTable.recNo();
    const ui::ControlsDisabled quiet(MainTable);
    for (MainTable.first(); !MainTable.eof(); MainTable.next()) {
        data::Field& sel = MainTable.fieldByName(kSel);
        int valor = 1;
        if (s == Selecao::Desmarcar) {
            valor = 0;
        } else if (s == Selecao::Inverter) {
            // Any value other than 1 counts as unticked and becomes 1, which matches the printing
            // loops, where a row is taken when SEL equals 1.
            valor = sel.asInteger() == 1 ? 0 : 1;
        }
        MainTable.edit();
        sel.setValue(valor);
        MainTable.post();
    }
    MainTable.setRecNo(atual);
}

void TF_PreEtiquetaProduto::b_SelecionarTodosClick() {
    selecionar(Selecao::Marcar);
}
void TF_PreEtiquetaProduto::b_DesmarcarTodosClick() {
    selecionar(Selecao::Desmarcar);
}
void TF_PreEtiquetaProduto::b_InverterSelecaoClick() {
    selecionar(Selecao::Inverter);
}

void TF_PreEtiquetaProduto::B_PrintClick() {
    TF_EntryGrid5::B_PrintClick();
    imprimeEtiquetas();
}

// Previews the current row whether or not it is ticked, built from the same line record and
// product plan that printing uses.
void TF_PreEtiquetaProduto::B_VisualizarClick() {
    if (!MainTable.isActive() || MainTable.isEmpty()) {
        return;
    }
    mostrarPrevia(this, previaPreEtiquetaProduto(base(), linhaPreEtiqueta(), produtoAtual()));
}

void TF_PreEtiquetaProduto::imprimeEtiquetas() {
    // Drops the runs that are no longer followed before adding a new one, so the list does not
    // grow with each print command. Runs still being followed stay, since their results are yet to
    // come.
    std::erase_if(emissoes_, [](const auto& e) { return !e->acompanhando(); });
    emissoes_.push_back(std::make_unique<EmissaoPreEtiquetas>(base(), reporter_, linhaPreEtiqueta(),
                                                              owner_->portaImpressora()));
    // The vector holds pointers, so this reference stays valid even if the vector grows while the
    // run is in use.
    EmissaoPreEtiquetas& emissao = *emissoes_.back();
    // The labels the selected products make (each row reopens its pieces list); the grid goes
    // back to the row it stood on.
    std::int64_t etiquetas = 0;
    const int atual = MainTable.recNo();
    for (MainTable.first(); !MainTable.eof(); MainTable.next()) {
        if (MainTable.fieldByName(kSel).asInteger() == 1) {
            etiquetas += etiquetasPlanejadas(linhaPreEtiqueta(), produtoAtual());
        }
    }
    MainTable.setRecNo(atual);
    if (!emissao.confirmar(etiquetas)) {
        return;
    }
    // Repeats the walk with the same SEL test as the count above, so the rows sent are the rows
    // the user confirmed.
    emissao.executar([&] {
        for (MainTable.first(); !MainTable.eof(); MainTable.next()) {
            if (MainTable.fieldByName(kSel).asInteger() == 1) {
                enviarImpressao(emissao);
            }
        }
    });
    lblAndamento->mostrar(emissoes_);
}

// Writes the printed count back to its product, found by key and not by position. If the list no
// longer holds that product, for example after a refresh for another day, the count is dropped
// quietly.
void TF_PreEtiquetaProduto::definirImpressas(const data::Variant& produto, double valor) {
    // After the run the grid may stand on another product.
    if (MainTable.fieldByName(kSequencialProduto).value() != produto &&
        !MainTable.locate(kSequencialProduto, produto)) {
        return;
    }
    MainTable.edit();
    MainTable.fieldByName(kImpressas).setValue(valor);
    MainTable.post();
}

// Collects the plan of the row MainTable stands on. In count mode lotes stays empty and gerar
// carries the typed count. In pieces mode there is one entry per pieces row, so rows of (10, 3)
// and (5, 2) give two entries in that order.
ProdutoPlanejado TF_PreEtiquetaProduto::produtoAtual() {
    ProdutoPlanejado produto;
    produto.sequencialProduto = MainTable.fieldByName(kSequencialProduto).value();
    produto.idFamilia = MainTable.fieldByName(QStringLiteral("ID_FAMILIA")).value();
    produto.gerar = MainTable.fieldByName(kGerar).asFloat();
    if (modoPecas()) {
        // Moving to this row reopened the pieces list of this product.
        for (Q_QtdePecas.first(); Q_QtdePecas.isActive() && !Q_QtdePecas.eof(); Q_QtdePecas.next()) {
            produto.lotes.push_back({Q_QtdePecas.fieldByName(kQuantidadePecas).value(),
                                     Q_QtdePecas.fieldByName(kQuantidadeEtiquetas).value()});
        }
    }
    return produto;
}

bool TF_PreEtiquetaProduto::enviarImpressao(EmissaoPreEtiquetas& emissao) {
    // The key is copied into the callback, because by the time the count arrives the print loop
    // may have moved to another product.
    const data::Variant produto = MainTable.fieldByName(kSequencialProduto).value();
    emissao.emitirProduto(produtoAtual(),
                          [this, produto](double impressas) { definirImpressas(produto, impressas); });
    return true;
}

void TF_PreEtiquetaProduto::FormClose(ui::CloseAction& action) {
    TF_EntryGrid5::FormClose(action);
    MainTable.close();
    // Called last, once the base class's closing step has run and the product list is closed, so
    // the owner takes over after this screen has let go of its rows.
    owner_->clickLocaliza();
}

void TF_PreEtiquetaProduto::FormDestroy() {
    MainTable.close();
}

}  // namespace velta::prelabels
