// The pre-label screens' grids typed into as a person does (support/hands.h): rows of
// "Pré Etiqueta Quantidade", the product screen's "Gerar" in count mode and the pieces list's
// label counts, from the keyboard and the mouse to the rows in the database and the labels at
// the fake printer.

#include "prelabels_fixture.h"

#include "prelabels/f_preetiqueta.h"
#include "prelabels/f_preetiqueta_produto.h"
#include "prelabels/f_preetiqueta_quantidade.h"
#include "support/hands.h"
#include "ui/db_grid.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace velta::prelabels::test {
namespace {

using velta::test::DialogRecord;
using velta::test::Hands;

// The grid column whose title reads caption (-1 when none).
int coluna(ui::DBGrid* g, const QString& caption) {
    for (int c = 0; c < g->columnCount(); ++c) {
        if (g->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == caption) {
            return c;
        }
    }
    return -1;
}

// The grid row whose cell under caption reads text (-1 when none).
int linha(ui::DBGrid* g, const QString& caption, const QString& text) {
    const int c = coluna(g, caption);
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        if (g->model()->index(r, c).data().toString() == text) {
            return r;
        }
    }
    return -1;
}

QString celula(ui::DBGrid* g, int row, const QString& caption) {
    return g->model()->index(row, coluna(g, caption)).data().toString();
}

class ByHand : public PreLabelTest {
  protected:
    // The pre-label screen with a line chosen from its list and the port typed into its box.
    TF_PreEtiqueta* tela(int idLinha) {
        TF_PreEtiqueta* f = openScreen();
        EXPECT_TRUE(hands.show(f));
        QComboBox* linhas = f->DBLookupComboBox1;
        const int i = linhas->findData(QVariant::fromValue(static_cast<qint64>(idLinha)));
        EXPECT_GE(i, 0);
        EXPECT_TRUE(hands.choose(linhas, linhas->itemText(i)));
        EXPECT_TRUE(hands.click(f->ComboBox1));
        hands.selectAll();
        hands.type(printerPort());
        return f;
    }

    // Types a cell: a double click opens its editor, the old text is replaced, Enter writes it.
    void digitar(ui::DBGrid* g, int row, const QString& caption, const QString& text) {
        ASSERT_TRUE(hands.doubleClickCell(g, row, coluna(g, caption))) << caption.toStdString();
        hands.selectAll();
        hands.type(text);
        hands.enter();
    }
    // The same from the keyboard: a click on a cell of the row that shows, the arrow keys to the
    // cell (the grid scrolls along), F2 opens its editor.
    void digitarComF2(ui::DBGrid* g, int row, const QString& caption, const QString& text) {
        ASSERT_TRUE(hands.clickCell(g, row, coluna(g, QStringLiteral("Produto"))));
        ASSERT_TRUE(hands.moveTo(g, row, coluna(g, caption))) << caption.toStdString();
        hands.f2();
        hands.selectAll();
        hands.type(text);
        hands.enter();
    }

    // Runs steps while the modal screen of that object name is up (ran tells it did).
    void naTela(const char* name, std::function<void(QWidget*)> steps) {
        onModal[QString::fromLatin1(name)] = [this, steps](QWidget* w) {
            steps(w);
            ran = true;
            return int(QDialog::Rejected);
        };
    }

    // The print confirmation as the operator reads it: the question, the printer, the labels.
    QString pergunta(int etiquetas) const {
        return QStringLiteral("Deseja enviar os dados para impressora?\n\nImpressora: %1\nEtiquetas: %2")
            .arg(printerPort())
            .arg(etiquetas);
    }
    bool perguntou(int etiquetas) const {
        const std::vector<QString> ditas = messages(DialogRecord::Kind::MessageDlg);
        return std::find(ditas.begin(), ditas.end(), pergunta(etiquetas)) != ditas.end();
    }

    Hands hands;
    bool ran = false;
};

