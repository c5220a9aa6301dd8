/*
 * Sends synthetic mouse and keyboard events to widgets, but only where a person at the screen
 * could do the same; a target that is hidden, covered, clipped or blocked is reported as a test
 * failure instead of being clicked. Mouse actions meet in clickAt, which asks whyNotReachable
 * first; the cell and title methods only work out a viewport point for it. Keys go to whatever
 * keyTarget picks at that moment, so focus and the open popup or modal screen decide where they
 * land. The platform variable has to be set before the QApplication is built, which
 * PlantApplication::SetUp does, and show refuses a primary screen of another size.
 */
#include "support/hands.h"

#include "ui/db_grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace velta::test {

namespace {

// Builds the label used in failure messages, taking null too, so callers can describe a pointer
// they have not checked yet. A button with text "&Save" and object name "save" gives: QPushButton
// "&Save" (save). The window title is added only for a top-level widget.
QString describe(const QWidget* w) {
    if (w == nullptr) {
        return QStringLiteral("(no widget)");
    }
    QString d = QString::fromLatin1(w->metaObject()->className());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b != nullptr && !b->text().isEmpty()) {
        d += QStringLiteral(" \"%1\"").arg(b->text());
    }
    if (!w->objectName().isEmpty()) {
        d += QStringLiteral(" (%1)").arg(w->objectName());
    }
    if (w->isWindow() && !w->windowTitle().isEmpty()) {
        d += QStringLiteral(" [%1]").arg(w->windowTitle());
    }
    return d;
}

// Turns a button's text into the caption a person reads. The first step drops every ampersand not
// followed by another, which removes the mnemonic marker and also one half of an escaped pair:
// "&Save && Close" becomes "Save & Close". The replacement then handles longer runs: "&&&Open" is
// "&&Open" after the first step and "&Open" at the end.
QString plain(QString caption) {
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Whether w is ancestor or one of its descendants, across windows (a popup or dialog belongs to the
// window it was opened from; QWidget::isAncestorOf stops at a window's edge).
bool within(const QWidget* ancestor, const QWidget* w) {
    for (; w != nullptr; w = w->parentWidget()) {
        if (w == ancestor) {
            return true;
        }
    }
    return false;
}

// Handles the events already pending, so that the effects of an action are in place before the
// next one. It does not wait for anything due later; serveUntil is for that.
void settle() {
    QCoreApplication::processEvents();
}

// Waits up to 200 rounds of 10 ms, about two seconds, with events served meanwhile. The condition
// is tested before the first wait, so one that already holds costs no time, and once more at the
// end, so it must be harmless to call repeatedly.
bool serveUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) {
        QTest::qWait(10);
    }
    return done();
}

// The window a person's input goes to: an open popup, else the topmost modal screen, else the
// active window.
QWidget* inputWindow() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

// Makes the window the active one, as a person's click on it does.
bool activate(QWidget* window) {
    // An open popup receives input without becoming the active window, so waiting for its
    // activation would be pointless. The window must not be null here.
    if (QApplication::activeWindow() == window || window->windowType() == Qt::Popup) {
        return true;
    }
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, 2000);
}

// Maps a character to its key, so 'a' and 'A' both give Key_A (0x41). A character whose upper case
// lies beyond Latin-1 gives Key_unknown, for example U+00FF, which becomes U+0178. Its text can
// still arrive, because type() sends the character along with the key.
Qt::Key keyOf(QChar c) {
    const char16_t u = c.toUpper().unicode();
    if (u >= 0x20 && u <= 0xff) {
        return static_cast<Qt::Key>(u);  // Qt's keys of Latin-1 characters are their upper-case code
    }
    return Qt::Key_unknown;
}

}  // namespace

