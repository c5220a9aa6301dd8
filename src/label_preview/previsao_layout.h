#pragma once
// A layout's label programs as the next print would make them, without printing: the engine's
// own expansion (template layouts: the template of the resolution over each row of the data
// query; record-and-field layouts: the program of their records), with nothing sent to a
// printer and nothing recorded (no date of use). QtCore only: the renderer draws the programs.

#include "labels/layout_zpl.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace velta::data {
class Database;
}

namespace velta::label_preview {

struct ProgramasLayout {
    QString descricao;      // the layout's DESCRICAO
    QString resolucao;      // the resolution code expanded ("1", "2", "3")
    QStringList programas;  // one per data row of a template layout; one for a record-and-field layout
};

// Raises labels::LayoutError with the operator's message (a layout that does not exist, is
// inactive, lacks the template of the resolution, or whose data query returns no row) or
// data::DatabaseError.
// parametros: the parameter list for the layout's data query (given its text).
using ParametrosDoLayout = std::function<labels::TParametrosEtiquetaList(const QString& sqlDados)>;
ProgramasLayout expandirLayout(velta::data::Database& db, double idLayout,
                               const ParametrosDoLayout& parametros, const QString& resolucao,
                               const QString& sqlFixa = {});

// What the line's data for a preview is taken from.
enum class ExemploDaLinha {
    Caixa,        // the line's latest box (velta_pcp.lote_entrada): its number, product, weight, dates
    PreEtiqueta,  // the line's latest pre-label: its number as the box number, its pieces
};
// A layout with a production line's data, as a label of the line would carry it: the line, its
// company, the layout's language and the example's values, through the engine's parameter
// vocabulary. Runs read only and keeps nothing. LayoutError (also when the line has no example
// row: the message says so) or data::DatabaseError.
ProgramasLayout previaLayoutDaLinha(velta::data::Database& db, double idLayout, double idLinha,
                                    ExemploDaLinha exemplo, const QString& resolucao);

// Runs fn in a transaction that is rolled back whatever happens (under a savepoint rolled back
// when a transaction is already open): what fn writes is never kept. somenteLeitura: the
// transaction is read only as well (not under a savepoint, where the open transaction decides).
void semGravar(velta::data::Database& db, bool somenteLeitura, const std::function<void()>& fn);

}  // namespace velta::label_preview
