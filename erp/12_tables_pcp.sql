-- Schema velta_pcp: production control. Production lines and what hangs under them, the
-- production programming (orders and items), produced boxes and their bookkeeping, shelves,
-- pre-labels, weighing stations and the API contingency periods.

-- Registers used by the lines --------------------------------------------------------------
create sequence velta_pcp.sq_processo;
create table velta_pcp.processo (
    id_processo bigint primary key default nextval('velta_pcp.sq_processo'),
    descricao varchar(100) not null
);

create sequence velta_pcp.sq_procedencia;
create table velta_pcp.procedencia (
    id_procedencia bigint primary key default nextval('velta_pcp.sq_procedencia'),
    descricao varchar(100) not null
);

create sequence velta_pcp.sq_parametro_lote;
create table velta_pcp.parametro_lote (
    id_parametro_lote bigint primary key default nextval('velta_pcp.sq_parametro_lote'),
    numero_lote numeric not null,
    descricao varchar(100),
    codigo_empresa numeric not null references velta_fis.empresa,
    origem varchar(30),
    operacao varchar(30),
    unique (codigo_empresa, numero_lote)
);

-- Weighing stations (workstations with a scale and a label printer), per company.
-- resolucao_impressora_zebra: '1' 203 dpi, '2' 300 dpi, '3' 600 dpi.
create sequence velta_pcp.sq_parametro_balanca;
create table velta_pcp.parametro_balanca (
    id_parametro_balanca bigint primary key default nextval('velta_pcp.sq_parametro_balanca'),
    codigo_empresa numeric not null references velta_fis.empresa,
    estacao varchar(60) not null,          -- computer name, upper case
    nome_alias varchar(60),
    resolucao_impressora_zebra varchar(1),
    porta_impressora varchar(100)
);
create index on velta_pcp.parametro_balanca (estacao);

create table velta_pcp.turno_producao (
    id_turno_producao numeric primary key,
    descricao varchar(60) not null
);

create sequence velta_pcp.sq_indicador;
create table velta_pcp.indicador (
    id_indicador bigint primary key default nextval('velta_pcp.sq_indicador'),
    descricao varchar(100) not null,
    tipo numeric not null check (tipo in (1, 2))   -- 1 segments, 2 weight ranges
);
create view velta_pcp.v_indicador as
    select id_indicador, descricao as descricao_indicador, tipo,
           case tipo when 1 then 'Segmento' when 2 then 'Faixa de Peso' end::varchar(30) as descricao_tipo
    from velta_pcp.indicador;

-- Product families and groups of production (yield).
create sequence velta_pcp.sq_familia;
create table velta_pcp.familia (
    id_familia bigint primary key default nextval('velta_pcp.sq_familia'),
    codigo_familia numeric not null unique,
    descricao varchar(100) not null
);
create sequence velta_pcp.sq_grupo;
create table velta_pcp.grupo (
    id_grupo bigint primary key default nextval('velta_pcp.sq_grupo'),
    id_familia bigint not null references velta_pcp.familia,
    descricao varchar(100) not null
);
-- Raw materials of a family (yield parameter).
create table velta_pcp.familia_materia_prima (
    id_familia bigint not null references velta_pcp.familia,
    codigo_material numeric not null,
    primary key (id_familia, codigo_material)
);
-- Composition: product sequencial_produto is made together with the products of group id_grupo.
create table velta_pcp.familia_composicao_produto (
    sequencial_produto bigint not null,
    id_grupo bigint not null,
    primary key (sequencial_produto, id_grupo)
);
-- Raw-material products of a group.
create table velta_pcp.grupo_materia_prima (
    id_grupo bigint not null,
    sequencial_produto bigint not null,
    primary key (id_grupo, sequencial_produto)
);

