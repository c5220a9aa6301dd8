// The browse template opening a large list.
//
// browse_open_ms   a browse screen (TF_EntryGrid5 with a grid on MainTable) over 10,000 rows:
//                  from FormShow to the grid's model populated (row count known, the first
//                  row's cells read through the model) and the toolbar's buttons set; median of
//                  20 openings after 3 warm-up ones, the screen really shown (offscreen).
//
// The database is a fresh clone of the ERP template of the benchmark cluster (scripts/bench);
// the rows follow from their number.

#include "bench_db.h"
#include "data/database.h"
#include "data/query.h"
#include "forms/entry_grid5.h"
#include "ui/db_grid.h"

#include <QApplication>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using velta::data::Database;

// Adds to the template the two things a list needs: the statement of MainTable and a grid bound to
// it through DS_MainTable.
class BrowseScreen : public velta::forms::TF_EntryGrid5 {
  public:
    BrowseScreen() {
        MainTable.setSql(
            QStringLiteral("select id, codigo, descricao, preco, criado from public.bench_item\n"
                           "/* Clausula WHERE */\n/* Clausula ORDER BY */\norder by id"));
        grid = new velta::ui::DBGrid(this, &DS_MainTable);
        grid->setColumns(
            {velta::ui::GridColumn::of(QStringLiteral("ID"), QStringLiteral("Id"), 60),
             velta::ui::GridColumn::of(QStringLiteral("CODIGO"), QStringLiteral("Código"), 80),
             velta::ui::GridColumn::of(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 240),
             velta::ui::GridColumn::of(QStringLiteral("PRECO"), QStringLiteral("Preço"), 80),
             velta::ui::GridColumn::of(QStringLiteral("CRIADO"), QStringLiteral("Criado"), 120)});
        Body->addWidget(grid, 1);
    }
    // Kept so that the timed code can reach the grid's model.
    velta::ui::DBGrid* grid;
};

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin on construction; the run then
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        {
            // Connected to postgres because PostgreSQL refuses to drop the database a session is
            // using. Drop and create go as separate calls, since neither may run inside a
            // transaction block, which a joined statement string would form. The force option ends
            // sessions left by an earlier run.
            Database admin;
            admin.open(QString::fromStdString(velta::bench::benchConninfo("postgres")));
            admin.executeDirect(QStringLiteral("drop database if exists browse_bench with (force)"));
            admin.executeDirect(QStringLiteral("create database browse_bench template velta_template"));
        }
        Database db(QStringLiteral("Data_Base"));
        db.open(QString::fromStdString(velta::bench::benchConninfo("browse_bench")));
        // Row 1234, for example, gets codigo 001234, preco 23.4 and criado 2024-01-01 20:34. The
        // table has no index, so ordering by id is part of the cost of each opening.
        db.executeDirect(QStringLiteral(
            "create table public.bench_item as select g as id, lpad(g::text, 6, '0')::varchar(10) as codigo,"
            " ('Item de teste ' || g)::varchar(100) as descricao, (g % 1000) / 10.0 as preco,"
            " timestamp '2024-01-01' + g * interval '1 minute' as criado from generate_series(1, 10000) g;"
            "analyze public.bench_item"));

        std::unique_ptr<BrowseScreen> screen(velta::ui::Form::make<BrowseScreen>());
        // Showing the window and handling its pending events here keeps that first-time work out
        // of the samples.
        screen->show();
        QApplication::processEvents();
        int rows = 0;
        bool buttons = false;
        auto open = [&] {
            // Closed before the clock starts, so each sample begins with a closed query and
            // closing is not counted.
            screen->MainTable.close();
            const auto start = std::chrono::steady_clock::now();
            screen->FormShow();
            velta::ui::QueryModel* model = screen->grid->model();
            rows = model->rowCount();
            // Reading the cells inside the timed stretch counts any work the model puts off until
            // data is requested.
            for (int c = 0; c < model->columnCount(); ++c) {
                (void)model->data(model->index(0, c), Qt::DisplayRole);
            }
            // Read before the clock stops, so the sample covers the buttons' state too; both must
            // be enabled.
            buttons = screen->B_Altera->isEnabled() && screen->B_Exclui->isEnabled();
            const auto stop = std::chrono::steady_clock::now();
            return std::chrono::duration<double, std::milli>(stop - start).count();
        };
        for (int i = 0; i < 3; ++i) {
            open();
        }
        std::vector<double> ms;
        for (int i = 0; i < 20; ++i) {
            ms.push_back(open());
        }
        // Each opening overwrites rows and buttons, so this checks the last of the 20.
        if (rows != 10000 || !buttons) {
            std::fprintf(stderr, "browse_bench: the list did not open (%d rows, buttons %d)\n", rows,
                         buttons);
            return 1;
        }
        std::sort(ms.begin(), ms.end());
        // With 20 sorted samples the median is the mean of the tenth and eleventh: 4.0 and 5.0
        // give 4.5. The indices are tied to that count and must change with it.
        const double median = (ms[9] + ms[10]) / 2;
        std::printf("browse openings: min %.1f ms, median %.1f ms, max %.1f ms; %d rows\n", ms.front(),
                    median, ms.back(), rows);
        std::printf("FIGURE browse_open_ms %.1f ms\n", median);
        // Destroys the screen while the database and QApplication still exist; on the early
        // return, reverse order of declaration gives the same sequence.
        screen.reset();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "browse_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
