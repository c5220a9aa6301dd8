// Produced boxes through label requests: creation with what belongs with it, slaughter lots,
// shelves, second copies, slaughter-record marks, and compensation that outlives a lost connection.

#include "data/query.h"
#include "labels/box_stages.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/label_context.h"
#include "labels/label_runtime.h"
#include "labels_fixture.h"
#include "support/settings_file.h"

#include <QProcess>
#include <QThread>

#include <atomic>
#include <thread>

namespace velta::labels::test {
namespace {

using namespace std::chrono_literals;

class BoxTest : public LabelsTest {
  protected:
    int marcador() { return addLayout(R"(select :NUMERO_CAIXA as "CX")", "CX:<<CX>>"); }
    bool terminou(std::chrono::milliseconds t = 20s) {
        return waitUntil([] { return runningLabelThreads() == 0; }, t);
    }
    std::string col(const std::string& sql) { return scalar(sql); }
};

TEST_F(BoxTest, BoxIsCreatedWithItsReprocessingInternalLabelsAndAutomaticProduction) {
    db.exec(
        "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, "
        "data_producao, tipo_movimento, especie_movimento) values (7001, 'ANTIGA', 6, 30, '2026-03-01', 1, "
        "'E');"
        "insert into velta_pcp.etiqueta_interna (id_etiqueta_interna) values (8801), (8802)");
    velta::data::Query internas(dataBase.get());
    internas.setSql(
        QStringLiteral("select id_etiqueta_interna as \"ID\" from velta_pcp.etiqueta_interna "
                       "where id_etiqueta_interna in (8801, 8802) order by 1"));
    internas.open();
    TEtiqueta e = pedidoCaixa(marcador());
    e.qtdEtiquetas = 2;
    e.reprocessamento = 1;
    e.idLoteAnteriorRep = 7001;
    e.Q_EtiquetaInterna = &internas;
    e.geraProducaoAutomatica = true;
    e.PreEtiquetaID = 55;
    e.PreEtiquetaQtdePecas = 5;
    e.PreEtiquetasLeitura = QStringLiteral("R");
    e.pesoPadraoReal = 0;
    e.idProcesso = 0;
    e.idRecepcaoOrigem = 0;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    ASSERT_EQ(jobs(2).size(), 2u);
    EXPECT_EQ(col("select count(*) from velta_pcp.lote_entrada where id_lote_anterior = 7001"), "2");
    EXPECT_EQ(
        col("select string_agg(concat_ws('|', data_producao, data_validade, peso, quantidade, producao, "
            "coalesce(peso_padrao_real::text, 'null'), coalesce(id_processo::text, 'null'), "
            "coalesce(id_recepcao_origem::text, 'null')), ';' order by id_lote_entrada) "
            "from velta_pcp.lote_entrada where id_lote_anterior = 7001"),
        "2026-03-09 00:00:00|2026-04-09 00:00:00|12.345|5|1|null|null|null;"
        "2026-03-09 00:00:00|2026-04-09 00:00:00|12.345|5|1|null|null|null");
    // The replaced box is marked each time and gets one ledger entry per label.
    EXPECT_EQ(col("select reprocessamento || '/' || cancelado from velta_pcp.lote_entrada where "
                  "id_lote_entrada = 7001"),
              "1/1");
    EXPECT_EQ(col("select count(*) || ' ' || min(codigo_almoxarifado) || ' ' || min(entrada_saida) "
                  "from velta_pcp.conta_corrente_lote where id_lote_entrada = 7001"),
              "2 1 S");
    // Both labels keep the original reading text in their PLC string.
    EXPECT_EQ(
        col("select string_agg(string_plc || ' ' || mensagem_erro, ';') from velta_pcp.producao_automatica "
            "where id_pre_etiqueta = 55"),
        "R%05%12345g Gerado Lote Entrada (Saída de Produção);R%05%12345g Gerado Lote Entrada (Saída de "
        "Produção)");
    EXPECT_EQ(col("select count(distinct id_lote_entrada) from velta_pcp.etiqueta_interna where "
                  "id_etiqueta_interna in "
                  "(8801, 8802) and id_lote_entrada in (select id_lote_entrada from velta_pcp.lote_entrada "
                  "where id_lote_anterior = 7001)"),
              "1");
}

TEST(PlcStringTest, ReadingPiecesAndGrams) {
    EXPECT_EQ(stringPlc(QStringLiteral("R"), 5, 12.345), QStringLiteral("R%05%12345g"));
    EXPECT_EQ(stringPlc(QStringLiteral("X"), 12, 0.0125), QStringLiteral("X%12%12,5g"));
}

// A box that cannot be made leaves nothing of it, tells why, keeps the motive and stops the run.
TEST_F(BoxTest, FailedBoxRollsBackEverythingKeepsTheMotiveAndStopsTheRun) {
    TEtiqueta e = pedidoCaixa(marcador());
    e.qtdEtiquetas = 2;
    e.numeroCaixa = QStringLiteral("FALHA-1");
    e.sexo = QStringLiteral("MACHO");  // longer than the column takes
    e.geraProducaoAutomatica = true;
    e.PreEtiquetaID = 66;
    std::string caixas = col("select count(*) from velta_pcp.lote_entrada");
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r")));
    EXPECT_EQ(messages()[0].fontSize, 12);
    EXPECT_EQ(printer.connectionCount(), 0u);
    EXPECT_EQ(col("select count(*) from velta_pcp.lote_entrada"), caixas);
    EXPECT_EQ(col("select count(*) from velta_pcp.producao_automatica where id_pre_etiqueta = 66"), "0");
    EXPECT_EQ(col("select count(*) from velta_pcp.lote_entrada_nao_impresso where numero_caixa = 'FALHA-1' "
                  "and motivo like '05-Problemas ao gerar Etiqueta Testeira! %'"),
              "1");
}

// A box whose creation fails takes its reprocessing with it (one transaction): its compensation
// undoes nothing of the replaced box. Two labels reprocessing one box, the second box failing: the
// first label's reprocessing (flags and ledger row) stays. One label failing whose replaced box
// was produced the same day: that box keeps its own ledger entry.
TEST_F(BoxTest, FailedBoxUndoesNoReprocessingItDidNotApply) {
    db.exec(
        "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, "
        "data_producao, tipo_movimento, especie_movimento, reprocessamento, cancelado) values "
        "(7011, 'ANT-1', 6, 30, '2026-03-01', 1, 'E', 0, 0), (7012, 'ANT-2', 6, 30, '2026-03-01', 1, 'E', 0, "
        "0);"
        // the replaced box's own entry of today
        "insert into velta_pcp.conta_corrente_lote (id_conta_corrente_lote, id_lote_entrada, entrada_saida) "
        "values (97012, 7012, 'E');"
        // a second box replacing 7011 cannot be inserted
        "create function pg_temp_falha() returns trigger language plpgsql as $$ begin "
        "if exists (select 1 from velta_pcp.lote_entrada where id_lote_anterior = new.id_lote_anterior) "
        "then raise exception 'segunda caixa recusada'; end if; return new; end $$;"
        "create trigger falha_segunda before insert on velta_pcp.lote_entrada for each row "
        "when (new.id_lote_anterior = 7011) execute function pg_temp_falha()");
    TEtiqueta e = pedidoCaixa(marcador());
    e.qtdEtiquetas = 2;
    e.reprocessamento = 1;
    e.idLoteAnteriorRep = 7011;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("segunda caixa recusada")));
    EXPECT_EQ(jobs(1).size(), 1u);
    EXPECT_EQ(col("select count(*) from velta_pcp.lote_entrada where id_lote_anterior = 7011"), "1");
    EXPECT_EQ(col("select reprocessamento || '/' || cancelado from velta_pcp.lote_entrada where "
                  "id_lote_entrada = 7011"),
              "1/1");
    EXPECT_EQ(col("select count(*) from velta_pcp.conta_corrente_lote where id_lote_entrada = 7011"), "1");