-- Production lines --------------------------------------------------------------------------
create sequence velta_pcp.sq_linha_producao;
create table velta_pcp.linha_producao (
    id_linha_producao bigint primary key,
    descricao varchar(100),
    codigo_empresa numeric not null references velta_fis.empresa,
    codigo_objeto_custo numeric,
    tipo_processo varchar(1) check (tipo_processo in ('D', 'M', 'T', 'I', 'B')),
    ativa numeric,
    tipo_abate varchar(1),
    utiliza_plano_armazenagem numeric,
    codigo_almoxarifado_producao numeric,
    id_endereco_almoxarifado bigint,
    sif varchar(20),
    dias_producao numeric,
    reabertura_producao numeric,
    local_producao varchar(100),
    codigo_fabrica varchar(10),
    valida_data_encerramento_op varchar(1),
    identifica_produto_produzir varchar(1),
    dias_futuro_data_etiqueta numeric,
    desativar_controle_pc_produz numeric,
    permite_selecionar_op numeric,
    data_producao_igual_program numeric,
    informar_qtde_pecas numeric,
    possui_etapas_producao numeric,
    localiza_op_said_prod_codbarra numeric,
    id_layout_etq_entrada_desossa bigint,
    utiliza_turno_producao numeric,
    operacao_producao numeric,
    operacao_reprocesso numeric,
    operacao_reclassificacao numeric,
    permite_alt_dt_impres_sd_prd numeric,
    ativar_controle_qtd_etq_int numeric,
    permite_informar_dias_validade numeric,
    lote_abate_condenacoes numeric,
    ativa_recebimento_producao numeric,
    utiliza_mix_corte numeric,
    editar_modificar_tara numeric,
    forma_entrada_padrao varchar(1),
    pesagem numeric,
    producao_conjunta numeric,
    inicio_producao_conjunta timestamp(0),
    utiliza_un_medida_insumo_cons numeric,
    gera_materia_prima_produto numeric,
    id_parametro_lote bigint,
    id_procedencia bigint,
    exibir_qntd_prog_ent_prod numeric,
    permitir_subst_mp_ent_prod numeric,
    bloqueia_materia_prima_vencida numeric,
    ativar_validacao_procedencia numeric,
    dias_limite_data_abate numeric,
    obriga_ordem_recebimento_op numeric,
    local_recebimento_animais varchar(100),
    controlar_insumo numeric,
    gera_requisicao_automatica numeric,
    tipo_movimentacao_requisicao numeric,
    codigo_conta_contabil_consumo bigint,
    codigo_almoxarifado_insumo numeric,
    utiliza_retorno_materia_prima numeric,
    tp_mov_entrada_retorno_des numeric,
    lote_abate_etiqueta numeric,
    lote_abate_etiqueta_op numeric,
    lote_abate_etiqueta_op_default numeric,
    lote_abate_etiqueta_op_destino numeric,
    conta_debito_mao_obra bigint,
    conta_credito_mao_obra bigint,
    id_historico_mao_obra bigint,
    conta_debito_custos_indiretos bigint,
    conta_credito_custos_indiretos bigint,
    id_historico_custos_indiretos bigint,
    id_historico_insumos bigint,
    conta_credito_produto_acabado bigint,
    id_historico_produto_acabado bigint,
    permite_fechar_op_elaboracao numeric,
    conta_debito_produto_elabora bigint,
    conta_credito_produto_elabora bigint,
    id_historico_produto_elabora bigint,
    utiliza_integ_api_corvinel numeric,
    id_integracao_api bigint,
    modo_operacao_integracao numeric default 0,   -- 0 online, 1 offline (contingency)
    utiliza_esteira_automatizada numeric,
    fornecedor_esteira_automat varchar(30),       -- Aplipack, Asuan, Serial, Torfresma or null
    host_automatizacao varchar(100),
    port_automatizacao varchar(30),
    timeout_pesagem numeric,
    id_layout_pre_etq_produto bigint,
    id_layout_pre_etq_quantidade bigint,
    id_layout_pre_etq_erro bigint,
    imprime_etiqueta_erro numeric,
    pre_etiqueta_saida_producao numeric,
    pre_etiqueta_qtd_produtos numeric,
    utiliza_pre_etq_quantidade numeric,
    pre_etiqueta_idalfanumerico numeric,
    pre_etiqueta_linhaproducao varchar(30),
    codigo_almoxarifado_mp numeric
);

