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

// Runs fn in a transaction that is rolled back whatever happens (under a savepoint rolled back
// when a transaction is already open): what fn writes is never kept. somenteLeitura: the
// transaction is read only as well (not under a savepoint, where the open transaction decides).
void semGravar(velta::data::Database& db, bool somenteLeitura, const std::function<void()>& fn);

}  // namespace velta::label_preview
