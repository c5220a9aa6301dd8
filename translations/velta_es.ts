<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>velta::api::CorvinelApiContingencia</name>
    <message>
        <source>Informe o motivo de contingência!</source>
        <translation>¡Informe el motivo de la contingencia!</translation>
    </message>
    <message>
        <source>Operação Relizada com Sucesso!</source>
        <translation>¡Operación realizada con éxito!</translation>
    </message>
    <message>
        <source>Não foi possível ativar o modo Online, existe %1 log pendente</source>
        <translation>No fue posible activar el modo Online, existe %1 log pendiente</translation>
    </message>
    <message>
        <source>Não foi possível ativar o modo Online, existem %1 logs pendentes</source>
        <translation>No fue posible activar el modo Online, existen %1 logs pendientes</translation>
    </message>
</context>
<context>
    <name>velta::api::Screens</name>
    <message>
        <source>Linha de produção %1 não encontrada!</source>
        <translation>¡Línea de producción %1 no encontrada!</translation>
    </message>
</context>
<context>
    <name>velta::api::TF_LinhaProducaoDetalheCorvinelAPIContingencia</name>
    <message>
        <source>Corvinel API - Contingência</source>
        <translation>Corvinel API - Contingencia</translation>
    </message>
    <message>
        <source>Motivo da contingência</source>
        <translation>Motivo de la contingencia</translation>
    </message>
    <message>
        <source>Logs Pendentes</source>
        <translation>Logs Pendientes</translation>
    </message>
    <message>
        <source>Mensagem Retorno</source>
        <translation>Mensaje de Retorno</translation>
    </message>
    <message>
        <source>JSON (Enviado)</source>
        <translation>JSON (Enviado)</translation>
    </message>
    <message>
        <source>JSON (Retorno)</source>
        <translation>JSON (Retorno)</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Data/Hora do envio</source>
        <translation>Fecha/Hora del envío</translation>
    </message>
    <message>
        <source>Identificador</source>
        <translation>Identificador</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Linha de produção: %1</source>
        <translation>Línea de producción: %1</translation>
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
        <translation>Activar Modo Online</translation>
    </message>
    <message>
        <source>Ativar Modo Offline</source>
        <translation>Activar Modo Offline</translation>
    </message>
    <message>
        <source>%v de %m</source>
        <translation>%v de %m</translation>
    </message>
    <message>
        <source>Nenhum log pendente</source>
        <translation>Ningún log pendiente</translation>
    </message>
</context>
<context>
    <name>velta::api::tCorvinelApi</name>
    <message>
        <source>O usuário da CorvinelAPI não pode conter &quot;:&quot;. Por favor verifique</source>
        <translation>El usuario de la CorvinelAPI no puede contener &quot;:&quot;. Por favor verifique</translation>
    </message>
    <message>
        <source>O usuário e a senha da CorvinelAPI não podem conter quebras de linha. Por favor verifique</source>
        <translation>El usuario y la contraseña de la CorvinelAPI no pueden contener saltos de línea. Por favor verifique</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; no es una fecha válida</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número válido</source>
        <translation>&apos;%1&apos; no es un número válido</translation>
    </message>
    <message>
        <source>Porta de comunicação não detectada na url CorvinelAPI&quot; Por favor verifique</source>
        <translation>Puerto de comunicación no detectado en la url CorvinelAPI&quot; Por favor verifique</translation>
    </message>
    <message>
        <source>Recurso %1 não parametrizado na CorvinelAPI! Por forvor verifique</source>
        <translation>¡Recurso %1 no parametrizado en la CorvinelAPI! Por favor verifique</translation>
    </message>
    <message>
        <source>Erro na requisição</source>
        <translation>Error en la solicitud</translation>
    </message>
    <message>
        <source>Ordem de Compra Integração não Informada!</source>
        <translation>¡Orden de Compra de Integración no informada!</translation>
    </message>
    <message>
        <source>Resposta da API maior que o limite de %1 bytes</source>
        <translation>Respuesta de la API mayor que el límite de %1 bytes</translation>
    </message>
    <message>
        <source>Resposta da API com mais de %1 níveis de aninhamento</source>
        <translation>Respuesta de la API con más de %1 niveles de anidamiento</translation>
    </message>
</context>
<context>
    <name>velta::forms::LookupDialog</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unid</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Número do Lote</source>
        <translation>Número de Lote</translation>
    </message>
    <message>
        <source>Nome Computador</source>
        <translation>Nombre Computadora</translation>
    </message>
    <message>
        <source>Modificar Tara</source>
        <translation>Modificar Tara</translation>
    </message>
    <message>
        <source>Inativo</source>
        <translation>Inactivo</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Estação</source>
        <translation>Estación</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Código família</source>
        <translation>Código familia</translation>
    </message>
    <message>
        <source>Código Grupo</source>
        <translation>Código Grupo</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edita</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Edita el registro actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Borra el registro actual</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>En&amp;contra</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Búsqueda</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime el informe de verificación</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_FiltroGlobal2</name>
    <message>
        <source>E/OU</source>
        <translation>Y/O</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Inserir</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de selección</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>¡Fecha inválida!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Formato válido: DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el criterio de selección!</translation>
    </message>
    <message>
        <source>O valor do critério contém um caractere nulo, que não pode ser pesquisado. Apague-o e digite o valor novamente.</source>
        <translation>El valor del criterio contiene un carácter nulo, que no se puede buscar. Bórrelo y escriba el valor de nuevo.</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un título&gt;</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>¡Indique una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot;!</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Total:,0</source>
        <translation>Total:,0</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Lista de inconsistencias de contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Velta - Sistemas Corporativos - RB</source>
        <translation>Velta - Sistemas Corporativos - RB</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_Relatorio_Default5</name>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Salvar &amp;PDF</source>
        <translation>Guardar &amp;PDF</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Salvar PDF</source>
        <translation>Guardar PDF</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del informe</translation>
    </message>
    <message>
        <source> VELTA - Sistemas Corporativos</source>
        <translation> VELTA - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
    <message>
        <source>&amp;Reduzir</source>
        <translation>&amp;Reducir</translation>
    </message>
    <message>
        <source>&amp;Ampliar</source>
        <translation>&amp;Ampliar</translation>
    </message>
    <message>
        <source>&amp;Largura da página</source>
        <translation>A&amp;ncho de página</translation>
    </message>
    <message>
        <source>Pá&amp;gina inteira</source>
        <translation>Página &amp;entera</translation>
    </message>
</context>
<context>
    <name>velta::forms::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>velta::frame::Library</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del equipo local.</translation>
    </message>
</context>
<context>
    <name>velta::frame::ScreenRegistry</name>
    <message>
        <source>A tela %1 ainda não está disponível nesta versão da biblioteca.</source>
        <translation>La pantalla %1 aún no está disponible en esta versión de la biblioteca.</translation>
    </message>
</context>
<context>
    <name>velta::frame::TF_Erro</name>
    <message>
        <source>O banco de dados não pôde ser alcançado (reinício do servidor ou falha da rede); a operação não foi concluída.</source>
        <translation>No se pudo alcanzar la base de datos (reinicio del servidor o falla de la red); la operación no se completó.</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>velta::frame::TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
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
        <translation>La etiqueta se envió a la impresora %1, pero la impresora no confirmó la impresión.</translation>
    </message>
    <message>
        <source>A etiqueta %1 foi enviada à impressora %2, mas a impressora não confirmou a impressão.</source>
        <translation>La etiqueta %1 se envió a la impresora %2, pero la impresora no confirmó la impresión.</translation>
    </message>
    <message>
        <source>As etiquetas %1 foram enviadas à impressora %2, mas a impressora não confirmou a impressão.</source>
        <translation>Las etiquetas %1 se enviaron a la impresora %2, pero la impresora no confirmó la impresión.</translation>
    </message>
    <message>
        <source>Verifique na impressora se a etiqueta saiu antes de imprimi-la novamente.</source>
        <translation>Compruebe en la impresora si la etiqueta salió antes de imprimirla de nuevo.</translation>
    </message>
