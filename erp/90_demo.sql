-- Demo data of one plant: two companies and a branch, production lines (two of them on an
-- automated conveyor) with their users, products and families, today's programming, label
-- layouts, weighing stations, warehouses, accounts, lots, shelves, slaughter data and an API
-- configuration. Dates are relative to velta.sysdate() at load time. Demo keys are below
-- 1000; every sequence continues from 1000.
--
-- The demo login is the user the scripts connect with (session_user, "velta"). psql passes the
-- loading machine's name as :estacao_local so that this workstation has a printer resolution.

\if :{?estacao_local}
\else
\set estacao_local `hostname`
\endif

-- Installation, companies and users ------------------------------------------------------------
insert into velta.config_velta (id_config_velta, utiliza_ctb_custo) values (1, 1);

insert into velta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, sif, ativa) values
    (1, 'Velta Alimentos S.A.', 'Velta Alimentos', '12.345.678/0001-90', '1234', 1),
    (2, 'Frigorífico Modelo Ltda', 'Frigorífico Modelo', '98.765.432/0001-10', '4321', 1),
    (3, 'Velta Alimentos S.A. - Filial Sul', 'Velta Sul', '12.345.678/0002-71', '1235', 1);
insert into velta_fis.filial (codigo_empresa, codigo_empresa_filial) values (1, 3);

insert into velta.usuario_empresa (usuario, codigo_empresa)
select session_user, c from unnest(array[1, 2, 3]) c;
insert into velta.usuario_empresa (usuario, codigo_empresa) values ('operador1', 2);

-- The demo login may insert, update and delete in every program.
insert into velta.permissao_programa (usuario, programa, no_insert, no_update, no_delete)
values (session_user, '*', 0, 0, 0);
-- operador1 may only look at production lines.
insert into velta.permissao_programa (usuario, programa, no_insert, no_update, no_delete) values
    ('operador1', '*', 0, 0, 0),
    ('operador1', 'F_LINHAPRODUCAO', 1, 1, 1);

insert into velta_rh.funcionario (id_funcionario, nome, username) values
    (1, 'Usuário de Demonstração', session_user),
    (2, 'Operador de Produção 1', 'operador1'),
    (3, 'Supervisor de Produção', 'supervisor');
insert into velta_rh.funcionario_empresa (id_funcionario, codigo_empresa) values
    (1, 1), (1, 2), (2, 1), (2, 2), (3, 1);

insert into velta_ger.objeto_custo (codigo_objeto_custo, descricao, codigo_empresa, ativo) values
    (10, 'Desossa Bovinos', 1, 1),
    (20, 'Abate Bovinos', 1, 1),
    (30, 'Industrializados', 2, 1),
    (90, 'Objeto Desativado', 1, 0);

-- Warehouses and addresses ------------------------------------------------------------------------
insert into velta_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, ativo) values
    (1, 'Câmara Fria 01', 1, 1),
    (2, 'Almoxarifado de Insumos', 1, 1),
    (3, 'Expedição', 2, 1),
    (4, 'Câmara Desativada', 1, 0);
insert into velta_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao) values
    (1, 1, 'Rua A - Nível 1'),
    (2, 1, 'Rua A - Nível 2'),
    (3, 2, 'Prateleira de Insumos'),
    (4, 3, 'Doca 1');

insert into velta_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, classificacao, operacao, especie_relacionada) values
    (100, 'Requisição para Produção', 'R', 'S', 'REQ'),
    (110, 'Requisição de Insumos', 'R', 'S', 'REQ'),
    (200, 'Retorno de Matéria-Prima', null, 'E', 'RET'),
    (300, 'Entrada de Produção', null, 'E', 'PRD');

insert into velta_mat.familia (codigo_familia, nome) values (1, 'Embalagens'), (2, 'Insumos Industriais');
insert into velta_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) values
    (1, 1, 'Caixas de Papelão', 1),
    (1, 2, 'Filmes e Sacos', 1),
    (2, 1, 'Sal e Temperos', 0),
    (2, 2, 'Tripas', 1);
insert into velta_mat.material (codigo_material, descricao, codigo_almoxarifado, codigo_familia, codigo_grupo) values
    (1000, 'Carcaça Bovina Resfriada', 1, null, null),
    (1001, 'Caixa de Papelão 20 kg', 2, 1, 1),
    (1002, 'Saco a Vácuo', 2, 1, 2);
insert into velta_mat.parametro_materiais (codigo_empresa, dias_futuros_estoque) values (1, 3), (2, 0);