TEST_F(ByHand, QuantityRowsAreTypedInAndPrinted) {
    TF_PreEtiqueta* f = tela(1);
    naTela("F_PreEtiquetaQuantidade", [&](QWidget* w) {
        auto* q = qobject_cast<TF_PreEtiquetaQuantidade*>(w);
        ui::DBGrid* g = q->cxGrid1;
        QAbstractButton* imprimir = hands.button(q, QStringLiteral("Imprimir"));
        EXPECT_FALSE(imprimir->isEnabled());  // the first row is being typed
        // Typing into the number cell starts its edit; Tab writes it and goes to "Gerar".
        EXPECT_TRUE(hands.clickCell(g, 0, coluna(g, QStringLiteral("Número Peças"))));
        hands.type(QStringLiteral("100"));
        hands.tab();
        EXPECT_FALSE(imprimir->isEnabled());  // a row without a quantity is not taken
        hands.type(QStringLiteral("3"));
        hands.enter();
        EXPECT_TRUE(imprimir->isEnabled());
        // Down from the last row appends the next one.
        hands.press(Qt::Key_Down);
        EXPECT_EQ(g->model()->rowCount(), 2);
        EXPECT_FALSE(imprimir->isEnabled());
        digitar(g, 1, QStringLiteral("Número Peças"), QStringLiteral("1.001"));  // a thousand and one
        digitar(g, 1, QStringLiteral("Gerar"), QStringLiteral("1"));
        // Read-only: the status cell takes no typing.
        EXPECT_TRUE(hands.doubleClickCell(g, 1, coluna(g, QStringLiteral("Status"))));
        hands.type(QStringLiteral("x"));
        EXPECT_EQ(celula(g, 1, QStringLiteral("Status")), QStringLiteral("Não enviado"));
        EXPECT_EQ(celula(g, 1, QStringLiteral("Número Peças")), QStringLiteral("1.001"));
        ASSERT_TRUE(imprimir->isEnabled());
        script->answers = {velta::ui::Yes, velta::ui::Ok};
        hands.click(imprimir);
        EXPECT_TRUE(perguntou(2)) << messages(DialogRecord::Kind::MessageDlg).front().toStdString();
        EXPECT_EQ(celula(g, 0, QStringLiteral("Status")), QStringLiteral("Enviado"));
        EXPECT_EQ(celula(g, 1, QStringLiteral("Status")), QStringLiteral("Enviado"));
        EXPECT_TRUE(waitUntil([&] { return printer.connectionCount() >= 2; }));
    });
    ASSERT_TRUE(hands.click(hands.button(f, QStringLiteral("Etiqueta Quantidade"))));
    ASSERT_TRUE(ran);
    const auto got = programs();
    ASSERT_EQ(got.size(), 2u);
    for (const auto& [numero, qtd] :
         {std::pair{"^FD100^FS", "Qtd: 3^FS"}, std::pair{"^FD1001^FS", "Qtd: 1^FS"}}) {
        EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](const std::string& p) {
            return p.find(numero) != std::string::npos && p.find(qtd) != std::string::npos;
        })) << numero;
    }
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
}