</context>
<context>
    <name>velta::labels::PrinterStatus</name>
    <message>
        <source>A impressora está sem papel.</source>
        <translation>La impresora está sin papel.</translation>
    </message>
    <message>
        <source>A impressora está sem fita.</source>
        <translation>La impresora está sin cinta.</translation>
    </message>
    <message>
        <source>A cabeça de impressão está aberta.</source>
        <translation>El cabezal de impresión está abierto.</translation>
    </message>
    <message>
        <source>A impressora está em pausa.</source>
        <translation>La impresora está en pausa.</translation>
    </message>
    <message>
        <source>A memória de recepção da impressora está cheia.</source>
        <translation>La memoria de recepción de la impresora está llena.</translation>
    </message>
    <message>
        <source>A impressora perdeu a sua configuração (memória corrompida).</source>
        <translation>La impresora perdió su configuración (memoria dañada).</translation>
    </message>
    <message>
        <source>A temperatura da cabeça de impressão está fora da faixa.</source>
        <translation>La temperatura del cabezal de impresión está fuera de rango.</translation>
    </message>
    <message>
        <source>A impressora não responde.</source>
        <translation>La impresora no responde.</translation>
    </message>
    <message>
        <source>A impressora respondeu com um status inválido.</source>
        <translation>La impresora respondió con un estado inválido.</translation>
    </message>
    <message>
        <source>A impressora não processou a etiqueta.</source>
        <translation>La impresora no procesó la etiqueta.</translation>
    </message>
    <message>
        <source>Não foi possível conectar à impressora.</source>
        <translation>No fue posible conectarse a la impresora.</translation>
    </message>
    <message>
        <source>Sem papel</source>
        <translation>Sin papel</translation>
    </message>
    <message>
        <source>Sem fita</source>
        <translation>Sin cinta</translation>
    </message>
    <message>
        <source>Cabeça aberta</source>
        <translation>Cabezal abierto</translation>
    </message>
    <message>
        <source>Em pausa</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Memória cheia</source>
        <translation>Memoria llena</translation>
    </message>
    <message>
        <source>Memória corrompida</source>
        <translation>Memoria dañada</translation>
    </message>
    <message>
        <source>Temperatura da cabeça</source>
        <translation>Temperatura del cabezal</translation>
    </message>
    <message>
        <source>Pronta</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>Não responde</source>
        <translation>No responde</translation>
    </message>
    <message>
        <source>Status inválido</source>
        <translation>Estado inválido</translation>
    </message>
    <message>
        <source>Não processou a etiqueta</source>
        <translation>No procesó la etiqueta</translation>
    </message>
    <message>
        <source>Sem conexão</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Consulta desligada</source>
        <translation>Consulta desactivada</translation>
    </message>
</context>
<context>
    <name>velta::label_preview::TF_VisualizaEtiqueta</name>
    <message>
        <source>Etiqueta </source>
        <translation>Etiqueta </translation>
    </message>
    <message>
        <source> de %1</source>
        <translation> de %1</translation>
    </message>
    <message>
        <source>Não desenhado</source>
        <translation>No dibujado</translation>
    </message>
    <message>
        <source>Tudo foi desenhado.</source>
        <translation>Todo fue dibujado.</translation>
    </message>
    <message>
        <source>Salvar PDF</source>
        <translation>Guardar PDF</translation>
    </message>
    <message>
        <source>Salvar PNG</source>
        <translation>Guardar PNG</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Visualizar Etiqueta</source>
        <translation>Ver etiqueta</translation>
    </message>
    <message>
        <source>Visualizar Etiqueta - %1</source>
        <translation>Ver etiqueta - %1</translation>
    </message>
    <message>
        <source>O programa não tem etiquetas (^XA...^XZ).</source>
        <translation>El programa no tiene etiquetas (^XA...^XZ).</translation>
    </message>
    <message numerus="yes">
        <source>%1 x %2 mm, %3 pontos/mm, %n cópia(s)</source>
        <translation>
            <numerusform>%1 x %2 mm, %3 puntos/mm, %n copia</numerusform>
            <numerusform>%1 x %2 mm, %3 puntos/mm, %n copias</numerusform>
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
        <translation>Problemas en los códigos GS1</translation>
    </message>
    <message>
        <source>Configurações sem efeito no desenho</source>
        <translation>Configuraciones sin efecto en el dibujo</translation>
    </message>
    <message numerus="yes">
        <source>A visualização não desenhou o programa inteiro (%1): %2 de %n formato(s) desenhado(s); o resto está em &quot;Não desenhado&quot;.</source>
        <translation>
            <numerusform>La vista previa no dibujó el programa entero (%1): %2 de %n formato dibujado; el resto está en &quot;No dibujado&quot;.</numerusform>
            <numerusform>La vista previa no dibujó el programa entero (%1): %2 de %n formatos dibujados; el resto está en &quot;No dibujado&quot;.</numerusform>
        </translation>
    </message>
    <message>
        <source>PDF gravado em &quot;%1&quot;.</source>
        <translation>PDF guardado en &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>PNG gravado em &quot;%1&quot;.</source>
        <translation>PNG guardado en &quot;%1&quot;.</translation>
    </message>
    <message numerus="yes">
        <source>%n arquivo(s) PNG gravado(s), de &quot;%1&quot; a &quot;%2&quot;.</source>
        <translation>
            <numerusform>%n archivo PNG guardado, de &quot;%1&quot; a &quot;%2&quot;.</numerusform>
            <numerusform>%n archivos PNG guardados, de &quot;%1&quot; a &quot;%2&quot;.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velta::prelabels::EmissaoPreEtiquetas</name>
    <message>
        <source>Impressora: %1</source>
        <translation>Impresora: %1</translation>
    </message>
    <message>
        <source>Etiquetas: %1</source>
        <translation>Etiquetas: %1</translation>
    </message>
    <message>
        <source>As pré-etiquetas %1 não foram entregues à impressão e não puderam ser excluídas: %2</source>
        <translation>Las preetiquetas %1 no se entregaron a la impresión y no se pudieron eliminar: %2</translation>
    </message>
    <message>
        <source>As pré-etiquetas %1 não foram impressas; imprima-as novamente pelo número.</source>
        <translation>Las preetiquetas %1 no se imprimieron; imprímalas de nuevo por el número.</translation>
    </message>
    <message>
        <source>Entregues à impressão: %1; impressas: %2; sem confirmação: %3; não impressas: %4.</source>
        <translation>Entregadas a la impresión: %1; impresas: %2; sin confirmación: %3; no impresas: %4.</translation>
    </message>
    <message>
        <source>Layout (%1) encontra-se Inativo! Alterar o layout no Produto Origem para prosseguir com a copia!</source>
        <translation>¡El layout (%1) está inactivo! Cambie el layout en el producto de origen para continuar con la copia.</translation>
    </message>
    <message>
        <source>Deseja enviar os dados para impressora?</source>
        <translation>¿Desea enviar los datos a la impresora?</translation>
    </message>
    <message>
        <source>Impressão finalizada</source>
        <translation>Impresión finalizada</translation>
    </message>
    <message>
        <source>As pré-etiquetas %1 não foram impressas e não puderam ser excluídas: %2</source>
        <translation>Las pre-etiquetas %1 no fueron impresas y no pudieron ser eliminadas: %2</translation>
    </message>
    <message>
        <source>As pré-etiquetas %1 não foram impressas e foram excluídas.</source>
        <translation>Las pre-etiquetas %1 no fueron impresas y fueron eliminadas.</translation>
    </message>
