// Pre-label benchmarks.
//
// prelabel_balance_ms     the balance of one line (the pre-label screen's list) over 1,000,000
//                         pre-labels of 400 days: from opening the query to its last row fetched;
//                         median of 20 refreshes after a warm-up.
// prelabel_balance_ratio  the same divided by a plain one-pass GROUP BY over the same rows
//                         (same data, same run); both must return the same rows.
// prelabels_1000_s        1,000 pre-labels by product on the demo plant's line 1: from the
//                         print confirmation to the 1,000th label program received by the
//                         fake printer, confirmation pause 0; median of 3 runs after a warm-up.
// restart_labels_lost     prints of 200 pre-labels during which the cluster restarts (a fast
//                         shutdown once the printer has 30 programs of the run): received programs
//                         without a pre-label row (a row handed over stays whether or not it
//                         printed: the operator is told which to print again); the worst of 3
//                         runs. Goal 0.
//
// The databases are fresh clones of the ERP template of the benchmark cluster (scripts/bench);
// the balance's one is filled by the fixed generator below.

#include "bench_db.h"
#include "data/database.h"
#include "data/query.h"
#include "fake_printer.h"
#include "frame/library.h"
#include "frame/settings.h"
#include "labels/label_runtime.h"
#include "prelabels/f_preetiqueta.h"
#include "prelabels/f_preetiqueta_produto.h"
#include "prelabels/prelabel_sql.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using velta::data::Database;
using velta::data::Query;

constexpr int kLinha = 9001;
constexpr int kPreEtiquetas = 1'000'000;
constexpr int kHoje = 50'000;
constexpr int kDias = 400;
constexpr int kProdutos = 200;
constexpr int kFamilias = 20;

// A fresh clone of the ERP template (demo plant) of the benchmark cluster.
QString freshDatabase(const char* name) {
    Database admin;
    admin.open(QString::fromStdString(velta::bench::benchConninfo("postgres")));
    admin.executeDirect(QStringLiteral("drop database if exists %1 with (force)").arg(QLatin1String(name)));
    admin.executeDirect(
        QStringLiteral("create database %1 template velta_template").arg(QLatin1String(name)));
    return QString::fromStdString(velta::bench::benchConninfo(name));
}

// The fixed generator: 200 products in 20 families; 1,000,000 pre-labels of one line spread
// over 400 days, 50,000 of them created today; 70 % of the older ones and 30 % of today's
// consumed by production. Everything follows from the row number, so every run builds the
// same rows relative to velta.sysdate()'s day.
void generate(Database& db) {
    const QString sql = QStringLiteral(R"SQL(
insert into velta_pcp.familia (id_familia, codigo_familia, descricao)
select 90000 + f, 9000 + f, 'Familia bench ' || f
  from generate_series(0, %5 - 1) f;
insert into velta_ven.produto (sequencial_produto, codigo_produto, descricao, peso_liquido)
select 900000 + p, 'BP' || lpad(p::text, 4, '0'), 'Produto bench ' || p, 10 + p % 7
  from generate_series(0, %4 - 1) p;
insert into velta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, utiliza_esteira_automatizada)
select %1, (select min(codigo_empresa) from velta_fis.empresa), 'Linha bench', 1, 1;
insert into velta_pcp.pre_etiqueta (id_pre_etiqueta, usuario_criacao, data_criacao, sequencial_produto,
                                    id_familia_rendimento, id_linha_producao)
select 50000000 + i, 'bench',
       case when i < %3
            then (select date_trunc('day', velta.sysdate())) + make_interval(secs => (i * 7) % 86400)
            else (select date_trunc('day', velta.sysdate())) - make_interval(days => 1 + (i * 13) % (%6 - 1))
                 + make_interval(secs => (i * 7) % 86400) end,
       900000 + i % %4, 90000 + (i % %4) % %5, %1
  from generate_series(0, %2 - 1) i;
insert into velta_pcp.producao_automatica (id_producao_automatica, id_linha_producao, id_pre_etiqueta,
                                           id_lote_entrada, data_criacao, usuario_criacao)
select 70000000 + i, %1, 50000000 + i, 80000000 + i, velta.sysdate(), 'bench'
  from generate_series(0, %2 - 1) i
 where (i < %3 and i % 10 < 3) or (i >= %3 and i % 10 < 7);
analyze velta_pcp.pre_etiqueta;
analyze velta_pcp.producao_automatica;
analyze velta_ven.produto;
analyze velta_pcp.familia;
)SQL")
                            .arg(kLinha)
                            .arg(kPreEtiquetas)
                            .arg(kHoje)
                            .arg(kProdutos)
                            .arg(kFamilias)
                            .arg(kDias);
    db.executeDirect(sql);
}

