/*
 * Places a combo box over the grid's current cell and decides when it shows and hides. Double
 * clicks and keys caught by eventFilter() pass podeEditar() and reach abrir(); a choice, a scroll
 * or lost focus ends in fechar(). The box's own binding writes the value, so this code asks the
 * data set only whether there is a row to edit.
 */
#include "production_line/celula_lookup.h"

#include "ui/db_grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace velta::production_line {

CelulaLookup::CelulaLookup(ui::DBGrid* grid, int column, QComboBox* combo)
    : QObject(grid), grid_(grid), column_(column), combo_(combo) {
    QTableView* view = grid->view();
    combo_->setParent(view->viewport());
    combo_->hide();
    view_ = view;
    viewport_ = view->viewport();
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    combo_->installEventFilter(this);
    // A choice is written by the box itself (it is bound to the field); the list then closes.
    connect(
        combo_, qOverload<int>(&QComboBox::activated), this, [this] { fechar(); }, Qt::QueuedConnection);
    // The box gets its position once, in abrir(); after a scroll it would cover another row's
    // cell, so it closes.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fechar(); });
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { fechar(); });
}

bool CelulaLookup::aberta() const {
    return combo_->isVisible();
}

bool CelulaLookup::podeEditar(const QModelIndex& index) const {
    return index.isValid() && index.column() == column_ && !grid_->readOnly() && grid_->isEnabled() &&
           grid_->columnVisible(column_) && grid_->dataSet() != nullptr && grid_->dataSet()->isActive() &&
           !grid_->dataSet()->isEmpty();
}

bool CelulaLookup::abrir() {
    QTableView* view = grid_->view();
    const QModelIndex index = view->currentIndex();
    if (!podeEditar(index)) {
        return false;
    }
    combo_->setGeometry(view->visualRect(index));
    combo_->show();
    combo_->raise();
    combo_->setFocus(Qt::OtherFocusReason);
    combo_->showPopup();
    return true;
}

void CelulaLookup::fechar() {
    if (!combo_->isVisible()) {
        return;
    }
    // Read before hide(), which takes the focus away. The grid gets the focus back only if the box
    // had it, so a close caused by moving to another control does not pull the user back.
    const bool tinhaFoco = combo_->hasFocus();
    combo_->hide();
    if (tinhaFoco) {
        grid_->view()->setFocus(Qt::OtherFocusReason);
    }
}

bool CelulaLookup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ && event->type() == QEvent::MouseButtonDblClick) {
        QTableView* view = grid_->view();
        const QModelIndex index = view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (podeEditar(index)) {
            // abrir() works on the current index, not on the clicked one, so the clicked cell must
            // become current first.
            view->setCurrentIndex(index);
            abrir();
            return true;
        }
    } else if (watched == view_ && event->type() == QEvent::KeyPress) {
        QTableView* view = grid_->view();
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool abre = key->key() == Qt::Key_F2 ||
                          (key->key() == Qt::Key_Space && key->modifiers() == 0) ||
                          (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier);
        if (abre && podeEditar(view->currentIndex())) {
            abrir();
            return true;
        }
    } else if (watched == combo_) {
        // Leaving the box closes it; its own list taking the focus does not.
        if (event->type() == QEvent::FocusOut) {
            // During FocusOut the new focus widget is not settled yet. The check waits for the
            // next turn of the event loop, when it can tell the box's own list from a real
            // departure.
            QTimer::singleShot(0, this, [this] {
                QWidget* focus = QApplication::focusWidget();
                const bool lista = combo_->view()->isVisible() ||
                                   (focus != nullptr && combo_->isAncestorOf(focus)) ||
                                   (focus != nullptr && focus->window() == combo_->view()->window());
                if (!combo_->hasFocus() && !lista) {
                    fechar();
                }
            });
        }
    }
    return false;
}

}  // namespace velta::production_line
