-- Indexes for the pre-label screens of the library (not part of the ERP's own schema; installed
-- with the library). The balance and the "today" counts compare data_criacao with a range on
-- velta.sysdate()'s day, so a line-and-time index serves them; the covering columns let the
-- balance read the pre-labels without visiting the table.

create index if not exists ix_pre_etiqueta_linha_criacao
    on velta_pcp.pre_etiqueta (id_linha_producao, data_criacao)
    include (id_pre_etiqueta, sequencial_produto, id_familia_rendimento);

-- Consumption of a pre-label by production: probed once per pre-label by the balance.
create index if not exists ix_producao_automatica_pre_etiqueta
    on velta_pcp.producao_automatica (id_pre_etiqueta)
    include (id_lote_entrada);

-- The pieces rows of a product by programming day.
create index if not exists ix_produto_pecas_produto_data
    on velta_pcp.produto_pecas (sequencial_produto, data_programacao);

-- The day's programming of a line.
create index if not exists ix_tabela_pcp_linha_data
    on velta_pcp.tabela_pcp (id_linha_producao, data_programacao);