-- Database users who work on a line (the pre-label screen offers a line only to them).
create sequence velta_pcp.sq_usuario_linha_producao;
create table velta_pcp.usuario_linha_producao (
    id_usuario_linha_producao bigint primary key,
    id_linha_producao bigint not null references velta_pcp.linha_producao,
    usuario varchar(30) not null,          -- as session_user returns it
    turno1 numeric,
    turno2 numeric,
    turno3 numeric,
    turno4 numeric,
    tipo_usuario varchar(1),               -- 'O' operational, 'G' manager
    unique (id_linha_producao, usuario)
);

create sequence velta_pcp.sq_linha_producao_processo;
create table velta_pcp.linha_producao_processo (
    id_linha_producao_processo bigint primary key,
    id_linha_producao bigint not null references velta_pcp.linha_producao,
    id_processo bigint not null references velta_pcp.processo,
    sequencia numeric not null,
    pesagem_entrada varchar(1),            -- 'A' automatic, 'M' manual
    pesagem_saida varchar(1),
    agrupar varchar(10) not null,
    imprimir_etiqueta numeric,
    codigo_almoxarifado numeric,
    gerar_resultado_custo numeric,
    unique (id_linha_producao, id_processo)
);

-- Stations of a step; deleting a step or a station takes its stations and products along.
create sequence velta_pcp.sq_linha_producao_proc_term;
create table velta_pcp.linha_producao_proc_terminal (
    id_linha_producao_proc_term bigint primary key,
    id_linha_producao_processo bigint not null references velta_pcp.linha_producao_processo on delete cascade,
    tipo varchar(1) not null check (tipo in ('E', 'S')),
    id_parametro_balanca bigint references velta_pcp.parametro_balanca,
    unique (id_linha_producao_processo, tipo, id_parametro_balanca)
);
create sequence velta_pcp.sq_linha_proc_terminal_produto;
create table velta_pcp.linha_proc_terminal_produto (
    id_linha_proc_terminal_produto bigint primary key,
    sequencial_produto bigint not null references velta_ven.produto,
    id_linha_producao_proc_term bigint not null
        references velta_pcp.linha_producao_proc_terminal on delete cascade,
    unique (id_linha_producao_proc_term, sequencial_produto)
);

-- Input accounts of a line by material family and group.
create sequence velta_pcp.sq_linha_producao_contabil;
create table velta_pcp.linha_producao_contabil (
    id_linha_producao_contabil bigint primary key,
    codigo_familia numeric not null,
    codigo_grupo numeric not null,
    id_linha_producao bigint not null references velta_pcp.linha_producao,
    codigo_conta_debito bigint references velta_fis.conta_contabil,
    unique (id_linha_producao, codigo_familia, codigo_grupo)
);

create sequence velta_pcp.sq_linha_producao_indicador;
create table velta_pcp.linha_producao_indicador (
    id_linha_producao_indicador bigint primary key,
    id_indicador bigint not null references velta_pcp.indicador,
    id_linha_producao bigint not null references velta_pcp.linha_producao,
    unique (id_linha_producao, id_indicador)
);
create sequence velta_pcp.sq_linha_producao_indicador_it;
create table velta_pcp.linha_producao_indicador_item (
    id_linha_producao_indicador_it bigint primary key,
    id_linha_producao_indicador bigint not null
        references velta_pcp.linha_producao_indicador on delete cascade,
    descricao_segmento varchar(60),
    limite_inicial numeric,
    limite_final numeric,
    cor numeric not null
);

