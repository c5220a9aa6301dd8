<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>velta::api::CorvinelApiContingencia</name>
    <message>
        <source>Informe o motivo de contingência!</source>
        <translation>Enter the reason for the contingency!</translation>
    </message>
    <message>
        <source>Operação Relizada com Sucesso!</source>
        <translation>Operation completed successfully!</translation>
    </message>
    <message>
        <source>Não foi possível ativar o modo Online, existe %1 log pendente</source>
        <translation>Could not activate Online mode, there is %1 pending log</translation>
    </message>
    <message>
        <source>Não foi possível ativar o modo Online, existem %1 logs pendentes</source>
        <translation>Could not activate Online mode, there are %1 pending logs</translation>
    </message>
</context>
<context>
    <name>velta::api::Screens</name>
    <message>
        <source>Linha de produção %1 não encontrada!</source>
        <translation>Production line %1 not found!</translation>
    </message>
</context>
<context>
    <name>velta::api::TF_LinhaProducaoDetalheCorvinelAPIContingencia</name>
    <message>
        <source>Corvinel API - Contingência</source>
        <translation>Corvinel API - Contingency</translation>
    </message>
    <message>
        <source>Motivo da contingência</source>
        <translation>Reason for the contingency</translation>
    </message>
    <message>
        <source>Logs Pendentes</source>
        <translation>Pending Logs</translation>
    </message>
    <message>
        <source>Mensagem Retorno</source>
        <translation>Returned Message</translation>
    </message>
    <message>
        <source>JSON (Enviado)</source>
        <translation>JSON (Sent)</translation>
    </message>
    <message>
        <source>JSON (Retorno)</source>
        <translation>JSON (Returned)</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Data/Hora do envio</source>
        <translation>Sent Date/Time</translation>
    </message>
    <message>
        <source>Identificador</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Linha de produção: %1</source>
        <translation>Production line: %1</translation>
    </message>
    <message>
        <source>API Offline</source>
        <translation>API Offline</translation>
    </message>
    <message>
        <source>API Online</source>
        <translation>API Online</translation>
    </message>
    <message>
        <source>Ativar Modo Online</source>
        <translation>Activate Online Mode</translation>
    </message>
    <message>
        <source>Ativar Modo Offline</source>
        <translation>Activate Offline Mode</translation>
    </message>
    <message>
        <source>%v de %m</source>
        <translation>%v of %m</translation>
    </message>
    <message>
        <source>Nenhum log pendente</source>
        <translation>No pending log</translation>
    </message>
</context>
<context>
    <name>velta::api::tCorvinelApi</name>
    <message>
        <source>O usuário da CorvinelAPI não pode conter &quot;:&quot;. Por favor verifique</source>
        <translation>The CorvinelAPI user name cannot contain &quot;:&quot;. Please check</translation>
    </message>
    <message>
        <source>O usuário e a senha da CorvinelAPI não podem conter quebras de linha. Por favor verifique</source>
        <translation>The CorvinelAPI user name and password cannot contain line breaks. Please check</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número válido</source>
        <translation>&apos;%1&apos; is not a valid number</translation>
    </message>
    <message>
        <source>Porta de comunicação não detectada na url CorvinelAPI&quot; Por favor verifique</source>
        <translation>Communication port not found in the CorvinelAPI url&quot; Please check</translation>
    </message>
    <message>
        <source>Recurso %1 não parametrizado na CorvinelAPI! Por forvor verifique</source>
        <translation>Resource %1 is not configured in CorvinelAPI! Please check</translation>
    </message>
    <message>
        <source>Erro na requisição</source>
        <translation>Request error</translation>
    </message>
    <message>
        <source>Ordem de Compra Integração não Informada!</source>
        <translation>Integration purchase order not given!</translation>
    </message>
    <message>
        <source>Resposta da API maior que o limite de %1 bytes</source>
        <translation>API answer larger than the limit of %1 bytes</translation>
    </message>
    <message>
        <source>Resposta da API com mais de %1 níveis de aninhamento</source>
        <translation>API answer nested more than %1 levels deep</translation>
    </message>
</context>
<context>
    <name>velta::forms::LookupDialog</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Número do Lote</source>
        <translation>Lot Number</translation>
    </message>
    <message>
        <source>Nome Computador</source>
        <translation>Computer Name</translation>
    </message>
    <message>
        <source>Modificar Tara</source>
        <translation>Change Tare</translation>
    </message>
    <message>
        <source>Inativo</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Estação</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Código família</source>
        <translation>Family Code</translation>
    </message>
    <message>
        <source>Código Grupo</source>
        <translation>Group Code</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Lo&amp;wer case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Edits the current record</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Prints the checking report</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_FiltroGlobal2</name>
    <message>
        <source>E/OU</source>
        <translation>AND/OR</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Inserir</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection criteria</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>Invalid date!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Valid format: DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the selection criteria!</translation>
    </message>
    <message>
        <source>O valor do critério contém um caractere nulo, que não pode ser pesquisado. Apague-o e digite o valor novamente.</source>
        <translation>The criterion value contains a null character, which cannot be searched for. Delete it and type the value again.</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a title&gt;</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Error in the filter!</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the states, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Total:,0</source>
        <translation>Total:,0</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting posting inconsistencies</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Velta - Sistemas Corporativos - RB</source>
        <translation>Velta - Sistemas Corporativos - RB</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_Relatorio_Default5</name>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Salvar &amp;PDF</source>
        <translation>Save &amp;PDF</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Salvar PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Report title</translation>
    </message>
    <message>
        <source> VELTA - Sistemas Corporativos</source>
        <translation> VELTA - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>&amp;Reduzir</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>&amp;Ampliar</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>&amp;Largura da página</source>
        <translation>Page &amp;width</translation>
    </message>
    <message>
        <source>Pá&amp;gina inteira</source>
        <translation>Whole pa&amp;ge</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>velta::frame::Library</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date/time is too different from this computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>velta::frame::ScreenRegistry</name>
    <message>
        <source>A tela %1 ainda não está disponível nesta versão da biblioteca.</source>
        <translation>The screen %1 is not available yet in this version of the library.</translation>
    </message>
</context>
<context>
    <name>velta::frame::TF_Erro</name>
    <message>
        <source>O banco de dados não pôde ser alcançado (reinício do servidor ou falha da rede); a operação não foi concluída.</source>
        <translation>The database could not be reached (a server restart or a network failure); the operation was not completed.</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>velta::frame::TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>velta::labels::SentNotConfirmed</name>
    <message>
        <source>A etiqueta foi enviada à impressora %1, mas a impressora não confirmou a impressão.</source>
        <translation>The label was sent to the printer %1, but the printer did not confirm that it printed it.</translation>
    </message>
    <message>
        <source>A etiqueta %1 foi enviada à impressora %2, mas a impressora não confirmou a impressão.</source>
        <translation>Label %1 was sent to the printer %2, but the printer did not confirm that it printed it.</translation>
    </message>
    <message>
        <source>As etiquetas %1 foram enviadas à impressora %2, mas a impressora não confirmou a impressão.</source>
        <translation>Labels %1 were sent to the printer %2, but the printer did not confirm that it printed them.</translation>
    </message>
    <message>
        <source>Verifique na impressora se a etiqueta saiu antes de imprimi-la novamente.</source>
        <translation>Check on the printer whether the label came out before printing it again.</translation>
    </message>
