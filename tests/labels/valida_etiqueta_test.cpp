// Validation of label requests against the demo plant of the test database: the checks in
// their order, their messages and font sizes, the order item the label overfills, the traced
// pieces, the traced receipt balance and the raw-material return balance.

#include "labels/valida_etiqueta.h"
#include "data/query.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/label_runtime.h"
#include "labels_fixture.h"

#include <QLocale>

namespace velta::labels::test {
namespace {

using velta::data::DateTime;
using velta::data::Variant;

// Tests start from valida(), a request the checks accept, change the fields under test and run it
// through validar() or confere(). What the checks would show on screen lands in mensagens_. The
// test that goes through the label thread reads the base fixture's messages instead, because there
// the messages do not pass through validar().
class ValidaTest : public LabelsTest {
  protected:
    void SetUp() override {
        // The base class goes first because scalar() below already queries the test database.
        LabelsTest::SetUp();
        // The expected texts depend on this locale: with it 10 kg reads "10,000 Kg" and 100 kg
        // reads "100,00 Kg".
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));  // decimal comma
        // Read from the database's own clock, so the days the tests count from are the database's
        // days and not those of the machine running the tests.
        agora_ = DateTime::parseIso(scalar("select velta.sysdate()"));
    }
    void TearDown() override {
        // The default locale belongs to the whole process. Left at Portuguese, it would change how
        // numbers are formatted in tests that run later in the same program.
        QLocale::setDefault(QLocale::c());
        LabelsTest::TearDown();
    }

    // A box label of line 1 that passes every check: order 1 (started), its item 1 (open,
    // product 100100, 1,000 kg + 10 %), lot 5001.
    TEtiqueta valida() const {
        TEtiqueta e = pedido(0);
        e.validaTesteira = true;
        // Origin "D" lets the order, lot and piece checks run. A case below switches to "T", where
        // a wrong lot number goes unreported.
        e.origemProcessoLinha = QStringLiteral("D");
        e.idLinhaProducao = 1;
        e.idTabelaPcp = 1.0;
        e.idItemTabelaPcp = 1.0;
        e.numeroLote = 5001;
        e.codigoProduto = QStringLiteral("100100");
        e.sequencialProduto = 1;
        e.unidadeMedidaProduto = QStringLiteral("KG");
        // Cases rely on this figure: a minimum of 11 and a maximum of 9 each miss it by one piece.
        e.qtdPC = 10;
        e.pesoLiquido = 20;
        // Both dates sit at midnight, so cases can move them by whole days. The expiry is far
        // enough ahead that moving the production date by three or four days does not make the
        // expiry the reason for a refusal.
        e.dataProducao = agora_.startOfDay();
        e.dataValidade = agora_.startOfDay().addDays(60);
        return e;
    }

    // Return pieces of product 1: 30 kg weighed into production order 1, 10 kg already returned
    // (a balance of 20 kg; company 1's parameters exist in the demo plant).
    void saldoRetorno20() {
        // The balance is 12 + 18 - 10 = 20 kg. Both weighings are of product 7, while the label
        // itself is for product 1. Tests calling this can return up to 20 kg before the return
        // balance check objects.
        db.exec(
            "insert into velta_pcp.parametros_produto_retorno (id_parametros, sequencial_produto, "
            "tipo_peca_retorno) values (1, 1, 'RET');"
            "insert into velta_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, peso) "
            "values (1, 7, 12), (1, 7, 18);"
            "insert into velta_pec.entrada_desossa_retorno (id_ordem_producao, peso_retorno) values (1, 10)");
    }

    // Runs the checks; the messages they showed are in mensagens_.
    bool validar(const TEtiqueta& e) {
        // A test may validate several times; without this, messages of an earlier run would be
        // counted with the new ones.
        mensagens_.clear();
        // The context receives the connection through a function and the messages through a
        // callback, so the checks run directly in the test, with no label thread. The callback
        // only records text, font size and sound.
        ContextoValidacao ctx{[this]() -> velta::data::Database& { return *dataBase; }, e,
                              [this](const QString& t, int s, bool som) {
                                  mensagens_.push_back({t, s, som});
                              }};
        return ValidarEtiqueta(ctx);
    }

