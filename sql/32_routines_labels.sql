-- Routines of the label engine, installed with the plug-in: each one is a block of the engine
-- run as one statement (one round trip, one transaction on the label thread's connection).

-- CancelarEtiqueta: takes back what one label did, and only that, after the label failed. The
-- engine keeps per label what was done and passes it here:
--   p_caixa_criada = 1        the label created box p_id_lote_entrada: it is deleted with the motive
--                             (the delete trigger of lote_entrada keeps the motive from the
--                             pkg_lote_entrada variables, set for this transaction only);
--   p_id_item_prateleira      the slot the label took: freed (only while it still holds that box);
--   p_id_lote_anterior        the label reprocessed that box: its flags go back to what they were
--                             before the label (p_reprocessamento_anterior, p_cancelado_anterior) and
--                             the ledger row the label wrote (p_id_conta_corrente_lote) is deleted
--                             when it was written on the current database day.
-- A label whose box was not created (its creation failed, or its key could not be drawn: key null)
-- gets its motive recorded under its key and number all the same, so every failed label leaves
-- its trace. Running it again changes nothing: a label whose motive is recorded is settled (a
-- compensation whose reply was lost may be sent twice). Returns true when this call settled the
-- label, false when it had been settled before.
create function velta_pcp.etiqueta__cancelar(
    p_id_lote_entrada numeric,
    p_caixa_criada numeric,
    p_numero_caixa text,
    p_sequencial_produto numeric,
    p_peso numeric,
    p_id_linha_producao numeric,
    p_motivo text,
    p_id_item_prateleira numeric,
    p_id_lote_anterior numeric,
    p_id_conta_corrente_lote numeric,
    p_reprocessamento_anterior numeric,
    p_cancelado_anterior numeric) returns boolean
language plpgsql volatile as $$
declare
    v_inicio timestamp := date_trunc('day', velta.sysdate());
begin
    -- One settlement of one label at a time, so that a retry waits for an attempt still running.
    perform pg_advisory_xact_lock(hashtext('velta_pcp.etiqueta__cancelar'),
                                  hashtext(coalesce(p_id_lote_entrada::text, 'numero:' || coalesce(p_numero_caixa, ''))));
    if exists (select 1 from velta_pcp.lote_entrada_nao_impresso n
                where case when p_id_lote_entrada is not null then n.id_lote_entrada = p_id_lote_entrada
                           else n.id_lote_entrada is null and n.numero_caixa is not distinct from left(p_numero_caixa, 30)
                                and n.motivo is not distinct from left(p_motivo, 4000) end) then
        return false;
    end if;
    if p_id_item_prateleira is not null then
        update velta_pcp.item_prateleira set id_lote_entrada = null
         where id_item_prateleira = p_id_item_prateleira and id_lote_entrada = p_id_lote_entrada;
    end if;
    if p_caixa_criada = 1 then
        perform set_config('pkg_lote_entrada.v_cancelando_impressao', '1', true);
        perform set_config('pkg_lote_entrada.v_motivo_nao_impressao', coalesce(p_motivo, ''), true);
        delete from velta_pcp.lote_entrada where id_lote_entrada = p_id_lote_entrada;
        perform set_config('pkg_lote_entrada.v_cancelando_impressao', '0', true);
    end if;
    if not exists (select 1 from velta_pcp.lote_entrada_nao_impresso n
                    where p_id_lote_entrada is not null and n.id_lote_entrada = p_id_lote_entrada) then
        insert into velta_pcp.lote_entrada_nao_impresso
            (id_lote_entrada, numero_caixa, sequencial_produto, peso, id_linha_producao, motivo)
        values
            (p_id_lote_entrada, left(p_numero_caixa, 30), p_sequencial_produto, p_peso, p_id_linha_producao,
             left(p_motivo, 4000));
    end if;
    if p_id_lote_anterior is not null then
        update velta_pcp.lote_entrada
           set reprocessamento = p_reprocessamento_anterior, cancelado = p_cancelado_anterior
         where id_lote_entrada = p_id_lote_anterior;
        delete from velta_pcp.conta_corrente_lote
         where id_conta_corrente_lote = p_id_conta_corrente_lote
           and id_lote_entrada = p_id_lote_anterior
           and data_criacao between v_inicio and v_inicio + interval '0.99999 day';
    end if;
    return true;
end
$$;

-- GerarLoteEntrada: the produced box of a label and what belongs with it, in one transaction:
-- the box row (production, expiry and print dates truncated to the day; the "0 means none"
-- columns stored as null), the reprocessing of the box it replaces (that box marked as
-- reprocessed and cancelled, and its ledger entry), the internal labels linked to it and the
-- automatic-production row. Any failure leaves none of them. Returns what the reprocessing did,
-- for the label's compensation to undo exactly that: the replaced box's flags before it and the
-- ledger row written (no row when there was no reprocessing or the replaced box was not found).
create function velta_pcp.etiqueta__gerar_lote_entrada(
    p_id_lote_entrada numeric,
    p_numero_caixa text,
    p_data_producao timestamp,
    p_sequencial_produto numeric,
    p_peso numeric,
    p_tipo_movimento numeric,
    p_especie_movimento text,
    p_id_parametro_lote numeric,
    p_data_validade timestamp,
    p_quantidade numeric,
    p_tipo_embalagem numeric,
    p_tara_total numeric,
    p_reimpressao numeric,
    p_producao numeric,
    p_reprocessamento numeric,
    p_tara_embalagem numeric,
    p_tara_caixa numeric,
    p_id_tabela_pcp numeric,
    p_id_idioma numeric,
    p_id_item_tabela_pcp numeric,
    p_data_impressa timestamp,
    p_data_abate timestamp,
    p_id_lote_anterior numeric,
    p_data_congelamento timestamp,
    p_sexo text,
    p_codigo_sif text,
    p_id_local_producao numeric,
    p_id_linha_producao numeric,
    p_id_ordem_venda numeric,
    p_id_pallet numeric,
    p_nome_terminal text,
    p_peso_padrao_real numeric,
    p_id_processo numeric,
    p_agruparprocesso text,
    p_utiliza_processo_producao numeric,
    p_qtde_vara numeric,
    p_id_recipiente_industrial numeric,
    p_tara_total_vara numeric,
    p_peso_recipiente numeric,
    p_id_recepcao_origem numeric,
    p_id_rastreio_origem numeric,
    p_etiquetas_internas text,      -- keys of the internal labels to link, comma-separated; '' none
    p_producao_automatica numeric,  -- 1: record the automatic-production row
    p_id_pre_etiqueta numeric,
    p_string_plc text,
    p_id_tabela_pcp_automatica numeric)
returns table (lote_reprocessado bigint, reprocessamento_anterior numeric, cancelado_anterior numeric,
               conta_corrente_reprocessamento bigint)
language plpgsql volatile as $$
declare
    r record;
begin
    insert into velta_pcp.lote_entrada
        (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento,
         especie_movimento, id_parametro_lote, data_validade, quantidade, tipo_embalagem, tara_total,
         reimpressao, producao, reprocessamento, tara_embalagem, tara_caixa, id_tabela_pcp, id_idioma,
         id_item_tabela_pcp, data_impressa, data_abate, id_lote_anterior, data_congelamento, sexo, codigo_sif,
         id_local_producao, id_linha_producao, id_ordem_venda, id_pallet, nome_terminal, peso_padrao_real,
         id_processo, agruparprocesso, utiliza_processo_producao, qtde_vara, id_recipiente_industrial,
         tara_total_vara, peso_recipiente, id_recepcao_origem, id_rastreio_origem)
    values
        (p_id_lote_entrada, p_numero_caixa, date_trunc('day', p_data_producao), p_sequencial_produto, p_peso,
         p_tipo_movimento, p_especie_movimento, p_id_parametro_lote, date_trunc('day', p_data_validade),
         p_quantidade, p_tipo_embalagem, p_tara_total, p_reimpressao, p_producao, p_reprocessamento,
         p_tara_embalagem, p_tara_caixa, p_id_tabela_pcp, p_id_idioma, p_id_item_tabela_pcp,
         date_trunc('day', p_data_impressa), p_data_abate, p_id_lote_anterior, p_data_congelamento, p_sexo,
         p_codigo_sif, p_id_local_producao, p_id_linha_producao, p_id_ordem_venda, p_id_pallet, p_nome_terminal,
         nullif(p_peso_padrao_real, 0), nullif(p_id_processo, 0), p_agruparprocesso, p_utiliza_processo_producao,
         p_qtde_vara, nullif(p_id_recipiente_industrial, 0), p_tara_total_vara, p_peso_recipiente,
         nullif(p_id_recepcao_origem, 0), nullif(p_id_rastreio_origem, 0));

    if p_reprocessamento = 1 then
        for r in
            select l.id_lote_entrada, l.sequencial_produto, l.reprocessamento, l.cancelado,
                   coalesce(l.codigo_almoxarifado, m.codigo_almoxarifado) codigo_almoxarifado,
                   l.numero_caixa, l.data_producao, l.peso, l.tipo_movimento, l.especie_movimento
              from velta_pcp.lote_entrada l
              join velta_ven.produto p on p.sequencial_produto = l.sequencial_produto
              join velta_mat.material m on m.codigo_material = p.codigo_material
             where l.id_lote_entrada = p_id_lote_anterior
        loop
            update velta_pcp.lote_entrada set reprocessamento = 1, cancelado = 1
             where id_lote_entrada = r.id_lote_entrada;
            perform velta_pcp.pkg_conta_corrente_lote__incluir(
                r.id_lote_entrada, null, null, null, null, null, r.sequencial_produto, r.codigo_almoxarifado,
                r.numero_caixa, r.data_producao, r.peso, r.id_lote_entrada, r.tipo_movimento,
                r.especie_movimento, null, 'S', 0);
            lote_reprocessado := r.id_lote_entrada;
            reprocessamento_anterior := r.reprocessamento;
            cancelado_anterior := r.cancelado;
            conta_corrente_reprocessamento := currval('velta_pcp.sq_conta_corrente_lote');
            return next;
        end loop;
    end if;

    if coalesce(p_etiquetas_internas, '') <> '' then
        update velta_pcp.etiqueta_interna set id_lote_entrada = p_id_lote_entrada
         where id_etiqueta_interna = any (string_to_array(p_etiquetas_internas, ',')::bigint[]);
    end if;

    if p_producao_automatica = 1 then
        insert into velta_pcp.producao_automatica
            (id_producao_automatica, id_linha_producao, id_pre_etiqueta, id_lote_entrada, data_producao,
             data_criacao, usuario_criacao, string_plc, mensagem_erro, id_tabela_pcp, origem_automatica)
        values
            (nextval('velta_pcp.sq_producao_automatica'), p_id_linha_producao, p_id_pre_etiqueta,
             p_id_lote_entrada, p_data_producao, velta.sysdate(), session_user, p_string_plc,
             'Gerado Lote Entrada (Saída de Produção)', p_id_tabela_pcp_automatica, 0);
    end if;
end
$$;

-- AtualizarLoteAbate: adds the box's pieces from each slaughter lot (lots and counts given as
-- comma-separated lists in the same order; an empty item is null). A lot given twice gets one
-- row with the sum. A key of the sequence is taken for every entry, used or not.
create function velta_pcp.etiqueta__atualizar_lote_abate(
    p_id_lote_entrada numeric,
    p_lotes text,
    p_quantidades text) returns void