</context>
<context>
    <name>velta::labels::PrinterStatus</name>
    <message>
        <source>A impressora está sem papel.</source>
        <translation>The printer is out of paper.</translation>
    </message>
    <message>
        <source>A impressora está sem fita.</source>
        <translation>The printer is out of ribbon.</translation>
    </message>
    <message>
        <source>A cabeça de impressão está aberta.</source>
        <translation>The print head is open.</translation>
    </message>
    <message>
        <source>A impressora está em pausa.</source>
        <translation>The printer is paused.</translation>
    </message>
    <message>
        <source>A memória de recepção da impressora está cheia.</source>
        <translation>The printer's receive buffer is full.</translation>
    </message>
    <message>
        <source>A impressora perdeu a sua configuração (memória corrompida).</source>
        <translation>The printer has lost its configuration (corrupt memory).</translation>
    </message>
    <message>
        <source>A temperatura da cabeça de impressão está fora da faixa.</source>
        <translation>The print head's temperature is out of range.</translation>
    </message>
    <message>
        <source>A impressora não responde.</source>
        <translation>The printer does not answer.</translation>
    </message>
    <message>
        <source>A impressora respondeu com um status inválido.</source>
        <translation>The printer answered with an invalid status.</translation>
    </message>
    <message>
        <source>A impressora não processou a etiqueta.</source>
        <translation>The printer did not take the label in.</translation>
    </message>
    <message>
        <source>Não foi possível conectar à impressora.</source>
        <translation>The printer could not be reached.</translation>
    </message>
    <message>
        <source>Sem papel</source>
        <translation>Out of paper</translation>
    </message>
    <message>
        <source>Sem fita</source>
        <translation>Out of ribbon</translation>
    </message>
    <message>
        <source>Cabeça aberta</source>
        <translation>Head open</translation>
    </message>
    <message>
        <source>Em pausa</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Memória cheia</source>
        <translation>Buffer full</translation>
    </message>
    <message>
        <source>Memória corrompida</source>
        <translation>Corrupt memory</translation>
    </message>
    <message>
        <source>Temperatura da cabeça</source>
        <translation>Head temperature</translation>
    </message>
    <message>
        <source>Pronta</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Não responde</source>
        <translation>Not answering</translation>
    </message>
    <message>
        <source>Status inválido</source>
        <translation>Invalid status</translation>
    </message>
    <message>
        <source>Não processou a etiqueta</source>
        <translation>Label not taken in</translation>
    </message>
    <message>
        <source>Sem conexão</source>
        <translation>Unreachable</translation>
    </message>
    <message>
        <source>Consulta desligada</source>
        <translation>Query off</translation>
    </message>
</context>
<context>
    <name>velta::label_preview::TF_VisualizaEtiqueta</name>
    <message>
        <source>Etiqueta </source>
        <translation>Label </translation>
    </message>
    <message>
        <source> de %1</source>
        <translation> of %1</translation>
    </message>
    <message>
        <source>Não desenhado</source>
        <translation>Not drawn</translation>
    </message>
    <message>
        <source>Tudo foi desenhado.</source>
        <translation>Everything was drawn.</translation>
    </message>
    <message>
        <source>Salvar PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>Salvar PNG</source>
        <translation>Save PNG</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Visualizar Etiqueta</source>
        <translation>Label preview</translation>
    </message>
    <message>
        <source>Visualizar Etiqueta - %1</source>
        <translation>Label preview - %1</translation>
    </message>
    <message>
        <source>O programa não tem etiquetas (^XA...^XZ).</source>
        <translation>The program has no labels (^XA...^XZ).</translation>
    </message>
    <message numerus="yes">
        <source>%1 x %2 mm, %3 pontos/mm, %n cópia(s)</source>
        <translation>
            <numerusform>%1 x %2 mm, %3 dots/mm, %n copy</numerusform>
            <numerusform>%1 x %2 mm, %3 dots/mm, %n copies</numerusform>
        </translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>PNG (*.png)</source>
        <translation>PNG (*.png)</translation>
    </message>
    <message>
        <source>Problemas nos códigos GS1</source>
        <translation>Problems in the GS1 codes</translation>
    </message>
    <message>
        <source>Configurações sem efeito no desenho</source>
        <translation>Settings with no effect on the drawing</translation>
    </message>
    <message numerus="yes">
        <source>A visualização não desenhou o programa inteiro (%1): %2 de %n formato(s) desenhado(s); o resto está em &quot;Não desenhado&quot;.</source>
        <translation>
            <numerusform>The preview did not draw the whole program (%1): %2 of %n format drawn; the rest is under &quot;Not drawn&quot;.</numerusform>
            <numerusform>The preview did not draw the whole program (%1): %2 of %n formats drawn; the rest is under &quot;Not drawn&quot;.</numerusform>
        </translation>
    </message>
    <message>
        <source>PDF gravado em &quot;%1&quot;.</source>
        <translation>PDF written to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>PNG gravado em &quot;%1&quot;.</source>
        <translation>PNG written to &quot;%1&quot;.</translation>
    </message>
    <message numerus="yes">
        <source>%n arquivo(s) PNG gravado(s), de &quot;%1&quot; a &quot;%2&quot;.</source>
        <translation>
            <numerusform>%n PNG file written, from &quot;%1&quot; to &quot;%2&quot;.</numerusform>
            <numerusform>%n PNG files written, from &quot;%1&quot; to &quot;%2&quot;.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velta::prelabels::EmissaoPreEtiquetas</name>
    <message>
        <source>Impressora: %1</source>
        <translation>Printer: %1</translation>
    </message>
    <message>
        <source>Etiquetas: %1</source>
        <translation>Labels: %1</translation>
    </message>
    <message>
        <source>As pré-etiquetas %1 não foram entregues à impressão e não puderam ser excluídas: %2</source>
        <translation>Pre-labels %1 were not handed over for printing and could not be deleted: %2</translation>
    </message>
    <message>
        <source>As pré-etiquetas %1 não foram impressas; imprima-as novamente pelo número.</source>
        <translation>Pre-labels %1 were not printed; print them again by number.</translation>
    </message>
    <message>
        <source>Entregues à impressão: %1; impressas: %2; sem confirmação: %3; não impressas: %4.</source>
        <translation>Handed over for printing: %1; printed: %2; not confirmed: %3; not printed: %4.</translation>
    </message>
    <message>
        <source>Layout (%1) encontra-se Inativo! Alterar o layout no Produto Origem para prosseguir com a copia!</source>
        <translation>Layout (%1) is inactive! Change the layout on the source product to go on with the copy!</translation>
    </message>
    <message>
        <source>Deseja enviar os dados para impressora?</source>
        <translation>Send the data to the printer?</translation>
    </message>
    <message>
        <source>Impressão finalizada</source>
        <translation>Printing finished</translation>
    </message>
    <message>
        <source>As pré-etiquetas %1 não foram impressas e não puderam ser excluídas: %2</source>
        <translation>Pre-labels %1 were not printed and could not be removed: %2</translation>
    </message>
    <message>
        <source>As pré-etiquetas %1 não foram impressas e foram excluídas.</source>
        <translation>Pre-labels %1 were not printed and were removed.</translation>
    </message>
