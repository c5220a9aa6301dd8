#pragma once
// The steps of a production line (processes), the weighing stations of each step on its
// entry and exit sides, and the products a station is restricted to: their statements,
// the defaults of new rows, the checks before a row is written and the checks of the coded
// fields of the step and station screens. QtCore only: the screens are thin views over it.
//
// Step, station and product rows are written to the database as soon as they are posted or
// deleted; only the line itself waits for the line's own store command. Deleting a step takes
// its stations and their products along, and deleting a station its products (the database's
// foreign keys cascade): a step or station that is gone leaves nothing behind.

#include "data/query.h"
#include "production_line/linha_recusa.h"

#include <QCoreApplication>

#include <optional>

namespace velta::production_line {

// The steps of one line: Q_LinhaProcesso (cached updates, each post and delete applied at once)
// and the stations of the current step on each side (Q_TerminaisEntrada, Q_TerminaisSaida,
// read-only, reopened whenever the current step moves).
class ProcessosLinha {
    Q_DECLARE_TR_FUNCTIONS(velta::production_line::ProcessosLinha)

  public:
    // linha: the line's record (the register's query); its current record gives the line's id,
    // company and production warehouse.
    ProcessosLinha(data::Database& db, data::Query& linha);
    ~ProcessosLinha();
    ProcessosLinha(const ProcessosLinha&) = delete;
    ProcessosLinha& operator=(const ProcessosLinha&) = delete;

    data::Query Q_LinhaProcesso;
    data::UpdateSql Upd_LinhaProcesso;
    data::Query Q_TerminaisEntrada;
    data::Query Q_TerminaisSaida;

    // Shows the step checks' refusals (the step screen sets it while it is open).
    Avisador avisador;

    // (Re)opens the steps of the line's current record (and the stations of the first step).
    void abrir();
    data::Query& linha() const { return linha_; }
    data::Database& database() const { return db_; }

    // Events of Q_LinhaProcesso.
    void Q_LinhaProcessoAfterInsert();
    void Q_LinhaProcessoBeforePost();
    void Q_LinhaProcessoAfterPost();
    void Q_LinhaProcessoAfterScroll();

    // The next sequence: the greatest stored sequence of the line's steps plus 1.
    double proximaSequencia() const;

  private:
    data::Database& db_;
    data::Query& linha_;
};

// The stations of one step on one side: Q_Terminais of the step screen (cached updates, each
// post and delete applied at once).
class TerminaisProcesso {
    Q_DECLARE_TR_FUNCTIONS(velta::production_line::TerminaisProcesso)

  public:
    // processo: the steps' query; its current record is the step.
    TerminaisProcesso(data::Database& db, data::Query& processo);
    ~TerminaisProcesso();
    TerminaisProcesso(const TerminaisProcesso&) = delete;
    TerminaisProcesso& operator=(const TerminaisProcesso&) = delete;

    data::Query Q_Terminais;
    data::UpdateSql updTerminais;

    // Opens the stations of the current step on side tipo ('E' entry, 'S' exit).
    void abrir(const QString& tipo);
    // Closes and reopens with the current side and step.
    void reabrir();
    const QString& tipo() const { return tipo_; }
    data::Query& processo() const { return processo_; }

    void Q_TerminaisAfterInsert();
    void Q_TerminaisAfterPost();
    // Deletes the current station row and applies it at once; nothing when there is none.
    void excluir();

  private:
    data::Database& db_;
    data::Query& processo_;
    QString tipo_ = QStringLiteral("E");
};

// The products of one station row: Q_Produto of the station screen, and the station's own
// coded field (the weighing station, once per step and side).
class ProdutosTerminal {
    Q_DECLARE_TR_FUNCTIONS(velta::production_line::ProdutosTerminal)

  public:
    // terminais: the stations' query; its current record is the station row.
    ProdutosTerminal(data::Database& db, data::Query& terminais);
    ~ProdutosTerminal();
    ProdutosTerminal(const ProdutosTerminal&) = delete;
    ProdutosTerminal& operator=(const ProdutosTerminal&) = delete;

    data::Query Q_Produto;
    data::UpdateSql updProduto;

    // Opens the products of the current station row.
    void abrir();

    // The weighing stations not used by another station row of this step on this side.
    LookupRequest pesquisaTerminal() const;
    // The exit of the station code. vIdParametroBalancaOld is the station last validated:
    // leaving without a change does not check again. Null or 0 clears the names; a station
    // unknown or already used by this step on this side is refused (the typed id stays).
    std::optional<Recusa> terminalExit(double& vIdParametroBalancaOld);

    // The products not yet linked to the station row.
    LookupRequest pesquisaProduto() const;
    // Links the product with that code to the station row (written at once) and reopens.
    void incluirProduto(const data::Variant& codigoProduto);
    // Removes the current product row (written at once); nothing when there is none.
    void excluirProduto();

    void Q_ProdutoAfterInsert();
    void Q_ProdutoAfterPost();

  private:
    data::Database& db_;
    data::Query& terminais_;
};

}  // namespace velta::production_line
