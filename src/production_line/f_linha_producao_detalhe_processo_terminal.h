#pragma once
// TF_LinhaProducaoDetalheProcessoTerminal: one weighing station of a step and the products it is
// restricted to. A thin view over ProdutosTerminal; the step screen creates it and opens it on
// its stations' query (Q_Terminais).

#include "forms/detail_grid5.h"
#include "production_line/linha_processo.h"
#include "ui/data_source.h"

class QToolButton;

namespace velta::ui {
class DBEdit;
class DBGrid;
class DBLabel;
}  // namespace velta::ui

namespace velta::production_line {

class MenuDaGrade;
class TF_LinhaProducaoDetalheProcesso;

class TF_LinhaProducaoDetalheProcessoTerminal : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_LinhaProducaoDetalheProcessoTerminal(TF_LinhaProducaoDetalheProcesso* owner);
    ~TF_LinhaProducaoDetalheProcessoTerminal() override;

    ProdutosTerminal produtos;  // Q_Produto
    ui::DataSource DS_Produto;
    // The station id last validated: leaving the edit without a change does not check again.
    double vIdParametroBalancaOld = 0;

    ui::DBEdit* edtTerminal;
    QToolButton* btnTerminal;
    ui::DBLabel* txtEstacao;
    ui::DBLabel* txtNomeComputador;
    ui::DBGrid* grdProdutos;
    QToolButton* btnIncluirProdutos;
    QToolButton* btnExcluirProdutos;

    void FormShow() override;
    bool FormKeyPress(QKeyEvent* event) override;
    void btnTerminalClick();
    void edtTerminalExit();
    void btnIncluirProdutosClick();
    void btnExcluirProdutosClick();

  protected:
    void retranslate() override;

  private:
    void gravaTerminal();
    TF_LinhaProducaoDetalheProcesso* owner_;
    MenuDaGrade* menu_ = nullptr;
};

}  // namespace velta::production_line
