#pragma once
// What a person reads whole on a window: no shown button's caption and no shown grid column's
// title is cut. Each cut text fails the running test, naming it.

#include "ui/db_grid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

namespace velta::test {

inline void expectTextsWhole(QWidget* window) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().isEmpty() || qobject_cast<QTabBar*>(b->parentWidget()) != nullptr) {
            continue;
        }
        EXPECT_GE(b->width(), b->sizeHint().width())
            << b->objectName().toStdString() << " \"" << b->text().toStdString() << "\"";
    }
    for (velta::ui::DBGrid* g : window->findChildren<velta::ui::DBGrid*>()) {
        if (!g->isVisible()) {
            continue;
        }
        QHeaderView* h = g->view()->horizontalHeader();
        for (int c = 0; c < h->count(); ++c) {
            const QString title = g->view()->model()->headerData(c, Qt::Horizontal).toString();
            if (h->isSectionHidden(c) || title.trimmed().isEmpty()) {
                continue;
            }
            const int needed = h->fontMetrics().horizontalAdvance(title) +
                               2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            EXPECT_GE(h->sectionSize(c), needed)
                << g->objectName().toStdString() << " \"" << title.toStdString() << "\"";
        }
    }
}

}  // namespace velta::test