    // The outcome and the one message expected ("" : none).
    void confere(const TEtiqueta& e, bool valida, const QString& mensagem, int fonte = 0) {
        // An EXPECT, so that a wrong outcome still lets the message below be compared, which
        // usually tells why the outcome was wrong.
        EXPECT_EQ(validar(e), valida);
        if (mensagem.isEmpty()) {
            // Reading element 0 is fine here: the streamed text is evaluated only when the
            // expectation fails, that is, when there is at least one message.
            EXPECT_TRUE(mensagens_.empty()) << mensagens_[0].text.toStdString();
            return;
        }
        // Guards the indexing below. A failed ASSERT leaves only confere(), so the calling test
        // goes on with its next case.
        ASSERT_EQ(mensagens_.size(), 1u);
        EXPECT_EQ(mensagens_[0].text, mensagem);
        EXPECT_EQ(mensagens_[0].fontSize, fonte);
        // No parameter for this: a message checked through confere() is expected to come with the
        // error sound.
        EXPECT_TRUE(mensagens_[0].errorSound);
    }

    // Negative values give past days: dia(-1) is yesterday. The format is the one the messages
    // print, so expected texts can be joined from it.
    QString dia(int dias) const {
        return agora_.startOfDay().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
    }

    DateTime agora_;
    // Holds the messages of the latest validar() call only.
    std::vector<Message> mensagens_;
};

