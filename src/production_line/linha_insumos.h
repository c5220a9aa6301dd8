#pragma once
// The input accounts of a production line: for a material family and group, the debit
// account charged with the line's consumption of such inputs. Statements, the defaults of a
// new row, the checks before a row is written and the coded fields of the inputs screen.
// QtCore only. The rows are written by the inputs screen's store command (post, apply, commit).
// The family, group and debit account are coded fields of the line (coded_fields.h).

#include "data/query.h"
#include "production_line/linha_recusa.h"

#include <QCoreApplication>

namespace velta::production_line {

class InsumosLinha {
    Q_DECLARE_TR_FUNCTIONS(velta::production_line::InsumosLinha)

  public:
    // linha: the line's record (the register's query): its id and company.
    InsumosLinha(data::Database& db, data::Query& linha);
    ~InsumosLinha();
    InsumosLinha(const InsumosLinha&) = delete;
    InsumosLinha& operator=(const InsumosLinha&) = delete;

    data::Query Q_Insumos;
    data::UpdateSql Upd_Insumos;

    // Shows the refusals of the checks before posting (the inputs screen sets it).
    Avisador avisador;

    // (Re)opens the input accounts of the line's current record.
    void abrir();
    data::Query& linha() const { return linha_; }

    void Q_InsumosAfterInsert();
    void Q_InsumosBeforePost();

  private:
    data::Database& db_;
    data::Query& linha_;
};

}  // namespace velta::production_line
