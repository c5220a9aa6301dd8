#pragma once
// The rules of a production line record: the defaults of a new line and the checks run before
// every store of a line, in their order. QtCore only; the register runs them from its query's
// events and the tests run them straight on a query.

#include "data/column_table.h"
#include "production_line/messages.h"

namespace velta::data {
class Database;
}

namespace velta::production_line {

// A new line: the key from velta_pcp.sq_linha_producao, then each column's default, in the
// order the register sets them. Everything else stays null.
void applyNewLineDefaults(data::Database& db, const data::ColumnFields& line);

// The twelve checks before storing, in order; each failing one shows its own message.
enum class StoreCheck {
    Passed = 0,
    EnderecoAlmoxarifado = 2,
    CodigoFabrica = 3,
    DiasProducao = 4,
    DiasFuturoDataEtiqueta = 5,
    ReaberturaProducao = 6,
    InformarQtdePecas = 7,
    TipoMovimentoRetorno = 8,  // the detail screen then shows the raw-material tab
    LayoutEtiqueta = 9,
    NumeroLote = 10,
    LoteNaoLocalizado = 11,
    Procedencia = 12,
    ProcedenciaNaoLocalizada = 13,
    ProducaoConjuntaComOP = 14,
    InicioProducaoConjunta = 15,
};
// Runs the checks on the line being posted (in edit or insert state) and adjusts the columns the
// rules set (process type of a mix-cut line, the lot key, cleared lot, origin and joint start,
// the alphanumeric pre-label id of an "Aplipack" conveyor). Returns the check that failed, after
// its message, or Passed. Every value goes to the lookups as a bound parameter.
StoreCheck checkBeforeStore(data::Database& db, const data::ColumnFields& line, Messages& messages);

}  // namespace velta::production_line