// While a run prints, the line under the rows follows the printer (printed of handed over), and
// the person goes on typing; a later run into a paused printer counts what did not print.
TEST_F(ByHand, TheProgressLineFollowsThePrinterWhileTheScreenStaysUsable) {
    printer.setLabelMs(400);
    TF_PreEtiqueta* f = tela(1);
    naTela("F_PreEtiquetaQuantidade", [&](QWidget* w) {
        auto* q = qobject_cast<TF_PreEtiquetaQuantidade*>(w);
        ui::DBGrid* g = q->cxGrid1;
        const auto andamento = [&] { return q->lblAndamento->text(); };
        EXPECT_TRUE(q->lblAndamento->isVisible());
        EXPECT_EQ(andamento(), QString());  // nothing printed yet
        for (const auto& [numero, gerar] :
             {std::pair{"500", "1"}, std::pair{"501", "2"}, std::pair{"502", "3"}}) {
            if (q->MainTable.state() == data::DataSetState::Browse) {
                hands.press(Qt::Key_Down);
            }
            const int r = g->model()->rowCount() - 1;
            digitar(g, r, QStringLiteral("Número Peças"), QString::fromLatin1(numero));
            digitar(g, r, QStringLiteral("Gerar"), QString::fromLatin1(gerar));
        }
        script->answers = {velta::ui::Yes, velta::ui::Ok};
        hands.click(hands.button(q, QStringLiteral("Imprimir")));
        EXPECT_TRUE(perguntou(3));
        EXPECT_TRUE(andamento().startsWith(QStringLiteral("Imprimindo: "))) << andamento().toStdString();
        EXPECT_TRUE(andamento().endsWith(QStringLiteral(" de 3 etiquetas impressas")))
            << andamento().toStdString();
        // The screen takes a new row while the printer works.
        hands.press(Qt::Key_Down);
        digitar(g, 3, QStringLiteral("Número Peças"), QStringLiteral("503"));
        digitar(g, 3, QStringLiteral("Gerar"), QStringLiteral("4"));
        EXPECT_EQ(celula(g, 3, QStringLiteral("Número Peças")), QStringLiteral("503"));
        EXPECT_LT(printer.printedLabels(), 3u);
        EXPECT_TRUE(waitUntil([&] { return printer.printedLabels() >= 1u; }));
        EXPECT_TRUE(waitUntil([&] {
            return andamento() == QStringLiteral("Impressão terminada: 3 de 3 etiquetas impressas");
        })) << andamento().toStdString();
        EXPECT_EQ(printer.printedLabels(), 3u);

        // The next run, all four rows, into a paused printer: the ended run leaves the count.
        printer.setState(velta::tools::FakePrinter::State::Paused);
        script->answers.clear();
        script->records.clear();
        hands.click(hands.button(q, QStringLiteral("Imprimir")));
        EXPECT_TRUE(perguntou(4));
        EXPECT_TRUE(waitUntil([&] {
            return andamento() ==
                   QStringLiteral(
                       "Impressão terminada: 0 de 4 etiquetas impressas; 4 não impressas ou sem "
                       "confirmação");
        })) << andamento().toStdString();
    });
    ASSERT_TRUE(hands.click(hands.button(f, QStringLiteral("Etiqueta Quantidade"))));
    ASSERT_TRUE(ran);
    EXPECT_EQ(printer.printedLabels(), 3u);
}

// What the label cannot carry, and what is no number, is refused as it is typed: the message says
// why, the editor keeps the typing, the row keeps its values and nothing is printed.
TEST_F(ByHand, QuantityCellsRefuseWhatTheLabelCannotCarry) {
    TF_PreEtiqueta* f = tela(1);
    struct Case {
        const char* typed;
        const char* says;
    };
    const Case cases[] = {
        {"3000000000", "'3000000000' está fora do que este campo guarda (de -2147483647 a 2147483647)"},
        {"2,5", "'2,5' não é um valor inteiro válido"},
        {"nan", "'nan' não é um valor numérico válido"},
        {"inf", "'inf' não é um valor numérico válido"},
        {"1.5", "'1.5' não é um valor numérico válido"},
    };
    naTela("F_PreEtiquetaQuantidade", [&](QWidget* w) {
        auto* q = qobject_cast<TF_PreEtiquetaQuantidade*>(w);
        ui::DBGrid* g = q->cxGrid1;
        const int numero = coluna(g, QStringLiteral("Número Peças"));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            script->records.clear();
            EXPECT_TRUE(hands.clickCell(g, 0, numero));
            hands.type(QString::fromUtf8(c.typed));
            hands.tab();
            ASSERT_EQ(messages(DialogRecord::Kind::MessageDlg),
                      std::vector<QString>{QString::fromUtf8(c.says)});
            // Still in the cell's editor, with what was typed.
            auto* editor = qobject_cast<QLineEdit*>(velta::test::Hands::focused());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->text(), QString::fromUtf8(c.typed));
            EXPECT_EQ(q->MainTable.fieldByName(QStringLiteral("NUMERO")).asInteger(), 0);
            hands.esc();  // drops the typing
        }
    });
    ASSERT_TRUE(hands.click(hands.button(f, QStringLiteral("Etiqueta Quantidade"))));
    ASSERT_TRUE(ran);
    EXPECT_EQ(printer.connectionCount(), 0u);
}

