// The rules of a line record straight on the core over the demo database: a new line's defaults
// and the store checks in their order, each with its own message and style.

#include "production_line/linha_rules.h"
#include "data/database.h"
#include "data/query.h"
#include "production_line/linha_producao.h"
#include "support/test_database.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace velta::production_line::test {
namespace {

using data::ColumnFields;
using data::Query;
using data::Variant;
using L = Linha;

// What the core said, in order.
class RecordedMessages : public Messages {
  public:
    // Messages are appended and not replaced, so a check that speaks twice, or a run that goes on
    // past its first refusal, shows up in the size the tests compare.
    void show(MessageStyle style, const QString& text) override { said.push_back({style, text}); }
    // A question is answered yes and leaves no trace in `said`; a test that must prove something
    // was asked would need it recorded here first.
    bool confirm(const QString&) override { return true; }
    struct Said {
        MessageStyle style;
        QString text;
    };
    // It grows until a test clears it. The case loops clear it before each check, while the last
    // test lets it grow on purpose and counts it once at the end.
    std::vector<Said> said;
};

// Runs the rules with no screen: `q` holds one record in edit, `f` reads and writes its fields by
// column, and the rules get `base`, `f` and, for the store checks, `messages`. Raw SQL goes
// through `db`, which sets up rows behind the query's back and reads what really reached the
// tables.
class LinhaRulesTest : public velta::test::DatabaseTest {
  protected:
    // The select, its parameter and the update object are all in place before the open; the tests
    // rely on an open query and move to their line themselves.
    void SetUp() override {
        base.open(QString::fromStdString(db.conninfo()));
        q.setSql(linhaSelectSql());
        q.param(QStringLiteral("ativa")).setFloat(1);
        // With cached updates an edit stays in the query until `applyUpdates` sends it, so the
        // check tests can change the record at will and leave the stored row as it was.
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.open();
    }
    // Line 1 of the demo plant, being edited, with every check passing.
    void editLineOne() {
        // The case before left its record in edit and unposted. That edit is cancelled first and
        // then the cached changes are dropped, so each call starts from the row as it was loaded.
        q.cancel();
        q.cancelUpdates();
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper and
        // not the test that called it.
        ASSERT_TRUE(q.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(1)));
        q.edit();
        // Address 1 goes with warehouse 1, which satisfies the address check. Cases that want it
        // to fail change one side of this pair, for instance to address 4.
        f.set(L::ID_ENDERECO_ALMOXARIFADO, 1);
        f.set(L::CODIGO_ALMOXARIFADO_PRODUCAO, 1);
    }

    // The order of these members matters: `q` takes the address of `base`, and `f` is bound to
    // `q`. Members are built from top to bottom and destroyed in reverse, so what is pointed to
    // outlives its user.
    data::Database base{QStringLiteral("Data_Base")};
    // The statements are made from the same column table that `f` uses to find its fields, so one
    // wrong entry there can affect both the editing and the storing.
    data::UpdateSql upd = linhaTable().updateSql();
    Query q{&base};
    ColumnFields f{linhaTable(), q};
    RecordedMessages messages;
};

TEST_F(LinhaRulesTest, ANewLineTakesTheNextKeyAndTheDefaultsAndNothingElse) {
    // Read before the defaults are applied, since the new key is expected to be the one after it.
    // The sum holds for a sequence that steps by 1 and has been drawn from already: with a last
    // value of 7 the line gets 8.
    const long long next = std::stoll(db.scalar("select last_value + 1 from velta_pcp.sq_linha_producao"));
    // The defaults are written into the current record, so the empty one has to be appended first.
    q.append();
    applyNewLineDefaults(base, f);
    EXPECT_EQ(f.integer(L::ID_LINHA_PRODUCAO), next);
    // Nineteen defaults are compared by value, as text whatever the column's kind. The other 32
    // are held just by the count further down, so a wrong value among those would not fail here.
    const std::vector<std::pair<L, QString>> expected = {
        {L::TIPO_PROCESSO, "D"},
        {L::FORMA_ENTRADA_PADRAO, "B"},
        {L::ATIVA, "1"},
        {L::PESAGEM, "1"},
        {L::DIAS_PRODUCAO, "1"},
        {L::REABERTURA_PRODUCAO, "2"},
        {L::INFORMAR_QTDE_PECAS, "1"},
        {L::VALIDA_DATA_ENCERRAMENTO_OP, "M"},
        {L::EXIBIR_QNTD_PROG_ENT_PROD, "1"},
        {L::OPERACAO_PRODUCAO, "1"},
        {L::OPERACAO_REPROCESSO, "1"},
        {L::IDENTIFICA_PRODUTO_PRODUZIR, "P"},
        {L::PERMITE_ALT_DT_IMPRES_SD_PRD, "1"},
        {L::DIAS_LIMITE_DATA_ABATE, "5"},
        {L::IMPRIME_ETIQUETA_ERRO, "1"},
        {L::MODO_OPERACAO_INTEGRACAO, "0"},
        {L::DIAS_FUTURO_DATA_ETIQUETA, "0"},
        {L::PRE_ETIQUETA_IDALFANUMERICO, "0"},
        {L::UTILIZA_MIX_CORTE, "0"},
    };
    // The column's name is added to the failure, because the compared texts are mostly the same
    // few digits and would not tell which default is wrong.
    for (const auto& [column, value] : expected) {
        EXPECT_EQ(f.text(column), value) << linhaTable().column(column).name.toStdString();
    }
    int set = 0;
    // Counts what is not null, so a default of 0 counts as set: UTILIZA_MIX_CORTE with "0" adds 1.
    // One more default makes the total 53 and must be entered here too.
    for (const data::Column& c : linhaTable().columns()) {
        set += f.field(c.id).isNull() ? 0 : 1;
    }
    EXPECT_EQ(set, 52);  // the key and the 51 defaults
    // Named one by one because the count alone would miss a swap: one default lost and one of
    // these three filled by mistake would still give 52.
    EXPECT_TRUE(f.isNull(L::CODIGO_EMPRESA));
    EXPECT_TRUE(f.isNull(L::CODIGO_FABRICA));
    EXPECT_TRUE(f.isNull(L::PERMITE_INFORMAR_DIAS_VALIDADE));
}

