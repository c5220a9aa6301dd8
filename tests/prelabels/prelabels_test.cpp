// The pre-label screens over the demo plant: line 1 counts pre-labels per product (layouts 1
// and 2, alphanumeric identifiers on), line 2 works with pieces per label (identifiers off).

#include "prelabels_fixture.h"

#include "data/errors.h"
#include "data/query.h"
#include "prelabels/f_preetiqueta.h"
#include "prelabels/f_preetiqueta_produto.h"
#include "prelabels/f_preetiqueta_quantidade.h"
#include "ui/db_grid.h"
#include "ui/exception_handler.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace velta::prelabels::test {
namespace {

using velta::test::DialogRecord;

// Drives the product and quantity dialogs of the pre-label screen through their buttons and
// datasets, then checks message boxes, stored rows and the programs a fake printer receives. A
// product test opens the parent screen with tela and passes its steps to produtos, which runs them
// while the modal dialog is up. Answers to message boxes must be queued in script->answers before
// the print button is clicked. Rows with id_pre_etiqueta from 1000 up are counted as those made by
// the test's own run.
data::Field& field(data::Query& q, const char* name) {
    return q.fieldByName(QString::fromLatin1(name));
}

// Moves the product list to a product code.
void produto(TF_PreEtiquetaProduto* p, const char* codigo) {
    // ASSERT_TRUE leaves only this helper, so after a miss the calling test carries on with
    // whatever record is current; the streamed code names the product that was not found.
    ASSERT_TRUE(p->MainTable.locate(QStringLiteral("CODIGO_PRODUTO"), data::Variant(codigo))) << codigo;
}

// Ticks the product's check box, as a click in the grid does.
void marcar(TF_PreEtiquetaProduto* p, const char* codigo, int sel = 1) {
    // Editing applies to the current record, so the move comes first. The cursor is still on this
    // product afterwards, and callers rely on that to edit GERAR next.
    produto(p, codigo);
    p->MainTable.edit();
    field(p->MainTable, "SEL").setValue(sel);
    p->MainTable.post();
}

// The background a grid gives a column on the row of its query's current record.
QVariant fundo(ui::DBGrid* g, const char* campo) {
    ui::QueryModel* m = g->model();
    // The record number has to be translated into a model row before the index is built. An
    // invalid QVariant as the result means the column has no highlight on that row.
    const int row = m->rowOfRecord(m->query()->recNo());
    return m->index(row, m->columnOfField(QString::fromLatin1(campo))).data(Qt::BackgroundRole);
}

// Fixture for tests that work inside the modal product dialog, which exists on screen only while
// the parent's search button is being handled.
class ProductScreen : public PreLabelTest {
  protected:
    // Opens the product screen of f and runs steps while it is up.
    void produtos(TF_PreEtiqueta* f, const std::function<void(TF_PreEtiquetaProduto*)>& steps) {
        // Proves the dialog really opened; without it, a click that opened nothing would skip all
        // the checks in steps and the test would still pass.
        bool ran = false;
        // The handler captures locals by reference, which works because the click below returns
        // only after the dialog has been handled and closed.
        onModal[QStringLiteral("F_PreEtiquetaProduto")] = [&](QWidget* w) {
            auto* p = qobject_cast<TF_PreEtiquetaProduto*>(w);
            // The dialog must be the one owned by the screen under test, which matters when two
            // pre-label screens are open.
            EXPECT_EQ(p, f->F_PreEtiquetaProduto);
            steps(p);
            ran = true;
            return int(QDialog::Rejected);
        };
        f->B_Pesquisa_Principal->click();
        EXPECT_TRUE(ran);
    }
    TF_PreEtiqueta* tela(int linha) {
        TF_PreEtiqueta* f = openScreen();
        chooseLine(f, linha);
        // A port is needed before the dialog can be opened: with an empty one the search button
        // only shows a message.
        f->ComboBox1->setEditText(printerPort());
        return f;
    }
};

TEST_F(ProductScreen, SuggestedCountsTakeTheMarginWithHalvesAwayFromZero) {
    // Both quantities are picked for their fractions with the 10% margin. 15 × 1.1 = 16.5 lies
    // exactly on a half and must give 17, where rounding halves to even would give 16. 11.6 × 1.1
    // = 12.76 must give 13, where truncation would give 12.
    db.exec(
        "insert into velta_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, quantidade_produzir, "
        "tipo_unidade) values (1, 5, 15, 'C'), (1, 2, 290, 'P')");  // 15 boxes: 16.5; 290 kg at 25 kg: 12.76
    TF_PreEtiqueta* f = tela(1);
    produtos(f, [&](TF_PreEtiquetaProduto* p) {
        // Printing stays disabled until a refresh has loaded the list; the same button is checked
        // again after the cases below.
        EXPECT_FALSE(p->B_Print->isEnabled());
        p->btnatualizar->click();
        ASSERT_TRUE(p->MainTable.isActive());
        struct Case {
            const char* codigo;
            int sugerido;
            int existentes;
        };
        // 1,000 kg at 20 kg: 50 + 5; 7 boxes: 7.7; 15 boxes: 16.5; 440 kg at 22 kg: 20 + 2;
        // 290 kg at 25 kg: 11.6 + 1.16, rounded (not truncated) to 13.
        for (const Case& c : {Case{"100100", 55, 2}, Case{"100300", 8, 1}, Case{"300100", 17, 0},
                              Case{"200100", 22, 0}, Case{"100200", 13, 0}}) {
            produto(p, c.codigo);
            EXPECT_EQ(field(p->MainTable, "SUGERIDO").asInteger(), c.sugerido) << c.codigo;
            EXPECT_EQ(field(p->MainTable, "GERAR").asInteger(), c.sugerido) << c.codigo;
            EXPECT_EQ(field(p->MainTable, "EXISTENTES").asInteger(), c.existentes) << c.codigo;
            EXPECT_EQ(field(p->MainTable, "SEL").asInteger(), 0);
        }
        EXPECT_TRUE(p->B_Print->isEnabled());
        EXPECT_TRUE(fundo(p->cxGrid1, "GERAR").isValid());  // the count the user types is highlighted
        EXPECT_FALSE(fundo(p->cxGrid1, "SUGERIDO").isValid());

        // A bad margin takes two different paths: an empty one is caught by the screen with its
        // own message box, while text that is not a number surfaces as a conversion error
        // collected in errors.
        p->edtmargem->setText(QString());
        p->btnatualizar->click();
        EXPECT_EQ(messages(DialogRecord::Kind::MessageDlg).back(),
                  QStringLiteral("Preencher margem com valor numérico!"));
        EXPECT_TRUE(p->MainTable.isActive());  // the refresh was abandoned before closing the list

        p->edtmargem->setText(QStringLiteral("dez"));
        p->btnatualizar->click();
        // back() on an empty vector is undefined, so the lambda is left here if no error was
        // reported.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), QStringLiteral("'dez' não é um valor numérico válido"));
    });
}

// "Gerar" starts at the suggestion only when the line's switch says count mode (0); a line
// without the switch (null) is worked in count mode, but "Gerar" starts at 0.
TEST_F(ProductScreen, GerarStartsAtTheSuggestionOnlyWhenTheLineSaysCountMode) {
    struct Case {
        // SQL text pasted into the update as it stands, so "null" becomes a real SQL null and not
        // a string.
        const char* chave;
        int gerar;
    };
    for (const Case& c : {Case{"0", 55}, Case{"null", 0}}) {
        SCOPED_TRACE(c.chave);
        // The switch is changed before the screen opens, so the screen works with the new value
        // from the start.
        db.exec(std::string("update velta_pcp.linha_producao set pre_etiqueta_qtd_produtos = ") + c.chave +
                " where id_linha_producao = 1");
        TF_PreEtiqueta* f = tela(1);
        produtos(f, [&](TF_PreEtiquetaProduto* p) {
            EXPECT_FALSE(p->pnQuantidadePecas->isVisibleTo(p));  // count mode either way
            p->btnatualizar->click();
            produto(p, "100100");
            // The suggestion is 55 in both cases (1,000 kg at 20 kg is 50, plus 10%); only the
            // starting value of GERAR depends on the switch.
            EXPECT_EQ(field(p->MainTable, "SUGERIDO").asInteger(), 55);
            EXPECT_EQ(field(p->MainTable, "GERAR").asInteger(), c.gerar);
        });
        // Each case gets a screen of its own, so nothing loaded under the previous switch value
        // carries over.
        destroyScreen(f);
    }
}

TEST_F(ProductScreen, SelectionButtonsSetEveryProductShown) {
    TF_PreEtiqueta* f = tela(1);
    produtos(f, [&](TF_PreEtiquetaProduto* p) {
        p->btnatualizar->click();
        // With more than two products, a button that changed only the current record could not
        // pass for one that changes them all.
        ASSERT_GT(p->MainTable.recordCount(), 2);
        // Builds one digit per product in list order, for example "010" when only the second of
        // three is ticked. The walk leaves the cursor at the end, so a product must be located
        // again before its fields are read.
        auto selecao = [&] {
            std::string s;
            for (p->MainTable.first(); !p->MainTable.eof(); p->MainTable.next())
                s += std::to_string(field(p->MainTable, "SEL").asInteger());
            return s;
        };
        const std::string todos(static_cast<size_t>(p->MainTable.recordCount()), '1');
        const std::string nenhum(todos.size(), '0');
        p->b_SelecionarTodos->click();
        EXPECT_EQ(selecao(), todos);
        p->b_DesmarcarTodos->click();
        EXPECT_EQ(selecao(), nenhum);
        // The hidden invert button flips each product: the one ticked by hand ends unticked.
        EXPECT_FALSE(p->b_InverterSelecao->isVisibleTo(p));
        // The list is fully unticked at this point, so after the inversion this product must be
        // the only 0 among ones.
        marcar(p, "100300");
        // click() works on a hidden button as long as it is enabled, which is why the inversion
        // can be tested without showing it.
        p->b_InverterSelecao->click();
        const std::string invertida = selecao();
        EXPECT_EQ(std::count(invertida.begin(), invertida.end(), '0'), 1) << invertida;
        // Counting a single 0 does not tell which product it belongs to, so the hand-ticked one is
        // looked up by code.
        produto(p, "100300");
        EXPECT_EQ(field(p->MainTable, "SEL").asInteger(), 0);
    });
}

// Follows one run from end to end: the dialog's counters, the message boxes, the stored rows, the
// printed programs and the balance reloaded on the parent screen.
TEST_F(ProductScreen, CountModePrintsTheSelectedProductsThroughTheLabelEngine) {
    TF_PreEtiqueta* f = tela(1);
    produtos(f, [&](TF_PreEtiquetaProduto* p) {
        p->btnatualizar->click();
        // 7 boxes plus 10% are 7.7, rounded to 8. This product alone accounts for every label
        // expected below.
        marcar(p, "100300");  // 8 pre-labels
        marcar(p, "100100");
        p->MainTable.edit();
        field(p->MainTable, "GERAR").setValue(0);  // selected, but nothing to make
        p->MainTable.post();
        // Answers are used in order: Yes to the confirmation, then Ok to the closing message.
        script->answers = {velta::ui::Yes, velta::ui::Ok};
        p->B_Print->click();
        produto(p, "100300");
        EXPECT_EQ(field(p->MainTable, "IMPRESSAS").asInteger(), 8);
        produto(p, "100100");
        EXPECT_EQ(field(p->MainTable, "IMPRESSAS").asInteger(), 0);
        // Programs reach the printer in the background, one connection per label, so the test
        // waits for them instead of counting right after the click.
        EXPECT_TRUE(waitUntil([&] { return printer.connectionCount() >= 8; }));
    });
    EXPECT_EQ(messages(DialogRecord::Kind::MessageDlg),
              (std::vector<QString>{QStringLiteral("Deseja enviar os dados para impressora?\n\n"
                                                   "Impressora: %1\nEtiquetas: 8")
                                        .arg(printerPort()),
                                    QStringLiteral("Impressão finalizada")}));
    EXPECT_EQ(scalar("select count(*) from velta_pcp.pre_etiqueta where id_pre_etiqueta >= 1000 and "
                     "sequencial_produto = 3 and id_familia_rendimento = 1 and id_linha_producao = 1 and "
                     "usuario_criacao = session_user and pecas is null and quantidade_pecas is null and "
                     "id_alfa = velta_pcp.sequence_alphanumerico(id_pre_etiqueta, 7) and "
                     "data_criacao >= date_trunc('day', velta.sysdate())"),
              "8");
    // The same count without the filters shows that no other row was made, such as one for the
    // selected product whose GERAR was 0.
    EXPECT_EQ(scalar("select count(*) from velta_pcp.pre_etiqueta where id_pre_etiqueta >= 1000"), "8");
    const auto got = programs();
    ASSERT_EQ(got.size(), 8u);
    for (const std::string& program : got) {
        EXPECT_EQ(program.find("<<"), std::string::npos) << program;
        EXPECT_NE(program.find("100300 - Fraldinha Bovina Congelada"), std::string::npos) << program;
    }
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    // Closing the product screen reloaded the balance of the pre-label screen.
    ASSERT_TRUE(f->MainTable.locate(QStringLiteral("CODIGO_PRODUTO"), data::Variant("100300")));
    // 8 made by this run plus 1 that was already counted for today.
    EXPECT_EQ(field(f->MainTable, "GERADAS_HOJE").asInteger(), 9);
}

TEST_F(ProductScreen, PiecesModeCopiesTheLatestDayAndPrintsOnePreLabelPerLabelOfEachRow) {
    TF_PreEtiqueta* f = tela(2);
    produtos(f, [&](TF_PreEtiquetaProduto* p) {
        EXPECT_TRUE(p->pnQuantidadePecas->isVisibleTo(p));
        p->btnatualizar->click();
        produto(p, "100100");
        // Yesterday's rows come over with label count 0 and a new key; yesterday's are zeroed.
        data::Query& pecas = p->Q_QtdePecas;
        ASSERT_EQ(pecas.recordCount(), 2);
        EXPECT_FALSE(fundo(p->cxGrid1, "GERAR").isValid());  // the count follows the pieces: no highlight
        EXPECT_TRUE(fundo(p->cxGridPecas, "QUANTIDADE_PECAS").isValid());
        // In this mode GERAR is the sum of the label counts in the pieces rows, and the copied
        // rows all start at 0.
        EXPECT_EQ(field(p->MainTable, "GERAR").asInteger(), 0);
        EXPECT_EQ(scalar("select count(*) from velta_pcp.produto_pecas where id_produto_pecas in (1, 2) "
                         "and quantidade_etiquetas = 0"),
                  "2");
        // Each pair is pieces per label and number of labels: 3 labels of 5 pieces and 2 labels of
        // 10 pieces.
        for (const auto& [pcs, etiquetas] : {std::pair{5, 3}, std::pair{10, 2}}) {
            ASSERT_TRUE(pecas.locate(QStringLiteral("QUANTIDADE_PECAS"), data::Variant(pcs)));
            // The key has to be read before the edit, since the post replaces it and the old value
            // would be lost.
            const auto antes = field(pecas, "ID_PRODUTO_PECAS").asInteger();
            pecas.edit();
            field(pecas, "QUANTIDADE_ETIQUETAS").setValue(etiquetas);
            pecas.post();
            EXPECT_NE(field(pecas, "ID_PRODUTO_PECAS").asInteger(), antes);  // every post takes a new key
        }
        // 3 + 2 labels, recalculated from the pieces rows without a refresh of the product list.
        EXPECT_EQ(field(p->MainTable, "GERAR").asInteger(), 5);
        marcar(p, "100100");
        script->answers = {velta::ui::Yes, velta::ui::Ok};
        p->B_Print->click();
        produto(p, "100100");
        EXPECT_EQ(field(p->MainTable, "IMPRESSAS").asInteger(), 5);
        EXPECT_TRUE(waitUntil([&] { return printer.connectionCount() >= 5; }));
    });
    EXPECT_EQ(scalar("select string_agg(pecas || 'x' || quantidade_pecas || coalesce(id_alfa, '-'), ' ' "
                     "order by id_pre_etiqueta) from velta_pcp.pre_etiqueta where id_linha_producao = 2"),
              "3x5- 3x5- 3x5- 2x10- 2x10-");
    int cinco = 0;
    int dez = 0;
    for (const std::string& program : programs()) {
        // Adds 1 for each program containing the text. The trailing blank keeps "Peças: 5" from
        // also matching a number such as 50.
        cinco += program.find("Peças: 5 ") != std::string::npos;
        dez += program.find("Peças: 10 ") != std::string::npos;
    }
    EXPECT_EQ(cinco, 3);
    EXPECT_EQ(dez, 2);
}

TEST_F(ProductScreen, AnInactiveLayoutStopsTheRunAtTheFirstSelectedProduct) {
    // Points the line at layout 6, which the expected message reports as inactive.
    db.exec("update velta_pcp.linha_producao set id_layout_pre_etq_produto = 6 where id_linha_producao = 1");
    TF_PreEtiqueta* f = tela(1);
    produtos(f, [&](TF_PreEtiquetaProduto* p) {
        p->btnatualizar->click();
        p->b_SelecionarTodos->click();
        script->answers = {velta::ui::Yes};
        p->B_Print->click();
    });
    // The confirmation comes before the layout check, so it still shows the full total of 85 = 55
    // + 8 + 22 for products 100100, 100300 and 200100. The layout message appears once although
    // several products are selected, because the run ends at the first.
    EXPECT_EQ(
        messages(DialogRecord::Kind::MessageDlg),
        (std::vector<QString>{QStringLiteral("Deseja enviar os dados para impressora?\n\n"
                                             "Impressora: %1\nEtiquetas: 85")
                                  .arg(printerPort()),
                              QStringLiteral("Layout (6) encontra-se Inativo! Alterar o layout no Produto "
                                             "Origem para prosseguir com a copia!")}));
    // The layout is checked before anything is stored or sent, so a refused run leaves neither
    // rows nor connections behind.
    EXPECT_EQ(scalar("select count(*) from velta_pcp.pre_etiqueta where id_pre_etiqueta >= 1000"), "0");
    EXPECT_EQ(printer.connectionCount(), 0u);
}

TEST_F(ProductScreen, AnEmptyPortOpensNothing) {
    TF_PreEtiqueta* f = openScreen();
    // Clears any port the screen proposed on opening, so both buttons meet an empty text.
    f->ComboBox1->setEditText(QString());
    f->B_Pesquisa_Principal->click();
    f->B_Filtro->click();
    EXPECT_TRUE(script->ofKind(DialogRecord::Kind::Modal).empty());
    EXPECT_EQ(messages(DialogRecord::Kind::MessageDlg).front(),
              QStringLiteral("A porta de impressão não foi selecionada!"));
}

TEST_F(PreLabelTest, QuantityRowsBecomeOneRequestEachAndRowsWithoutANumberAreRefused) {
    // A leftover row planted before the dialog opens; the handler expects the table to be empty,
    // which shows that opening clears it.
    execOnHost("insert into velta.clausula_in (numero, chave, caracter) values (7, 0, 'velho')");
    TF_PreEtiqueta* f = openScreen();
    chooseLine(f, 1);
    // The leading blanks are deliberate: both programs must still arrive, so blanks before the
    // port must not matter.
    f->ComboBox1->setEditText(QStringLiteral("  ") + printerPort());
    ASSERT_TRUE(f->B_Filtro->isEnabled());
    bool ran = false;
    onModal[QStringLiteral("F_PreEtiquetaQuantidade")] = [&](QWidget* w) {
        auto* q = qobject_cast<TF_PreEtiquetaQuantidade*>(w);
        data::Query& t = q->MainTable;
        EXPECT_EQ(scalarOnHost("select count(*) from velta.clausula_in"), "0");
        EXPECT_EQ(t.state(), data::DataSetState::Insert);
        EXPECT_FALSE(q->B_Print->isEnabled());
        // Only the quantity is filled in and the number stays 0, so the post is refused. The
        // record remains in Insert state, ready to be corrected, and does not enable printing.
        field(t, "GERAR").setValue(5);
        EXPECT_THROW(t.post(), data::SilentAbort);  // number 0
        EXPECT_EQ(t.state(), data::DataSetState::Insert);
        EXPECT_FALSE(q->B_Print->isEnabled());
        for (const auto& [numero, gerar] : {std::pair{100, 3}, std::pair{101, 1}}) {
            // The first pass reuses the record left in Insert by the refused post. After its own
            // post the dataset is in Browse, so the second pass has to append a new one.
            if (t.state() == data::DataSetState::Browse) {
                t.append();
            }
            field(t, "NUMERO").setValue(numero);
            field(t, "GERAR").setValue(gerar);
            t.post();
        }
        EXPECT_TRUE(q->B_Print->isEnabled());
        script->answers = {velta::ui::Yes, velta::ui::Ok};
        q->B_Print->click();
        QStringList situacao;
        for (t.first(); !t.eof(); t.next()) {
            situacao << field(t, "SITUACAO").asString();
        }
        EXPECT_EQ(situacao, (QStringList{"Enviado", "Enviado"}));
        // Two connections for quantities 3 and 1: each row is one request, and the quantity
        // travels inside the program instead of multiplying the requests.
        EXPECT_TRUE(waitUntil([&] { return printer.connectionCount() >= 2; }));
        // Planted while the dialog is still up, so the empty table found after closing can only
        // come from the cleanup on close.
        execOnHost("insert into velta.clausula_in (numero, chave, caracter) values (8, 0, 'da tela')");
        ran = true;
        return int(QDialog::Rejected);
    };
    f->B_Filtro->click();
    ASSERT_TRUE(ran);
    EXPECT_EQ(scalarOnHost("select count(*) from velta.clausula_in"), "0");  // emptied on close
    std::vector<std::string> got = programs();
    ASSERT_EQ(got.size(), 2u);
    // The number is the label's NUMERO_CAIXA, the quantity its QUANTIDADE.
    for (const auto& [numero, qtd] :
         {std::pair{"^FD100^FS", "Qtd: 3^FS"}, std::pair{"^FD101^FS", "Qtd: 1^FS"}}) {
        // Programs may arrive in either order, so any of them may match, but number and quantity
        // must be found in the same one.
        EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](const std::string& p) {
            return p.find(numero) != std::string::npos && p.find(qtd) != std::string::npos;
        })) << numero;
    }
    // Printing by quantity stores no pre-label rows, unlike the product dialog.
    EXPECT_EQ(scalar("select count(*) from velta_pcp.pre_etiqueta where id_pre_etiqueta >= 1000"), "0");
}

