<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>IDS_0</source>
        <translation>Listado </translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>IDS_0</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>IDS_1</source>
        <translation>Desea gravar el registro?</translation>
    </message>
</context>
</TS>
