-- Running counts behind the pre-label screen's balance (installed with the library, like the
-- indexes of 80_prelabels_indexes.sql; the ERP's own tables are not changed).
--
-- The balance shows per product of a line the pre-labels left over from earlier days (not
-- consumed), those created today and today's consumed ones. Read from velta_pcp.pre_etiqueta
-- joined to velta_pcp.producao_automatica it must visit every pre-label the line ever made;
-- the objects below keep the same counts per line, creation day, product and yield family.
--
-- For one pre-label with n production rows, c of them with an input lot (consumed), the join
-- gives greatest(n, 1) rows, c of them consumed: its contribution is
--   etiquetas  = greatest(n, 1): the join's rows,
--   consumidas = c: its rows with an input lot;
-- so etiquetas - consumidas counts the rows without a lot, the leftovers of an earlier day.
-- Pre-labels without a line, a product, a family or a creation time never show in the
-- balance and contribute nothing.
--
-- Bookkeeping: pre_etiqueta_saldo_item holds, per pre-label, the contribution that
-- pre_etiqueta_saldo_contagem (the sums per key) includes for it. After every statement that
-- changes pre-labels or production rows, each pre-label it touched is counted again from the two
-- tables and its key's sums move by the new contribution minus the one recorded. Nothing is
-- derived from the statement's own changes, so a statement that changes both tables (a
-- pre-label inserted with its production row in one WITH), or one pre-label's rows more than
-- once (a production row deleted and another inserted), counts like any other: the second
-- trigger of such a statement finds the contribution already recorded.
--
-- Concurrency, READ COMMITTED: the recount first inserts the pre-label's item row (or finds
-- it) and locks it. A transaction that is inserting the pre-label, or changing its production
-- rows, holds that row until it ends, so a second one waits and counts after the first
-- committed (each statement of the recount reads what is committed by then): a production row
-- written while the pre-label it names is inserted and not yet committed waits for that commit
-- and is counted then.
--
-- REPEATABLE READ and SERIALIZABLE: such a transaction cannot see what a concurrent one
-- commits, and two of them may not update one row of the sums, so it writes nothing but the
-- pre-labels it touched into pre_etiqueta_saldo_pendente. The balance (the view
-- velta_pcp.pre_etiqueta_saldo, the rows to be summed per key) adds, for each pending
-- pre-label, its contribution read from the two tables minus the one recorded. The next
-- READ COMMITTED recount of that pre-label, or velta_pcp.pre_etiqueta_saldo__consolidar(),
-- records it and removes it from the pending list.
--
-- velta_pcp.pre_etiqueta_saldo__refazer() rebuilds everything from the two tables.

create table velta_pcp.pre_etiqueta_saldo_contagem (
    id_linha_producao bigint not null,
    dia date not null,
    sequencial_produto bigint not null,
    id_familia_rendimento bigint not null,
    etiquetas bigint not null,
    consumidas bigint not null,
    primary key (id_linha_producao, dia, sequencial_produto, id_familia_rendimento)
);

-- A row with nulls only is a pre-label being counted (it holds the lock) that contributes
-- nothing yet; the recount fills it in or removes it.
create table velta_pcp.pre_etiqueta_saldo_item (
    id_pre_etiqueta bigint primary key,
    id_linha_producao bigint,
    dia date,
    sequencial_produto bigint,
    id_familia_rendimento bigint,
    etiquetas bigint,
    consumidas bigint
);

create table velta_pcp.pre_etiqueta_saldo_pendente (
    id_pre_etiqueta bigint not null
);
create index pre_etiqueta_saldo_pendente_pre_etiqueta
    on velta_pcp.pre_etiqueta_saldo_pendente (id_pre_etiqueta);

-- The balance's rows: the recorded sums and, for the pending pre-labels, their contribution now
-- minus the recorded one. Summed per key they give the counts.
create view velta_pcp.pre_etiqueta_saldo as
select c.id_linha_producao, c.dia, c.sequencial_produto, c.id_familia_rendimento, c.etiquetas, c.consumidas
  from velta_pcp.pre_etiqueta_saldo_contagem c
union all
select pe.id_linha_producao, cast(pe.data_criacao as date), pe.sequencial_produto, pe.id_familia_rendimento,
       greatest(count(pa.id_pre_etiqueta), 1), count(pa.id_lote_entrada)
  from velta_pcp.pre_etiqueta pe
  left join velta_pcp.producao_automatica pa on pa.id_pre_etiqueta = pe.id_pre_etiqueta
 where pe.id_pre_etiqueta in (select p.id_pre_etiqueta from velta_pcp.pre_etiqueta_saldo_pendente p)
   and pe.id_linha_producao is not null and pe.data_criacao is not null
   and pe.sequencial_produto is not null and pe.id_familia_rendimento is not null
 group by pe.id_pre_etiqueta, pe.id_linha_producao, cast(pe.data_criacao as date), pe.sequencial_produto,
          pe.id_familia_rendimento
