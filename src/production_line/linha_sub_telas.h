#pragma once
// What the screens of the rows under a line share: showing a refusal of the rules, opening a
// lookup, F3 on the station edit, the add/modify/delete keys of an inner grid and the colour box.

#include "data/query.h"
#include "production_line/linha_recusa.h"
#include "ui/data_controls.h"
#include "ui/dialog_service.h"

#include <QComboBox>
#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QLineEdit;
class QToolButton;

namespace velta::ui {
class DBGrid;
}

namespace velta::production_line {

// Shows the refusal with its standard dialog; the focus then goes to foco when it can take it.
void mostraRecusa(const Recusa& r, QWidget* foco);

// Opens the library's lookup dialog on the lookup (search panel shown); null when cancelled.
data::Variant abrePesquisa(const LookupRequest& p);

// F3 in the edit clicks the button (only while the button is enabled, unless sempre).
void f3ClicaBotao(QLineEdit* edit, QToolButton* botao, bool sempre = false);

// The pop-up menu of an inner grid: Insert adds, Enter modifies and Ctrl+Del deletes while the
// focus is in the grid (before the screen's own keys), a double click modifies, the right button
// opens the menu.
class MenuDaGrade : public QObject {
    Q_OBJECT
  public:
    MenuDaGrade(ui::DBGrid* grade, QMenu* menu, QAction* adiciona, QAction* modifica, QAction* exclui);
    // For the screen's key preview: true when the key was one of the grid's and was used.
    bool tecla(QKeyEvent* event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* acaoDa(QKeyEvent* event) const;
    QPointer<ui::DBGrid> grade_;
    QAction* adiciona_;
    QAction* modifica_;
    QAction* exclui_;
};

// A colour box bound to an integer field holding a colour (0x00BBGGRR): the standard colours
// and "Personalizada..." for any other, picked in a colour dialog.
class CorBox : public QComboBox {
    Q_OBJECT
  public:
    explicit CorBox(QWidget* parent = nullptr);
    void bind(ui::DataSource* source, const QString& fieldName) { link_.bind(source, fieldName); }
    void refresh();
    // Chooses a colour as the user does.
    void escolhe(int cor);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void preenche();
    void escolhido(int index);
    ui::FieldLink link_;
    bool refreshing_ = false;
};

}  // namespace velta::production_line
