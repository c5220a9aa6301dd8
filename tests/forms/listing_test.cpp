// The listing built from a grid, and the accounting-inconsistency screen of "CTB_ONLINE".

#include "forms/contabilizacao_inconsistencia.h"
#include "forms/listagem5.h"
#include "forms_fixture.h"
#include "ui/exception_handler.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

namespace velta::test {
namespace {

using ListingTest = FormsTest;

// Builds printed listings from grids and checks their orientation, columns and output, then raises
// a "CTB_ONLINE" error to see which dialog opens for it. CriaRelatorio settles the orientation and
// the column positions before a page is rendered or a PDF is saved. In the error test the handler
// in script->onModal runs while the form is open, so it copies what it reads into locals that are
// checked after ui::guarded returns. This helper creates the folder that receives the images.
QString screenshotDir() {
    const QString dir = QString::fromLocal8Bit(qgetenv("VELTA_BINARY_DIR")) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

TEST_F(ListingTest, WideGridTurnsLandscapeAndLeavesOutWhatStillDoesNotFit) {
    ItemBrowse screen;
    show(&screen);
    // 5 columns of 300 pixels: three fit a landscape band (1047), none after.
    std::vector<ui::GridColumn> cols;
    for (const char* f : {"id", "nome", "valor", "data", "ativo"}) {
        cols.push_back(ui::GridColumn::of(QString::fromLatin1(f), {}, 300));
    }
    screen.grid->setColumns(cols);
    forms::TF_Listagem5 report;
    EXPECT_EQ(report.orientation(), QPageLayout::Portrait);
    report.CriaRelatorio(screen.grid, forms::TF_Listagem5::GridKind::Grid);
    EXPECT_EQ(report.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(report.footerShift(), 328);
    // An ASSERT rather than an EXPECT, because the lines below index the vector and must not run
    // when it is shorter.
    ASSERT_EQ(report.columns().size(), 3u);
    EXPECT_EQ(report.columns()[0].fieldName, QStringLiteral("id"));
    EXPECT_EQ(report.columns()[0].left, 1);
    // Each column starts 310 after the one before: its width of 300 plus a gap of 10. The third
    // starts at 621 and ends at 921, inside 1047; a fourth would run from 931 to 1231.
    EXPECT_EQ(report.columns()[1].left, 311);
    EXPECT_EQ(report.columns()[2].fieldName, QStringLiteral("valor"));
    EXPECT_TRUE(report.columns()[2].rightAligned);
    report.setTitle(QStringLiteral("Listagem Itens"));
    const QImage page = report.renderPage(0, 1.5);
    // Checks that the orientation reaches the drawn page and not just the property.
    EXPECT_GT(page.width(), page.height());
    EXPECT_TRUE(page.save(screenshotDir() + QStringLiteral("/listing_landscape.png")));

    QTemporaryDir tmp;
    report.savePdf(tmp.filePath(QStringLiteral("l.pdf")));
    // QFileInfo gives size 0 for a file that does not exist, so this also fails when no PDF was
    // written. The temporary folder goes away with tmp, so the size is read before that.
    EXPECT_GT(QFileInfo(tmp.filePath(QStringLiteral("l.pdf"))).size(), 1000);
}

TEST_F(ListingTest, NarrowGridStaysPortraitAndGridWithoutDatasetHasNoColumns) {
    ItemBrowse screen;
    show(&screen);
    forms::TF_Listagem5 report;
    report.CriaRelatorio(screen.grid, forms::TF_Listagem5::GridKind::Grid);
    EXPECT_EQ(report.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(report.columns().size(), 5u);
    ui::DBGrid empty;
    forms::TF_Listagem5 none;
    none.CriaRelatorio(&empty, forms::TF_Listagem5::GridKind::Grid);
    EXPECT_TRUE(none.columns().empty());
    EXPECT_EQ(none.pageCount(), 1);
}

// "CTB_ONLINE": the inconsistency list shows only when rows exist; the clean-up runs either way.
TEST_F(ListingTest, AccountingInconsistenciesShowOnlyWithRows) {
    // The pass without rows comes first and must leave both tables empty for the second.
    for (bool withRows : {false, true}) {
        SCOPED_TRACE(withRows);
        script->records.clear();
        if (withRows) {
            execOn(host,
                   "insert into velta_fis.inconsistencia_pendente (codigo_empresa, data, chave, especie, "
                   "documento,"
                   " descricao_erro) values (1, '2024-03-01', 'K1', 'NF', '123', 'Conta contábil sem "
                   "histórico')");
        }
        // -1 cannot be a record count, so the check for 1 also fails if the list never opened.
        int footerRows = -1;
        QString footer;
        script->onModal = [&](QWidget* w, DialogRecord&) {
            // The cast gives null for another kind of dialog, which is then just accepted.
            auto* s = qobject_cast<forms::TF_ProcessarContabilizacaoInconsistencia*>(w);
            if (s != nullptr) {
                footerRows = s->Q_Inconsistencia.recordCount();
                footer = s->cxGrid1DBTableView1->footerText(0);
                s->grab().save(screenshotDir() + QStringLiteral("/inconsistencias_contabeis.png"));
                QTemporaryDir tmp;
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(tmp.filePath(QStringLiteral("r.pdf")));
                s->printReport(printer);
                EXPECT_GT(QFileInfo(tmp.filePath(QStringLiteral("r.pdf"))).size(), 1000);
            }
            return int(QDialog::Accepted);
        };
        // The code sits in the middle of a longer message, so it has to be found inside the text.
        ui::guarded([] { throw std::runtime_error("ORA-20001: CTB_ONLINE falha na contabilização"); });
        const auto modals = script->ofKind(DialogRecord::Kind::Modal);
        if (withRows) {
            ASSERT_EQ(modals.size(), 1u);
            EXPECT_EQ(modals[0].className,
                      QStringLiteral("velta::forms::TF_ProcessarContabilizacaoInconsistencia"));
            EXPECT_EQ(footerRows, 1);
            EXPECT_EQ(footer, QStringLiteral("Total:1"));
        } else {
            EXPECT_TRUE(modals.empty());  // neither the error dialog nor the list
        }
        EXPECT_EQ(scalarOn(host, "select count(*) from velta_fis.inconsistencia_contabilizacao"), "0");
        EXPECT_EQ(scalarOn(host, "select count(*) from velta_fis.inconsistencia_pendente"), "0");
    }
}

}  // namespace
}  // namespace velta::test
