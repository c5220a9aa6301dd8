-- Loads the host ERP's database objects in order: scripts/db runs it with psql from this folder.
-- Loading again over a loaded database drops the ERP schemas and builds them anew.
\set ON_ERROR_STOP 1
set client_min_messages = warning;
\ir 00_schemas.sql
\ir 20_compat.sql
