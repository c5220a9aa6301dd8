#pragma once
// TF_LinhaProducaoDetalheProcesso: one step of a line and its weighing stations on the entry
// and exit sides. A thin view over ProcessosLinha and TerminaisProcesso.
//
// How the line's detail screen opens it: it creates the screen once with the steps it owns and
// the data source of their query,
//     auto* f = ui::Form::make<TF_LinhaProducaoDetalheProcesso>(this, processos, DS_LinhaProcesso);
// and for each use posts (or stores) the line first, then calls
//     f->NovoRegistro(processos.Q_LinhaProcesso);   // or AlteraRegistro / ExcluiRegistro
// and reopens the steps afterwards. The step is written to the database at each post.

#include "forms/detail_grid5.h"
#include "production_line/dialog_messages.h"
#include "production_line/linha_processo.h"
#include "ui/data_source.h"

class QTabWidget;
class QToolButton;

namespace velta::ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLabel;
}  // namespace velta::ui

namespace velta::production_line {

class CodedFieldView;
class MenuDaGrade;
class TF_LinhaProducaoDetalheProcessoTerminal;

class TF_LinhaProducaoDetalheProcesso : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_LinhaProducaoDetalheProcesso(QWidget* parent, ProcessosLinha& processos,
                                    ui::DataSource& DS_LinhaProcesso);
    ~TF_LinhaProducaoDetalheProcesso() override;

    ProcessosLinha& processos;
    DialogMessages mensagens;
    TerminaisProcesso terminais;  // Q_Terminais
    ui::DataSource dsTerminais;
    CodedFieldView* processo;      // the step's process (coded field of the line)
    CodedFieldView* almoxarifado;  // the step's warehouse

    ui::DBEdit* DBEditLinha;
    ui::DBEdit* DBEditProcesso;
    QToolButton* b_processo;
    ui::DBLabel* DBTextProcesso;
    ui::DBEdit* DBEditSequencia;
    ui::DBComboBox* DBComboBoxEntrada;
    ui::DBComboBox* cmbSaida;
    ui::DBEdit* DBEditAgrupar;
    ui::DBCheckBox* DBCheckImprimirEtiqueta;
    ui::DBEdit* edtAlmoxarifado;
    QToolButton* btnAlmoxarifado;
    ui::DBLabel* txtAlmoxarifado;
    ui::DBCheckBox* DBCheckBox1;
    QTabWidget* pgTerminais;
    QWidget* TabEntrada;
    QWidget* TabSaida;
    ui::DBGrid* grdTerminaisEntrada;
    ui::DBGrid* grdTerminaisSaida;
    QToolButton* btnIncluirTerminaisEntrada;
    QToolButton* btnExcluirTerminaisEntrada;
    QToolButton* btnAlterarTerminalEntrada;
    QToolButton* btnIncluirTerminaisSaida;
    QToolButton* btnExcluirTerminaisSaida;
    QToolButton* btnAlterarTerminalSaida;

    TF_LinhaProducaoDetalheProcessoTerminal* F_LinhaProducaoDetalheProcessoTerminal = nullptr;

    void FormCreate() override;
    void FormShow() override;
    bool FormKeyPress(QKeyEvent* event) override;
    void pgTerminaisChange();
    void btnIncluirTerminaisEntradaClick();
    void btnIncluirTerminaisSaidaClick();
    void btnAlterarTerminalEntradaClick();
    void btnAlterarTerminalSaidaClick();
    void btnExcluirTerminaisEntradaClick();
    void btnExcluirTerminaisSaidaClick();

  protected:
    void retranslate() override;

  private:
    QWidget* controleDo(const QString& campo) const;
    void mostraPesagens();
    // Posts the step when it is being edited (it is written at once) and edits it again.
    void gravaProcesso();
    void abreTerminal(const QString& tipo, bool novo);
    void excluiTerminal(const QString& tipo);
    void ligaPopup();
    MenuDaGrade* menuEntrada_ = nullptr;
    MenuDaGrade* menuSaida_ = nullptr;
};

}  // namespace velta::production_line
