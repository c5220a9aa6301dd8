-- Demo data for box-creating label requests: the box label of the production lines (a template
-- layout that reads the new box by its number) and storage for product 2 (Alcatra): three product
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

insert into velta_pcp.prateleira (id_prateleira, numero_prateleira, sequencial_produto, corredor) values
    (10, 1, 2, 2), (11, 2, 2, 1), (12, 3, 2, 1);
insert into velta_pcp.item_prateleira (id_item_prateleira, id_prateleira, ordem, id_lote_entrada)
select 100 + (p - 10) * 20 + o, p, o, null from generate_series(10, 12) p, generate_series(1, 20) o;
