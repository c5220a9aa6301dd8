// The lookup dialogs: searches with bound values, the single-row choice, cancel, orderings and
// the multi-select variant.

#include "forms/clause_markers.h"
#include "forms/pesquisa_global5.h"
#include "forms/pesquisa_global5_report.h"
#include "forms_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace velta::test {
namespace {

using LookupTest = FormsTest;

// Runs the lookup dialogs against a small item list, with a scripted user in place of a real one.
// Each test puts a handler in script->onModal and then calls Open, which runs the handler while
// the dialog is up and returns the choice, or null or an empty optional on cancel. Query is
// therefore read inside the handler and carried out through locals. Tests that tick RadioIdentico
// tick RadioMaiuscula again at the end, so the choice is not left on the form.
const QString kItems = QStringLiteral("select id, nome, valor from public.t_item");

TEST_F(LookupTest, SearchMatchingOneRowClosesWithIt) {
    forms::TF_PesquisaGlobal5* lookup = forms::F_PesquisaGlobal5();
    ASSERT_NE(lookup, nullptr);
    script->onModal = [&](QWidget*, DialogRecord&) {
        lookup->Word_Search->setText(QStringLiteral("pican"));  // Maiúsculas: compared upper-cased
        lookup->B_Localiza->click();
        return int(QDialog::Rejected);  // not reached when the search chose the row
    };
    // Operator 3 is the "contains" search, and "pican" is found only in the row with id 4, so Open
    // returns that key without a click on OK.
    const data::Variant chosen = lookup->Open(kItems, 1, 2, 3, forms::pgWordSearch);
    EXPECT_EQ(chosen.toInt(), 4);
    // The query is already closed when Open returns, so row counts have to be taken in the
    // handler.
    EXPECT_FALSE(lookup->Query.isActive());
}

TEST_F(LookupTest, QuotesAreSearchedLiterallyAndCancelGivesNull) {
    forms::TF_PesquisaGlobal5* lookup = forms::F_PesquisaGlobal5();
    int rowsInjected = -1;
    script->onModal = [&](QWidget*, DialogRecord&) {
        lookup->RadioIdentico->setChecked(true);
        // Pasted into the statement as text, these quotes would end the literal and the "or" would
        // let rows through. A count of 0 shows that the whole string was compared as one value.
        lookup->Word_Search->setText(QStringLiteral("' or ''='"));
        lookup->B_Localiza->click();
        rowsInjected = lookup->Query.recordCount();
        return int(QDialog::Rejected);
    };
    const data::Variant chosen = lookup->Open(kItems, 1, 2, 1, forms::pgWordSearch);
    EXPECT_TRUE(chosen.isNull());
    EXPECT_EQ(rowsInjected, 0);
    // A quotation mark inside the text is searched for: only "Costela D'Ávila" holds it.
    script->onModal = [&](QWidget*, DialogRecord&) {
        lookup->Word_Search->setText(QStringLiteral("D'Á"));
        lookup->B_Localiza->click();
        return int(QDialog::Rejected);
    };
    EXPECT_EQ(lookup->Open(kItems, 1, 2, 3, forms::pgWordSearch).toInt(), 3);
    lookup->RadioMaiuscula->setChecked(true);
}

// A "\" typed into a search matches itself, while "%" and "_" keep their meaning, for every
// operator that searches with wildcards.
TEST_F(LookupTest, ABackslashMatchesItselfWhileWildcardsKeepTheirMeaning) {
    forms::TF_PesquisaGlobal5* lookup = forms::F_PesquisaGlobal5();
    const QString sql = QStringLiteral(
        "select * from (values (1, 'pasta C:\\dados\\'), (2, 'C:\\dados\\x'), (3, 'a_b%c'), (4, 'axbyc'))"
        " t(id, nome)");
    // Wildcards join the typed text on the side the operator leaves open. For "dados\" with
    // operator 2 the backslash ends the pattern, which PostgreSQL rejects unless it is escaped.
    // For "C:\dados\" with operator 1 it stands before the added "%" and would turn that into a
    // plain character. "a_b" finds 3 and 4 because "_" matches both "_" and "x".
    struct Case {
        QString typed;
        int op;  // 1 Iniciado, 2 Finalizado, 3 Contendo
        std::vector<QString> ids;
    } cases[] = {
        {QStringLiteral("dados\\"), 2, {"1"}}, {QStringLiteral("C:\\dados\\"), 1, {"2"}},
        {QStringLiteral("\\"), 3, {"1", "2"}}, {QStringLiteral("a_b"), 1, {"3", "4"}},
        {QStringLiteral("%c"), 2, {"3", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        std::vector<QString> ids;
        script->records.clear();
        script->onModal = [&](QWidget* w, DialogRecord&) {
            // The handler runs for every modal, so without this test an error dialog would start
            // the same search again.
            if (w != lookup) {
                return int(QDialog::Rejected);  // an error dialog
            }
            lookup->RadioIdentico->setChecked(true);
            lookup->Word_Search->setText(c.typed);
            lookup->B_Localiza->click();
            ids = texts(lookup->Query, "id");
            return int(QDialog::Rejected);
        };
        lookup->Open(sql, 1, 2, c.op, forms::pgWordSearch);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(script->records.size(), 1U);  // the lookup alone, no error
    }
    lookup->RadioMaiuscula->setChecked(true);
}

TEST_F(LookupTest, TitleClickAfterASearchKeepsTheSearch) {
    forms::TF_PesquisaGlobal5* lookup = forms::F_PesquisaGlobal5();
    std::vector<QString> ids;
    QStringList sql;
    script->onModal = [&](QWidget*, DialogRecord&) {
        lookup->Word_Search->setText(QStringLiteral("A"));
        lookup->B_Localiza->click();   // Alcatra, Bisteca, Costela, Picanha all hold an A
        lookup->DBGrid1TitleClick(2);  // valor
        // The last title clicked decides the order, replacing both the click on valor and the
        // "valor" given to Open.
        lookup->DBGrid1TitleClick(1);  // nome
        lookup->Word_Search->setText(QStringLiteral("st"));  // Bisteca, Costela
        lookup->B_Localiza->click();
        sql = lookup->Query.sql();
        ids = texts(lookup->Query, "id");
        return int(QDialog::Rejected);
    };
    lookup->Open(kItems, 1, 2, 3, forms::pgWordSearch, QStringLiteral("valor"));
    // After two searches and two title clicks there is still one marker, one WHERE and one ORDER
    // BY: each action replaces its own line instead of adding another.
    EXPECT_EQ(countLines(sql, forms::kWhereMarker), 1);
    EXPECT_EQ(countLines(sql, QStringLiteral("WHERE ")), 1);
    EXPECT_EQ(countLines(sql, QStringLiteral("ORDER BY ")), 1);
    EXPECT_EQ(sql.last(), QStringLiteral("ORDER BY \"nome\""));
    EXPECT_EQ(ids, (std::vector<QString>{"2", "3"}));
}

TEST_F(LookupTest, MultiSelectFiltersActiveRowsAndReturnsTheTicked) {
    forms::TF_PesquisaGlobal5Report* lookup = forms::F_PesquisaGlobal5Report();
    ASSERT_NE(lookup, nullptr);
    int activeRows = -1;
    int allRows = -1;
    QColor inactiveColour;
    script->onModal = [&](QWidget*, DialogRecord&) {
        // Pending events must run first, or the count would be taken before the rows are there.
        QApplication::processEvents();  // the search that runs on show
        activeRows = lookup->Query.recordCount();
        lookup->chkInativos->setChecked(true);
        allRows = lookup->Query.recordCount();
        // recNo() is passed on as the model's row, which Qt counts from 0; -1 stands for a row not
        // found.
        const int costela =
            lookup->Query.locate(QStringLiteral("id"), data::Variant(3)) ? lookup->Query.recNo() : -1;
        inactiveColour = lookup->DBGrid1->model()
                             ->data(lookup->DBGrid1->model()->index(costela, 1), Qt::ForegroundRole)
                             .value<QBrush>()
                             .color();
        // All rows start with sel 0, so the inversion ticks 1, 2, 3 and 4. Setting field 0 (sel)
        // of row 2 back to 0 leaves 1, 3 and 4. The post comes before the click on OK so that the
        // change is in the dataset when the ticks are collected.
        lookup->InverterSelecao();
        lookup->Query.locate(QStringLiteral("id"), data::Variant(2));
        lookup->Query.edit();
        lookup->Query.field(0).setValue(data::Variant(0));
        lookup->Query.post();
        lookup->B_OK->click();
        return int(QDialog::Accepted);
    };
    lookup->parametrosPesquisa.Sql = QStringLiteral("select 0 sel, id, nome, ativo from public.t_item");
    lookup->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const auto chosen = lookup->Open();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(activeRows, 3);
    EXPECT_EQ(allRows, 4);
    EXPECT_EQ(inactiveColour, QColor(Qt::red));
    // Sorted so that the check does not depend on the order in which the keys come back.
    QStringList sorted = *chosen;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{"1", "3", "4"}));
    EXPECT_FALSE(lookup->parametrosPesquisa.utilizaMultiplasSelecao);  // reset after use
}

// A statement that holds "ATIVO" only inside another word opens like any other lookup, without
// the active/inactive panel.
TEST_F(LookupTest, ReportLookupWithAtivoInsideAWordOpens) {
    forms::TF_PesquisaGlobal5Report* lookup = forms::F_PesquisaGlobal5Report();
    ASSERT_NE(lookup, nullptr);
    // Both flags start at the opposite of what is expected, so the test fails if the handler never
    // runs.
    bool shown = false;
    bool panel = true;
    script->onModal = [&](QWidget*, DialogRecord&) {
        QApplication::processEvents();
        shown = true;
        // isVisibleTo asks whether the panel would show along with its dialog, whatever the state
        // of the dialog itself.
        panel = lookup->pnlAtivo->isVisibleTo(lookup);
        EXPECT_EQ(lookup->Query.recordCount(), 4);
        return int(QDialog::Rejected);
    };
    lookup->parametrosPesquisa.Sql =
        QStringLiteral("select id, nome from public.t_item where nome <> 'INATIVO'");
    EXPECT_FALSE(lookup->Open().has_value());
    EXPECT_TRUE(shown);
    EXPECT_FALSE(panel);
}

}  // namespace
}  // namespace velta::test
