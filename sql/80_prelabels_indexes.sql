-- Indexes for the pre-label screens of the library (installed with the library, not part of
-- the ERP's own schema). The "today" counts of the product screen compare data_criacao with a
-- range on velta.sysdate()'s day, so an index on the line and the creation time serves them;
-- the covering columns let them count a line's pre-labels without visiting the table.
create index if not exists ix_pre_etiqueta_linha_criacao
    on velta_pcp.pre_etiqueta (id_linha_producao, data_criacao)
    include (id_pre_etiqueta, sequencial_produto, id_familia_rendimento);

-- Production rows of a pre-label: counted by the balance's triggers (81_prelabels_balance.sql)
-- whenever a pre-label or its production changes.
create index if not exists ix_producao_automatica_pre_etiqueta
    on velta_pcp.producao_automatica (id_pre_etiqueta)
    include (id_lote_entrada);

-- The programmed products of a line's day (the product screen's list): the day's orders come from
-- the ERP's index on (id_linha_producao, data_programacao), their items from this one, so the list
-- costs the same whatever the history of programmed production.
create index if not exists item_tabela_pcp_tabela on velta_pcp.item_tabela_pcp (id_tabela_pcp);