</context>
<context>
    <name>velta::prelabels::TF_PreEtiqueta</name>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Sobra</source>
        <translation>Sobrante</translation>
    </message>
    <message>
        <source>Geradas Hoje</source>
        <translation>Generadas hoy</translation>
    </message>
    <message>
        <source>Consumidas</source>
        <translation>Consumidas</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Pré Etiqueta</source>
        <translation>Preetiqueta</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Etiqueta Produto</source>
        <translation>Etiqueta producto</translation>
    </message>
    <message>
        <source>Etiqueta Quantidade</source>
        <translation>Etiqueta cantidad</translation>
    </message>
    <message>
        <source>Etiqueta &amp;Produto</source>
        <translation>Etiqueta &amp;producto</translation>
    </message>
    <message>
        <source>Etiqueta &amp;Quantidade</source>
        <translation>Etiqueta &amp;cantidad</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡No se seleccionó el puerto de impresión!</translation>
    </message>
    <message>
        <source>Impressoras</source>
        <translation>Impresoras</translation>
    </message>
    <message>
        <source>As impressoras da estação e o último status de cada uma</source>
        <translation>Las impresoras de la estación y el último estado de cada una</translation>
    </message>
    <message>
        <source>Não consultada</source>
        <translation>No consultada</translation>
    </message>
</context>
<context>
    <name>velta::prelabels::TF_PreEtiquetaProduto</name>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Etiquetas</source>
        <translation>Etiquetas</translation>
    </message>
    <message>
        <source>Pré Etiqueta Produto</source>
        <translation>Preetiqueta por producto</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Margem (%)</source>
        <translation>Margen (%)</translation>
    </message>
    <message>
        <source>Atualizar</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Quantidades Peças</source>
        <translation>Cantidades de piezas</translation>
    </message>
    <message>
        <source>Adicionar</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Gerar</source>
        <translation>Generar</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Programado</source>
        <translation>Programado</translation>
    </message>
    <message>
        <source>Un</source>
        <translation>Un</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Existentes</source>
        <translation>Existentes</translation>
    </message>
    <message>
        <source>Sugerido</source>
        <translation>Sugerido</translation>
    </message>
    <message>
        <source>Impressos</source>
        <translation>Impresos</translation>
    </message>
    <message>
        <source>Preencher margem com valor numérico!</source>
        <translation>¡Complete el margen con un valor numérico!</translation>
    </message>
    <message>
        <source>Deseja excluir o registro?</source>
        <translation>¿Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Visualizar Etiqueta</source>
        <translation>Ver etiqueta</translation>
    </message>
    <message>
        <source>A etiqueta do produto selecionado, como a impressão a faria</source>
        <translation>La etiqueta del producto seleccionado, como la haría la impresión</translation>
    </message>
</context>
<context>
    <name>velta::prelabels::LinhaAndamento</name>
    <message>
        <source>Imprimindo: %1 de %2 etiquetas impressas</source>
        <translation>Imprimiendo: %1 de %2 etiquetas impresas</translation>
    </message>
    <message>
        <source>Impressão terminada: %1 de %2 etiquetas impressas</source>
        <translation>Impresión terminada: %1 de %2 etiquetas impresas</translation>
    </message>
    <message>
        <source>; %1 não impressas ou sem confirmação</source>
        <translation>; %1 no impresas o sin confirmación</translation>
    </message>
</context>
<context>
    <name>velta::prelabels::TF_PreEtiquetaQuantidade</name>
    <message>
        <source>Pré Etiqueta Quantidade</source>
        <translation>Preetiqueta por cantidad</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Número Peças</source>
        <translation>Número piezas</translation>
    </message>
    <message>
        <source>Gerar</source>
        <translation>Generar</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Visualizar Etiqueta</source>
        <translation>Ver etiqueta</translation>
    </message>
    <message>
        <source>A etiqueta da linha selecionada, como a impressão a faria</source>
        <translation>La etiqueta de la fila seleccionada, como la haría la impresión</translation>
    </message>
</context>
<context>
    <name>velta::printers::ImpressorasEstacao</name>
    <message>
        <source>Não consultada</source>
        <translation>No consultada</translation>
    </message>
</context>
<context>
    <name>velta::printers::TF_Impressoras</name>
    <message>
        <source>Impressoras</source>
        <translation>Impresoras</translation>
    </message>
    <message>
        <source>&amp;Atualizar</source>
        <translation>&amp;Actualizar</translation>
    </message>
    <message>
        <source>Consultar agora o status das impressoras de rede</source>
        <translation>Consultar ahora el estado de las impresoras de red</translation>
    </message>
    <message>
        <source>Impressoras da estação %1</source>
        <translation>Impresoras de la estación %1</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Rota</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Última consulta</source>
        <translation>Última consulta</translation>
    </message>
</context>
<context>
    <name>velta::production_line::CodedFields</name>
    <message>
        <source>Conta Contabil não está ativa ou não está cadastrada.</source>
        <translation>La cuenta contable no está activa o no está registrada.</translation>
    </message>
    <message>
        <source>Histórico não está cadastrado.</source>
        <translation>El historial no está registrado.</translation>
    </message>
    <message>
        <source>Etiqueta não Cadastrada no Sistema!</source>
        <translation>¡Etiqueta no registrada en el sistema!</translation>
    </message>
    <message>
        <source>Objeto de Custo inválido ou não cadastrado.</source>
        <translation>Objeto de costo inválido o no registrado.</translation>
    </message>
    <message>
        <source>Almoxarifado não cadastrado ou inativo no Sistema!</source>
        <translation>¡Almacén no registrado o inactivo en el sistema!</translation>
    </message>
    <message>
        <source>Informe o Almoxarifado Produção!</source>
        <translation>¡Informe el almacén de producción!</translation>
    </message>
    <message>
        <source>Endereço almoxarifado não cadastrado ou não pertence ao Almoxarifado Produção informado!</source>
        <translation>¡Dirección de almacén no registrada o no pertenece al almacén de producción informado!</translation>
    </message>
    <message>
        <source>Tipo Movimentação inválida ou não cadastrada.</source>
        <translation>Tipo de movimiento inválido o no registrado.</translation>
    </message>
    <message>
        <source>Conta Contabil não é de ultimo nível ou não cadastrada.</source>
        <translation>La cuenta contable no es de último nivel o no está registrada.</translation>
    </message>
    <message>
        <source>Almoxarifado inválido ou não cadastrado para essa empresa.</source>
        <translation>Almacén inválido o no registrado para esta empresa.</translation>
    </message>
    <message>
        <source>Tipo de Movimentação não Cadastrado no Sistema ou não Informada como Entrada!</source>
        <translation>¡Tipo de movimiento no registrado en el sistema o no informado como entrada!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Lote não localizado. Por favor verfique.</source>
        <translation>¡ATENCIÓN! Lote no encontrado. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Procedência não localizada. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Procedencia no encontrada. Por favor verifique.</translation>
    </message>
    <message>
        <source>Família não está cadastrada.</source>
        <translation>La familia no está registrada.</translation>
    </message>
    <message>
        <source>Grupo não está cadastrado ou não está ativo.</source>
        <translation>El grupo no está registrado o no está activo.</translation>
    </message>
    <message>
        <source>Processo não cadastrado no sistema! Por favor, verifique! </source>
        <translation>¡Proceso no registrado en el sistema! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>Almoxarifado não cadastrado no Sistema! Por favor, verifique! </source>
        <translation>¡Almacén no registrado en el sistema! ¡Por favor, verifique! </translation>
    </message>