    messages_.clear();
    e = pedidoCaixa(marcador());
    e.reprocessamento = 1;
    e.idLoteAnteriorRep = 7012;
    e.sexo = QStringLiteral("MACHO");  // longer than the column takes: the box insert fails
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(col("select reprocessamento || '/' || cancelado from velta_pcp.lote_entrada where "
                  "id_lote_entrada = 7012"),
              "0/0");
    EXPECT_EQ(col("select string_agg(id_conta_corrente_lote::text, ',') from velta_pcp.conta_corrente_lote "
                  "where id_lote_entrada = 7012"),
              "97012");
}

// A box whose key cannot be drawn leaves its trace: the motive under its number, and the message
// names the number.
TEST_F(BoxTest, BoxWhoseKeyCannotBeDrawnKeepsItsMotiveUnderItsNumber) {
    db.exec("alter sequence velta_pcp.sq_lote_entrada rename to sq_lote_entrada_fora");
    TEtiqueta e = pedidoCaixa(marcador());
    e.numeroCaixa = QStringLiteral("SEM-CHAVE-1");
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("SEM-CHAVE-1")))
        << messages()[0].text.toStdString();
    EXPECT_EQ(printer.connectionCount(), 0u);
    EXPECT_EQ(
        col("select count(*) from velta_pcp.lote_entrada_nao_impresso where numero_caixa = 'SEM-CHAVE-1' "
            "and id_lote_entrada is null and motivo like '05-%SEM-CHAVE-1%'"),
        "1");
}

