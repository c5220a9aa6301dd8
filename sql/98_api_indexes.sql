-- Indexes the library installs for its production API client.

-- The documents read a lot's weighings and corrals, an order's lots, receivings, items, corrals
-- and producer invoices, each by the parent's key.
create index if not exists carcaca_pesagem_lote on velta_pec.carcaca_pesagem (id_lote_abate);
create index if not exists lote_abate_curral_lote on velta_pec.lote_abate_curral (id_lote_abate);
create index if not exists lote_abate_curral_item on velta_pec.lote_abate_curral (id_item_recebimento_gado);
create index if not exists lote_abate_ordem on velta_pec.lote_abate (id_ordem_compra_gado);
create index if not exists recebimento_gado_ordem on velta_pec.recebimento_gado (id_ordem_compra_gado);
create index if not exists item_recebimento_gado_recebimento on velta_pec.item_recebimento_gado (id_recebimento_gado);
create index if not exists nota_fiscal_produtor_ordem on velta_pec.nota_fiscal_produtor (id_ordem_compra_gado);
create index if not exists item_nota_fiscal_produtor_nota
    on velta_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor);

-- A "Resolvido" row looks up the earlier rows of its period (none: 0), operation and key (an
-- absent operation or key as the empty text, so that the lookup is by equality).
create index if not exists integracao_log_pendencia
    on velta_mat.integracao_log ((coalesce(id_corvinelapi_contingencia, 0)), (coalesce(identificador, '')),
                                 (coalesce(chave_caracter, chave::text, '')));

-- The open contingency period of a line (no end yet).
create index if not exists corvinelapi_contingencia_aberta
    on velta_pcp.corvinelapi_contingencia (id_linha_producao) where data_fim is null;