</context>
<context>
    <name>velta::production_line::CorBox</name>
    <message>
        <source>Preto</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Marrom</source>
        <translation>Granate</translation>
    </message>
    <message>
        <source>Verde</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Oliva</source>
        <translation>Oliva</translation>
    </message>
    <message>
        <source>Azul Marinho</source>
        <translation>Azul marino</translation>
    </message>
    <message>
        <source>Roxo</source>
        <translation>Púrpura</translation>
    </message>
    <message>
        <source>Azul Petróleo</source>
        <translation>Verde azulado</translation>
    </message>
    <message>
        <source>Cinza</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Prata</source>
        <translation>Plata</translation>
    </message>
    <message>
        <source>Vermelho</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Verde Limão</source>
        <translation>Lima</translation>
    </message>
    <message>
        <source>Amarelo</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Azul</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Fúcsia</source>
        <translation>Fucsia</translation>
    </message>
    <message>
        <source>Água</source>
        <translation>Agua</translation>
    </message>
    <message>
        <source>Branco</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>Personalizada...</source>
        <translation>Personalizado...</translation>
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
        <translation>Atención</translation>
    </message>
</context>
<context>
    <name>velta::production_line::InsumosLinha</name>
    <message>
        <source>É obrigatório informar o grupo! Por favor verifique!</source>
        <translation>¡Es obligatorio informar el grupo! ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>É obrigatório informar a família! Por favor verifique!</source>
        <translation>¡Es obligatorio informar la familia! ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>É obrigatório informar a conta contábil de débito! Por favor verifique!</source>
        <translation>¡Es obligatorio informar la cuenta contable de débito! ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>Atenção! O grupo informado não está ativo! Por favor verifique!</source>
        <translation>¡Atención! ¡El grupo informado no está activo! ¡Por favor verifique!</translation>
    </message>
</context>
<context>
    <name>velta::production_line::ItensIndicador</name>
    <message>
        <source>É Necessário informar a Cor</source>
        <translation>Es necesario informar el color</translation>
    </message>
    <message>
        <source>Atenção! A Faixa Final não pode ser menor que a Faixa Inicial. Por favor verifique.</source>
        <translation>¡Atención! El rango final no puede ser menor que el rango inicial. Por favor verifique.</translation>
    </message>
    <message>
        <source>Inicial</source>
        <translation>Inicial</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>Final</translation>
    </message>
    <message>
        <source>Atenção! A Faixa %1 informada já está dentro de outro intervalo de faixa cadastrado. Por favor verifique.</source>
        <translation>¡Atención! El rango %1 informado ya está dentro de otro intervalo registrado. Por favor verifique.</translation>
    </message>