// A box is never made without a number: when none can be drawn (here the plant code the number
// must carry is missing) the run stops with a message, before any box or program.
TEST_F(BoxTest, BoxWithoutANumberIsNotMadeAndTheRunStops) {
    const std::string empresa =
        col("select codigo_empresa from velta_pcp.linha_producao where id_linha_producao = 1");
    db.exec(
        "update velta_pcp.linha_producao set codigo_fabrica = null where id_linha_producao = 1;"
        "delete from velta_pcp.parametro_numero_etiqueta where codigo_empresa = " +
        empresa +
        ";"
        "insert into velta_pcp.parametro_numero_etiqueta (codigo_empresa, formato_numero_caixa, "
        "imprime_empresa) values (" +
        empresa + ", null, 1)");
    std::string caixas = col("select count(*) from velta_pcp.lote_entrada");
    TEtiqueta e = pedidoCaixa(marcador());
    e.qtdEtiquetas = 2;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              QStringLiteral("Problemas ao gerar o número da caixa! A impressão foi interrompida."));
    EXPECT_EQ(printer.connectionCount(), 0u);
    EXPECT_EQ(col("select count(*) from velta_pcp.lote_entrada"), caixas);
}

TEST_F(BoxTest, SlaughterLotsGoToTheFirstBoxOnlyAndRepeatedLotsAreSummed) {
    TEtiqueta e = pedidoCaixa(marcador());
    e.qtdEtiquetas = 2;
    e.atualizaLoteAbate = 1;
    for (auto [lote, pecas] : {std::pair{901, 3}, {902, 4}, {901, 2}}) {
        TLoteAbate l;
        l.idLoteAbate = lote;
        l.quantidadePeca = pecas;
        e.listaLoteAbate.push_back(l);
    }
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(col("select string_agg(id_lote_abate || ':' || quantidade_peca, ',' order by id_lote_abate) "
                  "from velta_pcp.lote_entrada_lote_abate where id_lote_abate in (901, 902)"),
              "901:5,902:4");
}

// Slaughter-lot counts that fail: the message, the label's box taken back with "06-" and the run
// stopped (the second label is not made).
TEST_F(BoxTest, FailedSlaughterLotCountsTakeTheBoxBackAndStopTheRun) {
    db.exec(
        "create function lote_abate_recusado() returns trigger language plpgsql as $$ begin "
        "raise exception 'lote de abate recusado'; end $$;"
        "create trigger lote_abate_recusado before insert on velta_pcp.lote_entrada_lote_abate for each row "
        "execute function lote_abate_recusado()");
    TEtiqueta e = pedidoCaixa(marcador());
    e.qtdEtiquetas = 2;
    e.atualizaLoteAbate = 1;
    TLoteAbate l;
    l.idLoteAbate = 901;
    l.quantidadePeca = 3;
    e.listaLoteAbate.push_back(l);
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r")));
    EXPECT_EQ(messages()[0].fontSize, 12);
    EXPECT_EQ(printer.connectionCount(), 0u);
    EXPECT_EQ(
        col("select count(*) from velta_pcp.lote_entrada where sequencial_produto = 6 and peso = 12.345"),
        "0");
    EXPECT_EQ(col("select count(*) from velta_pcp.lote_entrada_nao_impresso where motivo like "
                  "'06-Problemas ao gerar Etiqueta Testeira! %lote de abate recusado%'"),
              "1");
}

class ShelfTest : public BoxTest {
  protected:
    // Shelves given as (shelf key, number, aisle, product); slots of order 1..n with keys rising.
    void prateleira(int id, int numero, int corredor, const std::string& produto, int vagas) {
        db.exec(
            "insert into velta_pcp.prateleira (id_prateleira, numero_prateleira, sequencial_produto, "
            "corredor) "
            "values (" +
            std::to_string(id) + ", " + std::to_string(numero) + ", " + produto + ", " +
            std::to_string(corredor) +
            ");"
            "insert into velta_pcp.item_prateleira (id_item_prateleira, id_prateleira, ordem) "
            "select " +
            std::to_string(id) + " * 1000 + o, " + std::to_string(id) + ", o from generate_series(1, " +
            std::to_string(vagas) + ") o");
    }
    void ocupar(int slot, int caixa = 1) {
        db.exec("update velta_pcp.item_prateleira set id_lote_entrada = " + std::to_string(caixa) +
                " where id_item_prateleira = " + std::to_string(slot));
    }
    // Allocates a new box of that number and returns the slot it got ("" none).
    std::string alocar(const std::string& tipo, int produto, const std::string& numero) {
        db.exec(
            "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa) values "
            "(nextval('velta_pcp.sq_lote_entrada'), '" +
            numero + "')");
        return col("select velta_pcp.etiqueta__alocar_prateleira('" + tipo + "', " + std::to_string(produto) +
                   ", '" + numero + "')");
    }
};

