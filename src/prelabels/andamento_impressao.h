#pragma once
// The progress line of the generation screens: what the printer has done so far with the labels
// of the print commands a screen follows (printed of handed over, and those that ended without a
// print), as their requests end. The screen's reporter tells it when the core reports progress;
// the screen stays usable meanwhile, since the core follows the requests on the event loop.

#include "frame/dialog_reporter.h"
#include "prelabels/prelabel_core.h"

#include <QLabel>

#include <functional>
#include <memory>
#include <vector>

namespace velta::prelabels {

// The generation screens' reporter: questions and messages through the dialog service, the core's
// progress to aoAndar.
class ReporterDaTela : public frame::DialogReporter {
  public:
    std::function<void()> aoAndar;
    void progress(int done, int total) override;
};

class LinhaAndamento : public QLabel {
    Q_OBJECT
  public:
    explicit LinhaAndamento(QWidget* parent);
    // The sum over the print commands followed; nothing shown before anything was handed over.
    void mostrar(const std::vector<std::unique_ptr<EmissaoPreEtiquetas>>& emissoes);
    const AndamentoImpressao& andamento() const { return atual_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void escrever();
    AndamentoImpressao atual_;
};

}  // namespace velta::prelabels
