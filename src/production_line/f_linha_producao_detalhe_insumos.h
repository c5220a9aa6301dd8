#pragma once
// TF_LinhaProducaoDetalheInsumos: one input account of a line (family, group of the family and
// debit account, three coded fields of the line). A thin view over InsumosLinha.
//
// How the line's detail screen opens it: it creates the screen once with the input accounts it
// owns and the data source of their query,
//     auto* f = ui::Form::make<TF_LinhaProducaoDetalheInsumos>(this, insumos, DS_Insumos);
// and for each use stores the line first with its own Grava (a line that fails a store check
// opens nothing), then calls f->NovoRegistro(insumos.Q_Insumos) (or AlteraRegistro,
// ExcluiRegistro) and reopens the input accounts afterwards. The row is written by this screen's
// store commands.

#include "forms/detail_grid5.h"
#include "production_line/dialog_messages.h"
#include "production_line/linha_insumos.h"
#include "ui/data_source.h"

class QToolButton;

namespace velta::ui {
class DBEdit;
class DBLabel;
}  // namespace velta::ui

namespace velta::production_line {

class CodedFieldView;

class TF_LinhaProducaoDetalheInsumos : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_LinhaProducaoDetalheInsumos(QWidget* parent, InsumosLinha& insumos, ui::DataSource& DS_Insumos);
    ~TF_LinhaProducaoDetalheInsumos() override;

    InsumosLinha& insumos;
    DialogMessages mensagens;
    CodedFieldView* familia;
    CodedFieldView* grupo;
    CodedFieldView* debito;

    ui::DBEdit* DBEditFamilia;
    QToolButton* btnffamilia;
    ui::DBLabel* DBTextFamilia;
    ui::DBEdit* DBEditGrupo;
    QToolButton* btngrupo;
    ui::DBLabel* DBTextGrupo;
    ui::DBEdit* DBEditDebito;
    QToolButton* btndebito;
    ui::DBLabel* DBTextdebito;

  protected:
    void retranslate() override;
};

}  // namespace velta::production_line
