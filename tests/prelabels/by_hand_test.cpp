// The pre-label screens on a plant PC's screen (1366x768), driven only by a person's hands:
// clicks on what is visible and keys into the focused control.

#include "prelabels_fixture.h"

#include "support/hands.h"
#include "support/whole_texts.h"

#include "prelabels/f_preetiqueta.h"
#include "prelabels/f_preetiqueta_produto.h"
#include "prelabels/f_preetiqueta_quantidade.h"
#include "printers/screens.h"
#include "ui/db_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>

// Sizes read as sizes in the failure messages.
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << 'x' << s.height();
}

namespace velta::prelabels::test {
namespace {

using velta::test::Hands;

class PreLabelsByHand : public PreLabelTest {
  protected:
    // The pre-label screen with line 1 and the fake printer's port typed into the port box.
    TF_PreEtiqueta* tela() {
        TF_PreEtiqueta* f = openScreen();
        EXPECT_TRUE(hands.show(f));
        hands.click(f->ComboBox1);
        hands.selectAll();
        hands.type(printerPort());
        return f;
    }
    // Clicks the button with that caption on the pre-label screen and runs step while the screen
    // it opens (object name) is up.
    void abrir(TF_PreEtiqueta* f, const QString& caption, const char* tela,
               const std::function<void(QWidget*)>& step) {
        bool ran = false;
        onModal[QString::fromLatin1(tela)] = [&](QWidget* w) {
            // A person waits for the screen to come up.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 2000));
            step(w);
            ran = true;
            return int(QDialog::Rejected);
        };
        hands.click(hands.button(f, caption));
        EXPECT_TRUE(ran) << tela;
        onModal.erase(QString::fromLatin1(tela));
    }
    // Rows typed into the quantity screen: number, Tab, quantity, Enter; Down appends the next row.
    void digitarLinhas(TF_PreEtiquetaQuantidade* q,
                       std::initializer_list<std::pair<const char*, const char*>> linhas) {
        ui::DBGrid* grade = q->cxGrid1;
        for (const auto& [numero, gerar] : linhas) {
            if (q->MainTable.state() == data::DataSetState::Browse) {
                hands.press(Qt::Key_Down);
            }
            hands.clickCell(grade, grade->model()->rowCount() - 1, 0);
            hands.type(QString::fromLatin1(numero));
            hands.tab();
            hands.type(QString::fromLatin1(gerar));
            hands.enter();
        }
    }
    // With VELTA_SCREENSHOTS naming a folder, a picture of the window there (for the documentation).
    static void picture(QWidget* w, const QString& name) {
        const QString folder = qEnvironmentVariable("VELTA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            const QSize screen = w->screen()->size();
            EXPECT_TRUE(w->grab().save(QDir(folder).filePath(
                QStringLiteral("%1_%2x%3.png").arg(name).arg(screen.width()).arg(screen.height()))));
        }
    }
    // Every shown column of the grid lies wholly inside its visible part.
    static void everyColumnShown(ui::DBGrid* grade) {
        QTableView* view = grade->view();
        QHeaderView* header = view->horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) {
                continue;
            }
            const int left = header->sectionViewportPosition(c);
            EXPECT_GE(left, 0) << "column " << c;
            EXPECT_LE(left + header->sectionSize(c), view->viewport()->width())
                << "column " << c << " \""
                << view->model()->headerData(c, Qt::Horizontal).toString().toStdString() << "\" of "
                << view->viewport()->width() << " px";
        }
    }

    Hands hands;
};

// "Etiqueta Produto" and "Etiqueta Quantidade" open showing every column of their grid; a size the
// person gives a screen (dragging its border) is the size it opens at next time.
TEST_F(PreLabelsByHand, TheGenerationScreensShowEveryColumnAndKeepThePersonsSize) {
    TF_PreEtiqueta* f = tela();
    struct Case {
        const char* caption;
        const char* name;
    };
    for (const Case& c : {Case{"Etiqueta Produto", "F_PreEtiquetaProduto"},
                          Case{"Etiqueta Quantidade", "F_PreEtiquetaQuantidade"}}) {
        SCOPED_TRACE(c.caption);
        QSize first;
        abrir(f, QString::fromUtf8(c.caption), c.name, [&](QWidget* w) {
            auto* grade = w->findChild<ui::DBGrid*>(QStringLiteral("cxGrid1"));
            if (auto* p = qobject_cast<TF_PreEtiquetaProduto*>(w)) {
                hands.click(p->btnatualizar);
                EXPECT_GT(p->MainTable.recordCount(), 0);
            }
            everyColumnShown(grade);
            if (qobject_cast<TF_PreEtiquetaProduto*>(w) != nullptr) {
                // Widened to its columns and no further: they end by the vertical scroll bar's room.
                QHeaderView* header = grade->view()->horizontalHeader();
                EXPECT_LE(grade->view()->viewport()->width() - header->length(),
                          grade->view()->verticalScrollBar()->sizeHint().width() + 2);
            }
            EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
            first = w->size();
            if (auto* q = qobject_cast<TF_PreEtiquetaQuantidade*>(w)) {
                // Two rows typed in.
                digitarLinhas(q, {{"100", "3"}, {"101", "1"}});
                EXPECT_EQ(q->MainTable.recordCount(), 2);
                // "Gerar", where the count is typed, is highlighted as on the product screen.
                const int gerar = grade->model()->columnOfField(QStringLiteral("GERAR"));
                EXPECT_TRUE(grade->model()->index(0, gerar).data(Qt::BackgroundRole).isValid());
                EXPECT_FALSE(grade->model()->index(0, gerar + 1).data(Qt::BackgroundRole).isValid());
                everyColumnShown(grade);
            }
            picture(w, w->objectName());
        });
        // Opened again untouched: the same size.
        QSize person;
        abrir(f, QString::fromUtf8(c.caption), c.name, [&](QWidget* w) {
            EXPECT_EQ(w->size(), first);
            // The person drags the border: the window system resizes the window.
            person = first + QSize(60, 90);
            w->windowHandle()->resize(person);
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->size() == person; }, 2000))
                << w->width() << "x" << w->height();
        });
        abrir(f, QString::fromUtf8(c.caption), c.name, [&](QWidget* w) { EXPECT_EQ(w->size(), person); });
    }
}