-- Accounts and histories --------------------------------------------------------------------------
insert into velta_fis.conta_contabil
    (codigo_conta_contabil, conta, descricao, codigo_empresa, codigo_conta_contabil_pai, ativa, visivel_financeiro) values
    (1, '3.1', 'Custos de Produção', 1, null, 1, 1),
    (2, '3.1.01', 'Mão de Obra Direta', 1, 1, 1, 1),
    (3, '3.1.02', 'Custos Indiretos de Fabricação', 1, 1, 1, 1),
    (4, '3.1.03', 'Consumo de Insumos', 1, 1, 1, 1),
    (5, '1.1.4', 'Estoques', 1, null, 1, 0),
    (6, '1.1.4.01', 'Produtos Acabados', 1, 5, 1, 1),
    (7, '1.1.4.02', 'Produtos em Elaboração', 1, 5, 1, 1),
    (8, '3.1.99', 'Conta Desativada', 1, 1, 0, 1),
    (9, '3.1.01', 'Mão de Obra Direta', 2, null, 1, 1);
insert into velta_fis.historico (id_historico, codigo_historico, descricao) values
    (1, 101, 'Apropriação de Mão de Obra'),
    (2, 102, 'Apropriação de Custos Indiretos'),
    (3, 103, 'Produção Acabada'),
    (4, 104, 'Consumo de Insumos'),
    (5, 105, 'Produção em Elaboração');

-- External production API (demo values: the password is a placeholder, not a secret) ----------
insert into velta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) values
    (1, 'CORVINELAPI', 'http://127.0.0.1:8089', 'velta_demo', 'demo-senha-nao-secreta');
insert into velta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) values
    (1, 1, 'EscalaAbate', '/api/escala-abate'),
    (2, 1, 'PesagemAbate', '/api/pesagem-abate'),
    (3, 1, 'Recebimento', '/api/recebimento');

-- Products and families ---------------------------------------------------------------------------
insert into velta_pcp.familia (id_familia, codigo_familia, descricao) values
    (1, 10, 'Cortes do Traseiro'),
    (2, 20, 'Cortes do Dianteiro'),
    (3, 30, 'Suínos');
insert into velta_pcp.grupo (id_grupo, id_familia, descricao) values
    (1, 1, 'Traseiro Especial'),
    (2, 2, 'Dianteiro'),
    (3, 3, 'Cortes Suínos');
insert into velta_pcp.familia_materia_prima (id_familia, codigo_material) values (1, 1000), (2, 1000);

insert into velta_ven.produto
    (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido, codigo_almoxarifado,
     codigo_material, id_grupo, tipo_peca, ativo) values
    (1, '100100', 'Picanha Bovina Resfriada', 'KG', 20, 1, null, 1, 'PC', 1),
    (2, '100200', 'Alcatra Bovina Resfriada', 'KG', 25, 1, null, 1, 'PC', 1),
    (3, '100300', 'Fraldinha Bovina Congelada', 'CX', 18, 1, null, 1, 'PC', 1),
    (4, '200100', 'Acém Bovino Resfriado', 'KG', 22, 1, null, 2, 'PC', 1),
    (5, '300100', 'Costela Suína Congelada', 'CX', 15, 1, null, 3, 'PC', 1),
    (6, '900100', 'Carcaça Bovina', 'KG', 0, 1, 1000, null, 'CARC', 1),
    (7, '900200', 'Retalho Bovino', 'KG', 20, 1, null, 2, 'RET', 1);
insert into velta_ven.produto_pcp (sequencial_produto, id_idioma, descricao) values
    (1, 1, 'Picanha Bovina Resfriada'), (1, 2, 'Picaña Vacuna Enfriada'), (1, 3, 'Chilled Beef Rump Cap'),
    (2, 1, 'Alcatra Bovina Resfriada'), (2, 2, 'Cuadril Vacuno Enfriado'), (2, 3, 'Chilled Beef Rump'),
    (3, 1, 'Fraldinha Bovina Congelada'), (3, 3, 'Frozen Beef Flank'),
    (4, 1, 'Acém Bovino Resfriado'),
    (5, 1, 'Costela Suína Congelada'), (5, 2, 'Costilla de Cerdo Congelada');
insert into velta_pcp.familia_composicao_produto (sequencial_produto, id_grupo) values (2, 2);
insert into velta_pcp.grupo_materia_prima (id_grupo, sequencial_produto) values (1, 6), (2, 6);

-- Registers of production ---------------------------------------------------------------------
insert into velta_pcp.processo (id_processo, descricao) values
    (1, 'Recepção de Carcaças'), (2, 'Desossa'), (3, 'Embalagem'), (4, 'Expedição');
insert into velta_pcp.procedencia (id_procedencia, descricao) values (1, 'Abate Próprio'), (2, 'Terceiros');
insert into velta_pcp.parametro_lote (id_parametro_lote, numero_lote, descricao, codigo_empresa, origem, operacao) values
    (1, 5001, 'Lote Padrão Desossa', 1, 'Abate', 'Desossa'),
    (2, 5002, 'Lote Industrializados', 2, 'Compra', 'Industrialização');
insert into velta_pcp.turno_producao (id_turno_producao, descricao) values (1, 'Manhã'), (2, 'Tarde'), (3, 'Noite');
insert into velta_pcp.indicador (id_indicador, descricao, tipo) values
    (1, 'Cobertura de Gordura', 1),
    (2, 'Peso da Carcaça', 2),
    (3, 'pH Final', 1),
    (4, 'Temperatura da Câmara', 2),
    (5, 'Acabamento', 1),
    (6, 'Peso da Caixa', 2),
    (7, 'Marmoreio', 1),
    (8, 'Conformação', 1);

