// The form framework's screens driven by hand (support/hands.h): title clicks on the browse and
// on every lookup, the lookup variants and the style without a search panel as a person uses
// them, the lookup's column widths, and the detail template's saves and deletes that fail or run
// inside a transaction already open.

#include "forms/clause_markers.h"
#include "forms/filtro_global2.h"
#include "forms/pesquisa_global5.h"
#include "forms/pesquisa_global5_report.h"
#include "forms_fixture.h"
#include "frame/language.h"
#include "support/hands.h"
#include "ui/exception_handler.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

#include <functional>

namespace velta::test {
namespace {

class FormsByHand : public FormsTest {
  protected:
    // Runs steps while the lookup is up; the lookup closes as the steps leave it.
    void whileUp(QWidget* lookup, const std::function<void()>& steps) {
        script->onModal = [this, lookup, steps](QWidget* w, DialogRecord&) {
            if (w != lookup) {
                errorsShown.push_back(w->objectName());
                return int(QDialog::Rejected);
            }
            EXPECT_TRUE(hands.show(w));
            steps();
            return int(QDialog::Rejected);
        };
    }
    int column(ui::DBGrid* g, const char* field) const {
        return g->model()->columnOfField(QString::fromLatin1(field));
    }

    Hands hands;
    std::vector<QString> errorsShown;  // modal screens other than the lookup (the error dialog)
};

// The screens declare their grid columns in upper case ("DESCRICAO"); PostgreSQL names the
// query's columns in lower case. A title click orders by the query's own name.
TEST_F(FormsByHand, TitleClicksOrderTheBrowseByTheQuerysOwnColumnNames) {
    ItemBrowse browse;
    browse.grid->setColumns({ui::GridColumn::of(QStringLiteral("ID")),
                             ui::GridColumn::of(QStringLiteral("NOME")),
                             ui::GridColumn::of(QStringLiteral("VALOR"))});
    show(&browse);
    ASSERT_TRUE(hands.show(&browse));
    ASSERT_TRUE(hands.clickTitle(browse.grid, 2));
    EXPECT_EQ(browse.MainTable.sql().last(), QStringLiteral("ORDER BY \"valor\""));
    EXPECT_EQ(texts(browse.MainTable, "id"), (std::vector<QString>{"2", "1", "3", "4"}));
    ASSERT_TRUE(hands.clickTitle(browse.grid, 1));
    EXPECT_EQ(texts(browse.MainTable, "id"), (std::vector<QString>{"1", "2", "3", "4"}));
    EXPECT_TRUE(script->ofKind(DialogRecord::Kind::Modal).empty());  // no error dialog
}

// An ordering the database refuses is reported, and the list comes back as it was: the next
// title click and the filters work again.
TEST_F(FormsByHand, ARefusedOrderingLeavesTheListAsItWas) {
    ItemBrowse browse;
    browse.MainTable.setSql(
        QStringList{QStringLiteral("select * from ("),
                    QStringLiteral("select id, nome, valor, '{\"a\": 1}'::json extra from public.t_item"),
                    QStringLiteral(") t")});
    show(&browse);
    ASSERT_TRUE(hands.show(&browse));
    const QStringList before = browse.MainTable.sql();
    script->onModal = [&](QWidget* w, DialogRecord&) {
        errorsShown.push_back(w->objectName());
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(hands.clickTitle(browse.grid, column(browse.grid, "extra")));  // json has no ordering
    EXPECT_EQ(errorsShown.size(), 1U);
    EXPECT_EQ(browse.MainTable.sql(), before);
    EXPECT_EQ(browse.MainTable.recordCount(), 4);
    EXPECT_TRUE(browse.B_Altera->isEnabled());
    ASSERT_TRUE(hands.clickTitle(browse.grid, column(browse.grid, "valor")));
    EXPECT_EQ(texts(browse.MainTable, "id"), (std::vector<QString>{"2", "1", "3", "4"}));
    EXPECT_EQ(errorsShown.size(), 1U);
}

const QString kUpperItems = QStringLiteral("select ID, NOME, VALOR from public.t_item");

TEST_F(FormsByHand, TitleClicksOrderEveryLookup) {
    // The ids a lookup lists after a click on the "valor" title (twice: both clicks' lists).
    const auto afterTitleClicks = [&](forms::LookupDialog* lookup, int clicks,
                                      const std::function<void()>& open) {
        std::vector<std::vector<QString>> lists;
        whileUp(lookup, [&] {
            for (int i = 0; i < clicks; ++i) {
                hands.clickTitle(lookup->DBGrid1, column(lookup->DBGrid1, "valor"));
                lists.push_back(texts(lookup->Query, "id"));
            }
        });
        open();
        return lists;
    };
    const std::vector<QString> byValor{"2", "1", "3", "4"};
    using Lists = std::vector<std::vector<QString>>;
    EXPECT_EQ(
        afterTitleClicks(forms::F_PesquisaGlobal5(), 1,
                         [] { forms::F_PesquisaGlobal5()->Open(kUpperItems, 1, 2, 3, forms::pgWordSearch); }),
        Lists{byValor});
    EXPECT_EQ(
        afterTitleClicks(forms::F_PesquisaGlobal2(), 1,
                         [] { forms::F_PesquisaGlobal2()->Open(kUpperItems, 1, 2, 1, forms::pgWordSearch); }),
        Lists{byValor});
    EXPECT_EQ(afterTitleClicks(forms::F_PesquisaGlobal5Report(), 1,
                               [] {
                                   forms::F_PesquisaGlobal5Report()->parametrosPesquisa.Sql = kUpperItems;
                                   forms::F_PesquisaGlobal5Report()->Open();
                               }),
              Lists{byValor});
    // TF_PesquisaGlobal turns the direction at the second click.
    EXPECT_EQ(afterTitleClicks(forms::F_PesquisaGlobal(), 2,
                               [] {
                                   forms::TF_PesquisaGlobal* lookup = forms::F_PesquisaGlobal();
                                   lookup->Query.setSql(
                                       kUpperItems + QStringLiteral(" where upper(nome) like :WordSearch"));
                                   lookup->WordSearch = true;
                                   lookup->Open();
                               }),
              (Lists{byValor, {"4", "3", "1", "2"}}));
    EXPECT_TRUE(errorsShown.empty());
}

// Every column shows its longest text whole, and together they fit the dialog.
TEST_F(FormsByHand, LookupColumnsFitTheirContentsWithinTheDialog) {
    forms::TF_PesquisaGlobal5* lookup = forms::F_PesquisaGlobal5();
    bool checked = false;
    whileUp(lookup, [&] {
        ui::DBGrid* g = lookup->DBGrid1;
        QTableView* view = g->view();
        int total = 0;
        for (int c = 0; c < g->columnCount(); ++c) {
            if (!g->columnVisible(c)) {
                continue;
            }
            total += view->columnWidth(c);
            for (int r = 0; r < g->model()->rowCount(); ++r) {
                const QString text = g->model()->index(r, c).data().toString();
                EXPECT_GE(view->columnWidth(c), view->fontMetrics().horizontalAdvance(text))
                    << text.toStdString();
            }
        }
        EXPECT_LE(total, view->viewport()->width());
        checked = true;
    });
    lookup->Open(
        QStringLiteral("select id \"Código\", nome || ' - Pré-Etiqueta Produto Resfriado' \"Descrição\","
                       " 'Balança ' || id \"Estação\" from public.t_item"),
        1, 2, 3, forms::pgWordSearch);
    EXPECT_TRUE(checked);
}

// pgSingle: the list alone, the grid has the focus, Enter takes the current row.
TEST_F(FormsByHand, TheStyleWithoutASearchPanelIsTheListAlone) {
    forms::TF_PesquisaGlobal5* lookup = forms::F_PesquisaGlobal5();
    whileUp(lookup, [&] {
        EXPECT_FALSE(lookup->Panel1->isVisible());
        EXPECT_FALSE(lookup->B_Localiza->isVisible());
        EXPECT_FALSE(lookup->Pesquisar1->isEnabled());
        EXPECT_EQ(Hands::focused(), lookup->DBGrid1->view());
        hands.press(Qt::Key_Down);
        hands.enter();
    });
    EXPECT_EQ(lookup->Open(kUpperItems, 1, 2, 3, forms::pgSingle).toInt(), 2);
}

// TF_PesquisaGlobal2: "Contendo" is its first operator, a search matching one row chooses
// nothing by itself, and Enter in the grid takes the row.
TEST_F(FormsByHand, TheSimplerLookupSearchesWithoutChoosingAndEnterInTheGridTakesTheRow) {
    forms::TF_PesquisaGlobal2* lookup = forms::F_PesquisaGlobal2();
    bool stayed = false;
    whileUp(lookup, [&] {
        EXPECT_EQ(lookup->ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_EQ(Hands::focused(), lookup->Word_Search);
        hands.selectAll();
        hands.type(QStringLiteral("can"));  // Picanha alone holds it
        hands.enter();                      // searches, the focus goes to the grid
        EXPECT_EQ(lookup->Query.recordCount(), 1);
        stayed = lookup->isVisible();
        EXPECT_EQ(Hands::focused(), lookup->DBGrid1->view());
        hands.enter();
    });
    EXPECT_EQ(lookup->Open(kUpperItems, 1, 2, 1, forms::pgWordSearch).toInt(), 4);
    EXPECT_TRUE(stayed);
}

// TF_PesquisaGlobal: the caller's parameter takes the typed text upper-cased with the wildcards
// of the chosen mode; the accepted row's fields stay for GetResults.
TEST_F(FormsByHand, TheParameterDrivenLookupSearchesByItsModes) {
    forms::TF_PesquisaGlobal* lookup = forms::F_PesquisaGlobal();
    struct Case {
        QRadioButton* forms::TF_PesquisaGlobal::*mode;
        const char* typed;
        std::vector<QString> ids;
    };
    const Case cases[] = {
        {&forms::TF_PesquisaGlobal::RadioConteudo, "st", {"2", "3"}},
        {&forms::TF_PesquisaGlobal::RadioIniciado, "st", {}},
        {&forms::TF_PesquisaGlobal::RadioIniciado, "bis", {"2"}},
        {&forms::TF_PesquisaGlobal::RadioFinalizado, "anha", {"4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<QString> ids;
        whileUp(lookup, [&] {
            hands.click(lookup->*c.mode);
            hands.click(lookup->Word_Search);
            hands.type(QString::fromLatin1(c.typed));
            hands.enter();
            ids = texts(lookup->Query, "id");
            if (!ids.empty()) {
                hands.click(hands.button(lookup, QStringLiteral("OK")));
            }
        });
        lookup->Query.setSql(kUpperItems + QStringLiteral(" where upper(nome) like :WordSearch order by id"));
        lookup->WordSearch = true;
        lookup->ResultField = 1;
        const data::Variant chosen = lookup->Open();
        EXPECT_EQ(ids, c.ids);
        if (!c.ids.empty()) {
            EXPECT_EQ(chosen.toString(), c.ids.front());
        }
    }
    EXPECT_EQ(lookup->GetResults(2).toString(), QStringLiteral("Picanha"));
    lookup->RadioConteudo->setChecked(true);
}

// A delete the database refuses is rolled back and the record comes back, in the list and in
// the database.
TEST_F(FormsByHand, AFailedDeleteRestoresTheRecord) {
    execOn(host,
           "create table public.t_uso (item integer references public.t_item (id));"
           "insert into public.t_uso values (1)");
    ItemBrowse browse;
    show(&browse);
    auto* detail = velta::ui::Form::make<ItemDetail>(&browse);
    script->answers = {velta::ui::Yes};
    script->onModal = [&](QWidget* w, DialogRecord&) {
        errorsShown.push_back(w->objectName());
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(browse.MainTable.locate(QStringLiteral("id"), data::Variant(1)));
    EXPECT_FALSE(velta::ui::guarded([&] { detail->ExcluiRegistro(browse.MainTable); }));
    EXPECT_EQ(browse.MainTable.recordCount(), 4);
    EXPECT_EQ(browse.MainTable.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("Alcatra"));
    EXPECT_FALSE(browse.MainTable.updatesPending());
    EXPECT_FALSE(browse.MainTable.database()->inTransaction());
    EXPECT_EQ(db.scalar("select count(*) from public.t_item where id = 1"), "1");
}

// A save that starts while a transaction is open works inside it and commits it at the end.
TEST_F(FormsByHand, SavingInsideAnOpenTransactionCommitsIt) {
    ItemBrowse browse;
    show(&browse);
    auto* detail = velta::ui::Form::make<ItemDetail>(&browse);
    data::Database& base = *browse.MainTable.database();
    base.startTransaction();
    data::executeSql(base, QStringLiteral("insert into public.t_item values (50, 'Maminha', 1, null, 1)"));
    bool insideTheSame = false;
    detail->OnCommit = [&](bool) { insideTheSame = base.inTransaction(); };
    script->onModal = [&](QWidget* w, DialogRecord&) {
        EXPECT_TRUE(hands.show(w));
        hands.click(detail->valor);
        hands.selectAll();
        hands.type(QStringLiteral("8,25"));
        hands.click(detail->B_Grava);
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(browse.MainTable.locate(QStringLiteral("id"), data::Variant(2)));
    detail->AlteraRegistro(browse.MainTable);
    EXPECT_TRUE(insideTheSame);
    EXPECT_FALSE(base.inTransaction());
    // Another session sees both: the transaction's own row and the saved value.
    EXPECT_EQ(db.scalar("select count(*) from public.t_item where id = 50"), "1");
    EXPECT_EQ(db.scalar("select valor from public.t_item where id = 2"), "8.25");
}

// An English session reads and shows numbers the English way, and says so in English.
TEST_F(FormsByHand, AnEnglishSessionTypesNumbersTheEnglishWay) {
    velta::frame::setLanguage(3);
    ItemBrowse browse;
    show(&browse);
    auto* detail = velta::ui::Form::make<ItemDetail>(&browse);
    QString shown;
    QString refused;
    script->onModal = [&](QWidget* w, DialogRecord&) {
        if (w != detail) {  // the error dialog
            refused = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
            return int(QDialog::Accepted);
        }
        EXPECT_TRUE(hands.show(w));
        shown = detail->valor->text();
        for (const char* typed : {"1.000,5", "1,000.5"}) {
            hands.click(detail->valor);
            hands.selectAll();
            hands.type(QString::fromLatin1(typed));
            hands.click(detail->nome);
        }
        hands.click(detail->B_Grava);
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(browse.MainTable.locate(QStringLiteral("id"), data::Variant(1)));
    detail->AlteraRegistro(browse.MainTable);
    velta::frame::setLanguage(1);
    EXPECT_EQ(shown, QStringLiteral("10.5"));
    EXPECT_EQ(refused, QStringLiteral("'1.000,5' is not a valid number"));
    EXPECT_EQ(db.scalar("select valor from public.t_item where id = 1"), "1000.5");
}

// A NUL typed into a lookup's search is refused with its own message; the search is not sent.
TEST_F(FormsByHand, ANulInALookupsSearchIsRefusedClearly) {
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        script->records.clear();
        forms::LookupDialog* lookup = variant == 0
                                          ? static_cast<forms::LookupDialog*>(forms::F_PesquisaGlobal5())
                                          : static_cast<forms::LookupDialog*>(forms::F_PesquisaGlobal());
        int rows = -1;
        whileUp(lookup, [&] {
            rows = lookup->Query.recordCount();
            hands.click(lookup->Word_Search);
            hands.paste(QStringLiteral("Pi") + QChar(u'\0') + QStringLiteral("c"));
            hands.enter();
            EXPECT_EQ(lookup->Query.recordCount(), rows);  // the list as it was
        });
        if (variant == 0) {
            forms::F_PesquisaGlobal5()->Open(kUpperItems, 1, 2, 3, forms::pgWordSearch);
        } else {
            forms::F_PesquisaGlobal()->Query.setSql(kUpperItems +
                                                    QStringLiteral(" where upper(nome) like :WordSearch"));
            forms::F_PesquisaGlobal()->WordSearch = true;
            forms::F_PesquisaGlobal()->Open();
        }
        EXPECT_EQ(rows, 4);
        const auto shownMessages = script->ofKind(DialogRecord::Kind::MessageDlg);
        ASSERT_EQ(shownMessages.size(), 1U);
        EXPECT_EQ(
            shownMessages.front().text,
            QStringLiteral("O valor digitado contém um caractere nulo, que não pode ser gravado. Apague-o e "
                           "digite o valor novamente."));
        EXPECT_TRUE(errorsShown.empty());
    }
}

// Qt's own dialogs, the lookup's column titles and search list, and the filter's headers follow
// the session's language.
TEST_F(FormsByHand, QtsDialogsLookupCaptionsAndFilterHeadersSpeakTheSessionsLanguage) {
    struct Case {
        int language;
        const char* save;
        const char* codigo;
        const char* descricao;
        const char* conector;
    };
    const Case cases[] = {
        {1, "Salvar", "Código", "Descrição", "E/OU"},
        {2, "Guardar", "Código", "Descripción", "Y/O"},
        {3, "Save", "Code", "Description", "AND/OR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        velta::frame::setLanguage(c.language);
        QDialogButtonBox buttons(QDialogButtonBox::Save);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')),
                  QString::fromUtf8(c.save));

        forms::TF_PesquisaGlobal5* lookup = forms::F_PesquisaGlobal5();
        QStringList titles;
        QString searchColumn;
        whileUp(lookup, [&] {
            for (int col = 0; col < lookup->DBGrid1->columnCount(); ++col) {
                titles
                    << lookup->DBGrid1->model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
            }
            searchColumn = lookup->ComboBox1->currentText();
            hands.click(lookup->Word_Search);
            hands.selectAll();
            hands.type(QStringLiteral("pican"));
            hands.enter();  // one row: chosen
        });
        const data::Variant chosen =
            lookup->Open(QStringLiteral("select id \"Código\", nome \"Descrição\" from public.t_item"), 1, 2,
                         3, forms::pgWordSearch);
        EXPECT_EQ(titles, (QStringList{QString::fromUtf8(c.codigo), QString::fromUtf8(c.descricao)}));
        EXPECT_EQ(searchColumn, QString::fromUtf8(c.descricao));
        EXPECT_EQ(chosen.toInt(), 4);

        ItemBrowse browse;
        show(&browse);
        QString firstTitle;
        script->onModal = [&](QWidget* w, DialogRecord&) {
            if (auto* filter = qobject_cast<forms::TF_FiltroGlobal2*>(w)) {
                firstTitle =
                    filter->DBCtrlGrid1->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
            }
            return int(QDialog::Rejected);
        };
        hands.click(browse.B_Filtro);
        EXPECT_EQ(firstTitle, QString::fromUtf8(c.conector));
    }
    velta::frame::setLanguage(1);
}

// The filter's numbers: as the session writes them or in SQL's notation (".5", "5.", "1e1");
// the value edit takes the column's 40 characters.
TEST_F(FormsByHand, TheFilterTakesNumbersInEveryNotationAndKeepsItsWidths) {
    struct Case {
        const char* op;
        const char* typed;
        std::vector<QString> ids;
    };
    const Case cases[] = {
        {"MAIOR", "1e1", {"1", "3", "4"}},  {"IGUAL", "7.", {"2"}},
        {"MENOR", ".5e2", {"1", "2", "3"}}, {"MAIOR", "1.000", {}},  // a thousand, in a Portuguese session
        {"MENOR", "10,6", {"1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ItemBrowse browse;
        show(&browse);
        ASSERT_TRUE(hands.show(&browse));
        int width = -1;
        script->onModal = [&](QWidget* w, DialogRecord&) {
            auto* filter = qobject_cast<forms::TF_FiltroGlobal2*>(w);
            if (filter == nullptr) {
                errorsShown.push_back(w->objectName());
                return int(QDialog::Accepted);
            }
            EXPECT_TRUE(hands.show(w));
            hands.click(filter->B_Insere);
            hands.choose(filter->DBComboBox1, QStringLiteral("valor"));
            hands.choose(filter->DBComboBox2, QString::fromLatin1(c.op));
            hands.click(filter->DBEdit1);
            hands.type(QString(45, QLatin1Char('9')));
            width = static_cast<int>(filter->DBEdit1->text().size());
            hands.selectAll();
            hands.type(QString::fromLatin1(c.typed));
            hands.click(filter->B_OK);
            return int(QDialog::Accepted);
        };
        hands.click(browse.B_Filtro);
        EXPECT_EQ(width, 40);
        EXPECT_TRUE(errorsShown.empty());
        EXPECT_TRUE(script->ofKind(DialogRecord::Kind::MessageDlg).empty());
        EXPECT_EQ(texts(browse.MainTable, "id"), c.ids);
        script->records.clear();
    }
}

// The listing's print preview zooms by hand: its buttons (clicked and by their Alt letter),
// Ctrl++ / Ctrl+- and Ctrl with the wheel over the page, within 10 %..400 %, and back to the
// page's width or the whole page it opens on; the label beside the buttons shows the scale.
TEST_F(FormsByHand, TheListingPreviewZoomsByMouseAndKeyboard) {
    ItemBrowse browse;
    browse.cxGridTV = browse.grid;
    show(&browse);
    ASSERT_TRUE(hands.show(&browse));
    bool up = false;
    script->onModal = [&](QWidget* w, DialogRecord&) {
        if (w->objectName() != QStringLiteral("F_Preview")) {
            errorsShown.push_back(w->objectName());
            return int(QDialog::Rejected);
        }
        up = true;
        EXPECT_TRUE(hands.show(w));
        auto* page = w->findChild<QPrintPreviewWidget*>(QStringLiteral("Preview"));
        auto* scale = w->findChild<QLabel*>(QStringLiteral("lblZoom"));
        EXPECT_TRUE(page != nullptr && scale != nullptr);
        if (page == nullptr || scale == nullptr) {
            return int(QDialog::Rejected);
        }
        const auto shown = [&] { return QStringLiteral("%1%").arg(qRound(page->zoomFactor() * 100)); };
        EXPECT_EQ(page->zoomMode(), QPrintPreviewWidget::FitInView);  // it opens on the whole page
        const double whole = page->zoomFactor();
        EXPECT_EQ(scale->text(), shown());
        // The scale is read between the two buttons that change it.
        QAbstractButton* reduce = hands.button(w, QStringLiteral("Reduzir"));
        QAbstractButton* enlarge = hands.button(w, QStringLiteral("Ampliar"));
        EXPECT_TRUE(Hands::whyNotReachable(scale, scale->rect().center()).isEmpty());
        EXPECT_GE(scale->geometry().left(), reduce->geometry().right());
        EXPECT_LE(scale->geometry().right(), enlarge->geometry().left());
        EXPECT_EQ(scale->geometry().center().y(), enlarge->geometry().center().y());
        hands.click(hands.button(w, QStringLiteral("Ampliar")));
        EXPECT_NEAR(page->zoomFactor(), whole * 1.25, 1e-9);
        EXPECT_EQ(page->zoomMode(), QPrintPreviewWidget::CustomZoom);  // a resize keeps the scale
        EXPECT_EQ(scale->text(), shown());
        hands.press(Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_NEAR(page->zoomFactor(), whole, 1e-9);
        hands.press(Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_NEAR(page->zoomFactor(), whole * 1.25, 1e-9);
        // Ctrl with the wheel over the page: forward zooms in, back zooms out; without Ctrl it scrolls.
        QWidget* viewport = page->findChild<QGraphicsView*>()->viewport();
        const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
            const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
            QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &e);
        };
        wheel(120, Qt::ControlModifier);
        EXPECT_NEAR(page->zoomFactor(), whole * 1.25 * 1.25, 1e-9);
        wheel(-120, Qt::ControlModifier);
        wheel(-120, Qt::NoModifier);
        EXPECT_NEAR(page->zoomFactor(), whole * 1.25, 1e-9);
        // Down to the smallest scale, where "Reduzir" stops.
        for (int i = 0; i < 40 && reduce->isEnabled(); ++i) {
            hands.alt('r');
        }
        EXPECT_FALSE(reduce->isEnabled());
        EXPECT_DOUBLE_EQ(page->zoomFactor(), 0.1);
        EXPECT_EQ(scale->text(), QStringLiteral("10%"));
        hands.press(Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(page->zoomFactor(), 0.1);
        // Up to the largest, where "Ampliar" stops.
        for (int i = 0; i < 40 && enlarge->isEnabled(); ++i) {
            hands.alt('a');
        }
        EXPECT_TRUE(reduce->isEnabled());
        EXPECT_FALSE(enlarge->isEnabled());
        EXPECT_DOUBLE_EQ(page->zoomFactor(), 4.0);
        EXPECT_EQ(scale->text(), QStringLiteral("400%"));
        // The page's width, then back to the whole page.
        hands.alt('l');
        EXPECT_EQ(page->zoomMode(), QPrintPreviewWidget::FitToWidth);
        EXPECT_GT(page->zoomFactor(), whole);
        EXPECT_LT(page->zoomFactor(), 4.0);
        EXPECT_EQ(scale->text(), shown());
        EXPECT_TRUE(enlarge->isEnabled());
        hands.click(hands.button(w, QStringLiteral("Página inteira")));
        EXPECT_EQ(page->zoomMode(), QPrintPreviewWidget::FitInView);
        EXPECT_NEAR(page->zoomFactor(), whole, 1e-9);
        EXPECT_EQ(scale->text(), shown());
        hands.click(hands.button(w, QStringLiteral("Sair")));
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(hands.click(hands.button(&browse, QStringLiteral("Imprime"))));
    EXPECT_TRUE(up);
    EXPECT_TRUE(errorsShown.empty());
}

// On a Windows-1252 database a text with characters it lacks is refused when the edit is left:
// the person reads which field holds which characters, and nothing is sent or stored.
class Win1252ByHand : public FormsByHand {
  protected:
    void SetUp() override {
        db.recreate("WIN1252");
        FormsByHand::SetUp();
    }
};

TEST_F(Win1252ByHand, ATextTheDatabaseCannotStoreNamesTheFieldAndWhatItLacks) {
    ItemBrowse browse;
    show(&browse);
    auto* detail = velta::ui::Form::make<ItemDetail>(&browse);
    QString refused;
    script->onModal = [&](QWidget* w, DialogRecord&) {
        if (w != detail) {
            refused = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
            return int(QDialog::Accepted);
        }
        EXPECT_TRUE(hands.show(w));
        hands.click(detail->nome);
        hands.selectAll();
        hands.type(QStringLiteral("Lombo 🐖 ção ✓ €"));
        hands.click(detail->valor);
        EXPECT_EQ(detail->nome->text(), QStringLiteral("Lombo 🐖 ção ✓ €"));  // the typing stays
        EXPECT_EQ(browse.MainTable.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("Alcatra"));
        hands.click(detail->nome);
        hands.selectAll();
        hands.type(QStringLiteral("Lombo ção €"));  // all of them in Windows-1252
        hands.click(detail->B_Grava);
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(browse.MainTable.locate(QStringLiteral("id"), data::Variant(1)));
    detail->AlteraRegistro(browse.MainTable);
    EXPECT_EQ(refused,
              QStringLiteral("O campo nome contém o que o banco de dados não pode gravar: \"🐖\", \"✓\". "
                             "Apague ou troque esses caracteres."));
    EXPECT_EQ(db.scalar("select nome from public.t_item where id = 1"), "Lombo ção €");
}

}  // namespace
}  // namespace velta::test