-- Production programming: an order (tabela_pcp) of a line for a day, with its items ------------
create sequence velta_pcp.sq_tabela_pcp;
create table velta_pcp.tabela_pcp (
    id_tabela_pcp bigint primary key default nextval('velta_pcp.sq_tabela_pcp'),
    id_linha_producao bigint not null references velta_pcp.linha_producao,
    codigo_empresa numeric not null,
    id_familia bigint references velta_pcp.familia,
    data_programacao timestamp(0) not null,
    producao_conjunta numeric default 0,
    situacao varchar(1) default 'A',
    descricao varchar(100)
);
create index on velta_pcp.tabela_pcp (id_linha_producao, data_programacao);

create sequence velta_pcp.sq_item_tabela_pcp;
create table velta_pcp.item_tabela_pcp (
    id_item_tabela_pcp bigint primary key default nextval('velta_pcp.sq_item_tabela_pcp'),
    id_tabela_pcp bigint not null references velta_pcp.tabela_pcp,
    sequencial_produto bigint not null references velta_ven.produto,
    quantidade_produzir numeric,
    tipo_unidade varchar(1),               -- 'P' by weight (kg), otherwise boxes
    situacao varchar(1) default 'A',       -- 'A' open, 'P' paused, 'C' concluded
    quantidade_produzida numeric default 0,
    tolerancia numeric,
    fator_rastreabilidade_desossa numeric,
    id_ordem_venda bigint
);

-- Start and stop hours of an order; its situation is computed from them.
create sequence velta_pcp.sq_historico_horas_tabela_pcp;
create table velta_pcp.historico_horas_tabela_pcp (
    id_historico_horas_tabela_pcp bigint primary key default nextval('velta_pcp.sq_historico_horas_tabela_pcp'),
    id_tabela_pcp bigint not null references velta_pcp.tabela_pcp,
    data_inicio timestamp(0) not null,
    data_fim timestamp(0)
);

create sequence velta_pcp.sq_ordem_producao;
create table velta_pcp.ordem_producao (
    id_ordem_producao bigint primary key default nextval('velta_pcp.sq_ordem_producao'),
    id_tabela_pcp bigint not null,
    codigo_empresa numeric
);

-- Produced boxes ----------------------------------------------------------------------------
create sequence velta_pcp.sq_numero_caixa;
create sequence velta_pcp.sq_lote_entrada;
create table velta_pcp.lote_entrada (
    id_lote_entrada bigint primary key,
    numero_caixa varchar(30),
    data_producao timestamp(0),
    sequencial_produto bigint,
    peso numeric,
    tipo_movimento numeric,
    especie_movimento varchar(10),
    id_parametro_lote bigint,
    data_validade timestamp(0),
    quantidade numeric,
    tipo_embalagem numeric,
    tara_total numeric,
    reimpressao numeric,
    producao numeric,
    reprocessamento numeric,
    cancelado numeric default 0,
    segunda_via numeric default 0,
    tara_embalagem numeric,
    tara_caixa numeric,
    id_tabela_pcp bigint,
    id_idioma numeric,
    id_item_tabela_pcp bigint,
    data_impressa timestamp(0),
    data_abate timestamp(0),
    id_lote_anterior bigint,
    data_congelamento timestamp(0),
    sexo varchar(1),
    codigo_sif varchar(20),
    id_local_producao numeric,
    id_linha_producao bigint,
    id_ordem_venda bigint,
    id_pallet bigint,
    nome_terminal varchar(60),
    peso_padrao_real numeric,
    id_processo bigint,
    agruparprocesso varchar(10),
    utiliza_processo_producao numeric,
    qtde_vara numeric,
    id_recipiente_industrial numeric,
    tara_total_vara numeric,
    peso_recipiente numeric,
    id_recepcao_origem bigint,
    id_rastreio_origem bigint,
    id_item_recepcao_produto bigint,       -- set on boxes received from outside
    id_item_lote_devolucao bigint,         -- set on returned boxes
    codigo_almoxarifado numeric,
    data_criacao timestamp(0) default velta.sysdate(),
    usuario_criacao varchar(30) default session_user
);
create index on velta_pcp.lote_entrada (numero_caixa);
create index on velta_pcp.lote_entrada (id_tabela_pcp, id_item_tabela_pcp);
create index on velta_pcp.lote_entrada (id_rastreio_origem);