</context>
<context>
    <name>velta::production_line::Linha</name>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Objeto de costo</translation>
    </message>
    <message>
        <source>Tipo Processo</source>
        <translation>Tipo de proceso</translation>
    </message>
    <message>
        <source>Ativa</source>
        <translation>Activa</translation>
    </message>
    <message>
        <source>Tipo Abate</source>
        <translation>Tipo de faena</translation>
    </message>
    <message>
        <source>Utiliza Plano de Armazenagem</source>
        <translation>Utiliza plan de almacenaje</translation>
    </message>
    <message>
        <source>Almoxarifado Produção</source>
        <translation>Almacén de producción</translation>
    </message>
    <message>
        <source>Endereço Almoxarifado</source>
        <translation>Ubicación del almacén</translation>
    </message>
    <message>
        <source>S.I.F.</source>
        <translation>S.I.F.</translation>
    </message>
    <message>
        <source>Dias de duração da Produção</source>
        <translation>Días de duración de la producción</translation>
    </message>
    <message>
        <source>Limite Dias Reabertura Produção</source>
        <translation>Límite de días para reabrir la producción</translation>
    </message>
    <message>
        <source>Local de Produção</source>
        <translation>Lugar de producción</translation>
    </message>
    <message>
        <source>Código Fábrica (uso código barras)</source>
        <translation>Código de fábrica (uso en código de barras)</translation>
    </message>
    <message>
        <source>Data Encerramento Produção</source>
        <translation>Fecha de cierre de la producción</translation>
    </message>
    <message>
        <source>Identif. Produto (Saída Produção)</source>
        <translation>Identif. producto (salida de producción)</translation>
    </message>
    <message>
        <source>Limite Dias Futuro para Data Etiqueta</source>
        <translation>Límite de días futuros para la fecha de etiqueta</translation>
    </message>
    <message>
        <source>Desativar Controle de Peças Produzidas</source>
        <translation>Desactivar control de piezas producidas</translation>
    </message>
    <message>
        <source>Permite Selecionar OP na Saída da Produção</source>
        <translation>Permite seleccionar OP en la salida de producción</translation>
    </message>
    <message>
        <source>Data de Produção Igual a Data de Programação da O.P.</source>
        <translation>Fecha de producción igual a la fecha de programación de la O.P.</translation>
    </message>
    <message>
        <source>Informar quantidade de peças na Pesagem Produção</source>
        <translation>Informar cantidad de piezas en el pesaje de producción</translation>
    </message>
    <message>
        <source>Possui Etapas de Fabricação</source>
        <translation>Posee etapas de fabricación</translation>
    </message>
    <message>
        <source>Permite Localizar O.P na Saída da Produção com Código de Barras</source>
        <translation>Permite localizar la O.P. en la salida de producción con código de barras</translation>
    </message>
    <message>
        <source>LayOut Etiqueta</source>
        <translation>Diseño de etiqueta</translation>
    </message>
    <message>
        <source>Utiliza Turno de Produção</source>
        <translation>Utiliza turno de producción</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Producción</translation>
    </message>
    <message>
        <source>Reprocessamento</source>
        <translation>Reprocesamiento</translation>
    </message>
    <message>
        <source>Reclassificação</source>
        <translation>Reclasificación</translation>
    </message>
    <message>
        <source>Permite manipular Data Impressão na Saída da Produção</source>
        <translation>Permite modificar la fecha de impresión en la salida de producción</translation>
    </message>
    <message>
        <source>Ativar o controle de quantidade de etiquetas internas</source>
        <translation>Activar el control de cantidad de etiquetas internas</translation>
    </message>
    <message>
        <source>Permite informar dias de validade nos itens a produzir na Ordem de Produção</source>
        <translation>Permite informar días de validez en los ítems a producir de la orden de producción</translation>
    </message>
    <message>
        <source>Informar Lote Abate no Lançamento de Condenações</source>
        <translation>Informar lote de faena al registrar decomisos</translation>
    </message>
    <message>
        <source>Obrigatório Recebimento da Produção - Checagem de caixas produzidas</source>
        <translation>Recepción de la producción obligatoria - Verificación de cajas producidas</translation>
    </message>
    <message>
        <source>Utiliza Mix Corte</source>
        <translation>Utiliza mix de corte</translation>
    </message>
    <message>
        <source>Permite Alterar &quot;Modificar Tara&quot; nos Itens a Produduzir</source>
        <translation>Permite cambiar &quot;Modificar tara&quot; en los ítems a producir</translation>
    </message>
    <message>
        <source>Forma Entrada Padrão</source>
        <translation>Forma de entrada estándar</translation>
    </message>
    <message>
        <source>Ativar processo de Entrada de Matéria-Prima (Pesagem/Leitor)</source>
        <translation>Activar proceso de entrada de materia prima (pesaje/lector)</translation>
    </message>
    <message>
        <source>Produção Conjunta (Consumo de Matéria-Prima e Outros Insumos por Ordem de Produção)</source>
        <translation>Producción conjunta (consumo de materia prima y otros insumos por orden de producción)</translation>
    </message>
    <message>
        <source>Data Início</source>
        <translation>Fecha de inicio</translation>
    </message>
    <message>
        <source>Utiliza Unidade de Medida do Insumo Consumido</source>
        <translation>Utiliza la unidad de medida del insumo consumido</translation>
    </message>
    <message>
        <source>Gerar Matéria-Prima, conforme Ficha Técnica dos Produtos a Produzir</source>
        <translation>Generar materia prima según la ficha técnica de los productos a producir</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Procedencia</translation>
    </message>
    <message>
        <source>Exibir quantidade Programada na Entrada de Produção</source>
        <translation>Mostrar la cantidad programada en la entrada de producción</translation>
    </message>
    <message>
        <source>Permitir Substituir Matéria Prima na Entrada de Produção</source>
        <translation>Permitir sustituir materia prima en la entrada de producción</translation>
    </message>
    <message>
        <source>Bloqueia Matéria-Prima vencida na Entrada de Produção</source>
        <translation>Bloquea materia prima vencida en la entrada de producción</translation>
    </message>
    <message>
        <source>Ativar validação Procedência da Matéria-Prima</source>
        <translation>Activar validación de procedencia de la materia prima</translation>
    </message>
    <message>
        <source>Limite dias Data Abate</source>
        <translation>Límite de días de la fecha de faena</translation>
    </message>
    <message>
        <source>Obrigatório Informar Ordem de Recebimento na OP (Matéria-Prima)</source>
        <translation>Obligatorio informar la orden de recepción en la OP (materia prima)</translation>
    </message>
    <message>
        <source>Local Recebimento de Animais</source>
        <translation>Lugar de recepción de animales</translation>
    </message>
    <message>
        <source>Ativar controle de Consumo de Insumos</source>
        <translation>Activar control de consumo de insumos</translation>
    </message>
    <message>
        <source>Gerar Requisição Automática no Fechamento da OP</source>
        <translation>Generar requisición automática al cerrar la OP</translation>
    </message>
    <message>
        <source>Utiliza Retorno de Matéria-Prima ao Estoque</source>
        <translation>Utiliza devolución de materia prima al stock</translation>
    </message>
    <message>
        <source>Tipo de Movimento Entrada</source>
        <translation>Tipo de movimiento de entrada</translation>
    </message>
    <message>
        <source>Ativar</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Permite usuário controlar a ativação na OP</source>
        <translation>Permite al usuario controlar la activación en la OP</translation>
    </message>
    <message>
        <source>Comportamento Padrão</source>
        <translation>Comportamiento estándar</translation>
    </message>
    <message>
        <source>Informar Lote Abate na Pesagem de Produção de Acordo com Exigências do Mercado Destino</source>
        <translation>Informar lote de faena en el pesaje de producción según las exigencias del mercado de destino</translation>
    </message>
    <message>
        <source>Permite Fechamento Parcial de Ordens de Produção (Produtos em Elaboração)</source>
        <translation>Permite cierre parcial de órdenes de producción (productos en elaboración)</translation>
    </message>
    <message>
        <source>Utiliza API de Integração Corvinel</source>
        <translation>Utiliza la API de integración Corvinel</translation>
    </message>
    <message>
        <source>Modo Operação</source>
        <translation>Modo de operación</translation>
    </message>
    <message>
        <source>Utiliza Esteira Automatizada</source>
        <translation>Utiliza cinta automatizada</translation>
    </message>
    <message>
        <source>Esteira</source>
        <translation>Cinta</translation>
    </message>
    <message>
        <source>Host Server Automação</source>
        <translation>Servidor de automatización</translation>
    </message>
    <message>
        <source>Porta Automação</source>
        <translation>Puerto de automatización</translation>
    </message>
    <message>
        <source>Timeout Pesagem</source>
        <translation>Tiempo límite de pesaje</translation>
    </message>
    <message>
        <source>Modelo Pré-Etiqueta Produto</source>
        <translation>Modelo de preetiqueta de producto</translation>
    </message>
    <message>
        <source>Modelo Pré-Etiqueta Quantidade</source>
        <translation>Modelo de preetiqueta de cantidad</translation>
    </message>
    <message>
        <source>Modelo Etiqueta de Erro</source>
        <translation>Modelo de etiqueta de error</translation>
    </message>
    <message>
        <source>Imprimir Etiqueta de Erro</source>
        <translation>Imprimir etiqueta de error</translation>
    </message>
    <message>
        <source>Automatizar Leitura de Pré-Etiqueta na Saída de Produção</source>
        <translation>Automatizar la lectura de preetiquetas en la salida de producción</translation>
    </message>
    <message>
        <source>Utilizar Quantidade de Peças na Pré-Etiquetade Produto</source>
        <translation>Utilizar cantidad de piezas en la preetiqueta de producto</translation>
    </message>
    <message>
        <source>Utilizar Etiqueta de Quantidade de Peças</source>
        <translation>Utilizar etiqueta de cantidad de piezas</translation>
    </message>
    <message>
        <source>Utilizar ID Alfanumérico na Pré-Etiqueta</source>
        <translation>Utilizar ID alfanumérico en la preetiqueta</translation>
    </message>
    <message>
        <source>Código Linha</source>
        <translation>Código de línea</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón social</translation>
    </message>
</context>
<context>
    <name>velta::production_line::LinhaDetalhe</name>
    <message>
        <source>Atenção! Para existir uma pesagem de saída marcada como Automática, é necessário ter um processo seguinte agrupado, cuja a Pesagem de Entrada seja Automática.</source>
        <translation>¡Atención! Para que exista un pesaje de salida marcado como automático, es necesario tener un proceso siguiente agrupado cuyo pesaje de entrada sea automático.</translation>
    </message>
</context>
<context>
    <name>velta::production_line::LinhaRules</name>
    <message>
        <source>Endereço Almoxarifado não cadastrado ou não pertence ao Almoxarifado informado</source>
        <translation>Ubicación de almacén no registrada o no pertenece al almacén informado</translation>
    </message>
    <message>
        <source>É Necessário informar o Código Fábrica!</source>
        <translation>¡Es necesario informar el código de fábrica!</translation>
    </message>
    <message>
        <source>É Necessário informar os Dias de duração da Produção!</source>
        <translation>¡Es necesario informar los días de duración de la producción!</translation>
    </message>
    <message>
        <source>É Necessário informar o Limite Dias Futuro para Data Etiqueta!</source>
        <translation>¡Es necesario informar el límite de días futuros para la fecha de etiqueta!</translation>
    </message>
    <message>
        <source>É Necessário informar o Limite Dias Reabertura Produção!</source>
        <translation>¡Es necesario informar el límite de días para reabrir la producción!</translation>
    </message>
    <message>
        <source>Atenção! Não é possível desmarcar opção para informar a quantidade de peças na pesagem da produção quando Controle de Lote Abate na OP estiver ativado!</source>
        <translation>¡Atención! No es posible desmarcar la opción de informar la cantidad de piezas en el pesaje de producción cuando el control de lote de faena en la OP está activado!</translation>
    </message>
    <message>
        <source>É necessário Informar o Tipo de Movimentação de Entrada do Estoque, (Retorno de Materiais)! </source>
        <translation>¡Es necesario informar el tipo de movimiento de entrada al stock (devolución de materiales)! </translation>
    </message>
    <message>
        <source>Atenção! Caso Marcado o campo &quot;Permite Localizar O.P na Saída da Produção com Código de Barras&quot;, é Obrigatório informar o Layout de Etiqueta!</source>
        <translation>¡Atención! Si está marcado el campo &quot;Permite localizar la O.P. en la salida de producción con código de barras&quot;, es obligatorio informar el diseño de etiqueta!</translation>
    </message>
    <message>
        <source>O parâmetro Gerar Matéria-Prima, conforme Ficha Técnica dos Produtos a Produzir está marcado, portanto é obrigatório informar o Número do Lote. Por favor verifique.</source>
        <translation>El parámetro Generar materia prima según la ficha técnica de los productos a producir está marcado, por lo tanto es obligatorio informar el número de lote. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Lote não localizado. Por favor verfique.</source>
        <translation>¡ATENCIÓN! Lote no encontrado. Por favor verifique.</translation>
    </message>
    <message>
        <source>O parâmetro Gerar Matéria-Prima, conforme Ficha Técnica dos Produtos a Produzir está marcado, portanto é obrigatório informar a Procedência. Por favor verifique.</source>
        <translation>El parámetro Generar materia prima según la ficha técnica de los productos a producir está marcado, por lo tanto es obligatorio informar la procedencia. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Procedencia não localizada. Por favor verfique.</source>
        <translation>¡ATENCIÓN! Procedencia no encontrada. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Esta Linha de Produção já possui O.P com produção conjunta.</source>
        <translation>¡ATENCIÓN! Esta línea de producción ya tiene una O.P. con producción conjunta.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Informe a Data Início da Produção Conjunta.</source>
        <translation>¡ATENCIÓN! Informe la fecha de inicio de la producción conjunta.</translation>
    </message>
