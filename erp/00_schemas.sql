-- The ERP's schemas, dropped and created anew so that a second load starts clean.
-- velta_privado holds the base tables behind the session-private views; ordinary users
-- cannot read it.

drop schema if exists velta, velta_pcp, velta_ven, velta_mat, velta_pec, velta_fis, velta_ger, velta_rh,
    velta_privado cascade;

create schema velta;
create schema velta_pcp;
create schema velta_ven;
create schema velta_mat;
create schema velta_pec;
create schema velta_fis;
create schema velta_ger;
create schema velta_rh;
create schema velta_privado;
revoke all on schema velta_privado from public;
