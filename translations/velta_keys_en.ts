<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>IDS_0</source>
        <translation>Report </translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>IDS_0</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>IDS_1</source>
        <translation>Do you save record?</translation>
    </message>
</context>
</TS>
