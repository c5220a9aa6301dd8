-- Indexes for the pre-label screens of the library (installed with the library, not part of
-- the ERP's own schema). The balance and the "today" counts compare data_criacao with a range on
-- velta.sysdate()'s day, so an index on the line and the creation time serves them; the covering
-- columns let the balance read a line's pre-labels without visiting the table.
create index if not exists ix_pre_etiqueta_linha_criacao
    on velta_pcp.pre_etiqueta (id_linha_producao, data_criacao)
    include (id_pre_etiqueta, sequencial_produto, id_familia_rendimento);

-- Consumption of a pre-label by production, probed once per pre-label by the balance.
create index if not exists ix_producao_automatica_pre_etiqueta
    on velta_pcp.producao_automatica (id_pre_etiqueta)
    include (id_lote_entrada);
