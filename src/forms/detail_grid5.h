#pragma once
// TF_DetailGrid5: the template of every record-editing ("detail") screen. It edits the
// current record of its owner's query, saves through that query's cached updates inside
// one database transaction, asks before losing unsaved changes, runs the focused field's
// exit validation once before saving, and turns read-only for users who may not update.

#include "data/query.h"
#include "ui/form.h"

#include <QPointer>

#include <array>
#include <functional>

class QAction;
class QHBoxLayout;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace velta::ui {
class DBGrid;
}

namespace velta::forms {

// The dynamic property of a tool button that only shows (a preview): read-only mode leaves it
// enabled, since it writes nothing.
inline constexpr const char* kOnlyShows = "onlyShows";

class TF_DetailGrid5 : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);

    data::Query* MainTable = nullptr;  // the owner's query whose current record is edited
    QWidget* FirstTabField = nullptr;
    std::function<void(bool deleted)> OnCommit;  // inside the saving transaction, after applying
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* Sair1;
    QMenu* PopupMenu2;  // for descendants' inner grids
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;

    // Entry operations, called by the owner with its own query.
    void NovoRegistro(data::Query& MTable);
    void AlteraRegistro(data::Query& MTable);
    // Retorno 6 (Yes) deletes; with Pergunta the user's answer replaces it.
    void ExcluiRegistro(data::Query& MTable, bool Pergunta = true, int Retorno = 0);
    void ConsultaRegistro(data::Query& MTable);

    // Inner operations.
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();

    // Handlers.
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(ui::CloseAction& action) override;
    bool FormKeyPress(QKeyEvent* event) override;
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    virtual void CliqueTitulo(ui::DBGrid* grid, int column);

    // Read-only mode (what is remembered while it lasts).
    int savedObjectsCount() const { return SavedObjectsCount; }
    bool readOnlyMode() const { return SavedObjectsCount > 0; }

  protected:
    void retranslate() override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    QHBoxLayout* ToolBar;
    QVBoxLayout* Body;

  private:
    struct TSavedObject {
        QPointer<QObject> SavedObject;
        QString SavedClass;
        bool Enabled = false;
        bool ReadOnly = false;
        bool OnShow = false;  // entry 0: the screen's show handler was attached
    };

    // Runs apply and OnCommit(deleting) in the database's transaction (started here when none is
    // open) and commits; on failure rolls back, runs recover and rethrows.
    void applyInTransaction(bool deleting, const std::function<void()>& apply,
                            const std::function<void()>& recover);
    void readPermissions();
    void enterReadOnly();
    void leaveReadOnly();
    void showAndSettle();

    std::array<TSavedObject, 513> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
};

}  // namespace velta::forms