</context>
<context>
    <name>velta::prelabels::TF_PreEtiqueta</name>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Sobra</source>
        <translation>Left over</translation>
    </message>
    <message>
        <source>Geradas Hoje</source>
        <translation>Generated today</translation>
    </message>
    <message>
        <source>Consumidas</source>
        <translation>Consumed</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Pré Etiqueta</source>
        <translation>Pre-label</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Etiqueta Produto</source>
        <translation>Product labels</translation>
    </message>
    <message>
        <source>Etiqueta Quantidade</source>
        <translation>Quantity labels</translation>
    </message>
    <message>
        <source>Etiqueta &amp;Produto</source>
        <translation>&amp;Product labels</translation>
    </message>
    <message>
        <source>Etiqueta &amp;Quantidade</source>
        <translation>&amp;Quantity labels</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>No printer port was selected!</translation>
    </message>
    <message>
        <source>Impressoras</source>
        <translation>Printers</translation>
    </message>
    <message>
        <source>As impressoras da estação e o último status de cada uma</source>
        <translation>The workstation's printers and each one's last status</translation>
    </message>
    <message>
        <source>Não consultada</source>
        <translation>Not asked</translation>
    </message>
</context>
<context>
    <name>velta::prelabels::TF_PreEtiquetaProduto</name>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Etiquetas</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Pré Etiqueta Produto</source>
        <translation>Pre-labels by product</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Margem (%)</source>
        <translation>Margin (%)</translation>
    </message>
    <message>
        <source>Atualizar</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Quantidades Peças</source>
        <translation>Piece counts</translation>
    </message>
    <message>
        <source>Adicionar</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Gerar</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Programado</source>
        <translation>Scheduled</translation>
    </message>
    <message>
        <source>Un</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Existentes</source>
        <translation>Existing</translation>
    </message>
    <message>
        <source>Sugerido</source>
        <translation>Suggested</translation>
    </message>
    <message>
        <source>Impressos</source>
        <translation>Printed</translation>
    </message>
    <message>
        <source>Preencher margem com valor numérico!</source>
        <translation>Fill in the margin with a number!</translation>
    </message>
    <message>
        <source>Deseja excluir o registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Visualizar Etiqueta</source>
        <translation>Label preview</translation>
    </message>
    <message>
        <source>A etiqueta do produto selecionado, como a impressão a faria</source>
        <translation>The label of the selected product, as the print would make it</translation>
    </message>
</context>
<context>
    <name>velta::prelabels::LinhaAndamento</name>
    <message>
        <source>Imprimindo: %1 de %2 etiquetas impressas</source>
        <translation>Printing: %1 of %2 labels printed</translation>
    </message>
    <message>
        <source>Impressão terminada: %1 de %2 etiquetas impressas</source>
        <translation>Printing ended: %1 of %2 labels printed</translation>
    </message>
    <message>
        <source>; %1 não impressas ou sem confirmação</source>
        <translation>; %1 not printed or not confirmed</translation>
    </message>
</context>
<context>
    <name>velta::prelabels::TF_PreEtiquetaQuantidade</name>
    <message>
        <source>Pré Etiqueta Quantidade</source>
        <translation>Pre-labels by quantity</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Número Peças</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Gerar</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Visualizar Etiqueta</source>
        <translation>Label preview</translation>
    </message>
    <message>
        <source>A etiqueta da linha selecionada, como a impressão a faria</source>
        <translation>The label of the selected row, as the print would make it</translation>
    </message>
</context>
<context>
    <name>velta::printers::ImpressorasEstacao</name>
    <message>
        <source>Não consultada</source>
        <translation>Not asked</translation>
    </message>
</context>
<context>
    <name>velta::printers::TF_Impressoras</name>
    <message>
        <source>Impressoras</source>
        <translation>Printers</translation>
    </message>
    <message>
        <source>&amp;Atualizar</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Consultar agora o status das impressoras de rede</source>
        <translation>Ask the network printers for their status now</translation>
    </message>
    <message>
        <source>Impressoras da estação %1</source>
        <translation>Printers of workstation %1</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Rota</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Última consulta</source>
        <translation>Last asked</translation>
    </message>
</context>
<context>
    <name>velta::production_line::CodedFields</name>
    <message>
        <source>Conta Contabil não está ativa ou não está cadastrada.</source>
        <translation>Ledger account is not active or not registered.</translation>
    </message>
    <message>
        <source>Histórico não está cadastrado.</source>
        <translation>Accounting history is not registered.</translation>
    </message>
    <message>
        <source>Etiqueta não Cadastrada no Sistema!</source>
        <translation>Label not registered in the system!</translation>
    </message>
    <message>
        <source>Objeto de Custo inválido ou não cadastrado.</source>
        <translation>Cost object invalid or not registered.</translation>
    </message>
    <message>
        <source>Almoxarifado não cadastrado ou inativo no Sistema!</source>
        <translation>Warehouse not registered or inactive in the system!</translation>
    </message>
    <message>
        <source>Informe o Almoxarifado Produção!</source>
        <translation>Enter the production warehouse!</translation>
    </message>
    <message>
        <source>Endereço almoxarifado não cadastrado ou não pertence ao Almoxarifado Produção informado!</source>
        <translation>Warehouse address not registered or not in the production warehouse entered!</translation>
    </message>
    <message>
        <source>Tipo Movimentação inválida ou não cadastrada.</source>
        <translation>Movement type invalid or not registered.</translation>
    </message>
    <message>
        <source>Conta Contabil não é de ultimo nível ou não cadastrada.</source>
        <translation>Ledger account is not of the last level or not registered.</translation>
    </message>
    <message>
        <source>Almoxarifado inválido ou não cadastrado para essa empresa.</source>
        <translation>Warehouse invalid or not registered for this company.</translation>
    </message>
    <message>
        <source>Tipo de Movimentação não Cadastrado no Sistema ou não Informada como Entrada!</source>
        <translation>Movement type not registered in the system or not an entry!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Lote não localizado. Por favor verfique.</source>
        <translation>ATTENTION! Lot not found. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Procedência não localizada. Por favor verifique.</source>
        <translation>ATTENTION! Origin not found. Please check.</translation>
    </message>
    <message>
        <source>Família não está cadastrada.</source>
        <translation>Family is not registered.</translation>
    </message>
    <message>
        <source>Grupo não está cadastrado ou não está ativo.</source>
        <translation>Group is not registered or not active.</translation>
    </message>
    <message>
        <source>Processo não cadastrado no sistema! Por favor, verifique! </source>
        <translation>Process not registered in the system! Please check! </translation>
    </message>
    <message>
        <source>Almoxarifado não cadastrado no Sistema! Por favor, verifique! </source>
        <translation>Warehouse not registered in the system! Please check! </translation>
    </message>