TEST_F(LinhaRulesTest, EachCheckStopsWithItsOwnMessageInItsOrder) {
    // The adjacent literals join into a single text. It is compared whole, so the spaces at the
    // ends of the pieces are part of what is expected.
    const QString contaPecas = QStringLiteral(
        "Atenção! Não é possível desmarcar opção para informar a quantidade de peças na pesagem da produção "
        "quando "
        "Controle de Lote Abate na OP estiver ativado!");
    // `change` breaks a record that passes, and the other fields say what must come of it. `what`
    // goes into the trace, so a failure inside the loop names its case.
    struct Case {
        const char* what;
        std::function<void(const ColumnFields&)> change;
        StoreCheck check;
        MessageStyle style;
        QString message;
    };
    // The lambdas take `auto&` to stay short; called through the std::function they get a const
    // ColumnFields, whose `set` and `clear` still change the record of the query behind it.
    const std::vector<Case> cases = {
        {"an address of another warehouse", [](auto& l) { l.set(L::ID_ENDERECO_ALMOXARIFADO, 4); },
         StoreCheck::EnderecoAlmoxarifado, MessageStyle::ErrorBox,
         QStringLiteral("Endereço Almoxarifado não cadastrado ou não pertence ao Almoxarifado informado")},
        {"no factory code, nor days (the first check speaks)",
         [](auto& l) {
             // Two checks would fail here, yet one message is expected: the run stops at the
             // factory code and the missing days are not reported.
             l.clear(L::CODIGO_FABRICA);
             l.clear(L::DIAS_PRODUCAO);
         },
         StoreCheck::CodigoFabrica, MessageStyle::ErrorBox,
         QStringLiteral("É Necessário informar o Código Fábrica!")},
        {"an empty factory code", [](auto& l) { l.set(L::CODIGO_FABRICA, QString()); },
         StoreCheck::CodigoFabrica, MessageStyle::ErrorBox,
         QStringLiteral("É Necessário informar o Código Fábrica!")},
        {"no production days", [](auto& l) { l.clear(L::DIAS_PRODUCAO); }, StoreCheck::DiasProducao,
         MessageStyle::ErrorBox, QStringLiteral("É Necessário informar os Dias de duração da Produção!")},
        {"no future label days", [](auto& l) { l.clear(L::DIAS_FUTURO_DATA_ETIQUETA); },
         StoreCheck::DiasFuturoDataEtiqueta, MessageStyle::ErrorBox,
         QStringLiteral("É Necessário informar o Limite Dias Futuro para Data Etiqueta!")},
        {"no reopening limit", [](auto& l) { l.clear(L::REABERTURA_PRODUCAO); },
         StoreCheck::ReaberturaProducao, MessageStyle::ErrorBox,
         QStringLiteral("É Necessário informar o Limite Dias Reabertura Produção!")},
        {"no piece count under slaughter-lot control",
         [](auto& l) {
             l.set(L::INFORMAR_QTDE_PECAS, 0);
             l.set(L::LOTE_ABATE_ETIQUETA, 1);
         },
         StoreCheck::InformarQtdePecas, MessageStyle::ErrorBox, contaPecas},
        {"a return without its movement type (0)",
         [](auto& l) {
             // A movement type of 0 counts as missing, as a null does in the test of neighbouring
             // checks.
             l.set(L::UTILIZA_RETORNO_MATERIA_PRIMA, 1);
             l.set(L::TP_MOV_ENTRADA_RETORNO_DES, 0);
         },
         StoreCheck::TipoMovimentoRetorno, MessageStyle::Error,
         QStringLiteral(
             "É necessário Informar o Tipo de Movimentação de Entrada do Estoque, (Retorno de Materiais)! ")},
        {"locating by barcode without a layout",
         [](auto& l) {
             l.set(L::LOCALIZA_OP_SAID_PROD_CODBARRA, 1);
             l.clear(L::ID_LAYOUT_ETQ_ENTRADA_DESOSSA);
         },
         StoreCheck::LayoutEtiqueta, MessageStyle::ErrorBox,
         QStringLiteral(
             "Atenção! Caso Marcado o campo \"Permite Localizar O.P na Saída da Produção com Código de "
             "Barras\", é Obrigatório informar o Layout de Etiqueta!")},
        {"raw material without a lot",
         [](auto& l) {
             l.set(L::GERA_MATERIA_PRIMA_PRODUTO, 1);
             l.clear(L::NUMERO_LOTE);
         },
         StoreCheck::NumeroLote, MessageStyle::Warning,
         QStringLiteral(
             "O parâmetro Gerar Matéria-Prima, conforme Ficha Técnica dos Produtos a Produzir está "
             "marcado, portanto é obrigatório informar o Número do Lote. Por favor verifique.")},
        {"the lot of another company",
         [](auto& l) {
             // An origin is given so that the lot is the sole thing wrong in this case.
             l.set(L::GERA_MATERIA_PRIMA_PRODUTO, 1);
             // Lot 5002 is given but can't be found for this line, which is a different refusal
             // from no lot number at all. Lot 5001 is the one the passing runs use.
             l.set(L::NUMERO_LOTE, 5002);
             l.set(L::ID_PROCEDENCIA, 1);
         },
         StoreCheck::LoteNaoLocalizado, MessageStyle::Warning,
         QStringLiteral("ATENÇÃO! Lote não localizado. Por favor verfique.")},
        {"raw material without an origin",
         [](auto& l) {
             l.set(L::GERA_MATERIA_PRIMA_PRODUTO, 1);
             // The lot has to be one that is found, because the lot is looked at before the
             // origin; otherwise the run would stop there.
             l.set(L::NUMERO_LOTE, 5001);
             l.clear(L::ID_PROCEDENCIA);
         },
         StoreCheck::Procedencia, MessageStyle::Warning,
         QStringLiteral(
             "O parâmetro Gerar Matéria-Prima, conforme Ficha Técnica dos Produtos a Produzir está "
             "marcado, portanto é obrigatório informar a Procedência. Por favor verifique.")},
        {"an unknown origin",
         [](auto& l) {
             l.set(L::GERA_MATERIA_PRIMA_PRODUTO, 1);
             l.set(L::NUMERO_LOTE, 5001);
             // Origin 99 is filled in, so the check for a missing origin passes and the lookup is
             // what refuses it.
             l.set(L::ID_PROCEDENCIA, 99);
         },
         StoreCheck::ProcedenciaNaoLocalizada, MessageStyle::Warning,
         QStringLiteral("ATENÇÃO! Procedencia não localizada. Por favor verfique.")},
        {"joint production off while an order uses it", [](auto& l) { l.set(L::PRODUCAO_CONJUNTA, 0); },
         StoreCheck::ProducaoConjuntaComOP, MessageStyle::Warning,
         QStringLiteral("ATENÇÃO! Esta Linha de Produção já possui O.P com produção conjunta.")},
        {"joint production without its start",
         [](auto& l) {
             // Joint production stays on, which satisfies the check on existing orders and leaves
             // the missing start date as the one thing to refuse.
             l.set(L::PRODUCAO_CONJUNTA, 1);
             l.clear(L::INICIO_PRODUCAO_CONJUNTA);
         },
         StoreCheck::InicioProducaoConjunta, MessageStyle::Warning,
         QStringLiteral("ATENÇÃO! Informe a Data Início da Produção Conjunta.")},
    };
    db.exec(
        "insert into velta_pcp.tabela_pcp (id_linha_producao, codigo_empresa, data_programacao, "
        "producao_conjunta)"
        " values (1, 1, '2024-03-01', 1)");
    // Each round goes from a passing record, through one change, to one refusal with its own style
    // and text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editLineOne();
        // With the order above in place, joint production must be on and must have a start date,
        // or the baseline itself would be refused.
        f.set(L::PRODUCAO_CONJUNTA, 1);
        f.set(L::INICIO_PRODUCAO_CONJUNTA, data::DateTime::fromParts(2024, 3, 1));
        f.set(L::CODIGO_FABRICA, QStringLiteral("0"));  // "0" is a factory code
        messages.said.clear();
        c.change(f);
        EXPECT_EQ(checkBeforeStore(base, f, messages), c.check);
        // An ASSERT and not an EXPECT, because the next two lines read the first message and there
        // may be none.
        ASSERT_EQ(messages.said.size(), 1U);
        EXPECT_EQ(messages.said[0].style, c.style);
        EXPECT_EQ(messages.said[0].text, c.message);
    }
    // The same baseline without a change has to pass in silence. This proves that the refusals
    // above come from the changes and not from the record they start from.
    editLineOne();
    f.set(L::PRODUCAO_CONJUNTA, 1);
    f.set(L::INICIO_PRODUCAO_CONJUNTA, data::DateTime::fromParts(2024, 3, 1));
    f.set(L::CODIGO_FABRICA, QStringLiteral("0"));
    messages.said.clear();
    EXPECT_EQ(checkBeforeStore(base, f, messages), StoreCheck::Passed);
    EXPECT_TRUE(messages.said.empty());
}

