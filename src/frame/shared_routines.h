#pragma once
// The shared routines that need no screen: the ones the label engine runs on its own thread's
// connection and the frame runs on "Data_Base" (db_routines.h). Those that touch the database take
// the component they run on; each runs one statement through a temporary query and never commits.
// QtCore only.

#include "data/text.h"
#include "data/variant.h"

#include <QString>

namespace velta::data {
class Database;
class Query;
}  // namespace velta::data

namespace velta::frame {

// One value looked up by key: SELECT column FROM table WHERE keyColumn = :1 [AND (condition)].
// table, column, keyColumn and condition are SQL written by the program, never user input; the key
// value is bound (as text, untyped so the key column decides its type; null binds the empty text).
// Null when no row or the value is null.
velta::data::Variant BuscaValor(velta::data::Database& db, const QString& table, const QString& column,
                                const QString& keyColumn, const QString& condition,
                                const velta::data::Variant& keyValue);

// The next value of a sequence (the name is trimmed). A failure of the statement becomes the
// DatabaseError "Sequence <name> não existe!"; a lost server is reported as it is. Inside a
// transaction it runs under a savepoint, so the transaction goes on.
double ProximaSequencia(velta::data::Database& db, const QString& sequenceName);

// The session's company (velta.pkg_velta__get_empresa), as an integer.
velta::data::Variant EmpresaAtual(velta::data::Database& db);

// Records that a label layout was used.
void SetarDataUtilizacaoLayout(velta::data::Database& db, double idLayout);

// The workstation's name as the ERP knows it: the environment variable ClientName, or the
// computer name (first 15 characters) when ClientName, trimmed, is empty, "Console" or shorter
// than 4 characters or "MS Sans Serif", or it holds '?' or 'ÿ'. Upper-cased (a to z only);
// a client name is returned as read, untrimmed.
QString NomeEstacao();

// Hexadecimal digits of UTF-16LE code units to text ("41004200" -> "AB"). Odd trailing digits
// and bytes are ignored; decoding stops at the first pair that is not two hex digits. Never throws.
QString HexParaString(const QString& hex);

// The database server's clock (whole seconds) and the session's database user.
velta::data::DateTime DataHoraServidor(velta::data::Database& db);
QString UsuarioBanco(velta::data::Database& db);

// Fields of the current record of an open query on a production line: whether the line uses the
// production API (utiliza_integ_api_corvinel = 1) and its mode (modo_operacao_integracao).
bool UtilizaIntegApiCorvinel(velta::data::Query& linha);
int ModoOperacaoIntegracao(velta::data::Query& linha);

// Upper-cases the letters a to z only (accented letters stay as they are).
using velta::data::upperAscii;

}  // namespace velta::frame
