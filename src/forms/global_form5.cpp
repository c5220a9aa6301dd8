/*
 * Builds two form bases, the second on top of the first. The first lays out a tool bar, a
 * separating line and a body for descendants to fill; the second adds an exit button, a context
 * menu with the same command and key handling. Button, menu item and Esc all end in B_SairClick(),
 * which closes the form.
 */
#include "forms/global_form5.h"

#include "ui/exception_handler.h"
#include "ui/handlers.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::forms {

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    const ScreenFrame frame = addScreenFrame();
    Panel_ToolBar = frame.toolBarPanel;
    ToolBar1 = frame.toolBar;
    Body = frame.body;
    // A sunken line between the tool bar and the body, with no spacing around it.
    frame.layout->setSpacing(0);
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    // Index 1 is the place right after the tool bar, which has to be the first item of the layout.
    frame.layout->insertWidget(1, bevel);
    retranslate();
}

void TF_Global_Form5::retranslate() {
    setWindowTitle(tr("<Inserir um Título>"));
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    setKeyPreview(true);
    setSizeGripEnabled(true);
    ToolBar1->addStretch(1);
    B_Sair = addToolButton(ToolBar1, "B_Sair");
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = addMenuItem(PopupMenu3, "Sair1", QKeySequence(Qt::Key_Escape));
    ui::connectHandler(B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);
    // The menu item clicks the button, so a descendant that overrides B_SairClick() changes both.
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
    // The base constructor ran only its own retranslate(), as the button did not exist yet.
    TF_Single_Form5::retranslate();
}

void TF_Single_Form5::retranslate() {
    TF_Global_Form5::retranslate();
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(B_Sair->text());
}

void TF_Single_Form5::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu3->popup(event->globalPos());
}

void TF_Single_Form5::FormCreate() {
    TF_Global_Form5::FormCreate();
    QApplication::processEvents();
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent* event) {
    // The base sees the key first; Enter navigation gets only what the base did not handle.
    return TF_Global_Form5::FormKeyPress(event) || enterNavigation(event, true);
}

void TF_Single_Form5::B_SairClick() {
    close();
}

}  // namespace velta::forms