void usePlantScreen() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen") {
        return;  // offscreen with a configuration already, or another platform on purpose
    }
    // The configuration in the source tree is preferred. With VELTA_SOURCE_DIR unset or the file
    // absent, an equivalent one is written to the temporary directory, its size taken from
    // kPlantScreen, the constant that show() compares against.
    const QString source = QString::fromLocal8Bit(qgetenv("VELTA_SOURCE_DIR"));
    QString config = source + QStringLiteral("/tests/support/plant_screen.json");
    if (source.isEmpty() || !QFile::exists(config)) {
        config = QDir::temp().filePath(QStringLiteral("velta_plant_screen.json"));
        QFile f(config);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(QStringLiteral("{\"screens\": [{\"name\": \"plant\", \"x\": 0, \"y\": 0, \"width\": %1,"
                                   " \"height\": %2, \"logicalDpi\": 96}]}\n")
                        .arg(kPlantScreen.width())
                        .arg(kPlantScreen.height())
                        .toUtf8());
        }
    }
    // Qt reads this variable while the QApplication is being constructed, so setting it later has
    // no effect on the screen.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
}

PlantApplication::PlantApplication() = default;
PlantApplication::~PlantApplication() = default;

void PlantApplication::SetUp() {
    usePlantScreen();
    // QApplication keeps a reference to argc and the argv pointer for its whole life, so these are
    // static rather than locals of SetUp.
    static int argc = 1;
    static char name[] = "velta_screen_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
}

void PlantApplication::TearDown() {
    app_.reset();
}

// Returns an empty string if a click at this point, given in the widget's own coordinates, would
// reach the widget, otherwise the first reason why not. The order matters: the null test protects
// all that follows, and the geometry tests assume a visible widget.
QString Hands::whyNotReachable(QWidget* widget, QPoint at) {
    if (widget == nullptr) {
        return QStringLiteral("there is no such widget");
    }
    // Qt counts the ancestors in both this test and the next, so a widget on a hidden page or in a
    // disabled group is refused as well.
    if (!widget->isVisible()) {
        return QStringLiteral("is hidden");
    }
    if (!widget->isEnabled()) {
        return QStringLiteral("is disabled");
    }
    QWidget* window = widget->window();
    if (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr && popup != window) {
        return QStringLiteral("is under the open popup %1").arg(describe(popup));
    }
    // Uses within() rather than isAncestorOf so that a window opened from the modal screen still
    // counts as part of it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && !within(modal, window)) {
        return QStringLiteral("is behind the modal screen %1").arg(describe(modal));
    }
    if (!widget->rect().contains(at)) {
        return QStringLiteral("has no point (%1,%2): it is %3x%4")
            .arg(at.x())
            .arg(at.y())
            .arg(widget->width())
            .arg(widget->height());
    }
    // Follows the point up through each parent to the window, since any of them may cut it off. In
    // a viewport 200 high, a child placed at y 300 and asked for its point (10,5) maps to y 305
    // and is reported as clipped. A widget that is itself the window skips the loop.
    for (QWidget* w = widget; w != window; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (!parent->rect().contains(widget->mapTo(parent, at))) {
            if (parent == window) {
                return QStringLiteral("is outside its window %1 (%2x%3)")
                    .arg(describe(window))
                    .arg(window->width())
                    .arg(window->height());
            }
            return QStringLiteral("is clipped by %1 (scrolled out of sight or cut off)")
                .arg(describe(parent));
        }
    }
    const QPoint global = widget->mapToGlobal(at);
    const QScreen* screen = window->screen();
    // A point inside its window can still be off the screen: with a screen 1000 wide and the
    // window's contents starting at x 900, window x 150 is global x 1050.
    if (screen != nullptr && !screen->geometry().contains(global)) {
        return QStringLiteral("is off the %1x%2 screen (at %3,%4; its window %5 is at %6,%7, %8x%9)")
            .arg(screen->geometry().width())
            .arg(screen->geometry().height())
            .arg(global.x())
            .arg(global.y())
            .arg(describe(window))
            .arg(window->x())
            .arg(window->y())
            .arg(window->width())
            .arg(window->height());
    }
    // childAt gives the deepest visible child at the point, or null where the window's own surface
    // is showing.
    QWidget* hit = window->childAt(widget->mapTo(window, at));
    if (hit == nullptr) {
        hit = window;
    }
    // A hit on one of the widget's own descendants still counts as reaching it; a sibling or an
    // overlay on top does not.
    if (hit != widget && !widget->isAncestorOf(hit)) {
        return QStringLiteral("is covered there by %1").arg(describe(hit));
    }
    return {};
}

