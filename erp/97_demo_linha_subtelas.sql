-- Demo rows under the production lines: steps with their weighing stations and products,
-- input accounts (among them an account of the branch company) and indicators of both
-- types with their items. Keys below 1000, as the rest of the demo.

-- Velta Sul works with the accounts of Velta Alimentos and the other way round.
insert into velta_fis.filial (codigo_empresa, codigo_empresa_filial) values (3, 1);
insert into velta_fis.conta_contabil
    (codigo_conta_contabil, conta, descricao, codigo_empresa, codigo_conta_contabil_pai, ativa, visivel_financeiro) values
    (20, '3.2', 'Custos da Filial', 3, null, 1, 1),
    (21, '3.2.01', 'Consumo de Embalagens - Filial Sul', 3, 20, 1, 1),
    (22, '3.2.02', 'Consumo Desativado - Filial Sul', 3, 20, 0, 1),
    (23, '3.1.01', 'Mão de Obra Direta', 2, null, 0, 1);

insert into velta_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) values
    (1, 3, 'Etiquetas e Rótulos', 1),
    (2, 4, 'Produtos de Limpeza', 1);

insert into velta_pcp.processo (id_processo, descricao) values
    (5, 'Resfriamento'), (6, 'Congelamento'), (7, 'Maturação');

-- Steps of line 2: deboning with an automatic exit feeding packing in group 'B'.
insert into velta_pcp.linha_producao_processo
    (id_linha_producao_processo, id_linha_producao, id_processo, sequencia, pesagem_entrada, pesagem_saida,
     agrupar, imprimir_etiqueta, codigo_almoxarifado, gerar_resultado_custo) values
    (20, 2, 2, 1, 'M', 'A', 'B', 0, 2, 1),
    (21, 2, 3, 2, 'A', 'M', 'B', 1, 2, 1),
    (22, 2, 5, 5, 'M', 'M', 'C', 0, 1, 0),
    (23, 4, 1, 1, 'M', 'M', 'A', 0, 3, 1),
    (24, 4, 6, 2, 'M', 'M', 'A', 1, 3, 1);
insert into velta_pcp.linha_producao_proc_terminal (id_linha_producao_proc_term, id_linha_producao_processo, tipo, id_parametro_balanca) values
    (20, 20, 'E', 1), (21, 20, 'E', 2), (22, 20, 'S', 1), (23, 21, 'E', 3), (24, 21, 'S', 3),
    (25, 23, 'E', 4), (26, 24, 'S', 4);
insert into velta_pcp.linha_proc_terminal_produto (id_linha_proc_terminal_produto, sequencial_produto, id_linha_producao_proc_term) values
    (20, 1, 22), (21, 2, 22), (22, 3, 22), (23, 4, 24), (24, 5, 26);

-- Input accounts of line 2, one charged to the branch company's account.
insert into velta_pcp.linha_producao_contabil
    (id_linha_producao_contabil, codigo_familia, codigo_grupo, id_linha_producao, codigo_conta_debito) values
    (20, 1, 1, 2, 4), (21, 1, 3, 2, 21), (22, 2, 2, 2, 4);

-- Line 2 carries the seven indicators a line may have; line 4 one of each type.
insert into velta_pcp.linha_producao_indicador (id_linha_producao_indicador, id_indicador, id_linha_producao) values
    (20, 1, 2), (21, 2, 2), (22, 3, 2), (23, 4, 2), (24, 5, 2), (25, 6, 2), (26, 7, 2),
    (27, 3, 4), (28, 6, 4);
insert into velta_pcp.linha_producao_indicador_item
    (id_linha_producao_indicador_it, id_linha_producao_indicador, descricao_segmento, limite_inicial, limite_final, cor) values
    (20, 20, 'Magra', 0, null, 255),
    (21, 20, 'Mediana', 3, null, 65535),
    (22, 20, 'Uniforme', 6, null, 65280),
    (23, 21, null, 0, 180, 65280),
    (24, 21, null, 180.001, 250, 65535),
    (25, 21, null, 250.001, 400, 255),
    (26, 22, 'Normal', 5.4, null, 65280),
    (27, 22, 'DFD', 6, null, 255),
    (28, 23, null, 0, 4, 16711680),
    (29, 23, null, 4.001, 7, 65280),
    (30, 25, null, 0, 10, 65280),
    (31, 25, null, 10.001, 20, 65535),
    (32, 25, null, 20.001, 30, 255),
    (33, 27, 'Normal', 5.4, null, 65280),
    (34, 28, null, 0, 15, 65280),
    (35, 28, null, 15.001, 25, 255);

-- Lines 2 and 4 are made of steps too.
update velta_pcp.linha_producao set possui_etapas_producao = 1 where id_linha_producao in (2, 4);
