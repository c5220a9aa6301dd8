-- The role of the ERP's users: what the plug-in may read and write. velta_privado (the base
-- tables of the session-private views) stays out of reach; users reach those rows only
-- through the views. The role is shared by the cluster and created once.
do $$
begin
    if not exists (select 1 from pg_roles where rolname = 'velta_user') then
        create role velta_user nologin;
    end if;
    -- The demo plant's operator (no login of its own; tests take its identity).
    if not exists (select 1 from pg_roles where rolname = 'operador1') then
        create role operador1 nologin in role velta_user;
    end if;
end
$$;

grant usage on schema velta, velta_pcp, velta_ven, velta_mat, velta_pec, velta_fis, velta_ger, velta_rh
    to velta_user;
grant select, insert, update, delete on all tables in schema
    velta, velta_pcp, velta_ven, velta_mat, velta_pec, velta_fis, velta_ger, velta_rh to velta_user;
grant usage, select on all sequences in schema
    velta, velta_pcp, velta_ven, velta_mat, velta_pec, velta_fis, velta_ger, velta_rh to velta_user;
-- The clock of the database is not the users' to move.
revoke insert, update, delete on velta.relogio from velta_user;