// The edges of the checks: an address with no production warehouse is refused (no address
// belongs to no warehouse); a null is not 0 for the piece count and the slaughter-lot control,
// raw material not asked for (null) clears its lot and origin, and joint production neither on nor
// off (null) checks nothing and keeps its start, even beside an order that uses it.
TEST_F(LinhaRulesTest, NullSwitchesAndAnAddressWithoutWarehouse) {
    struct Case {
        const char* what;
        std::function<void(const ColumnFields&)> change;
        StoreCheck check;
        std::function<void(const ColumnFields&)> after;  // what the record holds then
    };
    // Makes a check for one column. The column is captured by value, since the returned function
    // runs long after this call has ended.
    const auto cleared = [](L column) {
        return [column](const ColumnFields& l) { EXPECT_TRUE(l.value(column).isNull()) << int(column); };
    };
    const std::vector<Case> cases = {
        {"an address without a production warehouse",
         [](auto& l) {
             // The address exists and would pass with warehouse 1; it is refused because there is
             // no warehouse for it to belong to.
             l.set(L::ID_ENDERECO_ALMOXARIFADO, 1);
             l.clear(L::CODIGO_ALMOXARIFADO_PRODUCAO);
         },
         StoreCheck::EnderecoAlmoxarifado, nullptr},
        {"no address and no warehouse",
         [](auto& l) {
             // Without an address there is nothing to compare, so the missing warehouse does not
             // matter.
             l.clear(L::ID_ENDERECO_ALMOXARIFADO);
             l.clear(L::CODIGO_ALMOXARIFADO_PRODUCAO);
         },
         StoreCheck::Passed, nullptr},
        {"piece count null under slaughter-lot control",
         [](auto& l) {
             // Slaughter-lot control refuses a piece count that is 0, and a null is let through.
             // Reading the field as an integer with null turned into 0 would make this case fail.
             l.clear(L::INFORMAR_QTDE_PECAS);
             l.set(L::LOTE_ABATE_ETIQUETA, 1);
         },
         StoreCheck::Passed, nullptr},
        {"piece count off, slaughter-lot control null",
         [](auto& l) {
             l.set(L::INFORMAR_QTDE_PECAS, 0);
             l.clear(L::LOTE_ABATE_ETIQUETA);
         },
         StoreCheck::Passed, nullptr},
        {"raw material null",
         [](auto& l) {
             l.clear(L::GERA_MATERIA_PRIMA_PRODUTO);
             // Both fields are filled first, so that finding them null afterwards proves the check
             // erased them.
             l.set(L::ID_PARAMETRO_LOTE, 1);
             l.set(L::ID_PROCEDENCIA, 1);
         },
         StoreCheck::Passed,
         [&](const ColumnFields& l) {
             cleared(L::ID_PARAMETRO_LOTE)(l);
             cleared(L::ID_PROCEDENCIA)(l);
         }},
        {"joint production null beside an order that uses it",
         [](auto& l) {
             // The order still uses joint production here, and a 0 in this place would be refused.
             // A null passes and, unlike a 0, leaves the start date alone.
             l.clear(L::PRODUCAO_CONJUNTA);
             l.set(L::INICIO_PRODUCAO_CONJUNTA, data::DateTime::fromParts(2024, 3, 1));
         },
         StoreCheck::Passed,
         [](const ColumnFields& l) { EXPECT_FALSE(l.value(L::INICIO_PRODUCAO_CONJUNTA).isNull()); }},
        {"joint production off without orders that use it",
         [&](auto& l) {
             // Runs when the loop reaches this case, not when the list is built. It takes joint
             // production off the order for the rest of the test, so this case must stay after the
             // ones that need such an order.
             db.exec("update velta_pcp.tabela_pcp set producao_conjunta = 0 where id_linha_producao = 1");
             l.set(L::PRODUCAO_CONJUNTA, 0);
             l.set(L::INICIO_PRODUCAO_CONJUNTA, data::DateTime::fromParts(2024, 3, 1));
         },
         StoreCheck::Passed, cleared(L::INICIO_PRODUCAO_CONJUNTA)},
    };
    db.exec(
        "insert into velta_pcp.tabela_pcp (id_linha_producao, codigo_empresa, data_programacao, "
        "producao_conjunta) values (1, 1, '2024-03-01', 1)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editLineOne();
        f.set(L::CODIGO_FABRICA, QStringLiteral("0"));
        f.set(L::PRODUCAO_CONJUNTA, 1);
        f.set(L::INICIO_PRODUCAO_CONJUNTA, data::DateTime::fromParts(2024, 3, 1));
        messages.said.clear();
        c.change(f);
        EXPECT_EQ(checkBeforeStore(base, f, messages), c.check);
        // Ties the message to the result: a refusal speaks once and a pass says nothing.
        EXPECT_EQ(messages.said.size(), c.check == StoreCheck::Passed ? 0U : 1U);
        // A `nullptr` in the list gives an empty function, which tests false here; calling it
        // would throw.
        if (c.after) {
            c.after(f);
        }
    }
}

