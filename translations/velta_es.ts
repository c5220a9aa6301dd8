<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>velta::forms::LookupDialog</name>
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
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡No se seleccionó el puerto de impresión!</translation>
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
        <source>Deseja enviar os dados para impressora?</source>
        <translation>¿Desea enviar los datos a la impresora?</translation>
    </message>
    <message>
        <source>Impressão finalizada</source>
        <translation>Impresión finalizada</translation>
    </message>
    <message>
        <source>Layout (%1) encontra-se Inativo! Alterar o layout no Produto Origem para prosseguir com a copia!</source>
        <translation>¡El layout (%1) está inactivo! Cambie el layout en el producto de origen para continuar con la copia.</translation>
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
        <source>Deseja enviar os dados para impressora?</source>
        <translation>¿Desea enviar los datos a la impresora?</translation>
    </message>
    <message>
        <source>Impressão finalizada</source>
        <translation>Impresión finalizada</translation>
    </message>
    <message>
        <source>Layout (%1) encontra-se Inativo! Alterar o layout no Produto Origem para prosseguir com a copia!</source>
        <translation>¡El layout (%1) está inactivo! Cambie el layout en el producto de origen para continuar con la copia.</translation>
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
</context>
<context>
    <name>velta::api::tCorvinelApi</name>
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
</context>
</TS>