// The keyboard on the pre-label screen: Tab reaches every command, Alt+P and Alt+Q open the two
// generation screens, and Esc, which is no command of the screen, leaves it open.
TEST_F(PreLabelsByHand, TheKeyboardReachesEveryCommandOfThePreLabelScreen) {
    TF_PreEtiqueta* f = tela();
    QStringList reached;
    for (int i = 0; i < 12; ++i) {
        hands.tab();
        if (auto* b = qobject_cast<QToolButton*>(Hands::focused())) {
            reached << b->text().remove(QLatin1Char('&'));
        }
    }
    for (const char* command : {"Localiza", "Etiqueta Produto", "Etiqueta Quantidade", "Sair"}) {
        EXPECT_TRUE(reached.contains(QString::fromUtf8(command)))
            << command << " in " << reached.join(", ").toStdString();
    }
    for (const auto& [letter, name] :
         {std::pair{'P', "F_PreEtiquetaProduto"}, std::pair{'Q', "F_PreEtiquetaQuantidade"}}) {
        bool opened = false;
        onModal[QString::fromLatin1(name)] = [&](QWidget*) {
            opened = true;
            return int(QDialog::Rejected);
        };
        hands.click(f->cxGrid1);  // back on the pre-label screen
        hands.alt(letter);
        EXPECT_TRUE(opened) << "Alt+" << letter;
    }
    hands.click(f->cxGrid1);
    hands.esc();
    EXPECT_TRUE(f->isVisible());
    velta::test::expectTextsWhole(f);  // "Geradas Hoje" and the commands read whole
}

// A quantity run with the line's layout made inactive: each typed row is marked "Falha no envio"
// and nothing reaches the printer.
TEST_F(PreLabelsByHand, RowsThatCannotBeSentAreMarkedFalhaNoEnvio) {
    db.exec(
        "update velta_ven.layout_exp set ativo = 0 where id_layout_exp ="
        " (select id_layout_pre_etq_quantidade from velta_pcp.linha_producao where id_linha_producao = 1)");
    TF_PreEtiqueta* f = tela();
    QStringList situacao;
    abrir(f, QStringLiteral("Etiqueta Quantidade"), "F_PreEtiquetaQuantidade", [&](QWidget* w) {
        auto* q = qobject_cast<TF_PreEtiquetaQuantidade*>(w);
        ui::DBGrid* grade = q->cxGrid1;
        digitarLinhas(q, {{"200", "2"}, {"201", "1"}});
        hands.click(hands.button(q, QStringLiteral("Imprimir")));
        const int c = grade->model()->columnOfField(QStringLiteral("SITUACAO"));
        for (int r = 0; r < grade->model()->rowCount(); ++r) {
            situacao << grade->model()->index(r, c).data().toString();
        }
    });
    EXPECT_EQ(situacao, (QStringList{QStringLiteral("Falha no envio"), QStringLiteral("Falha no envio")}));
    EXPECT_EQ(printer.connectionCount(), 0);
}

// A "PORT.INI" that cannot be read (a folder of that name) is reported and ends the show step:
// no port is proposed and the balance is not read.
TEST_F(PreLabelsByHand, AnUnreadablePortIniEndsTheShowStep) {
    ASSERT_TRUE(QDir(workDir.path()).mkdir(QStringLiteral("PORT.INI")));
    TF_PreEtiqueta* f = openScreen();
    EXPECT_TRUE(hands.show(f));
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("PORT.INI"))) << errors[0].toStdString();
    EXPECT_EQ(f->ComboBox1->currentText(), QString());
    EXPECT_FALSE(f->MainTable.isActive() && f->MainTable.recordCount() > 0);
    // Asked for by hand, the balance of the line is there.
    hands.click(hands.button(f, QStringLiteral("Localiza")));
    EXPECT_GT(f->MainTable.recordCount(), 0);
    errors.clear();
}

