-- ERP routines of the schemas velta, velta_fis and velta_ven that the plug-in calls.
-- Package routines are named <package>__<routine>; package variables are custom settings
-- <package>.<variable> of the session.

-- VELTA.PKG_VELTA: the session's company and current program ---------------------------------
create function velta.pkg_velta__set_empresa(p_codigo_empresa numeric) returns void
language sql volatile as $$
    select set_config('pkg_velta.empresa', p_codigo_empresa::text, false);
    select null::void;
$$;

create function velta.pkg_velta__get_empresa() returns numeric
language sql stable as $$
    select nullif(current_setting('pkg_velta.empresa', true), '')::numeric
$$;

-- The program the host has made current; the permission functions answer for it.
create function velta.pkg_velta__set_programa(p_programa text) returns void
language sql volatile as $$
    select set_config('pkg_velta.programa', coalesce(p_programa, ''), false);
    select null::void;
$$;

create function velta.pkg_velta__get_programa() returns text
language sql stable as $$
    select nullif(current_setting('pkg_velta.programa', true), '')
$$;

-- The permission row of the session user for the current program, else the user's '*' row.
create function velta.pkg_velta__permissao_atual() returns velta.permissao_programa
language sql stable as $$
    select p.* from velta.permissao_programa p
    where p.usuario = session_user
      and p.programa in (coalesce(velta.pkg_velta__get_programa(), '*'), '*')
    order by (p.programa = '*')
    limit 1
$$;

-- 1 = forbidden; null or another value = allowed.
create function velta.pkg_velta__get_no_insert() returns numeric
language sql stable as $$ select (velta.pkg_velta__permissao_atual()).no_insert $$;
create function velta.pkg_velta__get_no_update() returns numeric
language sql stable as $$ select (velta.pkg_velta__permissao_atual()).no_update $$;
create function velta.pkg_velta__get_no_delete() returns numeric
language sql stable as $$ select (velta.pkg_velta__permissao_atual()).no_delete $$;

-- Session formats of the ERP: dates day first, decimal comma for the ERP's own formatting.
-- Output of dates stays ISO so that programs reading them are not affected.
create function velta.set_nls_parameters() returns void
language sql volatile as $$
    select set_config('DateStyle', 'ISO, DMY', false);
    select set_config('nls.date_format', 'DD/MM/YYYY', false);
    select set_config('nls.numeric_characters', ',.', false);
    select null::void;
$$;

-- Companies the session user may work on --------------------------------------------------------
create view velta.empresas_permitidas as
    select ue.codigo_empresa from velta.usuario_empresa ue where ue.usuario = session_user;

create function velta.permissao_empresa(p_codigo_empresa numeric) returns numeric
language sql stable as $$
    select case when exists (select 1 from velta.usuario_empresa
                             where usuario = session_user and codigo_empresa = p_codigo_empresa)
                then 1 else 0 end::numeric
$$;

-- Database users (the login roles of the cluster), under the name the ERP's lists use.
create view velta.all_users as
    select rolname::varchar(63) as username from pg_roles where rolcanlogin;

-- The digits of a text.
create function velta.so_numero(p_texto text) returns varchar
language sql immutable parallel safe as $$
    select regexp_replace(p_texto, '[^0-9]', '', 'g')::varchar
$$;

-- VELTA.PKG_ERRO: the message shown to the user for a raw error text ---------------------------
-- The input is the text of a libpq error (PQerrorMessage / PQresultErrorMessage: "ERROR:  ..."
-- with optional SQLSTATE, DETAIL, HINT, CONTEXT and LOCATION lines) or a message of the
-- program itself. Database errors get a Portuguese wording; an application error raised in
-- the database (RAISE ... / SQLSTATE P0001, or an ORA-20xxx text) passes through without the
-- prefixes; texts of the online accounting posting ("CTB_ONLINE") pass through unchanged; a
-- text that is no database error at all is the program's own message and passes through.
create function velta.pkg_erro__mensagem_erro(p_erro text) returns text
language plpgsql immutable as $$
declare
    texto text := btrim(coalesce(p_erro, ''), E' \t\r\n');
    principal text;     -- the primary message, without severity and SQLSTATE
    detalhe text;
    contexto text;
    sqlstate text;
    m text[];