-- Motive of every box deleted while its label printing was being cancelled (kept by the
-- delete trigger of lote_entrada from the pkg_lote_entrada session variables).
create sequence velta_pcp.sq_lote_entrada_nao_impresso;
create table velta_pcp.lote_entrada_nao_impresso (
    id_lote_entrada_nao_impresso bigint primary key default nextval('velta_pcp.sq_lote_entrada_nao_impresso'),
    id_lote_entrada bigint,                -- null: the label's box key could not be drawn
    numero_caixa varchar(30),
    sequencial_produto bigint,
    peso numeric,
    id_linha_producao bigint,
    motivo varchar(4000),
    data_exclusao timestamp(0) not null default velta.sysdate(),
    usuario varchar(30) not null default session_user
);

create sequence velta_pcp.sq_etiqueta_interna;
create table velta_pcp.etiqueta_interna (
    id_etiqueta_interna bigint primary key default nextval('velta_pcp.sq_etiqueta_interna'),
    id_lote_entrada bigint,
    codigo_barras varchar(60),
    sequencial_produto bigint,
    data_criacao timestamp(0) default velta.sysdate()
);

create sequence velta_pcp.sq_producao_automatica;
create table velta_pcp.producao_automatica (
    id_producao_automatica bigint primary key,
    id_linha_producao bigint,
    id_pre_etiqueta bigint,
    id_lote_entrada bigint,
    data_producao timestamp(0),
    data_criacao timestamp(0),
    usuario_criacao varchar(30),
    string_plc varchar(4000),
    mensagem_erro varchar(4000),
    id_tabela_pcp bigint,
    origem_automatica numeric
);
create index on velta_pcp.producao_automatica (id_pre_etiqueta);

-- Box stock ledger (written through pkg_conta_corrente_lote.incluir).
create sequence velta_pcp.sq_conta_corrente_lote;
create table velta_pcp.conta_corrente_lote (
    id_conta_corrente_lote bigint primary key default nextval('velta_pcp.sq_conta_corrente_lote'),
    id_lote_entrada bigint,
    id_tabela_pcp bigint,
    id_item_tabela_pcp bigint,
    id_nota_fiscal bigint,
    id_item_nota_fiscal bigint,
    id_requisicao bigint,
    sequencial_produto bigint,
    codigo_almoxarifado numeric,
    numero_caixa varchar(30),
    data_producao timestamp(0),
    peso numeric,
    id_lote_entrada_origem bigint,
    tipo_movimento numeric,
    especie_movimento varchar(10),
    id_documento_origem bigint,
    entrada_saida varchar(1) check (entrada_saida in ('E', 'S')),
    quantidade numeric,
    data_criacao timestamp(0) not null default velta.sysdate(),
    usuario_criacao varchar(30) not null default session_user
);
create index on velta_pcp.conta_corrente_lote (id_lote_entrada);

create table velta_pcp.parametro_numero_etiqueta (
    codigo_empresa numeric primary key references velta_fis.empresa,
    formato_numero_caixa varchar(30),      -- mask of the box number; empty: eight digits
    imprime_empresa numeric                -- 1: append the plant code
);

create sequence velta_pcp.sq_lote_entrada_lote_abate;
create table velta_pcp.lote_entrada_lote_abate (
    id_lote_entrada_lote_abate bigint primary key,
    id_lote_entrada bigint not null,
    id_lote_abate bigint not null,
    quantidade_peca numeric,
    unique (id_lote_entrada, id_lote_abate)
);

