-- Demo plant: more production lines to try the register and its detail screen by hand. Lines of
-- every process type, a conveyor line of each supplier, lines with joint production, raw material
-- from the product sheets and partial closing, an inactive line, a supervisor who is an employee
-- and a database user, and shifts 1 to 3 (velta_pcp.turno_producao). Line numbers 20 to 29.

-- A login role for the supervisor of the demo plant (employee 3): listed by "Inclui Usuário".
-- It has no password: it cannot log in through password authentication.
do $$
begin
    if not exists (select 1 from pg_roles where rolname = 'supervisor') then
        create role supervisor login in role velta_user;
    end if;
end
$$;

insert into velta_pcp.linha_producao
    (id_linha_producao, descricao, codigo_empresa, codigo_objeto_custo, tipo_processo, tipo_abate, ativa,
     utiliza_plano_armazenagem, codigo_almoxarifado_producao, id_endereco_almoxarifado, sif, dias_producao,
     reabertura_producao, local_producao, codigo_fabrica, valida_data_encerramento_op, identifica_produto_produzir,
     dias_futuro_data_etiqueta, desativar_controle_pc_produz, permite_selecionar_op, data_producao_igual_program,
     informar_qtde_pecas, possui_etapas_producao, localiza_op_said_prod_codbarra, id_layout_etq_entrada_desossa,
     utiliza_turno_producao, operacao_producao, operacao_reprocesso, operacao_reclassificacao,
     permite_alt_dt_impres_sd_prd, ativar_controle_qtd_etq_int, lote_abate_condenacoes, ativa_recebimento_producao,
     utiliza_mix_corte, editar_modificar_tara, forma_entrada_padrao, pesagem, producao_conjunta,
     inicio_producao_conjunta, utiliza_un_medida_insumo_cons, gera_materia_prima_produto, id_parametro_lote,
     id_procedencia, exibir_qntd_prog_ent_prod, permitir_subst_mp_ent_prod, bloqueia_materia_prima_vencida,
     ativar_validacao_procedencia, dias_limite_data_abate, obriga_ordem_recebimento_op, controlar_insumo,
     gera_requisicao_automatica, tipo_movimentacao_requisicao, codigo_conta_contabil_consumo,
     codigo_almoxarifado_insumo, utiliza_retorno_materia_prima, tp_mov_entrada_retorno_des, lote_abate_etiqueta,
     lote_abate_etiqueta_op, lote_abate_etiqueta_op_default, lote_abate_etiqueta_op_destino, conta_debito_mao_obra,
     conta_credito_mao_obra, id_historico_mao_obra, conta_debito_custos_indiretos, conta_credito_custos_indiretos,
     id_historico_custos_indiretos, id_historico_insumos, conta_credito_produto_acabado,
     id_historico_produto_acabado, permite_fechar_op_elaboracao, conta_debito_produto_elabora,
     conta_credito_produto_elabora, id_historico_produto_elabora, utiliza_integ_api_corvinel, id_integracao_api,
     modo_operacao_integracao, utiliza_esteira_automatizada, fornecedor_esteira_automat, host_automatizacao,
     port_automatizacao, timeout_pesagem, id_layout_pre_etq_produto, id_layout_pre_etq_quantidade,
     id_layout_pre_etq_erro, imprime_etiqueta_erro, pre_etiqueta_saida_producao, pre_etiqueta_qtd_produtos,
     utiliza_pre_etq_quantidade, pre_etiqueta_idalfanumerico, pre_etiqueta_linhaproducao)
