#pragma once
// The statements of the production API subsystem: the client's configuration, resources,
// line checks, documents and log call, and the contingency periods of a line.

#include <QString>

namespace velta::api::sql {

// Client configuration and resources.
extern const QString configuracao;    // host, porta, usuario, senha of the API 'CORVINELAPI'
extern const QString buscaRecurso;    // :NOME_RECURSO
extern const QString apiConfigurada;  // id_integracao_api of the API (any letter case)
extern const QString insereLog;       // the nine values of inserir_log

// Line checks.
extern const QString linhaProducao;             // :data_abate (one aggregated row)
extern const QString linhaProducaoOrdemCompra;  // :id_ordem_compra_gado
extern const QString contingenciaAberta;        // :id_linha_producao

// Documents.
extern const QString loteAbate;                    // :data_abate
extern const QString loteAbateCurral;              // :data_abate
extern const QString loteAbateCnpj;                // :id_lote_abate
extern const QString carcacaPesagemLote;           // :id_lote_abate
extern const QString carcacaPesagem;               // :id_lote_abate
extern const QString recebimentoCnpj;              // :id_ordem_compra_gado
extern const QString recebimentoGado;              // :id_ordem_compra_gado
extern const QString recebimentoGadoItem;          // :id_ordem_compra_gado
extern const QString recebimentoCurral;            // :id_ordem_compra_gado
extern const QString recebimentoBalancao;          // :id_ordem_compra_gado
extern const QString recebimentoNotaProdutor;      // :id_ordem_compra_gado
extern const QString recebimentoNotaProdutorItem;  // :id_ordem_compra_gado
extern const QString ordemCompraGado;              // :id_ordem_compra_gado

// Replays.
extern const QString logIntegracao;  // :id_integracao_log

// Contingency periods of a line.
extern const QString corvinelApiContingencia;  // :id_linha_producao (latest period)
extern const QString insereContingencia;       // the period's columns
extern const QString alteraContingencia;       // the period's columns, :OLD_id_corvinelapi_contingencia
extern const QString excluiContingencia;       // :OLD_id_corvinelapi_contingencia
extern const QString logsContingencia;         // :id_corvinelapi_contingencia (pending logs, with
                                               // what their replays read)
extern const QString atualizaLinhaProducao;    // :modo_operacao_integracao, :id_linha_producao

}  // namespace velta::api::sql
