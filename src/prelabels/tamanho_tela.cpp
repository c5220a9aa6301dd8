#include "prelabels/tamanho_tela.h"

#include "ui/db_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace velta::prelabels {

TamanhoTela::TamanhoTela(QWidget* tela, ui::DBGrid* grade, int alturaMinima)
    : QObject(tela), tela_(tela), grade_(grade), alturaMinima_(alturaMinima) {
    tela->installEventFilter(this);
}

bool TamanhoTela::eventFilter(QObject* watched, QEvent* event) {
    // The window system's resizes of a shown screen are the person's (dragging its border); the
    // library's own resizes are not spontaneous.
    if (watched == tela_ && event->type() == QEvent::Resize && event->spontaneous() && tela_->isVisible()) {
        pessoa_ = true;
    }
    return false;
}

void TamanhoTela::abrir() {
    if (pessoa_) {
        return;
    }
    QTableView* view = grade_->view();
    const QSize livre = tela_->screen() ? tela_->screen()->availableGeometry().size() - QSize(8, 34)
                                        : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize tamanho(tela_->width(), std::max(tela_->height(), alturaMinima_));
    // Widened until the grid shows its columns (the grid may share the width with other panels).
    for (int passo = 0; passo < 4; ++passo) {
        tela_->resize(tamanho.boundedTo(livre));
        if (tela_->layout() != nullptr) {
            tela_->layout()->activate();
        }
        // The grid's columns, its row titles, its frame and room for the vertical scroll bar.
        const int colunas = view->horizontalHeader()->length() +
                            (view->verticalHeader()->isVisible() ? view->verticalHeader()->width() : 0) +
                            2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
        if (colunas <= view->width() || tela_->width() >= livre.width()) {
            break;
        }
        tamanho.rwidth() = tela_->width() + colunas - view->width();
    }
}

}  // namespace velta::prelabels