TEST_F(ByHand, CountModeGerarIsTypedAndPrintsThatMany) {
    TF_PreEtiqueta* f = tela(1);
    naTela("F_PreEtiquetaProduto", [&](QWidget* w) {
        auto* p = qobject_cast<TF_PreEtiquetaProduto*>(w);
        ui::DBGrid* g = p->cxGrid1;
        hands.click(hands.button(p, QStringLiteral("Atualizar")));
        const int row = linha(g, QStringLiteral("Produto"), QStringLiteral("100300"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(celula(g, row, QStringLiteral("Gerar")), QStringLiteral("8"));  // the suggestion
        // The selection: a click on the row's box ticks it.
        EXPECT_TRUE(hands.clickCell(g, row, 0));
        EXPECT_EQ(g->model()->index(row, 0).data(Qt::CheckStateRole), Qt::Checked);
        // A count beyond what a run can make is refused as typed.
        digitarComF2(g, row, QStringLiteral("Gerar"), QStringLiteral("3000000000"));
        EXPECT_EQ(messages(DialogRecord::Kind::MessageDlg),
                  std::vector<QString>{QStringLiteral(
                      "'3000000000' está fora do que este campo guarda (de -2147483647 a 2147483647)")});
        hands.esc();  // the grid is back on "Gerar": F2 opens it again
        script->records.clear();
        hands.f2();
        hands.selectAll();
        hands.type(QStringLiteral("2"));
        hands.enter();
        EXPECT_EQ(celula(g, row, QStringLiteral("Gerar")), QStringLiteral("2"));
        // Only "Gerar" takes typing: the description keeps its text.
        const QString descricao = celula(g, row, QStringLiteral("Descrição"));
        EXPECT_TRUE(hands.doubleClickCell(g, row, coluna(g, QStringLiteral("Descrição"))));
        hands.type(QStringLiteral("x"));
        hands.enter();
        EXPECT_EQ(celula(g, row, QStringLiteral("Descrição")), descricao);
        script->answers = {velta::ui::Yes, velta::ui::Ok};
        hands.click(hands.button(p, QStringLiteral("Imprimir")));
        EXPECT_TRUE(perguntou(2));  // the ticked product's count, not the other rows' suggestions
        EXPECT_EQ(celula(g, row, QStringLiteral("Impressos")), QStringLiteral("2"));
        EXPECT_TRUE(waitUntil([&] { return printer.connectionCount() >= 2; }));
        // The line under the selection buttons follows the printer to the run's end.
        EXPECT_TRUE(waitUntil([&] {
            return p->lblAndamento->text() ==
                   QStringLiteral("Impressão terminada: 2 de 2 etiquetas impressas");
        })) << p->lblAndamento->text().toStdString();
    });
    ASSERT_TRUE(hands.click(hands.button(f, QStringLiteral("Etiqueta Produto"))));
    ASSERT_TRUE(ran);
    EXPECT_EQ(scalar("select count(*) from velta_pcp.pre_etiqueta where id_pre_etiqueta >= 1000 and "
                     "sequencial_produto = 3 and id_linha_producao = 1"),
              "2");
    EXPECT_EQ(scalar("select count(*) from velta_pcp.pre_etiqueta where id_pre_etiqueta >= 1000"), "2");
    EXPECT_EQ(programs().size(), 2u);
}

TEST_F(ByHand, PiecesModeLabelCountsAreTypedStoredAndPrinted) {
    TF_PreEtiqueta* f = tela(2);
    naTela("F_PreEtiquetaProduto", [&](QWidget* w) {
        auto* p = qobject_cast<TF_PreEtiquetaProduto*>(w);
        ui::DBGrid* g = p->cxGrid1;
        ui::DBGrid* pecas = p->cxGridPecas;
        hands.click(hands.button(p, QStringLiteral("Atualizar")));
        const int row = linha(g, QStringLiteral("Produto"), QStringLiteral("100100"));
        ASSERT_GE(row, 0);
        EXPECT_TRUE(hands.clickCell(g, row, 0));  // ticks it
        EXPECT_EQ(g->model()->index(row, 0).data(Qt::CheckStateRole), Qt::Checked);
        // Yesterday's rows came over with 0 labels; the person types the labels of each.
        ASSERT_EQ(pecas->model()->rowCount(), 2);
        for (const auto& [pcs, etiquetas] : {std::pair{"5", "3"}, std::pair{"10", "2"}}) {
            const int r = linha(pecas, QStringLiteral("Peças"), QString::fromLatin1(pcs));
            ASSERT_GE(r, 0) << pcs;
            digitar(pecas, r, QStringLiteral("Etiquetas"), QString::fromLatin1(etiquetas));
        }
        EXPECT_EQ(celula(g, row, QStringLiteral("Gerar")), QStringLiteral("5"));
        // "Gerar" follows the pieces list here: it takes no typing.
        digitarComF2(g, row, QStringLiteral("Gerar"), QStringLiteral("9"));
        EXPECT_EQ(celula(g, row, QStringLiteral("Gerar")), QStringLiteral("5"));
        script->answers = {velta::ui::Yes, velta::ui::Ok};
        hands.click(hands.button(p, QStringLiteral("Imprimir")));
        EXPECT_TRUE(perguntou(5));  // the labels of its pieces list
        EXPECT_EQ(celula(g, row, QStringLiteral("Impressos")), QStringLiteral("5"));
        EXPECT_TRUE(waitUntil([&] { return printer.connectionCount() >= 5; }));
    });
    ASSERT_TRUE(hands.click(hands.button(f, QStringLiteral("Etiqueta Produto"))));
    ASSERT_TRUE(ran);
    // Each typed count was stored at once, under a new key.
    EXPECT_EQ(scalar("select string_agg(quantidade_pecas || 'x' || quantidade_etiquetas, ' ' order by "
                     "quantidade_pecas) from velta_pcp.produto_pecas where sequencial_produto = 1 and "
                     "date_trunc('day', data_programacao) = date_trunc('day', velta.sysdate()) and "
                     "id_produto_pecas > 2"),
              "5x3 10x2");
    EXPECT_EQ(scalar("select string_agg(pecas || 'x' || quantidade_pecas, ' ' order by id_pre_etiqueta) "
                     "from velta_pcp.pre_etiqueta where id_linha_producao = 2"),
              "3x5 3x5 3x5 2x10 2x10");
    EXPECT_EQ(programs().size(), 5u);
}

// "Adicionar" opens a new pieces row on its "Peças" cell: it is typed in and stored.
TEST_F(ByHand, PiecesRowsAreAddedByTyping) {
    TF_PreEtiqueta* f = tela(2);
    naTela("F_PreEtiquetaProduto", [&](QWidget* w) {
        auto* p = qobject_cast<TF_PreEtiquetaProduto*>(w);
        ui::DBGrid* g = p->cxGrid1;
        hands.click(hands.button(p, QStringLiteral("Atualizar")));
        EXPECT_TRUE(hands.clickCell(g, linha(g, QStringLiteral("Produto"), QStringLiteral("100100")),
                                    coluna(g, QStringLiteral("Descrição"))));
        hands.click(hands.button(p, QStringLiteral("Adicionar")));
        hands.type(QStringLiteral("12"));
        hands.tab();
        hands.type(QStringLiteral("4"));
        hands.enter();
    });
    ASSERT_TRUE(hands.click(hands.button(f, QStringLiteral("Etiqueta Produto"))));
    ASSERT_TRUE(ran);
    EXPECT_EQ(scalar("select count(*) from velta_pcp.produto_pecas where sequencial_produto = 1 and "
                     "quantidade_pecas = 12 and quantidade_etiquetas = 4 and "
                     "date_trunc('day', data_programacao) = date_trunc('day', velta.sysdate())"),
              "1");
}

}  // namespace
}  // namespace velta::prelabels::test
