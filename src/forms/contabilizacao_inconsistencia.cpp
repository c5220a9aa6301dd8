/*
 * Shows the accounting inconsistencies in a read-only grid and prints them as a paged A4 report.
 * Grid and report share one query: the grid through its data source, the report by reading the
 * rows by number. FormCreate opens the query and prepares the company and period texts that the
 * page header prints, so it has to run before printing. The factory function at the end gives
 * callers a screen only when there are rows to show.
 */
#include "forms/contabilizacao_inconsistencia.h"

#include "frame/db_routines.h"
#include "ui/db_grid.h"
#include "ui/dialog_service.h"
#include "ui/display_format.h"
#include "ui/exception_handler.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace velta::forms {

namespace {

struct Row {
    QStringList cells;  // empresa, espécie, documento, data, chave
    QString description;
    int height = 0;
};

// Sized in pixels, not points, so that text grows with the painter's scale just like the rest of
// the layout.
QFont reportFont(int px, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent),
      Q_Inconsistencia(QStringLiteral("Data_Base")),
      DS_Inconsistencia(this, &Q_Inconsistencia) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    // The grid shows the description cut to 250 characters; the report reads the full
    // descricao_erro, which i.* also brings.
    Q_Inconsistencia.setSql(
        QStringList{QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao"),
                    QStringLiteral("  from velta_fis.inconsistencia_contabilizacao i"),
                    QStringLiteral(" order by i.data, i.especie")});
    B_Imprime = addToolButton(ToolBar1, "B_Imprime");
    ToolBar1->insertWidget(0, B_Imprime);
    cxGrid1DBTableView1 = new ui::DBGrid(this, &DS_Inconsistencia);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setReadOnly(true);
    Body->addWidget(cxGrid1DBTableView1, 1);
    // printReport throws when the printer cannot be started, so the click runs inside ui::guarded.
    connect(B_Imprime, &QToolButton::clicked, this, [this] { ui::guarded([&] { B_ImprimeClick(); }); });
    // Comes after the button and the grid are created, because it uses both. The class name is
    // spelled out since a constructor does not dispatch to overrides in derived classes.
    TF_ProcessarContabilizacaoInconsistencia::retranslate();
    resize(860, 480);
}

