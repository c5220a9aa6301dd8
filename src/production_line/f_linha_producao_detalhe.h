#pragma once
// TF_LinhaProducaoDetalhe: one production line on nine tabs, every control bound to the
// register's record. The coded fields are the one unit of coded_field_view.h; the rules of the
// switches, the automation tab, the users and the close check are the core's (linha_detalhe.h).

#include "data/column_table.h"
#include "forms/detail_grid5.h"
#include "production_line/coded_fields.h"
#include "production_line/dialog_messages.h"
#include "production_line/linha_detalhe.h"
#include "production_line/linha_indicadores.h"
#include "production_line/linha_insumos.h"
#include "production_line/linha_processo.h"
#include "ui/data_source.h"

#include <QString>

#include <map>
#include <memory>

class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace velta::ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLabel;
class DBLookupComboBox;
class DBRadioGroup;
}  // namespace velta::ui

namespace velta::production_line {

class CodedFieldView;
class CelulaLookup;
class MenuDaGrade;
class TF_LinhaProducao;
class TF_LinhaProducaoDetalheIndicadores;
class TF_LinhaProducaoDetalheInsumos;
class TF_LinhaProducaoDetalheProcesso;

class TF_LinhaProducaoDetalhe : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_LinhaProducaoDetalhe(TF_LinhaProducao* owner);
    ~TF_LinhaProducaoDetalhe() override;

    TF_LinhaProducao* F_LinhaProducao;
    const data::ColumnFields& Linha;  // the register's record

    // Private state of the screen.
    QString vEsteira;
    bool vControle = false;
    double UtilizaCtbCusto = 0;

    // The line's users and the constant lists.
    UsuariosLinha usuarios;
    data::Query& Q_UsuarioLinhaProducao;
    ui::DataSource DS_UsuarioLinhaProducao;
    data::Query Q_TipoUsuario;
    ui::DataSource DS_TipoUsuario;
    data::Query q_fornecedoresteira;
    ui::DataSource DS_fornecedoresteira;

    // The rows under the line and the screens that edit them.
    ProcessosLinha processos;
    ui::DataSource DS_LinhaProcesso;
    ui::DataSource DS_TerminaisEntrada;
    ui::DataSource DS_TerminaisSaida;
    InsumosLinha insumos;
    ui::DataSource DS_Insumos;
    IndicadoresLinha indicadores;
    ui::DataSource DS_Indicadores;
    TF_LinhaProducaoDetalheProcesso* F_LinhaProducaoDetalheProcesso = nullptr;
    TF_LinhaProducaoDetalheInsumos* F_LinhaProducaoDetalheInsumos = nullptr;
    TF_LinhaProducaoDetalheIndicadores* F_LinhaProducaoDetalheIndicadores = nullptr;

