#pragma once
// TF_EntryGrid5: the template of every list ("browse") screen. A toolbar of standard
// commands over one main query, the session's permissions, button rules that follow
// them and the presence of records, re-querying ordered by a clicked title, the filter
// dialog with criteria kept between uses, a printed listing and Enter-key navigation.

#include "data/query.h"
#include "ui/data_source.h"
#include "ui/form.h"
#include "ui/handlers.h"

class QAction;
class QHBoxLayout;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace velta::ui {
class DBGrid;
}

namespace velta::forms {

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;  // closes MainTable

    data::Query MainTable;
    ui::DataSource DS_MainTable;
    data::UpdateSql UPD_MainTable;
    data::Query Q_Criterio_Filtro2;
    data::UpdateSql Upd_Criterio;

    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QToolButton* B_Localiza;
    QToolButton* B_Pesquisa_Principal;
    QToolButton* B_Filtro;
    QToolButton* B_Print;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* Sair1;

    // The grid the listing prints; a descendant sets one before printing. cxGridTV and
    // cxGridBandTV are the alternatives (the banded one prints only its visible columns).
    ui::DBGrid* Grid = nullptr;
    ui::DBGrid* cxGridTV = nullptr;
    ui::DBGrid* cxGridBandTV = nullptr;

    bool noInsert() const { return NO_Insert; }
    bool noUpdate() const { return NO_Update; }
    bool noDelete() const { return NO_Delete; }

    // Handlers.
    void FormShow() override;
    void FormClose(ui::CloseAction& action) override;
    bool FormKeyPress(QKeyEvent* event) override;
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();

    void Ativa_Desativa_Botoes();

    // A grid title was clicked: re-query ordered by that column.
    virtual void CliqueTitulo(ui::DBGrid* grid, int column);
    // The same for a grid view found on the screen by its name; the direction turns to DESC
    // when the column is sorted ascending, else ASC.
    virtual void CliqueTituloCxGrid(const QString& viewName, int column);

    // The criteria query of the filter dialog while it is open (nullptr otherwise).
    TF_FiltroGlobal2* filterDialog() const { return F_FiltroGlobal2; }

  protected:
    void retranslate() override;
    // Esc is no command of a browse screen (its exit is Alt+F4): it never closes the screen.
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    QHBoxLayout* ToolBar;  // descendants add their own buttons here
    QVBoxLayout* Body;     // descendants' grids and panels

  private:
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
    ui::Hooks hooks_;  // the template's handlers on MainTable
};

// Empties `to` (close and reopen) and appends a copy of every row of `from`, field by position.
void copyCriteria(data::Query& from, data::Query& to);

// The always-empty select of the filter criteria (five blank texts of fixed widths).
QStringList criteriaSql();
// Its update statements: comments only, so criteria rows live in memory.
data::UpdateSql criteriaUpdateSql();

}  // namespace velta::forms