</context>
<context>
    <name>velta::production_line::CorBox</name>
    <message>
        <source>Preto</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Marrom</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>Verde</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Oliva</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Azul Marinho</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>Roxo</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Azul Petróleo</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Cinza</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Prata</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Vermelho</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Verde Limão</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>Amarelo</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Azul</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Fúcsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Água</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Branco</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Personalizada...</source>
        <translation>Custom...</translation>
    </message>
</context>
<context>
    <name>velta::production_line::DialogMessages</name>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
</context>
<context>
    <name>velta::production_line::InsumosLinha</name>
    <message>
        <source>É obrigatório informar o grupo! Por favor verifique!</source>
        <translation>The group is required! Please check!</translation>
    </message>
    <message>
        <source>É obrigatório informar a família! Por favor verifique!</source>
        <translation>The family is required! Please check!</translation>
    </message>
    <message>
        <source>É obrigatório informar a conta contábil de débito! Por favor verifique!</source>
        <translation>The debit ledger account is required! Please check!</translation>
    </message>
    <message>
        <source>Atenção! O grupo informado não está ativo! Por favor verifique!</source>
        <translation>Attention! The group entered is not active! Please check!</translation>
    </message>
</context>
<context>
    <name>velta::production_line::ItensIndicador</name>
    <message>
        <source>É Necessário informar a Cor</source>
        <translation>The colour is required</translation>
    </message>
    <message>
        <source>Atenção! A Faixa Final não pode ser menor que a Faixa Inicial. Por favor verifique.</source>
        <translation>Attention! The range end cannot be below the range start. Please check.</translation>
    </message>
    <message>
        <source>Inicial</source>
        <translation>start</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>end</translation>
    </message>
    <message>
        <source>Atenção! A Faixa %1 informada já está dentro de outro intervalo de faixa cadastrado. Por favor verifique.</source>
        <translation>Attention! The range %1 entered already lies inside another registered range. Please check.</translation>
    </message>