</context>
<context>
    <name>velta::production_line::ProcessosLinha</name>
    <message>
        <source>Atenção! É obrigatório informar uma sequência!</source>
        <translation>¡Atención! ¡Es obligatorio informar una secuencia!</translation>
    </message>
    <message>
        <source>Atenção! É obrigatório informar um Processo!</source>
        <translation>¡Atención! ¡Es obligatorio informar un proceso!</translation>
    </message>
    <message>
        <source>Atenção! O campo Agrupar deve ser preenchido!</source>
        <translation>¡Atención! ¡El campo Agrupar debe completarse!</translation>
    </message>
    <message>
        <source>Atenção! Este processo já está cadastrado para esta linha de produção!</source>
        <translation>¡Atención! ¡Este proceso ya está registrado para esta línea de producción!</translation>
    </message>
</context>
<context>
    <name>velta::production_line::ProdutosTerminal</name>
    <message>
        <source>Estação não cadastrada no Sistema ou já cadastrada para este processo!</source>
        <translation>¡Estación no registrada en el sistema o ya registrada para este proceso!</translation>
    </message>
</context>
<context>
    <name>velta::production_line::Suppliers</name>
    <message>
        <source>Conexão Balança/Leitor Serial</source>
        <translation>Conexión balanza/lector serie</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
</context>
<context>
    <name>velta::production_line::TF_LinhaProducao</name>
    <message>
        <source>Linha de Produção</source>
        <translation>Línea de producción</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
