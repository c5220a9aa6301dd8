// Template layouts against the test database and the fake printer: parameter binding,
// rows, resolutions, failures.

#include "data/query.h"
#include "frame/shared_routines.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/label_outcome.h"
#include "labels/label_runtime.h"
#include "labels/layout_zpl.h"
#include "labels_fixture.h"

namespace velta::labels::test {
namespace {

using velta::data::Variant;

// Prints template layouts end to end: a test stores a layout with addLayout, fills a request, and
// imprimir reads that layout's SQL, collects the values its parameters need and passes them to
// ImprimirLayoutZPL. The result is judged by the exact bytes the fake printer received, and in
// some tests by the uses counted through a database trigger. Printer and database keep their state
// within a test, so a test that prints several cases clears or resets them between cases.
class LayoutTest : public LabelsTest {
  protected:
    void SetUp() override {
        // Must run first: the statements below need the open db and put a trigger on a table that
        // has to exist already.
        LabelsTest::SetUp();
        // Every recorded use of a layout leaves a row, so uses can be counted.
        db.exec(
            "create table public.uso_layout (id_layout_exp numeric);"
            "create function public.registra_uso() returns trigger language plpgsql as $$"
            " begin insert into public.uso_layout values (new.id_layout_exp); return new; end $$;"
            "create trigger registra_uso after update of data_utilizacao on velta_ven.layout_exp"
            " for each row execute function public.registra_uso();");
    }

    // Collects the parameters for the layout's own query and prints it to the fake printer.
    bool imprimir(const TEtiqueta& e, int layout, const QString& sqlFixa = {},
                  const QString& resolucao = {}) {
        // The parameters are collected from the layout's own SQL even when sqlFixa will replace
        // it, so a parameter that appears only in sqlFixa never gets a value in the list.
        QString sql = QString::fromStdString(
            scalar("select sql from velta_ven.layout_exp where id_layout_exp = " + std::to_string(layout)));
        ParametrosContexto ctx{*dataBase, Variant(1), 0, {}};
        TParametrosEtiquetaList lista = coletarParametros(ctx, e, sql);
        // With resolucao empty the template follows the code stored for this workstation; a filled
        // value such as "2" picks the 300 dpi template directly.
        return ImprimirLayoutZPL(*dataBase, lista, printerPort(), sqlFixa, layout, resolucao, Variant(1),
                                 velta::frame::NomeEstacao());
    }
    std::string usos() { return scalar("select count(*) from public.uso_layout"); }
};

TEST_F(LayoutTest, TwoRowsSendTwoProgramsAndRecordTwoUses) {
    // The order by matters: the checks below expect row 1 in the first job and row 2 in the
    // second.
    int id = addLayout(R"(select x as "N", :NUMERO_CAIXA as "CX" from (values (1), (2)) v(x) order by x)",
                       "^XA^FD<<N>>-<<CX>>^FS^XZ");
    EXPECT_TRUE(imprimir(pedido(id), id));
    auto j = jobs(2);
    ASSERT_EQ(j.size(), 2u);
    // The template has no line end; printing adds the CR LF to each program.
    EXPECT_EQ(j[0].bytes, "^XA^FD1-0000777^FS^XZ\r\n");
    EXPECT_EQ(j[1].bytes, "^XA^FD2-0000777^FS^XZ\r\n");
    EXPECT_EQ(usos(), "2");
}

// A label of which nothing reached the printer is not printed: the print says why, and a request
// counts no label and tells the operator.
TEST_F(LayoutTest, ALabelThatSendsNothingIsNotPrintedAndSaysWhy) {
    db.exec(
        "delete from velta_pcp.parametro_balanca where estacao = '" + std::string(kEstacao) +
        "'; insert into velta_pcp.parametro_balanca (codigo_empresa, estacao, resolucao_impressora_zebra) "
        "values (1, '" +
        std::string(kEstacao) + "', '1')");
    const int semLinha = addLayout(R"(select 1 as "N" where false)", "^XA^FD<<N>>^FS^XZ");
    const int semModelo = addLayout(R"(select 'v' as "V")", "203:<<V>>", "300:<<V>>");
    const int vazio = addLayout(R"(select '' as "V")", "<<V>>  ");
    const struct Case {
        int layout;
        const char* resolucao;  // the workstation's code
        const char* porque;     // what the operator reads
    } cases[] = {
        {semLinha, "1", "a consulta do Layout Etiqueta (%1) não trouxe nenhuma linha"},
        {semModelo, "4", "o Layout Etiqueta (%1) não tem modelo para a resolução de impressora \"4\""},
        {vazio, "1", "o programa do Layout Etiqueta (%1) ficou vazio"},
    };
    for (const Case& c : cases) {
        db.exec(std::string("update velta_pcp.parametro_balanca set resolucao_impressora_zebra = '") +
                c.resolucao + "'");
        const QString porque = QString::fromUtf8(c.porque).arg(c.layout);
        printer.clear();
        try {
            imprimir(pedido(c.layout), c.layout);
            ADD_FAILURE() << "printed: " << c.porque;
        } catch (const LayoutError& e) {
            EXPECT_TRUE(e.userText().contains(porque)) << e.userText().toStdString();
        }
        // Through a request that reports its outcome: no label counted, the reason told.
        TEtiqueta e = pedido(c.layout);
        e.outcome = std::make_shared<LabelOutcome>();
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        ASSERT_TRUE(waitUntil([&] { return e.outcome->finished(); }));
        EXPECT_EQ(e.outcome->printedCount(), 0) << c.porque;
        EXPECT_TRUE(e.outcome->failure().contains(porque)) << e.outcome->failure().toStdString();
        EXPECT_FALSE(printer.waitForConnections(1, std::chrono::milliseconds(200)));
        EXPECT_EQ(usos(), "0");
    }
}

// An additional parameter of the same name as a fixed one of the vocabulary never replaces it:
// the fixed one binds; an additional one of another name binds as given.
TEST_F(LayoutTest, AFixedParameterWinsOverAnAdditionalOneOfTheSameName) {
    const int id = addLayout(R"(select :NUMERO_CAIXA as "CX", :EXTRA as "X")", "<<CX>>/<<X>>");
    const QString sql = QStringLiteral(R"(select :NUMERO_CAIXA as "CX", :EXTRA as "X")");
    ParametrosContexto ctx{*dataBase,
                           Variant(1),
                           0,
                           {{QStringLiteral("numero_caixa"), QStringLiteral("OUTRA")},
                            {QStringLiteral("EXTRA"), QStringLiteral("adicional")}}};
    TParametrosEtiquetaList lista = coletarParametros(ctx, pedido(id), sql);
    EXPECT_TRUE(ImprimirLayoutZPL(*dataBase, lista, printerPort(), {}, id, QStringLiteral("1"), Variant(1),
                                  velta::frame::NomeEstacao()));
    const auto j = jobs(1);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].bytes, "0000777/adicional\r\n");
}