-- Weighing stations: a fixed set plus the workstation that loaded the database.
-- Resolutions '1' 203 dpi, '2' 300 dpi, '3' 600 dpi.
insert into velta_pcp.parametro_balanca
    (id_parametro_balanca, codigo_empresa, estacao, nome_alias, resolucao_impressora_zebra, porta_impressora) values
    (1, 1, 'ESTACAO01', 'Balança Desossa 1', '1', 'socket://127.0.0.1:9100'),
    (2, 1, 'ESTACAO02', 'Balança Desossa 2', '2', 'socket://127.0.0.1:9100'),
    (3, 1, 'ESTACAO03', 'Balança Embalagem', '3', 'socket://127.0.0.1:9100'),
    (4, 2, 'ESTACAO01', 'Balança Industrializados', '1', 'LPT1');
insert into velta_pcp.parametro_balanca
    (id_parametro_balanca, codigo_empresa, estacao, nome_alias, resolucao_impressora_zebra, porta_impressora)
select 10 + c, c, upper(:'estacao_local'), 'Esta Estação', '1', 'socket://127.0.0.1:9100'
from unnest(array[1, 2]) c
where upper(:'estacao_local') not in ('ESTACAO01', 'ESTACAO02', 'ESTACAO03');

-- Label layouts ------------------------------------------------------------------------------------
-- Template layouts (novo_layout = 1): stored data queries alias the printed columns in quoted
-- upper case so that the templates write <<NUMERO>>, <<UNICODE DESCRICAO_HEX>>.
insert into velta_ven.layout_exp
    (id_layout_exp, descricao, ativo, novo_layout, tipo, id_idioma, sql, layout_etiqueta, layout_etiqueta_300dpi,
     layout_etiqueta_600dpi) values