// Also rebuilds the grid columns, because their captions are translated texts.
void TF_ProcessarContabilizacaoInconsistencia::retranslate() {
    TF_Single_Form5::retranslate();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    auto col = [](const char* field, const QString& caption, int width) {
        return ui::GridColumn::of(QString::fromLatin1(field), caption, width);
    };
    ui::GridColumn empresa = col("codigo_empresa", tr("Empresa"), 80);
    empresa.footer = ui::GridColumn::Footer::Count;
    empresa.footerFormat = tr("Total:,0");
    cxGrid1DBTableView1->setColumns({empresa, col("data", tr("Data"), 90), col("chave", tr("Chave"), 90),
                                     col("especie", tr("Espécie"), 80),
                                     col("documento", tr("Documento"), 100),
                                     col("descricao", tr("Descrição"), 360)});
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    TF_Single_Form5::FormCreate();
    Q_Inconsistencia.open();
    const data::Variant empresa = frame::EmpresaAtual();
    sEmpresaContabil = frame::NomeEmpresa(empresa.toFloat());
    const QString day = frame::DataHoraServidor().toString(QString::fromLatin1(data::kShortDateFormat));
    // Both ends of the period are the server's current day; it is not taken from the rows.
    sPeriodoContabil = day + QStringLiteral(" a ") + day;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() {
    TF_Single_Form5::FormShow();
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    QPrinter printer(QPrinter::HighResolution);  // the selected printer, no preview
    printReport(printer);
}

void TF_ProcessarContabilizacaoInconsistencia::printReport(QPrinter& printer) {
    // RelatorioBeforePrint: the company and the period in the header.
    const QString pplbEmpresa = sEmpresaContabil;
    const QString pplbPeriodo = sPeriodoContabil;
    // The page setup is done before the painter begins, so that it already holds for the first
    // page.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Puts the origin at the corner of the paper, so the margins below are counted from the
    // paper's edge.
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer)) {
        throw std::runtime_error("Não foi possível iniciar a impressão.");
    }
    // Everything below is laid out on a page 794 units wide, whatever the printer. At 1200 dpi an
    // A4 page is about 9921 pixels wide, so one unit is about 12.5 pixels.
    const double scale = printer.pageLayout().fullRectPixels(printer.resolution()).width() / 794.0;
    p.scale(scale, scale);
    const int left = 38;
    const int width = 794 - 2 * left;
    // Rows may reach down to 1055; the footer is drawn below that.
    const int bottom = 1123 - 38 - 30;
    // Taken once, so every page carries the same time.
    const QString printedAt = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // Columns: Empresa, Espécie, Documento, Descrição (memo), Data, Chave.
    const int xs[] = {0, 70, 150, 250, 560, 640};
    // xs, ws, fields and titles run in parallel, so a column has to change in all four. The last
    // column ends at 640 + 78 = 718, exactly the printable width.
    const int ws[] = {65, 75, 95, 305, 75, 78};
    const char* fields[] = {"codigo_empresa", "especie", "documento", "descricao_erro", "data", "chave"};
    const QString titles[] = {tr("Empresa"),   tr("Espécie"), tr("Documento"),
                              tr("Descrição"), tr("Data"),    tr("Chave")};
    int page = 0;
    int y = 0;
    auto header = [&] {
        p.setFont(reportFont(16, true));
        p.drawText(QRect(left, 38, width, 24), Qt::AlignCenter, tr("Relação Inconsistências Contabilização"));
        p.setFont(reportFont(11));
        p.drawText(QRect(left, 68, 400, 16), Qt::AlignLeft, tr("Empresa:") + QLatin1Char(' ') + pplbEmpresa);
        p.drawText(QRect(left + 420, 68, 300, 16), Qt::AlignLeft,
                   tr("Período:") + QLatin1Char(' ') + pplbPeriodo);
        p.setFont(reportFont(11, true));
        for (int c = 0; c < 6; ++c) {
            p.drawText(QRect(left + xs[c], 92, ws[c], 16), Qt::AlignLeft, titles[c]);
        }
        p.drawLine(left, 110, left + width, 110);
        // Leaves the normal font set, which the measuring and drawing of the rows rely on. The
        // footer changes the font, and the next header restores it.
        p.setFont(reportFont(11));
        y = 114;
    };
    auto footer = [&] {
        p.setFont(reportFont(10));
        p.drawLine(left, bottom + 2, left + width, bottom + 2);
        p.drawText(QRect(left, bottom + 8, 300, 14), Qt::AlignLeft, tr("Velta - Sistemas Corporativos - RB"));
        p.drawText(QRect(left + 320, bottom + 8, 220, 14), Qt::AlignLeft,
                   tr("Emissão:") + QLatin1Char(' ') + printedAt);
        p.drawText(QRect(left + 560, bottom + 8, width - 560, 14), Qt::AlignRight,
                   tr("Pag.:") + QLatin1Char(' ') + QString::number(page + 1));
    };
    header();
    if (Q_Inconsistencia.isActive()) {
        // Fields are looked up once, before the rows. One that is not found keeps -1 and its
        // column is printed blank.
        std::vector<int> index(6, -1);
        for (int c = 0; c < 6; ++c) {
            if (const data::Field* f = Q_Inconsistencia.findField(QString::fromLatin1(fields[c]))) {
                index[static_cast<std::size_t>(c)] = f->index();
            }
        }
        for (int r = 0; r < Q_Inconsistencia.recordCount(); ++r) {
            QString texts[6];
            for (int c = 0; c < 6; ++c) {
                const int fi = index[static_cast<std::size_t>(c)];
                if (fi >= 0) {
                    const data::Field& f = Q_Inconsistencia.field(fi);
                    texts[c] = ui::formatValue(Q_Inconsistencia.valueAt(r, fi), f.kind(), f.displayFormat);
                }
            }
            // Only the description sets the row height: it is wrapped to its column width and
            // measured, with 16 as the minimum. The height of 10000 just leaves room for the
            // wrapping.
            const int h = std::max(
                16, p.boundingRect(QRect(0, 0, ws[3], 10000), Qt::TextWordWrap, texts[3]).height() + 2);
            // A row is moved whole to the next page, not split. With rows of the minimum height,
            // 58 fit between 114 and 1055.
            if (y + h > bottom) {
                // The footer prints the page number, so it must run before `page` is increased;
                // the header then sets y back to the top.
                footer();
                printer.newPage();
                ++page;
                header();
            }
            for (int c = 0; c < 6; ++c) {
                p.drawText(QRect(left + xs[c], y, ws[c], h), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                           texts[c]);
            }
            y += h;
        }
    }
    // Closes the last page. With no rows this still gives one page with header and footer.
    footer();
    p.end();
}

// Returns null when there are no inconsistencies, so the caller must test the result before
// showing it. The screen built for the check is then destroyed.
std::unique_ptr<QWidget> makeAccountingInconsistencies(QWidget* parent) {
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> screen(
        ui::Form::make<TF_ProcessarContabilizacaoInconsistencia>(parent));
    // Runs the query again, so that the test below is made on freshly read rows.
    screen->Q_Inconsistencia.close();
    screen->Q_Inconsistencia.open();
    if (screen->Q_Inconsistencia.isEmpty()) {
        return nullptr;
    }
    return screen;
}

}  // namespace velta::forms
