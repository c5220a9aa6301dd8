// A person's hands (support/hands.h) on plain Qt screens: keys reach the focused widget, clicks
// land where the window sends them, and an act no person could do fails the test and touches
// nothing.

#include "support/hands.h"
#include "support/scripted_dialogs.h"
#include "ui/dialog_service.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velta::test {
namespace {

// After checking the screen itself, the tests build small widget trees, show them through a Hands
// object and only then click or type. Acts that succeed are checked by what they leave behind: a
// counter, a text, the current cell. Refused acts run inside EXPECT_NONFATAL_FAILURE, which passes
// only when the statement raises exactly one non-fatal failure containing the given text. The last
// test also swaps the dialog service for a scripted one, so that a nested modal screen can be
// worked from inside a click handler. GoogleTest owns the environment registered here and sets it
// up before the first test.
[[maybe_unused]] ::testing::Environment* const kApp =
    ::testing::AddGlobalTestEnvironment(new PlantApplication);

// A window of two edits and a button "&Gravar" that counts its clicks.
struct Form {
    // Declared first because the widgets below take it as their parent while the members are being
    // initialised; it also deletes them.
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    QPushButton* save = new QPushButton(QStringLiteral("&Gravar"), &window);
    int saved = 0;

    Form() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(save);
        QObject::connect(save, &QPushButton::clicked, [this] { ++saved; });
        window.resize(300, 150);
    }
};

TEST(HandsTest, RunsOnThePlantScreen) {
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QGuiApplication::primaryScreen()->size(), kPlantScreen);
}

TEST(HandsTest, KeysGoToTheFocusedWidgetTabMovesOnAndAltPressesTheMnemonic) {
    Form f;
    Hands hands;
    ASSERT_TRUE(hands.show(&f.window));
    ASSERT_TRUE(hands.click(f.first));
    EXPECT_EQ(Hands::focused(), f.first);
    // The text mixes an accented letter, a comma and an emoji that takes two UTF-16 units in a
    // QString, so a key sender that splits units or drops non-ASCII shows up here.
    hands.type(QStringLiteral("Lombo Suíno 1,5 🐖"));
    hands.tab();
    hands.type(QStringLiteral("x"));
    EXPECT_EQ(f.first->text(), QStringLiteral("Lombo Suíno 1,5 🐖"));
    EXPECT_EQ(f.second->text(), QStringLiteral("x"));
    // The focus is still in the second edit: the button is reached through the "&G" in its
    // caption, not by being focused.
    hands.alt('g');
    EXPECT_EQ(f.saved, 1);
    hands.click(f.save);
    EXPECT_EQ(f.saved, 2);
}

// Each way a widget can be out of a person's reach, with what the refusal says.
TEST(HandsTest, RefusesWhatAPersonCannotReach) {
    struct Case {
        const char* name;
        // Runs after the form is shown, so it can rely on final sizes and positions.
        std::function<QWidget*(Form&)> arrange;  // returns the widget to click
        const char* says;
    };
    const Case cases[] = {
        {"hidden",
         [](Form& f) {
             f.save->hide();
             return static_cast<QWidget*>(f.save);
         },
         "is hidden"},
        {"disabled",
         [](Form& f) {
             f.save->setEnabled(false);
             return static_cast<QWidget*>(f.save);
         },
         "is disabled"},
        {"outside the window",
         [](Form& f) {
             auto* far = new QPushButton(QStringLiteral("Longe"), &f.window);
             // Starts 20 pixels past the window's right edge. A child added to a window already on
             // screen stays hidden until shown, and without show() the refusal would be for being
             // hidden instead.
             far->setGeometry(f.window.width() + 20, 10, 80, 24);
             far->show();
             return static_cast<QWidget*>(far);
         },
         "is outside its window"},
        {"covered by a sibling",
         [](Form& f) {
             auto* cover = new QWidget(&f.window);
             // Both widgets are children of the window, so the button's geometry can be used
             // unchanged and the cover hides it completely.
             cover->setGeometry(f.save->geometry());
             cover->show();
             cover->raise();
             return static_cast<QWidget*>(f.save);
         },
         "is covered there by"},
        {"off the screen",
         [](Form& f) {
             // Only the leftmost 50 of the window's 300 pixels stay on the screen: at 1366 wide
             // the window starts at x = 1316, and the button's middle, near 1466, is past the
             // edge.
             f.window.move(kPlantScreen.width() - 50, 100);
             return static_cast<QWidget*>(f.save);
         },
         "is off the 1366x768 screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form for each case, so one arrangement cannot cause the next one's refusal.
        Form f;
        Hands hands;
        ASSERT_TRUE(hands.show(&f.window));
        QWidget* target = c.arrange(f);
        // Starts true so that the check below proves click() returned false.
        bool acted = true;
        EXPECT_NONFATAL_FAILURE(acted = hands.click(target), c.says);
        EXPECT_FALSE(acted);
        EXPECT_EQ(f.saved, 0);
    }
}

TEST(HandsTest, RefusesAButtonScrolledOutOfSightAndClicksItOnceScrolledTo) {
    QScrollArea area;
    auto* inner = new QWidget;
    auto* layout = new QVBoxLayout(inner);
    // Thirty edits stacked in a 200-pixel-high area push the button well below the visible part.
    for (int i = 0; i < 30; ++i) {
        layout->addWidget(new QLineEdit(inner));
    }
    auto* last = new QPushButton(QStringLiteral("Último"), inner);
    int clicked = 0;
    QObject::connect(last, &QPushButton::clicked, [&] { ++clicked; });
    layout->addWidget(last);
    // The layout must be on the inner widget before this call, or its contents would not show; the
    // area then owns the widget.
    area.setWidget(inner);
    area.resize(300, 200);
    Hands hands;
    ASSERT_TRUE(hands.show(&area));
    EXPECT_NONFATAL_FAILURE(hands.click(last), "is clipped by");
    EXPECT_EQ(clicked, 0);
    area.ensureWidgetVisible(last);
    EXPECT_TRUE(hands.click(last));
    EXPECT_EQ(clicked, 1);
}

TEST(HandsTest, CellsAreClickedWhereTheyAreShownAndTitlesToo) {
    QTableWidget table(50, 3);
    for (int r = 0; r < 50; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Each cell's text tells its place: row 2, column 0 holds "20". The table owns the
            // items.
            table.setItem(r, c, new QTableWidgetItem(QString::number(r * 10 + c)));
        }
    }
    table.setColumnHidden(2, true);
    int titles = -1;
    QObject::connect(table.horizontalHeader(), &QHeaderView::sectionClicked, [&](int c) { titles = c; });
    table.resize(300, 200);
    Hands hands;
    ASSERT_TRUE(hands.show(&table));
    ASSERT_TRUE(hands.clickCell(&table, 1, 1));
    EXPECT_EQ(table.currentRow(), 1);
    EXPECT_EQ(table.currentColumn(), 1);
    // A double click opens the cell's editor (the table's own trigger); typing and Enter store it.
    ASSERT_TRUE(hands.doubleClickCell(&table, 2, 0));
    // Selecting everything first makes the typed "77" replace the "20" instead of joining it.
    hands.selectAll();
    hands.type(QStringLiteral("77"));
    hands.enter();
    EXPECT_EQ(table.item(2, 0)->text(), QStringLiteral("77"));
    EXPECT_NONFATAL_FAILURE(hands.clickCell(&table, 45, 0), "scrolled out of sight");
    EXPECT_NONFATAL_FAILURE(hands.clickCell(&table, 1, 2), "the column is hidden");
    EXPECT_NONFATAL_FAILURE(hands.clickCell(&table, 60, 0), "the grid has 50 rows");
    // Still the row of the double click: none of the three refused clicks moved the current cell.
    EXPECT_EQ(table.currentRow(), 2);
    ASSERT_TRUE(hands.clickTitle(&table, 1));
    EXPECT_EQ(titles, 1);
}