</context>
<context>
    <name>velta::production_line::Linha</name>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Cost object</translation>
    </message>
    <message>
        <source>Tipo Processo</source>
        <translation>Process type</translation>
    </message>
    <message>
        <source>Ativa</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Tipo Abate</source>
        <translation>Slaughter type</translation>
    </message>
    <message>
        <source>Utiliza Plano de Armazenagem</source>
        <translation>Uses storage plan</translation>
    </message>
    <message>
        <source>Almoxarifado Produção</source>
        <translation>Production warehouse</translation>
    </message>
    <message>
        <source>Endereço Almoxarifado</source>
        <translation>Warehouse address</translation>
    </message>
    <message>
        <source>S.I.F.</source>
        <translation>S.I.F.</translation>
    </message>
    <message>
        <source>Dias de duração da Produção</source>
        <translation>Production duration in days</translation>
    </message>
    <message>
        <source>Limite Dias Reabertura Produção</source>
        <translation>Production reopening limit (days)</translation>
    </message>
    <message>
        <source>Local de Produção</source>
        <translation>Production place</translation>
    </message>
    <message>
        <source>Código Fábrica (uso código barras)</source>
        <translation>Factory code (used in barcodes)</translation>
    </message>
    <message>
        <source>Data Encerramento Produção</source>
        <translation>Production closing date</translation>
    </message>
    <message>
        <source>Identif. Produto (Saída Produção)</source>
        <translation>Product identification (production exit)</translation>
    </message>
    <message>
        <source>Limite Dias Futuro para Data Etiqueta</source>
        <translation>Future days limit for the label date</translation>
    </message>
    <message>
        <source>Desativar Controle de Peças Produzidas</source>
        <translation>Disable control of produced pieces</translation>
    </message>
    <message>
        <source>Permite Selecionar OP na Saída da Produção</source>
        <translation>Allows selecting the order at production exit</translation>
    </message>
    <message>
        <source>Data de Produção Igual a Data de Programação da O.P.</source>
        <translation>Production date equal to the order&apos;s scheduling date</translation>
    </message>
    <message>
        <source>Informar quantidade de peças na Pesagem Produção</source>
        <translation>Enter the piece count at production weighing</translation>
    </message>
    <message>
        <source>Possui Etapas de Fabricação</source>
        <translation>Has manufacturing steps</translation>
    </message>
    <message>
        <source>Permite Localizar O.P na Saída da Produção com Código de Barras</source>
        <translation>Allows locating the order at production exit by barcode</translation>
    </message>
    <message>
        <source>LayOut Etiqueta</source>
        <translation>Label layout</translation>
    </message>
    <message>
        <source>Utiliza Turno de Produção</source>
        <translation>Uses production shifts</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Reprocessamento</source>
        <translation>Reprocessing</translation>
    </message>
    <message>
        <source>Reclassificação</source>
        <translation>Reclassification</translation>
    </message>
    <message>
        <source>Permite manipular Data Impressão na Saída da Produção</source>
        <translation>Allows changing the print date at production exit</translation>
    </message>
    <message>
        <source>Ativar o controle de quantidade de etiquetas internas</source>
        <translation>Enable the internal label count control</translation>
    </message>
    <message>
        <source>Permite informar dias de validade nos itens a produzir na Ordem de Produção</source>
        <translation>Allows entering shelf-life days on the order&apos;s items to produce</translation>
    </message>
    <message>
        <source>Informar Lote Abate no Lançamento de Condenações</source>
        <translation>Enter the slaughter lot when recording condemnations</translation>
    </message>
    <message>
        <source>Obrigatório Recebimento da Produção - Checagem de caixas produzidas</source>
        <translation>Production receipt required - check of produced boxes</translation>
    </message>
    <message>
        <source>Utiliza Mix Corte</source>
        <translation>Uses cut mix</translation>
    </message>
    <message>
        <source>Permite Alterar &quot;Modificar Tara&quot; nos Itens a Produduzir</source>
        <translation>Allows changing &quot;Change tare&quot; on the items to produce</translation>
    </message>
    <message>
        <source>Forma Entrada Padrão</source>
        <translation>Default entry mode</translation>
    </message>
    <message>
        <source>Ativar processo de Entrada de Matéria-Prima (Pesagem/Leitor)</source>
        <translation>Enable raw-material entry (weighing/reader)</translation>
    </message>
    <message>
        <source>Produção Conjunta (Consumo de Matéria-Prima e Outros Insumos por Ordem de Produção)</source>
        <translation>Joint production (raw material and other inputs consumed per production order)</translation>
    </message>
    <message>
        <source>Data Início</source>
        <translation>Start date</translation>
    </message>
    <message>
        <source>Utiliza Unidade de Medida do Insumo Consumido</source>
        <translation>Uses the unit of measure of the consumed input</translation>
    </message>
    <message>
        <source>Gerar Matéria-Prima, conforme Ficha Técnica dos Produtos a Produzir</source>
        <translation>Generate raw material from the technical sheets of the products to produce</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Exibir quantidade Programada na Entrada de Produção</source>
        <translation>Show the scheduled quantity at production entry</translation>
    </message>
    <message>
        <source>Permitir Substituir Matéria Prima na Entrada de Produção</source>
        <translation>Allow replacing raw material at production entry</translation>
    </message>
    <message>
        <source>Bloqueia Matéria-Prima vencida na Entrada de Produção</source>
        <translation>Blocks expired raw material at production entry</translation>
    </message>
    <message>
        <source>Ativar validação Procedência da Matéria-Prima</source>
        <translation>Enable raw-material origin validation</translation>
    </message>
    <message>
        <source>Limite dias Data Abate</source>
        <translation>Slaughter date limit (days)</translation>
    </message>
    <message>
        <source>Obrigatório Informar Ordem de Recebimento na OP (Matéria-Prima)</source>
        <translation>Receiving order required on the production order (raw material)</translation>
    </message>
    <message>
        <source>Local Recebimento de Animais</source>
        <translation>Animal receiving place</translation>
    </message>
    <message>
        <source>Ativar controle de Consumo de Insumos</source>
        <translation>Enable input consumption control</translation>
    </message>
    <message>
        <source>Gerar Requisição Automática no Fechamento da OP</source>
        <translation>Generate an automatic requisition when the order closes</translation>
    </message>
    <message>
        <source>Utiliza Retorno de Matéria-Prima ao Estoque</source>
        <translation>Uses raw-material return to stock</translation>
    </message>
    <message>
        <source>Tipo de Movimento Entrada</source>
        <translation>Entry movement type</translation>
    </message>
    <message>
        <source>Ativar</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Permite usuário controlar a ativação na OP</source>
        <translation>Lets the user control the activation on the order</translation>
    </message>
    <message>
        <source>Comportamento Padrão</source>
        <translation>Default behaviour</translation>
    </message>
    <message>
        <source>Informar Lote Abate na Pesagem de Produção de Acordo com Exigências do Mercado Destino</source>
        <translation>Enter the slaughter lot at production weighing as the destination market requires</translation>
    </message>
    <message>
        <source>Permite Fechamento Parcial de Ordens de Produção (Produtos em Elaboração)</source>
        <translation>Allows partial closing of production orders (work in progress)</translation>
    </message>
    <message>
        <source>Utiliza API de Integração Corvinel</source>
        <translation>Uses the Corvinel integration API</translation>
    </message>
    <message>
        <source>Modo Operação</source>
        <translation>Operation mode</translation>
    </message>
    <message>
        <source>Utiliza Esteira Automatizada</source>
        <translation>Uses an automated conveyor</translation>
    </message>
    <message>
        <source>Esteira</source>
        <translation>Conveyor</translation>
    </message>
    <message>
        <source>Host Server Automação</source>
        <translation>Automation server host</translation>
    </message>
    <message>
        <source>Porta Automação</source>
        <translation>Automation port</translation>
    </message>
    <message>
        <source>Timeout Pesagem</source>
        <translation>Weighing timeout</translation>
    </message>
    <message>
        <source>Modelo Pré-Etiqueta Produto</source>
        <translation>Product pre-label layout</translation>
    </message>
    <message>
        <source>Modelo Pré-Etiqueta Quantidade</source>
        <translation>Quantity pre-label layout</translation>
    </message>
    <message>
        <source>Modelo Etiqueta de Erro</source>
        <translation>Error label layout</translation>
    </message>
    <message>
        <source>Imprimir Etiqueta de Erro</source>
        <translation>Print error label</translation>
    </message>
    <message>
        <source>Automatizar Leitura de Pré-Etiqueta na Saída de Produção</source>
        <translation>Automate pre-label reading at production exit</translation>
    </message>
    <message>
        <source>Utilizar Quantidade de Peças na Pré-Etiquetade Produto</source>
        <translation>Use the piece count on the product pre-label</translation>
    </message>
    <message>
        <source>Utilizar Etiqueta de Quantidade de Peças</source>
        <translation>Use the piece-count label</translation>
    </message>
    <message>
        <source>Utilizar ID Alfanumérico na Pré-Etiqueta</source>
        <translation>Use an alphanumeric ID on the pre-label</translation>
    </message>
    <message>
        <source>Código Linha</source>
        <translation>Line code</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company name</translation>
    </message>
</context>
<context>
    <name>velta::production_line::LinhaDetalhe</name>
    <message>
        <source>Atenção! Para existir uma pesagem de saída marcada como Automática, é necessário ter um processo seguinte agrupado, cuja a Pesagem de Entrada seja Automática.</source>
        <translation>Attention! An exit weighing marked as automatic needs a following grouped process whose entry weighing is automatic.</translation>
    </message>
