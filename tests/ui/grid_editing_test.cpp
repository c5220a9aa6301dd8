// A grid that edits, typed into by hand (support/hands.h) over a real query: which cells take
// typing, how an edit posts, and what a cell refuses.

#include "data/database.h"
#include "data/query.h"
#include "support/hands.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"
#include "ui/data_controls.h"
#include "ui/data_source.h"
#include "ui/db_grid.h"
#include "ui/dialog_service.h"
#include "ui/exception_handler.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velta::ui::test {
namespace {

using velta::test::DialogRecord;
using velta::test::Hands;

class EditingGridTest : public velta::test::DatabaseTest {
  protected:
    void SetUp() override {
        base.open(QString::fromStdString(db.conninfo()));
        db.exec(
            "create table public.t_item (id integer primary key, nome varchar(5), qtd integer,"
            " preco numeric(6,2));"
            "insert into public.t_item values (1, 'a', 1, 1.5), (2, 'b', 2, 2.5)");
        q.setSql(QStringLiteral("select id, nome, qtd, preco from public.t_item order by id"));
        q.setCachedUpdates(true);
        GridColumn id = GridColumn::of(QStringLiteral("id"), QStringLiteral("Id"), 60);
        id.readOnly = true;
        grid.setColumns({id, GridColumn::of(QStringLiteral("nome"), QStringLiteral("Nome"), 120),
                         GridColumn::of(QStringLiteral("qtd"), QStringLiteral("Qtd"), 120),
                         GridColumn::of(QStringLiteral("preco"), QStringLiteral("Preço"), 120)});
        grid.setEditing(true);
        grid.resize(500, 300);
        q.open();
        velta::ui::DialogService::install(std::make_unique<velta::test::ScriptedDialogs>(script));
        ASSERT_TRUE(hands.show(&grid));
    }
    void TearDown() override { velta::ui::DialogService::install(nullptr); }

    QString cell(int row, int column) const { return grid.model()->index(row, column).data().toString(); }
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(Hands::focused()); }

    data::Database base{QStringLiteral("Data_Base")};
    data::Query q{&base};
    DataSource source{nullptr, &q};
    DBGrid grid{nullptr, &source};
    std::shared_ptr<velta::test::DialogScript> script = std::make_shared<velta::test::DialogScript>();
    Hands hands;
};

TEST_F(EditingGridTest, TypingF2AndDoubleClickEditACellAndEachEditPostsAtOnce) {
    // Typing on a cell starts its edit with the key typed.
    ASSERT_TRUE(hands.clickCell(&grid, 0, 2));
    hands.type(QStringLiteral("7"));
    ASSERT_NE(editor(), nullptr);
    hands.enter();
    EXPECT_EQ(cell(0, 2), QStringLiteral("7"));
    EXPECT_EQ(q.state(), data::DataSetState::Browse);
    EXPECT_EQ(q.updateStatus(), data::UpdateStatus::Modified);
    // F2 opens the editor on the cell's text; Tab writes it and goes on to the next one.
    ASSERT_TRUE(hands.clickCell(&grid, 1, 1));
    hands.f2();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), QStringLiteral("b"));
    hands.press(Qt::Key_End);
    hands.type(QStringLiteral("c"));
    hands.tab();
    EXPECT_EQ(cell(1, 1), QStringLiteral("bc"));
    ASSERT_NE(editor(), nullptr);  // on "Qtd" of the same row
    EXPECT_EQ(grid.view()->currentIndex().column(), 2);
    hands.esc();
    // A double click opens it too; Esc drops what was typed.
    ASSERT_TRUE(hands.doubleClickCell(&grid, 1, 3));
    ASSERT_NE(editor(), nullptr);
    hands.selectAll();
    hands.type(QStringLiteral("99"));
    hands.esc();
    EXPECT_EQ(cell(1, 3), QStringLiteral("2,5"));
    // A read-only column takes no typing.
    ASSERT_TRUE(hands.doubleClickCell(&grid, 1, 0));
    hands.type(QStringLiteral("5"));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(cell(1, 0), QStringLiteral("2"));
}

TEST_F(EditingGridTest, AReadOnlyGridAndAGridThatDoesNotEditTakeNoTyping) {
    for (bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "not editing");
        grid.setEditing(readOnly);  // a read-only grid that edits, or a grid that does not edit
        grid.setReadOnly(readOnly);
        ASSERT_TRUE(hands.doubleClickCell(&grid, 0, 1));
        hands.f2();
        hands.type(QStringLiteral("z"));
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(cell(0, 1), QStringLiteral("a"));
        EXPECT_EQ(q.state(), data::DataSetState::Browse);
    }
}

