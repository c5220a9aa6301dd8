/*
 * Describes the production line record twice, as column metadata and as the select statement that
 * reads it, and the two must agree by name. The column table names each stored column of
 * velta_pcp.linha_producao and each display column taken from a joined table; the statement must
 * return a column of the same name for every one of them. Two constant arrays of accounts and
 * histories drive both the select list and the joins, so those parts of the statement cannot drift
 * apart. Nothing here touches the database: the functions only hand out the metadata and the text,
 * and the :ativa parameter is still open in the text they return.
 */
#include "production_line/linha_producao.h"

#include <QtGlobal>

namespace velta::production_line {

using data::Column;
using K = data::ColumnKind;
using L = Linha;

// Builds the column metadata on the first call and gives every caller the same object afterwards.
// The captions pass through QT_TRANSLATE_NOOP, which only marks the literal for the translation
// tools and leaves the source text as it is, so the table holds untranslated captions and stays
// independent of the language active when it was built. The context in each macro is the same
// string as the table's second argument; a caption marked under another context would land in a
// different group of the translation file.
const data::ColumnTable& linhaTable() {
    // The entries marked displayOnly at the end are not columns of linha_producao: linhaSelectSql
    // produces each of them from a joined table under exactly this name, for example
    // DESC_OBJETO_CUSTO from OC.DESCRICAO. Adding one here therefore needs a select expression and
    // a join there. Stored columns arrive through L.* and need no change in the statement. Among
    // the stored ones, ID_LINHA_PRODUCAO is the key, CODIGO_EMPRESA is marked insertOnly and
    // MODO_OPERACAO_INTEGRACAO readOnlyStored. Initialization of a function-local static runs
    // once, even when several threads make the first call together.
    static const data::ColumnTable table(
        QStringLiteral("velta_pcp.linha_producao"), "velta::production_line::Linha",
        {
            Column(L::ID_LINHA_PRODUCAO, "ID_LINHA_PRODUCAO", K::Integer)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Linha"))
                .asKey(),
            Column(L::DESCRICAO, "DESCRICAO", K::Text)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Descrição"))
                .withWidth(40),
            Column(L::CODIGO_EMPRESA, "CODIGO_EMPRESA", K::Integer)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Empresa"))
                .insertOnly(),
            Column(L::CODIGO_OBJETO_CUSTO, "CODIGO_OBJETO_CUSTO", K::Integer)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Objeto de Custo")),
            Column(L::TIPO_PROCESSO, "TIPO_PROCESSO", K::Letter)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Tipo Processo")),
            Column(L::ATIVA, "ATIVA", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Ativa")),
            Column(L::TIPO_ABATE, "TIPO_ABATE", K::Letter)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Tipo Abate")),
            Column(L::UTILIZA_PLANO_ARMAZENAGEM, "UTILIZA_PLANO_ARMAZENAGEM", K::Flag)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha", "Utiliza Plano de Armazenagem")),
            Column(L::CODIGO_ALMOXARIFADO_PRODUCAO, "CODIGO_ALMOXARIFADO_PRODUCAO", K::Integer)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Almoxarifado Produção")),
            Column(L::ID_ENDERECO_ALMOXARIFADO, "ID_ENDERECO_ALMOXARIFADO", K::Integer)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Endereço Almoxarifado")),
            Column(L::SIF, "SIF", K::Text)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "S.I.F.")),
            Column(L::DIAS_PRODUCAO, "DIAS_PRODUCAO", K::Number)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha", "Dias de duração da Produção")),
            Column(L::REABERTURA_PRODUCAO, "REABERTURA_PRODUCAO", K::Number)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha", "Limite Dias Reabertura Produção")),
            Column(L::LOCAL_PRODUCAO, "LOCAL_PRODUCAO", K::Text)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Local de Produção")),
            Column(L::CODIGO_FABRICA, "CODIGO_FABRICA", K::Text)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha", "Código Fábrica (uso código barras)")),
            Column(L::VALIDA_DATA_ENCERRAMENTO_OP, "VALIDA_DATA_ENCERRAMENTO_OP", K::Letter)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha", "Data Encerramento Produção")),
            Column(L::IDENTIFICA_PRODUTO_PRODUZIR, "IDENTIFICA_PRODUTO_PRODUZIR", K::Letter)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha", "Identif. Produto (Saída Produção)")),
            Column(L::DIAS_FUTURO_DATA_ETIQUETA, "DIAS_FUTURO_DATA_ETIQUETA", K::Number)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Limite Dias Futuro para Data Etiqueta")),
            Column(L::DESATIVAR_CONTROLE_PC_PRODUZ, "DESATIVAR_CONTROLE_PC_PRODUZ", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Desativar Controle de Peças Produzidas")),
            Column(L::PERMITE_SELECIONAR_OP, "PERMITE_SELECIONAR_OP", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Permite Selecionar OP na Saída da Produção")),
            Column(L::DATA_PRODUCAO_IGUAL_PROGRAM, "DATA_PRODUCAO_IGUAL_PROGRAM", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Data de Produção Igual a Data de Programação da O.P.")),
            Column(L::INFORMAR_QTDE_PECAS, "INFORMAR_QTDE_PECAS", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Informar quantidade de peças na Pesagem Produção")),
            Column(L::POSSUI_ETAPAS_PRODUCAO, "POSSUI_ETAPAS_PRODUCAO", K::Flag)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha", "Possui Etapas de Fabricação")),
            Column(L::LOCALIZA_OP_SAID_PROD_CODBARRA, "LOCALIZA_OP_SAID_PROD_CODBARRA", K::Flag)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                      "Permite Localizar O.P na Saída da Produção com Código de Barras")),
            Column(L::ID_LAYOUT_ETQ_ENTRADA_DESOSSA, "ID_LAYOUT_ETQ_ENTRADA_DESOSSA", K::Integer)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "LayOut Etiqueta")),
            Column(L::UTILIZA_TURNO_PRODUCAO, "UTILIZA_TURNO_PRODUCAO", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Utiliza Turno de Produção")),
            Column(L::OPERACAO_PRODUCAO, "OPERACAO_PRODUCAO", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Produção")),
            Column(L::OPERACAO_REPROCESSO, "OPERACAO_REPROCESSO", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Reprocessamento")),
            Column(L::OPERACAO_RECLASSIFICACAO, "OPERACAO_RECLASSIFICACAO", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Reclassificação")),
            Column(L::PERMITE_ALT_DT_IMPRES_SD_PRD, "PERMITE_ALT_DT_IMPRES_SD_PRD", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Permite manipular Data Impressão na Saída da Produção")),
            Column(L::ATIVAR_CONTROLE_QTD_ETQ_INT, "ATIVAR_CONTROLE_QTD_ETQ_INT", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Ativar o controle de quantidade de etiquetas internas")),
            Column(L::PERMITE_INFORMAR_DIAS_VALIDADE, "PERMITE_INFORMAR_DIAS_VALIDADE", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP(
                    "velta::production_line::Linha",
                    "Permite informar dias de validade nos itens a produzir na Ordem de Produção")),
            Column(L::LOTE_ABATE_CONDENACOES, "LOTE_ABATE_CONDENACOES", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Informar Lote Abate no Lançamento de Condenações")),
            Column(L::ATIVA_RECEBIMENTO_PRODUCAO, "ATIVA_RECEBIMENTO_PRODUCAO", K::Flag)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                      "Obrigatório Recebimento da Produção - Checagem de caixas produzidas")),
            Column(L::UTILIZA_MIX_CORTE, "UTILIZA_MIX_CORTE", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Utiliza Mix Corte")),
            Column(L::EDITAR_MODIFICAR_TARA, "EDITAR_MODIFICAR_TARA", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Permite Alterar \"Modificar Tara\" nos Itens a Produduzir")),
            Column(L::FORMA_ENTRADA_PADRAO, "FORMA_ENTRADA_PADRAO", K::Letter)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Forma Entrada Padrão")),
            Column(L::PESAGEM, "PESAGEM", K::Flag)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                      "Ativar processo de Entrada de Matéria-Prima (Pesagem/Leitor)")),
            Column(L::PRODUCAO_CONJUNTA, "PRODUCAO_CONJUNTA", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP(
                    "velta::production_line::Linha",
                    "Produção Conjunta (Consumo de Matéria-Prima e Outros Insumos por Ordem de Produção)")),
            Column(L::INICIO_PRODUCAO_CONJUNTA, "INICIO_PRODUCAO_CONJUNTA", K::DateTime)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Data Início")),
            Column(L::UTILIZA_UN_MEDIDA_INSUMO_CONS, "UTILIZA_UN_MEDIDA_INSUMO_CONS", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Utiliza Unidade de Medida do Insumo Consumido")),
            Column(L::GERA_MATERIA_PRIMA_PRODUTO, "GERA_MATERIA_PRIMA_PRODUTO", K::Flag)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                      "Gerar Matéria-Prima, conforme Ficha Técnica dos Produtos a Produzir")),
            Column(L::ID_PARAMETRO_LOTE, "ID_PARAMETRO_LOTE", K::Integer),
            Column(L::ID_PROCEDENCIA, "ID_PROCEDENCIA", K::Integer)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Procedência")),
            Column(L::EXIBIR_QNTD_PROG_ENT_PROD, "EXIBIR_QNTD_PROG_ENT_PROD", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Exibir quantidade Programada na Entrada de Produção")),
            Column(L::PERMITIR_SUBST_MP_ENT_PROD, "PERMITIR_SUBST_MP_ENT_PROD", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Permitir Substituir Matéria Prima na Entrada de Produção")),
            Column(L::BLOQUEIA_MATERIA_PRIMA_VENCIDA, "BLOQUEIA_MATERIA_PRIMA_VENCIDA", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Bloqueia Matéria-Prima vencida na Entrada de Produção")),
            Column(L::ATIVAR_VALIDACAO_PROCEDENCIA, "ATIVAR_VALIDACAO_PROCEDENCIA", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Ativar validação Procedência da Matéria-Prima")),
            Column(L::DIAS_LIMITE_DATA_ABATE, "DIAS_LIMITE_DATA_ABATE", K::Number)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Limite dias Data Abate")),
            Column(L::OBRIGA_ORDEM_RECEBIMENTO_OP, "OBRIGA_ORDEM_RECEBIMENTO_OP", K::Flag)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                      "Obrigatório Informar Ordem de Recebimento na OP (Matéria-Prima)")),
            Column(L::LOCAL_RECEBIMENTO_ANIMAIS, "LOCAL_RECEBIMENTO_ANIMAIS", K::Text)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha", "Local Recebimento de Animais")),
            Column(L::CONTROLAR_INSUMO, "CONTROLAR_INSUMO", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Ativar controle de Consumo de Insumos")),
            Column(L::GERA_REQUISICAO_AUTOMATICA, "GERA_REQUISICAO_AUTOMATICA", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Gerar Requisição Automática no Fechamento da OP")),
            Column(L::TIPO_MOVIMENTACAO_REQUISICAO, "TIPO_MOVIMENTACAO_REQUISICAO", K::Integer),
            Column(L::CODIGO_CONTA_CONTABIL_CONSUMO, "CODIGO_CONTA_CONTABIL_CONSUMO", K::Integer),
            Column(L::CODIGO_ALMOXARIFADO_INSUMO, "CODIGO_ALMOXARIFADO_INSUMO", K::Integer),
            Column(L::UTILIZA_RETORNO_MATERIA_PRIMA, "UTILIZA_RETORNO_MATERIA_PRIMA", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Utiliza Retorno de Matéria-Prima ao Estoque")),
            Column(L::TP_MOV_ENTRADA_RETORNO_DES, "TP_MOV_ENTRADA_RETORNO_DES", K::Integer)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Tipo de Movimento Entrada")),
            Column(L::LOTE_ABATE_ETIQUETA, "LOTE_ABATE_ETIQUETA", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Ativar")),
            Column(L::LOTE_ABATE_ETIQUETA_OP, "LOTE_ABATE_ETIQUETA_OP", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Permite usuário controlar a ativação na OP")),
            Column(L::LOTE_ABATE_ETIQUETA_OP_DEFAULT, "LOTE_ABATE_ETIQUETA_OP_DEFAULT", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Comportamento Padrão")),
            Column(L::LOTE_ABATE_ETIQUETA_OP_DESTINO, "LOTE_ABATE_ETIQUETA_OP_DESTINO", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Informar Lote Abate na Pesagem de Produção de Acordo com "
                                               "Exigências do Mercado Destino")),
            Column(L::CONTA_DEBITO_MAO_OBRA, "CONTA_DEBITO_MAO_OBRA", K::Integer),
            Column(L::CONTA_CREDITO_MAO_OBRA, "CONTA_CREDITO_MAO_OBRA", K::Integer),
            Column(L::ID_HISTORICO_MAO_OBRA, "ID_HISTORICO_MAO_OBRA", K::Integer),
            Column(L::CONTA_DEBITO_CUSTOS_INDIRETOS, "CONTA_DEBITO_CUSTOS_INDIRETOS", K::Integer),
            Column(L::CONTA_CREDITO_CUSTOS_INDIRETOS, "CONTA_CREDITO_CUSTOS_INDIRETOS", K::Integer),
            Column(L::ID_HISTORICO_CUSTOS_INDIRETOS, "ID_HISTORICO_CUSTOS_INDIRETOS", K::Integer),
            Column(L::ID_HISTORICO_INSUMOS, "ID_HISTORICO_INSUMOS", K::Integer),
            Column(L::CONTA_CREDITO_PRODUTO_ACABADO, "CONTA_CREDITO_PRODUTO_ACABADO", K::Integer),
            Column(L::ID_HISTORICO_PRODUTO_ACABADO, "ID_HISTORICO_PRODUTO_ACABADO", K::Integer),
            Column(L::PERMITE_FECHAR_OP_ELABORACAO, "PERMITE_FECHAR_OP_ELABORACAO", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP(
                    "velta::production_line::Linha",
                    "Permite Fechamento Parcial de Ordens de Produção (Produtos em Elaboração)")),
            Column(L::CONTA_DEBITO_PRODUTO_ELABORA, "CONTA_DEBITO_PRODUTO_ELABORA", K::Integer),
            Column(L::CONTA_CREDITO_PRODUTO_ELABORA, "CONTA_CREDITO_PRODUTO_ELABORA", K::Integer),
            Column(L::ID_HISTORICO_PRODUTO_ELABORA, "ID_HISTORICO_PRODUTO_ELABORA", K::Integer),
            Column(L::UTILIZA_INTEG_API_CORVINEL, "UTILIZA_INTEG_API_CORVINEL", K::Flag)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha", "Utiliza API de Integração Corvinel")),
            Column(L::ID_INTEGRACAO_API, "ID_INTEGRACAO_API", K::Integer),
            Column(L::MODO_OPERACAO_INTEGRACAO, "MODO_OPERACAO_INTEGRACAO", K::Number)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Modo Operação"))
                .readOnlyStored(),
            Column(L::UTILIZA_ESTEIRA_AUTOMATIZADA, "UTILIZA_ESTEIRA_AUTOMATIZADA", K::Flag)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha", "Utiliza Esteira Automatizada")),
            Column(L::FORNECEDOR_ESTEIRA_AUTOMAT, "FORNECEDOR_ESTEIRA_AUTOMAT", K::Text)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Esteira")),
            Column(L::HOST_AUTOMATIZACAO, "HOST_AUTOMATIZACAO", K::Text)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Host Server Automação")),
            Column(L::PORT_AUTOMATIZACAO, "PORT_AUTOMATIZACAO", K::Text)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Porta Automação")),
            Column(L::TIMEOUT_PESAGEM, "TIMEOUT_PESAGEM", K::Integer)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Timeout Pesagem")),
            Column(L::ID_LAYOUT_PRE_ETQ_PRODUTO, "ID_LAYOUT_PRE_ETQ_PRODUTO", K::Integer)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha", "Modelo Pré-Etiqueta Produto")),
            Column(L::ID_LAYOUT_PRE_ETQ_QUANTIDADE, "ID_LAYOUT_PRE_ETQ_QUANTIDADE", K::Integer)
                .withCaption(
                    QT_TRANSLATE_NOOP("velta::production_line::Linha", "Modelo Pré-Etiqueta Quantidade")),
            Column(L::ID_LAYOUT_PRE_ETQ_ERRO, "ID_LAYOUT_PRE_ETQ_ERRO", K::Integer)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Modelo Etiqueta de Erro")),
            Column(L::IMPRIME_ETIQUETA_ERRO, "IMPRIME_ETIQUETA_ERRO", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Imprimir Etiqueta de Erro")),
            Column(L::PRE_ETIQUETA_SAIDA_PRODUCAO, "PRE_ETIQUETA_SAIDA_PRODUCAO", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Automatizar Leitura de Pré-Etiqueta na Saída de Produção")),
            Column(L::PRE_ETIQUETA_QTD_PRODUTOS, "PRE_ETIQUETA_QTD_PRODUTOS", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Utilizar Quantidade de Peças na Pré-Etiquetade Produto")),
            Column(L::UTILIZA_PRE_ETQ_QUANTIDADE, "UTILIZA_PRE_ETQ_QUANTIDADE", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Utilizar Etiqueta de Quantidade de Peças")),
            Column(L::PRE_ETIQUETA_IDALFANUMERICO, "PRE_ETIQUETA_IDALFANUMERICO", K::Flag)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha",
                                               "Utilizar ID Alfanumérico na Pré-Etiqueta")),
            Column(L::PRE_ETIQUETA_LINHAPRODUCAO, "PRE_ETIQUETA_LINHAPRODUCAO", K::Text)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Código Linha")),
            Column(L::CODIGO_ALMOXARIFADO_MP, "CODIGO_ALMOXARIFADO_MP", K::Integer),
            Column(L::RAZAO_SOCIAL, "RAZAO_SOCIAL", K::Text)
                .withCaption(QT_TRANSLATE_NOOP("velta::production_line::Linha", "Razão Social"))
                .displayOnly(),
            Column(L::DESC_OBJETO_CUSTO, "DESC_OBJETO_CUSTO", K::Text).displayOnly(),
            Column(L::NOME_ALMOXARIFADO_PRODUCAO, "NOME_ALMOXARIFADO_PRODUCAO", K::Text).displayOnly(),
            Column(L::NOME_ALMOXARIFADO_INSUMO, "NOME_ALMOXARIFADO_INSUMO", K::Text).displayOnly(),
            Column(L::DESC_ENDERECO_ALMOXARIFADO, "DESC_ENDERECO_ALMOXARIFADO", K::Text).displayOnly(),
            Column(L::DESC_TIPO_MOVIMENTACAO, "DESC_TIPO_MOVIMENTACAO", K::Text).displayOnly(),
            Column(L::CONTA, "CONTA", K::Text).displayOnly(),
            Column(L::DESC_CONTA_CONTABIL_CONSUMO, "DESC_CONTA_CONTABIL_CONSUMO", K::Text).displayOnly(),
            Column(L::DESC_MOV_ENTRADA_RETORNO_DES, "DESC_MOV_ENTRADA_RETORNO_DES", K::Text).displayOnly(),
            Column(L::DESCRICAO_ETIQUETA, "DESCRICAO_ETIQUETA", K::Text).displayOnly(),
            Column(L::NUMERO_LOTE, "NUMERO_LOTE", K::Integer).displayOnly(),
            Column(L::DESCRICAO_LOTE, "DESCRICAO_LOTE", K::Text).displayOnly(),
            Column(L::DESCRICAO_PROCEDENCIA, "DESCRICAO_PROCEDENCIA", K::Text).displayOnly(),
            Column(L::CONTA_DEBITO_MO, "CONTA_DEBITO_MO", K::Text).displayOnly(),
            Column(L::DESC_DEBITO_MO, "DESC_DEBITO_MO", K::Text).displayOnly(),
            Column(L::CONTA_CREDITO_MO, "CONTA_CREDITO_MO", K::Text).displayOnly(),
            Column(L::DESC_CREDITO_MO, "DESC_CREDITO_MO", K::Text).displayOnly(),
            Column(L::CONTA_DEBITO_CIF, "CONTA_DEBITO_CIF", K::Text).displayOnly(),
            Column(L::DESC_DEBITO_CIF, "DESC_DEBITO_CIF", K::Text).displayOnly(),
            Column(L::CONTA_CREDITO_CIF, "CONTA_CREDITO_CIF", K::Text).displayOnly(),
            Column(L::DESC_CREDITO_CIF, "DESC_CREDITO_CIF", K::Text).displayOnly(),
            Column(L::CONTA_CREDITO_PA, "CONTA_CREDITO_PA", K::Text).displayOnly(),
            Column(L::DESC_CREDITO_PA, "DESC_CREDITO_PA", K::Text).displayOnly(),
            Column(L::CONTA_CREDITO_ELABORA, "CONTA_CREDITO_ELABORA", K::Text).displayOnly(),
            Column(L::DESC_CREDITO_ELABORA, "DESC_CREDITO_ELABORA", K::Text).displayOnly(),
            Column(L::CONTA_DEBITO_ELABORA, "CONTA_DEBITO_ELABORA", K::Text).displayOnly(),
            Column(L::DESC_DEBITO_ELABORA, "DESC_DEBITO_ELABORA", K::Text).displayOnly(),
            Column(L::CODIGO_HISTORICO_MO, "CODIGO_HISTORICO_MO", K::Integer).displayOnly(),
            Column(L::DESC_HIST_MO, "DESC_HIST_MO", K::Text).displayOnly(),
            Column(L::CODIGO_HISTORICO_CIF, "CODIGO_HISTORICO_CIF", K::Integer).displayOnly(),
            Column(L::DESC_HIST_CIF, "DESC_HIST_CIF", K::Text).displayOnly(),
            Column(L::CODIGO_HISTORICO_PA, "CODIGO_HISTORICO_PA", K::Integer).displayOnly(),
            Column(L::DESC_HIST_PA, "DESC_HIST_PA", K::Text).displayOnly(),
            Column(L::CODIGO_HISTORICO_INS, "CODIGO_HISTORICO_INS", K::Integer).displayOnly(),
            Column(L::DESC_HIST_INS, "DESC_HIST_INS", K::Text).displayOnly(),
            Column(L::CODIGO_HISTORICO_ELABORA, "CODIGO_HISTORICO_ELABORA", K::Integer).displayOnly(),
            Column(L::DESC_HIST_ELABORA, "DESC_HIST_ELABORA", K::Text).displayOnly(),
            Column(L::DESCRICAO_API, "DESCRICAO_API", K::Text).displayOnly(),
            Column(L::DESCRICAO_ETQPROD, "DESCRICAO_ETQPROD", K::Text).displayOnly(),
            Column(L::DESCRICAO_ETQQTD, "DESCRICAO_ETQQTD", K::Text).displayOnly(),
            Column(L::DESCRICAO_ETQERRO, "DESCRICAO_ETQERRO", K::Text).displayOnly(),
        });
    // The reference points to the static object, so it stays valid after the call and callers need
    // no copy. It is const because all callers share the one table.
    return table;
}

namespace {

// The accounts and histories the line refers to: the alias of the joined row, the line's column,
// and the display columns of its shown code and description.
struct Reference {
    // Table alias of the joined row, used in the select list and again in the join. It must be
    // unique across both arrays and must also differ from the aliases written by hand in
    // linhaSelectSql, such as L, CC, PL or API; a repeated alias makes the statement ambiguous.
    const char* alias;
    // Column of linha_producao that holds the id of the account or history, written without the L.
    // prefix, which the join adds. It is the stored value, not the code the user sees: when it is
    // null the left join finds nothing and both display columns come back null.
    const char* column;
    // Result name given to the joined row's CONTA or CODIGO_HISTORICO. It must match a display
    // column of linhaTable and must not equal a stored column, because L.* is in the same select
    // list: the stored id is CONTA_DEBITO_MAO_OBRA, while the code shown for it is
    // CONTA_DEBITO_MO.
    const char* code;
    // Result name given to the joined row's DESCRICAO. The rename is necessary because the line
    // has a DESCRICAO of its own and so does every other joined account and history; this name too
    // must exist as a display column in linhaTable.
    const char* description;
};
// Each entry yields one select line and one join to velta_fis.conta_contabil. The members are
// filled by position and all have the same type, so swapping two strings still compiles and only
// shows up as wrong data or a failing statement. The account of CODIGO_CONTA_CONTABIL_CONSUMO is
// not listed: linhaSelectSql joins it by hand as CC and returns its CONTA without a rename. A new
// entry also needs its stored id column and its two display columns in linhaTable.
constexpr Reference kAccounts[] = {
    {"CDMO", "CONTA_DEBITO_MAO_OBRA", "CONTA_DEBITO_MO", "DESC_DEBITO_MO"},
    {"CCMO", "CONTA_CREDITO_MAO_OBRA", "CONTA_CREDITO_MO", "DESC_CREDITO_MO"},
    {"CDCI", "CONTA_DEBITO_CUSTOS_INDIRETOS", "CONTA_DEBITO_CIF", "DESC_DEBITO_CIF"},
    {"CCCI", "CONTA_CREDITO_CUSTOS_INDIRETOS", "CONTA_CREDITO_CIF", "DESC_CREDITO_CIF"},
    {"CCPA", "CONTA_CREDITO_PRODUTO_ACABADO", "CONTA_CREDITO_PA", "DESC_CREDITO_PA"},
    {"CCEL", "CONTA_CREDITO_PRODUTO_ELABORA", "CONTA_CREDITO_ELABORA", "DESC_CREDITO_ELABORA"},
    {"CDEL", "CONTA_DEBITO_PRODUTO_ELABORA", "CONTA_DEBITO_ELABORA", "DESC_DEBITO_ELABORA"},
};
// The same scheme for velta_fis.historico, which is matched on ID_HISTORICO and shows
// CODIGO_HISTORICO. That code is declared as an Integer column in linhaTable, whereas the CONTA of
// an account is Text, so the two arrays cannot be merged without keeping that difference. Accounts
// and histories do not pair up one to one: ID_HISTORICO_INSUMOS, for instance, has no entry in
// kAccounts.
constexpr Reference kHistories[] = {
    {"HMO", "ID_HISTORICO_MAO_OBRA", "CODIGO_HISTORICO_MO", "DESC_HIST_MO"},
    {"HCI", "ID_HISTORICO_CUSTOS_INDIRETOS", "CODIGO_HISTORICO_CIF", "DESC_HIST_CIF"},
    {"HPA", "ID_HISTORICO_PRODUTO_ACABADO", "CODIGO_HISTORICO_PA", "DESC_HIST_PA"},
    {"HIN", "ID_HISTORICO_INSUMOS", "CODIGO_HISTORICO_INS", "DESC_HIST_INS"},
    {"HEL", "ID_HISTORICO_PRODUTO_ELABORA", "CODIGO_HISTORICO_ELABORA", "DESC_HIST_ELABORA"},
};

}  // namespace

// Assembles the statement in the order SQL needs it: select list, from and joins, filter, then the
// outer ordering. The real query sits in a derived table t, so that conditions and ordering
// outside it can use the display names. A where clause inside could not refer to
// DESC_OBJETO_CUSTO, since a select alias is not visible there; outside, it is an ordinary column
// of t. The caller must supply :ativa before the statement can run.
QStringList linhaSelectSql() {
    // L.* brings in every stored column, so only the joined values are listed one by one.
    // DESCRICAO and NOME occur in several of these tables and get an alias each; RAZAO_SOCIAL,
    // CONTA and NUMERO_LOTE keep their own names, which are the names linhaTable uses. Two columns
    // with the same name inside t would be ambiguous to the outer query. Every line here ends in a
    // comma because the loops below continue the same list.
    QStringList sql{QStringLiteral("select /*PRG#7200*/ * from ("),
                    QStringLiteral("select L.*,"),
                    QStringLiteral("       E.RAZAO_SOCIAL,"),
                    QStringLiteral("       OC.DESCRICAO DESC_OBJETO_CUSTO,"),
                    QStringLiteral("       AP.NOME NOME_ALMOXARIFADO_PRODUCAO,"),
                    QStringLiteral("       AI.NOME NOME_ALMOXARIFADO_INSUMO,"),
                    QStringLiteral("       EA.DESCRICAO DESC_ENDERECO_ALMOXARIFADO,"),
                    QStringLiteral("       TM.DESCRICAO DESC_TIPO_MOVIMENTACAO,"),
                    QStringLiteral("       CC.CONTA, CC.DESCRICAO DESC_CONTA_CONTABIL_CONSUMO,"),
                    QStringLiteral("       TR.DESCRICAO DESC_MOV_ENTRADA_RETORNO_DES,"),
                    QStringLiteral("       LE.DESCRICAO DESCRICAO_ETIQUETA,"),
                    QStringLiteral("       PL.NUMERO_LOTE, PL.DESCRICAO DESCRICAO_LOTE,"),
                    QStringLiteral("       PR.DESCRICAO DESCRICAO_PROCEDENCIA,")};
    // Must run before the from clause is appended, as it extends the select list. Each line may
    // end in a comma because the fixed DESCRICAO_API line always follows the two loops, even if an
    // array entry is removed.
    for (const Reference& r : kAccounts) {
        // The alias fills both places of %1. For the first entry the line becomes "CDMO.CONTA
        // CONTA_DEBITO_MO, CDMO.DESCRICAO DESC_DEBITO_MO,". The alias CDMO is only declared by the
        // join added further down, which SQL allows because the from clause is resolved before the
        // select list.
        sql << QStringLiteral("       %1.CONTA %2, %1.DESCRICAO %3,").arg(r.alias, r.code, r.description);
    }
    // Kept apart from the accounts because the code column of a history has another name,
    // CODIGO_HISTORICO instead of CONTA.
    for (const Reference& r : kHistories) {
        // For the first entry this gives "HMO.CODIGO_HISTORICO CODIGO_HISTORICO_MO, HMO.DESCRICAO
        // DESC_HIST_MO,", the two names linhaTable declares for that history.
        sql << QStringLiteral("       %1.CODIGO_HISTORICO %2, %1.DESCRICAO %3,")
                   .arg(r.alias, r.code, r.description);
    }
    // Ends the select list, so DESCRICAO_ETQERRO is the one item without a trailing comma; a new
    // display column goes before it. The company is the only inner join: a line whose
    // CODIGO_EMPRESA has no row in empresa is not returned at all. The other joins are left joins,
    // since those references may be empty and the line must still appear. Warehouses and movement
    // types are joined twice under different aliases, once for each column that refers to them. A
    // join on a column that is not unique in its table would repeat the line in the result.
    sql << QStringLiteral("       API.NOME DESCRICAO_API,")
        << QStringLiteral(
               "       LP.DESCRICAO DESCRICAO_ETQPROD, LQ.DESCRICAO DESCRICAO_ETQQTD,"
               " LR.DESCRICAO DESCRICAO_ETQERRO")
        << QStringLiteral("  from velta_pcp.linha_producao L")
        << QStringLiteral("  join velta_fis.empresa E on E.CODIGO_EMPRESA = L.CODIGO_EMPRESA")
        << QStringLiteral(
               "  left join velta_ger.objeto_custo OC on OC.CODIGO_OBJETO_CUSTO = L.CODIGO_OBJETO_CUSTO")
        << QStringLiteral(
               "  left join velta_mat.almoxarifado AP on AP.CODIGO_ALMOXARIFADO = "
               "L.CODIGO_ALMOXARIFADO_PRODUCAO")
        << QStringLiteral(
               "  left join velta_mat.almoxarifado AI on AI.CODIGO_ALMOXARIFADO = "
               "L.CODIGO_ALMOXARIFADO_INSUMO")
        << QStringLiteral(
               "  left join velta_mat.endereco_almoxarifado EA"
               " on EA.ID_ENDERECO_ALMOXARIFADO = L.ID_ENDERECO_ALMOXARIFADO")
        << QStringLiteral(
               "  left join velta_mat.tipo_movimentacao TM"
               " on TM.CODIGO_TIPO_MOVIMENTACAO = L.TIPO_MOVIMENTACAO_REQUISICAO")
        << QStringLiteral(
               "  left join velta_fis.conta_contabil CC"
               " on CC.CODIGO_CONTA_CONTABIL = L.CODIGO_CONTA_CONTABIL_CONSUMO")
        << QStringLiteral(
               "  left join velta_mat.tipo_movimentacao TR"
               " on TR.CODIGO_TIPO_MOVIMENTACAO = L.TP_MOV_ENTRADA_RETORNO_DES")
        << QStringLiteral(
               "  left join velta_ven.layout_exp LE on LE.ID_LAYOUT_EXP = L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA")
        << QStringLiteral(
               "  left join velta_pcp.parametro_lote PL on PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE")
        << QStringLiteral("  left join velta_pcp.procedencia PR on PR.ID_PROCEDENCIA = L.ID_PROCEDENCIA");
    // Declares the aliases the select list already used for the accounts. Since both loops walk
    // the same array, an entry added or removed changes the two places together; an alias left in
    // only one of them would make the statement fail or join a table for nothing.
    for (const Reference& r : kAccounts) {
        // The first entry gives "left join velta_fis.conta_contabil CDMO on
        // CDMO.CODIGO_CONTA_CONTABIL = L.CONTA_DEBITO_MAO_OBRA". The names are inserted as text
        // because SQL identifiers cannot be bound as parameters; they come only from the constant
        // array above, never from input.
        sql << QStringLiteral("  left join velta_fis.conta_contabil %1 on %1.CODIGO_CONTA_CONTABIL = L.%2")
                   .arg(r.alias, r.column);
    }
    // Left joins again, so a line with none of its histories filled in still yields its row, with
    // nulls in the code and description columns.
    for (const Reference& r : kHistories) {
        // The first entry gives "left join velta_fis.historico HMO on HMO.ID_HISTORICO =
        // L.ID_HISTORICO_MAO_OBRA". The match is on the internal id, while the code shown to the
        // user is the separate column CODIGO_HISTORICO.
        sql << QStringLiteral("  left join velta_fis.historico %1 on %1.ID_HISTORICO = L.%2")
                   .arg(r.alias, r.column);
    }
    // Supplies API.NOME for DESCRICAO_API. The join depends on the stored id alone and not on any
    // of the line's flags, so the name is returned whenever the id matches a row.
    sql << QStringLiteral(
        "  left join velta_mat.integracao_api API on API.ID_INTEGRACAO_API = L.ID_INTEGRACAO_API");
    // Three more joins to layout_exp, which is already joined above as LE for the entry label.
    // Each string is a complete join condition and must start with its two-letter alias, because
    // the loop body reads the alias from there; LP, LQ and LR are the ones the select list uses.
    for (const char* layout : {"LP.ID_LAYOUT_EXP = L.ID_LAYOUT_PRE_ETQ_PRODUTO",
                               "LQ.ID_LAYOUT_EXP = L.ID_LAYOUT_PRE_ETQ_QUANTIDADE",
                               "LR.ID_LAYOUT_EXP = L.ID_LAYOUT_PRE_ETQ_ERRO"}) {
        // Takes the first two characters as the alias and the whole string as the condition:
        // "LP.ID_LAYOUT_EXP = ..." becomes "left join velta_ven.layout_exp LP on LP.ID_LAYOUT_EXP
        // = ...". A three-letter alias would be cut to two here and would no longer match its own
        // condition.
        sql << QStringLiteral("  left join velta_ven.layout_exp %1 on %2")
                   .arg(QString::fromLatin1(layout, 2), QString::fromLatin1(layout));
    }
    // The filter on ATIVA sits inside the derived table, so it applies whatever is added outside.
    // It is a plain equality: each run returns lines with one value of the flag, and a null on
    // either side matches nothing. The two marker comments stand after t and before the ordering,
    // where an outer where clause is valid and sees the display names. The ordering is by company
    // and then line id; both names come from L.* and, being unquoted, match regardless of case.
    sql << QStringLiteral(" where L.ATIVA = :ativa") << QStringLiteral(") t")
        << QStringLiteral("/* Clausula WHERE */") << QStringLiteral("/* Clausula ORDER BY */")
        << QStringLiteral("ORDER BY codigo_empresa, id_linha_producao");
    // Returned by value and built anew on each call, so a caller can change its list, for example
    // to add a condition, without affecting the others.
    return sql;
}

}  // namespace velta::production_line