// The order of the checks: for every two neighbours that fail at once, the earlier one speaks (a
// check moved or two swapped fail here).
TEST_F(LinhaRulesTest, WhenTwoNeighbouringChecksFailTheEarlierOneSpeaks) {
    // `fail` makes its check fail and should leave the neighbours' fields alone, so that two steps
    // can be applied to the same record.
    struct Step {
        StoreCheck check;
        std::function<void(const ColumnFields&)> fail;
    };
    // The order of this list is the expected order of the checks. A new check goes in at its own
    // place, with a change that makes it fail.
    const std::vector<Step> steps = {
        {StoreCheck::EnderecoAlmoxarifado, [](auto& l) { l.set(L::ID_ENDERECO_ALMOXARIFADO, 4); }},
        {StoreCheck::CodigoFabrica, [](auto& l) { l.clear(L::CODIGO_FABRICA); }},
        {StoreCheck::DiasProducao, [](auto& l) { l.clear(L::DIAS_PRODUCAO); }},
        {StoreCheck::DiasFuturoDataEtiqueta, [](auto& l) { l.clear(L::DIAS_FUTURO_DATA_ETIQUETA); }},
        {StoreCheck::ReaberturaProducao, [](auto& l) { l.clear(L::REABERTURA_PRODUCAO); }},
        {StoreCheck::InformarQtdePecas,
         [](auto& l) {
             l.set(L::INFORMAR_QTDE_PECAS, 0);
             l.set(L::LOTE_ABATE_ETIQUETA, 1);
         }},
        {StoreCheck::TipoMovimentoRetorno,
         [](auto& l) {
             // The type is cleared here where the earlier test sets it to 0, so both forms of a
             // missing type are covered.
             l.set(L::UTILIZA_RETORNO_MATERIA_PRIMA, 1);
             l.clear(L::TP_MOV_ENTRADA_RETORNO_DES);
         }},
        {StoreCheck::LayoutEtiqueta,
         [](auto& l) {
             l.set(L::LOCALIZA_OP_SAID_PROD_CODBARRA, 1);
             l.clear(L::ID_LAYOUT_ETQ_ENTRADA_DESOSSA);
         }},
        {StoreCheck::NumeroLote,
         [](auto& l) {
             l.set(L::GERA_MATERIA_PRIMA_PRODUTO, 1);
             l.clear(L::NUMERO_LOTE);
             l.clear(L::ID_PROCEDENCIA);  // the origin check after it would fail as well
         }},
        {StoreCheck::ProducaoConjuntaComOP, [](auto& l) { l.set(L::PRODUCAO_CONJUNTA, 0); }},
    };
    // Within the raw-material check: a lot of another company before a missing origin; an unknown
    // origin before joint production without its start.
    const std::vector<std::pair<std::vector<Step>, StoreCheck>> inner = {
        {{{StoreCheck::LoteNaoLocalizado,
           [](auto& l) {
               // This single step fails twice: the lot can't be found and the origin is missing.
               // The lot has to speak.
               l.set(L::GERA_MATERIA_PRIMA_PRODUTO, 1);
               l.set(L::NUMERO_LOTE, 5002);
               l.clear(L::ID_PROCEDENCIA);
           }}},
         StoreCheck::LoteNaoLocalizado},
        {{{StoreCheck::ProcedenciaNaoLocalizada,
           [](auto& l) {
               l.set(L::GERA_MATERIA_PRIMA_PRODUTO, 1);
               l.set(L::NUMERO_LOTE, 5001);
               l.set(L::ID_PROCEDENCIA, 99);
               // The baseline keeps joint production on, so clearing its start adds a second
               // failure, which belongs to a later check than the unknown origin.
               l.clear(L::INICIO_PRODUCAO_CONJUNTA);
           }}},
         StoreCheck::ProcedenciaNaoLocalizada},
    };
    // Needed by the last step: without an order that uses joint production, switching it off would
    // pass.
    db.exec(
        "insert into velta_pcp.tabela_pcp (id_linha_producao, codigo_empresa, data_programacao, "
        "producao_conjunta) values (1, 1, '2024-03-01', 1)");
    // Builds the passing record, applies the given failures in the given order and expects one
    // message from the `expected` check. The steps come as pointers, so they must outlive the
    // call; they live in the lists above.
    const auto run = [&](const std::vector<const Step*>& failing, StoreCheck expected,
                         const std::string& what) {
        SCOPED_TRACE(what);
        editLineOne();
        f.set(L::PRODUCAO_CONJUNTA, 1);
        f.set(L::INICIO_PRODUCAO_CONJUNTA, data::DateTime::fromParts(2024, 3, 1));
        f.set(L::CODIGO_FABRICA, QStringLiteral("0"));
        for (const Step* step : failing) {
            step->fail(f);
        }
        messages.said.clear();
        EXPECT_EQ(checkBeforeStore(base, f, messages), expected);
        EXPECT_EQ(messages.said.size(), 1U);
    };
    // The ten steps give nine pairs, and each pair is run twice. The bound is written `i + 1 <
    // size` so that the second index stays inside the list.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        run({&steps[i], &steps[i + 1]}, steps[i].check,
            "checks " + std::to_string(i) + " and " + std::to_string(i + 1));
        // The earlier check is expected again. What decides must be the order of the checks and
        // not the order in which the fields were changed.
        run({&steps[i + 1], &steps[i]}, steps[i].check, "the same, made the other way round");
    }
    for (const auto& [one, expected] : inner) {
        // One step is enough, because each of these already makes two checks fail.
        run({&one[0]}, expected, "inside the raw-material check");
    }
}

