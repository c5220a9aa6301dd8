#pragma once
// TF_LinhaProducao: the production-line register, the screen the host opens with
// Ex_F_LinhaProducao. It lists the plant's lines ("Ativos" or "Inativos") and owns the one query
// that holds the line being created or changed; the detail screen edits its current record. The
// defaults of a new line and the checks before storing are the core's (linha_rules.h).

#include "data/column_table.h"
#include "forms/entry_grid5.h"
#include "production_line/dialog_messages.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace velta::ui {
class DBGrid;
}

namespace velta::production_line {

class TF_LinhaProducaoDetalhe;

class TF_LinhaProducao : public forms::TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_LinhaProducao(QWidget* parent = nullptr);
    ~TF_LinhaProducao() override;

    // The line record's fields by column (MainTable's current record).
    data::ColumnFields Linha;

    ui::DBGrid* DBGrid1;
    QWidget* pnlFiltro;
    QGroupBox* rgAtivosInativos;
    QRadioButton* rbAtivos;
    QRadioButton* rbInativos;
    TF_LinhaProducaoDetalhe* F_LinhaProducaoDetalhe = nullptr;

    // Handlers.
    void FormCreate() override;
    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void rgAtivosInativosClick();
    void DBGrid1DblClick();
    void MainTableAfterInsert();
    void MainTableBeforePost();

    // The value of the selected filter item: 1 "Ativos", 0 "Inativos".
    int ativa() const;

  protected:
    void retranslate() override;

  private:
    DialogMessages messages_;
};

}  // namespace velta::production_line
