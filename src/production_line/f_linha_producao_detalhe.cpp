/*
 * Builds and runs the editing screen of one production line, whose record is the current one of
 * the owner's MainTable. The constructor makes the controls with small local factories that
 * register them in coded_, captions_ and checks_; retranslate() then gives them their texts.
 * FormShow() opens the dependent queries and replays the switch handlers, so that enabling follows
 * the record. The handlers share porPessoa_, which marks changes made by hand, and vControle,
 * which stops the pre-label switches from answering each other. Buttons that add dependent rows
 * store the line first, since those rows refer to it.
 */
#include "production_line/f_linha_producao_detalhe.h"

#include "data/database.h"
#include "data/errors.h"
#include "forms/lookup_dialogs.h"
#include "forms/pesquisa_global5.h"
#include "frame/db_routines.h"
#include "frame/screen_registry.h"
#include "frame/shared_routines.h"
#include "label_preview/previsao_layout.h"
#include "labels/layout_zpl.h"
#include "production_line/celula_lookup.h"
#include "production_line/coded_field_view.h"
#include "production_line/f_linha_producao.h"
#include "production_line/f_linha_producao_detalhe_indicadores.h"
#include "production_line/f_linha_producao_detalhe_insumos.h"
#include "production_line/f_linha_producao_detalhe_processo.h"
#include "production_line/linha_producao.h"
#include "production_line/linha_sub_telas.h"
#include "ui/column_widgets.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"
#include "ui/dialog_service.h"
#include "ui/exception_handler.h"
#include "ui/scoped.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::production_line {

using data::DataSetState;
using data::Variant;
using L = Linha;