// Each case changes its own copy of the valid request. The cases with several faults at once show
// the order: since confere() accepts one message only, the text found tells which check came first
// or which checks were skipped.
TEST_F(ValidaTest, ChecksOfTheRequestInTheirOrder) {
    struct Case {
        const char* nome;
        std::function<void(TEtiqueta&)> muda;
        bool valida;
        QString mensagem;
        int fonte;
    } cases[] = {
        {"all set", [](TEtiqueta&) {}, true, {}, 0},
        {"negative tare", [](TEtiqueta& e) { e.validaTara = true, e.tara = -0.001; }, false,
         QStringLiteral("Tara inválida, não pode ser negativa!"), 30},
        {"negative tare not checked", [](TEtiqueta& e) { e.tara = -0.001; }, true, {}, 0},
        {"weight above the maximum by half a gram",
         [](TEtiqueta& e) {
             // 12.0005 kg is 0.0005 kg over the maximum and must already be refused, while the
             // next case puts exactly 12 kg and passes: the maximum itself is allowed. The message
             // prints the limits, not the weight.
             e.validaPesoMinimoMaximo = true, e.pesoMinimo = 10, e.pesoMaximo = 12, e.pesoLiquido = 12.0005;
         },
         false, QStringLiteral("Peso inválido!\rDeve estar entre 10,000 Kg e 12,000 Kg"), 23},
        {"weight at the maximum",
         [](TEtiqueta& e) {
             e.validaPesoMinimoMaximo = true, e.pesoMinimo = 10, e.pesoMaximo = 12, e.pesoLiquido = 12;
         },
         true,
         {},
         0},
        {"zero weight", [](TEtiqueta& e) { e.validaPeso = true, e.pesoLiquido = 0; }, false,
         QStringLiteral("Peso inválido!\rPeso 0(zerado)!"), 30},
        {"no pieces", [](TEtiqueta& e) { e.qtdPC = 0; }, false,
         QStringLiteral("Informe a Quantidade de Peças!"), 35},
        {"below the minimum", [](TEtiqueta& e) { e.validaQtdMinima = true, e.qtdPcMinima = 11; }, false,
         QStringLiteral("Quantidade inferior à quantidade mínima exigida para cada caixa!\r( Mínimo: 11 )"),
         20},
        {"above the maximum", [](TEtiqueta& e) { e.validaQtdMaxima = true, e.qtdPcMaxima = 9; }, false,
         QStringLiteral("Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: 9 )"),
         20},
        {"no product", [](TEtiqueta& e) { e.codigoProduto = QStringLiteral("  "); }, false,
         QStringLiteral("Informe o Produto!"), 35},
        {"unknown lot", [](TEtiqueta& e) { e.numeroLote = 9999; }, false, QStringLiteral("Informe o Lote!"),
         35},
        // the first failure makes the later checks pass by
        {"unknown order and lot",
         [](TEtiqueta& e) { e.idTabelaPcp = 999.0, e.numeroLote = 9999, e.qtdPC = 0; }, false,
         QStringLiteral("Ordem de Produção não informada!\rÉ necessário Informar!"), 24},
        {"screen operation RP skips the order checks",
         [](TEtiqueta& e) {
             // The lot and the piece count would each be refused on their own, as earlier cases
             // show. Passing with both wrong proves that neither check runs for this operation.
             e.operacaoProcessoTela = QStringLiteral("RP"), e.numeroLote = 9999, e.qtdPC = 0;
         },
         true,
         {},
         0},
        {"line of origin T: only the plant code",
         [](TEtiqueta& e) {
             // The unknown lot is planted on purpose. If the lot check ran for this origin, its
             // message would appear instead of, or along with, the plant code's.
             e.origemProcessoLinha = QStringLiteral("T"), e.numeroLote = 9999,
             e.imprimeCodigoFabricaCodBar = true;
             // This id is the number expected at the end of the message.
             e.idLinhaProducao = 7;
         },
         false,
         QStringLiteral("É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! "
                        "Linha código => 7"),
         20},
        {"language the product lacks",
         [](TEtiqueta& e) { e.validaIdiomaProduto = true, e.idIdioma = 2.0, e.sequencialProduto = 4; }, false,
         QStringLiteral("Idioma não cadastrado para o produto selecionado!"), 20},
        {"language the product has",
         [](TEtiqueta& e) { e.validaIdiomaProduto = true, e.idIdioma = 2.0; },
         true,
         {},
         0},
        {"expired yesterday", [this](TEtiqueta& e) { e.dataValidade = agora_.startOfDay().addDays(-1); },
         false, QStringLiteral("Data de Validade(") + dia(-1) + QStringLiteral(") inválida!!"), 20},
        {"production 4 days ahead with 3 future days allowed",
         [this](TEtiqueta& e) {
             // One day past the limit. The message names the latest allowed date, three days from
             // now, rather than the number of days.
             e.validarDataValidade = true, e.dataProducao = agora_.startOfDay().addDays(4);
         },
         false,
         QStringLiteral("Data de Produção(") + dia(4) +
             QStringLiteral(
                 ") inválida!!\rA maior data possível setada nos parâmetros de Materiais (parâmetro "
                 "\"Dias Futuro Estoque\") é ") +
             dia(3) +
             QStringLiteral(".\rAltere o parâmetro ou modifique a data de produção na Ordem de Produção."),
         20},
        {"production 3 days ahead",
         [this](TEtiqueta& e) {
             // The last allowed day is included, so this case and the one before fix the limit
             // from both sides.
             e.validarDataValidade = true, e.dataProducao = agora_.startOfDay().addDays(3);
         },
         true,
         {},
         0},
        {"yield: order not started",
         [](TEtiqueta& e) {
             // Order 2, its item 3 and product 200100 have to be changed together, because the
             // request otherwise still points at order 1, which is started.
             e.utilizaRendimento = true, e.idTabelaPcp = 2.0, e.idItemTabelaPcp = 3.0,
             e.codigoProduto = "200100";
         },
         false, QStringLiteral("Ordem de Produção não Iniciada pelo Controle de Produção!"), 25},
        {"yield: product with its yield parameter",
         [](TEtiqueta& e) { e.utilizaRendimento = true, e.producao = 1; },
         true,
         {},
         0},
        {"yield: product without it",
         [](TEtiqueta& e) { e.utilizaRendimento = true, e.producao = 1, e.sequencialProduto = 5; }, false,
         QStringLiteral("Rendimento ativado!!!\rProduto 100100 não possui \"parâmetro de rendimento\" "
                        "cadastrado.\rProcesso abortado!"),
         25},
    };
    for (const Case& c : cases) {
        // Names the case in failures, including those reported from inside confere(), whose own
        // line numbers are the same for all cases.
        SCOPED_TRACE(c.nome);
        TEtiqueta e = valida();
        c.muda(e);
        confere(e, c.valida, c.mensagem, c.fonte);
    }
}

// The offset moves the database clock from the moment read in SetUp to 15:00 of the same day. Read
// at 09:30, that is 5.5 * 3600 = 19800 seconds forward; read at 16:00, it is 3600 seconds back.
TEST_F(ValidaTest, ExpiryAtMidnightIsInvalidInTheAfternoon) {
    // The server's clock at 15:00 of today.
    db.setClockOffsetSeconds(agora_.secondsTo(agora_.startOfDay().addSecs(15 * 3600)));
    TEtiqueta e = valida();
    // Midnight of today is 15 hours in the past by now, so the label is refused. A comparison by
    // date alone would let it through.
    e.dataValidade = agora_.startOfDay();
    confere(e, false, QStringLiteral("Data de Validade(") + dia(0) + QStringLiteral(") inválida!!"), 20);
    // Same day, but one hour after the set clock, so still valid. The pair proves that the time of
    // day takes part in the check.
    e.dataValidade = agora_.startOfDay().addSecs(16 * 3600);
    confere(e, true, {});
}