TEST_F(ShelfTest, SlotChoiceFollowsTheRule) {
    // Product 951: slots 1..3 taken: the box goes to order 4.
    prateleira(601, 1, 1, "951", 5);
    for (int o = 1; o <= 3; ++o)
        ocupar(601000 + o);
    EXPECT_EQ(alocar("P", 951, "S1"), "601004");
    // Product 952: its last slot taken and slot 2 free: the box goes to slot 2.
    prateleira(602, 1, 1, "952", 5);
    for (int o : {1, 3, 4, 5})
        ocupar(602000 + o);
    EXPECT_EQ(alocar("P", 952, "S2"), "602002");
    // Product 953: shelves in aisles 2 and 1, both free at the chosen order: aisle 1.
    prateleira(603, 1, 2, "953", 3);
    prateleira(604, 2, 1, "953", 3);
    EXPECT_EQ(alocar("P", 953, "S3"), "604001");
    // No kind, or another: nothing allocated.
    EXPECT_EQ(alocar("", 953, "S4"), "");
    EXPECT_EQ(alocar("X", 953, "S5"), "");
}

// Loose shelves ("A") are the shelves without a product: a product's shelf is never taken for them.
TEST_F(ShelfTest, LooseShelvesAreTheShelvesWithoutAProduct) {
    prateleira(631, 1, 1, "981", 3);
    prateleira(632, 2, 9, "null", 3);
    const std::string slot = alocar("A", 981, "SOLTA-1");
    ASSERT_FALSE(slot.empty());
    EXPECT_EQ(col("select p.sequencial_produto is null from velta_pcp.item_prateleira i join "
                  "velta_pcp.prateleira p "
                  "using (id_prateleira) where i.id_item_prateleira = " +
                  slot),
              "t");
    EXPECT_EQ(
        col("select count(*) from velta_pcp.item_prateleira where id_prateleira = 631 and id_lote_entrada "
            "is not null"),
        "0");
}

// A loose box when the loose shelf set is full (a loose shelf's last slot taken) wraps over the
// loose shelves: the lowest free order of each loose shelf number, the first aisle. The product's
// own shelves, with every slot free, are neither read for it nor decide that the set is full.
TEST_F(ShelfTest, ALooseBoxOfAFullLooseSetTakesTheLowestFreeLooseSlot) {
    db.exec(
        "delete from velta_pcp.item_prateleira where id_prateleira in (select id_prateleira from "
        "velta_pcp.prateleira where sequencial_produto is null);"
        "delete from velta_pcp.prateleira where sequencial_produto is null");
    prateleira(641, 1, 2, "null", 4);
    prateleira(642, 2, 1, "null", 4);
    prateleira(643, 1, 1, "991", 4);
    for (int slot : {641001, 641004, 642001}) {
        ocupar(slot);
    }
    EXPECT_EQ(alocar("A", 991, "SOLTA-CHEIA"), "642002");
}

// A failed allocation takes the box back, and its label is not printed; the operator is told why.
TEST_F(ShelfTest, FailedAllocationCompensatesAndDoesNotPrint) {
    prateleira(611, 1, 1, "961", 3);
    db.exec("insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa) values (7101, 'DUP')");
    TEtiqueta e = pedidoCaixa(marcador());
    e.sequencialProduto = 961;
    e.numeroCaixa = QStringLiteral("DUP");  // a second box with that number: the allocation fails
    e.atualizaPrateleira = true;
    e.tipoPrateleira = QStringLiteral("P");
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(
        messages()[0].text.startsWith(QStringLiteral("Problemas ao alocar a caixa DUP na prateleira!")));
    EXPECT_EQ(printer.connectionCount(), 0u);
    EXPECT_EQ(col("select count(*) from velta_pcp.lote_entrada where numero_caixa = 'DUP'"), "1");
    EXPECT_EQ(col("select count(*) from velta_pcp.lote_entrada_nao_impresso where numero_caixa = 'DUP' and "
                  "motivo like '01-%'"),
              "1");
}