namespace {

// Looked up by alias at each use instead of being kept; the two constant-list queries of the
// constructor are created with the same alias.
data::Database& database() {
    return data::Database::byAlias(QStringLiteral("Data_Base"));
}

// A tab's page: its controls in a column that scrolls when the window is shorter than they are
// (a plant PC's screen is 1366x768), so that every setting can be reached.
const char* const kColumn = "column";

// Returns the outer page, which the tab widget holds, and not the scrolled content. Controls must
// go in through column(): added to the page's own layout they would sit beside the scroll area and
// would not scroll with the rest. The tab's text stays empty until retranslate() sets it by
// position.
QWidget* page(QTabWidget* tabs, const char* name) {
    auto* w = new QWidget(tabs);
    w->setObjectName(QLatin1String(name));
    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(w);
    area->setObjectName(QLatin1String(name) + QStringLiteral("_rolagem"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setObjectName(QLatin1String(name) + QStringLiteral("_conteudo"));
    // The layout is installed before setWidget(), as QScrollArea requires in order to size the
    // content; setWidget() also takes ownership of content, which was created without a parent.
    auto* inner = new QVBoxLayout(content);
    area->setWidget(content);
    outer->addWidget(area);
    // Stored as a QObject pointer, which a QVariant can hold without registering the layout type;
    // column() casts it back.
    w->setProperty(kColumn, QVariant::fromValue<QObject*>(inner));
    tabs->addTab(w, QString());
    return w;
}

// The column of a page or panel, where its controls go.
QVBoxLayout* column(QWidget* w) {
    // A page carries its scrolled layout in the property. A plain panel or group box has no such
    // property, so the cast gives null and its own layout is used.
    if (auto* inner = qobject_cast<QVBoxLayout*>(w->property(kColumn).value<QObject*>())) {
        return inner;
    }
    // The cast relies on the widget having a QVBoxLayout. The constructor installs one directly
    // after creating each panel or group that it passes here, and a new container must do the same
    // before a control is added to it.
    return static_cast<QVBoxLayout*>(w->layout());
}

}  // namespace

// The order of the body matters. The factories come first, a container has its layout before it
// receives controls, share() and coded_.at() need the coded field to exist, and the signals are
// connected once the controls they touch are built. retranslate() closes the body because it
// dereferences nearly all of them.
TF_LinhaProducaoDetalhe::TF_LinhaProducaoDetalhe(TF_LinhaProducao* owner)
    : forms::TF_DetailGrid5(owner),
      F_LinhaProducao(owner),
      Linha(owner->Linha),
      usuarios(database()),
      Q_UsuarioLinhaProducao(usuarios.Q_UsuarioLinhaProducao),
      DS_UsuarioLinhaProducao(this, &usuarios.Q_UsuarioLinhaProducao),
      Q_TipoUsuario(QStringLiteral("Data_Base")),
      DS_TipoUsuario(this, &Q_TipoUsuario),
      q_fornecedoresteira(QStringLiteral("Data_Base")),
      DS_fornecedoresteira(this, &q_fornecedoresteira),
      processos(database(), owner->MainTable),
      DS_LinhaProcesso(this, &processos.Q_LinhaProcesso),
      DS_TerminaisEntrada(this, &processos.Q_TerminaisEntrada),
      DS_TerminaisSaida(this, &processos.Q_TerminaisSaida),
      insumos(database(), owner->MainTable),
      DS_Insumos(this, &insumos.Q_Insumos),
      indicadores(database(), owner->MainTable),
      DS_Indicadores(this, &indicadores.Q_Indicadores),
      messages_(this) {
    setObjectName(QStringLiteral("F_LinhaProducaoDetalhe"));
    ui::DataSource* ds = &owner->DS_MainTable;
    // Row and line are the same query here, because these coded fields belong to the line itself.
    // It captures owner by value since each CodedFieldView keeps the function after the
    // constructor has ended; the factories below capture by reference and are usable only inside
    // the constructor.
    auto record = [owner] { return CodedFieldRecord{owner->MainTable, owner->MainTable}; };
    // Registers the view under its id. The handlers fetch views with coded_.at(), which throws for
    // an id that was not built here, so removing a coded field from the screen means removing its
    // uses in the handlers too.
    auto coded = [&](CodedFieldId id, QWidget* parent) {
        auto* v = new CodedFieldView(production_line::codedField(id), ds, parent, record, messages_);
        coded_[id] = v;
        return v;
    };
    // The column number is kept in the "column" property because retranslate() takes the box's
    // text from linhaTable() by that number. A check box made without this factory would be
    // missing from checks_ and stay without text.
    auto check = [&](const char* name, L columnId, QWidget* parent) {
        auto* c = new ui::DBCheckBox(QString(), parent);
        c->setObjectName(QLatin1String(name));
        ui::bindColumn(c, ds, linhaTable(), columnId);
        c->setProperty("column", static_cast<int>(columnId));
        column(parent)->addWidget(c);
        checks_[QLatin1String(name)] = c;
        return c;
    };
    // Registers the caption label under the edit's own object name, which is the key retranslate()
    // uses for its text. A new edit therefore needs a matching captionOf() line there.
    auto edit = [&](const char* name, L columnId, QWidget* parent, QGridLayout* grid) {
        auto* e = ui::bindColumn(new ui::DBEdit(parent), ds, linhaTable(), columnId);
        e->setObjectName(QLatin1String(name));
        auto* caption = new QLabel(parent);
        captions_[QLatin1String(name)] = caption;
        // Read before anything is added, because adding the caption already raises rowCount() and
        // the edit would land one row lower. An empty QGridLayout reports 1 row, so the first pair
        // goes to row 1; in the header, row 0 is filled by hand with DBText1 and the company
        // follows on row 1.
        const int row = grid->rowCount();
        grid->addWidget(caption, row, 0);
        grid->addWidget(e, row, 1);
        return e;
    };
    auto codedRow = [&](CodedFieldId id, QWidget* parent, QGridLayout* grid, const char* captionName) {
        CodedFieldView* v = coded(id, parent);
        // The four label layouts get a preview button at the end of their row. The same ids are
        // told apart again in btnVisualizarLayoutClick(), so a fifth layout has to be added in
        // both places.
        if (id == CodedFieldId::LayoutEtiqueta || id == CodedFieldId::LayoutPreEtiquetaProduto ||
            id == CodedFieldId::LayoutPreEtiquetaQuantidade || id == CodedFieldId::LayoutEtiquetaErro) {
            auto* ver = new QToolButton(parent);
            ver->setObjectName(QStringLiteral("btnVisualizar") + v->edit()->objectName());
            ver->setText(tr("Visualizar"));
            ver->setToolTip(tr("O layout com os dados da linha"));
            ver->setProperty(forms::kOnlyShows, true);  // a preview writes nothing
            v->row()->addWidget(ver);
            connect(ver, &QToolButton::clicked, this,
                    [this, id] { ui::guarded([&] { btnVisualizarLayoutClick(id); }); });
        }
        auto* caption = new QLabel(parent);
        captions_[QLatin1String(captionName)] = caption;
        const int row = grid->rowCount();
        grid->addWidget(caption, row, 0);
        grid->addLayout(v->row(), row, 1);
        return v;
    };
    auto grid = [](QWidget* parent) {
        auto* g = new QGridLayout();
        column(parent)->addLayout(g);
        return g;
    };
    // The buttons are created with empty texts, one for each value, and retranslate() fills them
    // by position. Values and texts must keep the same order: in the process type the second
    // button stores "M" and is captioned "Abate/Miúdos".
    auto radio = [&](const char* name, L columnId, QWidget* parent, const QList<Variant>& values) {
        auto* r = new ui::DBRadioGroup(QString(), parent);
        r->setObjectName(QLatin1String(name));
        r->setItems(QStringList(values.size(), QString()), values);
        ui::bindColumn(r, ds, linhaTable(), columnId);
        column(parent)->addWidget(r);
        return r;
    };

    // Header.
    auto* pnlTopo = new QWidget(this);
    pnlTopo->setObjectName(QStringLiteral("pnlTopo"));
    new QVBoxLayout(pnlTopo);
    Body->addWidget(pnlTopo);
    QGridLayout* topo = grid(pnlTopo);
    DBText1 = ui::bindColumn(new ui::DBLabel(pnlTopo), ds, linhaTable(), L::ID_LINHA_PRODUCAO);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    captions_[QStringLiteral("DBText1")] = new QLabel(pnlTopo);
    topo->addWidget(captions_[QStringLiteral("DBText1")], 0, 0);
    topo->addWidget(DBText1, 0, 1);
    codedRow(CodedFieldId::Empresa, pnlTopo, topo, "lblEmpresa");
    DBEdit1 = edit("DBEdit1", L::DESCRICAO, pnlTopo, topo);
    codedRow(CodedFieldId::ObjetoCusto, pnlTopo, topo, "lblObjetoCusto");
    // processTypeView() receives the item index of this group, so the order of the values also
    // decides which panels and switches apply, not just the captions.
    cxDBRadioGroup1 = radio("cxDBRadioGroup1", L::TIPO_PROCESSO, pnlTopo, {"D", "M", "T", "I", "B"});
    DBCheckBox1 = check("DBCheckBox1", L::ATIVA, pnlTopo);
    // The slaughter type and the storage-plan box share a panel so that ajustaTipoAbate() shows or
    // hides both with one call.
    pnlTipoAbate = new QWidget(pnlTopo);
    pnlTipoAbate->setObjectName(QStringLiteral("pnlTipoAbate"));
    new QVBoxLayout(pnlTipoAbate);
    column(pnlTopo)->addWidget(pnlTipoAbate);
    cxDBRadioGrouTipoAbate = radio("cxDBRadioGrouTipoAbate", L::TIPO_ABATE, pnlTipoAbate, {"B", "S"});
    DBCheckBoxPlanoArmazenagem =
        check("DBCheckBoxPlanoArmazenagem", L::UTILIZA_PLANO_ARMAZENAGEM, pnlTipoAbate);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Body->addWidget(PageControl1, 1);
    // The order of these nine calls is the order of the titles in retranslate(), which are
    // assigned by index. A page inserted here without a title at the same place there shifts the
    // titles of all pages after it.
    TabSheet_Geral = page(PageControl1, "TabSheet_Geral");
    TabSheetMateriaPrima = page(PageControl1, "TabSheetMateriaPrima");
    TabSheet_Processo = page(PageControl1, "TabSheet_Processo");
    TabSheetControleLoteAbate = page(PageControl1, "TabSheetControleLoteAbate");
    TabSheet1 = page(PageControl1, "TabSheet1");
    TabSheetContabil = page(PageControl1, "TabSheetContabil");
    tabIndicadores = page(PageControl1, "tabIndicadores");
    tabApiIntegracao = page(PageControl1, "tabApiIntegracao");
    tabAutomacao = page(PageControl1, "tabAutomacao");

    // Geral.
    {
        QWidget* t = TabSheet_Geral;
        QGridLayout* g = grid(t);
        codedRow(CodedFieldId::AlmoxarifadoProducao, t, g, "lblAlmoxarifado");
        CodedFieldView* endereco = codedRow(CodedFieldId::EnderecoAlmoxarifado, t, g, "lblEndereco");
        DBEdit6 = edit("DBEdit6", L::SIF, t, g);
        DBEdit8 = edit("DBEdit8", L::DIAS_PRODUCAO, t, g);
        DBEdit9 = edit("DBEdit9", L::REABERTURA_PRODUCAO, t, g);
        DBEdit10 = edit("DBEdit10", L::LOCAL_PRODUCAO, t, g);
        DBEdit4 = edit("DBEdit4", L::CODIGO_FABRICA, t, g);
        DBEdit11 = edit("DBEdit11", L::DIAS_FUTURO_DATA_ETIQUETA, t, g);
        // Leaving the S.I.F. or the production place runs the exit of the warehouse address, so a
        // change in either of them checks the address again.
        endereco->share(DBEdit6);
        endereco->share(DBEdit10);
        check("DBCheckBox2", L::DESATIVAR_CONTROLE_PC_PRODUZ, t);
        DBCheckBox3 = check("DBCheckBox3", L::PERMITE_SELECIONAR_OP, t);
        chkDataProducaoIgualDataProgramacao =
            check("chkDataProducaoIgualDataProgramacao", L::DATA_PRODUCAO_IGUAL_PROGRAM, t);
        check("chk_informarqtdepecas", L::INFORMAR_QTDE_PECAS, t);
        DBCheckBox5 = check("DBCheckBox5", L::POSSUI_ETAPAS_PRODUCAO, t);
        chkEtiqueta = check("chkEtiqueta", L::LOCALIZA_OP_SAID_PROD_CODBARRA, t);
        pnlEtiquetaEntradaDesossa = new QWidget(t);
        pnlEtiquetaEntradaDesossa->setObjectName(QStringLiteral("pnlEtiquetaEntradaDesossa"));
        new QVBoxLayout(pnlEtiquetaEntradaDesossa);
        column(t)->addWidget(pnlEtiquetaEntradaDesossa);
        codedRow(CodedFieldId::LayoutEtiqueta, pnlEtiquetaEntradaDesossa, grid(pnlEtiquetaEntradaDesossa),
                 "lblLayoutEtiqueta");
        chkUtilizaTurnoProducao = check("chkUtilizaTurnoProducao", L::UTILIZA_TURNO_PRODUCAO, t);
        auto* operacao = new QGroupBox(t);
        operacao->setObjectName(QStringLiteral("gbExecutaOperacao"));
        new QVBoxLayout(operacao);
        column(t)->addWidget(operacao);
        chkOperacaoProducao = check("chkOperacaoProducao", L::OPERACAO_PRODUCAO, operacao);
        chkOperacaoReprocesso = check("chkOperacaoReprocesso", L::OPERACAO_REPROCESSO, operacao);
        chkOperacaoReclassificao = check("chkOperacaoReclassificao", L::OPERACAO_RECLASSIFICACAO, operacao);
        radio("cxDBRadioGroup4", L::VALIDA_DATA_ENCERRAMENTO_OP, t, {"I", "M"});
        radio("cxDBRadioGroup5", L::IDENTIFICA_PRODUTO_PRODUZIR, t, {"P", "B"});
        check("ckbPermiteManipularDataImpressaoSaidaProducao", L::PERMITE_ALT_DT_IMPRES_SD_PRD, t);
        check("DBCheckBox6", L::ATIVAR_CONTROLE_QTD_ETQ_INT, t);
        check("DBCheckBox8", L::PERMITE_INFORMAR_DIAS_VALIDADE, t);
        check("cbInformaLoteAbateCondenacoes", L::LOTE_ABATE_CONDENACOES, t);
        check("DBCheckBoxRecebimentoProducao", L::ATIVA_RECEBIMENTO_PRODUCAO, t);
        DBCheckBoxMixCorte = check("DBCheckBoxMixCorte", L::UTILIZA_MIX_CORTE, t);
        check("DBCheckBox9", L::EDITAR_MODIFICAR_TARA, t);
        column(t)->addStretch(1);
    }
    // Matéria-Prima/Insumos.
    {
        QWidget* t = TabSheetMateriaPrima;
        panel_formaentrada = new QWidget(t);
        panel_formaentrada->setObjectName(QStringLiteral("panel_formaentrada"));
        new QVBoxLayout(panel_formaentrada);
        column(t)->addWidget(panel_formaentrada);
        radio("cxDBRadioGroup2", L::FORMA_ENTRADA_PADRAO, panel_formaentrada, {"B", "M", "L", "A"});
        check("cbxPesagem", L::PESAGEM, t);
        chkProducaoConjunta = check("chkProducaoConjunta", L::PRODUCAO_CONJUNTA, t);
        edtDataInicioPrdConjunta =
            ui::bindColumn(new ui::DBDateEdit(t), ds, linhaTable(), L::INICIO_PRODUCAO_CONJUNTA);
        edtDataInicioPrdConjunta->setObjectName(QStringLiteral("edtDataInicioPrdConjunta"));
        column(t)->addWidget(edtDataInicioPrdConjunta);
        check("ckbUtilizaUnidadeMedidaInsumoConsumido", L::UTILIZA_UN_MEDIDA_INSUMO_CONS, t);
        auto* materia = new QGroupBox(t);
        materia->setObjectName(QStringLiteral("gbGeraMateriaPrima"));
        new QVBoxLayout(materia);
        column(t)->addWidget(materia);
        ckbGeraMateriaPrimaProdutosProduzir =
            check("ckbGeraMateriaPrimaProdutosProduzir", L::GERA_MATERIA_PRIMA_PRODUTO, materia);
        QGridLayout* mg = grid(materia);
        codedRow(CodedFieldId::Lote, materia, mg, "lblLote");
        codedRow(CodedFieldId::Procedencia, materia, mg, "lblProcedencia");
        check("chkExibiQtdProgramada", L::EXIBIR_QNTD_PROG_ENT_PROD, t);
        check("chkPermitiSubstMP", L::PERMITIR_SUBST_MP_ENT_PROD, t);
        check("ckbBloqueiaMateriaPrimaVencida", L::BLOQUEIA_MATERIA_PRIMA_VENCIDA, t);
        check("DBCHK_ValidacaoProcedencia", L::ATIVAR_VALIDACAO_PROCEDENCIA, t);
        QGridLayout* g = grid(t);
        edtDiasAbate = edit("edtDiasAbate", L::DIAS_LIMITE_DATA_ABATE, t, g);
        // The label made by edit() is kept in a member because cxDBRadioGroup1Click() hides it
        // together with its edit; hiding the edit alone would leave a caption with nothing beside
        // it.
        lblDiasAbate = captions_[QStringLiteral("edtDiasAbate")];
        lblDiasAbate->setObjectName(QStringLiteral("lblDiasAbate"));
        check("DBCheckBox7", L::OBRIGA_ORDEM_RECEBIMENTO_OP, t);
        edit("dbeLocalRecebimentoAnimais", L::LOCAL_RECEBIMENTO_ANIMAIS, t, grid(t));
        auto* grupoInsumos = new QGroupBox(t);
        grupoInsumos->setObjectName(QStringLiteral("gbInsumos"));
        new QVBoxLayout(grupoInsumos);
        column(t)->addWidget(grupoInsumos);
        check("cbxControleInsumo", L::CONTROLAR_INSUMO, grupoInsumos);
        check("cbxRequisicaoA", L::GERA_REQUISICAO_AUTOMATICA, grupoInsumos);
        QGridLayout* ig = grid(grupoInsumos);
        codedRow(CodedFieldId::TipoMovimentacaoRequisicao, grupoInsumos, ig, "lblTipoMov");
        codedRow(CodedFieldId::ContaContabilConsumo, grupoInsumos, ig, "lblContaConsumo");
        codedRow(CodedFieldId::AlmoxarifadoInsumo, grupoInsumos, ig, "lblAlmInsumos");
        captions_[QStringLiteral("lblNotaConta")] = new QLabel(grupoInsumos);
        captions_[QStringLiteral("lblNotaConta")]->setWordWrap(true);
        column(grupoInsumos)->addWidget(captions_[QStringLiteral("lblNotaConta")]);
        auto* retorno = new QGroupBox(t);
        retorno->setObjectName(QStringLiteral("gbRetorno"));
        new QVBoxLayout(retorno);
        column(t)->addWidget(retorno);
        cbUtilizaRetornoDesossa = check("cbUtilizaRetornoDesossa", L::UTILIZA_RETORNO_MATERIA_PRIMA, retorno);
        codedRow(CodedFieldId::TipoMovimentoRetorno, retorno, grid(retorno), "lblTipoMovRetorno");
        column(t)->addStretch(1);
    }
    // Controle de Lote Abate na OP.
    {
        QWidget* t = TabSheetControleLoteAbate;
        DBCheckAtivaControleLoteOP = check("DBCheckAtivaControleLoteOP", L::LOTE_ABATE_ETIQUETA, t);
        GroupBoxAtivaControleLote = new QGroupBox(t);
        GroupBoxAtivaControleLote->setObjectName(QStringLiteral("GroupBoxAtivaControleLote"));
        new QVBoxLayout(GroupBoxAtivaControleLote);
        column(t)->addWidget(GroupBoxAtivaControleLote);
        DBCheckAtivaControleLoteControlePorOP = check("DBCheckAtivaControleLoteControlePorOP",
                                                      L::LOTE_ABATE_ETIQUETA_OP, GroupBoxAtivaControleLote);
        check("DBCheckBox4", L::LOTE_ABATE_ETIQUETA_OP_DESTINO, GroupBoxAtivaControleLote);
        GroupBoxAtivaControleLoteAtivacaoOp = new QGroupBox(GroupBoxAtivaControleLote);
        GroupBoxAtivaControleLoteAtivacaoOp->setObjectName(
            QStringLiteral("GroupBoxAtivaControleLoteAtivacaoOp"));
        new QVBoxLayout(GroupBoxAtivaControleLoteAtivacaoOp);
        column(GroupBoxAtivaControleLote)->addWidget(GroupBoxAtivaControleLoteAtivacaoOp);
        // The value 1 comes first: the first button, captioned "Ativo", stores 1 and the second,
        // "Inativo", stores 0.
        radio("cxDBRadioGroup3", L::LOTE_ABATE_ETIQUETA_OP_DEFAULT, GroupBoxAtivaControleLoteAtivacaoOp,
              {1, 0});
        column(t)->addStretch(1);
    }
    // Processos de Produção.
    {
        QWidget* t = TabSheet_Processo;
        auto* bar = new QHBoxLayout();
        column(t)->addLayout(bar);
        b_insereprocesso =
            button(t, bar, "b_insereprocesso", &TF_LinhaProducaoDetalhe::b_insereprocessoClick);
        b_excluiprocesso =
            button(t, bar, "b_excluiprocesso", &TF_LinhaProducaoDetalhe::b_excluiprocessoClick);
        b_modificaProcesso =
            button(t, bar, "b_modificaProcesso", &TF_LinhaProducaoDetalhe::b_modificaProcessoClick);
        bar->addStretch(1);
        cxGridPrincipalDBBandedTableView1 = new ui::DBGrid(t, &DS_LinhaProcesso);
        cxGridPrincipalDBBandedTableView1->setObjectName(QStringLiteral("cxGridPrincipalDBBandedTableView1"));
        // Steps can be changed in the grid itself; the cost-result check box is a column left
        // without the read-only mark. A step may therefore still be in edit when the screen
        // closes, and FormCloseQuery() posts it.
        cxGridPrincipalDBBandedTableView1->setReadOnly(false);
        column(t)->addWidget(cxGridPrincipalDBBandedTableView1, 2);
        gridMenu(cxGridPrincipalDBBandedTableView1, b_insereprocesso, b_modificaProcesso, b_excluiprocesso);
        auto* estacoes = new QGroupBox(t);
        estacoes->setObjectName(QStringLiteral("gbEstacoes"));
        auto* sides = new QHBoxLayout(estacoes);
        column(t)->addWidget(estacoes, 1);
        grdTerminaisEntrada = new ui::DBGrid(estacoes, &DS_TerminaisEntrada);
        grdTerminaisEntrada->setObjectName(QStringLiteral("grdTerminaisEntrada"));
        grdTerminaisEntrada->setReadOnly(true);
        grdTerminaisSaida = new ui::DBGrid(estacoes, &DS_TerminaisSaida);
        grdTerminaisSaida->setObjectName(QStringLiteral("grdTerminaisSaida"));
        grdTerminaisSaida->setReadOnly(true);
        sides->addWidget(grdTerminaisEntrada);
        sides->addWidget(grdTerminaisSaida);
    }
    // Indicadores.
    {
        QWidget* t = tabIndicadores;
        auto* bar = new QHBoxLayout();
        column(t)->addLayout(bar);
        b_IncluirIndicador =
            button(t, bar, "b_IncluirIndicador", &TF_LinhaProducaoDetalhe::b_IncluirIndicadorClick);
        B_ExcluirIndicador =
            button(t, bar, "B_ExcluirIndicador", &TF_LinhaProducaoDetalhe::B_ExcluirIndicadorClick);
        B_AlteraIndicador =
            button(t, bar, "B_AlteraIndicador", &TF_LinhaProducaoDetalhe::B_AlteraIndicadorClick);
        bar->addStretch(1);
        cxGridIndicadorDBTV = new ui::DBGrid(t, &DS_Indicadores);
        cxGridIndicadorDBTV->setObjectName(QStringLiteral("cxGridIndicadorDBTV"));
        cxGridIndicadorDBTV->setReadOnly(true);
        column(t)->addWidget(cxGridIndicadorDBTV, 1);
        gridMenu(cxGridIndicadorDBTV, b_IncluirIndicador, B_AlteraIndicador, B_ExcluirIndicador);
        // The indicators core tells the screen through this hook whether the include button may be
        // used. It is set once the button exists and before FormShow() opens the indicators.
        indicadores.habilitaInclusao = [this](bool on) { b_IncluirIndicador->setEnabled(on); };
    }
    // Usuários.
    {
        QWidget* t = TabSheet1;
        auto* bar = new QHBoxLayout();
        column(t)->addLayout(bar);
        SpeedButton1 = new QToolButton(t);
        SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
        SpeedButton3 = new QToolButton(t);
        SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
        bar->addWidget(SpeedButton1);
        bar->addWidget(SpeedButton3);
        bar->addStretch(1);
        cxGrid1DBTableView1 = new ui::DBGrid(t, &DS_UsuarioLinhaProducao);
        cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
        column(t)->addWidget(cxGrid1DBTableView1, 1);
        // "Tipo" is chosen in its cell of the users grid, from the list of user types.
        cxGrid1DBTableViewTipo = new ui::DBLookupComboBox(t);
        cxGrid1DBTableViewTipo->setObjectName(QStringLiteral("cxGrid1DBTableViewTipo"));
        cxGrid1DBTableViewTipo->bind(&DS_UsuarioLinhaProducao, QStringLiteral("TIPO_USUARIO"));
        cxGrid1DBTableViewTipo->setListSource(&DS_TipoUsuario, QStringLiteral("CODIGO"),
                                              QStringLiteral("DESCRICAO"));
        // The 1 is the position of TIPO_USUARIO in the columns that retranslate() gives this grid;
        // moving that column means changing the number here and in PageControl1Change(). The
        // constructor of CelulaLookup also moves the box from the page into the grid's viewport
        // and hides it.
        tipoUsuario_ = new CelulaLookup(cxGrid1DBTableView1, 1, cxGrid1DBTableViewTipo);
        connect(SpeedButton1, &QToolButton::clicked, this,
                [this] { ui::guarded([&] { SpeedButton1Click(); }); });
        connect(SpeedButton3, &QToolButton::clicked, this,
                [this] { ui::guarded([&] { SpeedButton3Click(); }); });
        // The template's menu of inner grids is the users grid's: Insert adds, Ctrl+Del removes.
        connect(Adiciona1, &QAction::triggered, SpeedButton1, &QToolButton::click);
        connect(Exclui1, &QAction::triggered, SpeedButton3, &QToolButton::click);
        // A user row has no dialog to be changed in: its type and its shifts are edited in the
        // cells, so the menu offers just adding and removing.
        Modifica1->setVisible(false);
        gridMenus_.push_back(new MenuDaGrade(cxGrid1DBTableView1, PopupMenu2, Adiciona1, Modifica1, Exclui1));
        // The signal activated comes from a choice by the user and not from the box following
        // another row, so moving through the users posts nothing. CelulaLookup closes the box
        // through a queued connection, hence after this handler has run.
        connect(cxGrid1DBTableViewTipo, qOverload<int>(&QComboBox::activated), this,
                [this] { ui::guarded([&] { cxGrid1DBTableViewTipoPropertiesEditValueChanged(); }); });
    }
    // Contabilidade.
    {
        QWidget* t = TabSheetContabil;
        auto group = [&](const char* name) {
            auto* g = new QGroupBox(t);
            g->setObjectName(QLatin1String(name));
            new QVBoxLayout(g);
            column(t)->addWidget(g);
            return g;
        };
        QGroupBox* mo = group("gbMaoObra");
        QGridLayout* mog = grid(mo);
        codedRow(CodedFieldId::ContaDebitoMaoObra, mo, mog, "lblDebitoMo");
        codedRow(CodedFieldId::ContaCreditoMaoObra, mo, mog, "lblCreditoMo");
        codedRow(CodedFieldId::HistoricoMaoObra, mo, mog, "lblHistoricoMo");
        QGroupBox* cif = group("gbCif");
        QGridLayout* cg = grid(cif);
        codedRow(CodedFieldId::ContaDebitoCif, cif, cg, "lblDebitoCif");
        codedRow(CodedFieldId::ContaCreditoCif, cif, cg, "lblCreditoCif");
        codedRow(CodedFieldId::HistoricoCif, cif, cg, "lblHistoricoCif");
        QGroupBox* ins = group("gbInsumosContabil");
        codedRow(CodedFieldId::HistoricoInsumos, ins, grid(ins), "lblHistoricoInsumos");
        auto* bar = new QHBoxLayout();
        column(ins)->addLayout(bar);
        SpeedButton4 = button(ins, bar, "SpeedButton4", &TF_LinhaProducaoDetalhe::SpeedButton4Click);
        SpeedButton8 = button(ins, bar, "SpeedButton8", &TF_LinhaProducaoDetalhe::SpeedButton8Click);
        SpeedButton5 = button(ins, bar, "SpeedButton5", &TF_LinhaProducaoDetalhe::SpeedButton5Click);
        bar->addStretch(1);
        cxGridInsumosDBTableView1 = new ui::DBGrid(ins, &DS_Insumos);
        cxGridInsumosDBTableView1->setObjectName(QStringLiteral("cxGridInsumosDBTableView1"));
        cxGridInsumosDBTableView1->setReadOnly(true);
        cxGridInsumosDBTableView1->setMinimumHeight(120);
        column(ins)->addWidget(cxGridInsumosDBTableView1);
        gridMenu(cxGridInsumosDBTableView1, SpeedButton4, SpeedButton8, SpeedButton5);
        auto* pgContas = new QTabWidget(t);
        pgContas->setObjectName(QStringLiteral("pgContas"));
        column(t)->addWidget(pgContas);
        QWidget* acabado = page(pgContas, "tabProdutoAcabado");
        QGridLayout* ag = grid(acabado);
        codedRow(CodedFieldId::ContaCreditoProdutoAcabado, acabado, ag, "lblCreditoPa");
        codedRow(CodedFieldId::HistoricoProdutoAcabado, acabado, ag, "lblHistoricoPa");
        QWidget* elaboracao = page(pgContas, "tabProducaoElaboracao");
        QGridLayout* eg = grid(elaboracao);
        codedRow(CodedFieldId::ContaDebitoElaboracao, elaboracao, eg, "lblDebitoElabora");
        codedRow(CodedFieldId::ContaCreditoElaboracao, elaboracao, eg, "lblCreditoElabora");
        codedRow(CodedFieldId::HistoricoElaboracao, elaboracao, eg, "lblHistoricoElabora");
        chkPermiteFechamentoParcial =
            check("chkPermiteFechamentoParcial", L::PERMITE_FECHAR_OP_ELABORACAO, t);
        column(t)->addStretch(1);
    }
    // API Integração.
    {
        QWidget* t = tabApiIntegracao;
        chkUtilizaApiCorvinel = check("chkUtilizaApiCorvinel", L::UTILIZA_INTEG_API_CORVINEL, t);
        codedRow(CodedFieldId::ApiIntegracao, t, grid(t), "lblApi");
        auto* modo = new QGroupBox(t);
        modo->setObjectName(QStringLiteral("gbModoOperacao"));
        new QVBoxLayout(modo);
        column(t)->addWidget(modo);
        rgModoOperacao = radio("rgModoOperacao", L::MODO_OPERACAO_INTEGRACAO, modo, {0, 1});
        rgModoOperacao->setReadOnly(true);
        SpeedButton9 = new QToolButton(modo);
        SpeedButton9->setObjectName(QStringLiteral("SpeedButton9"));
        column(modo)->addWidget(SpeedButton9);
        connect(SpeedButton9, &QToolButton::clicked, this,
                [this] { ui::guarded([&] { SpeedButton9Click(); }); });
        column(t)->addStretch(1);
    }
    // Automação.
    {
        QWidget* t = tabAutomacao;
        auto* pnlEsteira = new QWidget(t);
        pnlEsteira->setObjectName(QStringLiteral("pnlEsteira"));
        new QVBoxLayout(pnlEsteira);
        column(t)->addWidget(pnlEsteira);
        DBCheckBox6utilizaesteira =
            check("DBCheckBox6utilizaesteira", L::UTILIZA_ESTEIRA_AUTOMATIZADA, pnlEsteira);
        // Hidden but still bound: its state follows the record and is read by
        // ajustaControlesAutomacao(), dbcheckimprimieerroClick() and
        // DBCheckBox6utilizaesteiraClick(). Removing the box would leave those rules without their
        // input.
        DBCheckBox6utilizaesteira->hide();
        auto* esteira = new QHBoxLayout();
        column(pnlEsteira)->addLayout(esteira);
        captions_[QStringLiteral("lblEsteira")] = new QLabel(pnlEsteira);
        DBLookupComboBox1forne = new ui::DBLookupComboBox(pnlEsteira);
        DBLookupComboBox1forne->setObjectName(QStringLiteral("DBLookupComboBox1forne"));
        ui::bindColumn(DBLookupComboBox1forne, ds, linhaTable(), L::FORNECEDOR_ESTEIRA_AUTOMAT);
        DBLookupComboBox1forne->setListSource(&DS_fornecedoresteira, QStringLiteral("codigo"),
                                              QStringLiteral("descricao"));
        esteira->addWidget(captions_[QStringLiteral("lblEsteira")]);
        esteira->addWidget(DBLookupComboBox1forne);
        esteira->addStretch(1);
        connect(DBLookupComboBox1forne, qOverload<int>(&QComboBox::activated), this, [this] {
            // A choice from the list is a change by hand, so porPessoa_ is raised for as long as
            // the handler runs; the switches it toggles in turn see it as well. ScopedValue puts
            // the earlier value back, also when the handler throws.
            const ui::ScopedValue<bool> pessoa(porPessoa_, true);
            ui::guarded([&] { DBLookupComboBox1fornePropertiesEditValueChanged(); });
        });
        // Host and port each have a panel of their own, holding edit and caption, because
        // ajustaControlesAutomacao() shows them independently according to the supplier.
        pnlHostServerAutomacao = new QWidget(t);
        pnlHostServerAutomacao->setObjectName(QStringLiteral("pnlHostServerAutomacao"));
        new QVBoxLayout(pnlHostServerAutomacao);
        column(t)->addWidget(pnlHostServerAutomacao);
        edit("dbeHostAutomacao", L::HOST_AUTOMATIZACAO, pnlHostServerAutomacao, grid(pnlHostServerAutomacao));
        pnlPortaAutomacao = new QWidget(t);
        pnlPortaAutomacao->setObjectName(QStringLiteral("pnlPortaAutomacao"));
        new QVBoxLayout(pnlPortaAutomacao);
        column(t)->addWidget(pnlPortaAutomacao);
        dbePortAutomacao =
            edit("dbePortAutomacao", L::PORT_AUTOMATIZACAO, pnlPortaAutomacao, grid(pnlPortaAutomacao));
        auto* pnlClient = new QWidget(t);
        pnlClient->setObjectName(QStringLiteral("pnlClient"));
        new QVBoxLayout(pnlClient);
        column(t)->addWidget(pnlClient);
        QGridLayout* cg = grid(pnlClient);
        DBEdittimeoutPesagem = edit("DBEdittimeoutPesagem", L::TIMEOUT_PESAGEM, pnlClient, cg);
        lbltimeout = captions_[QStringLiteral("DBEdittimeoutPesagem")];
        lbltimeout->setObjectName(QStringLiteral("lbltimeout"));
        lblMilisegundos = new QLabel(pnlClient);
        lblMilisegundos->setObjectName(QStringLiteral("lblMilisegundos"));
        // Puts the unit on the row that edit() has just added, to the right of the edit. In this
        // new grid the timeout took row 1, rowCount() is now 2, and 2 - 1 gives row 1 again. A row
        // added between the two calls would carry the unit away from its edit.
        cg->addWidget(lblMilisegundos, cg->rowCount() - 1, 2);
        codedRow(CodedFieldId::LayoutPreEtiquetaProduto, pnlClient, cg, "lblEtqProduto");
        codedRow(CodedFieldId::LayoutPreEtiquetaQuantidade, pnlClient, cg, "lblEtqQuantidade");
        codedRow(CodedFieldId::LayoutEtiquetaErro, pnlClient, cg, "lblEtqErro");
        dbeCodigoLinha = edit("dbeCodigoLinha", L::PRE_ETIQUETA_LINHAPRODUCAO, pnlClient, cg);
        // The coded views must exist by now. Leaving the port runs the exit of the quantity
        // layout, and leaving the line code runs that of the error layout.
        coded_.at(CodedFieldId::LayoutPreEtiquetaQuantidade)->share(dbePortAutomacao);
        coded_.at(CodedFieldId::LayoutEtiquetaErro)->share(dbeCodigoLinha);
        dbcheckimprimieerro = check("dbcheckimprimieerro", L::IMPRIME_ETIQUETA_ERRO, pnlClient);
        dbcheckAutomatizarSaidaProducao =
            check("dbcheckAutomatizarSaidaProducao", L::PRE_ETIQUETA_SAIDA_PRODUCAO, pnlClient);
        dbcheckQuantidadePreEtiquetaProduto =
            check("dbcheckQuantidadePreEtiquetaProduto", L::PRE_ETIQUETA_QTD_PRODUTOS, pnlClient);
        chkUtilizaLeituraPreEtiqueta =
            check("chkUtilizaLeituraPreEtiqueta", L::UTILIZA_PRE_ETQ_QUANTIDADE, pnlClient);
        dbcheckPreEtiquetaIDAlfanumerico =
            check("dbcheckPreEtiquetaIDAlfanumerico", L::PRE_ETIQUETA_IDALFANUMERICO, pnlClient);
        column(t)->addStretch(1);
    }

    // Switch handlers run whenever the box changes state: a click, or the record's value.
    // A box that only follows its record runs the handler's showing part; a change made by hand
    // (and what it changes in turn) also its clearing part.
    auto onToggle = [this](ui::DBCheckBox* box, void (TF_LinhaProducaoDetalhe::*handler)()) {
        connect(box, &QCheckBox::toggled, this, [this, box, handler] {
            // Combining with the present value keeps a nested toggle marked as made by hand. If a
            // handler writes to the record and another box then follows it, showingRecord() alone
            // would call that second change a mere display and its dependent values would not be
            // cleared.
            const ui::ScopedValue<bool> pessoa(porPessoa_, porPessoa_ || !box->showingRecord());
            ui::guarded([&] { (this->*handler)(); });
        });
    };
    using T = TF_LinhaProducaoDetalhe;
    // Four boxes run one handler, but the handler reads just DBCheckBox3. Toggling one of the
    // three operation boxes therefore applies the state of DBCheckBox3 again, including the
    // clearing when that box is unchecked and the change was made by hand.
    for (ui::DBCheckBox* b :
         {DBCheckBox3, chkOperacaoProducao, chkOperacaoReprocesso, chkOperacaoReclassificao}) {
        onToggle(b, &T::DBCheckBox3Click);
    }
    onToggle(DBCheckBox5, &T::DBCheckBox5Click);
    onToggle(chkEtiqueta, &T::chkEtiquetaClick);
    onToggle(DBCheckBoxMixCorte, &T::DBCheckBoxMixCorteClick);
    onToggle(cbUtilizaRetornoDesossa, &T::cbUtilizaRetornoDesossaClick);
    onToggle(chkProducaoConjunta, &T::chkProducaoConjuntaClick);
    onToggle(ckbGeraMateriaPrimaProdutosProduzir, &T::ckbGeraMateriaPrimaProdutosProduzirClick);
    onToggle(DBCheckAtivaControleLoteOP, &T::DBCheckAtivaControleLoteOPClick);
    onToggle(DBCheckAtivaControleLoteControlePorOP, &T::DBCheckAtivaControleLoteControlePorOPClick);
    onToggle(chkPermiteFechamentoParcial, &T::chkPermiteFechamentoParcialClick);
    onToggle(chkUtilizaApiCorvinel, &T::chkUtilizaApiCorvinelClick);
    onToggle(DBCheckBox6utilizaesteira, &T::DBCheckBox6utilizaesteiraClick);
    onToggle(dbcheckimprimieerro, &T::dbcheckimprimieerroClick);
    onToggle(dbcheckQuantidadePreEtiquetaProduto, &T::dbcheckQuantidadePreEtiquetaProdutoClick);
    onToggle(chkUtilizaLeituraPreEtiqueta, &T::chkUtilizaLeituraPreEtiquetaClick);
    // The process type's handler also serves the slaughter-type, closing-date and entry-form groups.
    for (const char* name :
         {"cxDBRadioGroup1", "cxDBRadioGrouTipoAbate", "cxDBRadioGroup4", "cxDBRadioGroup2"}) {
        auto* group = findChild<ui::DBRadioGroup*>(QLatin1String(name));
        // The buttons exist already because radio() gave the group its items. Buttons created
        // later, by another setItems(), would not be connected.
        for (QAbstractButton* b : group->findChildren<QAbstractButton*>()) {
            connect(b, &QAbstractButton::toggled, this, [this, group](bool on) {
                // A new selection toggles two buttons, the old one off and the new one on.
                // Reacting to the one going on runs the handler once, with the group already at
                // its new index.
                if (on) {
                    const ui::ScopedValue<bool> pessoa(porPessoa_, porPessoa_ || !group->showingRecord());
                    ui::guarded([&] { cxDBRadioGroup1Click(); });
                }
            });
        }
    }
    // Connected after the pages are in place: adding the first tab already emits currentChanged,
    // and the handler uses the users grid, which did not exist at that moment.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { ui::guarded([&] { PageControl1Change(); }); });
    // Ctrl+Tab and Ctrl+Shift+Tab move to the next or previous shown tab, wherever the focus is.
    for (const auto& [keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1}}) {
        // The backward move is bound twice because Qt usually reports Shift+Tab as Key_Backtab,
        // while the other form covers a plain Tab with Shift held.
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] {
            const int n = PageControl1->count();
            for (int i = 1; i < n; ++i) {
                // The remainder of a negative number is negative in C++, hence the added n. From
                // tab 0 of 9 going back, (0 - 1) % 9 is -1, plus 9 is 8, the last tab. Hidden or
                // disabled tabs are passed over as i grows, and with no other tab to show the
                // current one stays.
                const int index = ((PageControl1->currentIndex() + step * i) % n + n) % n;
                if (PageControl1->isTabVisible(index) && PageControl1->isTabEnabled(index)) {
                    PageControl1->setCurrentIndex(index);
                    return;
                }
            }
        });
    }
    setActiveControl(coded_.at(CodedFieldId::Empresa)->edit());
    resize(820, 760);
    // Last in the constructor, since it looks up groups by object name and uses the results
    // without a null test.
    retranslate();
}