select id, descricao, empresa, 10, tipo, abate, ativa,
       0, 1, 2, '1234', 1,
       2, 'Sala ' || id, fabrica, 'M', 'P',
       0, 0, 1, 0,
       1, 0, localiza, case when localiza = 1 then 7 end,
       turno, 1, 1, 0,
       1, 0, 0, 0,
       mix, 0, 'B', 1, conjunta,
       case when conjunta = 1 then timestamp '2024-03-01' end, 0, gera_mp,
       case when gera_mp = 1 then case when empresa = 2 then 2 else 1 end end,  -- a lot of the line's company
       case when gera_mp = 1 then 1 end, 1, 0, 0,
       0, 5, 0, 1,
       1, 110, 4,
       2, retorno, case when retorno = 1 then 200 end, 0,
       0, 0, 0, 2,
       3, 1, 3, 2,
       2, 4, 6,
       3, parcial, case when parcial = 1 then 7 end,
       case when parcial = 1 then 7 end, case when parcial = 1 then 5 end, api, case when api = 1 then 1 end,
       0, esteira, fornecedor, host,
       porta, timeout, case when esteira = 1 then 1 end, case when esteira = 1 then 2 end,
       case when esteira = 1 then 3 end, 1, 0, 0,
       0, case when fornecedor = 'Aplipack' then 1 else 0 end, codigo
from (values
    (20, 'Desossa Suínos', 1, 'D', null, 1, '20', 1, 1, 0, 0, 0, 0, 1, 0, 0, null, null, null, null::numeric, 'D20'),
    (21, 'Abate Suínos', 1, 'M', 'S', 1, '21', 0, 0, 0, 0, 1, 0, 0, 0, 0, null, null, null, null, null),
    (22, 'Tendal Bovinos', 1, 'T', null, 1, '22', 0, 0, 0, 0, 0, 0, 0, 0, 0, null, null, null, null, null),
    (23, 'Industrializados Defumados', 2, 'I', null, 1, '23', 0, 0, 1, 1, 0, 1, 0, 1, 0, null, null, null, null, null),
    (24, 'Beneficiamento Externo - Cortes', 1, 'B', null, 1, '24', 0, 0, 0, 0, 0, 0, 0, 0, 0, null, null, null, null, null),
    (25, 'Esteira Aplipack', 1, 'D', null, 1, '25', 0, 0, 0, 0, 0, 0, 0, 0, 1, 'Aplipack', '127.0.0.1', '9200', 3000, 'A25'),
    (26, 'Esteira Asuan', 1, 'D', null, 1, '26', 0, 0, 0, 0, 0, 0, 0, 0, 1, 'Asuan', null, null, null, 'S26'),
    (27, 'Esteira Balança Serial', 1, 'D', null, 1, '27', 0, 0, 0, 0, 0, 0, 0, 0, 1, 'Serial', null, null, 4000, 'R27'),
    (28, 'Esteira Torfresma', 1, 'D', null, 1, '28', 0, 0, 0, 0, 0, 0, 0, 0, 1, 'Torfresma', null, '9300', null, 'T28'),
    (29, 'Desossa Antiga (desativada)', 1, 'D', null, 0, '29', 0, 0, 0, 0, 0, 0, 0, 0, 0, null, null, null, null, null)
) as l(id, descricao, empresa, tipo, abate, ativa, fabrica, localiza, turno, conjunta, gera_mp, retorno, parcial, mix,
       api, esteira, fornecedor, host, porta, timeout, codigo);

-- Joint production already ordered on line 23 (turning it off is refused).
insert into velta_pcp.tabela_pcp (id_linha_producao, codigo_empresa, data_programacao, producao_conjunta, descricao)
values (23, 2, timestamp '2024-03-01', 1, 'OP conjunta de demonstração');

-- Users of the new lines: the demo login manages them, the supervisor works on the morning shift of line 20.
insert into velta_pcp.usuario_linha_producao
    (id_usuario_linha_producao, id_linha_producao, usuario, turno1, turno2, turno3, turno4, tipo_usuario)
select 200 + l, l, session_user, 0, 0, 0, 0, 'G' from generate_series(20, 28) l;
insert into velta_pcp.usuario_linha_producao
    (id_usuario_linha_producao, id_linha_producao, usuario, turno1, turno2, turno3, turno4, tipo_usuario)
values (230, 20, 'supervisor', 1, 0, 0, 0, 'O');

-- More registers to look up: a second API configuration, cost accounting in use.
insert into velta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)
values (2, 'CORVINELAPI HOMOLOGAÇÃO', 'http://127.0.0.1:8090', 'velta_demo', 'demo-senha-nao-secreta');
update velta.config_velta set utiliza_ctb_custo = 1;