</context>
<context>
    <name>velta::production_line::TF_LinhaProducaoDetalhe</name>
    <message>
        <source>Detalhes Linha de Produção</source>
        <translation>Detalles de la línea de producción</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Objeto de costo</translation>
    </message>
    <message>
        <source>Almoxarifado Produção</source>
        <translation>Almacén de producción</translation>
    </message>
    <message>
        <source>Endereço Almoxarifado</source>
        <translation>Ubicación del almacén</translation>
    </message>
    <message>
        <source>S.I.F.</source>
        <translation>S.I.F.</translation>
    </message>
    <message>
        <source>Dias de duração da Produção</source>
        <translation>Días de duración de la producción</translation>
    </message>
    <message>
        <source>Limite Dias Reabertura Produção</source>
        <translation>Límite de días para reabrir la producción</translation>
    </message>
    <message>
        <source>Local de Produção</source>
        <translation>Lugar de producción</translation>
    </message>
    <message>
        <source>Código Fábrica (uso código barras)</source>
        <translation>Código de fábrica (uso en código de barras)</translation>
    </message>
    <message>
        <source>Limite Dias Futuro para Data Etiqueta</source>
        <translation>Límite de días futuros para la fecha de etiqueta</translation>
    </message>
    <message>
        <source>LayOut Etiqueta</source>
        <translation>Diseño de etiqueta</translation>
    </message>
    <message>
        <source>Número do Lote</source>
        <translation>Número de lote</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Procedencia</translation>
    </message>
    <message>
        <source>Limite dias Data Abate</source>
        <translation>Límite de días de la fecha de faena</translation>
    </message>
    <message>
        <source>Local Recebimento de Animais</source>
        <translation>Lugar de recepción de animales</translation>
    </message>
    <message>
        <source>Tipo Movimentação</source>
        <translation>Tipo de movimiento</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta contable</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Caso a Conta Contábil não seja informada aqui o sistema utilizará as definições de contabilização dentro do grupo do material</source>
        <translation>Si no se informa aquí la cuenta contable, el sistema utilizará las definiciones de contabilización del grupo del material</translation>
    </message>
    <message>
        <source>Tipo de Movimento Entrada</source>
        <translation>Tipo de movimiento de entrada</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>API</source>
        <translation>API</translation>
    </message>
    <message>
        <source>Esteira</source>
        <translation>Cinta</translation>
    </message>
    <message>
        <source>Host Server Automação</source>
        <translation>Servidor de automatización</translation>
    </message>
    <message>
        <source>Porta Automação</source>
        <translation>Puerto de automatización</translation>
    </message>
    <message>
        <source>Modelo Pré-Etiqueta Produto</source>
        <translation>Modelo de preetiqueta de producto</translation>
    </message>
    <message>
        <source>Modelo Pré-Etiqueta Quantidade</source>
        <translation>Modelo de preetiqueta de cantidad</translation>
    </message>
    <message>
        <source>Modelo Etiqueta de Erro</source>
        <translation>Modelo de etiqueta de error</translation>
    </message>
    <message>
        <source>Código Linha</source>
        <translation>Código de línea</translation>
    </message>
    <message>
        <source>Timeout Ping</source>
        <translation>Tiempo límite de ping</translation>
    </message>
    <message>
        <source>Timeout Pesagem</source>
        <translation>Tiempo límite de pesaje</translation>
    </message>
    <message>
        <source>Milisegundos</source>
        <translation>Milisegundos</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Matéria-Prima/Insumos</source>
        <translation>Materia prima/Insumos</translation>
    </message>
    <message>
        <source>Processos de Produção</source>
        <translation>Procesos de producción</translation>
    </message>
    <message>
        <source>Controle de Lote Abate na OP</source>
        <translation>Control de lote de faena en la OP</translation>
    </message>
    <message>
        <source>Usuários</source>
        <translation>Usuarios</translation>
    </message>
    <message>
        <source>Contabilidade</source>
        <translation>Contabilidad</translation>
    </message>
    <message>
        <source>Indicadores</source>
        <translation>Indicadores</translation>
    </message>
    <message>
        <source>API Integração</source>
        <translation>API de integración</translation>
    </message>
    <message>
        <source>Automação</source>
        <translation>Automatización</translation>
    </message>
    <message>
        <source>Tipo Processo</source>
        <translation>Tipo de proceso</translation>
    </message>
    <message>
        <source>Desossa</source>
        <translation>Desposte</translation>
    </message>
    <message>
        <source>Abate/Miúdos</source>
        <translation>Faena/Menudencias</translation>
    </message>
    <message>
        <source>Tendal</source>
        <translation>Cámara de oreo</translation>
    </message>
    <message>
        <source>Industrializado</source>
        <translation>Industrializado</translation>
    </message>
    <message>
        <source>Beneficiamento Externo</source>
        <translation>Procesamiento externo</translation>
    </message>
    <message>
        <source>Tipo Abate</source>
        <translation>Tipo de faena</translation>
    </message>
    <message>
        <source>Bovinos</source>
        <translation>Bovinos</translation>
    </message>
    <message>
        <source>Suínos</source>
        <translation>Porcinos</translation>
    </message>
    <message>
        <source>Data Encerramento Produção</source>
        <translation>Fecha de cierre de la producción</translation>
    </message>
    <message>
        <source>Igual Data Última Movimentação</source>
        <translation>Igual a la fecha del último movimiento</translation>
    </message>
    <message>
        <source>Maior ou Igual Data Última Movimentação</source>
        <translation>Mayor o igual a la fecha del último movimiento</translation>
    </message>
    <message>
        <source>Identif. Produto (Saída Produção)</source>
        <translation>Identif. producto (salida de producción)</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Código de Barras EAN</source>
        <translation>Código de barras EAN</translation>
    </message>
    <message>
        <source>Forma Entrada Padrão</source>
        <translation>Forma de entrada estándar</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Leitor e Balança</source>
        <translation>Lector y balanza</translation>
    </message>
    <message>
        <source>Comportamento Padrão</source>
        <translation>Comportamiento estándar</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Inativo</source>
        <translation>Inactivo</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>En línea</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Fuera de línea</translation>
    </message>
    <message>
        <source>Executa Operação</source>
        <translation>Ejecuta operación</translation>
    </message>
    <message>
        <source>Insumos</source>
        <translation>Insumos</translation>
    </message>
    <message>
        <source>Modo Operação</source>
        <translation>Modo de operación</translation>
    </message>
    <message>
        <source>Mão de Obra (M.O)</source>
        <translation>Mano de obra (M.O.)</translation>
    </message>
    <message>
        <source>Custos Indiretos (C.I.F)</source>
        <translation>Costos indirectos (C.I.F.)</translation>
    </message>
    <message>
        <source>Produto Acabado</source>
        <translation>Producto terminado</translation>
    </message>
    <message>
        <source>Produção em Elaboração</source>
        <translation>Producción en proceso</translation>
    </message>
    <message>
        <source>Inclui Processo Produção</source>
        <translation>Incluye proceso de producción</translation>
    </message>
    <message>
        <source>Exclui Processo Produção</source>
        <translation>Borra proceso de producción</translation>
    </message>
    <message>
        <source>Altera Processo Produção</source>
        <translation>Modifica proceso de producción</translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation>Incluye</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Borra</translation>
    </message>
    <message>
        <source>Inclui Indicadores</source>
        <translation>Incluye indicadores</translation>
    </message>
    <message>
        <source>Exclui Indicador</source>
        <translation>Borra indicador</translation>
    </message>
    <message>
        <source>Altera Indicadores</source>
        <translation>Modifica indicadores</translation>
    </message>
    <message>
        <source>Estações de Trabalho Utilizadas no Processo</source>
        <translation>Estaciones de trabajo utilizadas en el proceso</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Imprimir Etiqueta</source>
        <translation>Imprimir etiqueta</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Orden de producción</translation>
    </message>
    <message>
        <source>Análise Resultado</source>
        <translation>Análisis de resultado</translation>
    </message>
    <message>
        <source>Custeio</source>
        <translation>Costeo</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Saída</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Agrupar</source>
        <translation>Agrupar</translation>
    </message>
    <message>
        <source>Cód.</source>
        <translation>Cód.</translation>
    </message>
    <message>
        <source>Estação Trabalho</source>
        <translation>Estación de trabajo</translation>
    </message>
    <message>
        <source>Nome Computador</source>
        <translation>Nombre computadora</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Conta Débito</source>
        <translation>Cuenta débito</translation>
    </message>
    <message>
        <source>Indicador</source>
        <translation>Indicador</translation>
    </message>
    <message>
        <source>Inclui Usuário</source>
        <translation>Incluye usuario</translation>
    </message>
    <message>
        <source>Exclui Usuário</source>
        <translation>Borra usuario</translation>
    </message>
    <message>
        <source>Gerenciar Integração</source>
        <translation>Gestionar integración</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>1º</source>
        <translation>1º</translation>
    </message>
    <message>
        <source>2º</source>
        <translation>2º</translation>
    </message>
    <message>
        <source>3º</source>
        <translation>3º</translation>
    </message>
    <message>
        <source>4º</source>
        <translation>4º</translation>
    </message>
    <message>
        <source>Operacional</source>
        <translation>Operativo</translation>
    </message>
    <message>
        <source>Gerencial</source>
        <translation>Gerencial</translation>
    </message>
    <message>
        <source>Visualizar</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>O layout com os dados da linha</source>
        <translation>El diseño con los datos de la línea</translation>
    </message>
    <message>
        <source>Informe o layout da etiqueta.</source>
        <translation>Informe el diseño de la etiqueta.</translation>
    </message>
</context>
<context>
    <name>velta::production_line::TF_LinhaProducaoDetalheIndicadores</name>
    <message>
        <source>Detalhes Linha de Produção - Indicadores</source>
        <translation>Detalles línea de producción - Indicadores</translation>
    </message>
    <message>
        <source>Indicador</source>
        <translation>Indicador</translation>
    </message>
    <message>
        <source>Inclui Item Indicador</source>
        <translation>Incluye ítem del indicador</translation>
    </message>
    <message>
        <source>Exclui Item Indicador</source>
        <translation>Borra ítem del indicador</translation>
    </message>
    <message>
        <source>Altera Item Indicador</source>
        <translation>Modifica ítem del indicador</translation>
    </message>
    <message>
        <source>Limite Inferior</source>
        <translation>Límite inferior</translation>
    </message>
    <message>
        <source>Faixa Inicial</source>
        <translation>Rango inicial</translation>
    </message>
    <message>
        <source>Faixa Final</source>
        <translation>Rango final</translation>
    </message>
    <message>
        <source>Cor</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Segmento</source>
        <translation>Segmento</translation>
    </message>
</context>
<context>
    <name>velta::production_line::TF_LinhaProducaoDetalheIndicadoresItens</name>
    <message>
        <source>Detalhes Linha de Produção - Indicadores Itens</source>
        <translation>Detalles línea de producción - Ítems de indicadores</translation>
    </message>
    <message>
        <source>Segmento</source>
        <translation>Segmento</translation>
    </message>
    <message>
        <source>Limite Inferior</source>
        <translation>Límite inferior</translation>
    </message>
    <message>
        <source>Faixa Inicial</source>
        <translation>Rango inicial</translation>
    </message>
    <message>
        <source>Faixa Final</source>
        <translation>Rango final</translation>
    </message>
    <message>
        <source>Cor</source>
        <translation>Color</translation>
    </message>
</context>
<context>
    <name>velta::production_line::TF_LinhaProducaoDetalheInsumos</name>
    <message>
        <source>Linha Produção Insumos</source>
        <translation>Línea de producción - Insumos</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Conta Débito</source>
        <translation>Cuenta débito</translation>
    </message>
