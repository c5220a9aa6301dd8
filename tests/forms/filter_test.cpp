// The filter dialog: criteria to the WHERE section, the test statement, and inputs that try
// to change what the statement does.

#include "forms/clause_markers.h"
#include "forms/filtro_global2.h"
#include "forms_fixture.h"

#include <algorithm>

namespace velta::test {
namespace {

// One row of the dialog's criteria query, with the members named after its columns. Only ENTRE
// gets a valor2 in these tests; otherwise it stays empty.
struct Criterion {
    QString conector;
    QString campo;
    QString operador;
    QString valor1;
    QString valor2 = {};
};

// Drives the filter dialog as a user would, through its criteria query and its OK button, and
// collects the messages it raises.
class FilterRun : public FormsTest {
  protected:
    // Clicks Filtro on the screen; the dialog gets these criteria and is accepted.
    void filter(ItemBrowse& screen, const std::vector<Criterion>& criteria) {
        // Also called for windows opened while the dialog handles OK, so the cast tells the filter
        // dialog from the others.
        script->onModal = [&](QWidget* w, DialogRecord&) {
            auto* dialog = qobject_cast<forms::TF_FiltroGlobal2*>(w);
            if (dialog == nullptr) {
                return int(QDialog::Accepted);  // a message box inside: fine
            }
            data::Query& q = dialog->Q_Criterio;
            // The dialog brings back the criteria of the previous use. Without this loop they
            // would be combined with the new ones, and an empty list could not remove a filter.
            while (!q.isEmpty()) {  // the criteria kept from the previous use
                q.remove();
            }
            for (const Criterion& c : criteria) {
                q.append();
                // A new criterion starts with the operator IGUAL; this is checked before the
                // test's own operator replaces it.
                EXPECT_EQ(q.fieldByName(QStringLiteral("operador")).asString().trimmed(),
                          QStringLiteral("IGUAL"));
                q.fieldByName(QStringLiteral("conector")).setValue(data::Variant(c.conector));
                q.fieldByName(QStringLiteral("campo")).setValue(data::Variant(c.campo));
                q.fieldByName(QStringLiteral("operador")).setValue(data::Variant(c.operador));
                q.fieldByName(QStringLiteral("valor1")).setValue(data::Variant(c.valor1));
                q.fieldByName(QStringLiteral("valor2")).setValue(data::Variant(c.valor2));
                q.post();
            }
            // The click is made inside the modal callback, so the statement is tested, and any
            // message shown, before filter() returns.
            dialog->B_OK->click();
            return int(QDialog::Accepted);
        };
        screen.B_Filtro->click();
        // The callback holds a reference to criteria, which may be a temporary of the caller, so
        // it must not stay installed after this call.
        script->onModal = nullptr;
    }
    // The texts shown in message boxes and message dialogs, in order. The filter dialog itself is
    // recorded as Modal and left out, so an accepted filter gives an empty list.
    std::vector<QString> messages() {
        std::vector<QString> out;
        for (const DialogRecord& r : script->records) {
            if (r.kind != DialogRecord::Kind::Modal) {
                out.push_back(r.text);
            }
        }
        return out;
    }
};

TEST_F(FilterRun, TwoCriteriaMakeTheWhereSectionAndKeepTheOrdering) {
    ItemBrowse screen;
    show(&screen);
    // Ordering first means the filter has to put its section in front of an ORDER BY that already
    // exists.
    screen.CliqueTitulo(screen.grid, screen.grid->model()->columnOfField(QStringLiteral("valor")));
    filter(screen, {{"E", "nome", "CONTENDO", "ca"}, {"OU", "id", "IGUAL", "2"}});
    const QStringList sql = screen.MainTable.sql();
    // The first three lines are the browse statement itself. The first criterion's connector is
    // not written, the second's OU becomes OR, and the numeric id is compared without quotes.
    EXPECT_EQ(sql.mid(3), (QStringList{forms::kWhereMarker, QStringLiteral("WHERE "),
                                       QStringLiteral("  \"nome\" LIKE '%ca%' ESCAPE ''"),
                                       QStringLiteral("OR  \"id\" = 2"), forms::kOrderByMarker,
                                       QStringLiteral("ORDER BY \"valor\"")}));
    // Alcatra, Bisteca and Picanha hold "ca"; ordered by valor.
    EXPECT_EQ(texts(screen.MainTable, "id"), (std::vector<QString>{"2", "1", "4"}));
    // A title click after the filter keeps it; the criteria come back at the next use.
    screen.CliqueTitulo(screen.grid, screen.grid->model()->columnOfField(QStringLiteral("nome")));
    EXPECT_EQ(countLines(screen.MainTable.sql(), forms::kWhereMarker), 1);
    EXPECT_EQ(countLines(screen.MainTable.sql(), QStringLiteral("ORDER BY")), 1);
    EXPECT_EQ(texts(screen.MainTable, "id"), (std::vector<QString>{"1", "2", "4"}));
    // The screen keeps the two criteria after the dialog has closed; they are what the dialog
    // offers at its next use.
    EXPECT_EQ(screen.Q_Criterio_Filtro2.recordCount(), 2);
    // No criteria: the filter goes, the ordering stays.
    filter(screen, {});
    // The whole section goes, marker included, while the ordering set by the last title click
    // stays.
    EXPECT_EQ(countLines(screen.MainTable.sql(), forms::kWhereMarker), 0);
    EXPECT_EQ(screen.MainTable.sql().last(), QStringLiteral("ORDER BY \"nome\""));
    EXPECT_EQ(screen.MainTable.recordCount(), 4);
}

// A refused value must leave the statement without a filter section and show all four rows. An
// accepted one may only be compared as text, number or date, never read as SQL.
TEST_F(FilterRun, InputsThatWouldChangeTheStatementAreRefusedOrMatchedLiterally) {
    struct Case {
        Criterion criterion;
        bool refused;
        std::vector<QString> ids;  // rows after an accepted filter
    };
    // Numbers take a decimal comma and dates are day first: "7,0" to "12,25" holds 7, 10.5 and 12,
    // and "1/3/2024" is the first of March, id 1. In a DENTRO list the user writes the quotes and
    // doubles an inner one, while IGUAL takes the name with its plain apostrophe. NULO finds
    // nothing because no seeded valor is null.
    const Case cases[] = {
        {{"E", "id", "IGUAL", "1 OR 1=1"}, true, {}},
        {{"E", "valor", "MAIOR", "0; delete from public.t_item"}, true, {}},
        {{"E", "id", "DENTRO", "1) OR (1=1"}, true, {}},
        {{"E", "id", "DENTRO", "1, 3"}, false, {"1", "3"}},
        {{"E", "nome", "DENTRO", "'Alcatra', 'Costela D''Ávila'"}, false, {"1", "3"}},
        {{"E", "nome", "IGUAL", "Costela D'Ávila"}, false, {"3"}},
        {{"E", "nome", "CONTENDO", "x' or '1'='1"}, false, {}},
        {{"E", "nome", "IGUAL", "a\\' or 1=1 --"}, false, {}},
        {{"E", "data", "ENTRE", "02/03/2024", "03/03/2024"}, false, {"2", "3"}},
        {{"E", "valor", "NULO", ""}, false, {}},
        {{"E", "data", "IGUAL", "1/3/2024"}, false, {"1"}},
        {{"E", "data", "ENTRE", "2/3/2024", "03/3/2024"}, false, {"2", "3"}},
        {{"E", "valor", "IGUAL", "10,5"}, false, {"1"}},
        {{"E", "valor", "ENTRE", "7,0", "12,25"}, false, {"1", "2", "3"}},
        {{"E", "nome", "IGUAL", "x /* Clausula ORDER BY */"}, false, {}},
        {{"E", "nome", "IGUAL", "*/ or 1=1 /*"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterion.valor1.toStdString());
        // A new screen for each case, so neither criteria nor filter lines remain from the case
        // before.
        ItemBrowse screen;
        show(&screen);
        // Cleared after the screen is up, so that messages() sees only what this filter raises.
        script->records.clear();
        filter(screen, {c.criterion});
        if (c.refused) {
            EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("Erro no Critério de Seleção!")});
            EXPECT_EQ(countLines(screen.MainTable.sql(), forms::kWhereMarker), 0);
            EXPECT_EQ(screen.MainTable.recordCount(), 4);
        } else {
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(texts(screen.MainTable, "id"), c.ids);
        }
        // Checked after every case through the test's own connection, so a value that got a delete
        // to run would show here even if the screen looked right.
        EXPECT_EQ(db.scalar("select count(*) from public.t_item"), "4");
    }
}

// A "\" in a LIKE criterion matches itself (as in the lookups), "%" and "_" keep their meaning.
TEST_F(FilterRun, ABackslashInALikeCriterionMatchesItself) {
    db.exec(
        "insert into public.t_item values (5, 'Pasta C:\\dados\\', 3, '2024-03-05', 1),"
        " (6, 'C:\\dados\\x', 4, '2024-03-06', 1)");
    struct Case {
        Criterion criterion;
        bool refused;
        std::vector<QString> ids;
    };
    // The last case shows that "_" still stands for one character: "C_" fits both "C:" in row 6
    // and "Co" in Costela, row 3.
    const Case cases[] = {
        {{"E", "nome", "FINALIZADO", "dados\\"}, false, {"5"}},
        {{"E", "nome", "INICIADO", "C:\\dados\\"}, false, {"6"}},
        {{"E", "nome", "CONTENDO", "\\"}, false, {"5", "6"}},
        {{"E", "nome", "INICIADO", "C_"}, false, {"6", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterion.valor1.toStdString());
        ItemBrowse screen;
        show(&screen);
        script->records.clear();
        filter(screen, {c.criterion});
        EXPECT_TRUE(script->records.size() <= 1u);  // the filter dialog, no error
        std::vector<QString> ids = texts(screen.MainTable, "id");
        // No title was clicked, so the statement has no ordering; both lists are sorted to compare
        // only which rows were found.
        std::sort(ids.begin(), ids.end());
        std::vector<QString> expected = c.ids;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected);
    }
}

// A value holding a marker's text is only text: the criteria after it survive title clicks and
// later filters.
TEST_F(FilterRun, MarkerTextInAValueIsMatchedLiterally) {
    // The new rows have the lowest values, 3 and 4, so ordering by valor and by nome gives
    // different sequences in the checks below.
    db.exec(
        "insert into public.t_item values (5, 'Cupim /* Clausula WHERE */', 3, '2024-03-05', 1),"
        " (6, 'Fraldinha /* Clausula ORDER BY */', 4, '2024-03-06', 1)");
    ItemBrowse screen;
    show(&screen);
    const int nome = screen.grid->model()->columnOfField(QStringLiteral("nome"));
    const int valor = screen.grid->model()->columnOfField(QStringLiteral("valor"));
    script->records.clear();
    filter(screen, {{"E", "nome", "CONTENDO", "/* Clausula ORDER BY */"}, {"OU", "id", "IGUAL", "2"}});
    EXPECT_TRUE(messages().empty());
    // Row 6 holds the marker's text and row 2 comes from the second criterion. If the text were
    // taken for a real marker, a later rewrite could cut the criteria after it.
    EXPECT_EQ(texts(screen.MainTable, "id"), (std::vector<QString>{"2", "6"}));
    screen.CliqueTitulo(screen.grid, valor);
    // By valor, row 6 (4) comes before row 2 (7); by nome, Bisteca comes before Fraldinha. Both
    // rows must survive each reordering.
    EXPECT_EQ(texts(screen.MainTable, "id"), (std::vector<QString>{"6", "2"}));
    screen.CliqueTitulo(screen.grid, nome);
    EXPECT_EQ(texts(screen.MainTable, "id"), (std::vector<QString>{"2", "6"}));
    filter(screen, {{"E", "nome", "IGUAL", "Cupim /* Clausula WHERE */"}, {"OU", "id", "IGUAL", "3"}});
    // The new filter replaces the old one and keeps the ordering by nome: Costela, then Cupim.
    EXPECT_EQ(texts(screen.MainTable, "id"), (std::vector<QString>{"3", "5"}));
    screen.CliqueTitulo(screen.grid, valor);
    EXPECT_EQ(texts(screen.MainTable, "id"), (std::vector<QString>{"5", "3"}));
    filter(screen, {{"E", "id", "MAIOR", "3"}, {"E", "valor", "MENOR", "50"}});
    // Above id 3 there are rows 4, 5 and 6, and 55.9 takes row 4 out. The ordering by valor still
    // holds: 3, then 4.
    EXPECT_EQ(texts(screen.MainTable, "id"), (std::vector<QString>{"5", "6"}));
    EXPECT_TRUE(messages().empty());
    // Counted after a filter whose values hold no marker text, because countLines would also count
    // a criterion line containing it.
    EXPECT_EQ(countLines(screen.MainTable.sql(), forms::kWhereMarker), 1);
}

TEST_F(FilterRun, ANulCharacterIsRefusedWithItsOwnMessage) {
    // Runs once for a single value and once for a list, so both kinds of criterion refuse the
    // character.
    for (const char* operador : {"IGUAL", "DENTRO"}) {
        ItemBrowse screen;
        show(&screen);
        script->records.clear();
        // The character is added as a QChar because a plain C string would end at it.
        filter(screen,
               {{"E", "nome", operador, QStringLiteral("Alca") + QChar(u'\0') + QStringLiteral("tra")}});
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_TRUE(messages().front().contains(QStringLiteral("caractere nulo")))
            << messages().front().toStdString();
        EXPECT_EQ(countLines(screen.MainTable.sql(), forms::kWhereMarker), 0);
        EXPECT_EQ(screen.MainTable.recordCount(), 4);
    }
}

TEST_F(FilterRun, InvalidDateStopsWithItsOwnMessage) {
    ItemBrowse screen;
    show(&screen);
    script->records.clear();
    // Well formed but not a day that exists. The user must get the date message alone, without the
    // general criteria error after it.
    filter(screen, {{"E", "data", "IGUAL", "31/02/2024"}});
    EXPECT_EQ(messages(),
              std::vector<QString>{QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA")});
    EXPECT_EQ(screen.MainTable.recordCount(), 4);
}

TEST_F(FilterRun, ParametersOfTheBrowseQueryKeepTheirValues) {
    ItemBrowse screen;
    // The parameter sits inside the derived table, so the browse's own WHERE and the filter's
    // section do not meet in one clause.
    screen.MainTable.setSql(
        QStringList{QStringLiteral("select * from ("),
                    QStringLiteral("select id, nome, valor, data, ativo from public.t_item"),
                    QStringLiteral(" where ativo = :ativo"), QStringLiteral(") t")});
    // Set before the screen is shown, since the opening needs the value.
    screen.MainTable.param(QStringLiteral("ativo")).setInteger(1);
    show(&screen);
    ASSERT_EQ(screen.MainTable.recordCount(), 3);
    filter(screen, {{"E", "valor", "MAIOR", "8"}});
    // Costela, id 3, has valor 12 but ativo 0. It would appear here if the filter lost the
    // parameter's value.
    EXPECT_EQ(texts(screen.MainTable, "id"), (std::vector<QString>{"1", "4"}));
    EXPECT_EQ(screen.MainTable.param(QStringLiteral("ativo")).value().toInt(), 1);
}

}  // namespace
}  // namespace velta::test
