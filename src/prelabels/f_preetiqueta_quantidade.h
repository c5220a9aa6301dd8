#pragma once
// TF_PreEtiquetaQuantidade: numbered pre-labels without planning. The user types rows of
// (number, quantity) and each row becomes one label request with the line's
// pre-label-by-quantity layout. No pre-label row is stored; the rows live in the session's
// scratch table velta.clausula_in, emptied when the screen shows and when it closes. A thin
// view: the issuing belongs to the pre-label core (prelabel_core.h).

#include "data/query.h"
#include "forms/entry_grid5.h"
#include "prelabels/andamento_impressao.h"
#include "prelabels/prelabel_core.h"
#include "prelabels/tamanho_tela.h"
#include "ui/handlers.h"

#include <memory>
#include <vector>

namespace velta::ui {
class DBGrid;
}

class QToolButton;

namespace velta::prelabels {

class TF_PreEtiqueta;

class TF_PreEtiquetaQuantidade : public forms::TF_EntryGrid5 {
    Q_OBJECT
  public:
    // owner: the pre-label screen whose line and printer port this screen uses.
    explicit TF_PreEtiquetaQuantidade(TF_PreEtiqueta* owner);
    ~TF_PreEtiquetaQuantidade() override;

    TF_PreEtiqueta* owner() const { return owner_; }

    ui::DBGrid* cxGrid1 = nullptr;
    // What the printer has done with this screen's print commands, as their requests end.
    LinhaAndamento* lblAndamento = nullptr;

    void imprimeEtiquetas();
    void limparClausula();

    void FormShow() override;
    void FormClose(ui::CloseAction& action) override;
    void B_PrintClick() override;
    // The label the next print would produce for the selected row, before printing.
    virtual void B_VisualizarClick();
    QToolButton* B_Visualizar = nullptr;
    virtual void MainTableAfterInsert();
    virtual void MainTableBeforePost();
    virtual void DS_MainTableStateChange();

  protected:
    void retranslate() override;

  private:
    TF_PreEtiqueta* owner_;
    ReporterDaTela reporter_;
    // The print commands whose requests are still followed (before reporter_ goes).
    std::vector<std::unique_ptr<EmissaoPreEtiquetas>> emissoes_;
    ui::Hooks hooks_;
    TamanhoTela* tamanho_ = nullptr;  // every column at opening, or the person's size
};

}  // namespace velta::prelabels