bool Hands::show(QWidget* window) {
    // The off-screen test in whyNotReachable depends on the screen's size, so the tests run only
    // against the expected one.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->size() != kPlantScreen) {
        ADD_FAILURE() << "the tests need the plant screen of " << kPlantScreen.width() << "x"
                      << kPlantScreen.height()
                      << " (QT_QPA_PLATFORM=" << qgetenv("QT_QPA_PLATFORM").constData()
                      << "): usePlantScreen() before the QApplication";
        return false;
    }
    window->show();
    if (!QTest::qWaitForWindowExposed(window, 2000) || !activate(window)) {
        ADD_FAILURE() << "the screen " << describe(window).toStdString() << " did not come up";
        return false;
    }
    settle();
    return true;
}

QWidget* Hands::focused() {
    return QApplication::focusWidget();
}

// Finds the widget that a key press goes to now, activating its window if need be. Null means the
// failure has already been recorded, so callers just stop.
QWidget* Hands::keyTarget() {
    QWidget* window = inputWindow();
    if (window == nullptr) {
        ADD_FAILURE() << "no window takes the keyboard";
        return nullptr;
    }
    if (!activate(window)) {
        ADD_FAILURE() << "the window " << describe(window).toStdString() << " does not become active";
        return nullptr;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        return window;  // keys go to the window itself (its shortcuts still work)
    }
    // A popup is exempt because the focus may stay in the window beneath while the popup takes the
    // keys.
    if (focus->window() != window && window->windowType() != Qt::Popup) {
        ADD_FAILURE() << "the focus " << describe(focus).toStdString()
                      << " is not on the window taking input " << describe(window).toStdString();
        return nullptr;
    }
    // Sends the key to the popup itself when the focus is outside it; in all other cases the focus
    // widget gets it.
    return window->windowType() == Qt::Popup && !window->isAncestorOf(focus) ? window : focus;
}

// Types one character at a time and looks up the target again for each, because a key may move the
// focus or open or close a window. If a target is missing part way, the characters sent before it
// stay typed.
bool Hands::type(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        QWidget* target = keyTarget();
        if (target == nullptr) {
            return false;
        }
        // A character outside the basic plane is one key press with both halves as its text.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        // Steps over the second half of a surrogate pair: a pair at indexes 4 and 5 sets i to 5
        // here, and the loop's increment moves it to 6.
        i += n - 1;
        // Shift accompanies upper-case letters only; a symbol such as '%' is sent without it, with
        // its text alone telling it apart.
        const Qt::KeyboardModifiers mods =
            ch.at(0).isLetter() && ch.at(0).isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        // Handling the press may delete the target, for instance by closing its window. The guard
        // then turns null and the release is skipped instead of going to a dead object.
        QPointer<QWidget> guard(target);
        QTest::sendKeyEvent(QTest::Press, target, keyOf(ch.at(0)), ch, mods);
        if (guard) {
            QTest::sendKeyEvent(QTest::Release, target, keyOf(ch.at(0)), ch, mods);
        }
        settle();
    }
    return true;
}

// True means the key was delivered, not that anything acted on it. The paste, alt and moveTo
// methods are built on this one.
bool Hands::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = keyTarget();
    if (target == nullptr) {
        return false;
    }
    QPointer<QWidget> guard(target);
    QTest::keyPress(target, key, modifiers);
    if (guard) {
        QTest::keyRelease(target, key, modifiers);
    }
    settle();
    return true;
}

// Replaces the clipboard's content and leaves it replaced. The text has to be there before the key
// goes out, since a widget reads the clipboard while handling Ctrl+V.
bool Hands::paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    return press(Qt::Key_V, Qt::ControlModifier);
}

