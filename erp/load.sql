-- Loads the host ERP's database objects and the demo plant in order: scripts/db runs it with psql
-- from this folder, then installs the library's own objects (sql/) with velta-pcp-db.
-- Loading again over a loaded database drops the ERP schemas and builds them anew.
\set ON_ERROR_STOP 1
set client_min_messages = warning;
\ir 00_schemas.sql
\ir 05_clock.sql
\ir 10_tables_velta.sql
\ir 11_tables_cadastros.sql
\ir 12_tables_pcp.sql
\ir 13_tables_pec.sql
\ir 30_routines_velta.sql
\ir 31_routines_producao.sql
\ir 80_grants.sql
\ir 90_demo.sql
\ir 93_demo_caixas.sql
\ir 95_demo_api.sql
\ir 96_demo_linhas.sql
\ir 97_demo_linha_subtelas.sql
