-- Registers of the other ERP modules that the production-control plug-in reads:
-- companies and accounting (velta_fis), cost objects (velta_ger), employees (velta_rh),
-- materials, warehouses and the API integration (velta_mat), products and label layouts
-- (velta_ven).

-- velta_fis ---------------------------------------------------------------------------------
create table velta_fis.empresa (
    codigo_empresa numeric primary key,
    razao_social varchar(100) not null,
    nome_fantasia varchar(60),
    cgc varchar(20),
    sif varchar(20),
    logotipo bytea,
    ativa numeric default 1
);

-- codigo_empresa_filial is a branch of codigo_empresa: the branch works with the accounts of
-- the company it belongs to.
create table velta_fis.filial (
    codigo_empresa numeric not null references velta_fis.empresa,
    codigo_empresa_filial numeric not null references velta_fis.empresa,
    primary key (codigo_empresa, codigo_empresa_filial)
);

create sequence velta_fis.sq_conta_contabil;
create table velta_fis.conta_contabil (
    codigo_conta_contabil bigint primary key default nextval('velta_fis.sq_conta_contabil'),
    conta varchar(30) not null,
    descricao varchar(100) not null,
    codigo_empresa numeric not null references velta_fis.empresa,
    codigo_conta_contabil_pai bigint references velta_fis.conta_contabil,
    ativa numeric not null default 1,
    visivel_financeiro numeric not null default 1
);
create index on velta_fis.conta_contabil (conta);
create index on velta_fis.conta_contabil (codigo_conta_contabil_pai);

create sequence velta_fis.sq_historico;
create table velta_fis.historico (
    id_historico bigint primary key default nextval('velta_fis.sq_historico'),
    codigo_historico numeric not null unique,
    descricao varchar(100) not null
);

-- Filled by pkg_inconsistencia_contabil.grava_inconsistencia from the session's pending rows.
create table velta_fis.inconsistencia_contabilizacao (
    codigo_empresa numeric,
    data timestamp(0),
    chave varchar(100),
    especie varchar(30),
    documento varchar(60),
    descricao_erro text
);
-- Inconsistencies found by the online accounting posting of this session, waiting for
-- grava_inconsistencia (session-private, like velta.velta_session).
do $$ begin perform velta_privado.criar_tabela_sessao('velta_fis', 'inconsistencia_pendente',
    'codigo_empresa numeric, data timestamp(0), chave varchar(100), especie varchar(30), '
    'documento varchar(60), descricao_erro text',
    'codigo_empresa, data, chave, especie, documento, descricao_erro'); end $$;

-- velta_ger ---------------------------------------------------------------------------------
create table velta_ger.objeto_custo (
    codigo_objeto_custo numeric primary key,
    descricao varchar(100) not null,
    codigo_empresa numeric,
    ativo numeric not null default 1
);

-- velta_rh ----------------------------------------------------------------------------------
create sequence velta_rh.sq_funcionario;
create table velta_rh.funcionario (
    id_funcionario bigint primary key default nextval('velta_rh.sq_funcionario'),
    nome varchar(100) not null,
    username varchar(30) unique
);
create table velta_rh.funcionario_empresa (
    id_funcionario bigint not null references velta_rh.funcionario,
    codigo_empresa numeric not null references velta_fis.empresa,
    primary key (id_funcionario, codigo_empresa)
);

-- velta_mat ---------------------------------------------------------------------------------
create table velta_mat.almoxarifado (
    codigo_almoxarifado numeric primary key,
    nome varchar(60) not null,
    codigo_empresa numeric not null references velta_fis.empresa,
    ativo numeric not null default 1
);
-- The warehouses in use.
create view velta_mat.v_almoxarifado as
    select codigo_almoxarifado, nome, codigo_empresa from velta_mat.almoxarifado where ativo = 1;

create sequence velta_mat.sq_endereco_almoxarifado;
create table velta_mat.endereco_almoxarifado (
    id_endereco_almoxarifado bigint primary key default nextval('velta_mat.sq_endereco_almoxarifado'),
    codigo_almoxarifado numeric not null references velta_mat.almoxarifado,
    descricao varchar(100) not null
);

create table velta_mat.tipo_movimentacao (
    codigo_tipo_movimentacao numeric primary key,
    descricao varchar(60) not null,
    classificacao varchar(1),       -- 'R' requisition, ...
    operacao varchar(1) not null,   -- 'E' entry, 'S' exit
    especie_relacionada varchar(10)
);

create table velta_mat.familia (
    codigo_familia numeric primary key,
    nome varchar(60) not null
);
create table velta_mat.grupo (
    codigo_familia numeric not null references velta_mat.familia,
    codigo_grupo numeric not null,
    nome varchar(60) not null,
    ativo numeric not null default 1,
    primary key (codigo_familia, codigo_grupo)
);
create table velta_mat.material (
    codigo_material numeric primary key,
    descricao varchar(100) not null,
    codigo_almoxarifado numeric references velta_mat.almoxarifado,
    codigo_familia numeric,
    codigo_grupo numeric
);
create table velta_mat.parametro_materiais (
    codigo_empresa numeric primary key references velta_fis.empresa,
    dias_futuros_estoque numeric
);