(1, 'Pré-Etiqueta Produto', 1, 1, 'ZPL', 1,
$sql$select pe.id_pre_etiqueta as "NUMERO",
       coalesce(pe.id_alfa, lpad(pe.id_pre_etiqueta::text, 7, '0')) as "ID_ALFA",
       p.codigo_produto as "CODIGO_PRODUTO",
       coalesce(pp.descricao, p.descricao) as "DESCRICAO",
       velta.texto_hex_utf16(coalesce(pp.descricao, p.descricao)) as "DESCRICAO_HEX",
       coalesce(to_char(pe.quantidade_pecas, 'FM990'), '') as "PECAS",
       to_char(pe.data_criacao, 'DD/MM/YYYY') as "DATA",
       e.razao_social as "EMPRESA"
  from velta_pcp.pre_etiqueta pe
  join velta_ven.produto p on p.sequencial_produto = pe.sequencial_produto
  left join velta_ven.produto_pcp pp on pp.sequencial_produto = p.sequencial_produto and pp.id_idioma = :ID_IDIOMA
  left join velta_fis.empresa e on e.codigo_empresa = :CODIGO_EMPRESA
 where pe.id_pre_etiqueta = cast(:NUMERO_CAIXA as bigint)$sql$,
$zpl$^XA^CI28
^FO30,20^A0N,28,28^FD<<EMPRESA>>^FS
^FO30,60^A0N,36,36^FD<<CODIGO_PRODUTO>> - <<DESCRICAO>>^FS
^FO30,105^A0N,24,24^FD<<UNICODE DESCRICAO_HEX>>^FS
^FO30,140^A0N,24,24^FDPeças: <<PECAS>>   Data: <<DATA>>^FS
^FO30,180^BY2^BCN,80,Y,N,N^FD<<ID_ALFA>>^FS
^FO400,180^A0N,30,30^FDNº <<NUMERO>>^FS
^XZ$zpl$,
$zpl$^XA^CI28
^FO45,30^A0N,42,42^FD<<EMPRESA>>^FS
^FO45,90^A0N,54,54^FD<<CODIGO_PRODUTO>> - <<DESCRICAO>>^FS
^FO45,158^A0N,36,36^FD<<UNICODE DESCRICAO_HEX>>^FS
^FO45,210^A0N,36,36^FDPeças: <<PECAS>>   Data: <<DATA>>^FS
^FO45,270^BY3^BCN,120,Y,N,N^FD<<ID_ALFA>>^FS
^FO600,270^A0N,45,45^FDNº <<NUMERO>>^FS
^XZ$zpl$,
$zpl$^XA^CI28
^FO90,60^A0N,84,84^FD<<EMPRESA>>^FS
^FO90,180^A0N,108,108^FD<<CODIGO_PRODUTO>> - <<DESCRICAO>>^FS
^FO90,316^A0N,72,72^FD<<UNICODE DESCRICAO_HEX>>^FS
^FO90,420^A0N,72,72^FDPeças: <<PECAS>>   Data: <<DATA>>^FS
^FO90,540^BY6^BCN,240,Y,N,N^FD<<ID_ALFA>>^FS
^FO1200,540^A0N,90,90^FDNº <<NUMERO>>^FS
^XZ$zpl$),
(2, 'Pré-Etiqueta Quantidade', 1, 1, 'ZPL', 1,
$sql$select cast(:NUMERO_CAIXA as varchar(30)) as "NUMERO",
       to_char(cast(:QUANTIDADE as numeric), 'FM999G990') as "QUANTIDADE",
       e.razao_social as "EMPRESA",
       velta.texto_hex_utf16(e.razao_social) as "EMPRESA_HEX"
  from velta_fis.empresa e
 where e.codigo_empresa = :CODIGO_EMPRESA$sql$,
$zpl$^XA^CI28
^FO30,20^A0N,24,24^FD<<UNICODE EMPRESA_HEX>>^FS
^FO30,60^A0N,60,60^FDQtd: <<QUANTIDADE>>^FS
^FO30,140^BY2^BCN,80,Y,N,N^FD<<NUMERO>>^FS
^XZ$zpl$,
$zpl$^XA^CI28
^FO45,30^A0N,36,36^FD<<UNICODE EMPRESA_HEX>>^FS
^FO45,90^A0N,90,90^FDQtd: <<QUANTIDADE>>^FS
^FO45,210^BY3^BCN,120,Y,N,N^FD<<NUMERO>>^FS
^XZ$zpl$,
$zpl$^XA^CI28
^FO90,60^A0N,72,72^FD<<UNICODE EMPRESA_HEX>>^FS
^FO90,180^A0N,180,180^FDQtd: <<QUANTIDADE>>^FS
^FO90,420^BY6^BCN,240,Y,N,N^FD<<NUMERO>>^FS
^XZ$zpl$),
(3, 'Etiqueta de Erro da Esteira', 1, 1, 'ZPL', 1,
$sql$select cast(:NUMERO_CAIXA as varchar(30)) as "NUMERO",
       to_char(velta.sysdate(), 'DD/MM/YYYY HH24:MI') as "DATA"$sql$,
$zpl$^XA^FO30,30^A0N,60,60^FDERRO^FS^FO30,110^A0N,30,30^FD<<NUMERO>> <<DATA>>^FS^XZ$zpl$,
$zpl$^XA^FO45,45^A0N,90,90^FDERRO^FS^FO45,165^A0N,45,45^FD<<NUMERO>> <<DATA>>^FS^XZ$zpl$,
$zpl$^XA^FO90,90^A0N,180,180^FDERRO^FS^FO90,330^A0N,90,90^FD<<NUMERO>> <<DATA>>^FS^XZ$zpl$),
(5, 'Etiqueta Caixa Produção', 1, 1, 'ZPL', 1,
$sql$select l.numero_caixa as "NUMERO_CAIXA",
       to_char(l.peso, 'FM99990D000') as "PESO",
       to_char(l.data_producao, 'DD/MM/YYYY') as "DATA_PRODUCAO",
       to_char(l.data_validade, 'DD/MM/YYYY') as "DATA_VALIDADE",
       p.codigo_produto as "CODIGO_PRODUTO",
       coalesce(pp.descricao, p.descricao) as "DESCRICAO"
  from velta_pcp.lote_entrada l
  join velta_ven.produto p on p.sequencial_produto = l.sequencial_produto
  left join velta_ven.produto_pcp pp on pp.sequencial_produto = p.sequencial_produto and pp.id_idioma = :ID_IDIOMA
 where l.id_lote_entrada = :ID_LOTE_ENTRADA$sql$,
$zpl$^XA^CI28^FO30,30^A0N,36,36^FD<<CODIGO_PRODUTO>> <<DESCRICAO>>^FS^FO30,80^A0N,30,30^FDPeso: <<PESO>> kg  Prod: <<DATA_PRODUCAO>>  Val: <<DATA_VALIDADE>>^FS^FO30,130^BY2^BCN,80,Y,N,N^FD<<NUMERO_CAIXA>>^FS^XZ$zpl$,
$zpl$^XA^CI28^FO45,45^A0N,54,54^FD<<CODIGO_PRODUTO>> <<DESCRICAO>>^FS^FO45,120^A0N,45,45^FDPeso: <<PESO>> kg  Prod: <<DATA_PRODUCAO>>  Val: <<DATA_VALIDADE>>^FS^FO45,195^BY3^BCN,120,Y,N,N^FD<<NUMERO_CAIXA>>^FS^XZ$zpl$,
$zpl$^XA^CI28^FO90,90^A0N,108,108^FD<<CODIGO_PRODUTO>> <<DESCRICAO>>^FS^FO90,240^A0N,90,90^FDPeso: <<PESO>> kg  Prod: <<DATA_PRODUCAO>>  Val: <<DATA_VALIDADE>>^FS^FO90,390^BY6^BCN,240,Y,N,N^FD<<NUMERO_CAIXA>>^FS^XZ$zpl$),
(6, 'Pré-Etiqueta Produto (desativada)', 0, 1, 'ZPL', 1,
$sql$select cast(:NUMERO_CAIXA as varchar(30)) as "NUMERO"$sql$,
'^XA^FO30,30^A0N,40,40^FD<<NUMERO>>^FS^XZ', '^XA^FO45,45^A0N,60,60^FD<<NUMERO>>^FS^XZ',
'^XA^FO90,90^A0N,120,120^FD<<NUMERO>>^FS^XZ');

