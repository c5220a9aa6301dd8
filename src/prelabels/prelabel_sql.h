#pragma once
// The statements of the pre-label screens, one place for each.
//
// Day ranges compare the creation time with [day, day + 1 day) of velta.sysdate(), never a
// function of the column, so that the indexes of sql/80_prelabels_indexes.sql serve them.

#include <QString>

namespace velta::prelabels::sql {

// Conveyor lines of the session user (Q_Empresa). No parameters.
QString linhas();

// Balance per product of one line (MainTable of the pre-label screen).
// Parameter :id_linha_producao.
QString saldo();

// Programmed products of one line and day with suggested counts (MainTable of the product
// screen). Parameters :margem (float), :id_linha_producao, :data_programacao (date).
QString produtos();

// Pieces rows of a product for a day (Q_QtdePecas). Parameters :sequencial_produto, :data_programacao.
QString pecas();
// Update statements of the pieces list (Up_QtdePecas).
QString pecasInsert();
QString pecasModify();
QString pecasDelete();
// Copies the rows of the product's latest earlier day into the day, label count 0.
// Parameters :sequencial_produto, :data_programacao.
QString pecasCopiarUltimaData();
// Label count 0 on the product's rows of other days. Parameters as above.
QString pecasZerarOutrasDatas();

// Next pre-label identifier.
QString proximaPreEtiqueta();
// The value that sequence gives next, read without taking it (a preview's number).
QString proximaPreEtiquetaSemTomar();
// Alphanumeric identifier of a pre-label. Parameter :p_sequencia.
QString sequenciaAlfanumerica();
// One pre-label row. Parameters :id_pre_etiqueta, :sequencial_produto, :id_familia_rendimento,
// :id_linha_producao, :pecas (float), :quantidade_pecas (float), :id_alfa (text).
QString inserirPreEtiqueta();
// Removes the pre-label rows of a print command whose labels never reached the printer.
// Parameter :ids (text), the identifiers as a PostgreSQL array literal ("{1001,1002}").
QString excluirPreEtiquetas();

// Layout of a pre-label request (Q_Layout). Parameter :id_layout_exp (float).
QString layout();

// The session's scratch rows of the quantity screen.
QString clausulaIn();
QString limparClausula();

}  // namespace velta::prelabels::sql