bool Hands::alt(char letter) {
    const QChar c = QChar::fromLatin1(letter).toUpper();
    // Remembered before the key press, because the mnemonic may open another window and change
    // what inputWindow() returns. It is guarded because the press may also destroy this window.
    QPointer<QWidget> window = inputWindow();
    if (!press(static_cast<Qt::Key>(c.unicode()), Qt::AltModifier)) {
        return false;
    }
    // A button's mnemonic "animates" its click: it is shown pressed and clicks a moment later.
    const auto down = [window] {
        if (window == nullptr) {
            return false;
        }
        const auto buttons = window->findChildren<QAbstractButton*>();
        return std::any_of(buttons.begin(), buttons.end(), [](QAbstractButton* b) { return b->isDown(); });
    };
    // Waits until no button in that window is held down, for about a second at most. A window that
    // has gone counts as finished.
    for (int i = 0; i < 100 && down(); ++i) {
        QTest::qWait(10);
    }
    return true;
}

// Clicks at a point given in the widget's coordinates; "what" names the target in the failure
// message. The reachability test comes before the activation, so a window behind a modal screen is
// refused without being activated.
bool Hands::clickAt(QWidget* widget, QPoint at, Clicks clicks, const QString& what) {
    const QString why = whyNotReachable(widget, at);
    if (!why.isEmpty()) {
        ADD_FAILURE() << "a person cannot click " << what.toStdString() << ": it " << why.toStdString();
        return false;
    }
    QWidget* window = widget->window();
    if (!activate(window)) {
        ADD_FAILURE() << "the window " << describe(window).toStdString() << " does not become active";
        return false;
    }
    // The event goes where the window sends a click at that point: the deepest widget there.
    const QPoint inWindow = widget->mapTo(window, at);
    QWidget* hit = window->childAt(inWindow);
    if (hit == nullptr) {
        hit = window;
    }
    // The receiver may be a child of the widget asked for, so the point is converted from the
    // window's coordinates into the receiver's own.
    const QPoint local = hit->mapFrom(window, inWindow);
    QPointer<QWidget> guard(hit);
    QTest::mousePress(hit, Qt::LeftButton, Qt::NoModifier, local);
    if (guard) {
        QTest::mouseRelease(hit, Qt::LeftButton, Qt::NoModifier, local);
    }
    // Completes the order Qt gives a widget for a double click: press, release, double click,
    // release. If the first click deleted the widget, the second is left out and the result is
    // still true.
    if (clicks == Clicks::Two && guard) {
        QTest::mouseDClick(hit, Qt::LeftButton, Qt::NoModifier, local);
        if (guard) {
            QTest::mouseRelease(hit, Qt::LeftButton, Qt::NoModifier, local);
        }
    }
    settle();
    return true;
}

// Aims at the widget's centre. Null is passed on with an empty point, so that clickAt reports it
// like any other unreachable target.
bool Hands::click(QWidget* widget) {
    return clickAt(widget, widget != nullptr ? widget->rect().center() : QPoint(), Clicks::One,
                   describe(widget));
}

bool Hands::doubleClick(QWidget* widget) {
    return clickAt(widget, widget != nullptr ? widget->rect().center() : QPoint(), Clicks::Two,
                   describe(widget));
}

// Works out where to click a cell, in the coordinates of the view's viewport, so callers must
// click the viewport and not the view. The description is filled in on every path, but the point
// is set only when the result is true.
bool Hands::cellPoint(QAbstractItemView* view, int row, int column, QPoint& at, QString& what) {
    what = QStringLiteral("the cell (%1, %2) of %3").arg(row).arg(column).arg(describe(view));
    if (view == nullptr || view->model() == nullptr) {
        ADD_FAILURE() << "a person cannot click " << what.toStdString() << ": there is no grid";
        return false;
    }
    const QModelIndex index = view->model()->index(row, column);
    if (!index.isValid()) {
        ADD_FAILURE() << "a person cannot click " << what.toStdString() << ": the grid has "
                      << view->model()->rowCount() << " rows and " << view->model()->columnCount()
                      << " columns";
        return false;
    }
    const QRect cell = view->visualRect(index);
    if (cell.isEmpty()) {
        ADD_FAILURE() << "a person cannot click " << what.toStdString() << ": the column is hidden";
        return false;
    }
    // The part of the cell the viewport shows (a cell half under a scroll bar is clicked on its
    // visible half); none of it: out of sight.
    const QRect shown = cell.intersected(view->viewport()->rect());
    if (shown.isEmpty()) {
        ADD_FAILURE() << "a person cannot click " << what.toStdString()
                      << ": it is scrolled out of sight (scroll to it first)";
        return false;
    }
    // The centre of the visible part, not of the whole cell: a cell covering x 180 to 279 in a
    // viewport 200 wide shows 180 to 199 and is clicked at 189, while its full centre, 229, would
    // be refused as outside.
    at = shown.center();
    return true;
}

