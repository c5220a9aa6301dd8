// The pre-label core without its screens: "plan and issue pre-labels" against the demo plant's
// database and the label engine printing to the fake printer, with the questions answered from
// a script.

#include "prelabels/prelabel_core.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "frame/reporter.h"
#include "prelabels_fixture.h"

#include <atomic>
#include <deque>
#include <map>
#include <sstream>
#include <tuple>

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
    void progress(int done, int total) override { progresso = {done, total}; }
    std::deque<bool> answers;
    std::vector<QString> said;
    std::pair<int, int> progresso{-1, -1};  // the last progress told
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
    // The pre-label numbers of the run (their rows, in order).
    std::vector<std::string> numerosDaExecucao(const std::string& linhasAntes) {
        const std::string lista = scalar(
            "select coalesce(string_agg(id_pre_etiqueta::text, ' ' order by id_pre_etiqueta), '') from "
            "(select "
            "id_pre_etiqueta from velta_pcp.pre_etiqueta order by id_pre_etiqueta offset " +
            linhasAntes + ") r");
        std::vector<std::string> v;
        std::istringstream in(lista);
        for (std::string n; in >> n;) {
            v.push_back(n);
        }
        return v;
    }
    // Serves the events until every run the emission follows has been told (the label threads'
    // steps and the follow-up run on this thread).
    bool acompanharAteOFim(EmissaoPreEtiquetas& e) {
        return waitUntil([&] { return !e.acompanhando(); }, Clock(60000));
    }
    // The numbers the run's messages name between `inicio` and `fim` (ranges written out), in order.
    std::vector<std::string> nomeadas(const QString& inicio, const QString& fim) const {
        std::vector<std::string> v;
        for (const QString& m : reporter.said) {
            for (qsizetype de = m.indexOf(inicio); de >= 0; de = m.indexOf(inicio, de + 1)) {
                const qsizetype ate = m.indexOf(fim, de);
                if (ate < 0) {
                    break;
                }
                QString lista = m.mid(de + inicio.size(), ate - de - inicio.size());
                lista = lista.left(lista.lastIndexOf(QStringLiteral(" (")));
                for (const QString& f : lista.split(QStringLiteral(", "))) {
                    const qint64 a = f.section(u'-', 0, 0).toLongLong();
                    const qint64 b = f.contains(u'-') ? f.section(u'-', 1, 1).toLongLong() : a;
                    for (qint64 n = a; n <= b; ++n) {
                        v.push_back(std::to_string(n));
                    }
                }
            }
        }
        return v;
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
           {data::Variant(4), data::Variant(-1)},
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
        // Both plans make 3 labels: the question names them and the printer.
        EXPECT_EQ(etiquetasPlanejadas(linha(c.idLinha), c.produto), 3);
        ASSERT_TRUE(e.confirmar(etiquetasPlanejadas(linha(c.idLinha), c.produto)));
        std::vector<double> told;
        e.executar([&] { e.emitirProduto(c.produto, [&](double n) { told.push_back(n); }); });
        ASSERT_TRUE(acompanharAteOFim(e));
        EXPECT_EQ(told, c.impressas);
        EXPECT_EQ(preEtiquetas(c.idLinha), c.linhas);
        EXPECT_EQ(reporter.said,
                  (std::vector<QString>{QStringLiteral("Deseja enviar os dados para impressora?\n\n"
                                                       "Impressora: %1\nEtiquetas: 3")
                                            .arg(printerPort()),
                                        QStringLiteral("Impressão finalizada")}));
        printed += c.programas;
        EXPECT_TRUE(waitUntil([&] { return printer.connectionCount() >= printed; }));
    }
    EXPECT_EQ(programs().size(), printed);
    EXPECT_TRUE(errors.empty());
}

