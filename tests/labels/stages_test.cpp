// The stages' shared services: compensation of a label's box.

#include "data/query.h"
#include "labels/compensation.h"
#include "labels/label_context.h"
#include "labels_fixture.h"

namespace velta::labels::test {
namespace {

using velta::data::Variant;

class CompensationTest : public LabelsTest {
  protected:
    void caixa(int id, const std::string& numero) {
        db.exec(
            "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, "
            "id_linha_producao) values (" +
            std::to_string(id) + ", '" + numero + "', 1, 10, 1)");
    }
};

// What the label did, and only that, is taken back: the slot it took, the box it created (with
// the motive), the replaced box's flags as they were before the label and the ledger row the
// label wrote, when written on the current day (a compensation just after midnight finds the
// row of the day before and leaves it). Another ledger row of the replaced box, even a later one
// of the same day, stays. A second run (a retry whose first reply was lost) changes nothing.
TEST_F(CompensationTest, UndoesExactlyWhatTheLabelDidOnceAndOnlyWithinTheDay) {
    struct Caso {
        const char* nome;
        const char* criacaoRazao;  // data_criacao of the label's ledger row
        bool apagada;              // the label's ledger row is deleted
    } casos[] = {
        {"written today", "date_trunc('day', velta.sysdate()) + interval '1 second'", true},
        {"written just before midnight", "date_trunc('day', velta.sysdate()) - interval '1 second'", false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int base = 5000 + 10 * n++;
        const std::string antiga = std::to_string(base + 1);
        const std::string nova = std::to_string(base + 2);
        caixa(base + 1, "R-" + antiga);
        caixa(base + 2, "N-" + nova);
        // The replaced box was already reprocessed before this label (1/0); the label made it 1/1.
        db.exec(
            "update velta_pcp.lote_entrada set reprocessamento = 1, cancelado = 1 where id_lote_entrada = " +
            antiga);
        db.exec("insert into velta_pcp.prateleira (id_prateleira, numero_prateleira) values (" + nova +
                ", 1);"
                "insert into velta_pcp.item_prateleira (id_item_prateleira, id_prateleira, ordem, "
                "id_lote_entrada) "
                "values (" +
                nova + "1, " + nova + ", 1, " + nova + ")");
        // The label's ledger row, then a later one of the same box written by someone else.
        db.exec(
            "insert into velta_pcp.conta_corrente_lote (id_conta_corrente_lote, id_lote_entrada, "
            "data_criacao) "
            "values (" +
            nova + "1, " + antiga + ", " + c.criacaoRazao + "), (" + nova + "2, " + antiga +
            ", velta.sysdate())");

        TEtiqueta e = pedido(1);
        e.geraLoteEntrada = true;
        e.numeroCaixa = QString::fromStdString("N-" + nova);
        FeitoEtiqueta feito;
        feito.idLoteEntrada = Variant(double(base + 2));
        feito.caixaCriada = true;
        feito.idItemPrateleira = Variant(std::stod(nova + "1"));
        feito.loteReprocessado = Variant(double(base + 1));
        feito.reprocessamentoAnterior = Variant(1.0);
        feito.canceladoAnterior = Variant(0.0);
        feito.contaCorrenteReprocessamento = Variant(std::stod(nova + "1"));
        const Compensacao comp = compensacaoDe(e, feito, QStringLiteral("04-Falha na impressão"));
        EXPECT_TRUE(compensarEtiqueta(*dataBase, comp));
        auto estado = [&] {
            return scalar(
                "select concat_ws(' | ', "
                "(select count(*) from velta_pcp.lote_entrada where id_lote_entrada = " +
                nova +
                "), "
                "(select string_agg(motivo, ',') from velta_pcp.lote_entrada_nao_impresso where "
                "id_lote_entrada = " +
                nova +
                "), "
                "(select count(*) from velta_pcp.item_prateleira where id_prateleira = " +
                nova +
                " and id_lote_entrada is not null), "
                "(select reprocessamento || '/' || cancelado from velta_pcp.lote_entrada where "
                "id_lote_entrada = " +
                antiga +
                "), "
                "(select string_agg(id_conta_corrente_lote::text, ',' order by 1) from "
                "velta_pcp.conta_corrente_lote where id_lote_entrada = " +
                antiga + "))");
        };
        const std::string ledger = c.apagada ? nova + "2" : nova + "1," + nova + "2";
        EXPECT_EQ(estado(), "0 | 04-Falha na impressão | 0 | 1/0 | " + ledger);
        // The retry of a compensation whose reply was lost.
        EXPECT_FALSE(compensarEtiqueta(*dataBase, comp));
        EXPECT_EQ(estado(), "0 | 04-Falha na impressão | 0 | 1/0 | " + ledger);
    }
    // The flag the delete trigger reads is not left set on the connection.
    caixa(5903, "OUTRA");
    velta::data::executeSql(
        *dataBase, QStringLiteral("delete from velta_pcp.lote_entrada where id_lote_entrada = 5903"));
    EXPECT_EQ(scalar("select count(*) from velta_pcp.lote_entrada_nao_impresso where id_lote_entrada = 5903"),
              "0");
}

// A label whose box was not created keeps its motive all the same: under its key, or, when no
// key could be drawn, under its number; nothing else is touched, and a second run adds nothing.
TEST_F(CompensationTest, LabelWithoutItsBoxKeepsTheMotiveUnderItsKeyOrNumber) {
    caixa(6100, "OUTRA-CAIXA");
    db.exec(
        "insert into velta_pcp.conta_corrente_lote (id_conta_corrente_lote, id_lote_entrada) values (96100, "
        "6100)");
    TEtiqueta e = pedido(1);
    e.geraLoteEntrada = true;
    e.reprocessamento = 1;  // asked for, but rolled back with the box: nothing to undo
    e.idLoteAnteriorRep = 6100;
    e.numeroCaixa = QStringLiteral("00004321");
    FeitoEtiqueta comChave;
    comChave.idLoteEntrada = Variant(6001.0);
    EXPECT_TRUE(compensarEtiqueta(*dataBase, compensacaoDe(e, comChave, QStringLiteral("05-falhou"))));
    EXPECT_EQ(scalar("select numero_caixa || ' ' || motivo from velta_pcp.lote_entrada_nao_impresso "
                     "where id_lote_entrada = 6001"),
              "00004321 05-falhou");
    e.numeroCaixa = QStringLiteral("00004322");
    const Compensacao semChave = compensacaoDe(e, FeitoEtiqueta{}, QStringLiteral("05-sem chave"));
    EXPECT_TRUE(compensarEtiqueta(*dataBase, semChave));
    EXPECT_FALSE(compensarEtiqueta(*dataBase, semChave));
    EXPECT_EQ(scalar("select string_agg(numero_caixa || ' ' || motivo, ',') from "
                     "velta_pcp.lote_entrada_nao_impresso where id_lote_entrada is null"),
              "00004322 05-sem chave");
    EXPECT_EQ(scalar("select count(*) from velta_pcp.conta_corrente_lote where id_lote_entrada = 6100"), "1");
}

}  // namespace
}  // namespace velta::labels::test
