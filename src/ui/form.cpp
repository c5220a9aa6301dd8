/*
 * Runs a screen's life from Qt's events: creation once, then show and activate handlers on each
 * show event, key handling while it is up, and the close handler in done(). The handlers go
 * through guarded(), so a failure in one is reported and the sequence goes on. Key preview works
 * by an application-wide event filter held only while the screen is shown. The remaining methods
 * keep the window inside its monitor and build tool bars and menus.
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
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velta::ui {

Form::Form(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
}

Form::~Form() {
    // Destroying a visible screen hides it from the base destructor, when Form::hideEvent can no
    // longer be reached, so the filter is also removed here.
    qApp->removeEventFilter(this);
}

// make() calls this after construction, when the virtual call reaches the derived FormCreate;
// showEvent covers screens built directly.
void Form::runCreate() {
    if (created_) {
        return;
    }
    // Set before the handler runs, so a FormCreate that shows the screen does not start itself
    // again, and one that fails is not retried.
    created_ = true;
    guarded([&] { FormCreate(); });
}

// Leaves the action as done() set it, so a screen without its own handler closes.
void Form::FormClose(CloseAction& /*action*/) {}

bool Form::FormKeyPress(QKeyEvent* /*event*/) {
    return false;
}

void Form::showEvent(QShowEvent* event) {
    runCreate();
    QDialog::showEvent(event);
    // Key preview is read at this point, after FormCreate, so a screen may turn it on there.
    if (keyPreview_) {
        qApp->installEventFilter(this);
    }
    if (showHandler_) {
        setProperty("showHandlerRunning", true);
        guarded([&] { FormShow(); });
        // Reached even when FormShow throws, because guarded() swallows the exception; otherwise
        // code waiting on the property would wait forever.
        setProperty("showHandlerRunning", false);
    }
    // Runs even when the show handler is switched off or has failed.
    guarded([&] { FormActivate(); });
    // The show handler may have sized the screen.
    fitWithinScreen();
}

void Form::setVisible(bool visible) {
    // Sizes a top-level window before it appears, so it does not open too large and then shrink.
    // Its position is corrected later, from showEvent, once it is visible.
    if (visible && isWindow() && !isVisible()) {
        fitWithinScreen();
    }
    QDialog::setVisible(visible);
}

void Form::fitWithinScreen() {
    QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    if (on == nullptr || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        return;
    }
    const QRect free = on->availableGeometry();
    // The window's frame, once the window system has drawn one; before that, room for a title bar.
    const bool framed = testAttribute(Qt::WA_WState_Created) && frameGeometry() != geometry();
    // Until the real frame is known, a guess stands in: a free area of 1920x1040 leaves room for
    // 1912x1006.
    const QMargins frame = framed ? QMargins(geometry().left() - frameGeometry().left(),
                                             geometry().top() - frameGeometry().top(),
                                             frameGeometry().right() - geometry().right(),
                                             frameGeometry().bottom() - geometry().bottom())
                                  : QMargins(4, 30, 4, 4);
    const QRect room = free.marginsRemoved(frame);
    // A screen never sized opens at its size hint.
    const QSize wanted = testAttribute(Qt::WA_Resized) ? size() : sizeHint();
    if (wanted.width() > room.width() || wanted.height() > room.height()) {
        // The minimum size is applied last and wins, so a screen whose minimum exceeds the room
        // stays larger than it.
        resize(wanted.boundedTo(room.size()).expandedTo(minimumSize()));
    }
    if (isVisible()) {
        const QRect f = frameGeometry();
        // QRect::right() is left + width - 1, hence the + 1: on an area from 0 to 1919, a frame
        // 800 wide may start at 1120 at most. The std::max keeps the upper bound from falling
        // below the lower, which std::clamp does not allow; an oversized window lands at the top
        // left.
        const QPoint at(
            std::clamp(f.left(), free.left(), std::max(free.left(), free.right() - f.width() + 1)),
            std::clamp(f.top(), free.top(), std::max(free.top(), free.bottom() - f.height() + 1)));
        if (at != f.topLeft()) {
            move(at);
        }
    }
}

void Form::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

// QDialog's accept(), reject() and the window's close button all come through here, so FormClose
// sees each of these ways of closing.
void Form::done(int result) {
    // A failure in a close step is reported and the screen closes all the same: nothing on the
    // close path keeps a screen up (a dead connection would keep a modal one up for good). Only a
    // handler that asks for it with CloseAction::None keeps it open.
    CloseAction action = CloseAction::Hide;
    if (!guarded([&] { FormClose(action); })) {
        // The handler may have set None before it threw; resetting it keeps a failure from holding
        // the screen open.
        action = CloseAction::Hide;
    }
    if (action == CloseAction::None) {
        return;
    }
    QDialog::done(result);
}

void Form::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // Not run through guarded(), so an override must not let an exception out.
        retranslate();
    }
    QDialog::changeEvent(event);
}

void Form::keyPressEvent(QKeyEvent* event) {
    bool used = false;
    // With key preview on, eventFilter has already offered the key to FormKeyPress; asking again
    // would handle it twice. Without it, only keys the focused control left unused arrive here.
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
        // The filter sees events of the whole application, so other windows are excluded. An
        // unused key is passed on to each parent widget in turn; requiring the focused one offers
        // it to FormKeyPress once per press.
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
    // Focus may sit on a cell editor inside the grid, so the parents are searched too. This comes
    // before the multi-line test, so a text editor within a grid still moves to the next column.
    for (QWidget* w = focused; w != nullptr && w != this; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<DBGrid*>(w)) {
            grid->selectNextColumn();
            return true;
        }
    }
    if (passMultiLine &&
        (qobject_cast<QPlainTextEdit*>(focused) != nullptr || qobject_cast<QTextEdit*>(focused) != nullptr)) {
        // Reporting the key as unused lets it reach the text box, which then inserts the line
        // break.
        return false;
    }
    focusNextChild();
    return true;
}

Form::ScreenFrame Form::addScreenFrame() {
    ScreenFrame f{};
    // This becomes the screen's own layout, and a widget can have only one, so call this once per
    // screen.
    f.layout = new QVBoxLayout(this);
    f.layout->setContentsMargins(0, 0, 0, 0);
    f.toolBarPanel = new QWidget(this);
    f.toolBarPanel->setObjectName(QStringLiteral("Panel_ToolBar"));
    f.toolBar = new QHBoxLayout(f.toolBarPanel);
    f.toolBar->setContentsMargins(4, 2, 4, 2);
    f.layout->addWidget(f.toolBarPanel);
    f.body = new QVBoxLayout();
    f.body->setContentsMargins(4, 4, 4, 4);
    // The stretch of 1 gives the body the height left over by the tool bar.
    f.layout->addLayout(f.body, 1);
    return f;
}

QToolButton* Form::addToolButton(QHBoxLayout* bar, const char* name) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    // Clicking the button leaves the focus in the control being edited, and Enter navigation
    // passes the button by.
    b->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(b);
    return b;
}

QAction* Form::addMenuItem(QMenu* menu, const char* name, const QKeySequence& shortcut) {
    // Owned by the screen, not the menu, so the action survives if the menu is deleted.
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