TF_LinhaProducaoDetalhe::~TF_LinhaProducaoDetalhe() = default;

// Texts reach their controls in three ways: check boxes through their column number, captions
// through the name they were registered under, tabs and radio buttons by position. It assigns
// texts and column definitions but writes nothing to the record, so it can run at any moment after
// the controls exist.
void TF_LinhaProducaoDetalhe::retranslate() {
    forms::TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Detalhes Linha de Produção"));
    const data::ColumnTable& t = linhaTable();
    for (auto& [name, box] : checks_) {
        box->setText(t.caption(box->property("column").toInt()));
    }
    const auto captionOf = [&](const char* name, const QString& text) {
        // A name that was not registered gives a null label and is skipped, so a misspelled name
        // shows as an empty caption and not as a failure.
        if (QLabel* l = captions_[QLatin1String(name)]; l != nullptr) {
            l->setText(text);
        }
    };
    captionOf("DBText1", tr("Linha"));
    captionOf("lblEmpresa", tr("Empresa"));
    captionOf("DBEdit1", tr("Descrição"));
    captionOf("lblObjetoCusto", tr("Objeto de Custo"));
    captionOf("lblAlmoxarifado", tr("Almoxarifado Produção"));
    captionOf("lblEndereco", tr("Endereço Almoxarifado"));
    captionOf("DBEdit6", tr("S.I.F."));
    captionOf("DBEdit8", tr("Dias de duração da Produção"));
    captionOf("DBEdit9", tr("Limite Dias Reabertura Produção"));
    captionOf("DBEdit10", tr("Local de Produção"));
    captionOf("DBEdit4", tr("Código Fábrica (uso código barras)"));
    captionOf("DBEdit11", tr("Limite Dias Futuro para Data Etiqueta"));
    captionOf("lblLayoutEtiqueta", tr("LayOut Etiqueta"));
    captionOf("lblLote", tr("Número do Lote"));
    captionOf("lblProcedencia", tr("Procedência"));
    captionOf("edtDiasAbate", tr("Limite dias Data Abate"));
    captionOf("dbeLocalRecebimentoAnimais", tr("Local Recebimento de Animais"));
    captionOf("lblTipoMov", tr("Tipo Movimentação"));
    captionOf("lblContaConsumo", tr("Conta Contábil"));
    captionOf("lblAlmInsumos", tr("Almoxarifado"));
    captionOf("lblNotaConta",
              tr("Caso a Conta Contábil não seja informada aqui o sistema utilizará as definições de "
                 "contabilização dentro do grupo do material"));
    captionOf("lblTipoMovRetorno", tr("Tipo de Movimento Entrada"));
    for (const char* name : {"lblDebitoMo", "lblDebitoCif", "lblDebitoElabora"}) {
        captionOf(name, tr("Débito"));
    }
    for (const char* name : {"lblCreditoMo", "lblCreditoCif", "lblCreditoPa", "lblCreditoElabora"}) {
        captionOf(name, tr("Crédito"));
    }
    for (const char* name : {"lblHistoricoMo", "lblHistoricoCif", "lblHistoricoInsumos", "lblHistoricoPa",
                             "lblHistoricoElabora"}) {
        captionOf(name, tr("Histórico"));
    }
    captionOf("lblApi", tr("API"));
    captionOf("lblEsteira", tr("Esteira"));
    captionOf("dbeHostAutomacao", tr("Host Server Automação"));
    captionOf("dbePortAutomacao", tr("Porta Automação"));
    captionOf("lblEtqProduto", tr("Modelo Pré-Etiqueta Produto"));
    captionOf("lblEtqQuantidade", tr("Modelo Pré-Etiqueta Quantidade"));
    captionOf("lblEtqErro", tr("Modelo Etiqueta de Erro"));
    captionOf("dbeCodigoLinha", tr("Código Linha"));
    // The query may still be closed when the constructor runs this, and the record can be read
    // only once it is open. ajustaControlesAutomacao() chooses between the same two texts through
    // automationView(), so both places must agree on which supplier uses the ping.
    lbltimeout->setText(Linha.query().isActive() &&
                                Linha.text(L::FORNECEDOR_ESTEIRA_AUTOMAT) == QLatin1String("Aplipack")
                            ? tr("Timeout Ping")
                            : tr("Timeout Pesagem"));
    lblMilisegundos->setText(tr("Milisegundos"));
    const QStringList tabs = {tr("Geral"),
                              tr("Matéria-Prima/Insumos"),
                              tr("Processos de Produção"),
                              tr("Controle de Lote Abate na OP"),
                              tr("Usuários"),
                              tr("Contabilidade"),
                              tr("Indicadores"),
                              tr("API Integração"),
                              tr("Automação")};
    // By index, hidden tabs included: hiding a tab does not renumber the others, so the titles
    // stay right whichever tabs the line shows.
    for (int i = 0; i < tabs.size(); ++i) {
        PageControl1->setTabText(i, tabs[i]);
    }
    const auto items = [](ui::DBRadioGroup* g, const QStringList& texts) {
        // The buttons come in the order the group created them, which is the order of its values.
        // The loop ends at the shorter of the two lists.
        const auto buttons = g->findChildren<QAbstractButton*>();
        for (int i = 0; i < texts.size() && i < buttons.size(); ++i) {
            buttons[i]->setText(texts[i]);
        }
    };
    cxDBRadioGroup1->setTitle(tr("Tipo Processo"));
    items(cxDBRadioGroup1, {tr("Desossa"), tr("Abate/Miúdos"), tr("Tendal"), tr("Industrializado"),
                            tr("Beneficiamento Externo")});
    cxDBRadioGrouTipoAbate->setTitle(tr("Tipo Abate"));
    items(cxDBRadioGrouTipoAbate, {tr("Bovinos"), tr("Suínos")});
    auto* g4 = findChild<ui::DBRadioGroup*>(QStringLiteral("cxDBRadioGroup4"));
    g4->setTitle(tr("Data Encerramento Produção"));
    items(g4, {tr("Igual Data Última Movimentação"), tr("Maior ou Igual Data Última Movimentação")});
    auto* g5 = findChild<ui::DBRadioGroup*>(QStringLiteral("cxDBRadioGroup5"));
    g5->setTitle(tr("Identif. Produto (Saída Produção)"));
    items(g5, {tr("Manual"), tr("Código de Barras EAN")});
    auto* g2 = findChild<ui::DBRadioGroup*>(QStringLiteral("cxDBRadioGroup2"));
    g2->setTitle(tr("Forma Entrada Padrão"));
    items(g2, {tr("Balança"), tr("Manual"), tr("Leitor"), tr("Leitor e Balança")});
    auto* g3 = findChild<ui::DBRadioGroup*>(QStringLiteral("cxDBRadioGroup3"));
    g3->setTitle(tr("Comportamento Padrão"));
    items(g3, {tr("Ativo"), tr("Inativo")});
    rgModoOperacao->setTitle(QString());
    items(rgModoOperacao, {tr("Online"), tr("Offline")});
    findChild<QGroupBox*>(QStringLiteral("gbExecutaOperacao"))->setTitle(tr("Executa Operação"));
    findChild<QGroupBox*>(QStringLiteral("gbInsumos"))->setTitle(tr("Insumos"));
    findChild<QGroupBox*>(QStringLiteral("gbModoOperacao"))->setTitle(tr("Modo Operação"));
    findChild<QGroupBox*>(QStringLiteral("gbMaoObra"))->setTitle(tr("Mão de Obra (M.O)"));
    findChild<QGroupBox*>(QStringLiteral("gbCif"))->setTitle(tr("Custos Indiretos (C.I.F)"));
    findChild<QGroupBox*>(QStringLiteral("gbInsumosContabil"))->setTitle(tr("Insumos"));
    auto* pgContas = findChild<QTabWidget*>(QStringLiteral("pgContas"));
    pgContas->setTabText(0, tr("Produto Acabado"));
    pgContas->setTabText(1, tr("Produção em Elaboração"));
    b_insereprocesso->setText(tr("Inclui Processo Produção"));
    b_excluiprocesso->setText(tr("Exclui Processo Produção"));
    b_modificaProcesso->setText(tr("Altera Processo Produção"));
    SpeedButton4->setText(tr("Inclui"));
    SpeedButton8->setText(tr("Altera"));
    SpeedButton5->setText(tr("Exclui"));
    b_IncluirIndicador->setText(tr("Inclui Indicadores"));
    B_ExcluirIndicador->setText(tr("Exclui Indicador"));
    B_AlteraIndicador->setText(tr("Altera Indicadores"));
    findChild<QGroupBox*>(QStringLiteral("gbEstacoes"))
        ->setTitle(tr("Estações de Trabalho Utilizadas no Processo"));
    // The menus made by gridMenu() are kept in no member of their own; their actions are
    // recognised by the object names given there. Renaming an action in one place leaves it
    // without text.
    for (QMenu* menu : findChildren<QMenu*>()) {
        for (QAction* a : menu->actions()) {
            if (a->objectName() == QLatin1String("Adiciona")) {
                a->setText(tr("&Adiciona"));
            } else if (a->objectName() == QLatin1String("Modifica")) {
                a->setText(tr("&Modifica"));
            } else if (a->objectName() == QLatin1String("Exclui")) {
                a->setText(tr("&Exclui"));
            }
        }
    }
    {
        using ui::GridColumn;
        const auto col = [](const char* field, const QString& caption, int width, const QString& band = {}) {
            GridColumn c = GridColumn::of(QLatin1String(field), caption, width);
            c.band = band;
            return c;
        };
        // These two columns need more than col() sets, so they are prepared apart. The label
        // column is a check box that merely shows its value, while the cost column can be ticked
        // in the grid.
        GridColumn imprimir = col("IMPRIMIR_ETIQUETA", tr("Imprimir Etiqueta"), 110, tr("Ordem Produção"));
        imprimir.checkBox = true;
        imprimir.readOnly = true;
        GridColumn custo = col("GERAR_RESULTADO_CUSTO", tr("Análise Resultado"), 110, tr("Custeio"));
        custo.checkBox = true;
        cxGridPrincipalDBBandedTableView1->setColumns(
            {col("SEQUENCIA", tr("Sequência"), 80), col("DESCRICAO_PROCESSO", tr("Processo"), 200),
             col("CODIGO_ALMOXARIFADO", tr("Almoxarifado"), 90),
             col("DESCRICAO_ENTRADA", tr("Entrada"), 90, tr("Pesagem")),
             col("DESCRICAO_SAIDA", tr("Saída"), 90, tr("Pesagem")),
             col("AGRUPAR", tr("Agrupar"), 70, tr("Ordem Produção")), imprimir, custo});
        for (ui::DBGrid* g : {grdTerminaisEntrada, grdTerminaisSaida}) {
            const QString side = g == grdTerminaisEntrada ? tr("Entrada") : tr("Saída");
            g->setColumns({col("ID_PARAMETRO_BALANCA", tr("Cód."), 50, side),
                           col("NOME_ALIAS", tr("Estação Trabalho"), 160, side),
                           col("ESTACAO", tr("Nome Computador"), 130, side)});
        }
        cxGridInsumosDBTableView1->setColumns(
            {col("CODIGO_FAMILIA", tr("Família"), 60), col("DESC_FAMILIA", tr("Descrição"), 150),
             col("CODIGO_GRUPO", tr("Grupo"), 60), col("DESC_GRUPO", tr("Descrição"), 150),
             col("CONTA", tr("Conta Débito"), 90), col("DESC_CONTA", tr("Descrição"), 180)});
        cxGridIndicadorDBTV->setColumns(
            {col("DESCRICAO_INDICADOR", tr("Indicador"), 260), col("DESCRICAO_TIPO", tr("Tipo"), 140)});
    }
    SpeedButton1->setText(tr("Inclui Usuário"));
    SpeedButton3->setText(tr("Exclui Usuário"));
    SpeedButton9->setText(tr("Gerenciar Integração"));
    // Positions matter outside this list: 0 is the user, 1 the type, 2 to 5 the shifts.
    // CelulaLookup edits column 1 and PageControl1Change() shows or hides 1 and 2 to 5 by number.
    cxGrid1DBTableView1->setColumns([this] {
        std::vector<ui::GridColumn> c{ui::GridColumn::of(QStringLiteral("USUARIO"), tr("Usuário"), 220),
                                      ui::GridColumn::of(QStringLiteral("TIPO_USUARIO"), tr("Tipo"), 110)};
        // "Tipo" shows the description of the type list's row ("Operacional", "Gerencial").
        c[1].lookup = [this](const data::Variant& codigo) {
            // With the type list closed, as it is before FormShow() opens it, or with no type on
            // the row, the cell stays blank.
            if (!Q_TipoUsuario.isActive() || codigo.isNull()) {
                return QString();
            }
            const int cod = Q_TipoUsuario.fieldByName(QStringLiteral("CODIGO")).index();
            const int desc = Q_TipoUsuario.fieldByName(QStringLiteral("DESCRICAO")).index();
            for (int r = 0; r < Q_TipoUsuario.recordCount(); ++r) {
                // Compared as text, so the types of the two columns need not match. A code that no
                // row of the list holds falls through the loop and is shown as it is stored, which
                // keeps an unexpected value visible.
                if (Q_TipoUsuario.valueAt(r, cod).toString() == codigo.toString()) {
                    return Q_TipoUsuario.valueAt(r, desc).toString();
                }
            }
            return codigo.toString();
        };
        const QStringList shifts = {tr("1º"), tr("2º"), tr("3º"), tr("4º")};
        // The field names count from 1 and the captions from 0: n = 1 gives TURNO1 with "1º", and
        // n = 4 gives TURNO4 with "4º". The columns land at positions 2 to 5.
        for (int n = 1; n <= 4; ++n) {
            ui::GridColumn s = ui::GridColumn::of(QStringLiteral("TURNO%1").arg(n), shifts[n - 1], 50);
            s.checkBox = true;
            c.push_back(s);
        }
        c[1].readOnly = true;  // the type is chosen from its list in the cell (CelulaLookup), never typed
        return c;
    }());
}

