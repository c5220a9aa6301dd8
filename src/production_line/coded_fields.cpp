/*
 * Holds the table of coded fields and the operations driven by it. buildMembers() fills the table
 * once, codedFields() keeps it and codedField() reads it with the id as index. After a lookup,
 * lookupFor() has prepared the dialog's statement, applyChoice() writes the choice into the row,
 * and runExit() must follow to fill the description; a typed code needs runExit() alone. Statement
 * parameters get their values by name through parameterValue(), from the row being edited or from
 * its production line, and writes go through put(), which skips unchanged columns.
 */
#include "production_line/coded_fields.h"

#include "data/errors.h"

#include <QCoreApplication>

#include <stdexcept>

namespace velta::production_line {

using data::Query;
using data::Variant;

namespace {

// Must match the context repeated in each QT_TRANSLATE_NOOP below; with another context
// translate() finds no entry and returns the Portuguese source text.
constexpr const char* kContext = "velta::production_line::CodedFields";

// Called when a message is shown, not when the table is built, so the translator installed at that
// moment applies although the table is static.
QString text(const char* source) {
    return QCoreApplication::translate(kContext, source);
}

// Column names are kept as plain pointers, not copied, so pass literals or other storage that
// lasts as long as the table.
CodedField member(CodedFieldId id, const char* edit, const char* button, const char* label, const char* shown,
                  const char* key, const char* description) {
    CodedField m;
    m.id = id;
    m.edit = edit;
    m.button = button;
    m.label = label;
    m.shownColumn = shown;
    m.keyColumn = key;
    m.descriptionColumn = description;
    return m;
}

// The account rule of the line's company: its own accounts and those of the company it is a branch of.
QString accountCompanyRule(const char* alias) {
    // arg() replaces both %1 marks, so alias c gives c.CODIGO_EMPRESA twice. If FILIAL links
    // company 1 to branch 3, a line of company 3 matches accounts of 3 and of 1. The text opens
    // with "and", so it must follow a where line, and the outer parentheses keep its "or" from
    // bypassing the conditions before it.
    return QStringLiteral(
               "   and (%1.CODIGO_EMPRESA = :EMPRESA or %1.CODIGO_EMPRESA in (select f.CODIGO_EMPRESA"
               " from VELTA_FIS.FILIAL f where f.CODIGO_EMPRESA_FILIAL = :EMPRESA))")
        .arg(QLatin1String(alias));
}

// Stores an account's key in one column and shows its number from another. The dialog returns the
// key, so applyChoice() needs shownFromKeySql to find the number, while a typed number goes
// through checkSql to find the key. An unknown number drops key and description but leaves the
// typed text in place, and the focus goes back for correction.
CodedField account(CodedFieldId id, const char* edit, const char* button, const char* label,
                   const char* shown, const char* key, const char* description,
                   F3Rule f3 = F3Rule::WhenEnabled) {
    CodedField m = member(id, edit, button, label, shown, key, description);
    m.lookupSql = {
        QStringLiteral("select /*PRG# 7201*/ c.codigo_conta_contabil \"Código\", c.conta \"Conta\","
                       " c.descricao \"Descrição\", c.codigo_empresa \"Empresa\""),
        QStringLiteral("  from velta_fis.conta_contabil c"), QStringLiteral(" where c.ativa = 1"),
        accountCompanyRule("c")};
    m.choiceIsKey = true;
    m.shownFromKeySql = {
        QStringLiteral("select CONTA from VELTA_FIS.CONTA_CONTABIL where CODIGO_CONTA_CONTABIL = :CHAVE")};
    m.onEmpty = ClearKey | ClearDescription | ClearShown;
    // Several companies may use one account number: the chosen key comes first, then the
    // line's own company, so typing back the number of a chosen account keeps that account.
    m.checkSql = {
        QStringLiteral(
            "select c.CODIGO_CONTA_CONTABIL, c.CONTA, c.DESCRICAO from VELTA_FIS.CONTA_CONTABIL c"),
        QStringLiteral(" where c.CONTA = :CODIGO and c.ATIVA = 1"), accountCompanyRule("c"),
        QStringLiteral(" order by case when c.CODIGO_CONTA_CONTABIL = :CHAVE then 0 else 1 end,"
                       " case when c.CODIGO_EMPRESA = :EMPRESA then 0 else 1 end, c.CODIGO_CONTA_CONTABIL")};
    // runExit() reads only the first record, so the order above decides the match. If number 1.1
    // belongs to key 10 in the line's own company and to key 25 in the parent, a stored key of 25
    // yields 25; with a null key the first case gives 1 for both, and the own company's 10 wins.
    m.keyField = "CODIGO_CONTA_CONTABIL";
    m.message = QT_TRANSLATE_NOOP("velta::production_line::CodedFields",
                                  "Conta Contabil não está ativa ou não está cadastrada.");
    m.onUnknown = ClearKey | ClearDescription;
    m.focusAfter = FocusAfter::Back;
    m.f3 = f3;
    return m;
}

CodedField history(CodedFieldId id, const char* edit, const char* button, const char* label,
                   const char* shown, const char* key, const char* description,
                   F3Rule f3 = F3Rule::WhenEnabled) {
    CodedField m = member(id, edit, button, label, shown, key, description);
    m.lookupSql = {
        QStringLiteral("select id_historico \"Código\", codigo_historico \"Histórico\","
                       " descricao \"Descrição\" from velta_fis.historico order by descricao")};
    m.choiceIsKey = true;
    m.shownFromKeySql = {
        QStringLiteral("select CODIGO_HISTORICO from VELTA_FIS.HISTORICO where ID_HISTORICO = :CHAVE")};
    m.onEmpty = ClearKey | ClearDescription | ClearShown;
    m.checkSql = {
        QStringLiteral("select CODIGO_HISTORICO, ID_HISTORICO, DESCRICAO from VELTA_FIS.HISTORICO"
                       " where CODIGO_HISTORICO = :CODIGO")};
    m.keyField = "ID_HISTORICO";
    m.message = QT_TRANSLATE_NOOP("velta::production_line::CodedFields", "Histórico não está cadastrado.");
    m.onUnknown = ClearKey | ClearDescription;
    m.f3 = f3;
    return m;
}

// A member whose edit is bound to the stored column itself.
CodedField direct(CodedFieldId id, const char* edit, const char* button, const char* label,
                  const char* column, const char* description, QStringList lookupSql, int defaultField,
                  LookupOperator op, QStringList checkSql) {
    // Shown and key are one column here, so ClearKey on such a member would erase the typed code
    // just as ClearShown does.
    CodedField m = member(id, edit, button, label, column, column, description);
    m.lookupSql = std::move(lookupSql);
    m.defaultField = defaultField;
    m.defaultOperator = op;
    m.checkSql = std::move(checkSql);
    m.buttonFocus = ButtonFocus::Edit;
    // keyF3() then skips its button test, so F3 reaches lookup() even while the button is
    // disabled; members that need the test set WhenEnabled afterwards.
    m.f3 = F3Rule::Always;
    return m;
}

// Name-only exit: the description of the code, empty for an unknown one, without a message.
CodedField nameOnly(CodedField m) {
    m.onEmpty = ClearDescription;
    m.onUnknown = ClearDescription;
    return m;
}

QStringList warehousesOfTheCompany() {
    return {QStringLiteral(
        "select codigo_almoxarifado \"Código\", nome \"Almoxarifado\" from velta_mat.v_almoxarifado"
        " where codigo_empresa = :EMPRESA")};
}

CodedField layout(CodedFieldId id, const char* edit, const char* button, const char* label,
                  const char* column, const char* description, bool templatesOnly) {
    QStringList lookup{
        QStringLiteral("select ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" from VELTA_VEN.LAYOUT_EXP"
                       " where ATIVO = 1")};
    // This narrows the dialog only. The typed check below is the same for both kinds and asks just
    // for an active layout.
    if (templatesOnly) {
        lookup << QStringLiteral("   and NOVO_LAYOUT = 1");
    }
    CodedField m =
        direct(id, edit, button, label, column, description, lookup, 2, Contendo,
               {QStringLiteral("select DESCRICAO from VELTA_VEN.LAYOUT_EXP where ID_LAYOUT_EXP = :CODIGO"
                               " and ATIVO = 1")});
    // A layout of 0 counts as none: the description is cleared, and no query or message follows.
    m.emptyWhen = EmptyWhen::ZeroOrBlank;
    m.onEmpty = ClearDescription;
    m.message =
        QT_TRANSLATE_NOOP("velta::production_line::CodedFields", "Etiqueta não Cadastrada no Sistema!");
    m.focusAfter = FocusAfter::BackIfAble;
    m.abort = true;
    return m;
}

// Entries must follow the order of CodedFieldId, because codedField() uses the id as an index; a
// new id needs its entry at the same position. push_back() stores a copy, so finish each local
// member before adding it: later changes would not reach the table.
std::vector<CodedField> buildMembers() {
    using Id = CodedFieldId;
    std::vector<CodedField> all;

    // RAZAO_SOCIAL is aliased to DESCRICAO because runExit() reads the name through
    // descriptionField, which no builder here changes; checks that select NOME do the same.
    all.push_back(nameOnly(direct(
        Id::Empresa, "DBEdit2", "b_empresa", "DBText2", "CODIGO_EMPRESA", "RAZAO_SOCIAL",
        {QStringLiteral("select /*PRG# 7201*/ e.codigo_empresa \"Código\", e.razao_social \"Razão Social\""
                        " from velta_fis.empresa e where velta.permissao_empresa(e.codigo_empresa) = 1")},
        2, Iniciado,
        {QStringLiteral(
            "select RAZAO_SOCIAL DESCRICAO from VELTA_FIS.EMPRESA where CODIGO_EMPRESA = :CODIGO")})));

    // The check names its parameter codigo_obj_custo, which parameterValue() treats like CODIGO.
    // As it also asks for ATIVO = 1, an inactive cost object gets the same message as a missing
    // one.
    CodedField objeto = direct(
        Id::ObjetoCusto, "DBEdit3", "SpeedButton6", "DBText8", "CODIGO_OBJETO_CUSTO", "DESC_OBJETO_CUSTO",
        {QStringLiteral("select codigo_objeto_custo \"Código\", descricao \"Objeto de Custo\""
                        " from velta_ger.objeto_custo where ativo = 1")},
        2, Iniciado,
        {QStringLiteral(
            "select DESCRICAO from VELTA_GER.OBJETO_CUSTO where CODIGO_OBJETO_CUSTO = :codigo_obj_custo"
            " and ATIVO = 1")});
    objeto.emptyWhen = EmptyWhen::ZeroOrBlank;
    objeto.onEmpty = ClearDescription;
    objeto.message = QT_TRANSLATE_NOOP("velta::production_line::CodedFields",
                                       "Objeto de Custo inválido ou não cadastrado.");
    objeto.focusAfter = FocusAfter::Back;
    all.push_back(objeto);

    // The dialog lists the warehouses of the line's company, but the check has no company
    // condition, so a typed code need not be in the list.
    CodedField producao = direct(
        Id::AlmoxarifadoProducao, "DBEdit5", "SpeedButton2", "DBText3", "CODIGO_ALMOXARIFADO_PRODUCAO",
        "NOME_ALMOXARIFADO_PRODUCAO", warehousesOfTheCompany(), 2, Iniciado,
        {QStringLiteral(
            "select NOME DESCRICAO from VELTA_MAT.V_ALMOXARIFADO where CODIGO_ALMOXARIFADO = :CODIGO")});
    producao.emptyWhen = EmptyWhen::ZeroOrBlank;
    producao.onEmpty = ClearDescription;
    producao.message = QT_TRANSLATE_NOOP("velta::production_line::CodedFields",
                                         "Almoxarifado não cadastrado ou inativo no Sistema!");
    producao.style = MessageStyle::Information;
    // The code goes as well as its name: after typing 999 with no match both columns are null, and
    // the abort flag makes CodedFieldView::exit() throw.
    producao.onUnknown = ClearShown | ClearDescription;
    producao.abort = true;
    all.push_back(producao);

    // An address belongs to a warehouse, so dialog and check both filter by the line's
    // CODIGO_ALMOXARIFADO_PRODUCAO. Address 7 of warehouse 2 is therefore unknown on a line whose
    // production warehouse is 3.
    CodedField endereco = direct(
        Id::EnderecoAlmoxarifado, "DBEdit7", "SpeedButton7", "DBText26", "ID_ENDERECO_ALMOXARIFADO",
        "DESC_ENDERECO_ALMOXARIFADO",
        {QStringLiteral("select /*PRG #7201*/ id_endereco_almoxarifado \"Código\", descricao \"Descrição\""
                        " from VELTA_MAT.ENDERECO_ALMOXARIFADO where codigo_almoxarifado = :ALMOXARIFADO")},
        2, Contendo,
        {QStringLiteral(
            "select DESCRICAO from VELTA_MAT.ENDERECO_ALMOXARIFADO where ID_ENDERECO_ALMOXARIFADO = :CODIGO"
            " and CODIGO_ALMOXARIFADO = :ALMOXARIFADO")});
    // The check reads ID_ENDERECO_ALMOXARIFADO whichever edit is left, so leaving DBEdit6 or
    // DBEdit10 tests the address again, not their own content.
    endereco.sharedEdits = {"DBEdit6", "DBEdit10"};
    // While this column is null, blank or 0, runExit() shows requiresMessage and points the focus
    // to DBEdit5 without running the check. An empty address returns earlier and does not ask for
    // the warehouse.
    endereco.requiresLineColumn = "CODIGO_ALMOXARIFADO_PRODUCAO";
    endereco.requiresMessage =
        QT_TRANSLATE_NOOP("velta::production_line::CodedFields", "Informe o Almoxarifado Produção!");
    endereco.requiresFocusEdit = "DBEdit5";
    endereco.message = QT_TRANSLATE_NOOP(
        "velta::production_line::CodedFields",
        "Endereço almoxarifado não cadastrado ou não pertence ao Almoxarifado Produção informado!");
    endereco.style = MessageStyle::AttentionBox;
    endereco.onUnknown = ClearDescription;
    endereco.focusAfter = FocusAfter::BackIfAble;
    all.push_back(endereco);

    all.push_back(layout(Id::LayoutEtiqueta, "edtLayoutEtq", "btnEtiqueta", "txtEtiqueta",
                         "ID_LAYOUT_ETQ_ENTRADA_DESOSSA", "DESCRICAO_ETIQUETA", false));

    // Dialog and check carry the same R and S conditions; change both together, or the dialog
    // would offer a type that the exit then rejects.
    CodedField requisicao = direct(
        Id::TipoMovimentacaoRequisicao, "edtTipoMov", "btnTipoMov", "txtTipoMov",
        "TIPO_MOVIMENTACAO_REQUISICAO", "DESC_TIPO_MOVIMENTACAO",
        {QStringLiteral("select /*PRG# 7201*/ codigo_tipo_movimentacao \"Código\", descricao \"Descrição\""
                        " from velta_mat.tipo_movimentacao where classificacao = 'R' and operacao = 'S'"
                        " order by Descricao")},
        2, Iniciado,
        {QStringLiteral(
            "select DESCRICAO from VELTA_MAT.TIPO_MOVIMENTACAO where CODIGO_TIPO_MOVIMENTACAO = :CODIGO"
            " and CLASSIFICACAO = 'R' and OPERACAO = 'S'")});
    requisicao.message = QT_TRANSLATE_NOOP("velta::production_line::CodedFields",
                                           "Tipo Movimentação inválida ou não cadastrada.");
    requisicao.onUnknown = ClearShown | ClearDescription;
    requisicao.focusAfter = FocusAfter::Back;
    requisicao.f3 = F3Rule::WhenEnabled;
    all.push_back(requisicao);

    CodedField consumo = account(Id::ContaContabilConsumo, "edtContaContabilConsumo",
                                 "btnContaContabilConsumo", "txtContaContabilConsumo", "CONTA",
                                 "CODIGO_CONTA_CONTABIL_CONSUMO", "DESC_CONTA_CONTABIL_CONSUMO");
    // The lookup has no order by, so conditions can go at its end. Accounts with children are left
    // out of the dialog here and of the check below.
    consumo.lookupSql << QStringLiteral(
        "   and c.visivel_financeiro = 1"
        " and velta_fis.pkg_conta_contabil__possui_filhos(c.codigo_conta_contabil) = 0");
    // Index 2 puts the condition between the where line, at 1, and the company rule. The order by
    // must stay last, so appending here would give an invalid statement.
    consumo.checkSql.insert(
        2, QStringLiteral("   and velta_fis.pkg_conta_contabil__possui_filhos(c.CODIGO_CONTA_CONTABIL) = 0"));
    consumo.message = QT_TRANSLATE_NOOP("velta::production_line::CodedFields",
                                        "Conta Contabil não é de ultimo nível ou não cadastrada.");
    all.push_back(consumo);

    // Unlike AlmoxarifadoProducao, the check also asks for the line's company: warehouse 12 of
    // company 2, typed on a line of company 1, is cleared with its name.
    CodedField insumos = direct(
        Id::AlmoxarifadoInsumo, "edtAlmInsumos", "btnAlmInsumos", "txtAlmInsumos",
        "CODIGO_ALMOXARIFADO_INSUMO", "NOME_ALMOXARIFADO_INSUMO", warehousesOfTheCompany(), 2, Iniciado,
        {QStringLiteral(
            "select NOME DESCRICAO from VELTA_MAT.V_ALMOXARIFADO where CODIGO_ALMOXARIFADO = :CODIGO"
            " and CODIGO_EMPRESA = :EMPRESA")});
    insumos.message = QT_TRANSLATE_NOOP("velta::production_line::CodedFields",
                                        "Almoxarifado inválido ou não cadastrado para essa empresa.");
    insumos.onUnknown = ClearShown | ClearDescription;
    insumos.focusAfter = FocusAfter::Back;
    all.push_back(insumos);

    CodedField retorno = direct(
        Id::TipoMovimentoRetorno, "edtTipoMovEstoqueRetorno", "btnRetornoMateriaPrima",
        "txtTipoMovEstoqueRetorno", "TP_MOV_ENTRADA_RETORNO_DES", "DESC_MOV_ENTRADA_RETORNO_DES",
        {QStringLiteral(
            "select /*PRG #5106*/ codigo_tipo_movimentacao \"Código\", descricao \"Descrição\","
            " especie_relacionada \"Espécie\" from VELTA_MAT.TIPO_MOVIMENTACAO where operacao = 'E'")},
        2, Contendo,
        {QStringLiteral(
            "select DESCRICAO from VELTA_MAT.TIPO_MOVIMENTACAO where CODIGO_TIPO_MOVIMENTACAO = :CODIGO"
            " and OPERACAO = 'E'")});
    retorno.emptyWhen = EmptyWhen::ZeroOrBlank;
    retorno.onEmpty = ClearDescription;
    retorno.message =
        QT_TRANSLATE_NOOP("velta::production_line::CodedFields",
                          "Tipo de Movimentação não Cadastrado no Sistema ou não Informada como Entrada!");
    retorno.onUnknown = ClearDescription;
    retorno.focusAfter = FocusAfter::Back;
    retorno.abort = true;
    all.push_back(retorno);

    // The lot is typed by its number; the line's ID_PARAMETRO_LOTE is resolved when the line is stored.
    CodedField lote =
        direct(Id::Lote, "edtLote", "btnLote", "txtLote", "NUMERO_LOTE", "DESCRICAO_LOTE",
               {QStringLiteral(
                   "select Numero_Lote \"Número do Lote\", descricao \"Descrição\", Origem \"Origem\","
                   " operacao \"Operação\" from velta_pcp.parametro_lote where codigo_empresa = :EMPRESA")},
               2, Contendo,
               {QStringLiteral("select DESCRICAO from VELTA_PCP.PARAMETRO_LOTE where NUMERO_LOTE = :CODIGO"
                               " and CODIGO_EMPRESA = :EMPRESA")});
    lote.buttonFocus = ButtonFocus::EditIfAble;
    // direct() chose F3Rule::Always, so keyF3() lets the key through; this flag makes lookup()
    // itself stop while the button is disabled.
    lote.lookupOnlyWhenEnabled = true;
    lote.onEmpty = ClearDescription;
    lote.message = QT_TRANSLATE_NOOP("velta::production_line::CodedFields",
                                     "ATENÇÃO! Lote não localizado. Por favor verfique.");
    lote.onUnknown = ClearDescription;
    all.push_back(lote);

    CodedField procedencia = direct(
        Id::Procedencia, "edtProcedencia", "btnProcedencia", "txtProcedencia", "ID_PROCEDENCIA",
        "DESCRICAO_PROCEDENCIA",
        {QStringLiteral(
            "select ID_PROCEDENCIA \"Código\", DESCRICAO \"Descrição\" from VELTA_PCP.PROCEDENCIA")},
        1, Iniciado,
        {QStringLiteral("select DESCRICAO from VELTA_PCP.PROCEDENCIA where ID_PROCEDENCIA = :CODIGO")});
    procedencia.buttonFocus = ButtonFocus::EditIfAble;
    procedencia.lookupOnlyWhenEnabled = true;
    procedencia.onEmpty = ClearDescription;
    procedencia.message = QT_TRANSLATE_NOOP("velta::production_line::CodedFields",
                                            "ATENÇÃO! Procedência não localizada. Por favor verifique.");
    procedencia.onUnknown = ClearDescription;
    all.push_back(procedencia);

    all.push_back(account(Id::ContaDebitoMaoObra, "DBEditContaDebMo", "btnContaDbMO", "DBTextContaDebMo",
                          "CONTA_DEBITO_MO", "CONTA_DEBITO_MAO_OBRA", "DESC_DEBITO_MO"));
    all.push_back(account(Id::ContaCreditoMaoObra, "DBEditContaCrMo", "btnContaCrMo", "DBTextContaCrMo",
                          "CONTA_CREDITO_MO", "CONTA_CREDITO_MAO_OBRA", "DESC_CREDITO_MO"));
    all.push_back(account(Id::ContaDebitoCif, "DBEdit1DbCIF", "btnDBCIf", "DBTextDbCIF", "CONTA_DEBITO_CIF",
                          "CONTA_DEBITO_CUSTOS_INDIRETOS", "DESC_DEBITO_CIF"));
    all.push_back(account(Id::ContaCreditoCif, "DBEditCRCIF", "btnCRCIF", "DBTextCRCIF", "CONTA_CREDITO_CIF",
                          "CONTA_CREDITO_CUSTOS_INDIRETOS", "DESC_CREDITO_CIF"));
    all.push_back(account(Id::ContaCreditoProdutoAcabado, "DBEditCRAcab", "btnCredProdAcab", "DBTextCRAcab",
                          "CONTA_CREDITO_PA", "CONTA_CREDITO_PRODUTO_ACABADO", "DESC_CREDITO_PA"));
    all.push_back(account(Id::ContaDebitoElaboracao, "edtContaDebitoElabo", "btnContaDebitoEla",
                          "txtContaDebitoElabo", "CONTA_DEBITO_ELABORA", "CONTA_DEBITO_PRODUTO_ELABORA",
                          "DESC_DEBITO_ELABORA", F3Rule::Always));
    all.push_back(account(Id::ContaCreditoElaboracao, "edtContaCreditoElabo", "btnContaCreditoEla",
                          "txtContaCreditoElabo", "CONTA_CREDITO_ELABORA", "CONTA_CREDITO_PRODUTO_ELABORA",
                          "DESC_CREDITO_ELABORA", F3Rule::Always));
    all.push_back(history(Id::HistoricoMaoObra, "DBEditHistMo", "btnHistMo", "DBTextHistMo",
                          "CODIGO_HISTORICO_MO", "ID_HISTORICO_MAO_OBRA", "DESC_HIST_MO"));
    all.push_back(history(Id::HistoricoCif, "DBEditHisCIF", "btnHisCIF", "DBTextHisCIF",
                          "CODIGO_HISTORICO_CIF", "ID_HISTORICO_CUSTOS_INDIRETOS", "DESC_HIST_CIF"));
    all.push_back(history(Id::HistoricoProdutoAcabado, "DBEdithistAcab", "btnHistProdAcab", "DBTexthistAcab",
                          "CODIGO_HISTORICO_PA", "ID_HISTORICO_PRODUTO_ACABADO", "DESC_HIST_PA"));
    all.push_back(history(Id::HistoricoInsumos, "DBEdithistInsumos", "btnhistInsumos", "DBTexthistInsumos",
                          "CODIGO_HISTORICO_INS", "ID_HISTORICO_INSUMOS", "DESC_HIST_INS"));
    all.push_back(history(Id::HistoricoElaboracao, "edtHistoricoElabo", "btnHistoricoEla",
                          "txtHistoricoElabo", "CODIGO_HISTORICO_ELABORA", "ID_HISTORICO_PRODUTO_ELABORA",
                          "DESC_HIST_ELABORA", F3Rule::Always));

    all.push_back(nameOnly(direct(
        Id::ApiIntegracao, "edtApiCorvinel", "btnApiCorvinel", "dbtApiCorvinel", "ID_INTEGRACAO_API",
        "DESCRICAO_API",
        {QStringLiteral(
            "select id_integracao_api \"Código\", nome \"Descrição\" from velta_mat.integracao_api")},
        2, Iniciado,
        {QStringLiteral(
            "select NOME DESCRICAO from VELTA_MAT.INTEGRACAO_API where ID_INTEGRACAO_API = :CODIGO")})));

    all.push_back(layout(Id::LayoutPreEtiquetaProduto, "DBEdit1etqprod", "SpeedButton10etqprod",
                         "DBText5etqprod", "ID_LAYOUT_PRE_ETQ_PRODUTO", "DESCRICAO_ETQPROD", true));
    CodedField quantidade =
        layout(Id::LayoutPreEtiquetaQuantidade, "DBEdit1etqquantd", "SpeedButtonbtetqquantd",
               "DBText6etqquantd", "ID_LAYOUT_PRE_ETQ_QUANTIDADE", "DESCRICAO_ETQQTD", true);
    // codedFieldOfEdit() answers with this member for dbePortAutomacao too; an exit shared that
    // way checks ID_LAYOUT_PRE_ETQ_QUANTIDADE, not the value in that edit.
    quantidade.sharedEdits = {"dbePortAutomacao"};
    all.push_back(quantidade);
    CodedField erro = layout(Id::LayoutEtiquetaErro, "DBEdit1etqerro", "SpeedButtonetqerro", "DBText5etqerro",
                             "ID_LAYOUT_PRE_ETQ_ERRO", "DESCRICAO_ETQERRO", true);
    erro.sharedEdits = {"dbeCodigoLinha"};
    all.push_back(erro);

    // The input rows of the line.
    CodedField familia = direct(
        Id::InsumoFamilia, "DBEditFamilia", "btnffamilia", "DBTextFamilia", "CODIGO_FAMILIA", "DESC_FAMILIA",
        {QStringLiteral("select codigo_familia \"Código família\", nome \"Descrição\" from velta_mat.familia"
                        " order by codigo_familia, nome")},
        2, Iniciado,
        {QStringLiteral("select NOME DESCRICAO from VELTA_MAT.FAMILIA where CODIGO_FAMILIA = :CODIGO")});
    familia.buttonFocus = ButtonFocus::None;
    familia.f3 = F3Rule::WhenEnabled;
    familia.onEmpty = ClearShown | ClearDescription;
    familia.message =
        QT_TRANSLATE_NOOP("velta::production_line::CodedFields", "Família não está cadastrada.");
    familia.onUnknown = ClearShown | ClearDescription;
    familia.focusAfter = FocusAfter::Back;
    all.push_back(familia);

    // A group code counts only within its family, so dialog and check take :CODIGO_FAMILIA from
    // the row. The dialog also hides groups already stored for this line and family in
    // LINHA_PRODUCAO_CONTABIL; the check does not look there.
    CodedField grupo = direct(
        Id::InsumoGrupo, "DBEditGrupo", "btngrupo", "DBTextGrupo", "CODIGO_GRUPO", "DESC_GRUPO",
        {QStringLiteral(
             "select g.codigo_grupo \"Código Grupo\", g.nome \"Descrição\" from velta_mat.grupo g"),
         QStringLiteral(" where g.codigo_familia = :CODIGO_FAMILIA and g.ativo = 1"),
         QStringLiteral(
             "   and not exists (select 1 from VELTA_PCP.LINHA_PRODUCAO_CONTABIL lc"
             " where lc.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO and lc.CODIGO_FAMILIA = g.codigo_familia"
             " and lc.CODIGO_GRUPO = g.codigo_grupo)"),
         QStringLiteral(" order by g.nome")},
        2, Iniciado,
        {QStringLiteral("select NOME DESCRICAO from VELTA_MAT.GRUPO where CODIGO_GRUPO = :CODIGO"
                        " and CODIGO_FAMILIA = :CODIGO_FAMILIA and ATIVO = 1")});
    grupo.buttonFocus = ButtonFocus::None;
    grupo.f3 = F3Rule::WhenEnabled;
    grupo.lookupRequires = "CODIGO_FAMILIA";
    // A group left over after its family was cleared is treated as empty: its code and description
    // are cleared with no query or message. Family 0 does not count as blank in this test.
    grupo.emptyAlsoWhen = "CODIGO_FAMILIA";
    grupo.onEmpty = ClearShown | ClearDescription;
    grupo.message = QT_TRANSLATE_NOOP("velta::production_line::CodedFields",
                                      "Grupo não está cadastrado ou não está ativo.");
    grupo.onUnknown = ClearShown | ClearDescription;
    grupo.focusAfter = FocusAfter::Back;
    all.push_back(grupo);

    all.push_back(account(Id::InsumoContaDebito, "DBEditDebito", "btndebito", "DBTextdebito", "CONTA",
                          "CODIGO_CONTA_DEBITO", "DESC_CONTA"));

    // The process of a step: an unknown id keeps the typed id and loses its description.
    CodedField processo = direct(
        Id::ProcessoEtapa, "DBEditProcesso", "b_processo", "DBTextProcesso", "ID_PROCESSO",
        "DESCRICAO_PROCESSO",
        {QStringLiteral("select id_processo \"Processo\", descricao \"Descrição\" from velta_pcp.processo"
                        " order by id_processo")},
        2, Contendo,
        {QStringLiteral("select DESCRICAO from VELTA_PCP.PROCESSO where ID_PROCESSO = :CODIGO")});
    processo.f3 = F3Rule::WhenEnabled;
    processo.message = QT_TRANSLATE_NOOP("velta::production_line::CodedFields",
                                         "Processo não cadastrado no sistema! Por favor, verifique! ");
    processo.style = MessageStyle::Error;
    processo.onUnknown = ClearDescription;
    processo.focusAfter = FocusAfter::Back;
    all.push_back(processo);

    // The warehouse of a step: the lookup lists the line's company, the exit knows any company's.
    CodedField almoxarifado = direct(
        Id::AlmoxarifadoEtapa, "edtAlmoxarifado", "btnAlmoxarifado", "txtAlmoxarifado", "CODIGO_ALMOXARIFADO",
        "DESCRICAO_ALMOXARIFADO", warehousesOfTheCompany(), 2, Iniciado,
        {QStringLiteral(
            "select NOME DESCRICAO from VELTA_MAT.V_ALMOXARIFADO where CODIGO_ALMOXARIFADO = :CODIGO")});
    almoxarifado.message =
        QT_TRANSLATE_NOOP("velta::production_line::CodedFields",
                          "Almoxarifado não cadastrado no Sistema! Por favor, verifique! ");
    almoxarifado.style = MessageStyle::Error;
    almoxarifado.onUnknown = ClearShown | ClearDescription;
    almoxarifado.focusAfter = FocusAfter::Back;
    all.push_back(almoxarifado);

    for (std::size_t i = 0; i < all.size(); ++i) {
        // Catches an entry that is out of place, repeated, or left out before another one, and
        // names the first edit found. With ids 3 and 4 swapped, for example, it fails at i = 3
        // with the edit of id 4.
        if (static_cast<std::size_t>(all[i].id) != i) {
            throw std::logic_error("coded fields: member " + std::string(all[i].edit) + " out of order");
        }
    }
    return all;
}

// Decides what counts as no code. Null and text of only spaces are blank under either rule.
// ZeroOrBlank adds the numbers 0 and 0.0 and the text 0, also with spaces around it; the text 00
// is not blank, since text is compared and not converted.
bool isBlank(const Variant& v, EmptyWhen when) {
    if (v.isNull()) {
        return true;
    }
    if (v.type() == Variant::Type::Text) {
        const QString t = v.toString().trimmed();
        return t.isEmpty() || (when == EmptyWhen::ZeroOrBlank && t == QLatin1String("0"));
    }
    return when == EmptyWhen::ZeroOrBlank &&
           (v.type() == Variant::Type::Integer || v.type() == Variant::Type::Float) && v.toFloat() == 0.0;
}

// Acts only on a row in Browse, so a row already being inserted or edited keeps its state.
void ensureEditing(Query& q) {
    if (q.state() == data::DataSetState::Browse) {
        q.edit();
    }
}

// Writes a column only when its value changes, so an exit that finds everything in place leaves
// the record as it was.
void put(Query& row, const char* column, const Variant& v) {
    if (column == nullptr) {
        return;
    }
    data::Field& f = row.fieldByName(QLatin1String(column));
    // Null against null is tested apart, so clearing an empty column does not start an edit.
    if (f.value() == v || (f.isNull() && v.isNull())) {
        return;
    }
    ensureEditing(row);
    f.setValue(v);
}

// The bits are tested one by one: ClearKey | ClearDescription nulls two columns and leaves the
// shown code, and 0 changes nothing.
void clearColumns(const CodedField& m, Query& row, unsigned what) {
    if ((what & ClearKey) != 0U) {
        put(row, m.keyColumn, Variant());
    }
    if ((what & ClearDescription) != 0U) {
        put(row, m.descriptionColumn, Variant());
    }
    if ((what & ClearShown) != 0U) {
        put(row, m.shownColumn, Variant());
    }
}

Variant valueOf(Query& q, const char* column) {
    return q.fieldByName(QLatin1String(column)).value();
}

// The value of a statement's parameter: the vocabulary of the header.
Variant parameterValue(const CodedField& m, const CodedFieldRecord& r, const QString& name) {
    // Names match without regard to case. In the address check, :CODIGO takes
    // ID_ENDERECO_ALMOXARIFADO from the row and :ALMOXARIFADO takes CODIGO_ALMOXARIFADO_PRODUCAO
    // from the line.
    const auto is = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("CODIGO") || is("codigo_obj_custo")) {
        return valueOf(r.row, m.shownColumn);
    }
    if (is("CHAVE")) {
        return valueOf(r.row, m.keyColumn);
    }
    if (is("EMPRESA")) {
        return valueOf(r.line, "CODIGO_EMPRESA");
    }
    if (is("ALMOXARIFADO")) {
        return valueOf(r.line, "CODIGO_ALMOXARIFADO_PRODUCAO");
    }
    if (is("ID_LINHA_PRODUCAO")) {
        return valueOf(r.line, "ID_LINHA_PRODUCAO");
    }
    if (is("CODIGO_FAMILIA")) {
        return valueOf(r.row, "CODIGO_FAMILIA");
    }
    // A new parameter name in a statement needs a branch above; without one, the first lookup or
    // exit that uses it fails here.
    throw std::logic_error("coded fields: unknown parameter " + name.toStdString());
}

// Call it after setSql(), since the parameters come from the statement, and after any row write
// whose value the statement needs.
void bindAll(const CodedField& m, const CodedFieldRecord& r, Query& q) {
    for (data::Param& p : q.params()) {
        p.setValue(parameterValue(m, r, p.name()));
    }
}

}  // namespace