-- Record-and-field layouts: one line of the printer program per record, fields formatted by
-- the database (date masks are PostgreSQL masks; numbers through velta.to_char with ',.', whose
-- number format models keep the sign and unused 9 positions blank unless the mask says FM).
insert into velta_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, tipo, id_idioma, sql) values
(7, 'Etiqueta Caixa Produção (registros)', 1, 0, 'ZPL', 1,
$sql$select l.numero_caixa as "NUMERO_CAIXA", l.peso as "PESO", l.data_producao as "DATA_PRODUCAO",
       coalesce(pp.descricao, p.descricao) as "DESCRICAO"
  from velta_pcp.lote_entrada l
  join velta_ven.produto p on p.sequencial_produto = l.sequencial_produto
  left join velta_ven.produto_pcp pp on pp.sequencial_produto = p.sequencial_produto and pp.id_idioma = :ID_IDIOMA
 where l.numero_caixa = :NUMERO_CAIXA$sql$),
(8, 'Etiqueta Exportação (Unicode)', 1, 0, 'ZPL', 3,
$sql$select coalesce(pp.descricao, p.descricao) as "DESCRICAO",
       velta.texto_hex_utf16(coalesce(pp.descricao, p.descricao)) as "DESCRICAO_HEX"
  from velta_ven.produto p
  left join velta_ven.produto_pcp pp on pp.sequencial_produto = p.sequencial_produto and pp.id_idioma = :ID_IDIOMA
 where p.sequencial_produto = :SEQUENCIAL_PRODUTO$sql$),
(9, 'Etiqueta Registros Desativada', 0, null, 'ZPL', 1,
$sql$select 1 as "UM"$sql$);

insert into velta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) values
    (1, 7, 1, 0), (2, 7, 2, 0), (3, 7, 3, 1), (4, 7, 4, 0), (5, 7, 5, 0),
    (6, 8, 1, 0), (7, 8, 2, 0), (8, 8, 3, 0);
insert into velta_ven.layout_exp_campo
    (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo, nome, elimina_espaco_vazio) values
    (1, 1, 1, 'C', null, null, '^XA', 'Início', 0),
    (2, 2, 1, 'C', null, null, '^FO30,30^A0N,36,36^FD', 'Posição descrição', 0),
    (3, 2, 2, 'V', null, null, 'DESCRICAO', 'Descrição', 1),
    (4, 2, 3, 'C', null, null, '^FS', 'Fim de campo', 0),
    (5, 3, 1, 'C', null, 28, '^FO30,80^A0N,30,30^FDPeso: ', 'Posição peso', 0),
    (6, 3, 2, 'V', '99990D000', 10, 'PESO', 'Peso', 0),
    (7, 3, 3, 'C', null, 8, ' kg^FS', 'Unidade', 0),
    (8, 4, 1, 'C', null, null, '^FO30,130^BY2^BCN,80,Y,N,N^FD', 'Código de barras', 0),
    (9, 4, 2, 'V', null, null, 'NUMERO_CAIXA', 'Número da caixa', 1),
    (10, 4, 3, 'C', null, null, '^FS', 'Fim de campo', 0),
    (11, 5, 1, 'C', null, null, '^XZ', 'Fim', 0),
    (12, 6, 1, 'C', null, null, '^XA^CI28^FO30,30^A0N,36,36^FD', 'Início', 0),
    (13, 7, 1, 'U', null, null, 'DESCRICAO_HEX', 'Descrição Unicode', 0),
    (14, 8, 1, 'C', null, null, '^FS^XZ', 'Fim', 0);