language plpgsql volatile as $$
declare
    v_lotes numeric[] := string_to_array(p_lotes, ',', '')::numeric[];
    v_qtds numeric[] := string_to_array(p_quantidades, ',', '')::numeric[];
    v_id bigint;
begin
    for i in 1 .. coalesce(array_length(v_lotes, 1), 0) loop
        v_id := nextval('velta_pcp.sq_lote_entrada_lote_abate');
        update velta_pcp.lote_entrada_lote_abate
           set quantidade_peca = quantidade_peca + v_qtds[i]
         where id_lote_entrada = p_id_lote_entrada and id_lote_abate = v_lotes[i];
        if not found then
            insert into velta_pcp.lote_entrada_lote_abate
                (id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate, quantidade_peca)
            values (v_id, p_id_lote_entrada, v_lotes[i], v_qtds[i]);
        end if;
    end loop;
end
$$;

-- AtualizarPrateleira: puts the box with that number into the next slot of the shelves of the
-- kind ('P' the product's shelves, 'A' the shelves without product; any other kind: none).
--   full:   the last slot (highest key) of some shelf number holds a box; then the candidates
--           are, per shelf number, its free slots of the lowest free order;
--   else:   the free slots of the order after the highest occupied order of the whole set.
-- Candidates are taken by aisle, then shelf number (then key). Allocations of one set run one
-- at a time (a transaction-scoped advisory lock on the set), so two boxes never get one slot
-- and each choice sees the one before it. Returns the slot's key, or null when none was free.
create function velta_pcp.etiqueta__alocar_prateleira(
    p_tipo_prateleira text,
    p_sequencial_produto numeric,
    p_numero_caixa text) returns bigint
language plpgsql volatile as $$
declare
    v_cheia boolean;
    v_ordem numeric;
    v_slot bigint;
begin
    if p_tipo_prateleira is distinct from 'P' and p_tipo_prateleira is distinct from 'A' then
        return null;
    end if;
    perform pg_advisory_xact_lock(hashtext('velta_pcp.prateleira'),
                                  hashtext(p_tipo_prateleira || ':' ||
                                           case when p_tipo_prateleira = 'P' then coalesce(p_sequencial_produto::text, '') else '' end));
    -- Every step reads each shelf of the set through its own index lookups, so the cost follows
    -- the number of shelves, not the number of slots.
    with s as (select id_prateleira, numero_prateleira, corredor from velta_pcp.prateleira
                where case when p_tipo_prateleira = 'P' then sequencial_produto = p_sequencial_produto
                           else sequencial_produto is null end),
    ultimo as (select s.numero_prateleira, u.id_item_prateleira, u.id_lote_entrada
                 from s cross join lateral
                      (select i.id_item_prateleira, i.id_lote_entrada from velta_pcp.item_prateleira i
                        where i.id_prateleira = s.id_prateleira order by i.id_item_prateleira desc limit 1) u)
    select exists (select 1
                     from (select distinct on (numero_prateleira) id_lote_entrada from ultimo
                            order by numero_prateleira, id_item_prateleira desc) x
                    where x.id_lote_entrada is not null)
      into v_cheia;

    if v_cheia then
        with s as (select id_prateleira, numero_prateleira, corredor from velta_pcp.prateleira
                where case when p_tipo_prateleira = 'P' then sequencial_produto = p_sequencial_produto
                           else sequencial_produto is null end),
        livre as (select s.numero_prateleira,
                         (select min(i.ordem) from velta_pcp.item_prateleira i
                           where i.id_prateleira = s.id_prateleira and i.id_lote_entrada is null) ordem
                    from s),
        menor as (select numero_prateleira, min(ordem) ordem from livre group by numero_prateleira)
        select c.id_item_prateleira into v_slot
          from menor join s using (numero_prateleira)
         cross join lateral (select i.id_item_prateleira from velta_pcp.item_prateleira i
                              where i.id_prateleira = s.id_prateleira and i.ordem = menor.ordem
                                and i.id_lote_entrada is null
                              order by i.id_item_prateleira limit 1) c
         order by s.corredor, s.numero_prateleira, c.id_item_prateleira
         limit 1;
    else
        with s as (select id_prateleira, numero_prateleira, corredor from velta_pcp.prateleira
                where case when p_tipo_prateleira = 'P' then sequencial_produto = p_sequencial_produto
                           else sequencial_produto is null end)
        select coalesce(max(m.ordem), 0) + 1 into v_ordem
          from s cross join lateral (select max(i.ordem) ordem from velta_pcp.item_prateleira i
                                      where i.id_prateleira = s.id_prateleira and i.id_lote_entrada is not null) m;
        with s as (select id_prateleira, numero_prateleira, corredor from velta_pcp.prateleira
                where case when p_tipo_prateleira = 'P' then sequencial_produto = p_sequencial_produto
                           else sequencial_produto is null end)
        select c.id_item_prateleira into v_slot
          from s cross join lateral (select i.id_item_prateleira from velta_pcp.item_prateleira i
                                      where i.id_prateleira = s.id_prateleira and i.ordem = v_ordem
                                        and i.id_lote_entrada is null
                                      order by i.id_item_prateleira limit 1) c
         order by case when p_tipo_prateleira = 'P' then s.corredor end,
                  case when p_tipo_prateleira = 'P' then s.numero_prateleira end, c.id_item_prateleira
         limit 1;
    end if;

    if v_slot is not null then
        update velta_pcp.item_prateleira
           set id_lote_entrada = (select l.id_lote_entrada from velta_pcp.lote_entrada l
                                   where l.numero_caixa = p_numero_caixa)
         where id_item_prateleira = v_slot;
    end if;
    return v_slot;
end
$$;

-- Second copy of a label: every box of that number is flagged and the second copy recorded
-- with its motive and workstation.
create function velta_pcp.etiqueta__marcar_segunda_via(
    p_numero_caixa text,
    p_id_lote_entrada numeric,
    p_id_motivo_segunda_via numeric,
    p_estacao text) returns void
language sql volatile as $$
    update velta_pcp.lote_entrada set segunda_via = 1 where numero_caixa = p_numero_caixa;
    insert into velta_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via, estacao)
    values (p_id_lote_entrada, p_id_motivo_segunda_via, p_estacao);
$$;

-- MarcarRegistroAbate: the slaughter records of the badge (first four characters), date and
-- company are marked as printed; for a second copy, those already printed are marked as
-- reprinted by the database user instead, and when none was printed yet they are marked as printed.
create function velta_pec.registro_abate__marcar_impressao(
    p_cracha text,
    p_data_abate timestamp,
    p_codigo_empresa numeric,
    p_segunda_via numeric) returns void
language plpgsql volatile as $$
begin
    if p_segunda_via = 1 then
        update velta_pec.registro_abate set segunda_via = 1, usuario_segunda_via = trim(session_user)
         where substr(cracha, 1, 4) = substr(p_cracha, 1, 4) and data_abate = p_data_abate
           and codigo_empresa = p_codigo_empresa and coalesce(imprimiu, 0) = 1;
        if found then
            return;
        end if;
    end if;
    update velta_pec.registro_abate set imprimiu = 1
     where substr(cracha, 1, 4) = substr(p_cracha, 1, 4) and data_abate = p_data_abate
       and codigo_empresa = p_codigo_empresa;
end
$$;