</context>
<context>
    <name>velta::production_line::LinhaRules</name>
    <message>
        <source>Endereço Almoxarifado não cadastrado ou não pertence ao Almoxarifado informado</source>
        <translation>Warehouse address not registered or not in the warehouse given</translation>
    </message>
    <message>
        <source>É Necessário informar o Código Fábrica!</source>
        <translation>The factory code is required!</translation>
    </message>
    <message>
        <source>É Necessário informar os Dias de duração da Produção!</source>
        <translation>The production duration in days is required!</translation>
    </message>
    <message>
        <source>É Necessário informar o Limite Dias Futuro para Data Etiqueta!</source>
        <translation>The future days limit for the label date is required!</translation>
    </message>
    <message>
        <source>É Necessário informar o Limite Dias Reabertura Produção!</source>
        <translation>The production reopening limit is required!</translation>
    </message>
    <message>
        <source>Atenção! Não é possível desmarcar opção para informar a quantidade de peças na pesagem da produção quando Controle de Lote Abate na OP estiver ativado!</source>
        <translation>Attention! The piece count at production weighing cannot be turned off while slaughter-lot control on the order is enabled!</translation>
    </message>
    <message>
        <source>É necessário Informar o Tipo de Movimentação de Entrada do Estoque, (Retorno de Materiais)! </source>
        <translation>The stock entry movement type (return of materials) is required! </translation>
    </message>
    <message>
        <source>Atenção! Caso Marcado o campo &quot;Permite Localizar O.P na Saída da Produção com Código de Barras&quot;, é Obrigatório informar o Layout de Etiqueta!</source>
        <translation>Attention! When &quot;Allows locating the order at production exit by barcode&quot; is checked, the label layout is required!</translation>
    </message>
    <message>
        <source>O parâmetro Gerar Matéria-Prima, conforme Ficha Técnica dos Produtos a Produzir está marcado, portanto é obrigatório informar o Número do Lote. Por favor verifique.</source>
        <translation>Generate raw material from the technical sheets of the products to produce is checked, so the lot number is required. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Lote não localizado. Por favor verfique.</source>
        <translation>ATTENTION! Lot not found. Please check.</translation>
    </message>
    <message>
        <source>O parâmetro Gerar Matéria-Prima, conforme Ficha Técnica dos Produtos a Produzir está marcado, portanto é obrigatório informar a Procedência. Por favor verifique.</source>
        <translation>Generate raw material from the technical sheets of the products to produce is checked, so the origin is required. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Procedencia não localizada. Por favor verfique.</source>
        <translation>ATTENTION! Origin not found. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Esta Linha de Produção já possui O.P com produção conjunta.</source>
        <translation>ATTENTION! This production line already has a production order with joint production.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Informe a Data Início da Produção Conjunta.</source>
        <translation>ATTENTION! Enter the start date of joint production.</translation>
    </message>
</context>
<context>
    <name>velta::production_line::ProcessosLinha</name>
    <message>
        <source>Atenção! É obrigatório informar uma sequência!</source>
        <translation>Attention! A sequence is required!</translation>
    </message>
    <message>
        <source>Atenção! É obrigatório informar um Processo!</source>
        <translation>Attention! A process is required!</translation>
    </message>
    <message>
        <source>Atenção! O campo Agrupar deve ser preenchido!</source>
        <translation>Attention! The Group field must be filled in!</translation>
    </message>
    <message>
        <source>Atenção! Este processo já está cadastrado para esta linha de produção!</source>
        <translation>Attention! This process is already registered for this production line!</translation>
    </message>
</context>
<context>
    <name>velta::production_line::ProdutosTerminal</name>
    <message>
        <source>Estação não cadastrada no Sistema ou já cadastrada para este processo!</source>
        <translation>Station not registered in the system or already registered for this process!</translation>
    </message>
</context>
<context>
    <name>velta::production_line::Suppliers</name>
    <message>
        <source>Conexão Balança/Leitor Serial</source>
        <translation>Serial scale/reader connection</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>velta::production_line::TF_LinhaProducao</name>
    <message>
        <source>Linha de Produção</source>
        <translation>Production line</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