// Built on the first call and not changed afterwards, so references and pointers to members stay
// valid until program exit. If buildMembers() throws, the next call tries again.
const std::vector<CodedField>& codedFields() {
    static const std::vector<CodedField> members = buildMembers();
    return members;
}

const CodedField& codedField(CodedFieldId id) {
    return codedFields().at(static_cast<std::size_t>(id));
}

// Compares main and shared edit names, case sensitive, in table order; the first match wins and an
// unknown name gives null. The pointer refers to the static table, so the caller must not delete
// it.
const CodedField* codedFieldOfEdit(const QString& editName) {
    for (const CodedField& m : codedFields()) {
        if (editName == QLatin1String(m.edit)) {
            return &m;
        }
        for (const char* shared : m.sharedEdits) {
            if (editName == QLatin1String(shared)) {
                return &m;
            }
        }
    }
    return nullptr;
}

// Resolves the code in stages: empty, missing prerequisite, found, unknown. It reads the row's
// column and not the edit, so the typed text must already be in the row. An empty code and a found
// one both return the default ExitResult; a found one whose key and description are already in
// place leaves the row as it was.
ExitResult runExit(const CodedField& m, data::Database& db, const CodedFieldRecord& r, Messages& messages) {
    Query& row = r.row;
    const bool empty =
        isBlank(valueOf(row, m.shownColumn), m.emptyWhen) ||
        (m.emptyAlsoWhen != nullptr && isBlank(valueOf(row, m.emptyAlsoWhen), EmptyWhen::Blank));
    if (empty) {
        clearColumns(m, row, m.onEmpty);
        return {};
    }
    if (m.requiresLineColumn != nullptr &&
        isBlank(valueOf(r.line, m.requiresLineColumn), EmptyWhen::ZeroOrBlank)) {
        messages.show(MessageStyle::AttentionBox, text(m.requiresMessage));
        return {FocusAfter::Other, QLatin1String(m.requiresFocusEdit), false, false};
    }
    // Kept apart from the description, as a record whose description is null still counts as
    // found.
    bool found = false;
    Variant key;
    Variant description;
    {
        // Key and description are copied out and the query closed before the row is written or a
        // message shown.
        Query check(&db);
        check.setSql(m.checkSql);
        bindAll(m, r, check);
        check.open();
        if (!check.isEmpty()) {
            found = true;
            if (m.keyField != nullptr) {
                key = check.fieldByName(QLatin1String(m.keyField)).value();
            }
            description = check.fieldByName(QLatin1String(m.descriptionField)).value();
        }
        check.close();
    }
    if (found) {
        if (m.keyField != nullptr) {
            put(row, m.keyColumn, key);
        }
        put(row, m.descriptionColumn, description);
        return {};
    }
    if (m.message != nullptr) {
        messages.show(m.style, text(m.message));
    }
    clearColumns(m, row, m.onUnknown);
    return {m.focusAfter, {}, m.abort, false};
}

