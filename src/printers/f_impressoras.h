#pragma once
// The "Impressoras" screen: the workstation's printers, their routes and each network printer's
// last status, with a refresh. A thin view over ImpressorasEstacao (printers_core.h).

#include "forms/global_form5.h"
#include "printers/printers_core.h"

#include <memory>

class QLabel;
class QTableWidget;
class QToolButton;

namespace velta::printers {

class TF_Impressoras : public forms::TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Impressoras(QWidget* parent = nullptr);
    ~TF_Impressoras() override;

    void FormCreate() override;
    void FormShow() override;
    void B_AtualizarClick();

    QToolButton* B_Atualizar = nullptr;
    QTableWidget* gridImpressoras = nullptr;
    QLabel* lblEstacao = nullptr;

    const QList<ImpressoraEstacao>& impressoras() const { return impressoras_; }

  protected:
    void retranslate() override;

  private:
    void mostrar();

    std::unique_ptr<ImpressorasEstacao> core_;
    QList<ImpressoraEstacao> impressoras_;
};

}  // namespace velta::printers