-- Production lines ---------------------------------------------------------------------------------
-- All switches take the register's defaults; each line then sets what makes it what it is.
insert into velta_pcp.linha_producao
    (id_linha_producao, descricao, codigo_empresa, codigo_objeto_custo, tipo_processo, ativa,
     utiliza_plano_armazenagem, codigo_almoxarifado_producao, id_endereco_almoxarifado, sif, dias_producao,
     reabertura_producao, local_producao, codigo_fabrica, valida_data_encerramento_op, identifica_produto_produzir,
     dias_futuro_data_etiqueta, desativar_controle_pc_produz, permite_selecionar_op, data_producao_igual_program,
     informar_qtde_pecas, possui_etapas_producao, localiza_op_said_prod_codbarra, utiliza_turno_producao,
     operacao_producao, operacao_reprocesso, operacao_reclassificacao, permite_alt_dt_impres_sd_prd,
     ativar_controle_qtd_etq_int, lote_abate_condenacoes, ativa_recebimento_producao, utiliza_mix_corte,
     editar_modificar_tara, forma_entrada_padrao, pesagem, producao_conjunta, utiliza_un_medida_insumo_cons,
     gera_materia_prima_produto, exibir_qntd_prog_ent_prod, permitir_subst_mp_ent_prod,
     bloqueia_materia_prima_vencida, ativar_validacao_procedencia, dias_limite_data_abate,
     obriga_ordem_recebimento_op, controlar_insumo, gera_requisicao_automatica, codigo_almoxarifado_insumo,
     utiliza_retorno_materia_prima, lote_abate_etiqueta, lote_abate_etiqueta_op, lote_abate_etiqueta_op_default,
     lote_abate_etiqueta_op_destino, conta_debito_mao_obra, conta_credito_mao_obra, id_historico_mao_obra,
     permite_fechar_op_elaboracao, utiliza_integ_api_corvinel, id_integracao_api, modo_operacao_integracao,
     utiliza_esteira_automatizada, fornecedor_esteira_automat, host_automatizacao, port_automatizacao,
     timeout_pesagem, id_layout_pre_etq_produto, id_layout_pre_etq_quantidade, id_layout_pre_etq_erro,
     imprime_etiqueta_erro, pre_etiqueta_saida_producao, pre_etiqueta_qtd_produtos, utiliza_pre_etq_quantidade,
     pre_etiqueta_idalfanumerico, pre_etiqueta_linhaproducao)
select id, descricao, empresa, objeto, tipo, ativa,
       0, almox, endereco, '1234', 1,
       2, 'Sala de Desossa', fabrica, 'M', 'P',
       0, 0, 0, 0,
       1, etapas, 0, 0,
       1, 1, 0, 1,
       0, 0, 0, 0,
       0, 'B', 1, 0, 0,
       0, 1, 0,
       0, 0, 5,
       0, 0, 0, insumo,
       0, 0, 0, 0,
       0, mo_debito, mo_credito, mo_historico,
       0, api, api_id, 0,
       esteira, fornecedor, host, porta,
       timeout, lay_prod, lay_qtd, lay_erro,
       1, 0, qtd_produtos, pre_qtd,
       alfa, codigo_linha
from (values
    (1, 'Desossa Bovinos - Linha 1', 1, 10, 'D', 1, 1, 1, '7', 1, 2, 2, 3, 1, 0, null::bigint,
     1, 'Aplipack', '127.0.0.1', '9200', 3000, 1, 2, 3, 0, 1, 1, 'L1'),
    (2, 'Desossa Bovinos - Linha 2 (peças)', 1, 10, 'D', 1, 1, 2, '7', 0, 2, null, null, null, 0, null,
     1, 'Torfresma', null, '9300', null, 1, 2, 3, 1, 0, 0, 'L2'),
    (3, 'Abate Bovinos', 1, 20, 'M', 1, null, null, '8', 0, null, null, null, null, 1, 1,
     0, null, null, null, null, null, null, null, 0, 0, 0, null),
    (4, 'Industrializados', 2, 30, 'I', 1, 3, 4, '12', 0, null, 9, null, null, 0, null,
     1, 'Serial', null, null, 5000, 1, 2, null, 0, 1, 0, 'I1'),
    (5, 'Tendal Suínos (desativada)', 2, 30, 'T', 0, 3, null, '13', 0, null, null, null, null, 0, null,
     1, 'Asuan', null, null, null, 1, null, null, 0, 0, 0, null)
) as l(id, descricao, empresa, objeto, tipo, ativa, almox, endereco, fabrica, etapas, insumo, mo_debito, mo_credito,
       mo_historico, api, api_id, esteira, fornecedor, host, porta, timeout, lay_prod, lay_qtd, lay_erro,
       qtd_produtos, pre_qtd, alfa, codigo_linha);

-- The demo login works on lines 1 to 4; operador1 on line 4 only.
insert into velta_pcp.usuario_linha_producao
    (id_usuario_linha_producao, id_linha_producao, usuario, turno1, turno2, turno3, turno4, tipo_usuario)
select l, l, session_user, 0, 0, 0, 0, 'G' from unnest(array[1, 2, 3, 4]) l;
insert into velta_pcp.usuario_linha_producao
    (id_usuario_linha_producao, id_linha_producao, usuario, turno1, turno2, turno3, turno4, tipo_usuario)
values (10, 4, 'operador1', 1, 0, 0, 0, 'O');

-- Steps of line 1: reception (manual), deboning (automatic exit) and packing (automatic entry).
insert into velta_pcp.linha_producao_processo
    (id_linha_producao_processo, id_linha_producao, id_processo, sequencia, pesagem_entrada, pesagem_saida,
     agrupar, imprimir_etiqueta, codigo_almoxarifado, gerar_resultado_custo) values
    (1, 1, 1, 1, 'M', 'M', 'A', 0, 1, 1),
    (2, 1, 2, 2, 'M', 'A', 'B', 0, 1, 1),
    (3, 1, 3, 3, 'A', 'M', 'B', 1, 1, 1);
