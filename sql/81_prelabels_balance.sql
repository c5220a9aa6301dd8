-- Running counts behind the pre-label screen's balance (installed with the library, like the
-- indexes of 80_prelabels_indexes.sql; the ERP's own tables are not changed).
--
-- The balance shows per product of a line the pre-labels left over from earlier days (not
-- consumed), those created today and today's consumed ones. Read from velta_pcp.pre_etiqueta
-- joined to velta_pcp.producao_automatica it must visit every pre-label the line ever made;
-- this table keeps the same counts per line, creation day, product and yield family, and the
-- triggers below keep it up to date whenever either table changes.
--
-- For one pre-label with n production rows, c of them with an input lot (consumed), the join
-- gives greatest(n, 1) rows, c of them consumed:
--   etiquetas  = the sum of greatest(n, 1): the join's rows,
--   consumidas = the sum of c: its rows with an input lot;
-- so etiquetas - consumidas counts the rows without a lot, the leftovers of an earlier day.
-- Pre-labels without a line, a product, a family or a creation time never show in the
-- balance and are not counted.
--
-- Concurrency: changes to the production rows of one pre-label are counted one transaction
-- after the other (the triggers lock the pre-label's row before they count), and a change to
-- a pre-label itself holds that lock too. A production row written by another transaction
-- while the pre-label it names is being inserted and not yet committed is not seen by either
-- side; production only names pre-labels that were printed, which is after their row was
-- committed. velta_pcp.pre_etiqueta_saldo__refazer() rebuilds the table from the two tables.

create table if not exists velta_pcp.pre_etiqueta_saldo (
    id_linha_producao bigint not null,
    dia date not null,
    sequencial_produto bigint not null,
    id_familia_rendimento bigint not null,
    etiquetas bigint not null default 0,
    consumidas bigint not null default 0,
    primary key (id_linha_producao, dia, sequencial_produto, id_familia_rendimento)
);

-- Users read the counts; only the triggers (running as this file's installer) write them.
revoke all on velta_pcp.pre_etiqueta_saldo from velta_user;
grant select on velta_pcp.pre_etiqueta_saldo to velta_user;

-- Rebuilds the counts from the pre-labels and their production rows.
create or replace function velta_pcp.pre_etiqueta_saldo__refazer() returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    lock table velta_pcp.pre_etiqueta, velta_pcp.producao_automatica in share mode;
    delete from velta_pcp.pre_etiqueta_saldo;
    insert into velta_pcp.pre_etiqueta_saldo
        (id_linha_producao, dia, sequencial_produto, id_familia_rendimento, etiquetas, consumidas)
    select pe.id_linha_producao, cast(pe.data_criacao as date), pe.sequencial_produto,
           pe.id_familia_rendimento, count(*), count(pa.id_lote_entrada)
      from velta_pcp.pre_etiqueta pe
      left join velta_pcp.producao_automatica pa on pa.id_pre_etiqueta = pe.id_pre_etiqueta
     where pe.id_linha_producao is not null and pe.data_criacao is not null
       and pe.sequencial_produto is not null and pe.id_familia_rendimento is not null
     group by 1, 2, 3, 4;
end
$$;
revoke all on function velta_pcp.pre_etiqueta_saldo__refazer() from public;

-- Pre-labels inserted, changed or deleted: each new row adds its counts under its key, each old
-- row takes them away from its key (the production rows are the same before and after).
create or replace function velta_pcp.pre_etiqueta_saldo__pre_etiqueta() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    execute format($sql$
        with e as (%s)
        insert into velta_pcp.pre_etiqueta_saldo as s
            (id_linha_producao, dia, sequencial_produto, id_familia_rendimento, etiquetas, consumidas)
        select e.id_linha_producao, cast(e.data_criacao as date), e.sequencial_produto,
               e.id_familia_rendimento,
               sum(e.sinal * greatest(coalesce(q.n, 0), 1)), sum(e.sinal * coalesce(q.c, 0))
          from e
          left join (select pa.id_pre_etiqueta, count(*) n, count(pa.id_lote_entrada) c
                       from velta_pcp.producao_automatica pa
                      where pa.id_pre_etiqueta in (select e.id_pre_etiqueta from e)
                      group by pa.id_pre_etiqueta) q on q.id_pre_etiqueta = e.id_pre_etiqueta
         where e.id_linha_producao is not null and e.data_criacao is not null
           and e.sequencial_produto is not null and e.id_familia_rendimento is not null
         group by 1, 2, 3, 4
        having sum(e.sinal * greatest(coalesce(q.n, 0), 1)) <> 0 or sum(e.sinal * coalesce(q.c, 0)) <> 0
         order by 1, 2, 3, 4
        on conflict (id_linha_producao, dia, sequencial_produto, id_familia_rendimento) do update
           set etiquetas = s.etiquetas + excluded.etiquetas, consumidas = s.consumidas + excluded.consumidas
        $sql$,
        case tg_op
            when 'INSERT' then 'select novas.*, 1 sinal from novas'
            when 'DELETE' then 'select antigas.*, -1 sinal from antigas'
            else 'select novas.*, 1 sinal from novas union all select antigas.*, -1 sinal from antigas'
        end);
    return null;
end
$$;

-- Production rows inserted, changed or deleted: for every pre-label they name, its counts
-- before and after the statement differ by the rows taken away and added.
create or replace function velta_pcp.pre_etiqueta_saldo__producao() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    mudancas text := case tg_op
        when 'INSERT' then 'select id_pre_etiqueta, id_lote_entrada, 1 sinal from novas'
        when 'DELETE' then 'select id_pre_etiqueta, id_lote_entrada, -1 sinal from antigas'
        else 'select id_pre_etiqueta, id_lote_entrada, 1 sinal from novas
              union all select id_pre_etiqueta, id_lote_entrada, -1 sinal from antigas' end;
    -- Per pre-label: dn production rows more, dc of them with a lot.
    porpre text := format($sql$
        select m.id_pre_etiqueta, sum(m.sinal) dn,
               sum(m.sinal * case when m.id_lote_entrada is null then 0 else 1 end) dc
          from (%s) m
         where m.id_pre_etiqueta is not null
         group by m.id_pre_etiqueta
        having sum(m.sinal) <> 0 or sum(m.sinal * case when m.id_lote_entrada is null then 0 else 1 end) <> 0
        $sql$, mudancas);
begin
    -- Production rows of no pre-label (box labels without one) change no count.
    if tg_op = 'INSERT' then
        if not exists (select 1 from novas where id_pre_etiqueta is not null) then
            return null;
        end if;
    end if;
    -- First wait for every other transaction changing these pre-labels or their production
    -- rows; the counts below are read by a later statement, so they see what those committed.
    execute format($sql$
        select count(*) from (select 1 from velta_pcp.pre_etiqueta pe
                               where pe.id_pre_etiqueta in (select d.id_pre_etiqueta from (%s) d)
                               order by pe.id_pre_etiqueta
                                 for no key update of pe) l
        $sql$, porpre);
    execute format($sql$
        with d as (%s)
        insert into velta_pcp.pre_etiqueta_saldo as s
            (id_linha_producao, dia, sequencial_produto, id_familia_rendimento, etiquetas, consumidas)
        select pe.id_linha_producao, cast(pe.data_criacao as date), pe.sequencial_produto,
               pe.id_familia_rendimento,
               sum(greatest(coalesce(q.n, 0), 1) - greatest(coalesce(q.n, 0) - d.dn, 1)), sum(d.dc)
          from d
          join velta_pcp.pre_etiqueta pe on pe.id_pre_etiqueta = d.id_pre_etiqueta
          left join (select pa.id_pre_etiqueta, count(*) n
                       from velta_pcp.producao_automatica pa
                      where pa.id_pre_etiqueta in (select d.id_pre_etiqueta from d)
                      group by pa.id_pre_etiqueta) q on q.id_pre_etiqueta = d.id_pre_etiqueta
         where pe.id_linha_producao is not null and pe.data_criacao is not null
           and pe.sequencial_produto is not null and pe.id_familia_rendimento is not null
         group by 1, 2, 3, 4
        having sum(greatest(coalesce(q.n, 0), 1) - greatest(coalesce(q.n, 0) - d.dn, 1)) <> 0
            or sum(d.dc) <> 0
         order by 1, 2, 3, 4
        on conflict (id_linha_producao, dia, sequencial_produto, id_familia_rendimento) do update
           set etiquetas = s.etiquetas + excluded.etiquetas, consumidas = s.consumidas + excluded.consumidas
        $sql$, porpre);
    return null;
end
$$;

-- Emptying either table: counts from scratch.
create or replace function velta_pcp.pre_etiqueta_saldo__esvaziar() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    perform velta_pcp.pre_etiqueta_saldo__refazer();
    return null;
end
$$;

drop trigger if exists pre_etiqueta_saldo_inclusao on velta_pcp.pre_etiqueta;
drop trigger if exists pre_etiqueta_saldo_alteracao on velta_pcp.pre_etiqueta;
drop trigger if exists pre_etiqueta_saldo_exclusao on velta_pcp.pre_etiqueta;
drop trigger if exists pre_etiqueta_saldo_esvaziamento on velta_pcp.pre_etiqueta;
create trigger pre_etiqueta_saldo_inclusao after insert on velta_pcp.pre_etiqueta
    referencing new table as novas
    for each statement execute function velta_pcp.pre_etiqueta_saldo__pre_etiqueta();
create trigger pre_etiqueta_saldo_alteracao after update on velta_pcp.pre_etiqueta
    referencing old table as antigas new table as novas
    for each statement execute function velta_pcp.pre_etiqueta_saldo__pre_etiqueta();
create trigger pre_etiqueta_saldo_exclusao after delete on velta_pcp.pre_etiqueta
    referencing old table as antigas
    for each statement execute function velta_pcp.pre_etiqueta_saldo__pre_etiqueta();
create trigger pre_etiqueta_saldo_esvaziamento after truncate on velta_pcp.pre_etiqueta
    for each statement execute function velta_pcp.pre_etiqueta_saldo__esvaziar();

drop trigger if exists pre_etiqueta_saldo_inclusao on velta_pcp.producao_automatica;
drop trigger if exists pre_etiqueta_saldo_alteracao on velta_pcp.producao_automatica;
drop trigger if exists pre_etiqueta_saldo_exclusao on velta_pcp.producao_automatica;
drop trigger if exists pre_etiqueta_saldo_esvaziamento on velta_pcp.producao_automatica;
create trigger pre_etiqueta_saldo_inclusao after insert on velta_pcp.producao_automatica
    referencing new table as novas
    for each statement execute function velta_pcp.pre_etiqueta_saldo__producao();
create trigger pre_etiqueta_saldo_alteracao after update on velta_pcp.producao_automatica
    referencing old table as antigas new table as novas
    for each statement execute function velta_pcp.pre_etiqueta_saldo__producao();
create trigger pre_etiqueta_saldo_exclusao after delete on velta_pcp.producao_automatica
    referencing old table as antigas
    for each statement execute function velta_pcp.pre_etiqueta_saldo__producao();
create trigger pre_etiqueta_saldo_esvaziamento after truncate on velta_pcp.producao_automatica
    for each statement execute function velta_pcp.pre_etiqueta_saldo__esvaziar();

-- Counts of the rows already there.
do $$ begin perform velta_pcp.pre_etiqueta_saldo__refazer(); end $$;