// A printer that cannot be reached or refuses every label before its program: the screen is
// told at once that the run was handed over; every pre-label row of the run stays, the product's
// count ends at none printed, and as the requests end the user is told which numbers (as ranges
// with their count) were not printed and why, to be printed again by number, then the run's counts.
TEST_F(PreLabelCore, PreLabelsNotPrintedStayAndAreNamedAsTheirRequestsEnd) {
    struct Case {
        const char* nome;
        bool impressora;  // false: a port where nothing listens
        int gerar;
        const char* motivo;
    } cases[] = {
        {"unreachable", false, 3, ""},
        {"paused", true, 50, "\rA impressora está em pausa."},
    };
    printer.setState(velta::tools::FakePrinter::State::Paused);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        reporter.said.clear();
        const std::string linhasAntes = scalar("select count(*) from velta_pcp.pre_etiqueta");
        const QString porta = c.impressora ? printerPort() : QStringLiteral("socket://127.0.0.1:1");
        EmissaoPreEtiquetas e(base(), reporter, linha(1), porta);
        double contagem = -1;
        e.executar([&] {
            e.emitirProduto({data::Variant(3), data::Variant(1), static_cast<double>(c.gerar), {}},
                            [&](double n) { contagem = n; });
        });
        ASSERT_EQ(reporter.said, std::vector<QString>{QStringLiteral("Impressão finalizada")});
        ASSERT_TRUE(acompanharAteOFim(e));
        EXPECT_EQ(contagem, 0.0);
        const std::vector<std::string> numeros = numerosDaExecucao(linhasAntes);
        ASSERT_EQ(numeros.size(), static_cast<std::size_t>(c.gerar));
        EXPECT_EQ(
            nomeadas(QStringLiteral("As pré-etiquetas "), QStringLiteral(" não foram impressas; imprima-as")),
            numeros);
        ASSERT_GE(reporter.said.size(), 2u);
        for (std::size_t i = 1; i < reporter.said.size(); ++i) {
            EXPECT_TRUE(reporter.said[i].startsWith(QStringLiteral("!!As pré-etiquetas "))) << i;
            EXPECT_TRUE(reporter.said[i].contains(
                QStringLiteral(" não foram impressas; imprima-as novamente pelo "
                               "número.\nProblemas ao abrir conexão com a porta ") +
                porta + QStringLiteral(" da impressora !") + QString::fromUtf8(c.motivo)))
                << reporter.said[i].toStdString();
        }
        EXPECT_TRUE(reporter.said.back().endsWith(
            QStringLiteral(
                "\n\nEntregues à impressão: %1; impressas: 0; sem confirmação: 0; não impressas: %1.")
                .arg(c.gerar)))
            << reporter.said.back().toStdString();
    }
    ASSERT_TRUE(waitUntil([&] { return printer.connectionCount() >= 50; }));
    for (const auto& c : printer.connections()) {
        EXPECT_EQ(c.raw, "~HS");
    }
    EXPECT_TRUE(errors.empty());  // no label showed a message of its own
}

// A printer that prints 3 of 8 and pauses as the fourth arrives: the 8 rows stay; the user is
// told the fourth was sent but not confirmed (on which printer, why) and the last four were not
// printed; once the operator clears the pause the fourth comes out, so its row was right to stay.
TEST_F(PreLabelCore, ARunIntoAPrinterThatPausesAfterThreeKeepsEveryRowAndNamesTheFiveToCheck) {
    std::atomic<int> respostas{0};
    printer.stop();  // the hook is set while the printer's thread does not run
    printer.onStatusAnswer = [&](const velta::tools::FakePrinter::Connection&) {
        if (++respostas == 6) {  // the third label's answer after its program
            printer.setState(velta::tools::FakePrinter::State::AcceptsPauses);
        }
    };
    printer.start();
    const std::string linhasAntes = scalar("select count(*) from velta_pcp.pre_etiqueta");
    EmissaoPreEtiquetas e = emissao(linha(1));
    double contagem = -1;
    e.executar([&] {
        e.emitirProduto({data::Variant(3), data::Variant(1), 8, {}}, [&](double n) { contagem = n; });
    });
    // Handed over, none ended yet (the requests are followed on the event loop).
    const auto andamento = [&] {
        const AndamentoImpressao a = e.andamento();
        return std::tuple{a.entregues, a.impressas, a.semImpressao, a.emCurso()};
    };
    EXPECT_EQ(andamento(), std::tuple(8, 0, 0, true));
    ASSERT_TRUE(acompanharAteOFim(e));
    // What the printer did, the sent-but-not-confirmed one among those without a print.
    EXPECT_EQ(andamento(), std::tuple(8, 3, 5, false));
    EXPECT_EQ(contagem, 3.0);
    const std::vector<std::string> n = numerosDaExecucao(linhasAntes);
    ASSERT_EQ(n.size(), 8u);
    EXPECT_EQ(printer.printedLabels(), 3u);
    EXPECT_EQ(printer.heldFormats(), 1u);
    const QString porta = printerPort();
    EXPECT_EQ(
        nomeadas(QStringLiteral("A etiqueta "), QStringLiteral(" foi enviada à impressora ") + porta +
                                                    QStringLiteral(", mas a impressora não confirmou a "
                                                                   "impressão.\rA impressora está em pausa.\r"
                                                                   "Verifique na impressora se a etiqueta "
                                                                   "saiu antes de imprimi-la novamente.")),
        std::vector<std::string>{n[3]});
    EXPECT_EQ(
        nomeadas(QStringLiteral("As pré-etiquetas "),
                 QStringLiteral(" não foram impressas; imprima-as novamente pelo número.\nProblemas ao abrir "
                                "conexão com a porta ") +
                     porta + QStringLiteral(" da impressora !\rA impressora está em pausa.")),
        (std::vector<std::string>{n[4], n[5], n[6], n[7]}));
    EXPECT_TRUE(reporter.said.back().endsWith(
        QStringLiteral("\n\nEntregues à impressão: 8; impressas: 3; sem confirmação: 1; não impressas: 4.")))
        << reporter.said.back().toStdString();
    EXPECT_EQ(reporter.progresso, (std::pair{8, 8}));  // the progress follows the requests' ends
    printer.setState(velta::tools::FakePrinter::State::Ready);
    EXPECT_TRUE(waitUntil([&] { return printer.printedLabels() == 4u; }));
    EXPECT_EQ(printer.heldFormats(), 0u);
}