// Eight spooler requests at once onto one product's shelves: they wait for each other on the
// set (seen in flight together), no slot holds two boxes, and the slots taken are exactly the
// first ones in the rule's order (shelf by shelf, by aisle and number, each by order).
TEST_F(ShelfTest, ConcurrentAllocationsNeverShareASlotAndFollowTheRule) {
    for (int s = 0; s < 5; ++s)
        prateleira(620 + s, s + 1, 5 - s, "971", 50);
    const int layout = marcador();
    // Hold the set's lock so the requests pile up behind it.
    velta::data::Database trava;
    trava.open(QString::fromStdString(db.conninfo()));
    trava.startTransaction();
    velta::data::executeSql(trava,
                            QStringLiteral("select pg_advisory_xact_lock(hashtext('velta_pcp.prateleira'), "
                                           "hashtext('P:971'))"));
    for (int r = 0; r < 8; ++r) {
        TEtiqueta e = pedidoCaixa(layout);
        e.sequencialProduto = 971;
        e.qtdEtiquetas = 25;
        e.usaSpoolImpressora = true;
        e.atualizaPrateleira = true;
        e.tipoPrateleira = QStringLiteral("P");
        TGeraEtiquetaTesteira::CriarEtq(e, false);
    }
    EXPECT_TRUE(waitUntil(
        [&] {
            return col("select count(*) from pg_locks where locktype = 'advisory' and not granted") >=
                   std::string("2");
        },
        10s));
    trava.rollback();
    ASSERT_TRUE(terminou(60s));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(col("select count(*) from velta_pcp.item_prateleira i join velta_pcp.prateleira p using "
                  "(id_prateleira) "
                  "where p.sequencial_produto = 971 and i.id_lote_entrada is not null"),
              "200");
    EXPECT_EQ(col("select count(*) from (select id_lote_entrada from velta_pcp.item_prateleira "
                  "where id_lote_entrada is not null group by 1 having count(*) > 1) d"),
              "0");
    // The first 200 slots in the rule's order are the occupied ones.
    EXPECT_EQ(
        col("select count(*) from (select i.id_lote_entrada, row_number() over (order by p.corredor, "
            "p.numero_prateleira, i.ordem) n from velta_pcp.item_prateleira i join velta_pcp.prateleira p "
            "using (id_prateleira) where p.sequencial_produto = 971) o where (n <= 200) <> (id_lote_entrada "
            "is not null)"),
        "0");
}

// A shelf failure of a request that creates no box (a second copy placed on a shelf) takes
// nothing back: the operator is told, without a word of a cancelled box, and the label prints.
TEST_F(ShelfTest, FailedAllocationOfARequestWithoutABoxCancelsNothingAndPrints) {
    prateleira(612, 1, 1, "962", 3);
    db.exec(
        "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa) values (7111, 'DUP2'), "
        "(7112, 'DUP2')");
    TEtiqueta e = pedido(marcador());
    e.sequencialProduto = 962;
    e.numeroCaixa = QStringLiteral("DUP2");  // two boxes with that number: the allocation fails
    e.atualizaPrateleira = true;
    e.tipoPrateleira = QStringLiteral("P");
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(
        messages()[0].text.startsWith(QStringLiteral("Problemas ao alocar a caixa DUP2 na prateleira!\r")));
    EXPECT_FALSE(messages()[0].text.contains(QStringLiteral("cancelada")))
        << messages()[0].text.toStdString();
    EXPECT_EQ(jobs(1).size(), 1u);
    EXPECT_EQ(col("select count(*) from velta_pcp.lote_entrada where numero_caixa = 'DUP2'"), "2");
    EXPECT_EQ(col("select count(*) from velta_pcp.lote_entrada_nao_impresso"), "0");
}

// A missing layout stops the run, and what its label did is taken back: the box it created (with
// the motive) and the second-copy mark it set.
TEST_F(BoxTest, MissingLayoutTakesTheLabelsBoxAndSecondCopyMarkBack) {
    TEtiqueta e = pedidoCaixa(99999);
    e.qtdEtiquetas = 2;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Verifique a existência do Layout Informado(99999)!"));
    EXPECT_EQ(
        col("select count(*) from velta_pcp.lote_entrada where sequencial_produto = 6 and peso = 12.345"),
        "0");
    EXPECT_EQ(col("select string_agg(motivo, ',') from velta_pcp.lote_entrada_nao_impresso"),
              "03-Verifique a existência do Layout Informado(99999)!");

    db.exec("insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa) values (7401, 'SV-SEM')");
    TEtiqueta sv = pedido(99999);
    sv.seta2ViaImpressa = true;
    sv.numeroCaixa = QStringLiteral("SV-SEM");
    sv.idLoteEntrada = 7401;
    TGeraEtiquetaTesteira::CriarEtq(sv, false);
    ASSERT_TRUE(terminou());
    EXPECT_EQ(col("select segunda_via || ' ' || (select count(*) from velta_pcp.segunda_via where "
                  "id_lote_entrada = 7401) from velta_pcp.lote_entrada where id_lote_entrada = 7401"),
              "0 1");
}