// The columns the update of an existing line writes, written out (every stored column of the line
// but its key, its company and the mode the contingency screen keeps), against the statement the
// column table makes: a column wrongly kept out of the update (insert-only) fails here by name.
// The insert writes the same ones and the key and the company.
TEST_F(LinhaRulesTest, TheUpdateAndTheInsertWriteTheColumnsOfTheLine) {
    // Kept by hand and apart from the column table, which would otherwise be compared with itself.
    // A new stored column that the update writes must be added here as well.
    const QStringList update =
        QStringLiteral(
            "descricao codigo_objeto_custo tipo_processo ativa tipo_abate utiliza_plano_armazenagem "
            "codigo_almoxarifado_producao id_endereco_almoxarifado sif dias_producao reabertura_producao "
            "local_producao codigo_fabrica valida_data_encerramento_op identifica_produto_produzir "
            "dias_futuro_data_etiqueta desativar_controle_pc_produz permite_selecionar_op "
            "data_producao_igual_program informar_qtde_pecas possui_etapas_producao "
            "localiza_op_said_prod_codbarra id_layout_etq_entrada_desossa utiliza_turno_producao "
            "operacao_producao operacao_reprocesso operacao_reclassificacao permite_alt_dt_impres_sd_prd "
            "ativar_controle_qtd_etq_int permite_informar_dias_validade lote_abate_condenacoes "
            "ativa_recebimento_producao utiliza_mix_corte editar_modificar_tara forma_entrada_padrao pesagem "
            "producao_conjunta inicio_producao_conjunta utiliza_un_medida_insumo_cons "
            "gera_materia_prima_produto id_parametro_lote id_procedencia exibir_qntd_prog_ent_prod "
            "permitir_subst_mp_ent_prod bloqueia_materia_prima_vencida ativar_validacao_procedencia "
            "dias_limite_data_abate obriga_ordem_recebimento_op local_recebimento_animais controlar_insumo "
            "gera_requisicao_automatica tipo_movimentacao_requisicao codigo_conta_contabil_consumo "
            "codigo_almoxarifado_insumo utiliza_retorno_materia_prima tp_mov_entrada_retorno_des "
            "lote_abate_etiqueta lote_abate_etiqueta_op lote_abate_etiqueta_op_default "
            "lote_abate_etiqueta_op_destino conta_debito_mao_obra conta_credito_mao_obra "
            "id_historico_mao_obra "
            "conta_debito_custos_indiretos conta_credito_custos_indiretos id_historico_custos_indiretos "
            "id_historico_insumos conta_credito_produto_acabado id_historico_produto_acabado "
            "permite_fechar_op_elaboracao conta_debito_produto_elabora conta_credito_produto_elabora "
            "id_historico_produto_elabora utiliza_integ_api_corvinel id_integracao_api "
            "utiliza_esteira_automatizada fornecedor_esteira_automat host_automatizacao port_automatizacao "
            "timeout_pesagem id_layout_pre_etq_produto id_layout_pre_etq_quantidade id_layout_pre_etq_erro "
            "imprime_etiqueta_erro pre_etiqueta_saida_producao pre_etiqueta_qtd_produtos "
            "utiliza_pre_etq_quantidade pre_etiqueta_idalfanumerico pre_etiqueta_linhaproducao "
            "codigo_almoxarifado_mp")
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The columns a statement names, in lower case: "  name = :name" (update) or the insert's list.
    const auto setColumns = [](const QStringList& lines) {
        QStringList out;
        // Reads one column from each line: "  sif = :SIF" gives "sif". A line such as "where x =
        // :x" does not match, since a second word stands before the equals sign. Several
        // assignments on one line would yield the first alone, so the statement needs one to a
        // line.
        static const QRegularExpression set(QStringLiteral("^\\s*([a-z0-9_]+) = :"),
                                            QRegularExpression::CaseInsensitiveOption);
        for (const QString& line : lines) {
            if (const auto m = set.match(line); m.hasMatch()) {
                out << m.captured(1).toLower();
            }
        }
        // Sorted, as the expected list is, because the order of the assignments has no meaning.
        // Repeated names are kept, so a column written twice shows as a difference.
        out.sort();
        return out;
    };
    QStringList expected = update;
    expected.sort();
    // Compares whole lists, so both a missing column and an extra one fail. The insert below is
    // merely searched for the names it must hold.
    EXPECT_EQ(setColumns(upd.modifySql).join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
    const QString insert = upd.insertSql.join(QLatin1Char(' ')).toLower();
    for (const QString& c :
         update + QStringList{QStringLiteral("id_linha_producao"), QStringLiteral("codigo_empresa")}) {
        // The word boundaries matter because some names begin others: "ativa" must not be found
        // inside "ativa_recebimento_producao", and an underscore counts as part of a word.
        EXPECT_TRUE(insert.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(c))))
            << c.toStdString();
    }
    EXPECT_FALSE(insert.contains(QStringLiteral("modo_operacao_integracao")));
    // And the one the suite could not see: "Código Linha" of an existing line reaches its row.
    editLineOne();
    f.set(L::CODIGO_FABRICA, QStringLiteral("0"));
    f.set(L::PRE_ETIQUETA_LINHAPRODUCAO, QStringLiteral("L01"));
    // Post ends the edit and leaves the change in the cache, and `applyUpdates` then sends it with
    // the update statement. The row is read back through `db`, so a value held just in the query
    // could not pass.
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(
        db.scalar(
            "select pre_etiqueta_linhaproducao from velta_pcp.linha_producao where id_linha_producao = 1"),
        "L01");
}