// Fills the request with the statement and its parameter values. It returns false, with the
// request untouched, when the row column that the lookup depends on is blank; the caller must then
// not open the dialog.
bool lookupFor(const CodedField& m, const CodedFieldRecord& r, LookupRequest* request) {
    if (m.lookupRequires != nullptr && isBlank(valueOf(r.row, m.lookupRequires), EmptyWhen::Blank)) {
        return false;
    }
    Query parsed;  // only to read the statement's parameters
    parsed.setSql(m.lookupSql);
    request->sql = parsed.sqlText();
    request->params.clear();
    for (const data::Param& p : parsed.params()) {
        request->params.push_back({p.name(), parameterValue(m, r, p.name())});
    }
    request->defaultField = m.defaultField;
    request->defaultOperator = m.defaultOperator;
    return true;
}

// Writes what the dialog returned and leaves the description to runExit(), to be called next. For
// an account the choice is a key: 25 goes into the key column, :CHAVE then reads 25 and finds
// number 1.1, and the exit check ranks key 25 first, so the chosen account stays even if another
// company uses 1.1 too.
void applyChoice(const CodedField& m, data::Database& db, const CodedFieldRecord& r, const Variant& choice) {
    if (choice.isNull()) {
        return;
    }
    // Unlike put(), this starts an edit even when the chosen value equals the stored one.
    ensureEditing(r.row);
    if (m.choiceIsKey) {
        // Must come before bindAll(), which reads :CHAVE from the row; otherwise the number of the
        // previous key would be fetched.
        put(r.row, m.keyColumn, choice);
        Query shown(&db);
        shown.setSql(m.shownFromKeySql);
        bindAll(m, r, shown);
        shown.open();
        // No record for the key nulls the shown code; the exit that follows then takes the field
        // as empty and clears the key as well.
        put(r.row, m.shownColumn, shown.isEmpty() ? Variant() : shown.field(0).value());
        shown.close();
    } else {
        put(r.row, m.shownColumn, choice);
    }
}

}  // namespace velta::production_line
