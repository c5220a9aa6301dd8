/*
 * Keeps the SQL texts that feed the integration with the API and maintain its contingency periods;
 * nothing here runs them. Values enter through :name placeholders, and a name that occurs twice in
 * one text needs the same value in both places. The reads fall into families that share a key: a
 * slaughter day, one lot, one purchase order, or one contingency period. Within a family each text
 * returns one level of the data, and the caller ties the levels together by the id columns they
 * return. The column names and aliases are therefore part of the contract with the code that reads
 * the rows.
 */
#include "api/api_sql.h"

namespace velta::api::sql {

// The URL is split at its second colon: scheme and server before it, the port after it.
const QString configuracao = QStringLiteral(
    "select case when p.pos > 0 then substr(p.url, 1, p.pos - 1) end host,\n"
    "       substr(p.url, p.pos + 1) porta, p.usuario, p.senha\n"
    "  from (select a.url, a.usuario, a.senha, regexp_instr(a.url, ':', 1, 2) pos\n"
    "          from velta_mat.integracao_api a\n"
    "         where a.nome = 'CORVINELAPI'\n"
    "         order by a.id_integracao_api\n"
    "         limit 1) p");

// The API name matches in any letter case, but the resource name must match exactly: 'Abate' does
// not find 'ABATE'. The STORED_PROCEDURE read here is also the base of the name logsContingencia
// builds.
const QString buscaRecurso = QStringLiteral(
    "SELECT R.ID_INTEGRACAO_RECURSO, R.ID_INTEGRACAO_API, R.NOME_RECURSO, R.STORED_PROCEDURE\n"
    "  FROM VELTA_MAT.INTEGRACAO_RECURSO R\n"
    "  JOIN VELTA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API\n"
    " WHERE UPPER(A.NOME) = 'CORVINELAPI'\n"
    "   AND R.NOME_RECURSO = :NOME_RECURSO");

// An empty result means that no API of this name is registered, whatever the letter case.
const QString apiConfigurada = QStringLiteral(
    "SELECT ID_INTEGRACAO_API FROM VELTA_MAT.INTEGRACAO_API WHERE UPPER(NOME) = 'CORVINELAPI'");

// The log is written by a function called from a select, so the statement gives back a result row,
// unlike a plain insert. The nine arguments go by position: reordering them changes their meaning,
// whatever the placeholders are called.
const QString insereLog = QStringLiteral(
    "select velta_mat.pkg_integracao_log__inserir_log(:p_id_integracao_recurso, :p_identificador, :p_chave,\n"
    "         :p_situacao, :p_jsonenvio, :p_jsonretorno, :p_mensagemretorno, :p_resolve_pendencia,\n"
    "         :p_id_corvinelapi_contingencia)");

// The lots of a slaughter day whose order has an identifier in the API.
#define VELTA_LOTES_DO_DIA                                                                         \
    "  from velta_pec.lote_abate la\n"                                                             \
    "  join velta_pec.ordem_compra_gado oc on oc.id_ordem_compra_gado = la.id_ordem_compra_gado\n" \
    " where oc.id_ordem_compra_integracao is not null\n"                                           \
    "   and la.data >= :data_abate and la.data < :data_abate + interval '1 day'\n"

// With max and no group by there is exactly one row, even for a day without lots; its columns are
// then null, so test the values and not the row count. Each max is taken on its own, so the three
// values describe one line only when the day's orders share that line. The half-open range takes
// lots at any hour from :data_abate up to, but not including, the same time a day later.
const QString linhaProducao = QStringLiteral(
    "select max(lp.utiliza_integ_api_corvinel) utiliza_integ_api_corvinel,\n"
    "       max(lp.modo_operacao_integracao) modo_operacao_integracao,\n"
    "       max(lp.id_linha_producao) id_linha_producao\n"
    "  from velta_pec.lote_abate la\n"
    "  join velta_pec.ordem_compra_gado oc on oc.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
    "  join velta_pcp.linha_producao lp on lp.id_linha_producao = oc.id_linha_producao\n"
    " where oc.id_ordem_compra_integracao is not null\n"
    "   and la.data >= :data_abate and la.data < :data_abate + interval '1 day'");

// The left join keeps the order's row when it has no line, with the three line columns null. An
// order without an integration identifier is returned too, unlike in linhaProducao, so the caller
// has to look at that column.
const QString linhaProducaoOrdemCompra = QStringLiteral(
    "select lp.utiliza_integ_api_corvinel, lp.modo_operacao_integracao, lp.id_linha_producao,\n"
    "       oc.id_ordem_compra_integracao\n"
    "  from velta_pec.ordem_compra_gado oc\n"
    "  left join velta_pcp.linha_producao lp on lp.id_linha_producao = oc.id_linha_producao\n"
    " where oc.id_ordem_compra_gado = :id_ordem_compra_gado");

// A period is open while data_fim is null. The max gives one row in every case: null when no
// period is open, the highest id if there are several.
const QString contingenciaAberta = QStringLiteral(
    "select max(c.id_corvinelapi_contingencia) id_corvinelapi_contingencia\n"
    "  from velta_pcp.corvinelapi_contingencia c\n"
    " where c.id_linha_producao = :id_linha_producao\n"
    "   and c.data_fim is null");

// The macro supplies the from and where clauses, so this column list depends on its aliases la and
// oc.
const QString loteAbate = QStringLiteral(
    "select oc.id_ordem_compra_integracao, la.id_lote_abate, la.data, la.sequencia, la.numero_lote,\n"
    "       la.id_ordem_compra_gado, la.integral, la.situacao_lote, la.rastreado, la.habilitado_ue,\n"
    "       la.qtde_graxa_boi, la.qtde_graxa_vaca, la.data_fechamento, "
    "la.usuario_fechamento\n" VELTA_LOTES_DO_DIA " order by la.id_lote_abate");

// Reusing the macro as a subquery picks the same lots as loteAbate for the same :data_abate. Both
// sort by id_lote_abate first, so the two results can be read side by side.
const QString loteAbateCurral = QStringLiteral(
    "select lc.id_lote_abate_curral, lc.id_lote_abate, lc.id_item_recebimento_gado, lc.numero_curral,\n"
    "       lc.quantidade, lc.quantidade_morto, lc.quantidade_rejeitado, lc.quantidade_emergencia,\n"
    "       lc.situacao\n"
    "  from velta_pec.lote_abate_curral lc\n"
    " where lc.id_lote_abate in (select la.id_lote_abate\n" VELTA_LOTES_DO_DIA
    "                            )\n"
    " order by lc.id_lote_abate, lc.id_lote_abate_curral");

#undef VELTA_LOTES_DO_DIA

// The company's number: the first 20 of the digits of its cgc.
const QString loteAbateCnpj = QStringLiteral(
    "select cast(substr(velta.so_numero(e.cgc), 1, 20) as varchar(20)) cnpj\n"
    "  from velta_pec.lote_abate la\n"
    "  join velta_pec.ordem_compra_gado oc on oc.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
    "  join velta_fis.empresa e on e.codigo_empresa = oc.codigo_empresa\n"
    " where la.id_lote_abate = :id_lote_abate");

// No row comes back either when the lot does not exist or when its order has no integration
// identifier.
const QString carcacaPesagemLote = QStringLiteral(
    "select oc.id_ordem_compra_integracao, la.id_lote_abate, la.data_encerramento, la.usuario_encerramento\n"
    "  from velta_pec.lote_abate la\n"
    "  join velta_pec.ordem_compra_gado oc on oc.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
    " where la.id_lote_abate = :id_lote_abate\n"
    "   and oc.id_ordem_compra_integracao is not null");

// The integration identifier is not checked here, so weighings come back even for a lot that
// carcacaPesagemLote leaves out.
const QString carcacaPesagem = QStringLiteral(
    "SELECT ID_CARCACA_PESAGEM, ID_CLASSIFICACAO_PESAGEM, CARCACA1, CARCACA2, PESO1, PESO2,\n"
    "       ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, ID_LOTE_ABATE, ID_ESPECIE_GADO, "
    "ID_TIPIFICACAO_CARCACA,\n"
    "       ID_ENDERECO_ALMOXARIFADO, ORIGEM, MODIFICADO, TARA, ID_OCORRENCIA_ABATE, NOME_TERMINAL\n"
    "  FROM VELTA_PEC.CARCACA_PESAGEM\n"
    " WHERE ID_LOTE_ABATE = :id_lote_abate\n"
    " ORDER BY ID_CARCACA_PESAGEM");

// Starts from the order instead of a lot, so it also answers for an order that has no lots yet. A
// cgc of 12.345.678/0001-90 gives 12345678000190, whose 14 digits fit within the limit of 20.
const QString recebimentoCnpj = QStringLiteral(
    "select cast(substr(velta.so_numero(e.cgc), 1, 20) as varchar(20)) cnpj\n"
    "  from velta_pec.ordem_compra_gado oc\n"
    "  join velta_fis.empresa e on e.codigo_empresa = oc.codigo_empresa\n"
    " where oc.id_ordem_compra_gado = :id_ordem_compra_gado");

// One row per receipt, with the order's identifier and slaughter date repeated on each; the
// identifier may be null.
const QString recebimentoGado = QStringLiteral(
    "SELECT RG.ID_RECEBIMENTO_GADO, RG.DATA_EMISSAO, RG.CONFERENTE, RG.ID_PROPRIEDADE_RURAL,\n"
    "       RG.ID_ORDEM_COMPRA_GADO, RG.ID_ENTIDADE_PROPRIETARIO, RG.OBSERVACAO, RG.ID_PESAGEM_GADO,\n"
    "       RG.MEIO_TRANSPORTE, RG.PECUARISTA_PRINCIPAL, RG.KM_RECEBIMENTO, RG.KM_NEGOCIADO, "
    "RG.DATA_EMBARQUE,\n"
    "       RG.DATA_CHEGADA, RG.PLACA_CAMINHAO, RG.VALOR_FRETE, RG.KM_NEGOCIADO_TERRA, RG.TEMPO_VIAGEM,\n"
    "       RG.CABECAS_NEGOCIADA, RG.UF_PLACA, RG.USUARIO_FECHAMENTO, RG.DATA_FECHAMENTO,\n"
    "       OC.ID_ORDEM_COMPRA_INTEGRACAO, OC.DATA_ABATE\n"
    "  FROM VELTA_PEC.RECEBIMENTO_GADO RG\n"
    "  JOIN VELTA_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = RG.ID_ORDEM_COMPRA_GADO\n"
    " WHERE RG.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
    " ORDER BY RG.ID_RECEBIMENTO_GADO");

// Sorted by item and not by receipt, so match items to recebimentoGado through
// ID_RECEBIMENTO_GADO, not by position.
const QString recebimentoGadoItem = QStringLiteral(
    "SELECT I.ID_ITEM_RECEBIMENTO_GADO, I.ID_ESPECIE_GADO, I.ID_RECEBIMENTO_GADO, I.QUANTIDADE, I.ID_RACA\n"
    "  FROM VELTA_PEC.ITEM_RECEBIMENTO_GADO I\n"
    "  JOIN VELTA_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO\n"
    " WHERE RG.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
    " ORDER BY I.ID_ITEM_RECEBIMENTO_GADO");

// Reached through the received item, not through the lot's own order as in loteAbateCurral. The
// inner joins drop rows that have no received item.
const QString recebimentoCurral = QStringLiteral(
    "SELECT LC.ID_LOTE_ABATE_CURRAL, LC.ID_LOTE_ABATE, LC.QUANTIDADE, LC.NUMERO_CURRAL, LC.OBSERVACAO,\n"
    "       LC.ID_ITEM_RECEBIMENTO_GADO, LC.SITUACAO, LC.QUANTIDADE_MORTO, LC.QUANTIDADE_REJEITADO,\n"
    "       LC.RASTREADO, LC.QUANTIDADE_EMERGENCIA\n"
    "  FROM VELTA_PEC.LOTE_ABATE_CURRAL LC\n"
    "  JOIN VELTA_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO\n"
    "  JOIN VELTA_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO\n"
    " WHERE RG.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
    " ORDER BY LC.ID_LOTE_ABATE_CURRAL");

// The IN returns a weighing once even when receipts share it: two receipts with weighing 7 give
// one row. PG.* follows the table, so a column added there appears in the result without a change
// here.
const QString recebimentoBalancao = QStringLiteral(
    "SELECT PG.*\n"
    "  FROM VELTA_PEC.PESAGEM_GADO PG\n"
    " WHERE PG.ID_PESAGEM_GADO IN (SELECT RG.ID_PESAGEM_GADO\n"
    "                                FROM VELTA_PEC.RECEBIMENTO_GADO RG\n"
    "                               WHERE RG.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado)\n"
    " ORDER BY PG.ID_PESAGEM_GADO");

// Notes hang directly from the order, so they are found even when it has no receipt.
const QString recebimentoNotaProdutor = QStringLiteral(
    "SELECT NF.*\n"
    "  FROM VELTA_PEC.NOTA_FISCAL_PRODUTOR NF\n"
    " WHERE NF.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
    " ORDER BY NF.ID_NOTA_FISCAL_PRODUTOR");

// Covers the items of the same notes recebimentoNotaProdutor returns for that order; pair them by
// ID_NOTA_FISCAL_PRODUTOR.
const QString recebimentoNotaProdutorItem = QStringLiteral(
    "SELECT INF.*\n"
    "  FROM VELTA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INF\n"
    " WHERE INF.ID_NOTA_FISCAL_PRODUTOR IN (SELECT NF.ID_NOTA_FISCAL_PRODUTOR\n"
    "                                         FROM VELTA_PEC.NOTA_FISCAL_PRODUTOR NF\n"
    "                                        WHERE NF.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado)\n"
    " ORDER BY INF.ID_ITEM_NOTA_FISCAL_PRODUTOR");

// No row means the order does not exist; a row with null means it exists without an identifier.
const QString ordemCompraGado = QStringLiteral(
    "SELECT ID_ORDEM_COMPRA_INTEGRACAO FROM VELTA_PEC.ORDEM_COMPRA_GADO\n"
    " WHERE ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado");

// The text key wins over the numeric one: 'A12' with 45 gives 'A12', null with 45 gives '45'. The
// cast is needed because coalesce wants both arguments of one type.
const QString logIntegracao = QStringLiteral(
    "select l.identificador, a.nome nomeAPI, coalesce(l.chave_caracter, cast(l.chave as varchar)) chave,\n"
    "       l.id_corvinelapi_contingencia\n"
    "  from velta_mat.integracao_log l\n"
    "  join velta_mat.integracao_recurso r on r.id_integracao_recurso = l.id_integracao_recurso\n"
    "  join velta_mat.integracao_api a on a.id_integracao_api = r.id_integracao_api\n"
    " where l.id_integracao_log = :id_integracao_log");

// The line's latest period (both line filters take the same line).
const QString corvinelApiContingencia = QStringLiteral(
    "select c.id_corvinelapi_contingencia, c.id_linha_producao, c.data_inicio, c.motivo,\n"
    "       c.usuario_contingencia, c.data_fim, c.usuario_online,\n"
    "       cast(concat(lp.id_linha_producao, '-', lp.descricao) as varchar(200)) descricao_linha\n"
    "  from velta_pcp.corvinelapi_contingencia c\n"
    "  join velta_pcp.linha_producao lp on lp.id_linha_producao = c.id_linha_producao\n"
    " where c.id_linha_producao = :id_linha_producao\n"
    "   and c.id_corvinelapi_contingencia = (select max(c2.id_corvinelapi_contingencia)\n"
    "                                          from velta_pcp.corvinelapi_contingencia c2\n"
    "                                         where c2.id_linha_producao = :id_linha_producao)");

// The id comes from the caller, so it must be obtained before the insert. A null :data_fim makes
// the period open for contingenciaAberta.
const QString insereContingencia = QStringLiteral(
    "insert into velta_pcp.corvinelapi_contingencia\n"
    "  (id_corvinelapi_contingencia, id_linha_producao, data_inicio, motivo, usuario_contingencia, "
    "data_fim,\n"
    "   usuario_online)\n"
    "values (:id_corvinelapi_contingencia, :id_linha_producao, :data_inicio, :motivo, "
    ":usuario_contingencia,\n"
    "   :data_fim, :usuario_online)");

// Every column is written, so unchanged values must be bound as well. The row is found by the id
// it had when read, kept apart in the OLD_ placeholder from the new id. Filling data_fim closes
// the period.
const QString alteraContingencia = QStringLiteral(
    "update velta_pcp.corvinelapi_contingencia\n"
    "   set id_corvinelapi_contingencia = :id_corvinelapi_contingencia, id_linha_producao = "
    ":id_linha_producao,\n"
    "       data_inicio = :data_inicio, motivo = :motivo, usuario_contingencia = :usuario_contingencia,\n"
    "       data_fim = :data_fim, usuario_online = :usuario_online\n"
    " where id_corvinelapi_contingencia = :OLD_id_corvinelapi_contingencia");

// Removes the period's row only; this text does not touch the log entries that carry its id.
const QString excluiContingencia = QStringLiteral(
    "delete from velta_pcp.corvinelapi_contingencia\n"
    " where id_corvinelapi_contingencia = :OLD_id_corvinelapi_contingencia");

// Keeps the period's entries whose situation contains OFFLINE or FALHA in any letter case. A
// stored procedure X gives X_RESOLVE; concat skips nulls, so a null one gives just _RESOLVE. The
// key comes twice: chave is cut to 100 characters, chave_replay is whole. The timestamp is text
// with the day first, so it is converted for sorting: as text, 02/03 would come before 15/01. The
// log id settles entries of the same second.
const QString logsContingencia = QStringLiteral(
    "select l.id_integracao_log, l.id_integracao_recurso, l.situacao, l.timestamp_log, l.identificador,\n"
    "       cast(coalesce(l.chave_caracter, cast(l.chave as varchar)) as varchar(100)) chave,\n"
    "       l.mensagem_retorno, l.json_envio, l.json_retorno, 0 selecionado, l.resolve_integracao,\n"
    "       l.id_resolve_integracao, cast(concat(r.stored_procedure, '_RESOLVE') as varchar(220)) resolve,\n"
    "       a.nome nomeapi, l.id_corvinelapi_contingencia,\n"
    "       coalesce(l.chave_caracter, cast(l.chave as varchar)) chave_replay\n"
    "  from velta_mat.integracao_log l\n"
    "  join velta_mat.integracao_recurso r on r.id_integracao_recurso = l.id_integracao_recurso\n"
    "  join velta_mat.integracao_api a on a.id_integracao_api = r.id_integracao_api\n"
    " where l.id_corvinelapi_contingencia = :id_corvinelapi_contingencia\n"
    "   and (upper(l.situacao) like '%OFFLINE%' or upper(l.situacao) like '%FALHA%')\n"
    " order by to_timestamp(l.timestamp_log, 'DD/MM/YYYY HH24:MI:SS'), l.id_integracao_log");

// Changes the mode that linhaProducao and linhaProducaoOrdemCompra read. It does not open or close
// a contingency period; that takes a separate statement.
const QString atualizaLinhaProducao = QStringLiteral(
    "update velta_pcp.linha_producao\n"
    "   set modo_operacao_integracao = :modo_operacao_integracao\n"
    " where id_linha_producao = :id_linha_producao");

}  // namespace velta::api::sql