// What the field cannot store as typed is refused with a message; the editor keeps the typing.
TEST_F(EditingGridTest, ACellRefusesWhatItsFieldCannotStore) {
    struct Case {
        int column;
        const char* typed;
        const char* says;  // empty: taken, shown as shown
        const char* shown;
    };
    const Case cases[] = {
        {2, "1,5", "'1,5' não é um valor inteiro válido", ""},
        {2, "3000000000", "'3000000000' está fora do que este campo guarda (de -2147483647 a 2147483647)",
         ""},
        {2, "1e400", "'1e400' não é um valor inteiro válido", ""},
        {3, "10000", "'10000' está fora do que este campo guarda (de -9999,99 a 9999,99)", ""},
        {3, "nan", "'nan' não é um valor numérico válido", ""},
        {3, "1.5", "'1.5' não é um valor numérico válido", ""},
        {3, "1.234,5", "", "1234,5"},
        {2, "2.147.483.647", "", "2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        script->records.clear();
        ASSERT_TRUE(hands.doubleClickCell(&grid, 0, c.column));
        hands.selectAll();
        hands.type(QString::fromUtf8(c.typed));
        hands.enter();
        if (*c.says == 0) {
            EXPECT_TRUE(script->records.empty());
            EXPECT_EQ(cell(0, c.column), QString::fromUtf8(c.shown));
            continue;
        }
        ASSERT_EQ(script->records.size(), 1U);
        EXPECT_EQ(script->records.front().text, QString::fromUtf8(c.says));
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->text(), QString::fromUtf8(c.typed));
        hands.esc();
        EXPECT_EQ(q.state(), data::DataSetState::Browse);
    }
}

// A text column's length counts characters: five emoji fit a varchar(5), and a sixth is cut off
// whole.
TEST_F(EditingGridTest, ATextCellTakesItsColumnsLengthInCharacters) {
    ASSERT_TRUE(hands.doubleClickCell(&grid, 0, 1));
    hands.selectAll();
    hands.type(QStringLiteral("🐖🐄🐓🐑🐐🐇"));
    hands.enter();
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("🐖🐄🐓🐑🐐"));
}

// A refused text stays refused when the person clicks another cell instead of pressing a key: one
// message, the editor keeps the typing, nothing is written.
TEST_F(EditingGridTest, ClickingAwayFromARefusedCellTellsOnceAndWritesNothing) {
    std::vector<std::string> failures;
    const ExceptionHandler previous =
        setExceptionHandler([&](const std::exception& e) { failures.emplace_back(e.what()); });
    ASSERT_TRUE(hands.doubleClickCell(&grid, 0, 2));
    hands.selectAll();
    hands.type(QStringLiteral("abc"));
    ASSERT_TRUE(hands.clickCell(&grid, 1, 1));
    EXPECT_EQ(script->ofKind(DialogRecord::Kind::MessageDlg).size(), 1U);
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(cell(0, 2), QStringLiteral("1"));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), QStringLiteral("abc"));
    setExceptionHandler(previous);
}

// The model writes a typed value into the record of the row it was typed on, whichever record
// is current.
TEST_F(EditingGridTest, AValueTypedOnARowGoesToThatRowsRecord) {
    q.first();
    QueryModel* m = grid.model();
    ASSERT_TRUE(m->setData(m->index(1, 2), QStringLiteral("9"), Qt::EditRole));
    EXPECT_EQ(q.valueAt(1, q.fieldByName(QStringLiteral("qtd")).index()).toInt(), 9);
    EXPECT_EQ(q.valueAt(0, q.fieldByName(QStringLiteral("qtd")).index()).toInt(), 1);
}

// A data-aware edit reads numbers the same way: finite only, one reading of "." and ",", within its
// column's type; a refusal keeps the typing and leaves the field as it was.
TEST_F(EditingGridTest, ANumericEditTakesFiniteNumbersInTheSessionsNotationOnly) {
    QWidget window;
    auto* preco = new DBEdit(&window);
    auto* qtd = new DBEdit(&window);
    preco->bind(&source, QStringLiteral("preco"));
    qtd->bind(&source, QStringLiteral("qtd"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(preco);
    layout->addWidget(qtd);
    std::vector<std::string> refused;
    const ExceptionHandler previous =
        setExceptionHandler([&](const std::exception& e) { refused.emplace_back(e.what()); });
    ASSERT_TRUE(hands.show(&window));
    struct Case {
        DBEdit* edit;
        const char* typed;
        const char* stored;  // empty: refused
    };
    const Case cases[] = {
        {preco, "nan", ""},     {preco, "inf", ""},        {preco, "1.5", ""},
        {preco, "12345", ""},   {preco, "29,87", "29.87"}, {preco, "1.000,5", "1000.5"},
        {qtd, "1.000", "1000"}, {qtd, "3000000000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        refused.clear();
        const QString before = c.edit->link().field()->asString();
        hands.click(c.edit);
        hands.selectAll();
        hands.type(QString::fromLatin1(c.typed));
        hands.click(c.edit == preco ? qtd : preco);
        if (*c.stored == 0) {
            EXPECT_EQ(refused.size(), 1U);
            EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(c.edit->link().field()->asString(), before);
            hands.click(c.edit);
            hands.selectAll();
            hands.type(before);
            hands.click(c.edit == preco ? qtd : preco);
        } else {
            EXPECT_TRUE(refused.empty()) << refused.front();
            EXPECT_EQ(c.edit->link().field()->asFloat(), std::stod(c.stored));
        }
    }
    setExceptionHandler(previous);
}

}  // namespace
}  // namespace velta::ui::test