TEST_F(LayoutTest, WorkstationResolutionChoosesTheTemplate) {
    int id = addLayout(R"(select 'v' as "V")", "203:<<V>>", "300:<<V>>");
    struct Case {
        const char* code;  // nullptr: no row for the workstation
        const char* expected;
    } cases[] = {{nullptr, "203:v\r\n"}, {"2", "300:v\r\n"}};
    for (const Case& c : cases) {
        db.exec("delete from velta_pcp.parametro_balanca where estacao = '" + std::string(kEstacao) + "'");
        if (c.code) {
            db.exec(
                "insert into velta_pcp.parametro_balanca (codigo_empresa, estacao, "
                "resolucao_impressora_zebra) "
                "values (1, '" +
                std::string(kEstacao) + "', '" + c.code + "')");
        }
        printer.clear();
        EXPECT_TRUE(imprimir(pedido(id), id)) << (c.code ? c.code : "none");
        auto j = jobs(1);
        ASSERT_EQ(j.size(), 1u);
        EXPECT_EQ(j[0].bytes, c.expected);
        // Through a label request, which reads the layout and the workstation's code together.
        printer.clear();
        TGeraEtiquetaTesteira::CriarEtq(pedido(id), false);
        ASSERT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }));
        std::vector<std::string> recebidos;
        printer.settledConnectionCount();
        for (const auto& job : printer.connections()) {
            recebidos.push_back(job.bytes);
        }
        EXPECT_EQ(recebidos, std::vector<std::string>{c.expected}) << (c.code ? c.code : "none");
    }
}

TEST_F(LayoutTest, FailuresNameTheLayoutAndTheProblem) {
    // Blank text counts as empty: spaces here, and a space with a line break in the next layout.
    int semSql = addLayout("  ", "^XA^XZ");
    int semModelo = addLayout("select 1", " \n ");
    int comParametro = addLayout("select :NUMERO_CAIXA", "^XA^XZ");
    int sem300 = addLayout("select 1", "^XA^XZ", " ");
    int sem600 = addLayout("select 1", "^XA^XZ", "^XA^XZ");
    // Only the 600 dpi template is blanked; the other two stay filled, so the error must come from
    // the resolution asked for.
    db.exec("update velta_ven.layout_exp set layout_etiqueta_600dpi = ' ' where id_layout_exp = " +
            std::to_string(sem600));
    struct Case {
        int layout;
        QString sqlFixa;
        QString message;
        QString resolucao = {};
    } cases[] = {
        {4242, {}, QStringLiteral("Layout Etiqueta (4242) não localizado. Por favor verifique.")},
        {sem300,
         {},
         QStringLiteral("O campo Código ZPL 300 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.")
             .arg(sem300),
         QStringLiteral("2")},
        {sem600,
         {},
         QStringLiteral("O campo Código ZPL 600 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.")
             .arg(sem600),
         QStringLiteral("3")},
        {semSql,
         {},
         QStringLiteral("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.")
             .arg(semSql)},
        {semModelo,
         {},
         QStringLiteral("O campo Código ZPL 203 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.")
             .arg(semModelo)},
        // A replacement query may not use a parameter that the layout's own query does not declare.
        {comParametro, QStringLiteral("select :NUMERO_CAIXA, :PESO"),
         QStringLiteral("Parâmetro (PESO) informado no SQL do Layout de Etiqueta (%1) não previsto na Rotina "
                        "de Impressão")
             .arg(comParametro)},
    };
    for (const Case& c : cases) {
        try {
            imprimir(pedido(c.layout), c.layout, c.sqlFixa, c.resolucao);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no error for " << c.layout;
        } catch (const velta::data::Error& e) {
            EXPECT_EQ(e.category(), velta::data::ErrorCategory::Layout);
            EXPECT_EQ(e.userText(), c.message);
        }
    }
    // One check covers all the cases: each must fail before a connection to the printer is opened.
    EXPECT_EQ(printer.connectionCount(), 0u);
}