insert into velta_pcp.linha_producao_proc_terminal (id_linha_producao_proc_term, id_linha_producao_processo, tipo, id_parametro_balanca) values
    (1, 2, 'E', 1), (2, 2, 'S', 2), (3, 3, 'E', 2), (4, 3, 'S', 3);
insert into velta_pcp.linha_proc_terminal_produto (id_linha_proc_terminal_produto, sequencial_produto, id_linha_producao_proc_term) values
    (1, 1, 4), (2, 2, 4);

insert into velta_pcp.linha_producao_contabil
    (id_linha_producao_contabil, codigo_familia, codigo_grupo, id_linha_producao, codigo_conta_debito) values
    (1, 1, 1, 1, 4), (2, 1, 2, 1, 4);

insert into velta_pcp.linha_producao_indicador (id_linha_producao_indicador, id_indicador, id_linha_producao) values
    (1, 1, 1), (2, 2, 1);
insert into velta_pcp.linha_producao_indicador_item
    (id_linha_producao_indicador_it, id_linha_producao_indicador, descricao_segmento, limite_inicial, limite_final, cor) values
    (1, 1, 'Magra', 0, null, 255),
    (2, 1, 'Mediana', 3, null, 65535),
    (3, 2, null, 0, 10, 65280),
    (4, 2, null, 10.001, 20, 16711680);

-- Today's programming (and yesterday's) -------------------------------------------------------------
insert into velta_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, codigo_empresa, id_familia, data_programacao, situacao, descricao)
select id, linha, 1, familia, date_trunc('day', velta.sysdate()) + dia * interval '1 day', 'A', descricao
from (values (1, 1, 1, 0, 'OP Traseiro Linha 1'),
             (2, 1, 2, 0, 'OP Dianteiro Linha 1'),
             (3, 2, 1, 0, 'OP Traseiro Linha 2'),
             (4, 1, 1, -1, 'OP Traseiro Linha 1 (ontem)')) as t(id, linha, familia, dia, descricao);
insert into velta_pcp.item_tabela_pcp
    (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, quantidade_produzir, tipo_unidade, situacao,
     quantidade_produzida, tolerancia, fator_rastreabilidade_desossa) values
    (1, 1, 1, 1000, 'P', 'A', 0, 10, 1),     -- 1,000 kg of 20 kg boxes
    (2, 1, 3, 7, 'C', 'A', 0, 0, 1),         -- 7 boxes
    (3, 2, 4, 440, 'P', 'A', 0, 5, 1),
    (4, 3, 1, 300, 'P', 'A', 0, 0, 1),
    (5, 3, 2, 250, 'P', 'A', 0, 0, 1),
    (6, 4, 1, 500, 'P', 'C', 0, 0, 1);
insert into velta_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, data_inicio)
values (1, 1, date_trunc('day', velta.sysdate()) + interval '6 hours');
insert into velta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa) values (1, 1, 1);

-- Pre-labels of line 1: two left over from yesterday, three of today (one consumed).
insert into velta_pcp.pre_etiqueta
    (id_pre_etiqueta, usuario_criacao, data_criacao, sequencial_produto, id_familia_rendimento, id_linha_producao,
     pecas, quantidade_pecas, id_alfa)
select id, session_user, velta.sysdate() + dia * interval '1 day', produto, 1, 1, null, null,
       velta_pcp.sequence_alphanumerico(id, 7)
from (values (1, 1, -1), (2, 1, -1), (3, 1, 0), (4, 1, 0), (5, 3, 0)) as p(id, produto, dia);

-- Produced boxes.
insert into velta_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento,
     id_parametro_lote, data_validade, quantidade, tara_total, producao, reprocessamento, id_tabela_pcp,
     id_idioma, id_item_tabela_pcp, data_impressa, id_linha_producao, nome_terminal, codigo_almoxarifado)
select id, lpad(id::text, 8, '0') || '007', date_trunc('day', velta.sysdate()), 1, peso, 300, 'PRD',
       1, date_trunc('day', velta.sysdate()) + interval '60 days', 10, 0.8, 1, 0, 1,
       1, 1, date_trunc('day', velta.sysdate()), 1, 'ESTACAO01', 1
from (values (1, 19.850), (2, 20.120)) as b(id, peso);
insert into velta_pcp.producao_automatica
    (id_producao_automatica, id_linha_producao, id_pre_etiqueta, id_lote_entrada, data_producao, data_criacao,
     usuario_criacao, string_plc, mensagem_erro, id_tabela_pcp, origem_automatica)
values (1, 1, 3, 1, velta.sysdate(), velta.sysdate(), session_user, '0000003%10%19850g',
        'Gerado Lote Entrada (Saída de Produção)', 1, 0);

-- Pieces per label of line 2's products, kept from yesterday's programming.
insert into velta_pcp.produto_pecas (id_produto_pecas, sequencial_produto, quantidade_pecas, quantidade_etiquetas, data_programacao)
values (1, 1, 5, 3, date_trunc('day', velta.sysdate()) - interval '1 day'),
       (2, 1, 10, 2, date_trunc('day', velta.sysdate()) - interval '1 day');

