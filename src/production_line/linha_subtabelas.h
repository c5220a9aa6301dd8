#pragma once
// The tables under a line, each column described once: their insert, modify and delete
// statements come from here. QtCore only.

#include "data/column_table.h"

namespace velta::production_line {

// The key of the line that every table under it carries.
inline const QString kIdLinha = QStringLiteral("ID_LINHA_PRODUCAO");

// velta_pcp.linha_producao_processo, and the display columns of the steps' query.
enum class Processo {
    ID_LINHA_PRODUCAO_PROCESSO,
    ID_LINHA_PRODUCAO,
    ID_PROCESSO,
    SEQUENCIA,
    PESAGEM_ENTRADA,
    PESAGEM_SAIDA,
    AGRUPAR,
    IMPRIMIR_ETIQUETA,
    CODIGO_ALMOXARIFADO,
    GERAR_RESULTADO_CUSTO,
    DESCRICAO_PROCESSO,
    DESCRICAO_ALMOXARIFADO,
    DESCRICAO_ENTRADA,
    DESCRICAO_SAIDA,
};
const data::ColumnTable& processoTable();

// velta_pcp.linha_producao_proc_terminal (a station of a step on one side).
enum class Terminal {
    ID_LINHA_PRODUCAO_PROC_TERM,
    ID_LINHA_PRODUCAO_PROCESSO,
    TIPO,
    ID_PARAMETRO_BALANCA,
    NOME_ALIAS,
    ESTACAO,
    QUANTIDADE_PRODUTOS
};
const data::ColumnTable& terminalTable();

// velta_pcp.linha_proc_terminal_produto (a product of a station).
enum class TerminalProduto {
    ID_LINHA_PROC_TERMINAL_PRODUTO,
    SEQUENCIAL_PRODUTO,
    ID_LINHA_PRODUCAO_PROC_TERM,
    CODIGO_PRODUTO,
    DESCRICAO,
    CODIGO_UNIDADE_MEDIDA
};
const data::ColumnTable& terminalProdutoTable();

// velta_pcp.linha_producao_contabil (an input account of a line).
enum class Insumo {
    ID_LINHA_PRODUCAO_CONTABIL,
    CODIGO_FAMILIA,
    CODIGO_GRUPO,
    ID_LINHA_PRODUCAO,
    CODIGO_CONTA_DEBITO,
    DESC_FAMILIA,
    DESC_GRUPO,
    CONTA,
    DESC_CONTA
};
const data::ColumnTable& insumoTable();

// velta_pcp.linha_producao_indicador (an indicator of a line).
enum class Indicador {
    ID_LINHA_PRODUCAO_INDICADOR,
    ID_INDICADOR,
    ID_LINHA_PRODUCAO,
    DESCRICAO_INDICADOR,
    DESCRICAO_TIPO
};
const data::ColumnTable& indicadorTable();

// velta_pcp.linha_producao_indicador_item (an item of a line indicator).
enum class IndicadorItem {
    ID_LINHA_PRODUCAO_INDICADOR_IT,
    ID_LINHA_PRODUCAO_INDICADOR,
    DESCRICAO_SEGMENTO,
    LIMITE_INICIAL,
    LIMITE_FINAL,
    COR
};
const data::ColumnTable& indicadorItemTable();

}  // namespace velta::production_line
