-- ERP routines of the schemas velta_mat and velta_pcp that the plug-in calls, and the
-- database's own logic on produced boxes.

-- VELTA_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG: stores one integration-log row.
-- The key goes to chave when it is a number, else to chave_caracter. A contingency id of 0
-- means none. A "Resolvido" row takes the earlier pending rows ("Offline" or "Falha...") of
-- the same contingency period, operation and key out of the pending set: they are marked as
-- resolved by it and their situation becomes "Resolvido".
create function velta_mat.pkg_integracao_log__inserir_log(
    p_id_integracao_recurso numeric,
    p_identificador text,
    p_chave text,
    p_situacao text,
    p_jsonenvio text,
    p_jsonretorno text,
    p_mensagemretorno text,
    p_resolve_pendencia numeric,
    p_id_corvinelapi_contingencia numeric) returns void
language plpgsql volatile as $$
declare
    v_id bigint := nextval('velta_mat.sq_integracao_log');
    v_numerica boolean := btrim(coalesce(p_chave, '')) ~ '^-?[0-9]+(\.[0-9]+)?$';
    v_contingencia bigint := nullif(p_id_corvinelapi_contingencia, 0);
    v_chave text := case when v_numerica then (btrim(p_chave)::numeric)::text else p_chave end;
begin
    insert into velta_mat.integracao_log
        (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, chave_caracter,
         situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao, id_corvinelapi_contingencia)
    values
        (v_id, p_id_integracao_recurso, to_char(velta.sysdate(), 'DD/MM/YYYY HH24:MI:SS'), p_identificador,
         case when v_numerica then btrim(p_chave)::numeric end,
         case when not v_numerica then p_chave end,
         p_situacao, p_jsonenvio, p_jsonretorno, p_mensagemretorno, nullif(p_resolve_pendencia, 0),
         v_contingencia);

    if upper(p_situacao) = 'RESOLVIDO' then
        -- The equalities on the coalesced values find the rows through integracao_log_pendencia;
        -- the "is not distinct from" tests keep an absent operation or key apart from an empty one.
        update velta_mat.integracao_log l
           set situacao = 'Resolvido', resolve_integracao = 1, id_resolve_integracao = v_id
         where l.id_integracao_log < v_id
           and coalesce(l.id_corvinelapi_contingencia, 0) = coalesce(v_contingencia, 0)
           and coalesce(l.identificador, '') = coalesce(p_identificador, '')
           and coalesce(l.chave_caracter, l.chave::text, '') = coalesce(v_chave, '')
           and l.identificador is not distinct from p_identificador
           and coalesce(l.chave_caracter, l.chave::text) is not distinct from v_chave
           and (upper(l.situacao) like '%OFFLINE%' or upper(l.situacao) like '%FALHA%');
    end if;
end
$$;

-- VELTA_PCP.PKG_CONTA_CORRENTE_LOTE.INCLUIR: one entry of the box stock ledger (17 positional
-- values).
create function velta_pcp.pkg_conta_corrente_lote__incluir(
    p_id_lote_entrada numeric,
    p_id_tabela_pcp numeric,
    p_id_item_tabela_pcp numeric,
    p_id_nota_fiscal numeric,
    p_id_item_nota_fiscal numeric,
    p_id_requisicao numeric,
    p_sequencial_produto numeric,
    p_codigo_almoxarifado numeric,
    p_numero_caixa text,
    p_data_producao timestamp,
    p_peso numeric,
    p_id_lote_entrada_origem numeric,
    p_tipo_movimento numeric,
    p_especie_movimento text,
    p_id_documento_origem numeric,
    p_entrada_saida text,
    p_quantidade numeric) returns void