    // Header.
    ui::DBLabel* DBText1;
    ui::DBEdit* DBEdit1;
    ui::DBRadioGroup* cxDBRadioGroup1;
    ui::DBCheckBox* DBCheckBox1;
    QWidget* pnlTipoAbate;
    ui::DBRadioGroup* cxDBRadioGrouTipoAbate;
    ui::DBCheckBox* DBCheckBoxPlanoArmazenagem;
    QTabWidget* PageControl1;
    QWidget* TabSheet_Geral;
    QWidget* TabSheetMateriaPrima;
    QWidget* TabSheet_Processo;
    QWidget* TabSheetControleLoteAbate;
    QWidget* TabSheet1;
    QWidget* TabSheetContabil;
    QWidget* tabIndicadores;
    QWidget* tabApiIntegracao;
    QWidget* tabAutomacao;
    // Geral.
    ui::DBEdit* DBEdit4;  // factory code
    ui::DBEdit* DBEdit6;  // S.I.F. (re-checks the address)
    ui::DBEdit* DBEdit8;
    ui::DBEdit* DBEdit9;
    ui::DBEdit* DBEdit10;  // production place (re-checks the address)
    ui::DBEdit* DBEdit11;
    ui::DBCheckBox* DBCheckBox3;
    ui::DBCheckBox* chkDataProducaoIgualDataProgramacao;
    ui::DBCheckBox* DBCheckBox5;
    ui::DBCheckBox* chkEtiqueta;
    ui::DBCheckBox* chkOperacaoProducao;
    ui::DBCheckBox* chkOperacaoReprocesso;
    ui::DBCheckBox* chkOperacaoReclassificao;
    ui::DBCheckBox* DBCheckBoxMixCorte;
    ui::DBCheckBox* chkUtilizaTurnoProducao;
    QWidget* pnlEtiquetaEntradaDesossa;
    // Matéria-Prima/Insumos.
    QWidget* panel_formaentrada;
    ui::DBCheckBox* chkProducaoConjunta;
    ui::DBDateEdit* edtDataInicioPrdConjunta;
    ui::DBCheckBox* ckbGeraMateriaPrimaProdutosProduzir;
    ui::DBEdit* edtDiasAbate;
    QLabel* lblDiasAbate;
    ui::DBCheckBox* cbUtilizaRetornoDesossa;
    // Controle de Lote Abate na OP.
    ui::DBCheckBox* DBCheckAtivaControleLoteOP;
    QGroupBox* GroupBoxAtivaControleLote;
    ui::DBCheckBox* DBCheckAtivaControleLoteControlePorOP;
    QGroupBox* GroupBoxAtivaControleLoteAtivacaoOp;
    // Processos de Produção.
    ui::DBGrid* cxGridPrincipalDBBandedTableView1;
    ui::DBGrid* grdTerminaisEntrada;
    ui::DBGrid* grdTerminaisSaida;
    QToolButton* b_insereprocesso;
    QToolButton* b_excluiprocesso;
    QToolButton* b_modificaProcesso;
    // Usuários.
    ui::DBGrid* cxGrid1DBTableView1;
    ui::DBLookupComboBox* cxGrid1DBTableViewTipo;  // the "Tipo" column's list, in its cell
    CelulaLookup* tipoUsuario_ = nullptr;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton3;
    // Contabilidade.
    ui::DBCheckBox* chkPermiteFechamentoParcial;
    ui::DBGrid* cxGridInsumosDBTableView1;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton8;
    QToolButton* SpeedButton5;
    // Indicadores.
    ui::DBGrid* cxGridIndicadorDBTV;
    QToolButton* b_IncluirIndicador;
    QToolButton* B_ExcluirIndicador;
    QToolButton* B_AlteraIndicador;
    // API Integração.
    ui::DBCheckBox* chkUtilizaApiCorvinel;
    ui::DBRadioGroup* rgModoOperacao;
    QToolButton* SpeedButton9;
    // Automação.
    ui::DBCheckBox* DBCheckBox6utilizaesteira;
    ui::DBLookupComboBox* DBLookupComboBox1forne;
    QWidget* pnlHostServerAutomacao;
    QWidget* pnlPortaAutomacao;
    ui::DBEdit* dbePortAutomacao;
    ui::DBEdit* dbeCodigoLinha;
    ui::DBEdit* DBEdittimeoutPesagem;
    QLabel* lbltimeout;
    QLabel* lblMilisegundos;
    ui::DBCheckBox* dbcheckimprimieerro;
    ui::DBCheckBox* dbcheckAutomatizarSaidaProducao;
    ui::DBCheckBox* dbcheckQuantidadePreEtiquetaProduto;
    ui::DBCheckBox* chkUtilizaLeituraPreEtiqueta;
    ui::DBCheckBox* dbcheckPreEtiquetaIDAlfanumerico;

    // The coded field of a member on this screen.
    CodedFieldView* codedField(CodedFieldId id) const { return coded_.at(id); }