bool Hands::clickCell(QAbstractItemView* view, int row, int column) {
    QPoint at;
    QString what;
    // The && keeps the point from being used unless cellPoint has set it.
    return cellPoint(view, row, column, at, what) && clickAt(view->viewport(), at, Clicks::One, what);
}

bool Hands::doubleClickCell(QAbstractItemView* view, int row, int column) {
    QPoint at;
    QString what;
    return cellPoint(view, row, column, at, what) && clickAt(view->viewport(), at, Clicks::Two, what);
}

// A null grid becomes a null view, which the overload for views reports as a failure; the other
// DBGrid overloads do the same.
bool Hands::clickCell(velta::ui::DBGrid* grid, int row, int column) {
    return clickCell(grid != nullptr ? grid->view() : nullptr, row, column);
}

bool Hands::doubleClickCell(velta::ui::DBGrid* grid, int row, int column) {
    return doubleClickCell(grid != nullptr ? grid->view() : nullptr, row, column);
}

// Walks the current cell to the target with arrow keys. The view must already have the focus; this
// method does not take it, because the keys would otherwise act on another widget.
bool Hands::moveTo(QAbstractItemView* view, int row, int column) {
    if (view == nullptr || view->model() == nullptr || !view->model()->index(row, column).isValid()) {
        ADD_FAILURE() << "there is no cell (" << row << ", " << column << ") to move to";
        return false;
    }
    if (QApplication::focusWidget() != view) {
        ADD_FAILURE() << "the grid " << describe(view).toStdString() << " does not have the focus (it is on "
                      << describe(QApplication::focusWidget()).toStdString() << ")";
        return false;
    }
    for (int step = 0; step < 1000; ++step) {
        const QModelIndex at = view->currentIndex();
        if (at.row() == row && at.column() == column) {
            return true;
        }
        // Rows are settled first, then columns: from (2,5) to (4,3) the keys are Down, Down, Left,
        // Left. With no current cell yet, Down is pressed to let the view choose one.
        Qt::Key key = Qt::Key_Down;
        if (at.isValid() && at.row() > row) {
            key = Qt::Key_Up;
        } else if (at.isValid() && at.row() == row) {
            key = at.column() < column ? Qt::Key_Right : Qt::Key_Left;
        }
        if (!press(key)) {
            return false;
        }
        // A key that leaves the current cell unchanged would do the same on each further step, so
        // the walk ends here and names the cell where it stuck.
        if (view->currentIndex() == at) {
            ADD_FAILURE() << "the arrow keys do not reach the cell (" << row << ", " << column << ") of "
                          << describe(view).toStdString() << ": stuck at (" << at.row() << ", " << at.column()
                          << ")";
            return false;
        }
    }
    return false;
}

bool Hands::moveTo(velta::ui::DBGrid* grid, int row, int column) {
    return moveTo(grid != nullptr ? grid->view() : nullptr, row, column);
}