bool TF_LinhaProducaoDetalhe::editing() const {
    return Linha.query().editing();
}

// Narrower than editing(): a line still being inserted does not count. FormShow() relies on this
// to lock the company and the factory code of a stored line while leaving them open on a new one.
bool TF_LinhaProducaoDetalhe::editingExisting() const {
    return Linha.query().state() == DataSetState::Edit;
}

// Changes the background as well as the enabled state. An edit disabled here must be enabled here
// again: a plain setEnabled(true) would leave it usable but still grey.
void TF_LinhaProducaoDetalhe::setEditEnabled(QWidget* edit, bool enabled) {
    edit->setEnabled(enabled);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, enabled ? QColor(Qt::white) : QColor(0xE0, 0xE0, 0xE0));
    edit->setPalette(p);
}

// The three sub-screens are made once and receive this screen's own cores and data sources. The
// row a sub-screen edits is thus the current row of the grid here, and the click handlers pass the
// same queries to NovoRegistro(), AlteraRegistro() and ExcluiRegistro().
void TF_LinhaProducaoDetalhe::FormCreate() {
    forms::TF_DetailGrid5::FormCreate();
    F_LinhaProducaoDetalheProcesso =
        ui::Form::make<TF_LinhaProducaoDetalheProcesso>(this, processos, DS_LinhaProcesso);
    F_LinhaProducaoDetalheInsumos = ui::Form::make<TF_LinhaProducaoDetalheInsumos>(this, insumos, DS_Insumos);
    F_LinhaProducaoDetalheIndicadores =
        ui::Form::make<TF_LinhaProducaoDetalheIndicadores>(this, indicadores, DS_Indicadores);
}