union all
select i.id_linha_producao, i.dia, i.sequencial_produto, i.id_familia_rendimento, -i.etiquetas, -i.consumidas
  from velta_pcp.pre_etiqueta_saldo_item i
 where i.id_pre_etiqueta in (select p.id_pre_etiqueta from velta_pcp.pre_etiqueta_saldo_pendente p)
   and i.id_linha_producao is not null;

-- Users read the balance; only the triggers (running as this file's installer) write the counts.
revoke all on velta_pcp.pre_etiqueta_saldo_contagem from velta_user;
revoke all on velta_pcp.pre_etiqueta_saldo_item from velta_user;
revoke all on velta_pcp.pre_etiqueta_saldo_pendente from velta_user;
revoke all on velta_pcp.pre_etiqueta_saldo from velta_user;
grant select on velta_pcp.pre_etiqueta_saldo to velta_user;

-- Rebuilds the counts from the pre-labels and their production rows.
create or replace function velta_pcp.pre_etiqueta_saldo__refazer() returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    lock table velta_pcp.pre_etiqueta, velta_pcp.producao_automatica in share mode;
    delete from velta_pcp.pre_etiqueta_saldo_pendente;
    delete from velta_pcp.pre_etiqueta_saldo_contagem;
    delete from velta_pcp.pre_etiqueta_saldo_item;
    insert into velta_pcp.pre_etiqueta_saldo_item
        (id_pre_etiqueta, id_linha_producao, dia, sequencial_produto, id_familia_rendimento, etiquetas, consumidas)
    select pe.id_pre_etiqueta, pe.id_linha_producao, cast(pe.data_criacao as date), pe.sequencial_produto,
           pe.id_familia_rendimento, greatest(count(pa.id_pre_etiqueta), 1), count(pa.id_lote_entrada)
      from velta_pcp.pre_etiqueta pe
      left join velta_pcp.producao_automatica pa on pa.id_pre_etiqueta = pe.id_pre_etiqueta
     where pe.id_linha_producao is not null and pe.data_criacao is not null
       and pe.sequencial_produto is not null and pe.id_familia_rendimento is not null
     group by 1, 2, 3, 4, 5;
    insert into velta_pcp.pre_etiqueta_saldo_contagem
        (id_linha_producao, dia, sequencial_produto, id_familia_rendimento, etiquetas, consumidas)
    select i.id_linha_producao, i.dia, i.sequencial_produto, i.id_familia_rendimento,
           sum(i.etiquetas), sum(i.consumidas)
      from velta_pcp.pre_etiqueta_saldo_item i
     group by 1, 2, 3, 4;
end
$$;
revoke all on function velta_pcp.pre_etiqueta_saldo__refazer() from public;

-- Counts the given pre-labels again (see the head of this file).
create or replace function velta_pcp.pre_etiqueta_saldo__recontar(p_ids bigint[]) returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    if coalesce(cardinality(p_ids), 0) = 0 then
        return;
    end if;
    if current_setting('transaction_isolation') <> 'read committed' then
        insert into velta_pcp.pre_etiqueta_saldo_pendente (id_pre_etiqueta)
        select distinct u.id from unnest(p_ids) u(id) where u.id is not null;
        return;
    end if;
    -- Take each pre-label's item row, waiting for any transaction that holds it (also one that
    -- inserted it and has not committed yet), in one order so that two recounts do not deadlock.
    insert into velta_pcp.pre_etiqueta_saldo_item (id_pre_etiqueta)
    select distinct u.id from unnest(p_ids) u(id) where u.id is not null order by 1
        on conflict (id_pre_etiqueta) do nothing;
    perform 1 from velta_pcp.pre_etiqueta_saldo_item i
      where i.id_pre_etiqueta = any(p_ids)
      order by i.id_pre_etiqueta
        for update;
    -- Pending entries committed by now are covered by the count below, which reads later.
    delete from velta_pcp.pre_etiqueta_saldo_pendente p where p.id_pre_etiqueta = any(p_ids);
    -- One statement, so the contribution recorded is the one the sums moved by.
    with agora as (
        select pe.id_pre_etiqueta, pe.id_linha_producao, cast(pe.data_criacao as date) dia, pe.sequencial_produto,
               pe.id_familia_rendimento, greatest(count(pa.id_pre_etiqueta), 1) etiquetas,
               count(pa.id_lote_entrada) consumidas
          from velta_pcp.pre_etiqueta pe
          left join velta_pcp.producao_automatica pa on pa.id_pre_etiqueta = pe.id_pre_etiqueta
         where pe.id_pre_etiqueta = any(p_ids)
           and pe.id_linha_producao is not null and pe.data_criacao is not null
           and pe.sequencial_produto is not null and pe.id_familia_rendimento is not null
         group by 1, 2, 3, 4, 5),
    antes as (
        select i.* from velta_pcp.pre_etiqueta_saldo_item i
         where i.id_pre_etiqueta = any(p_ids) and i.id_linha_producao is not null),
    diferenca as (
        select m.id_linha_producao, m.dia, m.sequencial_produto, m.id_familia_rendimento,
               sum(m.etiquetas) etiquetas, sum(m.consumidas) consumidas
          from (select a.id_linha_producao, a.dia, a.sequencial_produto, a.id_familia_rendimento,
                       a.etiquetas, a.consumidas from agora a
                union all
                select b.id_linha_producao, b.dia, b.sequencial_produto, b.id_familia_rendimento,
                       -b.etiquetas, -b.consumidas from antes b) m
         group by 1, 2, 3, 4
        having sum(m.etiquetas) <> 0 or sum(m.consumidas) <> 0),
    somas as (
        insert into velta_pcp.pre_etiqueta_saldo_contagem as s
            (id_linha_producao, dia, sequencial_produto, id_familia_rendimento, etiquetas, consumidas)
        select * from diferenca order by 1, 2, 3, 4
        on conflict (id_linha_producao, dia, sequencial_produto, id_familia_rendimento) do update
           set etiquetas = s.etiquetas + excluded.etiquetas, consumidas = s.consumidas + excluded.consumidas),
    sem_contribuicao as (
        delete from velta_pcp.pre_etiqueta_saldo_item i
         where i.id_pre_etiqueta = any(p_ids)
           and not exists (select 1 from agora a where a.id_pre_etiqueta = i.id_pre_etiqueta))
    insert into velta_pcp.pre_etiqueta_saldo_item as i
        (id_pre_etiqueta, id_linha_producao, dia, sequencial_produto, id_familia_rendimento, etiquetas, consumidas)
    select * from agora
        on conflict (id_pre_etiqueta) do update
       set id_linha_producao = excluded.id_linha_producao, dia = excluded.dia,
           sequencial_produto = excluded.sequencial_produto, id_familia_rendimento = excluded.id_familia_rendimento,
           etiquetas = excluded.etiquetas, consumidas = excluded.consumidas;
