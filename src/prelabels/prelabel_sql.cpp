/*
 * Supplies the SQL text of the pre-label screens; nothing runs here, callers bind the named
 * parameters and execute. The macros are string literals pasted in at compile time, so statements
 * share one wording of a day range or a count. A line from linhas() supplies :id_linha_producao to
 * saldo() and produtos(). Two notions of day are in play: the server's current day for labels
 * already created, and :data_programacao for what is programmed.
 */
#include "prelabels/prelabel_sql.h"

namespace velta::prelabels::sql {

// The server's current day, read once per statement: velta.sysdate() follows the clock, so
// written bare it would be called for every row and could not bound an index scan.
#define VELTA_TODAY "(select date_trunc('day', velta.sysdate()))"

// The same day as a date, for the running counts kept per creation day.
#define VELTA_TODAY_DATE "(select cast(velta.sysdate() as date))"

// The server's current day as a half-open range on a creation time.
#define VELTA_TODAY_RANGE(col) col " >= " VELTA_TODAY "\n   and " col " < " VELTA_TODAY " + interval '1 day'"

// The empresa join selects no column; it drops lines whose company has no row there. A null in
// ativa or utiliza_esteira_automatizada fails its test and hides the line. The result depends on
// the database login, so different users get different lines from the same text.
QString linhas() {
    return QStringLiteral(
        "select l.id_linha_producao, l.codigo_empresa, l.descricao, l.codigo_almoxarifado_producao,\n"
        "       l.fornecedor_esteira_automat, l.utiliza_esteira_automatizada,\n"
        "       l.id_layout_pre_etq_produto, l.id_layout_pre_etq_quantidade, l.informar_qtde_pecas,\n"
        "       l.utiliza_pre_etq_quantidade, l.pre_etiqueta_qtd_produtos, l.pre_etiqueta_idalfanumerico\n"
        "  from velta_pcp.linha_producao l\n"
        "  join velta_fis.empresa e on e.codigo_empresa = l.codigo_empresa\n"
        "  join velta_pcp.usuario_linha_producao u on u.id_linha_producao = l.id_linha_producao\n"
        " where l.codigo_empresa in (select ep.codigo_empresa from velta.empresas_permitidas ep)\n"
        "   and l.ativa = 1\n"
        "   and l.utiliza_esteira_automatizada = 1\n"
        "   and u.usuario = trim(session_user)\n"
        " order by l.descricao");
}

// Leftovers (created before today, not consumed) and today's pre-labels of the line, read from
// the running counts per line, creation day, product and family that the database keeps
// (velta_pcp.pre_etiqueta_saldo): a pre-label counts once per matching production row, as in
// the join of the pre-labels with production, without visiting every pre-label the line ever
// made. A product shows when it has leftovers or pre-labels of today.
QString saldo() {
    // Leftovers are already net of consumption while today's count is gross, so consumidas holds
    // today's consumption alone and is subtracted once. With 10 labels from earlier days, 4 of
    // them consumed, and 20 made today, 5 of them consumed, sobras is 6, total 26 and saldo 21.
    // The coalesce turns a filter that matches no row into 0; without it a product with labels of
    // today only would get a null total.
    return QStringLiteral(
        "select * from (\n"
        "select p.sequencial_produto, p.codigo_produto, p.descricao desc_produto,\n"
        "       f.codigo_familia, f.descricao desc_familia,\n"
        "       cast(sum(c.sobras) as bigint) sobras, cast(sum(c.geradas_hoje) as bigint) geradas_hoje,\n"
        "       cast(sum(c.consumidas) as bigint) consumidas,\n"
        "       cast(sum(c.sobras) + sum(c.geradas_hoje) as bigint) total,\n"
        "       cast(sum(c.sobras) + sum(c.geradas_hoje) - sum(c.consumidas) as bigint) saldo\n"
        "  from (select s.sequencial_produto, s.id_familia_rendimento,\n"
        "               coalesce(sum(s.etiquetas - s.consumidas) filter (where s.dia < " VELTA_TODAY_DATE
        "), 0) sobras,\n"
        "               coalesce(sum(s.etiquetas) filter (where s.dia = " VELTA_TODAY_DATE
        "), 0) geradas_hoje,\n"
        "               coalesce(sum(s.consumidas) filter (where s.dia = " VELTA_TODAY_DATE
        "), 0) consumidas\n"
        "          from velta_pcp.pre_etiqueta_saldo s\n"
        "         where s.id_linha_producao = :id_linha_producao\n"
        "           and s.dia <= " VELTA_TODAY_DATE
        "\n"
        "         group by s.sequencial_produto, s.id_familia_rendimento) c\n"
        "  join velta_ven.produto p on p.sequencial_produto = c.sequencial_produto\n"
        "  join velta_pcp.familia f on f.id_familia = c.id_familia_rendimento\n"
        " group by p.sequencial_produto, p.codigo_produto, p.descricao, f.codigo_familia, f.descricao\n"
        "having sum(c.sobras) > 0 or sum(c.geradas_hoje) > 0\n"
        ") t\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY \"desc_familia\", \"codigo_produto\"");
}

// B, the base count: programmed quantity plus the margin, in labels (kilograms over the net
// weight for products sold by weight). Numeric arithmetic: round() takes halves away from zero.
#define VELTA_BASE_COUNT                                                                                     \
    "case when t.unidade = 'KG'\n"                                                                           \
    "            then round(sum(t.quantidade_produzir) / t.peso_medio\n"                                     \
    "                       + (sum(t.quantidade_produzir) / t.peso_medio) * (:margem / 100), 0)\n"           \
    "            else round(sum(t.quantidade_produzir) + sum(t.quantidade_produzir) * (:margem / 100), 0)\n" \
    "       end"

// "gerar" starts at the base count only on a line in count mode (switch 0): a line without the
// switch (null) starts it at 0.
QString produtos() {
    // The items of a product are added up before rounding, so the margin is rounded once. With
    // :margem 10, 100 KG at a net weight of 2.5 gives 40 + 4 = 44 labels, and 45 CX gives 49.5,
    // rounded to 50. existentes counts labels created on the server's current day, whatever
    // :data_programacao is, and is not taken off the suggestion. VELTA_BASE_COUNT uses t.unidade
    // and t.peso_medio outside the sum, so both must stay in the group by.
    return QStringLiteral(
        "select 0 sel, t.sequencial_produto, t.codigo_produto, t.desc_produto, t.codigo_familia, t.id_familia,\n"
        "       t.desc_familia, sum(t.quantidade_produzir) quantidade_produzir, t.unidade, t.peso_medio,\n"
        "       t.existentes,\n"
        "       " VELTA_BASE_COUNT " - t.impressas sugerido,\n"
        "       case when t.pre_etiqueta_qtd_produtos = 0 then " VELTA_BASE_COUNT " - t.impressas\n"
        "            else 0 end gerar,\n"
        "       t.impressas, t.pre_etiqueta_qtd_produtos\n"
        "  from (select p.sequencial_produto, p.codigo_produto, p.descricao desc_produto,\n"
        "               f.codigo_familia, f.id_familia, f.descricao desc_familia, i.quantidade_produzir,\n"
        "               case when i.tipo_unidade = 'P' then 'KG' else 'CX' end unidade,\n"
        "               p.peso_liquido peso_medio,\n"
        "               (select count(*)\n"
        "                  from velta_pcp.pre_etiqueta pe\n"
        "                 where pe.id_familia_rendimento = f.id_familia\n"
        "                   and pe.id_linha_producao = tp.id_linha_producao\n"
        "                   and pe.sequencial_produto = p.sequencial_produto\n"
        "                   and " VELTA_TODAY_RANGE("pe.data_criacao") ") existentes,\n"
        "               0 impressas, l.pre_etiqueta_qtd_produtos\n"
        "          from velta_pcp.tabela_pcp tp\n"
        "          join velta_pcp.item_tabela_pcp i on i.id_tabela_pcp = tp.id_tabela_pcp\n"
        "          join velta_ven.produto p on p.sequencial_produto = i.sequencial_produto\n"
        "          join velta_pcp.familia f on f.id_familia = tp.id_familia\n"
        "          join velta_pcp.linha_producao l on l.id_linha_producao = tp.id_linha_producao\n"
        "         where tp.id_linha_producao = :id_linha_producao\n"
        "           and tp.data_programacao = cast(:data_programacao as date)) t\n"
        " group by t.sequencial_produto, t.codigo_produto, t.desc_produto, t.codigo_familia, t.desc_familia,\n"
        "          t.unidade, t.peso_medio, t.existentes, t.impressas, t.id_familia, t.pre_etiqueta_qtd_produtos\n"
        " order by t.codigo_familia, t.codigo_produto");
}

// The cast drops any time of day from the parameter, and adding 1 to a date gives the next day. A
// row stamped 23:59 on the day matches; one stamped 00:00 on the next does not.
#define VELTA_DAY_RANGE(col)                    \
    col " >= cast(:data_programacao as date)\n" \
        "   and " col " < cast(:data_programacao as date) + 1"

QString pecas() {
    return QStringLiteral(
        "select pp.id_produto_pecas, pp.sequencial_produto, pp.quantidade_pecas, pp.quantidade_etiquetas,\n"
        "       pp.data_programacao\n"
        "  from velta_pcp.produto_pecas pp\n"
        " where pp.sequencial_produto = :sequencial_produto\n"
        "   and " VELTA_DAY_RANGE("pp.data_programacao") "\n"
        " order by pp.id_produto_pecas");
}

QString pecasInsert() {
    return QStringLiteral(
        "insert into velta_pcp.produto_pecas\n"
        "  (id_produto_pecas, sequencial_produto, quantidade_pecas, quantidade_etiquetas, data_programacao)\n"
        "values\n"
        "  (:id_produto_pecas, :sequencial_produto, :quantidade_pecas, :quantidade_etiquetas, "
        ":data_programacao)");
}

// The key is among the columns set, so the row is found by its value before the edit: changing 5
// to 8 binds 8 to :id_produto_pecas and 5 to :OLD_id_produto_pecas. An old key with no row changes
// nothing and raises no error.
QString pecasModify() {
    return QStringLiteral(
        "update velta_pcp.produto_pecas\n"
        "   set id_produto_pecas = :id_produto_pecas, sequencial_produto = :sequencial_produto,\n"
        "       quantidade_pecas = :quantidade_pecas, quantidade_etiquetas = :quantidade_etiquetas,\n"
        "       data_programacao = :data_programacao\n"
        " where id_produto_pecas = :OLD_id_produto_pecas");
}

QString pecasDelete() {
    return QStringLiteral(
        "delete from velta_pcp.produto_pecas where id_produto_pecas = :OLD_id_produto_pecas");
}

// With rows on days 3 and 5, target 8 copies day 5 and target 5 copies day 3. With no earlier row,
// max() gives null, the comparisons fail and nothing is inserted. The inner order by makes the new
// identifiers follow the order of the old ones. Rows already on the target day are not looked at,
// so a second run adds the copies again.
QString pecasCopiarUltimaData() {
    return QStringLiteral(
        "insert into velta_pcp.produto_pecas\n"
        "  (id_produto_pecas, sequencial_produto, quantidade_pecas, quantidade_etiquetas, data_programacao)\n"
        "select nextval('velta_pcp.sq_produto_pecas'), c.sequencial_produto, c.quantidade_pecas, 0,\n"
        "       cast(:data_programacao as date)\n"
        "  from (select pp.id_produto_pecas, pp.sequencial_produto, pp.quantidade_pecas\n"
        "          from velta_pcp.produto_pecas pp,\n"
        "               (select date_trunc('day', max(x.data_programacao)) dia\n"
        "                  from velta_pcp.produto_pecas x\n"
        "                 where x.sequencial_produto = :sequencial_produto\n"
        "                   and x.data_programacao < cast(:data_programacao as date)) u\n"
        "         where pp.sequencial_produto = :sequencial_produto\n"
        "           and pp.data_programacao >= u.dia\n"
        "           and pp.data_programacao < u.dia + interval '1 day'\n"
        "         order by pp.id_produto_pecas) c");
}

// The exact complement of the range pecas() reads: the day itself keeps its counts, earlier and
// later days drop to 0. A row with a null date matches neither side and stays unchanged.
QString pecasZerarOutrasDatas() {
    return QStringLiteral(
        "update velta_pcp.produto_pecas\n"
        "   set quantidade_etiquetas = 0\n"
        " where sequencial_produto = :sequencial_produto\n"
        "   and (data_programacao < cast(:data_programacao as date)\n"
        "        or data_programacao >= cast(:data_programacao as date) + 1)");
}

// A bare sequence name, not a statement that can be executed like its neighbours.
QString proximaPreEtiqueta() {
    return QStringLiteral("velta_pcp.sq_pre_etiqueta");
}

// A sequence not yet used has is_called false and gives last_value itself: a fresh one at 1 gives
// 1, while one that last gave 41 with step 1 gives 42. Nothing is reserved, so another session may
// take the number first.
QString proximaPreEtiquetaSemTomar() {
    return QStringLiteral(
        "select case when s.is_called then s.last_value + q.seqincrement else s.last_value end\n"
        "  from velta_pcp.sq_pre_etiqueta s, pg_sequence q\n"
        " where q.seqrelid = 'velta_pcp.sq_pre_etiqueta'::regclass");
}

QString sequenciaAlfanumerica() {
    return QStringLiteral("select velta_pcp.sequence_alphanumerico(:p_sequencia,7) sequencia");
}

// The database fills in the user and the creation time. velta.sysdate() is also the clock of the
// current-day ranges, so a wrong workstation clock cannot move a label to another day.
QString inserirPreEtiqueta() {
    return QStringLiteral(
        "insert into velta_pcp.pre_etiqueta\n"
        "  (id_pre_etiqueta, usuario_criacao, data_criacao, sequencial_produto, id_familia_rendimento,\n"
        "   id_linha_producao, pecas, quantidade_pecas, id_alfa)\n"
        "values\n"
        "  (:id_pre_etiqueta, session_user, velta.sysdate(), :sequencial_produto, :id_familia_rendimento,\n"
        "   :id_linha_producao, :pecas, :quantidade_pecas, :id_alfa)");
}

// One text parameter carries any number of identifiers. An empty array, "{}", deletes nothing, and
// identifiers with no row are passed over.
QString excluirPreEtiquetas() {
    return QStringLiteral(
        "delete from velta_pcp.pre_etiqueta where id_pre_etiqueta = any(cast(:ids as bigint[]))");
}

// ativo is returned, not filtered on, so the caller can tell an inactive layout from one that does
// not exist.
QString layout() {
    return QStringLiteral(
        "select id_layout_exp, id_idioma, ativo from velta_ven.layout_exp where id_layout_exp = "
        ":id_layout_exp");
}

// gerar is a constant 0, not a stored column, so each read starts it afresh.
QString clausulaIn() {
    return QStringLiteral("select numero, chave, 0 gerar, caracter situacao from velta.clausula_in");
}

QString limparClausula() {
    return QStringLiteral("delete from velta.clausula_in  ");
}

}  // namespace velta::prelabels::sql