begin
    if position('CTB_ONLINE' in coalesce(p_erro, '')) > 0 then
        return p_erro;
    end if;

    m := regexp_match(texto, '(?:ERROR|FATAL|PANIC|ERRO):\s+(?:([0-9A-Z]{5}):\s+)?([^\n]*)');
    if m is null then
        m := regexp_match(texto, 'ORA-(20[0-9]{3}):\s*([^\n]*)');
        if m is not null then
            return btrim(m[2]);
        end if;
        if texto ~* '(server closed the connection|could not connect|connection to server|no connection to the server)' then
            return 'Não foi possível comunicar com o banco de dados. Verifique a conexão e tente novamente.'
                   || E'\n' || texto;
        end if;
        return texto;
    end if;
    sqlstate := m[1];
    principal := btrim(m[2]);
    detalhe := (regexp_match(texto, 'DETAIL:\s+([^\n]*)'))[1];
    contexto := (regexp_match(texto, 'CONTEXT:\s+([^\n]*)'))[1];

    -- Application errors raised by the database's own logic.
    if sqlstate = 'P0001' or contexto ~ 'at RAISE' then
        return principal;
    end if;

    m := regexp_match(principal, '^duplicate key value violates unique constraint "([^"]+)"');
    if sqlstate = '23505' or m is not null then
        return 'Registro já cadastrado: não é permitido gravar valores repetidos'
               || coalesce(' (' || m[1] || ')', '') || '.'
               || coalesce(E'\n' || regexp_replace(detalhe, '^Key \((.*)\)=\((.*)\) already exists\.$',
                                                    'Campo(s) \1 com valor(es) \2.'), '');
    end if;

    m := regexp_match(principal, '^update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"');
    if m is not null then
        return 'O registro não pode ser excluído ou alterado porque possui registros dependentes'
               || ' (tabela ' || m[3] || ').';
    end if;

    m := regexp_match(principal, '^insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"');
    if m is not null then
        return 'Registro relacionado não cadastrado: o valor informado não existe na tabela de origem'
               || coalesce(' (' || (regexp_match(detalhe, 'is not present in table "([^"]+)"'))[1] || ')', '')
               || '.'
               || coalesce(E'\n' || regexp_replace(detalhe, '^Key \((.*)\)=\((.*)\) is not present.*$',
                                                    'Campo(s) \1 com valor(es) \2.'), '');
    end if;

    m := regexp_match(principal, '^null value in column "([^"]+)"(?: of relation "([^"]+)")? violates not-null constraint');
    if m is not null then
        return 'Campo obrigatório não informado: ' || m[1]
               || coalesce(' (tabela ' || m[2] || ')', '') || '.';
    end if;

    m := regexp_match(principal, '^new row for relation "([^"]+)" violates check constraint "([^"]+)"');
    if m is not null then
        return 'Valor inválido: a regra ' || m[2] || ' da tabela ' || m[1] || ' não foi atendida.';
    end if;

    m := regexp_match(principal, '^value too long for type character(?: varying)?\(([0-9]+)\)');
    if m is not null then
        return 'Valor maior que o tamanho permitido para o campo (máximo de ' || m[1] || ' caracteres).';
    end if;

    return 'Ocorreu um erro no banco de dados. Se o problema persistir, informe o suporte técnico.'
           || E'\n' || texto;
end
$$;

-- VELTA_FIS --------------------------------------------------------------------------------------
-- PKG_CONTA_CONTABIL.POSSUI_FILHOS: 1 when the account has sub-accounts, else 0.
create function velta_fis.pkg_conta_contabil__possui_filhos(p_codigo_conta_contabil numeric) returns numeric
language sql stable as $$
    select case when exists (select 1 from velta_fis.conta_contabil
                             where codigo_conta_contabil_pai = p_codigo_conta_contabil)
                then 1 else 0 end::numeric
$$;

-- PKG_INCONSISTENCIA_CONTABIL: grava_inconsistencia moves the inconsistencies the online
-- accounting posting left for this session into inconsistencia_contabilizacao;
-- zera_inconsistencia forgets the session's pending ones.
create function velta_fis.pkg_inconsistencia_contabil__grava_inconsistencia() returns void
language plpgsql volatile as $$
begin
    insert into velta_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    select codigo_empresa, coalesce(data, velta.sysdate()), chave, especie, documento, descricao_erro
    from velta_fis.inconsistencia_pendente;
    delete from velta_fis.inconsistencia_pendente;
end
$$;

create function velta_fis.pkg_inconsistencia_contabil__zera_inconsistencia() returns void
language sql volatile as $$
    delete from velta_fis.inconsistencia_pendente;
    select null::void;
$$;

-- VELTA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO: records that a label layout was used.
create function velta_ven.pkg_layout_exp__setar_data_utilizacao(p_id_layout_exp numeric) returns void
language sql volatile as $$
    update velta_ven.layout_exp set data_utilizacao = velta.sysdate() where id_layout_exp = p_id_layout_exp;
    select null::void;
$$;
