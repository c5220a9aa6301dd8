#pragma once
// TF_LinhaProducaoDetalheIndicadores: one indicator of a line and its items; and
// TF_LinhaProducaoDetalheIndicadoresItens, one item. Thin views over IndicadoresLinha and
// ItensIndicador.
//
// How the line's detail screen opens it: it creates the screen once with the indicators it owns
// and the data source of their query,
//     auto* f = ui::Form::make<TF_LinhaProducaoDetalheIndicadores>(this, indicadores, DS_Indicadores);
// and for each use (while its add button is enabled, for a new one: indicadores.podeIncluir())
// stores the line first with its own Grava, then calls f->NovoRegistro(indicadores.Q_Indicadores)
// (or AlteraRegistro, ExcluiRegistro) and reopens the indicators afterwards. Indicators and items
// are written at each post and delete.

#include "forms/detail_grid5.h"
#include "production_line/linha_indicadores.h"
#include "ui/data_source.h"

class QToolButton;

namespace velta::ui {
class DBEdit;
class DBGrid;
class DBLookupComboBox;
}  // namespace velta::ui

namespace velta::production_line {

class CorBox;
class MenuDaGrade;
class TF_LinhaProducaoDetalheIndicadoresItens;

class TF_LinhaProducaoDetalheIndicadores : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_LinhaProducaoDetalheIndicadores(QWidget* parent, IndicadoresLinha& indicadores,
                                       ui::DataSource& DS_Indicadores);
    ~TF_LinhaProducaoDetalheIndicadores() override;

    IndicadoresLinha& indicadores;
    ItensIndicador itens;  // the list of indicators (Q_Indicadores) and Q_IndicadoresItens
    ui::DataSource DS_ListaIndicadores;
    ui::DataSource DS_IndicadoresItens;

    ui::DBLookupComboBox* cmbIndicadores;
    ui::DBGrid* cxGridIndicadorItemDBTV;
    QToolButton* b_IncluirIndicador;
    QToolButton* B_ExcluirIndicador;
    QToolButton* B_AlteraIndicador;

    TF_LinhaProducaoDetalheIndicadoresItens* F_LinhaProducaoDetalheIndicadoresItens = nullptr;

    void FormCreate() override;
    void FormShow() override;
    bool FormKeyPress(QKeyEvent* event) override;
    void Q_IndicadoresAfterScroll();
    void b_IncluirIndicadorClick();
    void B_AlteraIndicadorClick();
    void B_ExcluirIndicadorClick();

  protected:
    void retranslate() override;

  private:
    void travaIndicador(bool travado);
    // Stores the line indicator when it is being edited, and edits it again.
    void gravaIndicador();
    MenuDaGrade* menu_ = nullptr;
};

class TF_LinhaProducaoDetalheIndicadoresItens : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_LinhaProducaoDetalheIndicadoresItens(TF_LinhaProducaoDetalheIndicadores* owner);
    ~TF_LinhaProducaoDetalheIndicadoresItens() override;

    QWidget* pnlSegmento;
    ui::DBEdit* edtSegmento;
    ui::DBEdit* edtLimiteInferior;
    QWidget* pnlFaixaPeso;
    ui::DBEdit* edtFaixaInicial;
    ui::DBEdit* edtFaixaFinal;
    QWidget* pnlGeral;
    CorBox* cmbCor;

    void FormShow() override;

  protected:
    void retranslate() override;

  private:
    TF_LinhaProducaoDetalheIndicadores* owner_;
};

}  // namespace velta::production_line
