-- Schema velta: session-wide objects of the ERP.
--   config_velta            one row of installation settings
--   usuario_empresa         companies each database user may work on
--   permissao_programa      insert/update/delete restrictions per user and program
--   velta_session,          session-private tables: each database session sees, inserts and
--   clausula_in             deletes only its own rows (views over velta_privado, see below)

create table velta.config_velta (
    id_config_velta integer primary key default 1 check (id_config_velta = 1),
    utiliza_ctb_custo numeric not null default 0
);

create table velta.usuario_empresa (
    usuario varchar(30) not null,
    codigo_empresa numeric not null,
    primary key (usuario, codigo_empresa)
);

-- A row for the program '*' applies to every program the user has no row of its own for.
-- 1 in a column forbids the operation; null or 0 allows it.
create table velta.permissao_programa (
    usuario varchar(30) not null,
    programa varchar(60) not null,
    no_insert numeric,
    no_update numeric,
    no_delete numeric,
    primary key (usuario, programa)
);

-- Session-private tables. A session is a backend pid together with the backend's start time
-- (pids are reused). The base tables live in velta_privado, which ordinary users cannot read;
-- the views in velta filter on the current session and fill the session columns by default,
-- so a session never sees, changes or deletes another session's rows. Rows of sessions that
-- are gone are purged whenever rows are inserted.
-- Runs as its owner: pg_stat_activity shows backend_start of another role's session (the
-- session user's, under SET ROLE) only to privileged roles.
create function velta_privado.inicio_sessao() returns timestamptz
language sql stable security definer set search_path = pg_catalog as $$
    select backend_start from pg_stat_activity where pid = pg_backend_pid()
$$;

create function velta_privado.purgar_sessoes_encerradas() returns trigger
language plpgsql security definer set search_path = pg_catalog as $$
begin
    execute format(
        'delete from %I.%I t where not exists (select 1 from pg_stat_activity a '
        'where a.pid = t.sessao_pid and a.backend_start = t.sessao_inicio)',
        tg_table_schema, tg_table_name);
    return null;
end
$$;

-- Creates velta_privado.<nome> with the session columns plus the given ones, and the view
-- <esquema>.<nome> of the current session's rows.
create function velta_privado.criar_tabela_sessao(esquema text, nome text, colunas text, lista text)
returns void language plpgsql as $$
begin
    execute format(
        'create table velta_privado.%I ('
        ' sessao_pid integer not null default pg_backend_pid(),'
        ' sessao_inicio timestamptz not null default velta_privado.inicio_sessao(), %s)',
        nome, colunas);
    execute format('create index on velta_privado.%I (sessao_pid, sessao_inicio)', nome);
    execute format('create trigger purgar_sessoes after insert on velta_privado.%I '
                   'for each statement execute function velta_privado.purgar_sessoes_encerradas()', nome);
    execute format(
        'create view %I.%I with (security_barrier) as select %s from velta_privado.%I '
        'where sessao_pid = pg_backend_pid() and sessao_inicio = velta_privado.inicio_sessao() '
        'with cascaded check option',
        esquema, nome, lista, nome);
    execute format('grant select, insert, update, delete on %I.%I to public', esquema, nome);
end
$$;

-- Host's connection parameters handed to the plug-in: rows '*BDE*' || name, read by n_value.
do $$ begin perform velta_privado.criar_tabela_sessao('velta', 'velta_session',
    'name varchar(100) not null, c_value varchar(4000), n_value numeric, d_value timestamp(0)',
    'name, c_value, n_value, d_value'); end $$;

-- Scratch rows of screens (the pre-labels by quantity keep their typed rows here).
do $$ begin perform velta_privado.criar_tabela_sessao('velta', 'clausula_in',
    'numero numeric, chave numeric, caracter varchar(4000), data timestamp(0)',
    'numero, chave, caracter, data'); end $$;
