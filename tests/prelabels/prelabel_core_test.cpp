// The pre-label core without its screens: "plan and issue pre-labels" against the demo plant's
// database and the label engine printing to the fake printer, with the questions answered from
// a script.

#include "prelabels/prelabel_core.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "frame/reporter.h"
#include "prelabels_fixture.h"

#include <deque>
#include <map>

namespace velta::prelabels::test {
namespace {

// The person at the screen: answers the questions in order (yes when out of answers) and keeps
// what was said, warnings marked "!" and errors "!!".
class ScriptReporter : public frame::Reporter {
  public:
    bool confirm(const QString& question) override {
        said.push_back(question);
        if (answers.empty()) {
            return true;
        }
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void inform(const QString& message) override { said.push_back(message); }
    void warn(const QString& message) override { said.push_back(QStringLiteral("!") + message); }
    void error(const QString& message) override { said.push_back(QStringLiteral("!!") + message); }
    std::deque<bool> answers;
    std::vector<QString> said;
};

class PreLabelCore : public PreLabelTest {
  protected:
    data::Database& base() { return data::Database::byAlias(QStringLiteral("Data_Base")); }
    LinhaPreEtiqueta linha(int id) {
        std::map<QString, data::Variant> campos;
        data::withQuery(
            base(), QStringLiteral("select * from velta_pcp.linha_producao where id_linha_producao = :id"),
            {{QStringLiteral("id"), data::Variant(id)}}, [&](data::Query& q) {
                for (int i = 0; i < q.fieldCount(); ++i) {
                    campos[q.field(i).name().toUpper()] = q.field(i).value();
                }
            });
        return LinhaPreEtiqueta::from([&](const QString& nome) { return campos[nome]; });
    }
    EmissaoPreEtiquetas emissao(const LinhaPreEtiqueta& l) { return {base(), reporter, l, printerPort()}; }
    // The run's pre-label rows of a line: product:pecas x quantidade_pecas:has an alphanumeric id.
    std::string preEtiquetas(int idLinha) {
        return scalar(
            "select coalesce(string_agg(sequencial_produto || ':' || coalesce(pecas::text, '-') || 'x' || "
            "coalesce(quantidade_pecas::text, '-') || ':' || (id_alfa is not null), ' ' order by "
            "id_pre_etiqueta), '') from velta_pcp.pre_etiqueta where id_pre_etiqueta >= 1000 and "
            "id_linha_producao = " +
            std::to_string(idLinha));
    }
    ScriptReporter reporter;
};

// Count mode makes one pre-label per label to make, telling the count after each; pieces mode
// one per label of each pieces row, telling the total once.
TEST_F(PreLabelCore, EachLabelIsOnePreLabelRowAndOneRequest) {
    struct Case {
        int idLinha;
        ProdutoPlanejado produto;
        std::vector<double> impressas;
        std::string linhas;
        std::size_t programas;
    };
    const Case cases[] = {
        {1, {data::Variant(3), data::Variant(1), 3, {}}, {1, 2, 3}, "3:-x-:true 3:-x-:true 3:-x-:true", 3},
        {2,
         {data::Variant(1),
          data::Variant(1),
          0,
          {{data::Variant(5), data::Variant(2)},
           {data::Variant(10), data::Variant(0)},
           {data::Variant(7), data::Variant(1)}}},
         {3},
         "1:2x5:false 1:2x5:false 1:1x7:false",
         3},
    };
    std::size_t printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idLinha);
        reporter.said.clear();
        EmissaoPreEtiquetas e = emissao(linha(c.idLinha));
        ASSERT_TRUE(e.confirmar());
        std::vector<double> told;
        e.executar([&] { e.emitirProduto(c.produto, [&](double n) { told.push_back(n); }); });
        EXPECT_EQ(told, c.impressas);
        EXPECT_EQ(preEtiquetas(c.idLinha), c.linhas);
        EXPECT_EQ(reporter.said,
                  (std::vector<QString>{QStringLiteral("Deseja enviar os dados para impressora?"),
                                        QStringLiteral("Impressão finalizada")}));
        printed += c.programas;
        EXPECT_TRUE(waitUntil([&] { return printer.connectionCount() >= printed; }));
    }
    EXPECT_EQ(programs().size(), printed);
    EXPECT_TRUE(errors.empty());
}

// A printer that cannot be reached: no pre-label of the run stays counted as created, and the
// user hears it once for the run, with the pre-labels named, not once per label.
TEST_F(PreLabelCore, PreLabelsThatNeverReachedThePrinterAreRemovedAndNamedOnce) {
    struct Case {
        bool impressora;  // false: a port where nothing listens
        std::size_t linhas;
    };
    for (const Case& c : {Case{true, 3}, Case{false, 0}}) {
        SCOPED_TRACE(c.impressora);
        reporter.said.clear();
        const std::size_t antes = printer.connectionCount();
        const std::string linhasAntes = scalar("select count(*) from velta_pcp.pre_etiqueta");
        LinhaPreEtiqueta l = linha(1);
        EmissaoPreEtiquetas e(base(), reporter, l,
                              c.impressora ? printerPort() : QStringLiteral("socket://127.0.0.1:1"));
        double contagem = -1;  // the product's count as the run last told it
        e.executar([&] {
            e.emitirProduto({data::Variant(3), data::Variant(1), 3, {}}, [&](double n) { contagem = n; });
        });
        EXPECT_EQ(contagem, static_cast<double>(c.linhas));
        EXPECT_EQ(std::stoul(scalar("select count(*) from velta_pcp.pre_etiqueta")) - std::stoul(linhasAntes),
                  c.linhas);
        // The run has waited for its requests: what the printer got is there already.
        EXPECT_EQ(printer.connectionCount() - antes, c.linhas);
        ASSERT_EQ(reporter.said.size(), 1u);
        if (c.impressora) {
            EXPECT_EQ(reporter.said[0], QStringLiteral("Impressão finalizada"));
        } else {
            const QString& m = reporter.said[0];
            EXPECT_TRUE(m.startsWith(QStringLiteral("!!As pré-etiquetas "))) << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral(" não foram impressas e foram excluídas.\n")))
                << m.toStdString();
            EXPECT_EQ(m.section(QLatin1Char('\n'), 0, 0).count(QLatin1Char(',')), 2) << m.toStdString();
        }
    }
    EXPECT_TRUE(errors.empty());  // no label showed a message of its own
}