// The update statement column by column: every column the update writes goes to its own column
// of the row, and the columns it must not write (the key, the company, the mode the contingency
// screen keeps) stay as stored.
TEST_F(LinhaRulesTest, TheUpdateWritesEveryStoredColumnToItsOwnColumn) {
    editLineOne();
    // In SQL, joining a null with || makes the whole text null. The '~' stands for a null mode, so
    // the company is still compared and a null differs from a stored value.
    const std::string fixos =
        "select codigo_empresa || '|' || coalesce(modo_operacao_integracao::text, '~') from "
        "velta_pcp.linha_producao where id_linha_producao = 1";
    // Taken before any field is changed, as the reference for the columns that must survive the
    // update.
    const std::string antes = db.scalar(fixos);
    std::map<int, Variant> esperado;
    int n = 0;
    for (const data::Column& c : linhaTable().columns()) {
        // Leaves out columns that are not stored, the key that finds the row, and columns this
        // select does not return.
        if (!c.stored || c.key || !f.has(c.id)) {
            continue;
        }
        // Counts just the columns that get a value, and makes those values differ, so that two
        // columns swapped in the statement are noticed.
        ++n;
        Variant v;
        switch (c.kind) {
            case data::ColumnKind::Number:
            case data::ColumnKind::Integer:
            // Flags get numbers above 1000 as well: the first column filled would get 1001, the
            // second 1002. The store checks are not run in this test, so no rule looks at such
            // values.
            case data::ColumnKind::Flag:
                // The line stays active, so the register lists it again.
                v = Variant(static_cast<std::int64_t>(c.name == QLatin1String("ATIVA") ? 1 : 1000 + n));
                break;
            case data::ColumnKind::Letter:
                // The other letters go round the alphabet: n = 13 gives N, and n = 39 gives N
                // again.
                v = Variant(c.name.compare(QLatin1String("TIPO_PROCESSO"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("B")
                                : QString(QChar(u'A' + n % 26)));
                break;
            case data::ColumnKind::Text:
                v = Variant(QStringLiteral("t%1").arg(n));
                break;
            case data::ColumnKind::Date:
            case data::ColumnKind::DateTime:
                // Month and day come from n by remainder: n = 13 gives 14 February 2020. The day
                // stops at 28, so it exists in every month.
                v = Variant(data::DateTime::fromParts(2020, 1 + n % 12, 1 + n % 28));
                break;
        }
        // The company and the mode are changed in the record too, though the update must not write
        // them. Without this, finding them unchanged in the row would prove nothing.
        f.set(c.id, v);
        // Remembers just what should arrive in the row; what the update leaves out is compared
        // through `fixos` instead.
        if (c.inUpdate) {
            esperado[c.id] = v;
        }
    }
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(db.scalar(fixos), antes);
    // Closing and opening again reads the row from the database, so the comparison is not made
    // with the values still held in the query.
    q.close();
    q.open();
    ASSERT_TRUE(q.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(1)));
    // A floor against an empty proof: if the loop above skipped most columns, the comparisons
    // below would be few and would pass.
    EXPECT_GE(esperado.size(), 80u);
    for (const auto& [id, v] : esperado) {
        // Compared as text, so the same value returned in another variant type still matches.
        EXPECT_EQ(f.value(id).toString(), v.toString()) << linhaTable().column(id).name.toStdString();
    }
}

TEST_F(LinhaRulesTest, TheChecksSetWhatTheRulesSay) {
    // A mix-cut line turns to deboning even when a later check stops the store.
    editLineOne();
    // The mix-cut rule acts before the factory code is checked. The store is refused, yet the
    // record in edit already holds the changed type, and the refusal does not undo it.
    f.set(L::TIPO_PROCESSO, QStringLiteral("M"));
    f.set(L::UTILIZA_MIX_CORTE, 1);
    f.clear(L::CODIGO_FABRICA);
    EXPECT_EQ(checkBeforeStore(base, f, messages), StoreCheck::CodigoFabrica);
    EXPECT_EQ(f.text(L::TIPO_PROCESSO), QStringLiteral("D"));

    // Raw material off: a stored lot and origin are erased; on: the lot's key is resolved.
    editLineOne();
    f.set(L::ID_PARAMETRO_LOTE, 1);
    f.set(L::ID_PROCEDENCIA, 1);
    f.set(L::GERA_MATERIA_PRIMA_PRODUTO, 0);
    // This passes without a factory code being set, so the one in the demo row has to be enough
    // for the check.
    EXPECT_EQ(checkBeforeStore(base, f, messages), StoreCheck::Passed);
    EXPECT_TRUE(f.isNull(L::ID_PARAMETRO_LOTE));
    EXPECT_TRUE(f.isNull(L::ID_PROCEDENCIA));
    // The same edit goes on from here, and these settings stay for the runs below. The lot's key
    // was erased just above, so finding 1 there afterwards proves it was looked up from lot number
    // 5001.
    f.set(L::GERA_MATERIA_PRIMA_PRODUTO, 1);
    f.set(L::NUMERO_LOTE, 5001);
    f.set(L::ID_PROCEDENCIA, 2);
    EXPECT_EQ(checkBeforeStore(base, f, messages), StoreCheck::Passed);
    EXPECT_EQ(f.integer(L::ID_PARAMETRO_LOTE), 1);

    // Joint production off on a line without such an order erases the start date.
    f.set(L::PRODUCAO_CONJUNTA, 0);
    // No order with joint production was added in this test, so switching it off is allowed and
    // the date filled in here has to go.
    f.set(L::INICIO_PRODUCAO_CONJUNTA, data::DateTime::fromParts(2024, 3, 1));
    EXPECT_EQ(checkBeforeStore(base, f, messages), StoreCheck::Passed);
    EXPECT_TRUE(f.isNull(L::INICIO_PRODUCAO_CONJUNTA));

    // A null address is not checked.
    f.clear(L::ID_ENDERECO_ALMOXARIFADO);
    // Warehouse 3 replaces the matching one, to show that no warehouse is refused for the lack of
    // an address.
    f.set(L::CODIGO_ALMOXARIFADO_PRODUCAO, 3);
    EXPECT_EQ(checkBeforeStore(base, f, messages), StoreCheck::Passed);

    // The "Aplipack" conveyor forces the alphanumeric id; the name in other letters does not.
    struct Supplier {
        const char* name;
        const char* alfa;
    };
    for (const Supplier& s : {Supplier{"Aplipack", "1"}, Supplier{"APLIPACK", "0"}, Supplier{"aplipack", "0"},
                              Supplier{"Torfresma", "0"}}) {
        // Set back for each supplier. The first one turns it to 1, and without this the names
        // after it would find that 1 and seem to force the id too.
        f.set(L::PRE_ETIQUETA_IDALFANUMERICO, 0);
        f.set(L::FORNECEDOR_ESTEIRA_AUTOMAT, QString::fromLatin1(s.name));
        EXPECT_EQ(checkBeforeStore(base, f, messages), StoreCheck::Passed);
        EXPECT_EQ(f.text(L::PRE_ETIQUETA_IDALFANUMERICO), QString::fromLatin1(s.alfa)) << s.name;
    }
    // The list was not cleared in this test, so the count covers all its runs and also proves that
    // those which passed were silent.
    EXPECT_TRUE(messages.said.size() == 1U);  // only the factory code spoke
}

}  // namespace
}  // namespace velta::production_line::test
