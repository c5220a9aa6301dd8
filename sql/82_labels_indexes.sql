-- Indexes the library installs for its label engine.

-- Shelf allocation reads, per shelf, its last slot, its lowest free order and its highest
-- occupied order; compensation frees the slot of a box.
create index if not exists item_prateleira_ultimo on velta_pcp.item_prateleira (id_prateleira, id_item_prateleira);
create index if not exists item_prateleira_livre on velta_pcp.item_prateleira (id_prateleira, ordem, id_item_prateleira)
    where id_lote_entrada is null;
create index if not exists item_prateleira_ocupado on velta_pcp.item_prateleira (id_prateleira, ordem)
    where id_lote_entrada is not null;
create index if not exists item_prateleira_caixa on velta_pcp.item_prateleira (id_lote_entrada);
create index if not exists prateleira_produto on velta_pcp.prateleira (sequencial_produto);

-- Compensation finds whether a label was already settled by its box's motive row.
create index if not exists lote_entrada_nao_impresso_caixa
    on velta_pcp.lote_entrada_nao_impresso (id_lote_entrada, numero_caixa);

-- Validation of a label against its programming: the production orders of a programming, their
-- deboning weighings and returns; the slaughter orders of a day and company, and a carcass's
-- slaughter record.
create index if not exists ordem_producao_tabela on velta_pcp.ordem_producao (id_tabela_pcp);
create index if not exists pesagem_desossa_ordem on velta_pec.pesagem_desossa (id_ordem_producao);
create index if not exists entrada_desossa_retorno_ordem on velta_pec.entrada_desossa_retorno (id_ordem_producao);
create index if not exists ordem_compra_gado_abate on velta_pec.ordem_compra_gado (data_abate, codigo_empresa);
create index if not exists registro_abate_carcaca on velta_pec.registro_abate (id_lote_abate, carcaca);
-- A production order's lot, checked by its number.
create index if not exists parametro_lote_numero on velta_pcp.parametro_lote (numero_lote);