insert into velta_pcp.parametro_numero_etiqueta (codigo_empresa, formato_numero_caixa, imprime_empresa) values
    (1, null, 1), (2, '00000000', 0);

-- Shelves: two product shelves of product 1 (aisles 2 and 1) and one loose shelf, five slots each.
insert into velta_pcp.prateleira (id_prateleira, numero_prateleira, sequencial_produto, corredor) values
    (1, 1, 1, 2), (2, 2, 1, 1), (3, 3, null, 1);
insert into velta_pcp.item_prateleira (id_item_prateleira, id_prateleira, ordem, id_lote_entrada)
select (p - 1) * 5 + o, p, o, null from generate_series(1, 3) p, generate_series(1, 5) o;
update velta_pcp.item_prateleira set id_lote_entrada = 1 where id_item_prateleira = 6;

insert into velta_pcp.parametros (id_parametros, codigo_empresa) values (1, 1);
insert into velta_pcp.parametros_produto_retorno (id_parametros, sequencial_produto, tipo_peca_retorno) values (1, 7, 'RET');

-- Slaughter: a purchase order with its API identifier, today's slaughter lot, corrals,
-- carcass weighings and slaughter records.
insert into velta_pec.destino_abate (id_destino_abate, descricao, modelo_rastreabilidade, mercado_interno, tipo_destino) values
    (1, 'Mercado Interno', 'N', 1, 'D'),
    (2, 'União Europeia', 'S', 0, 'E');
insert into velta_pec.pesagem_gado (id_pesagem_gado, data_pesagem, placa, peso_bruto, peso_tara, peso_liquido)
values (1, velta.sysdate() - interval '1 day', 'ABC1D23', 32000, 14000, 18000);
insert into velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, id_ordem_compra_integracao, data_abate)
values (1, 1, 3, 77001, date_trunc('day', velta.sysdate())),
       (2, 1, 3, null, date_trunc('day', velta.sysdate()));
insert into velta_pec.recebimento_gado
    (id_recebimento_gado, data_emissao, conferente, id_ordem_compra_gado, id_pesagem_gado, meio_transporte,
     pecuarista_principal, km_recebimento, data_embarque, data_chegada, placa_caminhao, uf_placa, cabecas_negociada)
values (1, velta.sysdate() - interval '1 day', 'João Conferente', 1, 1, 'Rodoviário', 'Fazenda Boa Vista', 120,
        velta.sysdate() - interval '2 days', velta.sysdate() - interval '1 day', 'ABC1D23', 'MS', 40);
insert into velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_especie_gado, id_recebimento_gado, quantidade, id_raca)
values (1, 1, 1, 40, 1);
insert into velta_pec.lote_abate
    (id_lote_abate, data, sequencia, numero_lote, id_ordem_compra_gado, integral, situacao_lote, rastreado, habilitado_ue)
values (1, date_trunc('day', velta.sysdate()), 1, 101, 1, 1, 'A', 1, 0),
       (2, date_trunc('day', velta.sysdate()), 2, 102, 2, 1, 'A', 0, 0);
insert into velta_pec.lote_abate_curral
    (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, numero_curral, quantidade, quantidade_morto,
     quantidade_rejeitado, quantidade_emergencia, situacao, rastreado)
values (1, 1, 1, 12, 40, 0, 0, 0, 'A', 1);
insert into velta_pec.carcaca_pesagem
    (id_carcaca_pesagem, carcaca1, carcaca2, peso1, peso2, id_lote_abate, id_especie_gado, origem, modificado, tara, nome_terminal)
values (1, 1, 2, 132.5, 130.8, 1, 1, 'B', 0, 1.2, 'ESTACAO01'),
       (2, 3, 4, 128.1, 127.4, 1, 1, 'B', 0, 1.2, 'ESTACAO01');
insert into velta_pec.registro_abate
    (id_registro_abate, id_lote_abate, carcaca, cracha, data_abate, codigo_empresa, resultado_classificacao, imprimiu)
values (1, 1, 1, 'BR0010001', date_trunc('day', velta.sysdate()), 1, 'EX', null),
       (2, 1, 3, 'BR0010002', date_trunc('day', velta.sysdate()), 1, 'NR', 1);
insert into velta_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, numero_nota, serie, data_emissao, valor_total)
values (1, 1, 5501, '1', velta.sysdate() - interval '2 days', 180000);
insert into velta_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade, peso, valor_unitario)
values (1, 1, 1, 40, 18000, 10);

-- Every sequence continues after the demo keys.
do $$
declare s record;
begin
    for s in select sequence_schema, sequence_name from information_schema.sequences
             where sequence_schema in ('velta', 'velta_pcp', 'velta_ven', 'velta_mat', 'velta_pec',
                                       'velta_fis', 'velta_ger', 'velta_rh')
    loop
        perform setval(format('%I.%I', s.sequence_schema, s.sequence_name), 1000);
    end loop;
end
$$;
