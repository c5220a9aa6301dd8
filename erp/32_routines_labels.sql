-- Routines of the label engine, installed with the plug-in: each one is a block of the engine
-- run as one statement (one round trip, one transaction on the label thread's connection).

-- CancelarEtiqueta: takes back the box of a label that failed after the box was made. Frees
-- its shelf slot, deletes it with the motive (the delete trigger of lote_entrada keeps the
-- motive from the pkg_lote_entrada variables, set for this transaction only, so an error
-- anywhere leaves them unset), and undoes the reprocessing of the box it replaced: that box is
-- reset and its ledger row of the current day with the highest key is deleted.
-- A box that does not exist (its creation was rolled back) gets its motive recorded under its
-- key and number all the same, so every failed label leaves its trace.
create function velta_pcp.etiqueta__cancelar(
    p_atualiza_prateleira numeric,
    p_gera_lote_entrada numeric,
    p_id_lote_entrada numeric,
    p_motivo text,
    p_reprocessamento numeric,
    p_id_lote_anterior numeric,
    p_numero_caixa text,
    p_sequencial_produto numeric,
    p_peso numeric,
    p_id_linha_producao numeric) returns void
language plpgsql volatile as $$
declare
    v_inicio timestamp := date_trunc('day', velta.sysdate());
begin
    if p_atualiza_prateleira = 1 then
        update velta_pcp.item_prateleira set id_lote_entrada = null where id_lote_entrada = p_id_lote_entrada;
    end if;
    if p_gera_lote_entrada = 1 then
        perform set_config('pkg_lote_entrada.v_cancelando_impressao', '1', true);
        perform set_config('pkg_lote_entrada.v_motivo_nao_impressao', coalesce(p_motivo, ''), true);
        delete from velta_pcp.lote_entrada where id_lote_entrada = p_id_lote_entrada;
        if not found and p_id_lote_entrada is not null then
            insert into velta_pcp.lote_entrada_nao_impresso
                (id_lote_entrada, numero_caixa, sequencial_produto, peso, id_linha_producao, motivo)
            values
                (p_id_lote_entrada, p_numero_caixa, p_sequencial_produto, p_peso, p_id_linha_producao, p_motivo);
        end if;
        perform set_config('pkg_lote_entrada.v_cancelando_impressao', '0', true);
    end if;
    if p_reprocessamento = 1 then
        update velta_pcp.lote_entrada set reprocessamento = 0, cancelado = 0
         where id_lote_entrada = p_id_lote_anterior;
        delete from velta_pcp.conta_corrente_lote
         where id_conta_corrente_lote =
               (select max(c.id_conta_corrente_lote) from velta_pcp.conta_corrente_lote c
                 where c.id_lote_entrada = p_id_lote_anterior
                   and c.data_criacao between v_inicio and v_inicio + interval '0.99999 day');
    end if;
end
$$;