end
$$;
revoke all on function velta_pcp.pre_etiqueta_saldo__recontar(bigint[]) from public;

-- Records the pending pre-labels (changed under REPEATABLE READ or SERIALIZABLE); run under
-- READ COMMITTED. The balance is the same before and after.
create or replace function velta_pcp.pre_etiqueta_saldo__consolidar() returns void
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
begin
    perform velta_pcp.pre_etiqueta_saldo__recontar(
        array(select distinct p.id_pre_etiqueta from velta_pcp.pre_etiqueta_saldo_pendente p));
end
$$;
revoke all on function velta_pcp.pre_etiqueta_saldo__consolidar() from public;

-- Pre-labels inserted, deleted, or changed in a column of their key (a row whose number changed
-- meets no old row: its key differs from nothing's, and the old number is taken from antigas).
create or replace function velta_pcp.pre_etiqueta_saldo__pre_etiqueta() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    ids bigint[];
begin
    if tg_op = 'INSERT' then
        select array_agg(n.id_pre_etiqueta) into ids from novas n;
    elsif tg_op = 'DELETE' then
        select array_agg(a.id_pre_etiqueta) into ids from antigas a;
    else
        select array_agg(distinct x.id) into ids
          from (select n.id_pre_etiqueta id from novas n
                  full join antigas a on a.id_pre_etiqueta = n.id_pre_etiqueta
                 where a.id_linha_producao is distinct from n.id_linha_producao
                    or cast(a.data_criacao as date) is distinct from cast(n.data_criacao as date)
                    or a.sequencial_produto is distinct from n.sequencial_produto
                    or a.id_familia_rendimento is distinct from n.id_familia_rendimento
                union all
                select a.id_pre_etiqueta from antigas a
                 where not exists (select 1 from novas n where n.id_pre_etiqueta = a.id_pre_etiqueta)) x
         where x.id is not null;
    end if;
    perform velta_pcp.pre_etiqueta_saldo__recontar(ids);
    return null;
end
$$;

-- Production rows inserted, deleted, or moved to another pre-label or between having a lot and
-- not: the pre-labels they name (production rows of no pre-label, box labels without one, and
-- changes of other columns move no count). A renumbered row meets no old row, so its pre-label is
-- counted again.
create or replace function velta_pcp.pre_etiqueta_saldo__producao() returns trigger
language plpgsql security definer set search_path = pg_catalog, pg_temp as $$
declare
    ids bigint[];
begin
    if tg_op = 'INSERT' then
        select array_agg(distinct n.id_pre_etiqueta) into ids from novas n where n.id_pre_etiqueta is not null;
    elsif tg_op = 'DELETE' then
        select array_agg(distinct a.id_pre_etiqueta) into ids from antigas a where a.id_pre_etiqueta is not null;
    else
        select array_agg(distinct x.id) into ids
          from (select n.id_pre_etiqueta, a.id_pre_etiqueta
                  from novas n
                  full join antigas a on a.id_producao_automatica = n.id_producao_automatica
                 where a.id_pre_etiqueta is distinct from n.id_pre_etiqueta
                    or (a.id_lote_entrada is null) <> (n.id_lote_entrada is null)) c(novo, antigo)
         cross join lateral (values (c.novo), (c.antigo)) x(id)
         where x.id is not null;
    end if;
    perform velta_pcp.pre_etiqueta_saldo__recontar(ids);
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