TEST_F(PreLabelTest, BalanceCountsLeftoversTodaysAndConsumedByTheServersDay) {
    // Day 1: A made and never consumed, C made and consumed. Day 2 (the clock moved): B made and consumed.
    const char* pre =
        "insert into velta_pcp.pre_etiqueta (id_pre_etiqueta, data_criacao, sequencial_produto, "
        "id_familia_rendimento, id_linha_producao) values ";
    const char* consumo =
        "insert into velta_pcp.producao_automatica (id_producao_automatica, id_pre_etiqueta, "
        "id_lote_entrada) values ";
    // A and C are made, and C consumed, before the clock moves, so their dates fall on day 1.
    db.exec(std::string(pre) + "(9001, velta.sysdate(), 2, 1, 2), (9003, velta.sysdate(), 2, 1, 2)");
    db.exec(std::string(consumo) + "(9003, 9003, 2)");
    // 86400 seconds is one full day. The shift has to sit between the two groups of inserts, and
    // the balance must follow velta.sysdate() instead of the workstation's date.
    db.setClockOffsetSeconds(86400);
    db.exec(std::string(pre) + "(9002, velta.sysdate(), 2, 1, 2)");
    db.exec(std::string(consumo) + "(9002, 9002, 1)");

    TF_PreEtiqueta* f = openScreen();
    chooseLine(f, 1);
    EXPECT_TRUE(f->B_Filtro->isEnabled());
    chooseLine(f, 2);  // no pre-labels by quantity on line 2
    EXPECT_FALSE(f->B_Filtro->isEnabled());
    data::Query& t = f->MainTable;
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(field(t, "CODIGO_PRODUTO").asString(), QStringLiteral("100200"));
    EXPECT_EQ(field(t, "DESC_FAMILIA").asString(), QStringLiteral("Cortes do Traseiro"));
    // SOBRAS is 9001, left from day 1; GERADAS_HOJE and CONSUMIDAS are both 9002. TOTAL is 1 + 1 =
    // 2 and SALDO is 2 - 1 = 1. 9003, made and consumed on day 1, must appear in none of them, or
    // CONSUMIDAS would be 2.
    EXPECT_EQ(field(t, "SOBRAS").asInteger(), 1);
    EXPECT_EQ(field(t, "GERADAS_HOJE").asInteger(), 1);
    EXPECT_EQ(field(t, "CONSUMIDAS").asInteger(), 1);
    EXPECT_EQ(field(t, "TOTAL").asInteger(), 2);
    EXPECT_EQ(field(t, "SALDO").asInteger(), 1);
}