create sequence velta_pcp.sq_segunda_via;
create table velta_pcp.segunda_via (
    id_segunda_via bigint primary key default nextval('velta_pcp.sq_segunda_via'),
    id_lote_entrada bigint,
    id_motivo_segunda_via numeric,
    estacao varchar(60),
    data_criacao timestamp(0) not null default velta.sysdate(),
    usuario varchar(30) not null default session_user
);

-- Storage shelves and their slots.
create sequence velta_pcp.sq_prateleira;
create table velta_pcp.prateleira (
    id_prateleira bigint primary key default nextval('velta_pcp.sq_prateleira'),
    numero_prateleira numeric not null,
    sequencial_produto bigint,             -- null: loose shelf
    corredor numeric
);
create sequence velta_pcp.sq_item_prateleira;
create table velta_pcp.item_prateleira (
    id_item_prateleira bigint primary key default nextval('velta_pcp.sq_item_prateleira'),
    id_prateleira bigint not null references velta_pcp.prateleira,
    ordem numeric not null,
    id_lote_entrada bigint                 -- null: free slot
);
create index on velta_pcp.item_prateleira (id_prateleira, ordem);

-- Return of raw material to stock: return piece types per product under the company's parameters.
create sequence velta_pcp.sq_parametros;
create table velta_pcp.parametros (
    id_parametros bigint primary key default nextval('velta_pcp.sq_parametros'),
    codigo_empresa numeric not null unique
);
create table velta_pcp.parametros_produto_retorno (
    id_parametros bigint not null references velta_pcp.parametros,
    sequencial_produto bigint not null,
    tipo_peca_retorno varchar(10) not null,
    primary key (id_parametros, sequencial_produto, tipo_peca_retorno)
);

-- Traced receipt items (raw material received with traceability).
create sequence velta_pcp.sq_recepcao_item_rastreado;
create table velta_pcp.recepcao_item_rastreado (
    id_recepcao_item_rastreado bigint primary key default nextval('velta_pcp.sq_recepcao_item_rastreado'),
    id_recepcao_produto bigint not null,
    sequencial_produto bigint not null,
    ignorar_recepcao numeric,
    codigo_sif varchar(20),
    tipo_certificado varchar(30),
    documento_certificado varchar(60),
    data_producao timestamp(0),
    data_validade timestamp(0),
    lote varchar(30)
);

-- Pre-labels ----------------------------------------------------------------------------------
create sequence velta_pcp.sq_pre_etiqueta;
create table velta_pcp.pre_etiqueta (
    id_pre_etiqueta bigint primary key,
    usuario_criacao varchar(30),
    data_criacao timestamp(0),
    sequencial_produto bigint,
    id_familia_rendimento bigint,
    id_linha_producao bigint,
    pecas numeric,
    quantidade_pecas numeric,
    id_alfa varchar(20)
);
create index on velta_pcp.pre_etiqueta (id_linha_producao, data_criacao);

-- Pieces per label of a product for a programming day (pre-labels by product, pieces mode).
create sequence velta_pcp.sq_produto_pecas;
create table velta_pcp.produto_pecas (
    id_produto_pecas bigint primary key,
    sequencial_produto bigint not null,
    quantidade_pecas numeric,
    quantidade_etiquetas numeric,
    data_programacao timestamp(0) not null
);
create index on velta_pcp.produto_pecas (sequencial_produto, data_programacao);

-- External API contingency periods of a line.
create sequence velta_pcp.sq_corvinelapi_contingencia;
create table velta_pcp.corvinelapi_contingencia (
    id_corvinelapi_contingencia bigint primary key,
    id_linha_producao bigint not null references velta_pcp.linha_producao,
    data_inicio timestamp(0),
    motivo varchar(4000),
    usuario_contingencia varchar(30),
    data_fim timestamp(0),
    usuario_online varchar(30)
);
