/*
 * Runs a screen's life cycle on top of QDialog: creation once, then show and activate on each
 * showing, then close through done(). Keys reach FormKeyPress by one of two routes: with key
 * preview through an event filter on the application, otherwise through keyPressEvent after the
 * focused control has left them unhandled. The filter is installed only while the screen is shown.
 */
#include "ui/form.h"

#include "ui/db_grid.h"
#include "ui/exception_handler.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::ui {

Form::Form(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
}

Form::~Form() {
    // When the base destructors hide a screen that is still visible, this class's hideEvent is no
    // longer called, so the filter comes off here.
    qApp->removeEventFilter(this);
}

void Form::runCreate() {
    if (created_) {
        return;
    }
    // Set before FormCreate runs, so a show triggered from inside it cannot start it again; a
    // FormCreate that fails is not retried either.
    created_ = true;
    guarded([&] { FormCreate(); });
}

void Form::FormClose(CloseAction& /*action*/) {}

bool Form::FormKeyPress(QKeyEvent* /*event*/) {
    return false;
}

void Form::showEvent(QShowEvent* event) {
    runCreate();
    QDialog::showEvent(event);
    if (keyPreview_) {
        qApp->installEventFilter(this);
    }
    if (showHandler_) {
        setProperty("showHandlerRunning", true);
        guarded([&] { FormShow(); });
        setProperty("showHandlerRunning", false);
    }
    // Guarded on its own, so it runs even when FormShow has failed or is switched off.
    guarded([&] { FormActivate(); });
}

void Form::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

void Form::done(int result) {
    // A failure in a close step is reported and the screen closes all the same: nothing on the
    // close path keeps a screen up (a dead connection would keep a modal one up for good). Only a
    // handler that asks for it with CloseAction::None keeps it open.
    CloseAction action = CloseAction::Hide;
    if (!guarded([&] { FormClose(action); })) {
        // FormClose may have set None before it threw; putting Hide back lets the screen close.
        action = CloseAction::Hide;
    }
    if (action == CloseAction::None) {
        return;
    }
    QDialog::done(result);
}

void Form::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QDialog::changeEvent(event);
}

void Form::keyPressEvent(QKeyEvent* event) {
    bool used = false;
    // With key preview on, eventFilter has already offered the key, and asking again would run the
    // handler twice.
    if (!keyPreview_) {
        guarded([&] { used = FormKeyPress(event); });
    }
    if (used) {
        event->accept();
        return;
    }
    // Enter belongs to the navigation of the screens, never to a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && keyPreview_ && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Qt passes an unhandled key on to the parent widgets, and the filter sees each delivery;
        // taking only the focus widget's offers each key once. The window check leaves out other
        // windows, such as a dialog opened from this screen.
        if (w->window() == this && w == QApplication::focusWidget()) {
            bool used = false;
            guarded([&] { used = FormKeyPress(static_cast<QKeyEvent*>(event)); });
            if (used) {
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool Form::enterNavigation(QKeyEvent* event, bool passMultiLine) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        return false;
    }
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || focused->window() != this) {
        return false;
    }
    // The focus may sit on a child widget inside the grid, so the search climbs the parents up to
    // this form.
    for (QWidget* w = focused; w != nullptr && w != this; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<DBGrid*>(w)) {
            grid->selectNextColumn();
            return true;
        }
    }
    if (passMultiLine &&
        (qobject_cast<QPlainTextEdit*>(focused) != nullptr || qobject_cast<QTextEdit*>(focused) != nullptr)) {
        return false;
    }
    focusNextChild();
    return true;
}

Form::ScreenFrame Form::addScreenFrame() {
    ScreenFrame f{};
    f.layout = new QVBoxLayout(this);
    f.layout->setContentsMargins(0, 0, 0, 0);
    f.toolBarPanel = new QWidget(this);
    f.toolBarPanel->setObjectName(QStringLiteral("Panel_ToolBar"));
    f.toolBar = new QHBoxLayout(f.toolBarPanel);
    f.toolBar->setContentsMargins(4, 2, 4, 2);
    f.layout->addWidget(f.toolBarPanel);
    f.body = new QVBoxLayout();
    f.body->setContentsMargins(4, 4, 4, 4);
    f.layout->addLayout(f.body, 1);
    return f;
}

QToolButton* Form::addToolButton(QHBoxLayout* bar, const char* name) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    // Keeps the button out of the tab order, so focusNextChild() skips it, and a click leaves the
    // focus in the control being used.
    b->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(b);
    return b;
}

QAction* Form::addMenuItem(QMenu* menu, const char* name, const QKeySequence& shortcut) {
    auto* a = new QAction(this);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);  // the shortcut works wherever the focus is on the screen
    }
    menu->addAction(a);
    return a;
}

}  // namespace velta::ui
