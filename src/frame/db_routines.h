#pragma once
// Shared database routines: the questions every screen and the label engine keep asking the
// ERP database. They hold no state; each one that touches the database runs one statement
// through a temporary query on the shared database "Data_Base" and never commits. Those the
// label engine shares (shared_routines.h) take the database they run on; here they run on
// "Data_Base".

#include "data/query.h"
#include "data/variant.h"
#include "frame/shared_routines.h"

#include <QImage>
#include <QString>

class QWidget;

namespace velta::frame {

using velta::data::DateTime;
using velta::data::Variant;

// The database server's clock (whole seconds).
DateTime DataHoraServidor();

// The session's current company (an integer variant).
Variant EmpresaAtual();

// The company's name upper-cased (a to z only); "<Todas>" for 0 or a negative code, without
// asking the database; empty text when no company has that code.
QString NomeEmpresa(double codigoEmpresa);

// The current company's logo; a null image when there is none or it cannot be read.
QImage LogotipoEmpresa();

// The database user of the session.
QString UsuarioBanco();

// One value looked up by key on "Data_Base" (shared_routines.h).
Variant BuscaValor(const QString& table, const QString& column, const QString& keyColumn,
                   const QString& condition, const Variant& keyValue);

// The next value of a sequence on "Data_Base" (shared_routines.h).
double ProximaSequencia(const QString& sequenceName);

// Records that a label layout was used, on the database of that alias ("Data_Base" or the label
// engine's own connection).
void SetarDataUtilizacaoLayout(const QString& databaseName, double idLayout);

// Whether the current record of a query being edited or inserted differs from what is stored.
bool RegistroAlterado(velta::data::Query* query);

// Switches an area of a screen between editable and read-only, control by control:
//   QLineEdit without input mask (edits, data-aware edits)            read-only := !habilita
//   memos (QTextEdit, QPlainTextEdit), masked QLineEdit                enabled := habilita
//   buttons, tool buttons, check boxes, radio buttons, radio groups    enabled := habilita
//   date edits and spin boxes, lookup combos (DBLookupComboBox),       enabled := habilita
//   grids (DBGrid)
//   other combo boxes (plain, DBComboBox), other item views            unchanged
//   anything else (panels, labels, group boxes, tab pages)             unchanged; its children
//                                                                      are visited first
// A widget may choose its rule with the property "habilitaControles": "readOnly", "enabled"
// (a radio group drawn as one widget) or "none".
void HabilitaControles(QWidget* container, bool habilita);

// Reads the session's hand-over rows ("*BDE*" + parameter name) in n_value order as lines
// "NAME=value", each ended by CR LF, and deletes them.
QString LerParametrosSessao();

Variant Iif(bool condicao, const Variant& seVerdadeiro, const Variant& seFalso);

}  // namespace velta::frame