</context>
<context>
    <name>velta::production_line::TF_LinhaProducaoDetalhe</name>
    <message>
        <source>Detalhes Linha de Produção</source>
        <translation>Production line details</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Cost object</translation>
    </message>
    <message>
        <source>Almoxarifado Produção</source>
        <translation>Production warehouse</translation>
    </message>
    <message>
        <source>Endereço Almoxarifado</source>
        <translation>Warehouse address</translation>
    </message>
    <message>
        <source>S.I.F.</source>
        <translation>S.I.F.</translation>
    </message>
    <message>
        <source>Dias de duração da Produção</source>
        <translation>Production duration in days</translation>
    </message>
    <message>
        <source>Limite Dias Reabertura Produção</source>
        <translation>Production reopening limit (days)</translation>
    </message>
    <message>
        <source>Local de Produção</source>
        <translation>Production place</translation>
    </message>
    <message>
        <source>Código Fábrica (uso código barras)</source>
        <translation>Factory code (used in barcodes)</translation>
    </message>
    <message>
        <source>Limite Dias Futuro para Data Etiqueta</source>
        <translation>Future days limit for the label date</translation>
    </message>
    <message>
        <source>LayOut Etiqueta</source>
        <translation>Label layout</translation>
    </message>
    <message>
        <source>Número do Lote</source>
        <translation>Lot number</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Limite dias Data Abate</source>
        <translation>Slaughter date limit (days)</translation>
    </message>
    <message>
        <source>Local Recebimento de Animais</source>
        <translation>Animal receiving place</translation>
    </message>
    <message>
        <source>Tipo Movimentação</source>
        <translation>Movement type</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger account</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Caso a Conta Contábil não seja informada aqui o sistema utilizará as definições de contabilização dentro do grupo do material</source>
        <translation>When no ledger account is given here, the system uses the posting settings of the material&apos;s group</translation>
    </message>
    <message>
        <source>Tipo de Movimento Entrada</source>
        <translation>Entry movement type</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>API</source>
        <translation>API</translation>
    </message>
    <message>
        <source>Esteira</source>
        <translation>Conveyor</translation>
    </message>
    <message>
        <source>Host Server Automação</source>
        <translation>Automation server host</translation>
    </message>
    <message>
        <source>Porta Automação</source>
        <translation>Automation port</translation>
    </message>
    <message>
        <source>Modelo Pré-Etiqueta Produto</source>
        <translation>Product pre-label layout</translation>
    </message>
    <message>
        <source>Modelo Pré-Etiqueta Quantidade</source>
        <translation>Quantity pre-label layout</translation>
    </message>
    <message>
        <source>Modelo Etiqueta de Erro</source>
        <translation>Error label layout</translation>
    </message>
    <message>
        <source>Código Linha</source>
        <translation>Line code</translation>
    </message>
    <message>
        <source>Timeout Ping</source>
        <translation>Ping timeout</translation>
    </message>
    <message>
        <source>Timeout Pesagem</source>
        <translation>Weighing timeout</translation>
    </message>
    <message>
        <source>Milisegundos</source>
        <translation>Milliseconds</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Matéria-Prima/Insumos</source>
        <translation>Raw material/Inputs</translation>
    </message>
    <message>
        <source>Processos de Produção</source>
        <translation>Production processes</translation>
    </message>
    <message>
        <source>Controle de Lote Abate na OP</source>
        <translation>Slaughter lot control on the order</translation>
    </message>
    <message>
        <source>Usuários</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Contabilidade</source>
        <translation>Accounting</translation>
    </message>
    <message>
        <source>Indicadores</source>
        <translation>Indicators</translation>
    </message>
    <message>
        <source>API Integração</source>
        <translation>Integration API</translation>
    </message>
    <message>
        <source>Automação</source>
        <translation>Automation</translation>
    </message>
    <message>
        <source>Tipo Processo</source>
        <translation>Process type</translation>
    </message>
    <message>
        <source>Desossa</source>
        <translation>Deboning</translation>
    </message>
    <message>
        <source>Abate/Miúdos</source>
        <translation>Slaughter/Offal</translation>
    </message>
    <message>
        <source>Tendal</source>
        <translation>Hanging</translation>
    </message>
    <message>
        <source>Industrializado</source>
        <translation>Processed</translation>
    </message>
    <message>
        <source>Beneficiamento Externo</source>
        <translation>External processing</translation>
    </message>
    <message>
        <source>Tipo Abate</source>
        <translation>Slaughter type</translation>
    </message>
    <message>
        <source>Bovinos</source>
        <translation>Cattle</translation>
    </message>
    <message>
        <source>Suínos</source>
        <translation>Pigs</translation>
    </message>
    <message>
        <source>Data Encerramento Produção</source>
        <translation>Production closing date</translation>
    </message>
    <message>
        <source>Igual Data Última Movimentação</source>
        <translation>Equal to the last movement date</translation>
    </message>
    <message>
        <source>Maior ou Igual Data Última Movimentação</source>
        <translation>On or after the last movement date</translation>
    </message>
    <message>
        <source>Identif. Produto (Saída Produção)</source>
        <translation>Product identification (production exit)</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Código de Barras EAN</source>
        <translation>EAN barcode</translation>
    </message>
    <message>
        <source>Forma Entrada Padrão</source>
        <translation>Default entry mode</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Leitor e Balança</source>
        <translation>Reader and scale</translation>
    </message>
    <message>
        <source>Comportamento Padrão</source>
        <translation>Default behaviour</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativo</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Executa Operação</source>
        <translation>Runs operation</translation>
    </message>
    <message>
        <source>Insumos</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Modo Operação</source>
        <translation>Operation mode</translation>
    </message>
    <message>
        <source>Mão de Obra (M.O)</source>
        <translation>Labour</translation>
    </message>
    <message>
        <source>Custos Indiretos (C.I.F)</source>
        <translation>Overheads</translation>
    </message>
    <message>
        <source>Produto Acabado</source>
        <translation>Finished goods</translation>
    </message>
    <message>
        <source>Produção em Elaboração</source>
        <translation>Work in progress</translation>
    </message>
    <message>
        <source>Inclui Processo Produção</source>
        <translation>Add production process</translation>
    </message>
    <message>
        <source>Exclui Processo Produção</source>
        <translation>Delete production process</translation>
    </message>
    <message>
        <source>Altera Processo Produção</source>
        <translation>Change production process</translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Inclui Indicadores</source>
        <translation>Add indicators</translation>
    </message>
    <message>
        <source>Exclui Indicador</source>
        <translation>Delete indicator</translation>
    </message>
    <message>
        <source>Altera Indicadores</source>
        <translation>Change indicators</translation>
    </message>
    <message>
        <source>Estações de Trabalho Utilizadas no Processo</source>
        <translation>Workstations used in the process</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Imprimir Etiqueta</source>
        <translation>Print label</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Production order</translation>
    </message>
    <message>
        <source>Análise Resultado</source>
        <translation>Result analysis</translation>
    </message>
    <message>
        <source>Custeio</source>
        <translation>Costing</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Saída</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Agrupar</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Cód.</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Estação Trabalho</source>
        <translation>Workstation</translation>
    </message>
    <message>
        <source>Nome Computador</source>
        <translation>Computer name</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Conta Débito</source>
        <translation>Debit account</translation>
    </message>
    <message>
        <source>Indicador</source>
        <translation>Indicator</translation>
    </message>
    <message>
        <source>Inclui Usuário</source>
        <translation>Add user</translation>
    </message>
    <message>
        <source>Exclui Usuário</source>
        <translation>Delete user</translation>
    </message>
    <message>
        <source>Gerenciar Integração</source>
        <translation>Manage integration</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>1º</source>
        <translation>1st</translation>
    </message>
    <message>
        <source>2º</source>
        <translation>2nd</translation>
    </message>
    <message>
        <source>3º</source>
        <translation>3rd</translation>
    </message>
    <message>
        <source>4º</source>
        <translation>4th</translation>
    </message>
    <message>
        <source>Operacional</source>
        <translation>Operational</translation>
    </message>
    <message>
        <source>Gerencial</source>
        <translation>Manager</translation>
    </message>
    <message>
        <source>Visualizar</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>O layout com os dados da linha</source>
        <translation>The layout with the line's data</translation>
    </message>
    <message>
        <source>Informe o layout da etiqueta.</source>
        <translation>Enter the label layout.</translation>
    </message>
</context>
<context>
    <name>velta::production_line::TF_LinhaProducaoDetalheIndicadores</name>
    <message>
        <source>Detalhes Linha de Produção - Indicadores</source>
        <translation>Production line details - Indicators</translation>
    </message>
    <message>
        <source>Indicador</source>
        <translation>Indicator</translation>
    </message>
    <message>
        <source>Inclui Item Indicador</source>
        <translation>Add indicator item</translation>
    </message>
    <message>
        <source>Exclui Item Indicador</source>
        <translation>Delete indicator item</translation>
    </message>
    <message>
        <source>Altera Item Indicador</source>
        <translation>Change indicator item</translation>
    </message>
    <message>
        <source>Limite Inferior</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>Faixa Inicial</source>
        <translation>Range start</translation>
    </message>
    <message>
        <source>Faixa Final</source>
        <translation>Range end</translation>
    </message>
    <message>
        <source>Cor</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Segmento</source>
        <translation>Segment</translation>
    </message>
</context>
<context>
    <name>velta::production_line::TF_LinhaProducaoDetalheIndicadoresItens</name>
    <message>
        <source>Detalhes Linha de Produção - Indicadores Itens</source>
        <translation>Production line details - Indicator items</translation>
    </message>
    <message>
        <source>Segmento</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Limite Inferior</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>Faixa Inicial</source>
        <translation>Range start</translation>
    </message>
    <message>
        <source>Faixa Final</source>
        <translation>Range end</translation>
    </message>
    <message>
        <source>Cor</source>
        <translation>Colour</translation>
    </message>
</context>
<context>
    <name>velta::production_line::TF_LinhaProducaoDetalheInsumos</name>
    <message>
        <source>Linha Produção Insumos</source>
        <translation>Production line inputs</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Conta Débito</source>
        <translation>Debit account</translation>
    </message>
