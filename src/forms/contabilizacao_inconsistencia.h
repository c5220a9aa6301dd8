#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the list of accounting inconsistencies that the
// error dialog opens when the ERP's online accounting posting fails ("CTB_ONLINE"), with a
// row count and a report printed straight to the printer.

#include "data/query.h"
#include "forms/global_form5.h"
#include "ui/data_source.h"

#include <memory>

class QPrinter;

namespace velta::ui {
class DBGrid;
}

namespace velta::forms {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);

    data::Query Q_Inconsistencia;
    ui::DataSource DS_Inconsistencia;
    ui::DBGrid* cxGrid1DBTableView1;
    QToolButton* B_Imprime;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate() override;
    void FormShow() override;
    virtual void B_ImprimeClick();

    // The report (Relatorio) on any printer; B_Imprime sends it to the selected printer.
    void printReport(QPrinter& printer);

  protected:
    void retranslate() override;
};

// The screen of the "CTB_ONLINE" branch of the error dialog: created with its query reopened, null
// when the query has no rows (then nothing is shown).
std::unique_ptr<QWidget> makeAccountingInconsistencies(QWidget* parent);

}  // namespace velta::forms