// Finds the layout column for the clicked field, builds its printer programs with the data of this
// line and shows them in a modal screen. The last branch of the choice is a default: an id other
// than the first three reads the error layout's column.
void TF_LinhaProducaoDetalhe::btnVisualizarLayoutClick(CodedFieldId id) {
    const L coluna = id == CodedFieldId::LayoutEtiqueta                ? L::ID_LAYOUT_ETQ_ENTRADA_DESOSSA
                     : id == CodedFieldId::LayoutPreEtiquetaProduto    ? L::ID_LAYOUT_PRE_ETQ_PRODUTO
                     : id == CodedFieldId::LayoutPreEtiquetaQuantidade ? L::ID_LAYOUT_PRE_ETQ_QUANTIDADE
                                                                       : L::ID_LAYOUT_PRE_ETQ_ERRO;
    const data::Variant layout = Linha.value(coluna);
    // Both null and 0 mean that no layout has been chosen; the user is told so and no preview is
    // built.
    if (layout.isNull() || layout.toFloat() == 0) {
        ui::messageDlg(tr("Informe o layout da etiqueta."), ui::MsgIcon::Information);
        return;
    }
    data::Database& db = database();
    const QString resolucao = labels::resolucaoImpressora(db, frame::EmpresaAtual(db), frame::NomeEstacao());
    // The sample data depends on the kind of label: the product and quantity layouts are shown
    // with a pre-label, the entry and error layouts with a box. The resolution is that of the
    // printer found for the current company and workstation.
    const label_preview::ProgramasLayout p = label_preview::previaLayoutDaLinha(
        db, layout.toFloat(), Linha.value(L::ID_LINHA_PRODUCAO).toFloat(),
        id == CodedFieldId::LayoutPreEtiquetaProduto || id == CodedFieldId::LayoutPreEtiquetaQuantidade
            ? label_preview::ExemploDaLinha::PreEtiqueta
            : label_preview::ExemploDaLinha::Caixa,
        resolucao);
    std::unique_ptr<QWidget> tela =
        frame::createScreen(QStringLiteral("VisualizarEtiqueta"), this,
                            {{QStringLiteral("PROGRAMA"), p.programas.join(QLatin1Char('\n'))},
                             {QStringLiteral("RESOLUCAO"), p.resolucao},
                             {QStringLiteral("TITULO"), p.descricao}});
    // The screen can be null when it could not be created, and then nothing is shown. The
    // unique_ptr deletes it after the modal run, so each preview lives for one showing.
    if (tela) {
        ui::showModal(tela.get());
    }
}

