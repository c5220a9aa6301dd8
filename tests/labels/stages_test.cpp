// The stages' shared services: compensation of a label's box.

#include "labels/label_context.h"
#include "labels_fixture.h"

namespace velta::labels::test {
namespace {

class CompensationTest : public LabelsTest {
  protected:
    void caixa(int id, const std::string& numero) {
        db.exec(
            "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, "
            "id_linha_producao) values (" +
            std::to_string(id) + ", '" + numero + "', 1, 10, 1)");
    }
};

TEST_F(CompensationTest, TakesTheBoxBackWithItsMotiveFreesTheSlotAndUndoesTheReprocessing) {
    caixa(5001, "R-ANTIGA");
    caixa(5002, "N-NOVA");
    db.exec(
        "update velta_pcp.lote_entrada set reprocessamento = 1, cancelado = 1 where id_lote_entrada = 5001");
    db.exec(
        "insert into velta_pcp.prateleira (id_prateleira, numero_prateleira) values (77, 1);"
        "insert into velta_pcp.item_prateleira (id_prateleira, ordem, id_lote_entrada) values (77, 1, 5002)");
    // Two ledger rows of the replaced box today: the later one is the reprocessing's.
    db.exec(
        "insert into velta_pcp.conta_corrente_lote (id_conta_corrente_lote, id_lote_entrada) values "
        "(90001, 5001), (90002, 5001)");

    TEtiqueta e = pedido(1);
    e.geraLoteEntrada = true;
    e.atualizaPrateleira = true;
    e.reprocessamento = 1;
    e.idLoteAnteriorRep = 5001;
    e.idLoteEntradaGerado = 5002;
    e.numeroCaixa = QStringLiteral("N-NOVA");
    LabelContext ctx(e, false);
    ctx.CancelarEtiqueta(QStringLiteral("04-Falha na impressão"));

    EXPECT_EQ(scalar("select count(*) from velta_pcp.lote_entrada where id_lote_entrada = 5002"), "0");
    EXPECT_EQ(scalar("select motivo from velta_pcp.lote_entrada_nao_impresso where id_lote_entrada = 5002"),
              "04-Falha na impressão");
    EXPECT_EQ(scalar("select count(*) from velta_pcp.item_prateleira where id_prateleira = 77 and "
                     "id_lote_entrada is not null"),
              "0");
    EXPECT_EQ(scalar("select reprocessamento || '/' || cancelado from velta_pcp.lote_entrada where "
                     "id_lote_entrada = 5001"),
              "0/0");
    EXPECT_EQ(
        scalar("select string_agg(id_conta_corrente_lote::text, ',') from velta_pcp.conta_corrente_lote"),
        "90001");
    // The flag the delete trigger reads is not left set on the connection.
    caixa(5003, "OUTRA");
    db.exec("delete from velta_pcp.lote_entrada where id_lote_entrada = 5003");
    EXPECT_EQ(scalar("select count(*) from velta_pcp.lote_entrada_nao_impresso where id_lote_entrada = 5003"),
              "0");
}

// A box whose creation was rolled back is not there to delete: its motive is kept all the same.
TEST_F(CompensationTest, MissingBoxKeepsTheMotiveUnderItsNumber) {
    TEtiqueta e = pedido(1);
    e.geraLoteEntrada = true;
    e.idLoteEntradaGerado = 6001;
    e.numeroCaixa = QStringLiteral("00004321");
    LabelContext ctx(e, false);
    ctx.CancelarEtiqueta(QStringLiteral("05-falhou"));
    EXPECT_EQ(scalar("select numero_caixa || ' ' || motivo from velta_pcp.lote_entrada_nao_impresso "
                     "where id_lote_entrada = 6001"),
              "00004321 05-falhou");
}

}  // namespace
}  // namespace velta::labels::test
