// The lookup dialog's search over a large chart of accounts.
//
// lookup_search_ms   from the search call (TF_PesquisaGlobal5::B_LocalizaClick, as the
//                    Localizar button runs it) to the grid's model holding its first rows
//                    (row count known and the first row's cells read through the model),
//                    over 100,000 accounts of one temporary table on the shared connection;
//                    search "Iniciado" on the description, compared upper-cased as text.
//                    Median of 20 searches, each with a different prefix, after 3 warm-up
//                    searches; the dialog is really shown (offscreen) while they run.

#include "bench_db.h"
#include "data/database.h"
#include "data/query.h"
#include "forms/pesquisa_global5.h"
#include "ui/db_grid.h"
#include "ui/dialog_service.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using velta::forms::TF_PesquisaGlobal5;

const char* const kGroups[] = {"CAIXA",      "BANCOS",     "CLIENTES",   "ESTOQUES",   "IMOBILIZADO",
                               "FORNECEDOR", "SALARIOS",   "IMPOSTOS",   "RECEITAS",   "CUSTOS",
                               "DESPESAS",   "APLICACOES", "EMPRESTIMO", "ADIANTAMEN", "PROVISOES",
                               "CAPITAL",    "RESERVAS",   "DEPRECIACA", "FRETES",     "COMISSOES"};

// Shows the dialog on the real event loop and runs the measurement while it is up.
class BenchDialogs : public velta::ui::DialogService {
  public:
    std::function<void(QWidget*)> whileShown;
    velta::ui::MsgButton messageBox(QWidget*, const QString&, const QString& text, velta::ui::MsgIcon,
                                    velta::ui::MsgButtons, velta::ui::MsgButton) override {
        std::fprintf(stderr, "lookup_bench: unexpected message: %s\n", qPrintable(text));
        return velta::ui::Ok;
    }
    velta::ui::MsgButton messageDlg(const QString& text, velta::ui::MsgIcon, velta::ui::MsgButtons,
                                    velta::ui::MsgButton) override {
        std::fprintf(stderr, "lookup_bench: unexpected message: %s\n", qPrintable(text));
        return velta::ui::Ok;
    }
    int showModal(QWidget* screen) override {
        QTimer::singleShot(0, screen, [this, screen] {
            whileShown(screen);
            static_cast<QDialog*>(screen)->reject();
        });
        return velta::ui::runModal(screen);
    }
    void setClipboardText(const QString&) override {}
    QString clipboardText() const override { return {}; }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        velta::data::Database db(QStringLiteral("Data_Base"));
        db.open(QString::fromStdString(velta::bench::benchConninfo()));
        // The fixed generator: every account follows from its number.
        QString groups;
        for (const char* g : kGroups) {
            groups += (groups.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("'%1'").arg(g);
        }
        velta::data::executeSql(
            db, QStringLiteral("create temp table bench_conta as select g as codigo_conta_contabil,"
                               " lpad(g::text, 8, '0')::varchar(30) as conta,"
                               " ((array[%1])[1 + g %% 20] || ' ' || g)::varchar(100) as descricao"
                               " from generate_series(1, 100000) g")
                    .arg(groups)
                    .replace(QStringLiteral("%%"), QStringLiteral("%")));
        velta::data::executeSql(db, QStringLiteral("analyze bench_conta"));

        auto service = std::make_unique<BenchDialogs>();
        BenchDialogs* dialogs = service.get();
        velta::ui::DialogService::install(std::move(service));
        std::unique_ptr<TF_PesquisaGlobal5> lookup(velta::ui::Form::make<TF_PesquisaGlobal5>());

        std::vector<double> ms;
        int firstRows = 0;
        dialogs->whileShown = [&](QWidget*) {
            auto search = [&](int i) {
                // Prefixes of many rows each, so the search never closes the dialog on one row.
                const QString prefix = QString::fromLatin1(kGroups[i % 20]).toLower() + QStringLiteral(" ") +
                                       QString::number(1 + i % 9);
                lookup->Word_Search->setText(prefix);
                const auto start = std::chrono::steady_clock::now();
                lookup->B_LocalizaClick();
                velta::ui::QueryModel* model = lookup->DBGrid1->model();
                firstRows = model->rowCount();
                for (int c = 0; c < model->columnCount(); ++c) {
                    (void)model->data(model->index(0, c), Qt::DisplayRole);
                }
                const auto stop = std::chrono::steady_clock::now();
                return std::chrono::duration<double, std::milli>(stop - start).count();
            };
            for (int i = 0; i < 3; ++i) {
                search(100 + i);
            }
            for (int i = 0; i < 20; ++i) {
                ms.push_back(search(i));
            }
        };
        lookup->Open(QStringLiteral("select codigo_conta_contabil, descricao, conta from bench_conta"), 1, 2,
                     1, velta::forms::pgWordSearch);
        if (ms.size() != 20 || firstRows < 2) {
            std::fprintf(stderr, "lookup_bench: the searches did not run (%zu, %d rows)\n", ms.size(),
                         firstRows);
            return 1;
        }
        std::sort(ms.begin(), ms.end());
        const double median = (ms[9] + ms[10]) / 2;
        std::printf("lookup searches: min %.1f ms, median %.1f ms, max %.1f ms; last search %d rows\n",
                    ms.front(), median, ms.back(), firstRows);
        std::printf("FIGURE lookup_search_ms %.1f ms\n", median);
        lookup.reset();
        velta::ui::DialogService::install(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lookup_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