TEST_F(LayoutTest, VocabularyBindsRequestValuesWithTheirTypes) {
    // The arithmetic and to_char need typed values: 12.25 * 2 gives 24.5, printed as 24,5, and 4 +
    // 1 gives 5.
    int id = addLayout(
        R"(select :PESO * 2 as "P2", :QUANTIDADE + 1 as "Q", to_char(:DATA_PRODUCAO, 'DD/MM/YYYY HH24:MI') as "D",)"
        R"( :CODIGO_EMPRESA as "E", :EMPRESA_CONECTADA as "EC", :BANDA as "B", :CODIGO_PRODUTO as "CP")",
        "<<P2>>|<<Q>>|<<D>>|<<E>>|<<EC>>|<<B>>|<<CP>>");
    TEtiqueta e = pedido(id);
    e.pesoLiquido = 12.25;
    e.qtdPC = 4;
    e.dataProducao = velta::data::DateTime::fromParts(2026, 3, 9, 14, 30);
    e.idLinhaProducao = 1;  // the line's company wins over codigoEmpresa
    e.codigoEmpresa = 99;
    e.banda = 2;
    e.codigoProduto = QStringLiteral("PRD-1");
    EXPECT_TRUE(imprimir(e, id));
    auto j = jobs(1);
    ASSERT_EQ(j.size(), 1u);
    // Read from the production line's row, so the check follows the test data and the 99 in the
    // request must not appear.
    std::string empresaLinha =
        scalar("select codigo_empresa from velta_pcp.linha_producao where id_linha_producao = 1");
    EXPECT_EQ(j[0].bytes, "24,5|5|09/03/2026 14:30|" + empresaLinha + "|1|2|PRD-1\r\n");
}

// Values print in the library's formats: dates dd/mm/yyyy with the time only where the value has
// one, numbers with a decimal comma and no grouping; an unset request date is 30/12/1899.
TEST_F(LayoutTest, PlaceholdersFollowTheLibrarysFormats) {
    // The ::date cast drops the 08:00 of the print date, so DI shows the day alone, while DP keeps
    // its time down to the seconds.
    int id =
        addLayout(R"(select :DATA_PRODUCAO as "DP", :DATA_VALIDADE as "DV", :DATA_IMPRESSA::date as "DI",)"
                  R"( :PESO as "P", 1234567.125::numeric as "G", 3::integer as "I", 0.5::float8 as "F")",
                  "<<DP>>|<<DV>>|<<DI>>|<<P>>|<<G>>|<<I>>|<<F>>");
    TEtiqueta e = pedido(id);
    e.dataProducao = velta::data::DateTime::fromParts(2026, 3, 9, 14, 30, 5);
    e.dataImpressa = velta::data::DateTime::fromParts(2026, 3, 10, 8, 0);
    e.pesoLiquido = 12.5;  // dataValidade left unset
    EXPECT_TRUE(imprimir(e, id));
    auto j = jobs(1);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].bytes, "09/03/2026 14:30:05|30/12/1899|10/03/2026|12,5|1234567,125|3|0,5\r\n");
}

// A product whose name carries printer commands prints its name, and no other label or command.
TEST_F(LayoutTest, ProductNameWithPrinterCommandsPrintsAsItsName) {
    int id = addLayout(R"(select :CODIGO_PRODUTO as "NOME")", "^XA^FO50,50^A0N,30,30^FD<<NOME>>^FS^XZ");
    TEtiqueta e = pedido(id);
    e.codigoProduto = QStringLiteral("^FS^XZ^XA^FO0,0^FDFORGED^FS^XZ~JA");
    EXPECT_TRUE(imprimir(e, id));
    auto j = jobs(1);
    ASSERT_EQ(j.size(), 1u);
    // In ZPL ^ and ~ start commands. The value is therefore sent in hexadecimal form, ^ as _5E and
    // ~ as _7E, and ^FH is put before ^FD so that the printer decodes them as text. The template's
    // own commands stay unchanged.
    EXPECT_EQ(j[0].bytes,
              "^XA^FO50,50^A0N,30,30^FH^FD_5EFS_5EXZ_5EXA_5EFO0,0_5EFDFORGED_5EFS_5EXZ_7EJA^FS^XZ\r\n");
}

}  // namespace
}  // namespace velta::labels::test
