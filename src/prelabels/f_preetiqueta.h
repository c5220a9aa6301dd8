#pragma once
// TF_PreEtiqueta: the pre-label screen of a conveyor line. The user picks one of the lines
// assigned to them and a printer port; the grid shows per product how many pre-labels are
// left over from earlier days, were made today, were consumed and remain. From here the
// two generation screens open (by product, by quantity); they belong to this screen and
// reach its line and port through it, never through a global.

#include "data/query.h"
#include "forms/entry_grid5.h"
#include "prelabels/prelabel_core.h"
#include "ui/data_source.h"

#include <QString>

class QComboBox;
class QLabel;
class QToolButton;

namespace velta::ui {
class DBGrid;
}

namespace velta::prelabels {

class TF_PreEtiquetaProduto;
class TF_PreEtiquetaQuantidade;

// Shows what a pre-label print would send (the preview screen "VisualizarEtiqueta"), modally.
void mostrarPrevia(QWidget* parent, const PreviaPreEtiqueta& previa);

class TF_PreEtiqueta : public forms::TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_PreEtiqueta(QWidget* parent = nullptr);
    ~TF_PreEtiqueta() override;

    // The lines of the session user; its current row is the line the generation screens use.
    data::Query Q_Empresa;
    ui::DataSource DS_Linha;

    QComboBox* DBLookupComboBox1 = nullptr;  // the line (text DESCRICAO, key ID_LINHA_PRODUCAO)
    QComboBox* ComboBox1 = nullptr;          // the printer port, free text with proposals
    QLabel* lblStatusPorta = nullptr;        // the chosen port's last status, as this process knows it
    QToolButton* btnImpressoras = nullptr;   // opens "Impressoras"
    ui::DBGrid* cxGrid1 = nullptr;           // the balance, grouped by family

    TF_PreEtiquetaProduto* F_PreEtiquetaProduto = nullptr;
    TF_PreEtiquetaQuantidade* F_PreEtiquetaQuantidade = nullptr;

    // What the generation screens read: the current line record's fields (null when the
    // user has no line) and the port text, trimmed.
    data::Variant linha(const QString& fieldName);
    // The current line record as the pre-labels follow it.
    LinhaPreEtiqueta linhaPreEtiqueta();
    QString portaImpressora() const;
    // Reloads the balance the way the refresh button does (a disabled button does nothing).
    void clickLocaliza();

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy();  // run by the destructor
    void B_LocalizaClick() override;
    virtual void B_Pesquisa_PrincipalClick();
    void B_FiltroClick() override;
    // The user chose a line in the lookup box (index into its items).
    virtual void DBLookupComboBox1CloseUp();

  protected:
    void retranslate() override;

  private:
    void preencherLinhas();
    void atualizarBotaoQuantidade();
    void exigirPorta();
    void propostasDaEstacao();
    void mostrarStatusPorta();
};

}  // namespace velta::prelabels