-- External production API: configuration, resources and the exchange log.
create sequence velta_mat.sq_integracao_api;
create table velta_mat.integracao_api (
    id_integracao_api bigint primary key default nextval('velta_mat.sq_integracao_api'),
    nome varchar(60) not null,
    url varchar(200),
    usuario varchar(60),
    senha varchar(100)
);
create sequence velta_mat.sq_integracao_recurso;
create table velta_mat.integracao_recurso (
    id_integracao_recurso bigint primary key default nextval('velta_mat.sq_integracao_recurso'),
    id_integracao_api bigint not null references velta_mat.integracao_api,
    nome_recurso varchar(60) not null,
    stored_procedure varchar(200)
);
create sequence velta_mat.sq_integracao_log;
create table velta_mat.integracao_log (
    id_integracao_log bigint primary key default nextval('velta_mat.sq_integracao_log'),
    id_integracao_recurso bigint,
    timestamp_log varchar(19),             -- DD/MM/YYYY HH24:MI:SS
    identificador varchar(100),
    chave numeric,                         -- a numeric key
    chave_caracter varchar(100),           -- any other key (dates as dd/mm/yyyy)
    situacao varchar(30),                  -- Executada, Resolvido, Falha na Execução, Offline
    json_envio text,
    json_retorno text,
    mensagem_retorno text,
    resolve_integracao numeric,            -- 1: a later "Resolvido" row replayed this one
    id_resolve_integracao bigint,          -- that row
    id_corvinelapi_contingencia bigint,
    usuario varchar(30) default session_user
);
create index on velta_mat.integracao_log (id_corvinelapi_contingencia);

-- velta_ven ---------------------------------------------------------------------------------
create sequence velta_ven.sq_produto;
create table velta_ven.produto (
    sequencial_produto bigint primary key default nextval('velta_ven.sq_produto'),
    codigo_produto varchar(20) not null unique,
    descricao varchar(100) not null,
    codigo_unidade_medida varchar(6),
    peso_liquido numeric,
    codigo_almoxarifado numeric,
    codigo_material numeric,
    id_grupo bigint,                       -- velta_pcp.grupo
    tipo_peca varchar(10),
    ativo numeric not null default 1
);

-- Product descriptions per language of the label layouts.
create table velta_ven.produto_pcp (
    sequencial_produto bigint not null references velta_ven.produto,
    id_idioma numeric not null,
    descricao varchar(100) not null,
    primary key (sequencial_produto, id_idioma)
);

create sequence velta_ven.sq_ordem_venda;
create table velta_ven.ordem_venda (
    id_ordem_venda bigint primary key default nextval('velta_ven.sq_ordem_venda'),
    codigo_empresa numeric,
    codigo_cliente numeric,
    id_destino_abate bigint,               -- velta_pec.destino_abate
    data_emissao timestamp(0)
);

create sequence velta_ven.sq_recepcao_produto;
create table velta_ven.recepcao_produto (
    id_recepcao_produto bigint primary key default nextval('velta_ven.sq_recepcao_produto'),
    codigo_empresa numeric,
    data_recepcao timestamp(0)
);

-- Label layouts. Template layouts (novo_layout = 1) store one printer program per printer
-- resolution; the others are described by records and fields.
create sequence velta_ven.sq_layout_exp;
create table velta_ven.layout_exp (
    id_layout_exp bigint primary key default nextval('velta_ven.sq_layout_exp'),
    descricao varchar(100) not null,
    sql text,
    ativo numeric not null default 1,
    novo_layout numeric,
    layout_etiqueta text,                  -- 203 dpi
    layout_etiqueta_300dpi text,
    layout_etiqueta_600dpi text,
    prefixo varchar(20),
    extensao varchar(10),
    tipo varchar(10),
    id_idioma numeric,
    data_utilizacao timestamp(0)           -- last use, kept by pkg_layout_exp.setar_data_utilizacao
);
create sequence velta_ven.sq_layout_exp_registro;
create table velta_ven.layout_exp_registro (
    id_layout_exp_registro bigint primary key default nextval('velta_ven.sq_layout_exp_registro'),
    id_layout_exp bigint not null references velta_ven.layout_exp on delete cascade,
    ordem numeric not null,
    fixo numeric
);
create sequence velta_ven.sq_layout_exp_campo;
create table velta_ven.layout_exp_campo (
    id_layout_exp_campo bigint primary key default nextval('velta_ven.sq_layout_exp_campo'),
    id_layout_exp_registro bigint not null references velta_ven.layout_exp_registro on delete cascade,
    ordem numeric not null,
    tipo varchar(1),                       -- 'V' column, 'U' column of hexadecimal UTF-16, else constant
    formato varchar(60),
    tamanho numeric,
    conteudo varchar(1000),
    nome varchar(60),
    elimina_espaco_vazio numeric
);
