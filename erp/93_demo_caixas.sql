-- Demo data for box-creating label requests: the box label of the production lines (a template
-- layout that reads the new box by its number; the record-and-field box label 7 of 90_demo.sql,
-- in line mode, reads it the same way, and 21 below is its Unicode-mode sibling) and storage for product 2 (Alcatra): three product
-- shelves in two aisles, twenty slots each. The production order, its items, the product shelves
-- of product 1, the loose shelf and today's slaughter lots are in 90_demo.sql.
insert into velta_ven.layout_exp
    (id_layout_exp, descricao, ativo, novo_layout, tipo, id_idioma, sql, layout_etiqueta, layout_etiqueta_300dpi,
     layout_etiqueta_600dpi) values
(20, 'Etiqueta Caixa Produção', 1, 1, 'ZPL', 1,
$sql$select l.numero_caixa as "NUMERO_CAIXA", p.codigo_produto as "CODIGO_PRODUTO",
       coalesce(pp.descricao, p.descricao) as "DESCRICAO", l.peso as "PESO", l.quantidade as "PECAS",
       l.data_producao as "PRODUCAO", l.data_validade as "VALIDADE", t.descricao as "ORDEM"
  from velta_pcp.lote_entrada l
  join velta_ven.produto p on p.sequencial_produto = l.sequencial_produto
  left join velta_ven.produto_pcp pp on pp.sequencial_produto = p.sequencial_produto and pp.id_idioma = :ID_IDIOMA
  left join velta_pcp.tabela_pcp t on t.id_tabela_pcp = l.id_tabela_pcp
 where l.numero_caixa = :NUMERO_CAIXA$sql$,
$zpl$^XA^CI28
^FO30,20^A0N,36,36^FD<<CODIGO_PRODUTO>> - <<DESCRICAO>>^FS
^FO30,70^A0N,30,30^FDPeso: <<PESO>> kg   Peças: <<PECAS>>^FS
^FO30,110^A0N,24,24^FDProdução: <<PRODUCAO>>   Validade: <<VALIDADE>>^FS
^FO30,145^A0N,24,24^FD<<ORDEM>>^FS
^FO30,185^BY2^BCN,80,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ$zpl$,
$zpl$^XA^CI28
^FO45,30^A0N,54,54^FD<<CODIGO_PRODUTO>> - <<DESCRICAO>>^FS
^FO45,105^A0N,45,45^FDPeso: <<PESO>> kg   Peças: <<PECAS>>^FS
^FO45,165^A0N,36,36^FDProdução: <<PRODUCAO>>   Validade: <<VALIDADE>>^FS
^FO45,218^A0N,36,36^FD<<ORDEM>>^FS
^FO45,278^BY3^BCN,120,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ$zpl$,
$zpl$^XA^CI28
^FO90,60^A0N,108,108^FD<<CODIGO_PRODUTO>> - <<DESCRICAO>>^FS
^FO90,210^A0N,90,90^FDPeso: <<PESO>> kg   Peças: <<PECAS>>^FS
^FO90,330^A0N,72,72^FDProdução: <<PRODUCAO>>   Validade: <<VALIDADE>>^FS
^FO90,436^A0N,72,72^FD<<ORDEM>>^FS
^FO90,556^BY6^BCN,240,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ$zpl$);

-- The box label in Unicode mode: the description decoded from its hexadecimal UTF-16 column, the
-- weight and the box number; one program of the values as they stand (no trimming, no
-- separators), so the weight's mask says FM.
insert into velta_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, tipo, id_idioma, sql) values
(21, 'Etiqueta Caixa Produção (Unicode)', 1, 0, 'ZPL', 1,
$sql$select l.numero_caixa as "NUMERO_CAIXA", l.peso as "PESO",
       velta.texto_hex_utf16(coalesce(pp.descricao, p.descricao)) as "DESCRICAO_HEX"
  from velta_pcp.lote_entrada l
  join velta_ven.produto p on p.sequencial_produto = l.sequencial_produto
  left join velta_ven.produto_pcp pp on pp.sequencial_produto = p.sequencial_produto and pp.id_idioma = :ID_IDIOMA
 where l.numero_caixa = :NUMERO_CAIXA$sql$);
insert into velta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) values
    (21, 21, 1, 0), (22, 21, 2, 0), (23, 21, 3, 0), (24, 21, 4, 0), (25, 21, 5, 0);
insert into velta_ven.layout_exp_campo
    (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo, nome, elimina_espaco_vazio) values
    (21, 21, 1, 'C', null, null, '^XA^CI28^FO30,30^A0N,36,36^FD', 'Posição descrição', 0),
    (22, 22, 1, 'U', null, null, 'DESCRICAO_HEX', 'Descrição Unicode', 0),
    (23, 23, 1, 'C', null, null, '^FS^FO30,80^A0N,30,30^FDPeso: ', 'Posição peso', 0),
    (24, 23, 2, 'V', 'FM99990D000', null, 'PESO', 'Peso', 0),
    (25, 23, 3, 'C', null, null, ' kg^FS^FO30,130^BY2^BCN,80,Y,N,N^FD', 'Código de barras', 0),
    (26, 24, 1, 'V', null, null, 'NUMERO_CAIXA', 'Número da caixa', 0),
    (27, 25, 1, 'C', null, null, '^FS^XZ', 'Fim', 0);

insert into velta_pcp.prateleira (id_prateleira, numero_prateleira, sequencial_produto, corredor) values
    (10, 1, 2, 2), (11, 2, 2, 1), (12, 3, 2, 1);
insert into velta_pcp.item_prateleira (id_item_prateleira, id_prateleira, ordem, id_lote_entrada)
select 100 + (p - 10) * 20 + o, p, o, null from generate_series(10, 12) p, generate_series(1, 20) o;
