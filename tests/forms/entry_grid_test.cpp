// The browse template: permissions on buttons and menu items, title clicks, printing.

#include "forms/clause_markers.h"
#include "forms_fixture.h"

#include <QAction>

namespace velta::test {
namespace {

using EntryGridTest = FormsTest;

// Each case pairs a button with its menu item, since both must follow the same rule. Novo depends
// only on no_insert; Altera and Imprime need a record; Exclui needs a record and a clear
// no_delete.
TEST_F(EntryGridTest, PermissionsAndRecordsDecideButtonsAndMenuItems) {
    struct Case {
        int noInsert, noDelete;
        bool empty;
        bool novo, altera, exclui, imprime;
    };
    // In the last case everything is permitted but there is no row, so only Novo stays enabled. In
    // the one before it no_insert takes Novo away too, and nothing is left.
    const Case cases[] = {
        {0, 0, false, true, true, true, true},   {1, 0, false, false, true, true, true},
        {0, 1, false, true, true, false, true},  {1, 1, true, false, false, false, false},
        {0, 0, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "noInsert " << c.noInsert << " noDelete " << c.noDelete << " empty " << c.empty);
        permissions(c.noInsert, 1, c.noDelete);  // NO_UPDATE never disables Altera
        // A new screen for each case, built after the permissions are set, so no state is carried
        // over from the case before.
        ItemBrowse screen;
        if (c.empty) {
            // The browse statement ends with a derived table, so this line becomes its WHERE
            // clause and leaves it without rows.
            screen.MainTable.addLine(QStringLiteral("where 1 = 0"));
        }
        show(&screen);
        EXPECT_EQ(screen.B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(screen.Novo1->isEnabled(), c.novo);
        EXPECT_EQ(screen.B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(screen.Altera1->isEnabled(), c.altera);
        EXPECT_EQ(screen.B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(screen.Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(screen.B_Print->isEnabled(), c.imprime);
        EXPECT_EQ(screen.Imprime1->isEnabled(), c.imprime);
    }
}

TEST_F(EntryGridTest, FirstPostedRecordEnablesTheRecordCommands) {
    ItemBrowse screen;
    screen.MainTable.addLine(QStringLiteral("where 1 = 0"));
    show(&screen);
    // Makes sure the commands start disabled; otherwise the checks after the post would prove
    // nothing.
    ASSERT_FALSE(screen.B_Altera->isEnabled());
    screen.MainTable.append();
    // The table requires id and nome; the other columns may stay null.
    screen.MainTable.fieldByName(QStringLiteral("id")).setValue(data::Variant(9));
    screen.MainTable.fieldByName(QStringLiteral("nome")).setValue(data::Variant("Novo"));
    // The commands must follow the posted record at once, without the screen being shown again.
    screen.MainTable.post();
    EXPECT_TRUE(screen.B_Altera->isEnabled());
    EXPECT_TRUE(screen.Exclui1->isEnabled());
    EXPECT_TRUE(screen.Imprime1->isEnabled());
}

TEST_F(EntryGridTest, TitleClicksReorderWithOneSectionOfEach) {
    ItemBrowse screen;
    show(&screen);
    screen.CliqueTitulo(screen.grid, screen.grid->model()->columnOfField(QStringLiteral("valor")));
    // Ascending by valor: 7, 10.5, 12 and 55.9 belong to the ids 2, 1, 3 and 4.
    EXPECT_EQ(texts(screen.MainTable, "id"), (std::vector<QString>{"2", "1", "3", "4"}));
    screen.CliqueTitulo(screen.grid, screen.grid->model()->columnOfField(QStringLiteral("nome")));
    // A second click on the same title neither turns the direction here nor adds another section:
    // the last line stays a plain ORDER BY on nome.
    screen.CliqueTitulo(screen.grid, screen.grid->model()->columnOfField(QStringLiteral("nome")));
    const QStringList sql = screen.MainTable.sql();
    EXPECT_EQ(countLines(sql, forms::kWhereMarker), 1);
    EXPECT_EQ(countLines(sql, forms::kOrderByMarker), 1);
    EXPECT_EQ(countLines(sql, QStringLiteral("ORDER BY ")), 1);
    EXPECT_EQ(sql.last(), QStringLiteral("ORDER BY \"nome\""));
    EXPECT_EQ(texts(screen.MainTable, "id"), (std::vector<QString>{"1", "2", "3", "4"}));
}

TEST_F(EntryGridTest, TitleClickOnAGridViewTurnsTheDirection) {
    ItemBrowse screen;
    show(&screen);
    const int valor = screen.grid->model()->columnOfField(QStringLiteral("valor"));
    // The grid is found by its object name, the one ItemBrowse gives it. On this path the first
    // click writes ASC and the second DESC.
    screen.CliqueTituloCxGrid(QStringLiteral("cxGridTV"), valor);
    EXPECT_EQ(screen.MainTable.sql().last(), QStringLiteral("ORDER BY \"valor\" ASC"));
    screen.CliqueTituloCxGrid(QStringLiteral("cxGridTV"), valor);
    EXPECT_EQ(screen.MainTable.sql().last(), QStringLiteral("ORDER BY \"valor\" DESC"));
    // Descending by valor starts with 55.9, which is id 4.
    EXPECT_EQ(texts(screen.MainTable, "id").front(), QStringLiteral("4"));
}

TEST_F(EntryGridTest, PrintingWithoutAGridDoesNothing) {
    ItemBrowse screen;
    show(&screen);
    // ItemBrowse fills its own grid member but not the template's Grid, which differs only in the
    // capital letter. Until Grid is set, the click must open no dialog at all.
    screen.B_Print->click();
    EXPECT_TRUE(script->records.empty());
    screen.Grid = screen.grid;
    script->onModal = [](QWidget*, DialogRecord&) { return int(QDialog::Rejected); };
    screen.B_Print->click();
    ASSERT_EQ(script->ofKind(DialogRecord::Kind::Modal).size(), 1u);
    // The title is the listing prefix followed by the screen's caption, Itens.
    EXPECT_EQ(script->records.back().title, QStringLiteral("Listagem Itens"));
}

}  // namespace
}  // namespace velta::test
