#pragma once
// The label thread: one per request. CriarEtq hands a copy of the request to a new thread
// that produces the requested labels one after another and then frees itself; the screen
// never waits for it. Requests that print directly (not through the spooler) hold the
// process-wide direct-printing lock for their whole run, taken in request order.
//
// Each label goes through the stages of label_stages.h over the request's context
// (label_context.h). Screen objects of the request are touched only by steps that the GUI
// thread runs while the label thread waits; the label thread works on a connection of its
// own, which it gives back before every such wait.

#include "labels/etiqueta.h"
#include "labels/label_context.h"
#include "labels/label_runtime.h"

namespace velta::labels {

class TGeraEtiquetaTesteira : public LabelContext {
  public:
    // Call on the GUI thread. etqInterna: an internal-label request (one label program
    // that carries the requested count). Raises velta::data::DatabaseError when the
    // request's database cannot be reached at hand-over.
    static void CriarEtq(const TEtiqueta& etq, bool etqInterna);

    ~TGeraEtiquetaTesteira() override;

    TLoteAbate loteAbate;  // declared, not used by the engine

  protected:
    TGeraEtiquetaTesteira(const TEtiqueta& etq, bool etqInterna);

    void Execute();

  private:
    // Tells the user the run ended early and why.
    void avisarFimDaExecucao(const QString& causa);

    detail::DirectPrintLock::Ticket ticket_ = 0;
};

}  // namespace velta::labels
