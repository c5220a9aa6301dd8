#pragma once
// TF_PreEtiquetaProduto: plans and prints the pre-labels of the products a line is
// programmed to make on a day. Count mode: the user edits how many to make per product;
// pieces mode: per product and day a small list of (pieces per label, labels) decides.
// Every pre-label is a row of velta_pcp.pre_etiqueta and one label request.

#include "data/query.h"
#include "forms/entry_grid5.h"
#include "labels/etiqueta.h"
#include "ui/data_source.h"
#include "ui/handlers.h"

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
    bool enviarImpressao();
    double gerarEtiqueta();

    // Controls and lists (names as the screen's documents give them).
    QDateEdit* cxDateEdit1 = nullptr;
    QLineEdit* edtmargem = nullptr;
    QToolButton* btnatualizar = nullptr;
    ui::DBGrid* cxGrid1 = nullptr;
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
    data::Query Q_Layout;

    void FormShow() override;
    void FormClose(ui::CloseAction& action) override;
    void FormDestroy();  // run by the destructor
    void B_PrintClick() override;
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
    bool modoPecas();
    data::DateTime dataProgramacao() const;
    void atualizarProdutos();
    void calcularGerar();
    void sincronizarPecas();
    void abrirPecas();
    void estadoBotoesPecas();
    enum class Selecao { Marcar, Desmarcar, Inverter };
    void selecionar(Selecao s);
    void preencher(labels::TEtiqueta& etq, double id, int qtdPC, const data::Variant& empresa);
    void definirImpressas(double valor);

    TF_PreEtiqueta* owner_;
    double idLinhaProducao_ = 0;
    bool vAtualiza = false;
    ui::Hooks hooks_;  // after the queries it hooks
};

}  // namespace velta::prelabels