// The button is created without text. The caller keeps the returned pointer in a member, through
// which retranslate() sets the text and other methods enable or disable the button.
QToolButton* TF_LinhaProducaoDetalhe::button(QWidget* parent, QLayout* bar, const char* name,
                                             void (TF_LinhaProducaoDetalhe::*handler)()) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    bar->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, handler] { ui::guarded([&] { (this->*handler)(); }); });
    return b;
}

// The menu entries click the buttons instead of calling the handlers. QToolButton::click() does
// nothing on a disabled button, so a rule that disables the button also holds for the menu. The
// MenuDaGrade added to gridMenus_ lets FormKeyPress() offer keys to the same actions.
void TF_LinhaProducaoDetalhe::gridMenu(ui::DBGrid* grid, QToolButton* add, QToolButton* modify,
                                       QToolButton* remove) {
    auto* menu = new QMenu(grid);
    QAction* adiciona = menu->addAction(QString());
    QAction* modifica = menu->addAction(QString());
    QAction* exclui = menu->addAction(QString());
    adiciona->setObjectName(QStringLiteral("Adiciona"));
    modifica->setObjectName(QStringLiteral("Modifica"));
    exclui->setObjectName(QStringLiteral("Exclui"));
    connect(adiciona, &QAction::triggered, add, &QToolButton::click);
    connect(modifica, &QAction::triggered, modify, &QToolButton::click);
    connect(exclui, &QAction::triggered, remove, &QToolButton::click);
    gridMenus_.push_back(new MenuDaGrade(grid, menu, adiciona, modifica, exclui));
}

// Each grid menu is asked in turn, and the first that takes the key ends the search. The template
// sees the key only when no menu wanted it; asked first, it could use up a key meant for a grid.
bool TF_LinhaProducaoDetalhe::FormKeyPress(QKeyEvent* event) {
    for (MenuDaGrade* m : gridMenus_) {
        if (m->tecla(event)) {
            return true;
        }
    }
    return forms::TF_DetailGrid5::FormKeyPress(event);
}

// Prepares the screen for whichever line the owner's query holds at this showing. The form is
// reused, so state left by the line shown before has to be set again: enabling in both directions,
// the selected tab, the opened queries, vEsteira and vControle.
void TF_LinhaProducaoDetalhe::FormShow() {
    // 1. The template's.
    forms::TF_DetailGrid5::FormShow();
    data::Database& db = database();
    // 2. The constant lists, their texts in the active language.
    const auto literal = [](const QString& text) {
        // The texts go into the statement itself, so an apostrophe is doubled: a translation such
        // as d'agua becomes 'd''agua'. Without this a translated text containing one would break
        // the statement.
        return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    };
    Q_TipoUsuario.close();
    Q_TipoUsuario.setSql(
        QStringLiteral("select * from (values ('O', %1), ('G', %2)) t(\"CODIGO\", \"DESCRICAO\")")
            .arg(literal(tr("Operacional")), literal(tr("Gerencial"))));
    Q_TipoUsuario.open();
    QStringList rows;
    for (const Supplier& s : suppliers()) {
        const QString description =
            literal(QCoreApplication::translate("velta::production_line::Suppliers", s.description));
        // The description comes first and the code second, matching t(descricao, codigo) below. A
        // supplier without a code gives an unquoted null, so its row offers a null value and not
        // the text "null".
        rows << QStringLiteral("(%1, %2)")
                    .arg(description,
                         s.code != nullptr ? literal(QLatin1String(s.code)) : QStringLiteral("null"));
    }
    q_fornecedoresteira.close();
    q_fornecedoresteira.setSql(QStringLiteral("select * from (values %1) t(descricao, codigo)")
                                   .arg(rows.join(QStringLiteral(", "))));
    q_fornecedoresteira.open();
    // 3. Cost accounting in use.
    UtilizaCtbCusto = 0;
    // The 0 assigned before stays if this read throws, so the answer of an earlier opening is not
    // kept. Further down, the value 1 is what shows the accounting tab and opens the inputs.
    UtilizaCtbCusto =
        data::queryValue(db, QStringLiteral("select utiliza_ctb_custo from velta.config_velta")).toFloat();
    // 4. Company and factory code are fixed once the line exists.
    CodedFieldView* empresa = coded_.at(CodedFieldId::Empresa);
    if (editingExisting()) {
        setEditEnabled(empresa->edit(), false);
        empresa->button()->setEnabled(false);
        setEditEnabled(DBEdit4, false);
        // The company has just been disabled and cannot take the focus, so a stored line starts on
        // its description.
        DBEdit1->setFocus(Qt::OtherFocusReason);
    } else {
        setEditEnabled(empresa->edit(), true);
        empresa->button()->setEnabled(true);
        setEditEnabled(DBEdit4, true);
        empresa->edit()->setFocus(Qt::OtherFocusReason);
        // Runs the company's exit at once, so that a company already filled in on the new line
        // gets checked and described before the user leaves the field.
        empresa->exit(empresa->edit());
    }
    // 5. The users.
    usuarios.abrir(Linha.value(L::ID_LINHA_PRODUCAO));
    // 6.
    ajustaControlesAutomacao();
    // 7. The steps (with their stations) and the indicators.
    processos.abrir();
    indicadores.abrir();
    // 8. The process type; the first tab.
    cxDBRadioGroup1Click();
    PageControl1->setCurrentWidget(TabSheet_Geral);
    // 9.
    ativaPermitirUsuarioControlarAtivacaoControleLote();
    // Follows the call for the outer group because the default-behaviour group lies inside it and
    // must end with the state of its own switch.
    ativaPermitirUsuarioControlarAtivacaoControleLoteComportamentoPadrao();
    chkEtiquetaClick();
    // 10. Cost accounting.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetContabil), UtilizaCtbCusto == 1);
    // Opened just when the tab can be seen; the other branch closes a query that an earlier
    // showing may have left open.
    if (UtilizaCtbCusto == 1) {
        insumos.abrir();
    } else {
        insumos.Q_Insumos.close();  // left closed, also when an earlier opening had it
    }
    // 11.
    ajustaTipoAbate();
    rgModoOperacao->setReadOnly(true);  // the contingency screen keeps the mode
    chkProducaoConjuntaClick();
    ajustaMixCorte();
    // 12. The supplier the line has now.
    vEsteira = Linha.text(L::FORNECEDOR_ESTEIRA_AUTOMAT);
    // vEsteira now holds the supplier the line was opened with, the value that the next choice is
    // compared with. The guard is lowered so that the pre-label switches answer each other again.
    vControle = false;
    ajustaControlesAutomacao();
    // The switches' enabling follows the record as shown.
    DBCheckBox3Click();
    // The handlers are called directly because toggled is emitted on a change alone. If the
    // previous line had the same box state as this one, no signal comes and the enabling would
    // stay as it was left. These calls do not pass through onToggle(), so they do not raise
    // porPessoa_.
    DBCheckBox5Click();
    cbUtilizaRetornoDesossaClick();
    ckbGeraMateriaPrimaProdutosProduzirClick();
    chkPermiteFechamentoParcialClick();
    chkUtilizaApiCorvinelClick();
    DBCheckBox6utilizaesteiraClick();
    // Selecting the first tab above emits nothing when it was already current, so the columns of
    // the users grid are set explicitly for this line.
    PageControl1Change();
}

// A refusal changes the action to None and leaves before the template's part, so the screen stays
// open with its state intact.
void TF_LinhaProducaoDetalhe::FormClose(ui::CloseAction& action) {
    if (!FormCloseQuery()) {
        action = ui::CloseAction::None;
        return;
    }
    forms::TF_DetailGrid5::FormClose(action);
}

// A step still being edited in the grid is posted first: closeCheck() gets the connection and the
// line's id, so it can judge by what is stored and would miss a pending row. With no line open
// there is nothing to check and the screen may close.
bool TF_LinhaProducaoDetalhe::FormCloseQuery() {
    data::Query& steps = processos.Q_LinhaProcesso;
    if (steps.editing()) {
        steps.post();
    }
    if (!Linha.query().isActive() || Linha.query().isEmpty()) {
        return true;
    }
    return closeCheck(database(), Linha.value(L::ID_LINHA_PRODUCAO), messages_);
}