// "Existentes" counts the pre-labels of today of the screen's line only: today's pre-labels of the
// same product and family on line 2 do not count on line 1.
TEST_F(PreLabelsByHand, ExistentesCountsTheLinesOwnPreLabelsOfToday) {
    db.exec(
        "insert into velta_pcp.pre_etiqueta (id_pre_etiqueta, usuario_criacao, data_criacao, "
        "sequencial_produto,"
        " id_familia_rendimento, id_linha_producao) select 900 + i, session_user, velta.sysdate(), 1, 1, 2"
        " from generate_series(1, 5) i");
    TF_PreEtiqueta* f = tela();
    abrir(f, QStringLiteral("Etiqueta Produto"), "F_PreEtiquetaProduto", [&](QWidget* w) {
        auto* p = qobject_cast<TF_PreEtiquetaProduto*>(w);
        hands.click(p->btnatualizar);
        ASSERT_TRUE(p->MainTable.locate(QStringLiteral("CODIGO_PRODUTO"), data::Variant("100100")));
        EXPECT_EQ(p->MainTable.fieldByName(QStringLiteral("EXISTENTES")).asInteger(), 2);  // line 1's own two
    });
}

// A date changed by hand (Up in the date box) closes both lists in pieces mode (line 2) and leaves
// the pieces panel's buttons disabled; in count mode (line 1) the list keeps its rows.
TEST_F(PreLabelsByHand, ADateChangeInPiecesModeClosesBothLists) {
    struct Case {
        int linha;
        bool fecha;
    };
    for (const Case& c : {Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE("line " + std::to_string(c.linha));
        TF_PreEtiqueta* f = tela();
        chooseLine(f, c.linha);
        abrir(f, QStringLiteral("Etiqueta Produto"), "F_PreEtiquetaProduto", [&](QWidget* w) {
            auto* p = qobject_cast<TF_PreEtiquetaProduto*>(w);
            hands.click(p->btnatualizar);
            ASSERT_TRUE(p->MainTable.isActive());
            EXPECT_EQ(p->Q_QtdePecas.isActive(), c.fecha);  // the pieces list is open in pieces mode
            hands.click(p->cxDateEdit1);
            hands.press(Qt::Key_Up);
            EXPECT_EQ(p->MainTable.isActive(), !c.fecha);
            EXPECT_FALSE(p->Q_QtdePecas.isActive());
            if (c.fecha) {
                EXPECT_FALSE(p->btnAdicionar->isEnabled());
                EXPECT_FALSE(p->btnExcluir->isEnabled());
            }
        });
        destroyScreen(f);
    }
}

// Where the operator prints: the port box offers the workstation's own printers, the chosen port's
// last status stands beside it (not asked yet, then what the printer answered at the print), and
// "Impressoras" opens the workstation's printers.
TEST_F(PreLabelsByHand, ThePortBoxShowsThePrintersStateAndOffersTheWorkstationsPrinters) {
    velta::printers::registerScreens();
    TF_PreEtiqueta* f = tela();
    QStringList oferecidas;
    for (int i = 0; i < f->ComboBox1->count(); ++i) {
        oferecidas << f->ComboBox1->itemText(i);
    }
    // The fixed proposals, then the port of ESTACAO01's weighing stations.
    EXPECT_EQ(oferecidas.join(QLatin1Char(' ')),
              QStringLiteral("PRN TSPRN LPT1 LPT2 LPT3 LPT4 COM1 COM2 COM3 COM4 socket://127.0.0.1:9100"));
    EXPECT_EQ(f->lblStatusPorta->text(), QStringLiteral("Não consultada"));
    abrir(f, QStringLiteral("Etiqueta Quantidade"), "F_PreEtiquetaQuantidade", [&](QWidget* w) {
        auto* q = qobject_cast<TF_PreEtiquetaQuantidade*>(w);
        digitarLinhas(q, {{"300", "1"}});
        hands.click(hands.button(q, QStringLiteral("Imprimir")));
        EXPECT_TRUE(waitUntil([&] { return printer.connectionCount() >= 1; }));
    });
    EXPECT_TRUE(waitUntil([&] { return f->lblStatusPorta->text() == QStringLiteral("Pronta"); }))
        << f->lblStatusPorta->text().toStdString();
    bool aberta = false;
    onModal[QStringLiteral("F_Impressoras")] = [&](QWidget*) {
        aberta = true;
        return int(QDialog::Rejected);
    };
    hands.click(hands.button(f, QStringLiteral("Impressoras")));
    EXPECT_TRUE(aberta);
}

}  // namespace
}  // namespace velta::prelabels::test