// Each label links the internal labels its list shows when the label is made: the list is reopened
// after each box, so two labels link two different internal labels.
TEST_F(BoxTest, EachLabelLinksTheInternalLabelsOfItsOwnTime) {
    db.exec("insert into velta_pcp.etiqueta_interna (id_etiqueta_interna) values (8811), (8812)");
    velta::data::Query internas(dataBase.get());
    internas.setSql(QStringLiteral(
        "select id_etiqueta_interna as \"ID\" from velta_pcp.etiqueta_interna "
        "where id_etiqueta_interna in (8811, 8812) and id_lote_entrada is null order by 1 limit 1"));
    internas.open();
    TEtiqueta e = pedidoCaixa(marcador());
    e.qtdEtiquetas = 2;
    e.Q_EtiquetaInterna = &internas;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(col("select string_agg(i.id_etiqueta_interna || ':' || l.numero_caixa, ',' order by 1) from "
                  "velta_pcp.etiqueta_interna i join velta_pcp.lote_entrada l using (id_lote_entrada) "
                  "where i.id_etiqueta_interna in (8811, 8812)"),
              col("select string_agg(x, ',' order by x) from (select (8810 + row_number() over (order by "
                  "id_lote_entrada)) || ':' || numero_caixa x from velta_pcp.lote_entrada where "
                  "sequencial_produto = 6 and peso = 12.345) n"));
    EXPECT_EQ(col("select count(distinct id_lote_entrada) from velta_pcp.etiqueta_interna where "
                  "id_etiqueta_interna in (8811, 8812)"),
              "2");
}

TEST_F(BoxTest, SecondCopyFlagsEveryBoxOfTheNumberAndIsTakenBackWhenPrintingFails) {
    db.exec(
        "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa) values (7201, 'SV1'), (7202, "
        "'SV1')");
    TEtiqueta e = pedido(marcador());
    e.seta2ViaImpressa = true;
    e.numeroCaixa = QStringLiteral("SV1");
    e.idLoteEntrada = 7201;
    e.idMotivoSegundaVia = 3;
    e.nomeTerminal = QStringLiteral("BALANCA-1");
    auto marcas = [&] {
        return col(
            "select string_agg(segunda_via::text, ',') from velta_pcp.lote_entrada where numero_caixa = "
            "'SV1'");
    };
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    EXPECT_EQ(marcas(), "1,1");
    e.portaImpressora = QStringLiteral("/nao/existe/LPT1");
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    EXPECT_EQ(marcas(), "0,0");
    EXPECT_EQ(col("select count(*) || ' ' || min(estacao) || ' ' || min(id_motivo_segunda_via) "
                  "from velta_pcp.segunda_via where id_lote_entrada = 7201"),
              "2 BALANCA-1 3");
}

TEST_F(BoxTest, SlaughterRecordMarksMatchTheBadgesFirstFourCharacters) {
    db.exec(
        "insert into velta_pec.registro_abate (id_registro_abate, cracha, data_abate, codigo_empresa, "
        "imprimiu) "
        "values (9901, 'AB12-1', '2026-03-09', 1, null), (9902, 'AB12-2', '2026-03-09', 1, null), "
        "(9903, 'AB13-1', '2026-03-09', 1, null)");
    TEtiqueta e = pedido(1);
    e.cracha = QStringLiteral("AB12-1");
    e.dataAbate = velta::data::DateTime::fromParts(2026, 3, 9);
    e.codigoEmpresa = 1;
    e.seta2ViaImpressa = true;  // first print as a second copy: nothing printed yet, so printed
    LabelContext ctx(e, false);
    MarcarRegistroAbate(ctx);
    auto marcas = [&] {
        return col(
            "select string_agg(concat_ws('/', coalesce(imprimiu, 0), coalesce(segunda_via, 0), "
            "usuario_segunda_via is not null), ',' order by id_registro_abate) from velta_pec.registro_abate "
            "where id_registro_abate between 9901 and 9903");
    };
    EXPECT_EQ(marcas(), "1/0/f,1/0/f,0/0/f");
    MarcarRegistroAbate(ctx);  // now a real second copy
    EXPECT_EQ(marcas(), "1/1/t,1/1/t,0/0/f");
}

