#pragma once
// A person's hands on a screen: key presses into the focused widget and clicks at the visible
// centre of a widget, a grid cell or a column title, on a plant PC's screen (1366x768, offscreen).
//
// Every act first checks that a person could do it: the widget is shown, enabled, inside its
// window and on the screen, not clipped by a scroll area nor covered by another widget (a scroll
// bar...), and its window is the one that takes input (no other modal screen or popup is up).
// A refusal fails the running test (ADD_FAILURE, naming the widget and why) and the act returns
// false without touching anything, so a caller inside a modal step can stop there:
//
//   velta::test::Hands hands;
//   hands.click(hands.button(screen, "Imprimir"));   // a failed find fails the test too
//   hands.doubleClickCell(grid, 0, 2);
//   hands.type("12"); hands.enter();
//
// Modal screens run by the scripted dialog service (support/scripted_dialogs.h) are driven the
// same way from inside DialogScript::onModal: the act that opens one returns once its step ends.
//
// The screen: the test programs run on Qt's offscreen platform with one 1366x768 screen
// (plant_screen.json, set for every test by tests/CMakeLists.txt; usePlantScreen() sets it for a
// program started by hand). Hands::show checks it.

#include <gtest/gtest.h>

#include <QPoint>
#include <QSize>
#include <QString>
#include <Qt>

#include <memory>

class QAbstractButton;
class QApplication;
class QAbstractItemView;
class QComboBox;
class QWidget;

namespace velta::ui {
class DBGrid;
}

namespace velta::test {

// The size of the plant PC's screen the tests run on.
inline constexpr QSize kPlantScreen{1366, 768};

// Before the QApplication is made: the offscreen platform with the plant screen, unless the
// program runs on another platform on purpose (QT_QPA_PLATFORM names one other than offscreen).
void usePlantScreen();

// The application of a test program whose screens are driven by hand, on the plant screen:
// made before its tests and gone before its statics. A test file registers it once:
//   [[maybe_unused]] ::testing::Environment* const kApp =
//       ::testing::AddGlobalTestEnvironment(new velta::test::PlantApplication);
class PlantApplication : public ::testing::Environment {
  public:
    PlantApplication();
    ~PlantApplication() override;
    void SetUp() override;
    void TearDown() override;

  private:
    std::unique_ptr<QApplication> app_;
};

class Hands {
  public:
    // Shows a top-level screen as the host does (its own size, placed on the screen) and waits
    // until it takes input. Fails when the screen is not the plant screen.
    bool show(QWidget* window);

    // Keys into the widget that has the keyboard focus.
    bool type(const QString& text);  // each character as a key press with its text
    bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool tab() { return press(Qt::Key_Tab); }
    bool backTab() { return press(Qt::Key_Backtab, Qt::ShiftModifier); }
    bool enter() { return press(Qt::Key_Return); }
    bool esc() { return press(Qt::Key_Escape); }
    bool f2() { return press(Qt::Key_F2); }
    bool f3() { return press(Qt::Key_F3); }
    bool alt(char letter);  // Alt+letter: a mnemonic ("&Imprimir") or shortcut
    // Pastes a text into the focused widget as a person does: it goes to the clipboard, then
    // Ctrl+V (what cannot be typed, a NUL or a text copied from elsewhere, comes this way).
    bool paste(const QString& text);
    // Selects the whole text of the focused edit (Ctrl+A) so that typing replaces it.
    bool selectAll() { return press(Qt::Key_A, Qt::ControlModifier); }

    // Clicks at the visible centre of a widget.
    bool click(QWidget* widget);
    bool doubleClick(QWidget* widget);
    // Clicks a cell of a grid (row and column of its model) at the cell's visible centre.
    bool clickCell(QAbstractItemView* view, int row, int column);
    bool doubleClickCell(QAbstractItemView* view, int row, int column);
    bool clickCell(velta::ui::DBGrid* grid, int row, int column);
    bool doubleClickCell(velta::ui::DBGrid* grid, int row, int column);
    // Moves a grid's current cell to (row, column) with the arrow keys, as a person reaches a
    // cell scrolled out of sight (the grid scrolls along). The grid must have the focus.
    bool moveTo(QAbstractItemView* view, int row, int column);
    bool moveTo(velta::ui::DBGrid* grid, int row, int column);
    // Clicks a column title of a table.
    bool clickTitle(QAbstractItemView* view, int column);
    bool clickTitle(velta::ui::DBGrid* grid, int column);

    // Opens a combo box's list with a click and clicks the item of that text in it.
    bool choose(QComboBox* combo, const QString& itemText);

    // What a person reads to find a control: the shown button of a window with that caption
    // (mnemonic '&' ignored), or a shown widget with that object name. nullptr (and a failed
    // test) when there is none or more than one.
    QAbstractButton* button(QWidget* window, const QString& caption);
    QWidget* widget(QWidget* window, const QString& objectName);

    // The widget that has the keyboard focus (nullptr when none).
    static QWidget* focused();
    // Whether a person could click the widget at that point of it (local coordinates); when not,
    // why (empty when they could).
    static QString whyNotReachable(QWidget* widget, QPoint at);

  private:
    enum class Clicks { One, Two };
    bool clickAt(QWidget* widget, QPoint at, Clicks clicks, const QString& what);
    bool cellPoint(QAbstractItemView* view, int row, int column, QPoint& at, QString& what);
    QWidget* keyTarget();
};

}  // namespace velta::test
