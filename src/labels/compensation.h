#pragma once
// Compensation of a label that failed: what the label did, and only that, is taken back, with a
// motive made of a two-digit code, a hyphen and the message shown for the failure:
//   "01-" shelf allocation failed          "04-Falha na impressão" the label file was not sent
//   "02-" the layout's data gave no row    "05-" box creation failed
//   "03-" the label could not be printed   "06-" slaughter-lot counts failed
// Stages call it through LabelContext::CancelarEtiqueta, which keeps what a label did in a
// FeitoEtiqueta as the stages do it.
//
// A compensation that cannot reach the database within the retry time is not forgotten: it is
// kept as pending (per process) and settled as soon as the database answers again, at the
// latest before the next label request of the process runs.

#include "data/variant.h"
#include "labels/connection_pool.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

namespace velta::data {
class Database;
}

namespace velta::labels {

struct TEtiqueta;

// What the current label has done so far, as the compensation must undo it.
struct FeitoEtiqueta {
    velta::data::Variant idLoteEntrada;     // the key drawn for the label's box (null: none drawn)
    bool caixaCriada = false;               // the box was created (its transaction committed)
    velta::data::Variant idItemPrateleira;  // the shelf slot the label's box took
    // The reprocessing the box creation applied: the replaced box, its flags before the label and
    // the ledger row written (all null when none was applied).
    velta::data::Variant loteReprocessado;
    velta::data::Variant reprocessamentoAnterior;
    velta::data::Variant canceladoAnterior;
    velta::data::Variant contaCorrenteReprocessamento;
    bool segundaViaMarcada = false;  // the second-copy mark is set on the box number
    bool primariaImpressa = false;   // the primary layout's program left for the printer
    bool compensada = false;         // the label was compensated (or its compensation is pending)
};

// One compensation: what to undo, the box's identifying data for its motive row, and the motive.
struct Compensacao {
    FeitoEtiqueta feito;
    QString numeroCaixa;
    double sequencialProduto = 0;
    double peso = 0;
    double idLinhaProducao = 0;
    QString motivo;
    // Only the second-copy mark of the box number is taken back (segunda_via = 0 on its boxes): a
    // failed second copy whose undo the database did not take in time. No motive row.
    bool somenteSegundaVia = false;
};

// The compensation of the request's current label (its box data taken from the request).
Compensacao compensacaoDe(const TEtiqueta& etiqueta, const FeitoEtiqueta& feito, const QString& motivo);

// Settles one compensation in one transaction: frees the slot the label took, deletes the box it
// created recording the motive (or records the motive when the box was not created), restores the
// box it reprocessed and deletes that ledger row when it was written on the current database day.
// A second-copy undo (somenteSegundaVia) only clears the mark, which is idempotent too.
// Idempotent: true when this call settled it, false when it had been settled before. Raises
// velta::data::DatabaseError when that fails.
bool compensarEtiqueta(velta::data::Database& db, const Compensacao& c);

// --- Pending compensations of the process ---------------------------------------------------

// A compensation the database did not take in time, with the session of its request's database.
struct CompensacaoPendente {
    LabelSession sessao;
    Compensacao compensacao;
};

// Keeps it and starts settling it in the background (a label-engine thread that tries again
// every second until it is settled or the label threads are stopped).
void guardarCompensacaoPendente(const CompensacaoPendente& p);

// Tries to settle the pending compensations now (a stop ends the wait for the database); only
// those of the database of `somente` when given. Returns the box numbers of those still pending
// afterwards (empty: none waits).
QStringList liquidarCompensacoesPendentes(const std::atomic<bool>& stop,
                                          const LabelSession* somente = nullptr);

// Number of compensations still pending.
int compensacoesPendentes();

}  // namespace velta::labels