TEST_F(ValidaTest, OrderItemState) {
    struct Case {
        const char* nome;
        const char* sql;
        QString mensagem;
        int fonte;
    } cases[] = {
        {"paused", "update velta_pcp.item_tabela_pcp set situacao = 'P' where id_item_tabela_pcp = 1",
         QStringLiteral("Item em Pausa!"), 35},
        {"concluded", "update velta_pcp.item_tabela_pcp set situacao = 'C' where id_item_tabela_pcp = 1",
         QStringLiteral("Item já concluído!"), 35},
        {"manual production",
         "update velta_pcp.item_tabela_pcp set situacao = 'A', quantidade_produzida = 5 where "
         "id_item_tabela_pcp = 1",
         QStringLiteral(
             "Operação não permitida! Já existe lançamento de produção manual para este produto 100100 "
             "e OP 1 !"),
         18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // The updates build on each other, as nothing is reset between cases. Each therefore sets
        // situacao itself; the last puts it back to 'A', so that the manual quantity is reached
        // rather than the concluded item reported again.
        db.exec(c.sql);
        confere(valida(), false, c.mensagem, c.fonte);
    }
}

TEST_F(ValidaTest, ToleranceClosesTheOrderItemTheLabelOverfills) {
    // 100 kg to produce with 10 % tolerance; 105 kg already boxed.
    db.exec(
        "update velta_pcp.item_tabela_pcp set quantidade_produzir = 100, tolerancia = 10 where "
        "id_item_tabela_pcp = 1;"
        "delete from velta_pcp.lote_entrada where id_item_tabela_pcp = 1;"
        "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, "
        "id_tabela_pcp, id_item_tabela_pcp) values (90001, 'T1', 1, 60, 1, 1), (90002, 'T2', 1, 45, 1, 1)");
    // The limit is 100 kg + 10 % = 110 kg and 60 + 45 = 105 kg are boxed, which leaves 5 kg. A
    // label of 4 kg gives 109 and fits; one of 6 kg gives 111 and goes over.
    struct Case {
        const char* nome;
        double peso;
        bool retorno;
        bool valida;
        const char* situacao;
        QString mensagem;
    } cases[] = {
        {"fits within the tolerance", 4, false, true, "A", {}},
        {"overfills: the item closes, the label is made", 6, false, true, "C", {}},
        {"a return label that overfills is refused", 6, true, false, "C",
         QStringLiteral("Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // Validation itself closes an overfilled item, so it is reopened here; otherwise the
        // return case would start on the item its predecessor closed.
        db.exec("update velta_pcp.item_tabela_pcp set situacao = 'A' where id_item_tabela_pcp = 1");
        TEtiqueta e = valida();
        e.OrdemProducaoGenerica = true;
        e.pesoLiquido = c.peso;
        e.etiquetaRetornoMateriaPrima = c.retorno;
        // Equal to the net weight, so the arithmetic of the cases is the same whichever of the two
        // weights a check reads.
        e.pesoRetornoMateriaPrima = c.peso;
        EXPECT_EQ(validar(e), c.valida);
        // Validation writes to the database as well as answering. For the return label the item
        // ends up closed even though the label is refused.
        EXPECT_EQ(scalar("select situacao from velta_pcp.item_tabela_pcp where id_item_tabela_pcp = 1"),
                  c.situacao);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(mensagens_.empty());
        } else {
            // Only the first message is fixed. The return balance check also speaks on labels that
            // are already invalid, so another message may follow.
            ASSERT_FALSE(mensagens_.empty());
            EXPECT_EQ(mensagens_[0].text, c.mensagem);
            EXPECT_EQ(mensagens_[0].fontSize, 35);
        }
    }
}

TEST_F(ValidaTest, TracedPiecesLeftFromTheRawMaterialThatEntered) {
    // 12 heads entered order 1 (10 weighings of the group's raw material, 2 of another product);
    // 8 pieces boxed of the product, and 2 of another product of its group under an item with
    // factor 2 (counting 1): 3 pieces are left.
    db.exec(
        "delete from velta_pcp.lote_entrada where id_tabela_pcp = 1;"
        "insert into velta_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, peso) "
        "select 1, case when g <= 10 then 6 else 7 end, 100 from generate_series(1, 12) g;"
        "insert into velta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, "
        "situacao, fator_rastreabilidade_desossa) values (70, 1, 2, 'A', 2);"
        "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, quantidade, "
        "id_tabela_pcp, id_item_tabela_pcp) values (90001, 'T1', 1, 5, 1, 1), (90002, 'T2', 1, 3, 1, 1), "
        "(90003, 'T3', 2, 2, 1, 70)");
    // Only the quantity asked for varies between cases; the remaining 3 is part of the fixed text,
    // being 12 - (5 + 3) - 2 / 2.
    auto mensagem = [](int informada) {
        return QStringLiteral(
                   "Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada (%1) ultrapassou "
                   "a quantidade restante possível(3) em Relação a Matéria Prima que Entrou na Produção!")
            .arg(informada);
    };
    struct Case {
        const char* nome;
        int pecas;
        int etiquetas;
        bool retorno;
        bool valida;
        QString mensagem;
    } cases[] = {
        {"the pieces left", 3, 1, false, true, {}},
        {"one piece more", 4, 1, false, false, mensagem(4)},
        {"a return label counts its labels", 1, 4, true, false, mensagem(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        TEtiqueta e = valida();
        e.validaPcPrdRastreabilidade = true;
        e.qtdPC = c.pecas;
        // For a return label this number is what is compared: one piece with four labels is
        // reported as 4, not as 1. The other cases keep a single label and are judged by their
        // pieces.
        e.qtdEtiquetas = c.etiquetas;
        e.etiquetaRetornoMateriaPrima = c.retorno;
        e.pesoRetornoMateriaPrima = 0;
        // A return label may bring a further message from its own balance check, so confere(),
        // which demands exactly one, is not used for it.
        if (c.retorno) {
            EXPECT_EQ(validar(e), c.valida);
            ASSERT_FALSE(mensagens_.empty());
            EXPECT_EQ(mensagens_[0].text, c.mensagem);
        } else {
            confere(e, c.valida, c.mensagem, 18);
        }
    }
}

TEST_F(ValidaTest, TracedReceiptBalance) {
    // 100 kg received, 60 kg produced from it; a returned box does not count.
    db.exec(
        "insert into velta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, data_recepcao) "
        "values (41, 1, timestamp '2026-02-03 10:00:00');"
        "insert into velta_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_recepcao_produto, "
        "sequencial_produto) values (42, 41, 1), (43, 41, 1);"
        "update velta_pcp.recepcao_item_rastreado set ignorar_recepcao = 1 where id_recepcao_item_rastreado "
        "= 43;"
        "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, "
        "id_rastreio_origem, id_item_recepcao_produto, id_tabela_pcp, id_item_lote_devolucao) values "
        "(90001, 'R', 1, 100, 42, 1, null, null), (90002, 'P', 1, 60, 42, null, 1, null), "
        "(90003, 'D', 1, 30, 42, null, 1, 5), (90004, 'I', 1, 10, 43, 1, null, null)");
    TRastreioOrigem r;
    // Box 90001 is the 100 kg received and 90002 the 60 kg produced, so 40 kg remain. Counting the
    // returned box 90003 as well would give 90 produced and 10 left.
    BuscarSaldoRastreio(*dataBase, r, 42);
    EXPECT_EQ(r.idOrdemRecebimento, 41);
    EXPECT_EQ(r.idRastreioOrigem, 42);
    EXPECT_EQ(r.dataRecebimento, DateTime::fromParts(2026, 2, 3, 10));
    EXPECT_EQ(r.pesoRecepcionado, 100);
    EXPECT_EQ(r.pesoProduzido, 60);
    EXPECT_EQ(r.saldoProduzir, 40);
    EXPECT_EQ(r.unidadeMedida, QStringLiteral("KG"));
    // The same object is passed again on purpose: the 40 and the "KG" of the first call must be
    // gone, so the function clears old values even when it finds no receipt.
    BuscarSaldoRastreio(*dataBase, r, 43);  // ignored receipt: nothing
    EXPECT_EQ(r.saldoProduzir, 0);
    EXPECT_TRUE(r.unidadeMedida.isEmpty());

    TEtiqueta e = valida();
    e.idRastreioOrigem = 42.0;
    // Using up the whole balance is allowed; the 40.01 kg below goes over by 10 g and is refused.
    e.pesoLiquido = 40;
    confere(e, true, {});
    e.pesoLiquido = 40.01;
    confere(e, false,
            QStringLiteral(
                "Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: 100,00 Kg, Quantidade "
                "Produzida 60,00 Kg. Ordem de Recebimento 41 de 03/02/2026 ID. Rastreio: 42"),
            18);
}

TEST_F(ValidaTest, RawMaterialReturnNeedsItsBalanceEvenOnAnInvalidLabel) {
    // 30 kg of return pieces weighed into production order 1, 10 kg already returned.
    // (company 1's parameters exist in the demo plant.)
    db.exec(
        "insert into velta_pcp.parametros_produto_retorno (id_parametros, sequencial_produto, "
        "tipo_peca_retorno) "
        "values (1, 1, 'RET');"
        "insert into velta_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, peso) "
        "values (1, 7, 12), (1, 7, 18), (1, 6, 500);"
        "insert into velta_pec.entrada_desossa_retorno (id_ordem_producao, peso_retorno) values (1, 10)");
    TEtiqueta e = valida();
    e.etiquetaRetornoMateriaPrima = true;
    e.pesoRetornoMateriaPrima = 20;
    // The return equals the balance, 12 + 18 - 10 = 20 kg, and passes. The 500 kg of product 6
    // weighed into the same order do not count, or the 25 kg below would pass too.
    confere(e, true, {});

    e.pesoRetornoMateriaPrima = 25;
    e.qtdPC = 0;  // invalid already
    EXPECT_FALSE(validar(e));
    // Unlike the checks that an earlier failure passes by, the return balance is still examined,
    // so two messages come, in this order.
    ASSERT_EQ(mensagens_.size(), 2u);
    EXPECT_EQ(mensagens_[0].text, QStringLiteral("Informe a Quantidade de Peças!"));
    // The text names what is lacking, 25 - 20 = 5 kg, not the weight asked for.
    EXPECT_EQ(mensagens_[1].text,
              QStringLiteral(
                  "Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é necessário "
                  "que exista ao menos 5,000Kg lançados na Entrada da Produção !"));
    EXPECT_EQ(mensagens_[1].fontSize, 25);
}

// A tare of zero is valid; the check refuses only a negative one.
TEST_F(ValidaTest, TareBoundaryIsZero) {
    TEtiqueta e = valida();
    e.validaTara = true;
    e.tara = 0;
    confere(e, true, {});
    e.tara = -0.001;
    confere(e, false, QStringLiteral("Tara inválida, não pode ser negativa!"), 30);
}

// Through the label thread: each return label spends its weight from the request's return weight
// (the next label checks the balance against what is left), and a return label that fails its
// checks ends the run. Each return box is booked as returned (a trigger stands for the booking).
TEST_F(ValidaTest, ReturnLabelsSpendTheirWeightAndAnInvalidOneEndsTheRun) {
    saldoRetorno20();
    // Without the trigger the balance would stay at 20 kg whatever the labels did, and a run that
    // never reduced the request's return weight would pass unnoticed.
    db.exec(
        "create function retorno_lancado() returns trigger language plpgsql as $$ begin "
        "insert into velta_pec.entrada_desossa_retorno (id_ordem_producao, peso_retorno) values (1, "
        "new.peso); "
        "return new; end $$;"
        "create trigger retorno_lancado after insert on velta_pcp.lote_entrada for each row "
        "execute function retorno_lancado()");
    // With boxes booked at 8 kg, the first case checks 20 against 20, then 12 against 12, then 4
    // against 4, and makes three boxes. In the second, the first label is already refused; the
    // single message shows that the other two were not tried.
    const struct Case {
        double pesoRetorno;  // the request's return weight (the balance is 20 kg)
        const char* caixas;  // boxes made of the 3 labels
        std::size_t mensagens;
    } cases[] = {{20, "3", 0}, {25, "0", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pesoRetorno);
        messages_.clear();
        // Boxes from the first case stay in the table, so the count is compared before and after.
        // Their bookings stay as well, which only lowers the balance that the second case's 25 kg
        // exceeds.
        const std::string antes = scalar("select count(*) from velta_pcp.lote_entrada");
        TEtiqueta e = valida();
        e.etiquetaRetornoMateriaPrima = true;
        e.pesoRetornoMateriaPrima = c.pesoRetorno;
        e.pesoLiquido = 8;
        e.qtdEtiquetas = 3;
        e.geraLoteEntrada = true;
        e.imprimeTesteira = false;
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        // The labels are made on their own thread; boxes and messages may be counted only once it
        // has ended. A timeout stops the test here instead of comparing half-finished counts.
        ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }));
        EXPECT_EQ(std::stoi(scalar("select count(*) from velta_pcp.lote_entrada")) - std::stoi(antes),
                  std::stoi(c.caixas));
        EXPECT_EQ(messages().size(), c.mensagens);
    }
}

// Two checks failing at once: the earlier one speaks, the later is passed by.
TEST_F(ValidaTest, EarlierOfTwoFailingChecksWins) {
    // Each fault is refused on its own in the cases above. Together they must still give one
    // message, which confere() enforces.
    TEtiqueta e = valida();
    e.validaTara = true;
    e.tara = -1;
    e.validaPeso = true;
    e.pesoLiquido = 0;
    confere(e, false, QStringLiteral("Tara inválida, não pode ser negativa!"), 30);
}

// A database error while reading the order item fails the label with the error's own text.
TEST_F(ValidaTest, OrderItemReadErrorFailsWithItsText) {
    // Renaming the column makes the statement that reads it fail in the database, without touching
    // the connection or the other tables.
    db.exec("alter table velta_pcp.item_tabela_pcp rename column situacao to situacao_antiga");
    EXPECT_FALSE(validar(valida()));
    ASSERT_EQ(mensagens_.size(), 1u);
    // The wording comes from the database, so only the column name is looked for.
    EXPECT_TRUE(mensagens_[0].text.contains(QStringLiteral("situacao"))) << mensagens_[0].text.toStdString();
    EXPECT_EQ(mensagens_[0].fontSize, 12);
}

// Raw-material return labels: the traced receipt balance is checked against the return weight,
// not the net weight, and the order must have been started by production control.
TEST_F(ValidaTest, ReturnLabelsTracedBalanceAndStartedOrder) {
    // The 20 kg balance covers the 15 kg returns below, so the return balance check stays silent
    // and only the traced receipt decides.
    saldoRetorno20();
    db.exec(
        "insert into velta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, data_recepcao) "
        "values (51, 1, timestamp '2026-02-03 10:00:00');"
        "insert into velta_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_recepcao_produto, "
        "sequencial_produto) values (52, 51, 1), (54, 51, 1);"
        "insert into velta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, "
        "id_rastreio_origem, id_item_recepcao_produto, id_tabela_pcp) values "
        "(91001, 'R1', 1, 100, 52, 1, null), (91002, 'P1', 1, 60, 52, null, 1), "
        "(91003, 'R2', 1, 100, 54, 1, null), (91004, 'P2', 1, 90, 54, null, 1)");
    TEtiqueta e = valida();
    e.etiquetaRetornoMateriaPrima = true;
    // Balance 40 kg: a return of 15 kg passes although the net weight (50 kg) exceeds it.
    e.idRastreioOrigem = 52.0;
    // Receipt 52 leaves 100 - 60 = 40 kg. Comparing the net weight of 50 kg instead of these 15 kg
    // would refuse the label.
    e.pesoRetornoMateriaPrima = 15;
    e.pesoLiquido = 50;
    confere(e, true, {});
    // Balance 10 kg: a return of 15 kg fails although the net weight (5 kg) fits.
    e.idRastreioOrigem = 54.0;
    // Receipt 54 leaves 100 - 90 = 10 kg. The return weight is still 15 kg from above, so the
    // refusal can come only from it, as 5 kg would fit.
    e.pesoLiquido = 5;
    confere(e, false,
            QStringLiteral(
                "Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: 100,00 Kg, Quantidade "
                "Produzida 90,00 Kg. Ordem de Recebimento 51 de 03/02/2026 ID. Rastreio: 54"),
            18);
    // An order production control has not started.
    TEtiqueta n = valida();
    // The test does not set utilizaRendimento, which the earlier case for an order not started
    // did: being a return label is enough for the check to run.
    n.etiquetaRetornoMateriaPrima = true;
    n.idTabelaPcp = 2.0;
    n.idItemTabelaPcp = 3.0;
    n.codigoProduto = QStringLiteral("200100");
    confere(n, false, QStringLiteral("Ordem de Produção não Iniciada pelo Controle de Produção!"), 25);
}

}  // namespace
}  // namespace velta::labels::test
