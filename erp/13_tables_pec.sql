-- Schema velta_pec: livestock and slaughter. Cattle purchase orders and their receiving,
-- slaughter lots, corrals, carcass weighings, slaughter records and deboning weighings.

create table velta_pec.destino_abate (
    id_destino_abate bigint primary key,
    descricao varchar(100) not null,
    modelo_rastreabilidade varchar(1),     -- 'N', 'S' or 'B'
    mercado_interno numeric,
    tipo_destino varchar(1)
);

create sequence velta_pec.sq_ordem_compra_gado;
create table velta_pec.ordem_compra_gado (
    id_ordem_compra_gado bigint primary key default nextval('velta_pec.sq_ordem_compra_gado'),
    codigo_empresa numeric not null references velta_fis.empresa,
    id_linha_producao bigint,
    id_ordem_compra_integracao numeric,    -- the order's identifier in the external API
    data_abate timestamp(0)
);

create sequence velta_pec.sq_lote_abate;
create table velta_pec.lote_abate (
    id_lote_abate bigint primary key default nextval('velta_pec.sq_lote_abate'),
    data timestamp(0) not null,
    sequencia numeric,
    numero_lote numeric,
    id_ordem_compra_gado bigint references velta_pec.ordem_compra_gado,
    integral numeric,
    situacao_lote varchar(1),
    rastreado numeric,
    habilitado_ue numeric,
    qtde_graxa_boi numeric,
    qtde_graxa_vaca numeric,
    data_fechamento timestamp(0),
    usuario_fechamento varchar(30),
    data_encerramento timestamp(0),
    usuario_encerramento varchar(30)
);
create index on velta_pec.lote_abate (data);

create sequence velta_pec.sq_pesagem_gado;
create table velta_pec.pesagem_gado (
    id_pesagem_gado bigint primary key default nextval('velta_pec.sq_pesagem_gado'),
    data_pesagem timestamp(0),
    placa varchar(10),
    peso_bruto numeric,
    peso_tara numeric,
    peso_liquido numeric
);

create sequence velta_pec.sq_recebimento_gado;
create table velta_pec.recebimento_gado (
    id_recebimento_gado bigint primary key default nextval('velta_pec.sq_recebimento_gado'),
    data_emissao timestamp(0),
    conferente varchar(60),
    id_propriedade_rural bigint,
    id_ordem_compra_gado bigint references velta_pec.ordem_compra_gado,
    id_entidade_proprietario bigint,
    observacao varchar(500),
    id_pesagem_gado bigint,
    meio_transporte varchar(30),
    pecuarista_principal varchar(100),
    km_recebimento numeric,
    km_negociado numeric,
    data_embarque timestamp(0),
    data_chegada timestamp(0),
    placa_caminhao varchar(10),
    valor_frete numeric,
    km_negociado_terra numeric,
    tempo_viagem numeric,
    cabecas_negociada numeric,
    uf_placa varchar(2),
    usuario_fechamento varchar(30),
    data_fechamento timestamp(0)
);

create sequence velta_pec.sq_item_recebimento_gado;
create table velta_pec.item_recebimento_gado (
    id_item_recebimento_gado bigint primary key default nextval('velta_pec.sq_item_recebimento_gado'),
    id_especie_gado bigint,
    id_recebimento_gado bigint not null references velta_pec.recebimento_gado,
    quantidade numeric,
    id_raca bigint
);

create sequence velta_pec.sq_lote_abate_curral;
create table velta_pec.lote_abate_curral (
    id_lote_abate_curral bigint primary key default nextval('velta_pec.sq_lote_abate_curral'),
    id_lote_abate bigint not null references velta_pec.lote_abate,
    id_item_recebimento_gado bigint,
    numero_curral numeric,
    quantidade numeric,
    quantidade_morto numeric,
    quantidade_rejeitado numeric,
    quantidade_emergencia numeric,
    situacao varchar(1),
    observacao varchar(500),
    rastreado numeric
);

create sequence velta_pec.sq_carcaca_pesagem;
create table velta_pec.carcaca_pesagem (
    id_carcaca_pesagem bigint primary key default nextval('velta_pec.sq_carcaca_pesagem'),
    id_classificacao_pesagem bigint,
    carcaca1 numeric,
    carcaca2 numeric,
    peso1 numeric,
    peso2 numeric,
    id_qualidade_carcaca bigint,
    id_tipificacao_gado bigint,
    id_lote_abate bigint not null references velta_pec.lote_abate,
    id_especie_gado bigint,
    id_tipificacao_carcaca bigint,
    id_endereco_almoxarifado bigint,
    origem varchar(1),
    modificado numeric,
    tara numeric,
    id_ocorrencia_abate bigint,
    nome_terminal varchar(60)
);

-- One slaughtered animal, found by its badge (cracha).
create sequence velta_pec.sq_registro_abate;
create table velta_pec.registro_abate (
    id_registro_abate bigint primary key default nextval('velta_pec.sq_registro_abate'),
    id_lote_abate bigint,
    carcaca numeric,
    cracha varchar(20),
    data_abate timestamp(0),
    codigo_empresa numeric,
    resultado_classificacao varchar(2),
    imprimiu numeric,
    segunda_via numeric,
    usuario_segunda_via varchar(30)
);
create index on velta_pec.registro_abate (data_abate, codigo_empresa);

create sequence velta_pec.sq_pesagem_desossa;
create table velta_pec.pesagem_desossa (
    id_pesagem_desossa bigint primary key default nextval('velta_pec.sq_pesagem_desossa'),
    id_ordem_producao bigint not null,
    sequencial_produto bigint,
    peso numeric,
    quantidade numeric,
    data_pesagem timestamp(0)
);

create sequence velta_pec.sq_entrada_desossa_retorno;
create table velta_pec.entrada_desossa_retorno (
    id_entrada_desossa_retorno bigint primary key default nextval('velta_pec.sq_entrada_desossa_retorno'),
    id_ordem_producao bigint not null,
    peso_retorno numeric
);

create sequence velta_pec.sq_nota_fiscal_produtor;
create table velta_pec.nota_fiscal_produtor (
    id_nota_fiscal_produtor bigint primary key default nextval('velta_pec.sq_nota_fiscal_produtor'),
    id_ordem_compra_gado bigint references velta_pec.ordem_compra_gado,
    numero_nota numeric,
    serie varchar(5),
    data_emissao timestamp(0),
    valor_total numeric
);
create sequence velta_pec.sq_item_nota_fiscal_produtor;
create table velta_pec.item_nota_fiscal_produtor (
    id_item_nota_fiscal_produtor bigint primary key default nextval('velta_pec.sq_item_nota_fiscal_produtor'),
    id_nota_fiscal_produtor bigint not null references velta_pec.nota_fiscal_produtor,
    id_especie_gado bigint,
    quantidade numeric,
    peso numeric,
    valor_unitario numeric
);