// The yardstick: one pass over the line's pre-labels of the last 400 days with filtered counts.
QString baseline() {
    return QStringLiteral(R"SQL(
select p.sequencial_produto, p.codigo_produto, p.descricao desc_produto,
       f.codigo_familia, f.descricao desc_familia,
       c.sobras, c.geradas_hoje, c.consumidas,
       c.sobras + c.geradas_hoje total, c.sobras + c.geradas_hoje - c.consumidas saldo
  from (select pe.sequencial_produto, pe.id_familia_rendimento,
               count(*) filter (where pe.data_criacao < (select date_trunc('day', velta.sysdate()))
                                  and pa.id_lote_entrada is null) sobras,
               count(*) filter (where pe.data_criacao >= (select date_trunc('day', velta.sysdate()))) geradas_hoje,
               count(*) filter (where pe.data_criacao >= (select date_trunc('day', velta.sysdate()))
                                  and pa.id_lote_entrada is not null) consumidas
          from velta_pcp.pre_etiqueta pe
          left join velta_pcp.producao_automatica pa on pa.id_pre_etiqueta = pe.id_pre_etiqueta
         where pe.id_linha_producao = :id_linha_producao
           and pe.data_criacao >= (select date_trunc('day', velta.sysdate())) - interval '400 days'
           and pe.data_criacao < (select date_trunc('day', velta.sysdate())) + interval '1 day'
         group by pe.sequencial_produto, pe.id_familia_rendimento) c
  join velta_ven.produto p on p.sequencial_produto = c.sequencial_produto
  join velta_pcp.familia f on f.id_familia = c.id_familia_rendimento
 where c.sobras + c.geradas_hoje > 0
 order by f.descricao, p.codigo_produto
)SQL");
}

using Rows = std::vector<std::vector<QString>>;

Rows fetchAll(Query& q) {
    Rows rows;
    q.close();
    q.param(QStringLiteral("id_linha_producao")).setInteger(kLinha);
    q.open();
    const QStringList names = {
        "sequencial_produto", "codigo_produto", "desc_produto", "codigo_familia", "desc_familia", "sobras",
        "geradas_hoje",       "consumidas",     "total",        "saldo"};
    for (q.first(); !q.eof(); q.next()) {
        std::vector<QString> row;
        for (const QString& n : names) {
            row.push_back(q.fieldByName(n).value().toString());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

double medianMs(Query& q, int runs) {
    fetchAll(q);  // warm-up
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        fetchAll(q);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return (ms[ms.size() / 2] + ms[(ms.size() - 1) / 2]) / 2;
}

void BM_PrelabelBalance(benchmark::State& state) {
    Database db;
    db.open(freshDatabase("prelabels_bench_balance"));
    generate(db);
    Query saldo(&db);
    saldo.setSql(velta::prelabels::sql::saldo());
    Query base(&db);
    base.setSql(baseline());

    Rows a = fetchAll(saldo);
    Rows b = fetchAll(base);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b || a.empty()) {
        state.SkipWithError("the balance and the baseline return different rows");
        return;
    }
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        ours = medianMs(saldo, 20);
        theirs = medianMs(base, 20);
    }
    state.counters["balance_ms"] = ours;
    state.counters["baseline_ms"] = theirs;
    std::printf("FIGURE prelabel_balance_ms %.1f ms\n", ours);
    std::printf("FIGURE prelabel_balance_ratio %.2f ratio\n", ours / theirs);
    std::fflush(stdout);
}
BENCHMARK(BM_PrelabelBalance)->Iterations(1)->Unit(benchmark::kMillisecond);

// Processes events (label threads run their screen steps on this thread) until pred holds.
bool waitUntil(const std::function<bool()>& pred, std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);  // a waiting loop must not take a core from the label threads
    }
    return true;
}

// The numbers of the pre-labels of one line, from the database.
std::set<std::string> preLabelRows(const QString& conninfo, int idLinha) {
    std::set<std::string> out;
    PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
    const std::string sql =
        "select id_pre_etiqueta from velta_pcp.pre_etiqueta where id_pre_etiqueta >= 1000 and "
        "id_linha_producao = " +
        std::to_string(idLinha);
    PGresult* r = PQexec(c, sql.c_str());
    for (int i = 0; i < PQntuples(r); ++i) {
        out.insert(PQgetvalue(r, i, 0));
    }
    PQclear(r);
    PQfinish(c);
    return out;
}

// One print of 200 pre-labels during which the cluster restarts; the labels lost (programs
// without a row; rows without a program stay on purpose and are only counted in the line). print(onConfirm)
// runs the print, calling onConfirm when the user has confirmed it.
std::size_t restartRun(const QString& conninfo, const velta::tools::FakePrinter& printer,
                       const std::function<void(const std::function<void()>&)>& print) {
    static const std::regex number(R"((\d+)\^FS\s*\^XZ)");  // the layout's last field: the pre-label
    const std::set<std::string> rowsBefore = preLabelRows(conninfo, 1);
    const std::size_t programsBefore = printer.connectionCount();
    std::thread restart;
    print([&] {
        restart = std::thread([&] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (printer.connectionCount() < programsBefore + 30 &&
                   std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            try {
                velta::test::restartTestCluster(0);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "restart run: %s\n", e.what());
            }
        });
    });
    restart.join();
    std::set<std::string> rows;
    for (const std::string& id : preLabelRows(conninfo, 1)) {
        if (rowsBefore.count(id) == 0) {
            rows.insert(id);
        }
    }
    std::set<std::string> programs;
    const auto received = printer.connections();
    for (std::size_t i = programsBefore; i < received.size(); ++i) {
        const std::string& p = received[i].bytes;
        for (auto it = std::sregex_iterator(p.begin(), p.end(), number); it != std::sregex_iterator(); ++it) {
            programs.insert((*it)[1].str());
        }
    }
    std::size_t notPrinted = 0;
    for (const std::string& id : rows) {
        notPrinted += programs.count(id) == 0 ? 1 : 0;
    }
    std::size_t lost = 0;
    for (const std::string& id : programs) {
        lost += rows.count(id) == 0 ? 1 : 0;
    }
    std::printf("restart run: %zu pre-labels, %zu programs, %zu kept not printed, %zu lost\n", rows.size(),
                programs.size(), notPrinted, lost);
    return lost;
}

