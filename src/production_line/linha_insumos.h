#pragma once
// The input accounts of a production line: for a material family and group, the debit
// account charged with the line's consumption of such inputs. Statements, the defaults of a
// new row, the checks before a row is written and the coded fields of the inputs screen.
// QtCore only. The rows are written by the inputs screen's store command (post, apply, commit).

#include "data/query.h"
#include "production_line/linha_recusa.h"

#include <QCoreApplication>

#include <optional>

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

    // Family: any family of materials.
    Pesquisa pesquisaFamilia() const;
    // Empty clears the family; an unknown family is refused and cleared.
    std::optional<Recusa> familiaExit();
    // Group: active groups of the row's family not yet configured for the line; none without a
    // family (the lookup does not open).
    std::optional<Pesquisa> pesquisaGrupo();
    // With a family and a group typed: an active group of that family, else refused and cleared.
    // Without either: the group is cleared.
    std::optional<Recusa> grupoExit();
    // Debit account: active accounts of the line's company or of the companies it is a branch of.
    Pesquisa pesquisaDebito() const;
    // A chosen account (its key): the key and the account number go into the row.
    void escolheDebito(const data::Variant& chave);
    // Empty clears key, number and description; an unknown or inactive account is refused
    // and its key and description cleared (the typed number stays).
    std::optional<Recusa> debitoExit();

  private:
    data::Database& db_;
    data::Query& linha_;
};

}  // namespace velta::production_line