// velta-box-label counts the boxes of its own request only: boxes another workstation creates
// while it runs do not make it fail.
TEST_F(BoxTest, BoxLabelToolCountsOnlyItsOwnBoxes) {
    std::atomic<bool> fim{false};
    std::thread outraEstacao([&] {
        while (!fim.load()) {
            db.exec(
                "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, nome_terminal) values "
                "(nextval('velta_pcp.sq_lote_entrada'), 'OUTRA', 'OUTRA-ESTACAO')");
            std::this_thread::sleep_for(20ms);
        }
    });
    QProcess ferramenta;
    ferramenta.start(
        QStringLiteral(VELTA_BOX_LABEL),
        {QStringLiteral("--conninfo"), QString::fromStdString(db.conninfo()), QStringLiteral("--port"),
         printerPort(), QStringLiteral("--count"), QStringLiteral("2")});
    const bool terminou = ferramenta.waitForFinished(60000);
    fim = true;
    outraEstacao.join();
    ASSERT_TRUE(terminou);
    const QString saida = QString::fromUtf8(ferramenta.readAllStandardOutput());
    EXPECT_EQ(ferramenta.exitCode(), 0)
        << saida.toStdString() << ferramenta.readAllStandardError().toStdString();
    EXPECT_EQ(saida.count(QStringLiteral("box: ")), 2) << saida.toStdString();
    EXPECT_EQ(jobs(2).size(), 2u);
}

// The tool's own connection breaks during its run and the database takes no new connection
// (the label thread goes on on its own): the tool still prints the engine's count and says the
// boxes could not be read, keeping why in its standard error.
TEST_F(BoxTest, BoxLabelToolReportsWhatItKnowsWhenItsOwnConnectionBreaks) {
    const velta::test::SettingsFile settings(
        "[labels]\nconfirmation_pause_ms=1500\nprinter_timeout_ms=2000\nreconnect_timeout_s=2\n");
    QProcess ferramenta;
    ferramenta.start(
        QStringLiteral(VELTA_BOX_LABEL),
        {QStringLiteral("--conninfo"), QString::fromStdString(db.conninfo()), QStringLiteral("--port"),
         printerPort(), QStringLiteral("--count"), QStringLiteral("3")});
    ASSERT_TRUE(waitUntil([&] { return printer.connectionCount() >= 1; }, 30s));
    // From the cluster's maintenance database: the test database takes no new connection, and the
    // tool's own connection (the one that handed the request over: it read the session's company)
    // is ended.
    const std::string nome = scalar("select current_database()");
    std::string admin = db.conninfo();
    admin.replace(admin.find("dbname=" + nome), 7 + nome.size(), "dbname=postgres");
    velta::data::Database manutencao;
    manutencao.open(QString::fromStdString(admin));
    auto permitir = [&](bool sim) {
        velta::data::executeSql(manutencao, QStringLiteral("alter database \"%1\" allow_connections %2")
                                                .arg(QString::fromStdString(nome),
                                                     sim ? QStringLiteral("true") : QStringLiteral("false")));
    };
    permitir(false);
    velta::data::executeSql(
        manutencao, QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where datname = "
                                   "'%1' and query like '%get_empresa() empresa%'")
                        .arg(QString::fromStdString(nome)));
    const bool terminou = ferramenta.waitForFinished(60000);
    permitir(true);
    ASSERT_TRUE(terminou);
    const QString saida = QString::fromUtf8(ferramenta.readAllStandardOutput());
    const QString erros = QString::fromUtf8(ferramenta.readAllStandardError());
    EXPECT_EQ(ferramenta.exitCode(), 1);
    EXPECT_TRUE(saida.contains(QStringLiteral("printed: 3 of 3")))
        << saida.toStdString() << erros.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("boxes: not read"))) << saida.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("velta-box-label: "))) << erros.toStdString();
    EXPECT_EQ(jobs(3).size(), 3u);
}

