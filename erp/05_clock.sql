-- The ERP's clock: velta.sysdate(), the server's clock as the ERP's statements (and its tables'
-- default creation times) expect it, and the one-row table behind it.

-- The server clock in the server's time zone, truncated (never rounded) to the second, plus an
-- offset that only tests set. Both live in a one-row table of the database, so every connection
-- to the database sees the same clock whatever its own session time zone.
create table velta.relogio (
    id integer primary key default 1 check (id = 1),
    fuso_servidor varchar(64) not null,            -- the cluster's configured TimeZone, taken at load
    deslocamento_segundos bigint not null default 0 -- tests move the clock with this; 0 in production
);
insert into velta.relogio (fuso_servidor)
select coalesce(nullif(reset_val, ''), current_setting('TimeZone')) from pg_settings where name = 'TimeZone';

-- One value for the whole statement, like the other dialect's SYSDATE: the time the statement
-- started (statement_timestamp, never the transaction's start), so a long transaction still sees
-- the clock move from one statement to the next, and the planner may compare an indexed column
-- with it (a range on the day's start serves the creation-time indexes).
create function velta.sysdate() returns timestamp(0)
language sql stable parallel safe as $$
    select (date_trunc('second', statement_timestamp() at time zone coalesce(r.fuso_servidor, current_setting('TimeZone')))
            + make_interval(secs => coalesce(r.deslocamento_segundos, 0)))::timestamp(0)
    from (select 1) one
    left join velta.relogio r on r.id = 1
$$;