TEST_F(PreLabelTest, PortIniOfTheCurrentFolderProposesThePort) {
    struct Case {
        const char* line;
        const char* port;
    };
    // The blank after the equals sign must not reach the port, and a key without a value must give
    // an empty port.
    for (const Case& c : {Case{"PORTA= LPT2\n", "LPT2"}, Case{"PORTA=\n", ""}}) {
        QFile ini(workDir.filePath(QStringLiteral("PORT.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(c.line);
        // Closing writes the buffered text to disk before the screen reads it.
        ini.close();
        TF_PreEtiqueta* f = openScreen();
        EXPECT_EQ(f->ComboBox1->currentText(), QString::fromLatin1(c.port)) << c.line;
    }
}

// Each generation screen prints with the line and the port of the pre-label screen that made
// it, also with two pre-label screens open and after one of them is gone.
TEST_F(ProductScreen, TwoPreLabelScreensSideBySideKeepTheirOwnLineAndPort) {
    db.exec("update velta_pcp.linha_producao set pre_etiqueta_qtd_produtos = 0 where id_linha_producao = 2");
    velta::tools::FakePrinter outra;
    outra.start();
    TF_PreEtiqueta* a = tela(1);
    TF_PreEtiqueta* b = tela(2);
    // Replaces the port set by tela, so each screen has a printer of its own and a mix-up shows in
    // the connection counts.
    b->ComboBox1->setEditText(QStringLiteral("socket://127.0.0.1:%1").arg(outra.port()));

    auto imprimir = [&](TF_PreEtiqueta* f, const char* codigo) {
        produtos(f, [&](TF_PreEtiquetaProduto* p) {
            p->btnatualizar->click();
            marcar(p, codigo);
            // The answers are queued anew for each print, as each run asks for two.
            script->answers = {velta::ui::Yes, velta::ui::Ok};
            p->B_Print->click();
        });
    };
    imprimir(a, "100300");  // 8 on line 1
    imprimir(b, "100200");  // 250 kg at 25 kg: 11 on line 2
    EXPECT_TRUE(waitUntil([&] { return printer.connectionCount() >= 8 && outra.connectionCount() >= 11; }));
    // The wait accepts more than the expected number; these exact counts then catch a label sent
    // to the wrong printer.
    EXPECT_EQ(printer.connectionCount(), 8u);
    EXPECT_EQ(outra.connectionCount(), 11u);

    b->close();
    destroyScreen(b);  // the modeless screen the user closed
    // The suggestion is again 8, not reduced by the labels already made, which brings the first
    // printer to 16.
    imprimir(a, "100300");
    EXPECT_TRUE(waitUntil([&] { return printer.connectionCount() >= 16; }));
    EXPECT_EQ(outra.connectionCount(), 11u);
    EXPECT_EQ(
        scalar("select string_agg(id_linha_producao || ':' || sequencial_produto || ':' || n, ' ' "
               "order by id_linha_producao) from (select id_linha_producao, sequencial_produto, count(*) n "
               "from velta_pcp.pre_etiqueta where id_pre_etiqueta >= 1000 "
               "group by id_linha_producao, sequencial_produto) t"),
        "1:3:16 2:2:11");
    outra.stop();
}

}  // namespace
}  // namespace velta::prelabels::test