// A compensation whose connection is lost is settled on a fresh one.
TEST_F(BoxTest, CompensationOutlivesALostConnection) {
    db.exec("insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa) values (7301, 'PERDIDA')");
    TEtiqueta e = pedido(1);
    e.geraLoteEntrada = true;
    e.idLoteEntradaGerado = 7301;
    e.numeroCaixa = QStringLiteral("PERDIDA");
    LabelContext ctx(e, false);
    ctx.feito.idLoteEntrada = e.idLoteEntradaGerado;
    ctx.feito.caixaCriada = true;
    db.exec("select pg_terminate_backend(" + std::to_string(ctx.db().backendPid()) + ")");
    ctx.CancelarEtiqueta(QStringLiteral("04-Falha na impressão"));
    EXPECT_EQ(col("select count(*) from velta_pcp.lote_entrada where id_lote_entrada = 7301"), "0");
    EXPECT_EQ(col("select motivo from velta_pcp.lote_entrada_nao_impresso where id_lote_entrada = 7301"),
              "04-Falha na impressão");
}

}  // namespace
}  // namespace velta::labels::test

namespace velta::labels::test {
namespace {

// The slaughter-record mark belongs to record-and-field layouts: a template layout asked for it
// prints and marks nothing.
TEST_F(BoxTest, TemplateLayoutWithTheSlaughterRecordSwitchPrintsAndMarksNothing) {
    db.exec(
        "insert into velta_pec.registro_abate (id_registro_abate, cracha, data_abate, codigo_empresa) "
        "values (9911, 'ZX99-1', '2026-03-09', 1)");
    TEtiqueta e = pedido(marcador());
    e.setaImpressaoClassificacaoFinalRastreabilidade = true;
    e.cracha = QStringLiteral("ZX99-1");
    e.dataAbate = velta::data::DateTime::fromParts(2026, 3, 9);
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(jobs(1).size(), 1u);
    EXPECT_EQ(
        col("select coalesce(imprimiu, 0) from velta_pec.registro_abate where id_registro_abate = 9911"),
        "0");
}

}  // namespace
}  // namespace velta::labels::test

namespace velta::labels::test {
namespace {

// The demo plant's box label: a box-creating request of line 1 for the demo order prints the new
// box and places it on a shelf of its product.
TEST_F(BoxTest, DemoBoxLabelPrintsTheNewBoxAndPlacesIt) {
    TEtiqueta e = pedidoCaixa(20);
    e.sequencialProduto = 2;
    e.idTabelaPcp = 1;
    e.atualizaPrateleira = true;
    e.tipoPrateleira = QStringLiteral("P");
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou());
    EXPECT_TRUE(messages().empty());
    auto j = jobs(1);
    ASSERT_EQ(j.size(), 1u);
    std::string numero =
        col("select numero_caixa from velta_pcp.lote_entrada where id_lote_entrada = "
            "(select max(id_lote_entrada) from velta_pcp.lote_entrada where sequencial_produto = 2)");
    EXPECT_NE(j[0].bytes.find("^FD100200 - Alcatra Bovina Resfriada^FS"), std::string::npos) << j[0].bytes;
    EXPECT_NE(j[0].bytes.find("Peso: 12,345 kg   Peças: 5"), std::string::npos) << j[0].bytes;
    EXPECT_NE(j[0].bytes.find("^FD" + numero + "^FS"), std::string::npos) << j[0].bytes;
    // Aisle 1 first: shelf 2 (key 11), order 1.
    EXPECT_EQ(col("select id_item_prateleira from velta_pcp.item_prateleira i join velta_pcp.lote_entrada l "
                  "using (id_lote_entrada) where l.numero_caixa = '" +
                  numero + "'"),
              "121");
}

}  // namespace
}  // namespace velta::labels::test

namespace velta::labels::test {
namespace {

// A printer that takes the connection and never reads: its status query goes unanswered, so the
// program (larger than the socket buffers) never leaves; the operator sees the route's message
// with the reason, and with a template layout the box stays (a second copy prints it later).
TEST_F(BoxTest, PrinterThatNeverReadsEndsATemplateSendAndTheBoxStays) {
    PortaQueNuncaLe ouvinte;
    ASSERT_TRUE(ouvinte.aberta());

    int id =
        addLayout(R"(select repeat('x', 8000000) as "L", :NUMERO_CAIXA as "CX")", "^XA^FD<<L>><<CX>>^FS^XZ");
    TEtiqueta e = pedidoCaixa(id);
    const QString porta = ouvinte.porta();
    e.portaImpressora = porta;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(terminou(60s));
    ouvinte.fechar();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Problemas ao abrir conexão com a porta ") + porta +
                                      QStringLiteral(" da impressora !\rA impressora não responde."));
    EXPECT_EQ(
        col("select count(*) from velta_pcp.lote_entrada where sequencial_produto = 6 and peso = 12.345"),
        "1");
}

}  // namespace
}  // namespace velta::labels::test
