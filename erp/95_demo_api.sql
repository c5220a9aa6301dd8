-- Demo data of the production API: a second order of the slaughter line (line 3) with its whole
-- receiving, a closed slaughter lot with corrals and carcass weighings, and a past, closed
-- contingency period of the line. With
-- 90_demo.sql every document the API receives (schedule, weighings, receiving) has content.
-- The demo API answers on 127.0.0.1:8089 (scripts/demo starts velta-fake-api there).

insert into velta_pec.pesagem_gado (id_pesagem_gado, data_pesagem, placa, peso_bruto, peso_tara, peso_liquido)
values (2, velta.sysdate() - interval '20 hours', 'QRS4T56', 29800, 13900, 15900);
insert into velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, id_ordem_compra_integracao, data_abate)
values (3, 1, 3, 77003, date_trunc('day', velta.sysdate()));
insert into velta_pec.recebimento_gado
    (id_recebimento_gado, data_emissao, conferente, id_propriedade_rural, id_ordem_compra_gado, id_entidade_proprietario,
     observacao, id_pesagem_gado, meio_transporte, pecuarista_principal, km_recebimento, km_negociado, data_embarque,
     data_chegada, placa_caminhao, valor_frete, km_negociado_terra, tempo_viagem, cabecas_negociada, uf_placa,
     usuario_fechamento, data_fechamento)
values (2, velta.sysdate() - interval '20 hours', 'Maria Conferente', 31, 3, 410, 'Chegada sem ocorrências', 2,
        'Rodoviário', 'Fazenda Santa Rita', 210, 200, velta.sysdate() - interval '30 hours',
        velta.sysdate() - interval '21 hours', 'QRS4T56', 2350.00, 35, 9.5, 36, 'MT', 'velta',
        velta.sysdate() - interval '19 hours');
insert into velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_especie_gado, id_recebimento_gado, quantidade, id_raca)
values (2, 1, 2, 20, 1), (3, 2, 2, 16, 2);
insert into velta_pec.lote_abate
    (id_lote_abate, data, sequencia, numero_lote, id_ordem_compra_gado, integral, situacao_lote, rastreado, habilitado_ue,
     qtde_graxa_boi, qtde_graxa_vaca, data_fechamento, usuario_fechamento, data_encerramento, usuario_encerramento)
values (3, date_trunc('day', velta.sysdate()), 3, 103, 3, 1, 'F', 1, 1, 12, 9,
        date_trunc('day', velta.sysdate()) + interval '14 hours', 'velta',
        date_trunc('day', velta.sysdate()) + interval '15 hours', 'velta');
insert into velta_pec.lote_abate_curral
    (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, numero_curral, quantidade, quantidade_morto,
     quantidade_rejeitado, quantidade_emergencia, situacao, observacao, rastreado)
values (2, 3, 2, 14, 20, 0, 0, 0, 'F', null, 1),
       (3, 3, 3, 15, 15, 1, 0, 1, 'F', 'Um animal em emergência', 1);
insert into velta_pec.carcaca_pesagem
    (id_carcaca_pesagem, id_classificacao_pesagem, carcaca1, carcaca2, peso1, peso2, id_qualidade_carcaca,
     id_tipificacao_gado, id_lote_abate, id_especie_gado, id_tipificacao_carcaca, id_endereco_almoxarifado, origem,
     modificado, tara, id_ocorrencia_abate, nome_terminal)
select 10 + n, 1, 2 * n - 1, 2 * n, round(125 + n * 1.35, 2), round(123 + n * 1.1, 2), 1, 1 + n % 3, 3, 1 + n % 2,
       1, null, 'B', 0, 1.2, null, 'ESTACAO01'
from generate_series(1, 6) n;
insert into velta_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, numero_nota, serie, data_emissao, valor_total)
values (2, 3, 5502, '1', velta.sysdate() - interval '2 days', 171000);
insert into velta_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade, peso, valor_unitario)
values (2, 2, 1, 20, 9500, 10), (3, 2, 2, 16, 6400, 10);

-- Last week the slaughter line worked offline for an afternoon (the period is closed).
insert into velta_pcp.corvinelapi_contingencia
    (id_corvinelapi_contingencia, id_linha_producao, data_inicio, motivo, usuario_contingencia, data_fim, usuario_online)
values (1, 3, date_trunc('day', velta.sysdate()) - interval '7 days' + interval '13 hours',
        'Queda do link de internet da planta', 'velta',
        date_trunc('day', velta.sysdate()) - interval '7 days' + interval '17 hours', 'velta');

-- Sequences go on after the demo keys (90_demo.sql moved them to 1000 before these rows).