// The type column and the shift columns depend on the line's use of shifts. Index n of the result
// belongs to column 2 + n: n = 0 is TURNO1 in column 2, and n = 3 is TURNO4 in column 5. With the
// query closed, the line counts as having no shifts.
void TF_LinhaProducaoDetalhe::PageControl1Change() {
    const bool turnos = Linha.query().isActive() && Linha.on(L::UTILIZA_TURNO_PRODUCAO);
    cxGrid1DBTableView1->setColumnVisible(1, turnos);
    const std::array<bool, 4> visible = usuarios.turnosVisiveis(turnos);
    for (int n = 0; n < 4; ++n) {
        cxGrid1DBTableView1->setColumnVisible(2 + n, visible[static_cast<std::size_t>(n)]);
    }
}

// Applies what processTypeView() allows for the selected type. It serves four radio groups and is
// also called by FormShow() and DBCheckBoxMixCorteClick(), so it must give the same result however
// often it runs.
void TF_LinhaProducaoDetalhe::cxDBRadioGroup1Click() {
    const ProcessTypeView v = processTypeView(cxDBRadioGroup1->itemIndex());
    panel_formaentrada->setVisible(v.formaEntradaVisible);
    // The box is unchecked before it is disabled, so that no ticked option is left that the user
    // cannot reach. This is limited to changes made by hand: clearing while a record is merely
    // shown would alter a line nobody touched.
    if (!v.dataProducaoIgualEnabled && chkDataProducaoIgualDataProgramacao->isChecked() && clearsOnChange()) {
        chkDataProducaoIgualDataProgramacao->setChecked(false);
    }
    chkDataProducaoIgualDataProgramacao->setEnabled(v.dataProducaoIgualEnabled);
    edtDiasAbate->setVisible(v.diasAbateVisible);
    lblDiasAbate->setVisible(v.diasAbateVisible);
    ajustaTipoAbate();
    ajustaMixCorte();
}

// Reads the group's index itself because FormShow() calls it on its own as well, not just through
// the process type's handler.
void TF_LinhaProducaoDetalhe::ajustaTipoAbate() {
    pnlTipoAbate->setVisible(processTypeView(cxDBRadioGroup1->itemIndex()).tipoAbateVisible);
}

void TF_LinhaProducaoDetalhe::ajustaMixCorte() {
    DBCheckBoxMixCorte->setEnabled(processTypeView(cxDBRadioGroup1->itemIndex()).mixCorteEnabled);
}

// With order selection on, the bar-code option becomes available and nothing is cleared. With it
// off, the dependent values are cleared in the record if the change was made by hand, and the
// option is disabled in either case.
void TF_LinhaProducaoDetalhe::DBCheckBox3Click() {
    if (DBCheckBox3->isChecked()) {
        chkEtiqueta->setEnabled(true);
        return;
    }
    if (clearsOnChange()) {
        switchTurnedOff(ClearingSwitch::PermiteSelecionarOp, Linha);
    }
    chkEtiqueta->setEnabled(false);
}

// The entry label layout can be used only while orders are located by bar code. FormShow() calls
// this directly as well, to match the enabling to the record.
void TF_LinhaProducaoDetalhe::chkEtiquetaClick() {
    const bool on = chkEtiqueta->isChecked();
    CodedFieldView* layout = coded_.at(CodedFieldId::LayoutEtiqueta);
    layout->edit()->setEnabled(on);
    layout->button()->setEnabled(on);
    if (!on && clearsOnChange()) {
        switchTurnedOff(ClearingSwitch::LocalizaOpCodigoBarras, Linha);
    }
}

// Hides the tab and leaves the data alone: steps already stored remain when the line stops using
// steps, and they show again when the box is ticked.
void TF_LinhaProducaoDetalhe::DBCheckBox5Click() {
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Processo), DBCheckBox5->isChecked());
}

// Ticking the cut mix by hand turns the line into a process of type "D"; unticking it leaves the
// type as it is.
void TF_LinhaProducaoDetalhe::DBCheckBoxMixCorteClick() {
    if (clearsOnChange() && DBCheckBoxMixCorte->isChecked()) {
        Linha.set(L::TIPO_PROCESSO, QStringLiteral("D"));
        // Needed when the type was already "D": the group then toggles no button and would not run
        // its handler by itself.
        cxDBRadioGroup1Click();
    }
}

void TF_LinhaProducaoDetalhe::cbUtilizaRetornoDesossaClick() {
    const bool on = cbUtilizaRetornoDesossa->isChecked();
    CodedFieldView* retorno = coded_.at(CodedFieldId::TipoMovimentoRetorno);
    setEditEnabled(retorno->edit(), on);
    retorno->button()->setEnabled(on);
    if (!on && clearsOnChange()) {
        switchTurnedOff(ClearingSwitch::UtilizaRetornoMateriaPrima, Linha);
    }
}

// The start date stays in the record when the box is unticked; it just cannot be edited.
void TF_LinhaProducaoDetalhe::chkProducaoConjuntaClick() {
    edtDataInicioPrdConjunta->setEnabled(chkProducaoConjunta->isChecked());
}

// Lot and origin become read-only and not disabled, so their contents can still be selected and
// copied. That is why the grey background is set by hand here and not through setEditEnabled(),
// which would disable them.
void TF_LinhaProducaoDetalhe::ckbGeraMateriaPrimaProdutosProduzirClick() {
    const bool on = ckbGeraMateriaPrimaProdutosProduzir->isChecked();
    for (CodedFieldId id : {CodedFieldId::Lote, CodedFieldId::Procedencia}) {
        CodedFieldView* v = coded_.at(id);
        v->edit()->setReadOnly(!on);
        QPalette p = v->edit()->palette();
        p.setColor(QPalette::Base, on ? QColor(Qt::white) : QColor(0xE0, 0xE0, 0xE0));
        v->edit()->setPalette(p);
        v->button()->setEnabled(on);
    }
    // Clearing needs all four conditions. On a line still being inserted, for example,
    // editingExisting() is false and the lot and origin already typed are kept when the box is
    // unticked.
    if (!on && F_LinhaProducao->isVisible() && editingExisting() && clearsOnChange()) {
        switchTurnedOff(ClearingSwitch::GeraMateriaPrima, Linha);
    }
}

void TF_LinhaProducaoDetalhe::ativaPermitirUsuarioControlarAtivacaoControleLote() {
    frame::HabilitaControles(GroupBoxAtivaControleLote, DBCheckAtivaControleLoteOP->isChecked());
}

void TF_LinhaProducaoDetalhe::ativaPermitirUsuarioControlarAtivacaoControleLoteComportamentoPadrao() {
    frame::HabilitaControles(GroupBoxAtivaControleLoteAtivacaoOp,
                             DBCheckAtivaControleLoteControlePorOP->isChecked());
}

// A change by hand, on or off, starts the per-order switch again from unchecked. The
// default-behaviour group is set last because it lies inside the group that the first call acts
// on, and because it depends on the switch that may just have been unticked.
void TF_LinhaProducaoDetalhe::DBCheckAtivaControleLoteOPClick() {
    ativaPermitirUsuarioControlarAtivacaoControleLote();
    if (clearsOnChange() && DBCheckAtivaControleLoteControlePorOP->isChecked()) {
        DBCheckAtivaControleLoteControlePorOP->setChecked(false);
    }
    ativaPermitirUsuarioControlarAtivacaoControleLoteComportamentoPadrao();
}

void TF_LinhaProducaoDetalhe::DBCheckAtivaControleLoteControlePorOPClick() {
    ativaPermitirUsuarioControlarAtivacaoControleLoteComportamentoPadrao();
}

// Accounts and history of production in progress are enabled or disabled together. Their values
// stay in the record when partial closing is turned off.
void TF_LinhaProducaoDetalhe::chkPermiteFechamentoParcialClick() {
    const bool on = chkPermiteFechamentoParcial->isChecked();
    for (CodedFieldId id : {CodedFieldId::ContaDebitoElaboracao, CodedFieldId::ContaCreditoElaboracao,
                            CodedFieldId::HistoricoElaboracao}) {
        coded_.at(id)->edit()->setEnabled(on);
        coded_.at(id)->button()->setEnabled(on);
    }
}

void TF_LinhaProducaoDetalhe::chkUtilizaApiCorvinelClick() {
    const bool on = chkUtilizaApiCorvinel->isChecked();
    coded_.at(CodedFieldId::ApiIntegracao)->edit()->setEnabled(on);
    coded_.at(CodedFieldId::ApiIntegracao)->button()->setEnabled(on);
    rgModoOperacao->setEnabled(on);  // and read-only all the same: the contingency screen keeps the mode
}

// Reading quantity pre-labels is open only to a line that uses the automatic belt. The belt switch
// is hidden, so this follows the record and not a click on the box.
void TF_LinhaProducaoDetalhe::DBCheckBox6utilizaesteiraClick() {
    chkUtilizaLeituraPreEtiqueta->setEnabled(DBCheckBox6utilizaesteira->isChecked());
}

// Outside editing, or on a line without the belt, it leaves the error layout's controls as they
// are; it does not disable them. While editing with the belt in use, they follow the switch, and
// turning it off by hand clears the dependent values first.
void TF_LinhaProducaoDetalhe::dbcheckimprimieerroClick() {
    if (!editing() || !DBCheckBox6utilizaesteira->isChecked()) {
        return;
    }
    CodedFieldView* erro = coded_.at(CodedFieldId::LayoutEtiquetaErro);
    const bool on = dbcheckimprimieerro->isChecked();
    if (!on && clearsOnChange()) {
        switchTurnedOff(ClearingSwitch::ImprimeEtiquetaErro, Linha);
    }
    setEditEnabled(erro->edit(), on);
    erro->button()->setEnabled(on);
}

void TF_LinhaProducaoDetalhe::dbcheckQuantidadePreEtiquetaProdutoClick() {
    excludePreLabelSwitch(dbcheckQuantidadePreEtiquetaProduto, chkUtilizaLeituraPreEtiqueta);
}

void TF_LinhaProducaoDetalhe::chkUtilizaLeituraPreEtiquetaClick() {
    excludePreLabelSwitch(chkUtilizaLeituraPreEtiqueta, dbcheckQuantidadePreEtiquetaProduto);
}

// Keeps the two pre-label switches exclusive: ticking one by hand unticks and disables the other,
// and unticking it enables the other again. Suppose the quantity switch is ticked while the
// product switch is on. The product switch goes off and its handler stops at the guard. Without
// the guard that handler would find the quantity switch ticked and untick it, leaving both off.
void TF_LinhaProducaoDetalhe::excludePreLabelSwitch(ui::DBCheckBox* clicked, ui::DBCheckBox* other) {
    // Unchecking the other switch runs its own handler: the guard keeps it from coming back here.
    if (vControle) {
        return;
    }
    const ui::ScopedValue<bool> guard(vControle, true);
    if (clearsOnChange() && other->isChecked()) {
        other->setChecked(false);
    }
    other->setEnabled(!clicked->isChecked());
}

// Fits the automation tab to the line's supplier, as decided by automationView(). With no line
// open the supplier is an empty text. FormShow() runs it twice, the second time after the process
// type and the other switches have been applied.
void TF_LinhaProducaoDetalhe::ajustaControlesAutomacao() {
    const QString supplier = Linha.query().isActive() ? Linha.text(L::FORNECEDOR_ESTEIRA_AUTOMAT) : QString();
    const AutomationView v = automationView(supplier, editing(), DBCheckBox6utilizaesteira->isChecked());
    // The timeout is cleared for a change by hand only, and only if it holds a value, so an
    // already empty column is not written again.
    if (v.clearTimeout && clearsOnChange() && !Linha.isNull(L::TIMEOUT_PESAGEM)) {
        Linha.clear(L::TIMEOUT_PESAGEM);
    }
    // When the view reports no change, the edit keeps the enabling it had; timeoutEnabled has a
    // meaning only together with timeoutChanges.
    if (v.timeoutChanges) {
        setEditEnabled(DBEdittimeoutPesagem, v.timeoutEnabled);
    }
    lbltimeout->setText(v.timeoutIsPing ? tr("Timeout Ping") : tr("Timeout Pesagem"));
    lbltimeout->setEnabled(true);
    lblMilisegundos->setEnabled(true);
    pnlPortaAutomacao->setVisible(v.portVisible);
    pnlHostServerAutomacao->setVisible(v.hostVisible);
    dbcheckPreEtiquetaIDAlfanumerico->setEnabled(v.alfanumericoEnabled);
}

