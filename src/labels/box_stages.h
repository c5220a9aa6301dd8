#pragma once
// The bookkeeping stages of a produced box: its creation (GerarLoteEntrada), its slaughter-lot
// piece counts (AtualizarLoteAbate), its shelf slot (AtualizarPrateleira) and the marks of a
// second copy. Each runs as one statement of a database routine (sql/32_routines_labels.sql).

#include "labels/label_context.h"

#include <QString>

namespace velta::labels {

// The PLC string of an automatic-production row: the pre-label reading text, "%", the pieces
// formatted "00", "%", the net weight in grams (decimal comma, no grouping) and "g".
QString stringPlc(const QString& leitura, double pecas, double pesoLiquidoKg);

// Creates the current label's box and what belongs with it in one transaction. On failure:
// the message, the "05-" compensation (which records the motive, there being no box) and a
// stop of the run (StopRun).
StageResult GerarLoteEntrada(LabelContext& ctx);

// Adds the box's pieces to its slaughter lots and releases the request's list (later labels
// skip it). On failure: message, "06-" compensation, StopRun.
StageResult AtualizarLoteAbate(LabelContext& ctx);

// Puts the box into its shelf slot (kept in the label's FeitoEtiqueta); true on success. On a
// database error a box this label created is compensated ("01-"), and false returned.
bool AtualizarPrateleira(LabelContext& ctx);

// Second copy: flags every box of the number and records the copy; undone when printing failed
// (only when this label set the mark).
void marcarSegundaVia(LabelContext& ctx);
void desfazerSegundaVia(LabelContext& ctx);

// Marks the slaughter records of the request's badge as printed, or as reprinted for a second
// copy (record-and-field layouts call it after each print attempt).
void MarcarRegistroAbate(LabelContext& ctx);

}  // namespace velta::labels