TEST(HandsTest, ChoosesAnItemOfAComboBoxFromItsList) {
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("Linha 1"), QStringLiteral("Linha 2"), QStringLiteral("Linha 3")});
    QString activated;
    // textActivated fires only when the user picks an item, not when code sets the index, so it
    // shows the choice went through the list.
    QObject::connect(combo, &QComboBox::textActivated, [&](const QString& t) { activated = t; });
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(combo);
    window.resize(300, 100);
    Hands hands;
    ASSERT_TRUE(hands.show(&window));
    ASSERT_TRUE(hands.choose(combo, QStringLiteral("Linha 2")));
    EXPECT_EQ(activated, QStringLiteral("Linha 2"));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_NONFATAL_FAILURE(hands.choose(combo, QStringLiteral("Linha 9")), "offers no");
}

// A modal screen run by the scripted dialog service is driven from its step; while it is up the
// screen under it takes no clicks.
TEST(HandsTest, DrivesAModalScreenOfTheScriptedDialogService) {
    // Shared with the installed service, so the test can set the step later and read the records
    // afterwards.
    auto script = std::make_shared<DialogScript>();
    velta::ui::DialogService::install(std::make_unique<ScriptedDialogs>(script));
    Form f;
    QString typed;
    // The dialog and its edits live only during this handler, so the result is copied into typed
    // before it returns.
    QObject::connect(f.save, &QPushButton::clicked, [&] {
        QDialog dialog(&f.window);
        auto* edit = new QLineEdit(&dialog);
        auto* combo = new QComboBox(&dialog);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(edit);
        layout->addWidget(combo);
        layout->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        if (velta::ui::DialogService::instance().showModal(&dialog) == QDialog::Accepted) {
            typed = edit->text() + combo->currentText();
        }
    });
    Hands hands;
    // Called while showModal() is still running inside the click on the save button, so this step
    // must be set before that click.
    script->onModal = [&](QWidget* screen, DialogRecord&) {
        // The second edit is visible and enabled; only the modal screen above makes it
        // unreachable.
        EXPECT_NONFATAL_FAILURE(hands.click(f.second), "is behind the modal screen");
        hands.click(screen->findChild<QLineEdit*>());
        hands.type(QStringLiteral("12"));
        // A list opened from the modal screen takes clicks, though it is a window of its own.
        hands.choose(screen->findChild<QComboBox*>(), QStringLiteral("b"));
        // The dialog closes itself on the click: the step hands back no result of its own.
        hands.click(hands.button(screen, QStringLiteral("OK")));
        return QDialog::Rejected;
    };
    ASSERT_TRUE(hands.show(&f.window));
    // Returns only once the dialog has closed, so typed is already filled: "12" from the edit and
    // "b" from the list.
    ASSERT_TRUE(hands.click(f.save));
    EXPECT_EQ(typed, QStringLiteral("12b"));
    ASSERT_EQ(script->ofKind(DialogRecord::Kind::Modal).size(), 1U);
    // The recorded result is the one the OK button gave the dialog, not the Rejected the step
    // returned.
    EXPECT_EQ(script->records.back().result, QDialog::Accepted);
    // The step refers to locals of this test, so the scripted service must not stay installed
    // after it.
    velta::ui::DialogService::install(nullptr);
}

}  // namespace
}  // namespace velta::test