// A run of 50 into a paused printer: the printer's status refuses every label before its program,
// no pre-label row of the run stays, and the user hears it once, with the reason.
TEST_F(PreLabelCore, ARunIntoAPausedPrinterLeavesNoRowAndOneMessage) {
    printer.setState(velta::tools::FakePrinter::State::Paused);
    const std::string linhasAntes = scalar("select count(*) from velta_pcp.pre_etiqueta");
    LinhaPreEtiqueta l = linha(1);
    EmissaoPreEtiquetas e = emissao(l);
    double contagem = -1;
    e.executar([&] {
        e.emitirProduto({data::Variant(3), data::Variant(1), 50, {}}, [&](double n) { contagem = n; });
    });
    EXPECT_EQ(contagem, 0.0);
    EXPECT_EQ(scalar("select count(*) from velta_pcp.pre_etiqueta"), linhasAntes);
    ASSERT_EQ(reporter.said.size(), 1u);
    const QString& m = reporter.said[0];
    EXPECT_TRUE(m.startsWith(QStringLiteral("!!As pré-etiquetas "))) << m.toStdString();
    EXPECT_EQ(m.section(QLatin1Char('\n'), 0, 0).count(QLatin1Char(',')), 49) << m.toStdString();
    EXPECT_TRUE(
        m.endsWith(QStringLiteral(" não foram impressas e foram excluídas.\nProblemas ao abrir conexão com a "
                                  "porta ") +
                   printerPort() + QStringLiteral(" da impressora !\rA impressora está em pausa.")))
        << m.toStdString();
    ASSERT_TRUE(waitUntil([&] { return printer.connectionCount() >= 50; }));
    for (const auto& c : printer.connections()) {
        EXPECT_EQ(c.raw, "~HS");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PreLabelCore, AnInactiveLayoutWarnsAndEndsTheRunWithNothingWritten) {
    db.exec(
        "update velta_pcp.linha_producao set id_layout_pre_etq_produto = 6, "
        "id_layout_pre_etq_quantidade = 6 where id_linha_producao = 1");
    EmissaoPreEtiquetas e = emissao(linha(1));
    EXPECT_THROW(e.executar([&] {
        e.emitirProduto({data::Variant(3), data::Variant(1), 2, {}}, [](double) {});
        ADD_FAILURE() << "the run went on after the inactive layout";
    }),
                 data::SilentAbort);
    EXPECT_FALSE(e.emitirNumerada(25, 4));
    const QString aviso = QStringLiteral(
        "!Layout (6) encontra-se Inativo! Alterar o layout no Produto Origem para prosseguir com a copia!");
    EXPECT_EQ(reporter.said, (std::vector<QString>{aviso, aviso}));
    EXPECT_EQ(preEtiquetas(1), "");
    EXPECT_FALSE(printer.waitForConnections(1, Clock(300)));
}

TEST_F(PreLabelCore, NumberedPreLabelsPrintTheNumberAndWriteNoRow) {
    EmissaoPreEtiquetas e = emissao(linha(1));
    reporter.answers = {false};
    EXPECT_FALSE(e.confirmar());
    bool enviada = false;
    e.executar([&] { enviada = e.emitirNumerada(4321, 6); });
    EXPECT_TRUE(enviada);
    ASSERT_TRUE(waitUntil([&] { return printer.connectionCount() >= 1; }));
    const auto got = programs();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].find("^FD4321^FS"), std::string::npos) << got[0];
    EXPECT_NE(got[0].find("Qtd: 6^FS"), std::string::npos) << got[0];
    EXPECT_EQ(scalar("select count(*) from velta_pcp.pre_etiqueta where id_pre_etiqueta >= 1000"), "0");
}

}  // namespace
}  // namespace velta::prelabels::test
