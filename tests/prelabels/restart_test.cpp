// A print of 200 pre-labels while the database server restarts (a fast shutdown cuts every
// session, the host's and the label threads'): afterwards the pre-label rows of the run are
// exactly the programs the printer received, the user heard of it once, the product screen
// closes and the next print works. Restarts its cluster (pg_restart).

#include "prelabels_fixture.h"

#include "data/query.h"
#include "labels/label_runtime.h"
#include "prelabels/f_preetiqueta.h"
#include "prelabels/f_preetiqueta_produto.h"
#include "ui/dialog_service.h"

#include <QComboBox>
#include <QDialog>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace velta::prelabels::test {
namespace {

using velta::test::DialogRecord;

// The pre-label numbers in the programs the printer received (the layout's last field).
std::set<std::string> numerosImpressos(const std::vector<std::string>& programas) {
    static const std::regex numero(R"((\d+)\^FS\s*\^XZ)");
    std::set<std::string> out;
    for (const std::string& p : programas) {
        for (auto it = std::sregex_iterator(p.begin(), p.end(), numero); it != std::sregex_iterator(); ++it) {
            out.insert((*it)[1].str());
        }
    }
    return out;
}

std::set<std::string> linhas(const std::string& lista) {
    std::set<std::string> out;
    std::istringstream in(lista);
    for (std::string id; in >> id;) {
        out.insert(id);
    }
    return out;
}

TEST_F(PreLabelTest, ARestartDuringAPrintOfTwoHundredKeepsARowForEveryProgram) {
    TF_PreEtiqueta* f = openScreen();
    chooseLine(f, 1);
    f->ComboBox1->setEditText(printerPort());
    // One print of product 100300 from the product screen; what the user was told about it.
    auto imprimir = [&](int gerar, const std::function<void()>& aoConfirmar) {
        std::vector<QString> ditas;
        onModal[QStringLiteral("F_PreEtiquetaProduto")] = [&](QWidget* w) {
            auto* p = qobject_cast<TF_PreEtiquetaProduto*>(w);
            p->btnatualizar->click();
            EXPECT_TRUE(p->MainTable.locate(QStringLiteral("CODIGO_PRODUTO"), data::Variant("100300")));
            p->MainTable.edit();
            p->MainTable.fieldByName(QStringLiteral("SEL")).setValue(1);
            p->MainTable.fieldByName(QStringLiteral("GERAR")).setValue(gerar);
            p->MainTable.post();
            script->records.clear();
            errors.clear();
            script->answers = {velta::ui::Yes, velta::ui::Ok};
            aoConfirmar();
            p->B_Print->click();
            // The screen goes on at once; the run's outcome comes as its requests end.
            EXPECT_TRUE(waitUntil([] { return velta::labels::runningLabelThreads() == 0; }, Clock(120000)));
            waitUntil([] { return false; }, Clock(400));
            ditas = messages(DialogRecord::Kind::MessageDlg);
            ditas.insert(ditas.end(), errors.begin(), errors.end());
            return int(QDialog::Rejected);
        };
        f->B_Pesquisa_Principal->click();
        EXPECT_FALSE(f->F_PreEtiquetaProduto->isVisible());  // the product screen closed
        return ditas;
    };
    auto linhasDaExecucao = [&] {
        return linhas(
            scalar("select string_agg(id_pre_etiqueta::text, ' ') from velta_pcp.pre_etiqueta "
                   "where id_pre_etiqueta >= 1000"));
    };

    std::thread reinicio;
    const std::vector<QString> ditas = imprimir(200, [&] {
        reinicio = std::thread([this] {
            // The server goes away once the printer is busy with the run.
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (printer.connectionCount() < 30 && std::chrono::steady_clock::now() < limite) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            velta::test::restartTestCluster(0);
        });
    });
    reinicio.join();
    const std::set<std::string> impressos = numerosImpressos(programs());
    const std::set<std::string> linhasAntes = linhasDaExecucao();
    // Every program the printer received has its row; the rows handed over stay, printed or not.
    for (const std::string& n : impressos) {
        EXPECT_EQ(linhasAntes.count(n), 1u) << n;
    }
    EXPECT_EQ(printer.connectionCount(), impressos.size());  // one program per pre-label, none twice
    // The confirmation, then the run's end or the outage that cut its hand-over, and, when labels
    // did not print, the messages that name them and the run's counts.
    ASSERT_GE(ditas.size(), 2u);
    EXPECT_EQ(ditas[0],
              QStringLiteral("Deseja enviar os dados para impressora?\n\nImpressora: %1\nEtiquetas: 200")
                  .arg(printerPort()));
    // Rows taken whose request the outage kept from the printer and that could not be removed are
    // named on their own; the run's counts come when a label that was handed over did not print.
    std::size_t semPedido = 0;
    const QString prefixo = QStringLiteral("As pré-etiquetas ");
    const QString naoEntregues = QStringLiteral(" não foram entregues à impressão");
    for (const QString& d : ditas) {
        if (d.startsWith(prefixo) && d.contains(naoEntregues)) {
            semPedido +=
                static_cast<std::size_t>(d.mid(prefixo.size(), d.indexOf(naoEntregues) - prefixo.size())
                                             .split(QStringLiteral(", "))
                                             .size());
        }
    }
    if (impressos.size() + semPedido < linhasAntes.size()) {
        EXPECT_TRUE(std::any_of(ditas.begin(), ditas.end(), [&](const QString& d) {
            return d.contains(QStringLiteral("Entregues à impressão: ")) &&
                   d.contains(QStringLiteral("; impressas: %1; ").arg(impressos.size()));
        }));
    }
    for (const QString& d : ditas) {
        std::printf("restart: told: %s\n", qPrintable(d));
    }
    std::printf("restart: %zu of 200 printed\n", impressos.size());

    // The next print works and adds exactly its pre-labels.
    const std::vector<QString> depois = imprimir(3, [] {});
    EXPECT_EQ(depois, (std::vector<QString>{QStringLiteral("Deseja enviar os dados para impressora?\n\n"
                                                           "Impressora: %1\nEtiquetas: 3")
                                                .arg(printerPort()),
                                            QStringLiteral("Impressão finalizada")}));
    EXPECT_EQ(numerosImpressos(programs()).size(), impressos.size() + 3);
    EXPECT_EQ(linhasDaExecucao().size(), linhasAntes.size() + 3);
}

}  // namespace
}  // namespace velta::prelabels::test
