#pragma once
// The quality indicators of a production line (at most seven) and their coloured items: named
// segments with a lower limit (indicator type 1) or consecutive weight ranges (type 2).
// Statements, the defaults of new rows and the checks before an item is written. QtCore only.
// Indicator and item rows are written as soon as they are posted or deleted.

#include "data/query.h"
#include "production_line/linha_recusa.h"

#include <QCoreApplication>

#include <functional>

namespace velta::production_line {

// The line's indicators (Q_Indicadores of the line's detail screen).
class IndicadoresLinha {
    Q_DECLARE_TR_FUNCTIONS(velta::production_line::IndicadoresLinha)

  public:
    static constexpr int kMaximo = 7;

    // linha: the line's record (the register's query): its id.
    IndicadoresLinha(data::Database& db, data::Query& linha);
    ~IndicadoresLinha();
    IndicadoresLinha(const IndicadoresLinha&) = delete;
    IndicadoresLinha& operator=(const IndicadoresLinha&) = delete;

    data::Query Q_Indicadores;
    data::UpdateSql UPD_Indicadores;

    // Told after every opening whether one more indicator may be added (the add button).
    std::function<void(bool)> habilitaInclusao;

    void abrir();
    data::Query& linha() const { return linha_; }
    data::Database& database() const { return db_; }
    // Fewer than seven indicators.
    bool podeIncluir() const;

    void Q_IndicadoresAfterOpen();
    void Q_IndicadoresAfterInsert();
    void Q_IndicadoresAfterPost();

  private:
    data::Database& db_;
    data::Query& linha_;
};

// One line indicator being edited: the indicators it may be (the list excludes the line's other
// indicators) and its items (Q_IndicadoresItens, each post and delete applied at once).
class ItensIndicador {
    Q_DECLARE_TR_FUNCTIONS(velta::production_line::ItensIndicador)

  public:
    // indicadores: the line's indicators; its current record is the line indicator edited.
    ItensIndicador(data::Database& db, IndicadoresLinha& indicadores);
    ~ItensIndicador();
    ItensIndicador(const ItensIndicador&) = delete;
    ItensIndicador& operator=(const ItensIndicador&) = delete;

    data::Query Q_Indicadores;  // the indicators the line indicator may be
    data::Query Q_IndicadoresItens;
    data::UpdateSql UPD_IndicadoresItens;

    // Shows the item checks' refusals (the item screen sets it).
    Avisador avisador;
    // Told when the selected indicator's type may have changed (after the list moves).
    std::function<void()> aposMudarTipo;
    // Told after every opening of the items (the indicator's lock follows them).
    std::function<void()> aposAbrirItens;

    // Reopens the list for the line and the record's indicator (0 for a new line indicator)
    // and the items. A new line indicator takes the first indicator of the list (lowest id);
    // an existing one keeps its own: opening never changes it.
    void abrir();
    // Moves the list to the record's indicator (after the user chose another one).
    void sincronizaLista();
    void abrirItens();

    data::Query& linhaIndicador() const { return indicadores_.Q_Indicadores; }
    // TIPO of the selected indicator (1 segments, 2 ranges); 0 when none.
    int tipo();
    // The indicator may no longer change: the line indicator is stored and has items.
    bool indicadorTravado() const;
    // The start of a new range: 0.001 above the highest stored range end, 0 without items.
    double proximaFaixa() const;

    void Q_IndicadoresItensAfterInsert();
    void Q_IndicadoresItensBeforePost();
    void Q_IndicadoresItensAfterPost();

  private:
    data::Database& db_;
    IndicadoresLinha& indicadores_;
};

}  // namespace velta::production_line