</context>
<context>
    <name>velta::production_line::TF_LinhaProducaoDetalheProcesso</name>
    <message>
        <source>Linha de Produção Detalhe Processos Produção</source>
        <translation>Production line - Production process details</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Pesagem Entrada</source>
        <translation>Entry weighing</translation>
    </message>
    <message>
        <source>Pesagem Saída</source>
        <translation>Exit weighing</translation>
    </message>
    <message>
        <source>Agrupar</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Imprimir Etiqueta</source>
        <translation>Print label</translation>
    </message>
    <message>
        <source>Custeio - Análise Resultado</source>
        <translation>Costing - Result analysis</translation>
    </message>
    <message>
        <source>Estação de Trabalho Utilizadas no Processo</source>
        <translation>Workstations used in the process</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Saída</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Incluir terminais de entrada</source>
        <translation>Add entry stations</translation>
    </message>
    <message>
        <source>Incluir terminais de saída</source>
        <translation>Add exit stations</translation>
    </message>
    <message>
        <source>Excluir terminais de entrada</source>
        <translation>Delete entry stations</translation>
    </message>
    <message>
        <source>Excluir terminais de saída</source>
        <translation>Delete exit stations</translation>
    </message>
    <message>
        <source>Altera Terminal</source>
        <translation>Change station</translation>
    </message>
    <message>
        <source>Produtos Relacionados</source>
        <translation>Related products</translation>
    </message>
    <message>
        <source>Cód.</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Estação Trabalho</source>
        <translation>Workstation</translation>
    </message>
    <message>
        <source>Nome Computador</source>
        <translation>Computer name</translation>
    </message>
    <message>
        <source>Deseja excluir o(s) registro(s) selecionado(s)?</source>
        <translation>Delete the selected record(s)?</translation>
    </message>
</context>
<context>
    <name>velta::production_line::TF_LinhaProducaoDetalheProcessoTerminal</name>
    <message>
        <source>Detalhes Estação de Trabalho</source>
        <translation>Workstation details</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Estação Trabalho</source>
        <translation>Workstation</translation>
    </message>
    <message>
        <source>Nome Computador</source>
        <translation>Computer name</translation>
    </message>
    <message>
        <source>Incluir Produtos</source>
        <translation>Add products</translation>
    </message>
    <message>
        <source>Excluir Produtos</source>
        <translation>Delete products</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Deseja excluir o(s) registro(s) selecionado(s)?</source>
        <translation>Delete the selected record(s)?</translation>
    </message>
</context>
<context>
    <name>velta::production_line::UsuariosLinha</name>
    <message>
        <source>Deseja excluir o Registro?</source>
        <translation>Delete the record?</translation>
    </message>
</context>
<context>
    <name>velta::ui::DialogService</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <source>Sim p/ &amp;Todos</source>
        <translation>Yes to &amp;All</translation>
    </message>
    <message>
        <source>Não p/ T&amp;odos</source>
        <translation>No to A&amp;ll</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>velta::ui::DataControls</name>
    <message>
        <source>O valor digitado contém um caractere nulo, que não pode ser gravado. Apague-o e digite o valor novamente.</source>
        <translation>The value typed holds a null character, which cannot be stored. Delete it and type the value again.</translation>
    </message>
</context>
<context>
    <name>velta::ui::DisplayFormat</name>
    <message>
        <source>O campo %1 contém o que o banco de dados não pode gravar: %2. Apague ou troque esses caracteres.</source>
        <translation>The field %1 holds what the database cannot store: %2. Delete or replace those characters.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; is not a valid whole number</translation>
    </message>
    <message>
        <source>&apos;%1&apos; é grande demais para este campo</source>
        <translation>&apos;%1&apos; is too large for this field</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; is not a valid number</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
    <message>
        <source>&apos;%1&apos; está fora do que este campo guarda (de %2 a %3)</source>
        <translation>&apos;%1&apos; is beyond what this field holds (from %2 to %3)</translation>
    </message>
    <message>
        <source>O texto digitado tem %1 caracteres; este campo guarda no máximo %2</source>
        <translation>The text typed has %1 characters; this field holds at most %2</translation>
    </message>
</context>
<context>
    <name>velta::labels::LabelContext</name>
    <message>
        <source>O banco de dados não pôde ser alcançado (reinício do servidor ou falha da rede).</source>
        <translation>The database could not be reached (a server restart or a network failure).</translation>
    </message>
    <message>
        <source>A caixa %1 (lote de entrada %2) aguarda o cancelamento (motivo: %3): o banco de dados não responde; o cancelamento será concluído assim que ele voltar.</source>
        <translation>Box %1 (entry lot %2) awaits its cancellation (motive: %3): the database does not answer; the cancellation will be completed as soon as it is back.</translation>
    </message>
    <message>
        <source>A marca de segunda via da caixa %1 aguarda a retirada: o banco de dados não responde; ela será retirada assim que ele voltar.</source>
        <translation>The second-copy mark of box %1 waits to be taken back: the database does not answer; it will be taken back as soon as it is back.</translation>
    </message>
    <message>
        <source>Etiqueta não impressa: o Layout Etiqueta (%1) não tem modelo para a resolução de impressora &quot;%2&quot; desta estação; nada foi enviado à impressora.</source>
        <translation>Label not printed: label layout (%1) has no template for this workstation&apos;s printer resolution &quot;%2&quot;; nothing was sent to the printer.</translation>
    </message>
    <message>
        <source>Etiqueta não impressa: a consulta do Layout Etiqueta (%1) não trouxe nenhuma linha; nada foi enviado à impressora.</source>
        <translation>Label not printed: the query of label layout (%1) returned no row; nothing was sent to the printer.</translation>
    </message>
    <message>
        <source>Etiqueta não impressa: o programa do Layout Etiqueta (%1) ficou vazio; nada foi enviado à impressora.</source>
        <translation>Label not printed: the program of label layout (%1) came out empty; nothing was sent to the printer.</translation>
    </message>
    <message>
        <source>A etiqueta da caixa %1 não foi impressa: %2</source>
        <translation>The label of box %1 was not printed: %2</translation>
    </message>
    <message>
        <source>Caixa %1: </source>
        <translation>Box %1: </translation>
    </message>
    <message>
        <source>O disco está cheio.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>O sistema de arquivos é somente leitura.</source>
        <translation>The file system is read-only.</translation>
    </message>
    <message>
        <source>A pasta do arquivo não existe.</source>
        <translation>The file&apos;s folder does not exist.</translation>
    </message>
    <message>
        <source>O trabalho %1 está retido na fila %2.</source>
        <translation>Job %1 is held in queue %2.</translation>
    </message>
    <message>
        <source>A fila %1 está parada: %2</source>
        <translation>Queue %1 is stopped: %2</translation>
    </message>
    <message>
        <source>O trabalho %1 ainda não saiu da fila %2.</source>
        <translation>Job %1 has not left queue %2 yet.</translation>
    </message>
</context>
</TS>
