#pragma once
// The stages of one label, in the order the label thread runs them over the request's
// context (label_context.h):
//
//   box number, validation (with the raw-material return bookkeeping), box, slaughter lots,
//   shelf, second-copy mark, print (primary then secondary layout), second-copy undo,
//   screen steps, pause
//
// Adding a stage: write a function StageResult(LabelContext&) that checks its own switch of
// the request, does its work through the context's services (connection, messages,
// CancelarEtiqueta for compensation) and answers Continue, EndLabel or StopRun; then put it
// into the list of label_stages.cpp at its place. What a stage does that a failure of the
// label must undo goes into the context's FeitoEtiqueta (compensation.h).

#include "labels/label_context.h"
#include "labels/layout_exp.h"

#include <QString>

#include <exception>
#include <functional>
#include <vector>

namespace velta::labels {

struct LabelStage {
    const char* nome;   // what the stage does
    bool todaEtiqueta;  // runs for every label, also after a stage ended the label
    std::function<StageResult(LabelContext&)> executar;
};

// The stages in their order.
const std::vector<LabelStage>& labelStages();

// Runs one label through the stages. Returns false when a stage stopped the run.
bool executarEtiqueta(LabelContext& ctx);

// Prints the primary (secundaria false) or secondary layout of the current label and sets
// etiquetaImpressa. A missing layout tells the user and stops the run (throws StopRunSignal).
bool ImprimirEtiqueta(LabelContext& ctx, bool secundaria);

// Raised inside a stage to stop the whole run silently (the stage already spoke).
struct StopRunSignal {};

}  // namespace velta::labels
