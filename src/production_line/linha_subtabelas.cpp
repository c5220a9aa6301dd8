/*
 * Describes the tables under a production line to the data layer: for each, its database name, key
 * and columns. The rows form two chains below the line, one from process to terminal to product
 * and one from indicator to its segments, while the inputs hang directly on the line. A child
 * carries its parent's key as a plain integer column. Each description is built on the first call
 * and then shared by reference for the rest of the program, so callers can keep the reference.
 */
#include "production_line/linha_subtabelas.h"

namespace velta::production_line {

using data::Column;
using K = data::ColumnKind;

// Steps hang on the line through ID_LINHA_PRODUCAO. ID_PROCESSO, SEQUENCIA and AGRUPAR are marked
// as required, while the key and the line are not, so code that adds a row has to see to those two
// itself.
const data::ColumnTable& processoTable() {
    using P = Processo;
    // Each column pairs an enumerator with its name as text. The compiler does not compare the
    // two, so a renamed column has to be changed in both places.
    static const data::ColumnTable t(
        QStringLiteral("velta_pcp.linha_producao_processo"), "velta::production_line::Processo",
        {Column(P::ID_LINHA_PRODUCAO_PROCESSO, "ID_LINHA_PRODUCAO_PROCESSO", K::Integer).asKey(),
         Column(P::ID_LINHA_PRODUCAO, "ID_LINHA_PRODUCAO", K::Integer),
         Column(P::ID_PROCESSO, "ID_PROCESSO", K::Integer).asRequired(),
         Column(P::SEQUENCIA, "SEQUENCIA").asRequired(),
         Column(P::PESAGEM_ENTRADA, "PESAGEM_ENTRADA", K::Letter),
         Column(P::PESAGEM_SAIDA, "PESAGEM_SAIDA", K::Letter),
         Column(P::AGRUPAR, "AGRUPAR", K::Text).asRequired(),
         Column(P::IMPRIMIR_ETIQUETA, "IMPRIMIR_ETIQUETA", K::Flag),
         Column(P::CODIGO_ALMOXARIFADO, "CODIGO_ALMOXARIFADO", K::Integer),
         Column(P::GERAR_RESULTADO_CUSTO, "GERAR_RESULTADO_CUSTO", K::Flag),
         Column(P::DESCRICAO_PROCESSO, "DESCRICAO_PROCESSO", K::Text).displayOnly(),
         Column(P::DESCRICAO_ALMOXARIFADO, "DESCRICAO_ALMOXARIFADO", K::Text).displayOnly(),
         Column(P::DESCRICAO_ENTRADA, "DESCRICAO_ENTRADA", K::Text).displayOnly(),
         Column(P::DESCRICAO_SAIDA, "DESCRICAO_SAIDA", K::Text).displayOnly()});
    return t;
}

// Hangs on a process row, not on the line: to reach the line, go through
// ID_LINHA_PRODUCAO_PROCESSO. The key's name is cut to PROC_TERM although the table's name says
// proc_terminal, so a search for one does not find the other.
const data::ColumnTable& terminalTable() {
    using T = Terminal;
    static const data::ColumnTable t(
        QStringLiteral("velta_pcp.linha_producao_proc_terminal"), "velta::production_line::Terminal",
        {Column(T::ID_LINHA_PRODUCAO_PROC_TERM, "ID_LINHA_PRODUCAO_PROC_TERM", K::Integer).asKey(),
         Column(T::ID_LINHA_PRODUCAO_PROCESSO, "ID_LINHA_PRODUCAO_PROCESSO", K::Integer),
         Column(T::TIPO, "TIPO", K::Letter),
         Column(T::ID_PARAMETRO_BALANCA, "ID_PARAMETRO_BALANCA", K::Integer),
         Column(T::NOME_ALIAS, "NOME_ALIAS", K::Text).displayOnly(),
         Column(T::ESTACAO, "ESTACAO", K::Text).displayOnly(),
         Column(T::QUANTIDADE_PRODUTOS, "QUANTIDADE_PRODUTOS", K::Integer).displayOnly()});
    return t;
}

// The lowest level of the process chain, tied to a terminal by ID_LINHA_PRODUCAO_PROC_TERM. The
// product is referenced by SEQUENCIAL_PRODUTO; CODIGO_PRODUTO is only a display column here, so
// changing the product means changing the former.
const data::ColumnTable& terminalProdutoTable() {
    using T = TerminalProduto;
    static const data::ColumnTable t(
        QStringLiteral("velta_pcp.linha_proc_terminal_produto"), "velta::production_line::TerminalProduto",
        {Column(T::ID_LINHA_PROC_TERMINAL_PRODUTO, "ID_LINHA_PROC_TERMINAL_PRODUTO", K::Integer).asKey(),
         Column(T::SEQUENCIAL_PRODUTO, "SEQUENCIAL_PRODUTO", K::Integer),
         Column(T::ID_LINHA_PRODUCAO_PROC_TERM, "ID_LINHA_PRODUCAO_PROC_TERM", K::Integer),
         Column(T::CODIGO_PRODUTO, "CODIGO_PRODUTO", K::Text).displayOnly(),
         Column(T::DESCRICAO, "DESCRICAO", K::Text).displayOnly(),
         Column(T::CODIGO_UNIDADE_MEDIDA, "CODIGO_UNIDADE_MEDIDA", K::Text).displayOnly()});
    return t;
}

// The table's name ends in contabil although the type is Insumo. Three columns carry a lookup name
// given as plain text, which the compiler does not check, so it has to be kept in step by hand.
const data::ColumnTable& insumoTable() {
    using I = Insumo;
    static const data::ColumnTable t(
        QStringLiteral("velta_pcp.linha_producao_contabil"), "velta::production_line::Insumo",
        {Column(I::ID_LINHA_PRODUCAO_CONTABIL, "ID_LINHA_PRODUCAO_CONTABIL", K::Integer).asKey(),
         Column(I::CODIGO_FAMILIA, "CODIGO_FAMILIA", K::Integer).withLookup(QStringLiteral("DBEditFamilia")),
         Column(I::CODIGO_GRUPO, "CODIGO_GRUPO", K::Integer).withLookup(QStringLiteral("DBEditGrupo")),
         Column(I::ID_LINHA_PRODUCAO, "ID_LINHA_PRODUCAO", K::Integer),
         Column(I::CODIGO_CONTA_DEBITO, "CODIGO_CONTA_DEBITO", K::Integer)
             .withLookup(QStringLiteral("DBEditDebito")),
         Column(I::DESC_FAMILIA, "DESC_FAMILIA", K::Text).displayOnly(),
         Column(I::DESC_GRUPO, "DESC_GRUPO", K::Text).displayOnly(),
         Column(I::CONTA, "CONTA", K::Text).displayOnly(),
         Column(I::DESC_CONTA, "DESC_CONTA", K::Text).displayOnly()});
    return t;
}

// Links an indicator to a line by the two keys; both descriptions are display columns. Its own key
// is what the segment rows below refer to.
const data::ColumnTable& indicadorTable() {
    using I = Indicador;
    static const data::ColumnTable t(
        QStringLiteral("velta_pcp.linha_producao_indicador"), "velta::production_line::Indicador",
        {Column(I::ID_LINHA_PRODUCAO_INDICADOR, "ID_LINHA_PRODUCAO_INDICADOR", K::Integer).asKey(),
         Column(I::ID_INDICADOR, "ID_INDICADOR", K::Integer),
         Column(I::ID_LINHA_PRODUCAO, "ID_LINHA_PRODUCAO", K::Integer),
         Column(I::DESCRICAO_INDICADOR, "DESCRICAO_INDICADOR", K::Text).displayOnly(),
         Column(I::DESCRICAO_TIPO, "DESCRICAO_TIPO", K::Text).displayOnly()});
    return t;
}

// One segment of an indicator, with its limits and colour. Both limits use the same format, with
// three decimals and at least one digit before them, so 0.5 appears as 0.500. Nothing in this
// description makes the initial limit stay below the final one.
const data::ColumnTable& indicadorItemTable() {
    using I = IndicadorItem;
    static const data::ColumnTable t(
        QStringLiteral("velta_pcp.linha_producao_indicador_item"), "velta::production_line::IndicadorItem",
        {Column(I::ID_LINHA_PRODUCAO_INDICADOR_IT, "ID_LINHA_PRODUCAO_INDICADOR_IT", K::Integer).asKey(),
         Column(I::ID_LINHA_PRODUCAO_INDICADOR, "ID_LINHA_PRODUCAO_INDICADOR", K::Integer),
         Column(I::DESCRICAO_SEGMENTO, "DESCRICAO_SEGMENTO", K::Text),
         Column(I::LIMITE_INICIAL, "LIMITE_INICIAL").withFormat(QStringLiteral("##,###,##0.000")),
         Column(I::LIMITE_FINAL, "LIMITE_FINAL").withFormat(QStringLiteral("##,###,##0.000")),
         Column(I::COR, "COR", K::Integer).asRequired()});
    return t;
}

}  // namespace velta::production_line