// Works with the old supplier in vEsteira and the new one in the record. The controls are adjusted
// first, then supplierChanged() gets both values along with the record, and vEsteira takes the new
// one at the end. Updating vEsteira earlier would make the two equal and hide the change.
void TF_LinhaProducaoDetalhe::DBLookupComboBox1fornePropertiesEditValueChanged() {
    vControle = false;
    ajustaControlesAutomacao();
    const QString current = Linha.text(L::FORNECEDOR_ESTEIRA_AUTOMAT);
    {
        // Raised while the record changes, so that pre-label switches following it do not untick
        // or disable each other through excludePreLabelSwitch().
        vControle = true;
        // Lowers the guard on leaving the block, also by an exception. A guard left up would
        // silence both pre-label switches until the next opening or supplier choice.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{vControle};
        if (supplierChanged(vEsteira, current, editingExisting(), Linha)) {
            // Both switches become available again after a change of supplier, whatever the
            // exclusion had disabled before. The alphanumeric identifier is the exception: it
            // stays disabled for "Aplipack".
            chkUtilizaLeituraPreEtiqueta->setEnabled(true);
            dbcheckQuantidadePreEtiquetaProduto->setEnabled(true);
            dbcheckPreEtiquetaIDAlfanumerico->setEnabled(current != QLatin1String("Aplipack"));
        }
    }
    q_fornecedoresteiraAfterScroll();
}

void TF_LinhaProducaoDetalhe::q_fornecedoresteiraAfterScroll() {
    vEsteira = Linha.text(L::FORNECEDOR_ESTEIRA_AUTOMAT);
}

// Acts on a line still being inserted and leaves a stored one alone, even if it has unsaved
// changes. For a new line it goes from Insert through storing to Edit, and true means that its row
// exists and dependent rows may refer to it.
bool TF_LinhaProducaoDetalhe::storeNewLineFirst() {
    if (Linha.query().state() != DataSetState::Insert) {
        return true;
    }
    // Clicking a tool button does not take the focus from the edit by default, so the exit of the
    // current field has not run yet. It runs here, so that a code just typed is resolved before
    // the line is stored.
    ExecutaOnExit();
    Grava();  // a failing check aborts silently and the user stays on the screen
    Altera();
    return Linha.query().state() == DataSetState::Edit;
}

// Unlike storeNewLineFirst(), it also stores the pending changes of an existing line. Outside
// editing it does nothing. Altera() puts the line back into edit, so the user continues where they
// were.
void TF_LinhaProducaoDetalhe::storeLineFirst() {
    if (editing()) {
        ExecutaOnExit();
        Grava();  // a refused check aborts here, silently: nothing opens
        Altera();
    }
}

void TF_LinhaProducaoDetalhe::b_insereprocessoClick() {
    // The steps refer to the line: a line not stored yet is stored first (posting it would leave
    // the new step without its line in the database).
    if (Linha.query().state() == DataSetState::Insert) {
        storeLineFirst();
    } else if (editing()) {
        // A stored line is posted directly and not through Grava(), then put back into edit. The
        // step's screen thus opens over a line whose latest values are in the database.
        Linha.query().post();
        Altera();
    }
    F_LinhaProducaoDetalheProcesso->NovoRegistro(processos.Q_LinhaProcesso);
    // Opens the steps again after the sub-screen, so that the grid and the station lists show what
    // was stored.
    processos.abrir();
}

void TF_LinhaProducaoDetalhe::b_modificaProcessoClick() {
    // A closed or empty query has no current step to change. The test comes before the line is
    // posted, so a click on an empty grid stores nothing.
    if (!processos.Q_LinhaProcesso.isActive() || processos.Q_LinhaProcesso.isEmpty()) {
        return;
    }
    if (editing()) {
        Linha.query().post();
        Altera();
    }
    // The key is taken before the sub-screen opens because abrir() below reads the steps anew and
    // loses the position; locate() then returns to the step that was changed.
    const Variant step =
        processos.Q_LinhaProcesso.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO_PROCESSO")).value();
    F_LinhaProducaoDetalheProcesso->AlteraRegistro(processos.Q_LinhaProcesso);
    processos.abrir();
    processos.Q_LinhaProcesso.locate(QStringLiteral("ID_LINHA_PRODUCAO_PROCESSO"), step);
}

// Removes the current step. Unlike adding or changing one, this neither posts the line nor reads
// the steps again.
void TF_LinhaProducaoDetalhe::b_excluiprocessoClick() {
    if (!processos.Q_LinhaProcesso.isActive() || processos.Q_LinhaProcesso.isEmpty()) {
        return;
    }
    F_LinhaProducaoDetalheProcesso->ExcluiRegistro(processos.Q_LinhaProcesso, true);
}

// If the store is refused, the call does not return here, so no input row is started for a line
// that is not in the database.
void TF_LinhaProducaoDetalhe::SpeedButton4Click() {
    storeLineFirst();
    F_LinhaProducaoDetalheInsumos->NovoRegistro(insumos.Q_Insumos);
    insumos.abrir();
}

// The row test precedes storeLineFirst(), so asking to change an input in an empty grid does not
// store the line as a side effect.
void TF_LinhaProducaoDetalhe::SpeedButton8Click() {
    if (!insumos.Q_Insumos.isActive() || insumos.Q_Insumos.isEmpty()) {
        return;
    }
    storeLineFirst();
    F_LinhaProducaoDetalheInsumos->AlteraRegistro(insumos.Q_Insumos);
    insumos.abrir();
}

void TF_LinhaProducaoDetalhe::SpeedButton5Click() {
    if (!insumos.Q_Insumos.isActive() || insumos.Q_Insumos.isEmpty()) {
        return;
    }
    F_LinhaProducaoDetalheInsumos->ExcluiRegistro(insumos.Q_Insumos, true);
}

void TF_LinhaProducaoDetalhe::b_IncluirIndicadorClick() {
    // The button's state is set through indicadores.habilitaInclusao. A click cannot arrive while
    // it is disabled, but a direct call of this handler can, and this holds it to the same rule.
    if (!b_IncluirIndicador->isEnabled()) {
        return;
    }
    storeLineFirst();
    F_LinhaProducaoDetalheIndicadores->NovoRegistro(indicadores.Q_Indicadores);
    indicadores.abrir();
}

void TF_LinhaProducaoDetalhe::B_AlteraIndicadorClick() {
    if (!B_AlteraIndicador->isEnabled() || indicadores.Q_Indicadores.isEmpty()) {
        return;
    }
    storeLineFirst();
    F_LinhaProducaoDetalheIndicadores->AlteraRegistro(indicadores.Q_Indicadores);
    indicadores.abrir();
}

// Removing an indicator stores the line first and reads the list again afterwards, which the
// removal of steps and of inputs does not do.
void TF_LinhaProducaoDetalhe::B_ExcluirIndicadorClick() {
    if (!B_ExcluirIndicador->isEnabled() || indicadores.Q_Indicadores.isEmpty()) {
        return;
    }
    storeLineFirst();
    F_LinhaProducaoDetalheIndicadores->ExcluiRegistro(indicadores.Q_Indicadores, true);
    indicadores.abrir();
}

// The user is linked to the line by its id, so a new line has to be stored before the search
// opens; if that fails nothing is shown. Changes pending on an existing line are left unsaved,
// since its row already exists.
void TF_LinhaProducaoDetalhe::SpeedButton1Click() {
    if (!storeNewLineFirst()) {
        return;
    }
    const Variant idLinha = Linha.value(L::ID_LINHA_PRODUCAO);
    const Variant usuario = forms::F_PesquisaGlobal5()->Open(
        usuarios.pesquisaSql(), usuarios.pesquisaParams(idLinha, Linha.value(L::CODIGO_EMPRESA)), 1, 1,
        Iniciado, forms::pgWordSearch);
    // Null means that the search ended without a choice, and no user is added.
    if (usuario.isNull()) {
        return;
    }
    usuarios.incluir(idLinha, usuario.toString());
}

void TF_LinhaProducaoDetalhe::SpeedButton3Click() {
    usuarios.excluir(messages_);
}

// Runs after the box has written the chosen type, which puts the row into edit. A row still in
// Browse state had nothing written to it, and there is nothing to post.
void TF_LinhaProducaoDetalhe::cxGrid1DBTableViewTipoPropertiesEditValueChanged() {
    if (Q_UsuarioLinhaProducao.state() == DataSetState::Browse) {
        return;
    }
    Q_UsuarioLinhaProducao.post();  // the rules of the row run before it is written
}

// The shift number is not needed: whichever shift was ticked, the whole row is posted, so each
// tick is stored at once.
void TF_LinhaProducaoDetalhe::turnoPropertiesEditValueChanged(int /*turno*/) {
    if (Q_UsuarioLinhaProducao.state() != DataSetState::Browse) {
        Q_UsuarioLinhaProducao.post();  // the rules of the row run before it is written
    }
}

void TF_LinhaProducaoDetalhe::SpeedButton9Click() {
    // The contingency screen keeps the line's mode in the database: a line not stored yet is
    // stored first (a refused store check leaves the user here and opens nothing).
    if (!storeNewLineFirst()) {
        return;
    }
    const std::int64_t id = Linha.integer(L::ID_LINHA_PRODUCAO);
    const QVariantMap args{{QStringLiteral("ID_LINHA_PRODUCAO"), QVariant::fromValue<qlonglong>(id)},
                           {QStringLiteral("DESCRICAO_LINHA_PRODUCAO"),
                            QStringLiteral("%1-%2").arg(id).arg(Linha.text(L::DESCRICAO))}};
    // Owned here, so it is released also when showing it fails; null when the API layer is absent
    // (the registry has told the user).
    const std::unique_ptr<QWidget> screen =
        frame::createScreen(QStringLiteral("ModoContingencia"), this, args);
    if (!screen) {
        return;
    }
    ui::showModal(screen.get());
    // The group is read-only and the column is never written from here: the record takes the
    // mode the screen left in the database as its stored value, so the line does not count as
    // changed by it and a cancel keeps it. A screen that could not read the line's state (its
    // failure was shown) tells nothing, and the record stays as it was.
    if (!screen->property("aberta").toBool()) {
        return;
    }
    // The values are those of rgModoOperacao: 1 is its second button, "Offline", for a line in
    // contingency, and 0 is "Online".
    const int modo = screen->property("femContingencia").toBool() ? 1 : 0;
    // An equal mode leaves the field untouched.
    if (Linha.value(L::MODO_OPERACAO_INTEGRACAO).toInt() != modo) {
        Linha[L::MODO_OPERACAO_INTEGRACAO].setStoredValue(Variant(modo));
    }
}

// Closes the error layout's edit and button. dbcheckimprimieerroClick() opens them again once the
// switch is ticked during editing on a line that uses the belt.
void TF_LinhaProducaoDetalhe::newLineOpensWithoutErrorLayout() {
    CodedFieldView* erro = coded_.at(CodedFieldId::LayoutEtiquetaErro);
    setEditEnabled(erro->edit(), false);
    erro->button()->setEnabled(false);
}

// The tab is selected first because a control on a page that is not current reports isVisible() as
// false, and the focus would then not be given. With the return switch off the edit is disabled,
// so the page is shown without moving the focus into it.
void TF_LinhaProducaoDetalhe::showReturnMovementType() {
    PageControl1->setCurrentWidget(TabSheetMateriaPrima);
    ui::DBEdit* e = coded_.at(CodedFieldId::TipoMovimentoRetorno)->edit();
    if (e->isEnabled() && e->isVisible()) {
        e->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace velta::production_line