    // Handlers.
    void FormCreate() override;
    void FormShow() override;
    void FormClose(ui::CloseAction& action) override;
    bool FormCloseQuery();
    void PageControl1Change();
    void cxDBRadioGroup1Click();
    void DBCheckBox3Click();
    void DBCheckBox5Click();
    void chkEtiquetaClick();
    void DBCheckBoxMixCorteClick();
    void cbUtilizaRetornoDesossaClick();
    void chkProducaoConjuntaClick();
    void ckbGeraMateriaPrimaProdutosProduzirClick();
    void DBCheckAtivaControleLoteOPClick();
    void DBCheckAtivaControleLoteControlePorOPClick();
    void chkPermiteFechamentoParcialClick();
    void chkUtilizaApiCorvinelClick();
    void SpeedButton9Click();
    void DBCheckBox6utilizaesteiraClick();
    void dbcheckimprimieerroClick();
    void dbcheckQuantidadePreEtiquetaProdutoClick();
    void chkUtilizaLeituraPreEtiquetaClick();
    void DBLookupComboBox1fornePropertiesEditValueChanged();
    void q_fornecedoresteiraAfterScroll();
    void b_insereprocessoClick();
    void b_modificaProcessoClick();
    void b_excluiprocessoClick();
    void SpeedButton4Click();
    void SpeedButton8Click();
    void SpeedButton5Click();
    void b_IncluirIndicadorClick();
    void B_AlteraIndicadorClick();
    void B_ExcluirIndicadorClick();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void cxGrid1DBTableViewTipoPropertiesEditValueChanged();
    void turnoPropertiesEditValueChanged(int turno);

    // The label layout of that field with the line's data, in the preview screen (the button
    // beside each label-layout field: "btnVisualizar" + the field's edit name).
    void btnVisualizarLayoutClick(CodedFieldId id);

    // Called by the register.
    void newLineOpensWithoutErrorLayout();  // a new line: the error-label layout closed for typing
    void showReturnMovementType();          // the store check of the return movement type failed

  protected:
    void retranslate() override;
    bool FormKeyPress(QKeyEvent* event) override;

  private:
    void ativaPermitirUsuarioControlarAtivacaoControleLote();
    void ativaPermitirUsuarioControlarAtivacaoControleLoteComportamentoPadrao();
    void ajustaControlesAutomacao();
    void ajustaMixCorte();
    void ajustaTipoAbate();
    bool editing() const;          // the line is being inserted or edited
    bool editingExisting() const;  // being edited (an existing line)
    // A switch clears what it governs only on a person's change (and what follows from it) while
    // the line is being edited; showing a record, opening the screen or a program's change never
    // clears anything.
    bool clearsOnChange() const { return porPessoa_ && editing(); }
    bool porPessoa_ = false;  // a person's change is running
    // Stores a new line (Grava) and puts it back into editing; false when a check refused it.
    bool storeNewLineFirst();
    // The two pre-label switches exclude each other: checking one clears and disables the other.
    void excludePreLabelSwitch(ui::DBCheckBox* clicked, ui::DBCheckBox* other);
    // Stores the line being inserted or edited (Grava) and puts it back into editing; a refused
    // check aborts silently, so nothing opens.
    void storeLineFirst();
    // A grid with its buttons and the Insert/Enter/Ctrl+Del menu of its rows.
    QToolButton* button(QWidget* parent, QLayout* bar, const char* name,
                        void (TF_LinhaProducaoDetalhe::*handler)());
    void gridMenu(ui::DBGrid* grid, QToolButton* add, QToolButton* modify, QToolButton* remove);
    std::vector<MenuDaGrade*> gridMenus_;
    void setEditEnabled(QWidget* edit, bool enabled);  // enabled and white, or disabled and greyed

    DialogMessages messages_;
    std::map<CodedFieldId, CodedFieldView*> coded_;
    std::map<QString, ui::DBCheckBox*> checks_;
    std::map<QString, QLabel*> captions_;
};

}  // namespace velta::production_line