// Clicks a column's header. Only a QTableView supplies the header here; any other kind of view is
// reported as showing no titles.
bool Hands::clickTitle(QAbstractItemView* view, int column) {
    auto* table = qobject_cast<QTableView*>(view);
    QHeaderView* header = table != nullptr ? table->horizontalHeader() : nullptr;
    const QString what = QStringLiteral("the title of column %1 of %2").arg(column).arg(describe(view));
    if (header == nullptr || header->isHidden()) {
        ADD_FAILURE() << "a person cannot click " << what.toStdString() << ": the grid shows no titles";
        return false;
    }
    // The range is tested before the header is asked about the section, so a column out of range
    // is never looked up.
    if (column < 0 || column >= header->count() || header->isSectionHidden(column)) {
        ADD_FAILURE() << "a person cannot click " << what.toStdString() << ": no such column is shown";
        return false;
    }
    // This position already includes horizontal scrolling and can be negative: a section 100 wide
    // at -40 shows x 0 to 59 and is clicked at 29.
    const int left = header->sectionViewportPosition(column);
    const QRect section(left, 0, header->sectionSize(column), header->viewport()->height());
    const QRect shown = section.intersected(header->viewport()->rect());
    if (shown.isEmpty()) {
        ADD_FAILURE() << "a person cannot click " << what.toStdString()
                      << ": it is scrolled out of sight (scroll to it first)";
        return false;
    }
    // A title click acts on release over the section it was pressed on, away from its edges
    // (which resize).
    return clickAt(header->viewport(), shown.center(), Clicks::One, what);
}

bool Hands::clickTitle(velta::ui::DBGrid* grid, int column) {
    return clickTitle(grid != nullptr ? grid->view() : nullptr, column);
}

// Picks an item the way a person does: click the box, wait for the list, click the row. The text
// is looked up first, so an item that is not offered fails before anything opens. With duplicate
// texts, the first match is taken.
bool Hands::choose(QComboBox* combo, const QString& itemText) {
    const int row = combo != nullptr ? combo->findText(itemText) : -1;
    if (row < 0) {
        ADD_FAILURE() << describe(combo).toStdString() << " offers no \"" << itemText.toStdString() << "\"";
        return false;
    }
    if (!click(combo)) {
        return false;
    }
    QAbstractItemView* list = combo->view();
    if (!serveUntil([list] { return list->isVisible(); })) {
        ADD_FAILURE() << "a click on " << describe(combo).toStdString() << " opened no list";
        return false;
    }
    // The list takes no click for a moment after it opens (a double click's time), so that the
    // click that opened it chooses nothing.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Needed because clickCell refuses a row that is scrolled out of sight.
    list->scrollTo(list->model()->index(row, combo->modelColumn()));  // as the wheel would
    // Waiting for the list to close matters to the caller: while that popup is open,
    // whyNotReachable refuses widgets of other windows.
    return clickCell(list, row, combo->modelColumn()) && serveUntil([list] { return !list->isVisible(); });
}

// Finds a button by the caption as displayed, so "Save" matches a button whose text is "&Save".
// Exactly one visible match is required; none or several record a failure and give null, so that a
// test does not act on an arbitrary one. Being found does not mean being clickable: a disabled
// button is returned too, and click() refuses it later.
QAbstractButton* Hands::button(QWidget* window, const QString& caption) {
    QAbstractButton* found = nullptr;
    int count = 0;
    if (window != nullptr) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (b->isVisible() && plain(b->text()) == caption) {
                found = b;
                ++count;
            }
        }
    }
    if (count != 1) {
        ADD_FAILURE() << describe(window).toStdString() << " shows " << count << " buttons \""
                      << caption.toStdString() << "\"";
        return nullptr;
    }
    return found;
}

// The same rule by object name: hidden widgets are not counted, so two pages may share a name as
// long as only one of them is showing. A null window counts as zero matches and fails.
QWidget* Hands::widget(QWidget* window, const QString& objectName) {
    QWidget* found = nullptr;
    int count = 0;
    if (window != nullptr) {
        for (QWidget* w : window->findChildren<QWidget*>(objectName)) {
            if (w->isVisible()) {
                found = w;
                ++count;
            }
        }
    }
    if (count != 1) {
        ADD_FAILURE() << describe(window).toStdString() << " shows " << count << " widgets named "
                      << objectName.toStdString();
        return nullptr;
    }
    return found;
}

}  // namespace velta::test
