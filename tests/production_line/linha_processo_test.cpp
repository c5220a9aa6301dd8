// Steps, stations and station products of a line: defaults, checks, coded fields and what
// deleting takes along, against the demo database.

#include "production_line/linha_processo.h"
#include "linha_sub_fixture.h"

namespace velta::production_line::test {
namespace {

using data::DataSetState;
using data::Variant;

// Opens a line and its steps over it, with f reaching into the current step. Every call of
// processos opens the line again, so later cases see the steps stored by earlier ones.
class ProcessoTest : public LinhaSubTest {
  protected:
    ProcessosLinha& processos(int idLinha) {
        abreLinha(idLinha);
        p = std::make_unique<ProcessosLinha>(base, linha);
        p->abrir();
        return *p;
    }

  public:
    // Public because the step checks pass the fixture to lambdas as a ProcessoTest reference.
    // Those lambdas belong to a derived test class, which may not reach protected members through
    // a base reference.
    data::Field& f(const char* name) { return p->Q_LinhaProcesso.fieldByName(QString::fromLatin1(name)); }
    std::unique_ptr<ProcessosLinha> p;
};

TEST_F(ProcessoTest, NewStepTakesItsDefaultsInOrderAndTheNextStoredSequence) {
    // Line 3 has no steps; line 1 has 1, 2, 3; line 2 has 1, 2 and 5.
    const struct {
        int linha;
        double sequencia;
        double almoxarifado;
        const char* nome;
    } casos[] = {{3, 1, 0, nullptr}, {1, 4, 1, "Câmara Fria 01"}, {2, 6, 1, "Câmara Fria 01"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        ProcessosLinha& pl = processos(c.linha);
        pl.Q_LinhaProcesso.insert();
        EXPECT_GE(f("ID_LINHA_PRODUCAO_PROCESSO").asFloat(), 1000);
        EXPECT_EQ(f("ID_LINHA_PRODUCAO").asFloat(), c.linha);
        EXPECT_EQ(f("IMPRIMIR_ETIQUETA").asFloat(), 0);
        EXPECT_EQ(f("AGRUPAR").asString(), QStringLiteral("A"));
        EXPECT_EQ(f("DESCRICAO_ENTRADA").asString(), QStringLiteral("MANUAL"));
        EXPECT_EQ(f("DESCRICAO_SAIDA").asString(), QStringLiteral("MANUAL"));
        // A null warehouse also reads as 0 through asFloat, so null is checked separately from the
        // number.
        EXPECT_EQ(f("CODIGO_ALMOXARIFADO").isNull(), c.nome == nullptr);  // line 3 has no warehouse
        EXPECT_EQ(f("CODIGO_ALMOXARIFADO").asFloat(), c.almoxarifado);
        EXPECT_EQ(f("DESCRICAO_ALMOXARIFADO").asString(), QString::fromUtf8(c.nome));
        EXPECT_EQ(f("GERAR_RESULTADO_CUSTO").asFloat(), 1);
        EXPECT_EQ(f("SEQUENCIA").asFloat(), c.sequencia);
        pl.Q_LinhaProcesso.cancel();
    }
    // A step added but not stored is not counted; a stored one is.
    ProcessosLinha& pl = processos(3);
    pl.Q_LinhaProcesso.insert();
    f("ID_PROCESSO").setValue(4);
    // This step holds sequence 1, so the next insert must propose 2. The inserts cancelled in the
    // loop have left no trace in the count.
    pl.Q_LinhaProcesso.post();
    pl.Q_LinhaProcesso.insert();
    EXPECT_EQ(f("SEQUENCIA").asFloat(), 2);
    pl.Q_LinhaProcesso.cancel();
}

// The order is sequence, process, grouping, then repeated process. The first case clears both
// sequence and process and gets only the sequence message. The second relies on a new step having
// no process yet.
TEST_F(ProcessoTest, StepChecksRefuseInOrderAndFocusTheirField) {
    const struct {
        const char* caso;
        std::function<void(ProcessoTest&)> muda;
        const char* mensagem;
        const char* campo;
    } casos[] = {
        {"sem sequência",
         [](ProcessoTest& t) {
             t.f("SEQUENCIA").setNull();
             t.f("ID_PROCESSO").setNull();
         },
         "Atenção! É obrigatório informar uma sequência!", "SEQUENCIA"},
        {"sem processo", [](ProcessoTest& t) { t.f("AGRUPAR").setNull(); },
         "Atenção! É obrigatório informar um Processo!", "ID_PROCESSO"},
        {"sem agrupar",
         [](ProcessoTest& t) {
             t.f("ID_PROCESSO").setValue(4);
             t.f("AGRUPAR").setNull();
         },
         "Atenção! O campo Agrupar deve ser preenchido!", "AGRUPAR"},
        {"processo repetido", [](ProcessoTest& t) { t.f("ID_PROCESSO").setValue(2); },
         "Atenção! Este processo já está cadastrado para esta linha de produção!", "ID_PROCESSO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ProcessosLinha& pl = processos(1);
        pl.Q_LinhaProcesso.insert();
        // The change is made after the insert, so it acts on the defaults the insert has just
        // filled in.
        c.muda(*this);
        const Recusa r = recusaDe([&] { pl.Q_LinhaProcesso.post(); });
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.campo, QString::fromLatin1(c.campo));
        EXPECT_EQ(r.forma, MessageStyle::Warning);
        EXPECT_EQ(pl.Q_LinhaProcesso.state(), DataSetState::Insert);  // the typed values stay
        pl.Q_LinhaProcesso.cancel();
    }
    // Only the three demo steps are left, so no refused step reached the table.
    EXPECT_EQ(scalar("select count(*) from velta_pcp.linha_producao_processo where id_linha_producao = 1"),
              "3");
}

TEST_F(ProcessoTest, RepeatedProcessIsCheckedOnlyForANewStepOrAChangedProcess) {
    ProcessosLinha& pl = processos(1);
    // Changing only the sequence of step 2 (process 2) is stored at once.
    ASSERT_TRUE(pl.Q_LinhaProcesso.locate(QStringLiteral("ID_PROCESSO"), Variant(2)));
    pl.Q_LinhaProcesso.edit();
    f("SEQUENCIA").setValue(7);
    // The process is still 2, and the step's own process must not be taken for a repeat.
    pl.Q_LinhaProcesso.post();
    EXPECT_EQ(
        scalar(
            "select sequencia from velta_pcp.linha_producao_processo where id_linha_producao_processo = 2"),
        "7");
    // Changing its process to one the line has is refused; to a free one is stored.
    pl.Q_LinhaProcesso.edit();
    f("ID_PROCESSO").setValue(3);
    EXPECT_EQ(recusaDe([&] { pl.Q_LinhaProcesso.post(); }).campo, QStringLiteral("ID_PROCESSO"));
    // The refusal leaves the row in edit state, so the process can be corrected and posted without
    // another edit.
    f("ID_PROCESSO").setValue(6);
    pl.Q_LinhaProcesso.post();
    EXPECT_EQ(
        scalar(
            "select id_processo from velta_pcp.linha_producao_processo where id_linha_producao_processo = 2"),
        "6");
}

// Case is ignored and the whole prefix is needed: "Automática" and "automático" give A, while
// "AUTO" is one letter short and gives M, as do an empty text and any other word.
TEST_F(ProcessoTest, WeighingIsAutomaticExactlyForTextsStartingWithAutom) {
    const struct {
        const char* entrada;
        const char* saida;
        const char* gravado;
    } casos[] = {{"AUTOMÁTICA", "MANUAL", "A|M"},
                 {"Automática", "automático", "A|A"},
                 {"MANUAL", "AUTO", "M|M"},
                 {"", "Qualquer", "M|M"}};
    int processo = 4;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        ProcessosLinha& pl = processos(1);
        pl.Q_LinhaProcesso.insert();
        f("ID_PROCESSO").setValue(processo++);
        f("DESCRICAO_ENTRADA").setValue(QString::fromUtf8(c.entrada));
        f("DESCRICAO_SAIDA").setValue(QString::fromUtf8(c.saida));
        pl.Q_LinhaProcesso.post();
        EXPECT_EQ(
            scalar("select pesagem_entrada || '|' || pesagem_saida from velta_pcp.linha_producao_processo"
                   " where id_linha_producao_processo = " +
                   pl.Q_LinhaProcesso.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO_PROCESSO"))
                       .asString()
                       .toStdString()),
            c.gravado);
    }
}

// Follows one step through its stations and their products. The parts build on each other: the
// second exit station stored halfway is still there when the products are linked and counted.
TEST_F(ProcessoTest, StationsAndProductsOfAStep) {
    // Step 20 of line 2: stations 1 and 2 on entry, station 1 on exit with three products.
    ProcessosLinha& pl = processos(2);
    ASSERT_EQ(pl.Q_LinhaProcesso.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO_PROCESSO")).asFloat(), 20);
    EXPECT_EQ(pl.Q_TerminaisEntrada.recordCount(), 2);
    EXPECT_EQ(pl.Q_TerminaisSaida.recordCount(), 1);
    pl.Q_LinhaProcesso.next();  // the stations follow the current step
    EXPECT_EQ(pl.Q_TerminaisEntrada.recordCount(), 1);
    EXPECT_EQ(pl.Q_TerminaisEntrada.fieldByName(QStringLiteral("NOME_ALIAS")).asString(),
              QStringLiteral("Balança Embalagem"));
    // Goes back to step 20 before the stations are opened, because TerminaisProcesso works on the
    // current step of this query.
    pl.Q_LinhaProcesso.first();

    TerminaisProcesso t(base, pl.Q_LinhaProcesso);
    t.abrir(QStringLiteral("S"));
    ASSERT_EQ(t.Q_Terminais.recordCount(), 1);
    EXPECT_EQ(t.Q_Terminais.fieldByName(QStringLiteral("QUANTIDADE_PRODUTOS")).asInteger(), 3);

    // Station 2, used on the entry side, can still be added on the exit side; station 1 cannot.
    t.Q_Terminais.insert();
    EXPECT_EQ(t.Q_Terminais.fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("S"));
    EXPECT_EQ(t.Q_Terminais.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO_PROCESSO")).asFloat(), 20);
    ProdutosTerminal prod(base, t.Q_Terminais);
    // Holds the last accepted station between calls of terminalExit. A refusal leaves it at 0 and
    // an accepted station sets it to 2, so the next call can tell that nothing has changed.
    double old = 0;
    t.Q_Terminais.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA")).setValue(1);
    auto r = prod.terminalExit(old);
    // Stops the test if there is no refusal, since the next line reads through r.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem,
              QStringLiteral("Estação não cadastrada no Sistema ou já cadastrada para este processo!"));
    EXPECT_EQ(old, 0);
    t.Q_Terminais.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA")).setValue(2);
    EXPECT_FALSE(prod.terminalExit(old));
    EXPECT_EQ(old, 2);
    EXPECT_EQ(t.Q_Terminais.fieldByName(QStringLiteral("ESTACAO")).asString(), QStringLiteral("ESTACAO02"));
    // Leaving again without a change checks nothing; 0 clears the names.
    EXPECT_FALSE(prod.terminalExit(old));
    t.Q_Terminais.post();
    // The demo station and the one just added. The filter on tipo leaves out the two entry
    // stations of the same step.
    EXPECT_EQ(scalar("select count(*) from velta_pcp.linha_producao_proc_terminal"
                     " where id_linha_producao_processo = 20 and tipo = 'S'"),
              "2");
    // The station lookup lists the stations this step's exit side does not use yet, the side
    // and step bound.
    const LookupRequest lk = prod.pesquisaTerminal();
    std::vector<std::string> livres;
    data::withQuery(base, lk.sql, lk.params, [&](data::Query& q) {
        for (q.first(); !q.eof(); q.next()) {
            livres.push_back(q.field(0).asString().toStdString());
        }
    });
    EXPECT_EQ(std::find(livres.begin(), livres.end(), "1"), livres.end());
    EXPECT_NE(std::find(livres.begin(), livres.end(), "3"), livres.end());

    // Products: linked at once; the lookup offers only those not linked yet.
    ASSERT_TRUE(t.Q_Terminais.locate(QStringLiteral("ID_LINHA_PRODUCAO_PROC_TERM"), Variant(22)));
    prod.abrir();
    EXPECT_EQ(prod.Q_Produto.recordCount(), 3);
    prod.incluirProduto(QStringLiteral("200100"));
    // The count rises without another abrir, so incluirProduto has to refresh the list itself.
    EXPECT_EQ(prod.Q_Produto.recordCount(), 4);
    const LookupRequest pp = prod.pesquisaProduto();
    // The lookup's statement is wrapped in a count and keeps its own parameters, so it runs as the
    // lookup would.
    EXPECT_EQ(data::queryValue(
                  base, QStringLiteral("select count(*) from (") + pp.sql + QStringLiteral(") t"), pp.params)
                  .toInt(),
              3);  // seven products, four linked
    // The product count is a column of the station query and changes only when that is read again.
    // The 4 belongs to station 22, so reabrir has to leave that row current.
    t.reabrir();
    EXPECT_EQ(t.Q_Terminais.fieldByName(QStringLiteral("QUANTIDADE_PRODUTOS")).asInteger(), 4);
    prod.abrir();
    // Removes the current product, which takes the station from four back to three.
    prod.excluirProduto();
    EXPECT_EQ(scalar("select count(*) from velta_pcp.linha_proc_terminal_produto where "
                     "id_linha_producao_proc_term = 22"),
              "3");
}

// Checks both levels: deleting a station takes its products, and deleting a step takes its
// stations and their products.
TEST_F(ProcessoTest, DeletingAStationOrAStepTakesWhatHangsUnderItAlong) {
    ProcessosLinha& pl = processos(2);
    TerminaisProcesso t(base, pl.Q_LinhaProcesso);
    t.abrir(QStringLiteral("S"));
    t.excluir();  // station 22 and its three products
    EXPECT_EQ(scalar("select count(*) from velta_pcp.linha_proc_terminal_produto where "
                     "id_linha_producao_proc_term = 22"),
              "0");
    // The two entry stations of step 20 remain, so deleting on the exit side has not touched the
    // other side.
    EXPECT_EQ(scalar("select count(*) from velta_pcp.linha_producao_proc_terminal where "
                     "id_linha_producao_processo = 20"),
              "2");
    pl.Q_LinhaProcesso.next();  // step 21: two stations, one product
    pl.Q_LinhaProcesso.remove();
    EXPECT_EQ(scalar("select count(*) from velta_pcp.linha_producao_proc_terminal where "
                     "id_linha_producao_processo = 21"),
              "0");
    // Station 24 belonged to step 21. Its products hang two levels below the deleted step, so they
    // are checked separately from the stations.
    EXPECT_EQ(scalar("select count(*) from velta_pcp.linha_proc_terminal_produto where "
                     "id_linha_producao_proc_term = 24"),
              "0");
    EXPECT_EQ(scalar("select count(*) from velta_pcp.linha_producao_processo where id_linha_producao = 2"),
              "2");
}

}  // namespace
}  // namespace velta::production_line::test
