#pragma once
// TF_PreEtiquetaProduto: plans and prints the pre-labels of the products a line is
// programmed to make on a day. Count mode: the user edits how many to make per product;
// pieces mode: per product and day a small list of (pieces per label, labels) decides.
// A thin view: the pre-label rows and the issuing belong to the core (prelabel_core.h).

#include "data/query.h"
#include "forms/entry_grid5.h"
#include "prelabels/andamento_impressao.h"
#include "prelabels/prelabel_core.h"
#include "prelabels/tamanho_tela.h"
#include "ui/data_source.h"
#include "ui/handlers.h"

#include <memory>
#include <vector>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QToolButton;
class QWidget;

namespace velta::ui {
class DBGrid;
}

namespace velta::prelabels {

class TF_PreEtiqueta;

class TF_PreEtiquetaProduto : public forms::TF_EntryGrid5 {
    Q_OBJECT
  public:
    // owner: the pre-label screen whose line and printer port this screen uses.
    explicit TF_PreEtiquetaProduto(TF_PreEtiqueta* owner);
    ~TF_PreEtiquetaProduto() override;

    TF_PreEtiqueta* owner() const { return owner_; }

    void setLinhaProducao(double idLinhaProducao);
    double linhaProducao() const { return idLinhaProducao_; }

    void imprimeEtiquetas();
    // The current product row of a run: its plan goes to the run's issuing.
    bool enviarImpressao(EmissaoPreEtiquetas& emissao);

    // Controls and lists (names as the screen's documents give them).
    QDateEdit* cxDateEdit1 = nullptr;
    QLineEdit* edtmargem = nullptr;
    QToolButton* btnatualizar = nullptr;
    ui::DBGrid* cxGrid1 = nullptr;
    // What the printer has done with this screen's print commands, as their requests end.
    LinhaAndamento* lblAndamento = nullptr;
    QGroupBox* pnQuantidadePecas = nullptr;
    QWidget* pnlRigth = nullptr;
    QToolButton* btnAdicionar = nullptr;
    QToolButton* btnExcluir = nullptr;
    ui::DBGrid* cxGridPecas = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;

    data::Query Q_QtdePecas;
    ui::DataSource DS_QtdePecas;
    data::UpdateSql Up_QtdePecas;

    void FormShow() override;
    void FormClose(ui::CloseAction& action) override;
    void FormDestroy();  // run by the destructor
    void B_PrintClick() override;
    // The label the next print would produce for the selected row, before printing.
    virtual void B_VisualizarClick();
    QToolButton* B_Visualizar = nullptr;
    void MainTableAfterOpen() override;
    virtual void btnatualizarClick();
    virtual void cxDateEdit1PropertiesEditValueChanged();
    virtual void b_SelecionarTodosClick();
    virtual void b_DesmarcarTodosClick();
    virtual void b_InverterSelecaoClick();
    virtual void btnAdicionarClick();
    virtual void btnExcluirClick();
    virtual void MainTableAfterScroll();
    virtual void Q_QtdePecasAfterOpen();
    virtual void Q_QtdePecasNewRecord();
    virtual void Q_QtdePecasBeforePost();
    virtual void Q_QtdePecasAfterPost();
    virtual void Q_QtdePecasAfterDelete();

  protected:
    void retranslate() override;

  private:
    bool modoPecas() const;
    data::DateTime dataProgramacao() const;
    void atualizarProdutos();
    void calcularGerar();
    void sincronizarPecas();
    void abrirPecas();
    void estadoBotoesPecas();
    enum class Selecao { Marcar, Desmarcar, Inverter };
    void selecionar(Selecao s);
    void definirImpressas(const data::Variant& produto, double valor);
    data::Database& base() const;
    // The line as the pre-labels follow it: the owner's line record, this screen's line key.
    LinhaPreEtiqueta linhaPreEtiqueta() const;
    ProdutoPlanejado produtoAtual();

    TF_PreEtiqueta* owner_;
    double idLinhaProducao_ = 0;
    bool vAtualiza = false;
    ReporterDaTela reporter_;
    // The print commands whose requests are still followed (before reporter_ goes).
    std::vector<std::unique_ptr<EmissaoPreEtiquetas>> emissoes_;
    ui::Hooks hooks_;                 // after the queries it hooks
    TamanhoTela* tamanho_ = nullptr;  // every column at opening, or the person's size
};

}  // namespace velta::prelabels
