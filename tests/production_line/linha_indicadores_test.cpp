// Indicators of a line and their items: the limit of seven, the indicator chosen on opening,
// the start of a new range and the overlap check, against the demo database.

#include "production_line/linha_indicadores.h"
#include "linha_sub_fixture.h"

#include <vector>

namespace velta::production_line::test {
namespace {

using data::DataSetState;
using data::Variant;

// Builds the indicators over an open line and the items over those indicators. The order of ind
// and itens matters: members are destroyed in reverse, so the items go before the indicators they
// were built on.
class IndicadoresTest : public LinhaSubTest {
  protected:
    IndicadoresLinha& indicadores(int idLinha) {
        abreLinha(idLinha);
        // When a test opens a second line, the old items must go before the indicators they were
        // built on are replaced.
        itens.reset();
        ind = std::make_unique<IndicadoresLinha>(base, linha);
        // Set before abrir because the first opening already reports whether adding is allowed,
        // and the tests count that call.
        ind->habilitaInclusao = [this](bool b) { habilitado.push_back(b); };
        ind->abrir();
        itens = std::make_unique<ItensIndicador>(base, *ind);
        return *ind;
    }
    data::Field& li(const char* name) { return ind->Q_Indicadores.fieldByName(QString::fromLatin1(name)); }
    data::Field& it(const char* name) {
        return itens->Q_IndicadoresItens.fieldByName(QString::fromLatin1(name));
    }
    // A new item with these bounds and a colour; the refusal, if any.
    Recusa novoItem(Variant inicial, Variant final_, Variant cor = Variant(255)) {
        itens->Q_IndicadoresItens.insert();
        it("LIMITE_INICIAL").setValue(inicial);
        it("LIMITE_FINAL").setValue(final_);
        it("COR").setValue(cor);
        Recusa r = recusaDe([&] { itens->Q_IndicadoresItens.post(); });
        if (!r.mensagem.isEmpty()) {
            // A refused item is cancelled so that the next call can insert a fresh one.
            itens->Q_IndicadoresItens.cancel();
        }
        return r;
    }
    std::unique_ptr<IndicadoresLinha> ind;
    std::unique_ptr<ItensIndicador> itens;
    std::vector<bool> habilitado;
};

// Goes from seven indicators to six and back to seven, reopening the list after each change before
// asking podeIncluir again.
TEST_F(IndicadoresTest, TheSeventhIndicatorStopsAddingDeletingOneAllowsItAgain) {
    IndicadoresLinha& il = indicadores(2);
    EXPECT_EQ(il.Q_Indicadores.recordCount(), 7);
    EXPECT_FALSE(il.podeIncluir());
    il.Q_Indicadores.remove();  // written at once
    EXPECT_EQ(scalar("select count(*) from velta_pcp.linha_producao_indicador where id_linha_producao = 2"),
              "6");
    il.abrir();
    EXPECT_TRUE(il.podeIncluir());
    il.Q_Indicadores.insert();
    // The key is already filled in by the insert, before anything is posted.
    EXPECT_GE(li("ID_LINHA_PRODUCAO_INDICADOR").asFloat(), 1000);
    EXPECT_EQ(li("ID_LINHA_PRODUCAO").asFloat(), 2);
    itens->abrir();
    EXPECT_EQ(li("ID_INDICADOR").asFloat(), 1);  // the one the line no longer has
    il.Q_Indicadores.post();
    il.abrir();
    EXPECT_FALSE(il.podeIncluir());
    // One entry for each abrir of the indicators: seven rows give false, six give true, and seven
    // again give false.
    EXPECT_EQ(habilitado, (std::vector<bool>{false, true, false}));
}

TEST_F(IndicadoresTest, OpeningKeepsAnExistingIndicatorAndANewOneTakesTheFirstFree) {
    IndicadoresLinha& il = indicadores(1);  // indicators 1 and 2
    ASSERT_TRUE(il.Q_Indicadores.locate(QStringLiteral("ID_INDICADOR"), Variant(2)));
    il.Q_Indicadores.edit();
    itens->abrir();
    EXPECT_EQ(li("ID_INDICADOR").asFloat(), 2);
    // Had opening assigned the value again, even to the same 2, the row could count as modified
    // without the user touching it.
    EXPECT_FALSE(li("ID_INDICADOR").changed());
    EXPECT_EQ(itens->tipo(), 2);
    EXPECT_TRUE(itens->indicadorTravado());  // stored, with items
    std::vector<double> lista;
    for (int r = 0; r < itens->Q_Indicadores.recordCount(); ++r) {
        lista.push_back(itens->Q_Indicadores.valueAt(r, 0).toFloat());
    }
    EXPECT_EQ(lista, (std::vector<double>{2, 3, 4, 5, 6, 7, 8}));  // its own, not the line's other
    il.Q_Indicadores.cancel();

    il.Q_Indicadores.insert();
    itens->abrir();
    EXPECT_EQ(li("ID_INDICADOR").asFloat(), 3);
    EXPECT_EQ(itens->tipo(), 1);
    EXPECT_FALSE(itens->indicadorTravado());
    il.Q_Indicadores.cancel();
}

// Each new start is the highest stored end plus 0.001, or 0 when there are no items: after 0-10
// comes 10.001, and after 10.001-20 comes 20.001.
TEST_F(IndicadoresTest, RangeItemsStartAtZeroThenJustAboveTheHighestEnd) {
    IndicadoresLinha& il = indicadores(3);  // no indicators
    il.Q_Indicadores.insert();
    itens->abrir();
    // Opening the items gives the new row the first free indicator, which is of type 1 here. The
    // test needs ranges, so it picks 2 and calls sincronizaLista to make tipo follow the new
    // value.
    li("ID_INDICADOR").setValue(2);
    itens->sincronizaLista();
    ASSERT_EQ(itens->tipo(), 2);
    // The indicator is stored before its items, which carry its key in
    // ID_LINHA_PRODUCAO_INDICADOR.
    il.Q_Indicadores.post();
    il.Q_Indicadores.edit();
    const double esperados[] = {0, 10.001, 20.001};
    const double finais[] = {10, 20, 30};
    for (int k = 0; k < 3; ++k) {
        itens->Q_IndicadoresItens.insert();
        EXPECT_DOUBLE_EQ(it("LIMITE_INICIAL").asFloat(), esperados[k]);
        EXPECT_EQ(it("ID_LINHA_PRODUCAO_INDICADOR").asFloat(), li("ID_LINHA_PRODUCAO_INDICADOR").asFloat());
        it("LIMITE_FINAL").setValue(finais[k]);
        it("COR").setValue(65280);
        itens->Q_IndicadoresItens.post();
    }
    // Nothing is applied explicitly before this read, so posting an item has to write it by
    // itself.
    EXPECT_EQ(
        scalar("select string_agg(limite_inicial || '-' || limite_final, ' ' order by limite_inicial)"
               "  from velta_pcp.linha_producao_indicador_item i join velta_pcp.linha_producao_indicador l"
               "    using (id_linha_producao_indicador) where l.id_linha_producao = 3"),
        "0-10 10.001-20 20.001-30");
    EXPECT_TRUE(itens->indicadorTravado());
}

// A new range that contains the start of an existing one gets the message about the final bound.
// One that contains only an existing end gets the message about the initial bound. Bounds count as
// contained, so 20-25 meets the end 20.
TEST_F(IndicadoresTest, RangeOverlapsAreRefusedByTheFirstBranchThatFindsOne) {
    IndicadoresLinha& il = indicadores(1);  // indicator 2: ranges 0-10 and 10.001-20
    ASSERT_TRUE(il.Q_Indicadores.locate(QStringLiteral("ID_INDICADOR"), Variant(2)));
    il.Q_Indicadores.edit();
    itens->abrir();
    const QString final_ = QStringLiteral(
        "Atenção! A Faixa Final informada já está dentro de outro intervalo de faixa cadastrado. Por favor "
        "verifique.");
    const QString inicial = QStringLiteral(
        "Atenção! A Faixa Inicial informada já está dentro de outro intervalo de faixa cadastrado. Por favor "
        "verifique.");
    // The cases share one open indicator and accepted ranges stay stored, so the order matters:
    // 15-19 is already there when 20.001-30 is tried. That last range passes because the ends 10,
    // 19 and 20 all lie below its start.
    const struct {
        double de, ate;
        QString mensagem;
    } casos[] = {
        {5, 15, final_},      // holds the start 10.001 (and the end 10)
        {-5, 0, final_},      // holds the start 0, bound included
        {20, 25, inicial},    // holds only the end 20, bound included
        {15, 19, QString()},  // inside 10.001-20: neither of its bounds is inside
        {30, 25,
         QStringLiteral(
             "Atenção! A Faixa Final não pode ser menor que a Faixa Inicial. Por favor verifique.")},
        {20.001, 30, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.de);
        const Recusa r = novoItem(c.de, c.ate);
        EXPECT_EQ(r.mensagem, c.mensagem);
    }
    // An item is compared with the others only, not with itself.
    itens->abrirItens();
    ASSERT_TRUE(itens->Q_IndicadoresItens.locate(QStringLiteral("LIMITE_INICIAL"), Variant(20.001)));
    itens->Q_IndicadoresItens.edit();
    // The start 20.001 lies inside the edited range 20.001-35, so comparing the row with itself
    // would refuse it.
    it("LIMITE_FINAL").setValue(35);
    itens->Q_IndicadoresItens.post();
    // Two ranges from the demo data plus the two accepted cases; the edit adds no row.
    EXPECT_EQ(scalar("select count(*) from velta_pcp.linha_producao_indicador_item where "
                     "id_linha_producao_indicador = 2"),
              "4");
}

// For type 1 only the colour is required. A segment with no end is accepted, and so is a second
// one at 3, where the line already has one.
TEST_F(IndicadoresTest, SegmentsNeedOnlyAColour) {
    IndicadoresLinha& il = indicadores(1);  // indicator 1: segments at 0 and 3
    ASSERT_TRUE(il.Q_Indicadores.locate(QStringLiteral("ID_INDICADOR"), Variant(1)));
    il.Q_Indicadores.edit();
    itens->abrir();
    ASSERT_EQ(itens->tipo(), 1);
    // The null colour is passed explicitly to override the default of 255.
    const Recusa r = novoItem(Variant(3), Variant(), Variant());
    EXPECT_EQ(r.mensagem, QStringLiteral("É Necessário informar a Cor"));
    EXPECT_EQ(r.campo, QStringLiteral("COR"));
    itens->Q_IndicadoresItens.insert();
    EXPECT_TRUE(it("LIMITE_INICIAL").isNull());  // no range start for segments
    itens->Q_IndicadoresItens.cancel();
    EXPECT_TRUE(novoItem(Variant(3), Variant(), Variant(255)).mensagem.isEmpty());
    EXPECT_EQ(scalar("select count(*) from velta_pcp.linha_producao_indicador_item where "
                     "id_linha_producao_indicador = 1"),
              "3");
}

}  // namespace
}  // namespace velta::production_line::test
