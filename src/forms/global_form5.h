#pragma once
// The plain form bases of tool windows: TF_Global_Form5 (toolbar area, no behaviour) and
// TF_Single_Form5 (adds Sair, its Esc menu item and Enter-key navigation).

#include "ui/form.h"

class QAction;
class QHBoxLayout;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace velta::forms {

class TF_Global_Form5 : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QWidget* Panel_ToolBar;
    QHBoxLayout* ToolBar1;  // descendants add their buttons here
    QVBoxLayout* Body;      // and their content here

  protected:
    void retranslate() override;
};

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
  public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    void FormCreate() override;
    bool FormKeyPress(QKeyEvent* event) override;
    virtual void B_SairClick();

  protected:
    void retranslate() override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace velta::forms