language sql volatile as $$
    insert into velta_pcp.conta_corrente_lote
        (id_lote_entrada, id_tabela_pcp, id_item_tabela_pcp, id_nota_fiscal, id_item_nota_fiscal,
         id_requisicao, sequencial_produto, codigo_almoxarifado, numero_caixa, data_producao, peso,
         id_lote_entrada_origem, tipo_movimento, especie_movimento, id_documento_origem, entrada_saida,
         quantidade)
    values
        (p_id_lote_entrada, p_id_tabela_pcp, p_id_item_tabela_pcp, p_id_nota_fiscal, p_id_item_nota_fiscal,
         p_id_requisicao, p_sequencial_produto, p_codigo_almoxarifado, p_numero_caixa, p_data_producao, p_peso,
         p_id_lote_entrada_origem, p_tipo_movimento, p_especie_movimento, p_id_documento_origem,
         p_entrada_saida, p_quantidade);
    select null::void;
$$;

-- VELTA_PCP.PKG_LOTE_ENTRADA variables, session settings read while a box is deleted:
--   pkg_lote_entrada.v_cancelando_impressao  '1' while a label's box is being taken back
--   pkg_lote_entrada.v_motivo_nao_impressao  the motive
-- Set them for the deleting transaction only: set_config(name, value, true).
create function velta_pcp.lote_entrada_guarda_motivo() returns trigger
language plpgsql as $$
begin
    if coalesce(nullif(current_setting('pkg_lote_entrada.v_cancelando_impressao', true), ''), '0') = '1' then
        insert into velta_pcp.lote_entrada_nao_impresso
            (id_lote_entrada, numero_caixa, sequencial_produto, peso, id_linha_producao, motivo)
        values
            (old.id_lote_entrada, old.numero_caixa, old.sequencial_produto, old.peso, old.id_linha_producao,
             nullif(current_setting('pkg_lote_entrada.v_motivo_nao_impressao', true), ''));
    end if;
    return old;
end
$$;
create trigger lote_entrada_guarda_motivo after delete on velta_pcp.lote_entrada
    for each row execute function velta_pcp.lote_entrada_guarda_motivo();

-- VELTA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP: the situation of a production
-- order from its start and stop hours.
create function velta_pcp.pkg_historico_horas_tabela_pcp__situacao_tabela_pcp(p_id_tabela_pcp numeric)
returns text language sql stable as $$
    select case
        when t.id_tabela_pcp is null then null
        when t.situacao = 'E' then 'Encerrada'
        when exists (select 1 from velta_pcp.historico_horas_tabela_pcp h
                     where h.id_tabela_pcp = t.id_tabela_pcp and h.data_fim is null) then 'Iniciada'
        when exists (select 1 from velta_pcp.historico_horas_tabela_pcp h
                     where h.id_tabela_pcp = t.id_tabela_pcp) then 'Parada'
        else 'Não Iniciada'
    end
    from (select 1) one
    left join velta_pcp.tabela_pcp t on t.id_tabela_pcp = p_id_tabela_pcp
$$;

-- VELTA_PCP.SEQUENCE_ALPHANUMERICO: the number written in base 36 (digits, then A to Z),
-- left-padded with zeros to the width. A number that does not fit the width is an error.
create function velta_pcp.sequence_alphanumerico(p_numero numeric, p_tamanho numeric) returns varchar
language plpgsql immutable parallel safe as $$
declare
    digitos constant text := '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ';
    n numeric := trunc(p_numero);
    resultado text := '';
begin
    if p_numero is null or p_tamanho is null then
        return null;
    end if;
    if n < 0 then
        raise exception 'Número % inválido para identificador alfanumérico.', p_numero;
    end if;
    loop
        resultado := substr(digitos, (mod(n, 36))::int + 1, 1) || resultado;
        n := div(n, 36);
        exit when n = 0;
    end loop;
    if length(resultado) > p_tamanho then
        raise exception 'Número % não cabe em um identificador alfanumérico de % posições.', p_numero, p_tamanho;
    end if;
    return lpad(resultado, p_tamanho::int, '0');
end
$$;