void BM_Prelabels1000(benchmark::State& state) {
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("velta_pcp.ini")));
    if (!ini.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no settings file");
        return;
    }
    ini.write("[labels]\nconfirmation_pause_ms=0\n");
    ini.close();
    ::setenv("VELTA_PCP_SETTINGS", ini.fileName().toLocal8Bit().constData(), 1);
    ::setenv("ClientName", "ESTACAO01", 1);
    static int argc = 1;
    static char name[] = "prelabels_bench";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    velta::frame::Settings::reload();

    velta::tools::FakePrinter printer;
    printer.start();
    const QString conninfo = freshDatabase("prelabels_bench_print");
    PGconn* host = PQconnectdb(conninfo.toUtf8().constData());
    PQclear(PQexec(host, "select velta.pkg_velta__set_empresa(1)"));
    auto script = std::make_shared<velta::test::DialogScript>();
    velta::ui::DialogService::install(std::make_unique<velta::test::ScriptedDialogs>(script));
    velta::frame::DBSync(host);

    std::vector<double> seconds;
    std::vector<std::size_t> lost;
    {
        std::unique_ptr<velta::prelabels::TF_PreEtiqueta> f(
            velta::ui::Form::make<velta::prelabels::TF_PreEtiqueta>());
        f->show();
        f->ComboBox1->setEditText(QStringLiteral("socket://127.0.0.1:%1").arg(printer.port()));
        // Line 1 (the first of the list); product 100300 set to the count of the run.
        // waitForAll false: a run that may lose labels does not wait for all of them, only for its
        // label threads to end.
        auto run = [&](int count, const std::function<void()>& onConfirm = {}, bool waitForAll = true) {
            script->onModal = [&](QWidget* w, velta::test::DialogRecord&) {
                auto* p = qobject_cast<velta::prelabels::TF_PreEtiquetaProduto*>(w);
                if (p == nullptr) {
                    return int(QDialog::Rejected);  // the error dialog of a run cut by the restart
                }
                p->btnatualizar->click();
                p->MainTable.locate(QStringLiteral("CODIGO_PRODUTO"), velta::data::Variant("100300"));
                p->MainTable.edit();
                p->MainTable.fieldByName(QStringLiteral("SEL")).setValue(1);
                p->MainTable.fieldByName(QStringLiteral("GERAR")).setValue(count);
                p->MainTable.post();
                const std::size_t before = printer.connectionCount();
                script->answers = {velta::ui::Yes, velta::ui::Ok};
                const auto t0 = std::chrono::steady_clock::now();  // the confirmation is answered at once
                if (onConfirm) {
                    onConfirm();
                }
                p->B_Print->click();
                const bool ok =
                    waitForAll && waitUntil([&] { return printer.connectionCount() >= before + count; },
                                            std::chrono::seconds(120));
                if (!waitForAll) {
                    // The screen goes on at once: the run is over when its label threads are.
                    waitUntil([] { return velta::labels::runningLabelThreads() == 0; },
                              std::chrono::seconds(120));
                }
                const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                if (ok && count == 1000) {
                    seconds.push_back(s);
                }
                return int(QDialog::Rejected);
            };
            f->B_Pesquisa_Principal->click();
        };
        for (auto _ : state) {
            run(50);  // warm-up: connections of the label threads, caches
            for (int i = 0; i < 3; ++i) {
                run(1000);
            }
            for (int i = 0; i < 3; ++i) {
                lost.push_back(restartRun(conninfo, printer, [&](const std::function<void()>& onConfirm) {
                    run(200, onConfirm, false);
                }));
            }
        }
    }
    velta::labels::stopAllLabelThreads();  // LibExit does it too; the run ends with none left
    velta::frame::LibExit();
    velta::ui::DialogService::install(nullptr);
    PQfinish(host);
    printer.stop();
    if (seconds.size() != 3) {
        state.SkipWithError("the printer did not receive every label program");
        return;
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["seconds"] = seconds[1];
    std::printf("FIGURE prelabels_1000_s %.2f s\n", seconds[1]);
    if (!lost.empty()) {
        std::printf("FIGURE restart_labels_lost %zu labels\n", *std::max_element(lost.begin(), lost.end()));
    }
    std::fflush(stdout);
}
BENCHMARK(BM_Prelabels1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