// A message stays open as a modal dialog does (serving events) while the next request ends: the
// follow-up tells that one after the open message closes, never in a second message on top of it.
TEST_F(PreLabelCore, AMessageStillOpenIsNeverCoveredByAnother) {
    struct Modal : ScriptReporter {
        void error(const QString& message) override {
            ++aberta;
            maisAbertas = std::max(maisAbertas, aberta);
            ScriptReporter::error(message);
            waitUntil([] { return false; }, Clock(4000));  // the operator reads it meanwhile
            --aberta;
        }
        int aberta = 0;
        int maisAbertas = 0;
    } modal;
    printer.setState(velta::tools::FakePrinter::State::Silent);  // each label fails after 2 s
    const std::string linhasAntes = scalar("select count(*) from velta_pcp.pre_etiqueta");
    EmissaoPreEtiquetas e(base(), modal, linha(1), printerPort());
    e.executar([&] { e.emitirProduto({data::Variant(3), data::Variant(1), 2, {}}, [](double) {}); });
    ASSERT_TRUE(waitUntil([&] { return !e.acompanhando(); }, Clock(60000)));
    EXPECT_EQ(modal.maisAbertas, 1);
    ASSERT_EQ(modal.said.size(), 3u);  // handed over, the first label, the second with the counts
    const std::vector<std::string> n = numerosDaExecucao(linhasAntes);
    ASSERT_EQ(n.size(), 2u);
    EXPECT_TRUE(modal.said[1].startsWith(
        QStringLiteral("!!As pré-etiquetas %1 (1) não foram impressas").arg(QString::fromStdString(n[0]))))
        << modal.said[1].toStdString();
    EXPECT_TRUE(modal.said[2].startsWith(
        QStringLiteral("!!As pré-etiquetas %1 (1) não foram impressas").arg(QString::fromStdString(n[1]))))
        << modal.said[2].toStdString();
}

// A hand-over cut by a failing insert: the label requests already handed over go on, the failure
// is raised to the screen, and when the database also refuses to remove what was taken for the
// request never handed over, the user is told which pre-label and why.
TEST_F(PreLabelCore, ARowWhoseRequestWasNeverHandedOverAndCannotBeRemovedIsNamed) {
    const std::string linhasAntes = scalar("select count(*) from velta_pcp.pre_etiqueta");
    // The third insert of the run fails, and so does every delete.
    db.exec(
        "create function velta_pcp.falha_teste() returns trigger language plpgsql as $$ begin "
        "if tg_op = 'DELETE' or (select count(*) from velta_pcp.pre_etiqueta) >= " +
        linhasAntes + " + 2 then raise exception 'falha de teste'; end if; return new; end $$");
    db.exec(
        "create trigger falha_terceira before insert on velta_pcp.pre_etiqueta for each row execute function "
        "velta_pcp.falha_teste()");
    db.exec(
        "create trigger sem_exclusao before delete on velta_pcp.pre_etiqueta for each statement execute "
        "function velta_pcp.falha_teste()");
    EmissaoPreEtiquetas e = emissao(linha(1));
    EXPECT_THROW(e.executar([&] {
        e.emitirProduto({data::Variant(3), data::Variant(1), 5, {}}, [](double) {});
    }),
                 data::Error);
    ASSERT_TRUE(acompanharAteOFim(e));
    EXPECT_EQ(numerosDaExecucao(linhasAntes).size(), 2u);  // the two handed over
    ASSERT_FALSE(reporter.said.empty());
    EXPECT_TRUE(reporter.said[0].startsWith(QStringLiteral("!!As pré-etiquetas ")) &&
                reporter.said[0].contains(
                    QStringLiteral(" não foram entregues à impressão e não puderam ser excluídas: ")) &&
                reporter.said[0].contains(QStringLiteral("falha de teste")))
        << reporter.said[0].toStdString();
    EXPECT_TRUE(waitUntil([&] { return printer.connectionCount() >= 2; }));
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
    EXPECT_FALSE(e.confirmar(1));
    bool enviada = false;
    e.executar([&] { enviada = e.emitirNumerada(4321, 6); });
    EXPECT_TRUE(enviada);
    ASSERT_TRUE(acompanharAteOFim(e));
    ASSERT_TRUE(waitUntil([&] { return printer.connectionCount() >= 1; }));
    const auto got = programs();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].find("^FD4321^FS"), std::string::npos) << got[0];
    EXPECT_NE(got[0].find("Qtd: 6^FS"), std::string::npos) << got[0];
    EXPECT_EQ(scalar("select count(*) from velta_pcp.pre_etiqueta where id_pre_etiqueta >= 1000"), "0");
}

}  // namespace
}  // namespace velta::prelabels::test
