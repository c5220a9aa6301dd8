<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="pt_BR">
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>IDS_0</source>
        <translation>Listagem </translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>IDS_0</source>
        <translation>Deseja excluir registro?</translation>
    </message>
    <message>
        <source>IDS_1</source>
        <translation>Dados alterados. Deseja gravar o registro?</translation>
    </message>
</context>
</TS>
