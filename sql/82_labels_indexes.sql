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