</context>
<context>
    <name>velta::production_line::TF_LinhaProducaoDetalheProcesso</name>
    <message>
        <source>Linha de Produção Detalhe Processos Produção</source>
        <translation>Línea de producción - Detalle procesos de producción</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Pesagem Entrada</source>
        <translation>Pesaje entrada</translation>
    </message>
    <message>
        <source>Pesagem Saída</source>
        <translation>Pesaje salida</translation>
    </message>
    <message>
        <source>Agrupar</source>
        <translation>Agrupar</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Imprimir Etiqueta</source>
        <translation>Imprimir etiqueta</translation>
    </message>
    <message>
        <source>Custeio - Análise Resultado</source>
        <translation>Costeo - Análisis de resultado</translation>
    </message>
    <message>
        <source>Estação de Trabalho Utilizadas no Processo</source>
        <translation>Estaciones de trabajo utilizadas en el proceso</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Saída</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Incluir terminais de entrada</source>
        <translation>Incluir terminales de entrada</translation>
    </message>
    <message>
        <source>Incluir terminais de saída</source>
        <translation>Incluir terminales de salida</translation>
    </message>
    <message>
        <source>Excluir terminais de entrada</source>
        <translation>Borrar terminales de entrada</translation>
    </message>
    <message>
        <source>Excluir terminais de saída</source>
        <translation>Borrar terminales de salida</translation>
    </message>
    <message>
        <source>Altera Terminal</source>
        <translation>Modifica terminal</translation>
    </message>
    <message>
        <source>Produtos Relacionados</source>
        <translation>Productos relacionados</translation>
    </message>
    <message>
        <source>Cód.</source>
        <translation>Cód.</translation>
    </message>
    <message>
        <source>Estação Trabalho</source>
        <translation>Estación de trabajo</translation>
    </message>
    <message>
        <source>Nome Computador</source>
        <translation>Nombre computadora</translation>
    </message>
    <message>
        <source>Deseja excluir o(s) registro(s) selecionado(s)?</source>
        <translation>¿Desea borrar el/los registro(s) seleccionado(s)?</translation>
    </message>
</context>
<context>
    <name>velta::production_line::TF_LinhaProducaoDetalheProcessoTerminal</name>
    <message>
        <source>Detalhes Estação de Trabalho</source>
        <translation>Detalles estación de trabajo</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Estação Trabalho</source>
        <translation>Estación de trabajo</translation>
    </message>
    <message>
        <source>Nome Computador</source>
        <translation>Nombre computadora</translation>
    </message>
    <message>
        <source>Incluir Produtos</source>
        <translation>Incluir productos</translation>
    </message>
    <message>
        <source>Excluir Produtos</source>
        <translation>Borrar productos</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Deseja excluir o(s) registro(s) selecionado(s)?</source>
        <translation>¿Desea borrar el/los registro(s) seleccionado(s)?</translation>
    </message>
</context>
<context>
    <name>velta::production_line::UsuariosLinha</name>
    <message>
        <source>Deseja excluir o Registro?</source>
        <translation>¿Desea borrar el registro?</translation>
    </message>
</context>
<context>
    <name>velta::ui::DialogService</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Abortar</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Reintentar</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignorar</translation>
    </message>
    <message>
        <source>Sim p/ &amp;Todos</source>
        <translation>Sí a &amp;todo</translation>
    </message>
    <message>
        <source>Não p/ T&amp;odos</source>
        <translation>No a t&amp;odo</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
</context>
<context>
    <name>velta::ui::DataControls</name>
    <message>
        <source>O valor digitado contém um caractere nulo, que não pode ser gravado. Apague-o e digite o valor novamente.</source>
        <translation>El valor digitado contiene un carácter nulo, que no puede ser grabado. Bórrelo y digite el valor nuevamente.</translation>
    </message>
</context>
<context>
    <name>velta::ui::DisplayFormat</name>
    <message>
        <source>O campo %1 contém o que o banco de dados não pode gravar: %2. Apague ou troque esses caracteres.</source>
        <translation>El campo %1 contiene lo que la base de datos no puede grabar: %2. Borre o cambie esos caracteres.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; no es un valor entero válido</translation>
    </message>
    <message>
        <source>&apos;%1&apos; é grande demais para este campo</source>
        <translation>&apos;%1&apos; es demasiado grande para este campo</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; no es un valor numérico válido</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; no es una fecha válida</translation>
    </message>
    <message>
        <source>&apos;%1&apos; está fora do que este campo guarda (de %2 a %3)</source>
        <translation>&apos;%1&apos; está fuera de lo que este campo guarda (de %2 a %3)</translation>
    </message>
    <message>
        <source>O texto digitado tem %1 caracteres; este campo guarda no máximo %2</source>
        <translation>El texto digitado tiene %1 caracteres; este campo guarda como máximo %2</translation>
    </message>
</context>
<context>
    <name>velta::labels::LabelContext</name>
    <message>
        <source>O banco de dados não pôde ser alcançado (reinício do servidor ou falha da rede).</source>
        <translation>No se pudo alcanzar la base de datos (reinicio del servidor o falla de la red).</translation>
    </message>
    <message>
        <source>A caixa %1 (lote de entrada %2) aguarda o cancelamento (motivo: %3): o banco de dados não responde; o cancelamento será concluído assim que ele voltar.</source>
        <translation>La caja %1 (lote de entrada %2) espera la cancelación (motivo: %3): la base de datos no responde; la cancelación se completará en cuanto vuelva.</translation>
    </message>
    <message>
        <source>A marca de segunda via da caixa %1 aguarda a retirada: o banco de dados não responde; ela será retirada assim que ele voltar.</source>
        <translation>La marca de segunda vía de la caja %1 espera ser retirada: la base de datos no responde; se retirará en cuanto vuelva.</translation>
    </message>
    <message>
        <source>Etiqueta não impressa: o Layout Etiqueta (%1) não tem modelo para a resolução de impressora &quot;%2&quot; desta estação; nada foi enviado à impressora.</source>
        <translation>Etiqueta no impresa: el Layout Etiqueta (%1) no tiene modelo para la resolución de impresora &quot;%2&quot; de esta estación; no se envió nada a la impresora.</translation>
    </message>
    <message>
        <source>Etiqueta não impressa: a consulta do Layout Etiqueta (%1) não trouxe nenhuma linha; nada foi enviado à impressora.</source>
        <translation>Etiqueta no impresa: la consulta del Layout Etiqueta (%1) no trajo ninguna fila; no se envió nada a la impresora.</translation>
    </message>
    <message>
        <source>Etiqueta não impressa: o programa do Layout Etiqueta (%1) ficou vazio; nada foi enviado à impressora.</source>
        <translation>Etiqueta no impresa: el programa del Layout Etiqueta (%1) quedó vacío; no se envió nada a la impresora.</translation>
    </message>
    <message>
        <source>A etiqueta da caixa %1 não foi impressa: %2</source>
        <translation>La etiqueta de la caja %1 no fue impresa: %2</translation>
    </message>
    <message>
        <source>Caixa %1: </source>
        <translation>Caja %1: </translation>
    </message>
    <message>
        <source>O disco está cheio.</source>
        <translation>El disco está lleno.</translation>
    </message>
    <message>
        <source>O sistema de arquivos é somente leitura.</source>
        <translation>El sistema de archivos es de solo lectura.</translation>
    </message>
    <message>
        <source>A pasta do arquivo não existe.</source>
        <translation>La carpeta del archivo no existe.</translation>
    </message>
    <message>
        <source>O trabalho %1 está retido na fila %2.</source>
        <translation>El trabajo %1 está retenido en la cola %2.</translation>
    </message>
    <message>
        <source>A fila %1 está parada: %2</source>
        <translation>La cola %1 está detenida: %2</translation>
    </message>
    <message>
        <source>O trabalho %1 ainda não saiu da fila %2.</source>
        <translation>El trabajo %1 todavía no salió de la cola %2.</translation>
    </message>
</context>
</TS>
