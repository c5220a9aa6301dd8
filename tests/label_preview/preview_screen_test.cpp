// The preview from the screens: the pre-label product screen's "Visualizar Etiqueta" opens the
// preview dialog with the selected product's label, which zooms, tells the size, saves PDF and
// PNG to the files the user names, and the print path stays untouched (no row, no program at the
// printer).

#include "frame/language.h"
#include "label_preview/decoders.h"
#include "label_preview/f_visualiza_etiqueta.h"
#include "prelabels/f_preetiqueta.h"
#include "prelabels/f_preetiqueta_produto.h"
#include "prelabels/f_preetiqueta_quantidade.h"
#include "prelabels/prelabels_fixture.h"
#include "support/hands.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

namespace velta::label_preview {
namespace {

using prelabels::TF_PreEtiqueta;
using prelabels::TF_PreEtiquetaProduto;
using prelabels::TF_PreEtiquetaQuantidade;

// Each test here starts from the base fixture with the screens registered on top. The handlers put
// in onModal are keyed by a dialog's name and answer that dialog when it opens, so a handler has
// to be in place before the click that opens it.
class PreviewScreenTest : public prelabels::test::PreLabelTest {
  protected:
    void SetUp() override {
        PreLabelTest::SetUp();
        registerScreens();
    }
};

TEST_F(PreviewScreenTest, ProductScreenPreviewsTheSelectedProductsLabelAndSavesPdfAndPng) {
    // Count and highest id are read as one string, so a new row shows in a single comparison at
    // the end of the test.
    const std::string pre =
        scalar("select count(*) || '/' || max(id_pre_etiqueta) from velta_pcp.pre_etiqueta");
    // A sequence keeps its advance even when the insert is rolled back, so this catches a print
    // attempt that leaves no row. Both columns are needed: the first nextval on a fresh sequence
    // leaves last_value as it was and only turns is_called, as from "1/false" to "1/true".
    const std::string seq = scalar("select last_value || '/' || is_called from velta_pcp.sq_pre_etiqueta");
    TF_PreEtiqueta* f = openScreen();
    chooseLine(f, 1);
    f->ComboBox1->setEditText(printerPort());
    QTemporaryDir saida;
    // The expectations about the preview sit inside its handler; without this flag a preview that
    // never opened would pass unnoticed.
    bool viu = false;
    onModal[QStringLiteral("F_VisualizaEtiqueta")] = [&](QWidget* w) {
        auto* d = qobject_cast<TF_VisualizaEtiqueta*>(w);
        // EXPECT with an early return, because gtest's ASSERT macros return void and this lambda
        // returns an int.
        EXPECT_NE(d, nullptr);
        if (!d) {
            return int(QDialog::Rejected);
        }
        viu = true;
        EXPECT_TRUE(d->windowTitle().contains(QStringLiteral("Pré-Etiqueta Produto")))
            << d->windowTitle().toStdString();
        EXPECT_EQ(d->renderizado().etiquetas.size(), 1u);
        EXPECT_EQ(d->lstNaoDesenhados->count(), 1);  // "Tudo foi desenhado."
        // Only the width is a fixed 100 mm; the length comes from the rendered label. Both go
        // through QLocale, so the decimal separator follows the locale.
        EXPECT_EQ(d->lblTamanho->text(),
                  QStringLiteral("%1 x %2 mm, 8 pontos/mm, 1 cópia(s)")
                      .arg(QLocale().toString(100.0, 'f', 1),
                           QLocale().toString(d->renderizado().etiquetas[0].comprimentoMm(), 'f', 1)));
        // Reading the rendered picture back with zbar shows that the bar code on it can be
        // scanned, not merely that something was drawn.
        const QList<test::Lido> lidos = test::lerZbar(d->renderizado().etiquetas[0].imagem);
        EXPECT_EQ(lidos.size(), 1);
        // Zoom: the picture follows.
        const int largura = d->imgEtiqueta->width();
        d->B_MaisZoom->click();
        EXPECT_EQ(d->zoomPercentual(), 150);
        // Multiplied before divided, so 800 dots become 1200. Together with the 150 above, this
        // means the dialog opened at 100. The two clicks down then end at 75, not at 50, so the
        // steps are not all of one size.
        EXPECT_EQ(d->imgEtiqueta->width(), largura * 3 / 2);
        d->B_MenosZoom->click();
        d->B_MenosZoom->click();
        EXPECT_EQ(d->zoomPercentual(), 75);
        // Saving writes the file named, nothing else; giving up writes nothing.
        QStringList pedidos;
        // Stands in for the file dialog: the PDF gets the name the dialog suggests, the PNG gets
        // an empty path, which means the user gave up. The titles are kept to show that each click
        // asked once.
        d->escolherArquivo = [&](const QString& titulo, const QString&, const QString& nome) {
            pedidos << titulo;
            return titulo == QStringLiteral("Salvar PDF") ? saida.filePath(nome) : QString();
        };
        d->B_SalvarPdf->click();
        d->B_SalvarPng->click();
        EXPECT_EQ(pedidos, (QStringList{QStringLiteral("Salvar PDF"), QStringLiteral("Salvar PNG")}));
        // The second answer for the PNG names a file, so the two PNG clicks together leave exactly
        // one.
        d->escolherArquivo = [&](const QString&, const QString&, const QString&) {
            return saida.filePath(QStringLiteral("etiqueta.png"));
        };
        d->B_SalvarPng->click();
        return int(QDialog::Rejected);
    };
    onModal[QStringLiteral("F_PreEtiquetaProduto")] = [&](QWidget* w) {
        auto* p = qobject_cast<TF_PreEtiquetaProduto*>(w);
        // There is nothing to preview until btnatualizar has filled the list, so the button starts
        // disabled.
        EXPECT_FALSE(p->B_Visualizar->isEnabled());
        p->btnatualizar->click();
        EXPECT_TRUE(p->B_Visualizar->isEnabled());
        // Moves the table to a known product; the preview takes the one selected.
        EXPECT_TRUE(p->MainTable.locate(QStringLiteral("CODIGO_PRODUTO"), data::Variant("100100")));
        // The preview's handler runs inside this click, nested in the product screen's own
        // handler.
        p->B_Visualizar->click();
        return int(QDialog::Rejected);
    };
    // Sets off the whole chain and returns once both dialogs are closed, so the checks below see
    // the final state.
    f->B_Pesquisa_Principal->click();
    EXPECT_TRUE(viu);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().toStdString());
    QStringList arquivos = QDir(saida.path()).entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 2) << arquivos.join(u',').toStdString();
    EXPECT_TRUE(arquivos.contains(QStringLiteral("etiqueta.png")));
    // The PDF kept the suggested name, so only its extension is checked.
    EXPECT_TRUE(arquivos.filter(QStringLiteral(".pdf")).size() == 1);
    // Read again from the disk: the bar code must survive the saving too.
    EXPECT_EQ(test::lerZbar(QImage(saida.filePath(QStringLiteral("etiqueta.png")))).size(), 1);
    // The print path was not taken.
    EXPECT_TRUE(programs().empty());
    EXPECT_EQ(scalar("select count(*) || '/' || max(id_pre_etiqueta) from velta_pcp.pre_etiqueta"), pre);
    EXPECT_EQ(scalar("select last_value || '/' || is_called from velta_pcp.sq_pre_etiqueta"), seq);
}

TEST_F(PreviewScreenTest, AFailedSaveIsToldAndAnInactiveLayoutIsRefusedWithItsMessage) {
    // Changed before the screen opens; the rest of the test expects layout 6 to be refused as
    // inactive.
    db.exec("update velta_pcp.linha_producao set id_layout_pre_etq_produto = 6 where id_linha_producao = 1");
    TF_PreEtiqueta* f = openScreen();
    chooseLine(f, 1);
    f->ComboBox1->setEditText(printerPort());
    bool abriu = false;
    // Must not run. It still closes the dialog, so that a preview opened by mistake fails the
    // check on abriu.
    onModal[QStringLiteral("F_VisualizaEtiqueta")] = [&](QWidget*) {
        abriu = true;
        return int(QDialog::Rejected);
    };
    onModal[QStringLiteral("F_PreEtiquetaProduto")] = [&](QWidget* w) {
        auto* p = qobject_cast<TF_PreEtiquetaProduto*>(w);
        p->btnatualizar->click();
        p->B_Visualizar->click();
        return int(QDialog::Rejected);
    };
    f->B_Pesquisa_Principal->click();
    EXPECT_FALSE(abriu);
    // The refusal may come as an entry in errors, which counts as it is, or as the text of either
    // kind of dialog, which must say "inativo".
    bool avisou = !errors.empty();
    for (const QString& m : messages(velta::test::DialogRecord::Kind::MessageDlg)) {
        avisou = avisou || m.contains(QStringLiteral("inativo"));
    }
    for (const QString& m : messages(velta::test::DialogRecord::Kind::MessageBox)) {
        avisou = avisou || m.contains(QStringLiteral("inativo"));
    }
    EXPECT_TRUE(avisou);

    // The dialog alone: a file that cannot be written is told, with its name.
    TF_VisualizaEtiqueta d(nullptr, QStringLiteral("^XA^FO10,10^GB50,50,50^FS^XZ"), QStringLiteral("1"));
    d.escolherArquivo = [](const QString&, const QString&, const QString&) {
        return QStringLiteral("/nonexistent/folder/x.png");
    };
    d.B_SalvarPngClick();
    const auto dlgs = messages(velta::test::DialogRecord::Kind::MessageDlg);
    // back() needs a list that is not empty. The last message is the one taken because the first
    // half of the test may have left others before it.
    ASSERT_FALSE(dlgs.empty());
    EXPECT_TRUE(dlgs.back().contains(QStringLiteral("/nonexistent/folder/x.png")))
        << dlgs.back().toStdString();
}

// Saving by hand: after "Salvar PDF" and "Salvar PNG" the dialog tells, in the session's language,
// the full path of each file it wrote; a save that fails leaves no such line behind.
TEST_F(PreviewScreenTest, SavingByHandTellsTheFullPathOfEachFileWritten) {
    struct Case {
        int language;
        QString pdf, png, pngs;  // the line after each save; %1 (and %2) the paths
    };
    const Case cases[] = {
        {frame::Portuguese, QStringLiteral("PDF gravado em \"%1\"."),
         QStringLiteral("PNG gravado em \"%1\"."),
         QStringLiteral("2 arquivo(s) PNG gravado(s), de \"%1\" a \"%2\".")},
        {frame::Spanish, QStringLiteral("PDF guardado en \"%1\"."), QStringLiteral("PNG guardado en \"%1\"."),
         QStringLiteral("2 archivos PNG guardados, de \"%1\" a \"%2\".")},
        {frame::English, QStringLiteral("PDF written to \"%1\"."), QStringLiteral("PNG written to \"%1\"."),
         QStringLiteral("2 PNG files written, from \"%1\" to \"%2\".")},
    };
    // One ^XA...^XZ pair is one label, so this text written twice makes a program of two.
    const QString um = QStringLiteral("^XA^FO10,10^GB50,50,50^FS^XZ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the dialogs are built, so that their captions and messages come out in this
        // language.
        frame::setLanguage(c.language);
        // A new folder for each language: the file names repeat, and a file left by the previous
        // pass would satisfy the checks.
        QTemporaryDir saida;
        velta::test::Hands hands;
        QString pedido;
        const auto responder = [&](const QString& nome) {
            // The name is captured by copy because it arrives as a reference to a temporary that
            // is gone before the dialog asks; the folder and pedido outlive the dialog and are
            // held by reference.
            return [&, nome](const QString& titulo, const QString&, const QString&) {
                pedido = titulo;
                return nome.isEmpty() ? QString() : saida.filePath(nome);
            };
        };
        {
            TF_VisualizaEtiqueta d(nullptr, um, QStringLiteral("1"));
            ASSERT_TRUE(hands.show(&d));
            EXPECT_FALSE(d.lblSalvo->isVisible());
            d.escolherArquivo = responder(QStringLiteral("uma.pdf"));
            // Found by its caption, as a person would find it.
            ASSERT_TRUE(hands.click(hands.button(&d, d.B_SalvarPdf->text())));
            // QFileInfo gives size 0 for a missing file, so this covers both existence and
            // content.
            EXPECT_TRUE(QFileInfo(saida.filePath(QStringLiteral("uma.pdf"))).size() > 0);
            EXPECT_TRUE(d.lblSalvo->isVisible());
            EXPECT_EQ(d.lblSalvo->text(), c.pdf.arg(saida.filePath(QStringLiteral("uma.pdf"))));
            d.escolherArquivo = responder(QStringLiteral("uma.png"));
            ASSERT_TRUE(hands.click(hands.button(&d, d.B_SalvarPng->text())));
            EXPECT_EQ(d.lblSalvo->text(), c.png.arg(saida.filePath(QStringLiteral("uma.png"))));
            EXPECT_FALSE(QImage(saida.filePath(QStringLiteral("uma.png"))).isNull());
            // Giving up the file dialog keeps the line of the last file written.
            d.escolherArquivo = responder({});
            ASSERT_TRUE(hands.click(d.B_SalvarPdf));
            EXPECT_EQ(d.lblSalvo->text(), c.png.arg(saida.filePath(QStringLiteral("uma.png"))));
            // A file that cannot be written is told and the line goes.
            d.escolherArquivo = [](const QString&, const QString&, const QString&) {
                return QStringLiteral("/nonexistent/folder/x.pdf");
            };
            ASSERT_TRUE(hands.click(d.B_SalvarPdf));
            EXPECT_FALSE(d.lblSalvo->isVisible());
            EXPECT_TRUE(d.lblSalvo->text().isEmpty());
        }
        {
            // Two labels make two PNG files: the line names the first and the last. Deep in
            // folders, the line wraps within the dialog, which keeps its width on the screen.
            const QString fundo = QStringLiteral("pasta de etiquetas/").repeated(12);
            ASSERT_TRUE(QDir(saida.path()).mkpath(fundo));
            TF_VisualizaEtiqueta d(nullptr, um + um, QStringLiteral("1"));
            ASSERT_TRUE(hands.show(&d));
            const int largura = d.width();
            d.escolherArquivo = responder(fundo + QStringLiteral("duas.png"));
            ASSERT_TRUE(hands.click(d.B_SalvarPng));
            // The file dialog's title is the button's caption, in each language.
            EXPECT_EQ(pedido, d.B_SalvarPng->text());
            // The first label keeps the name given, the next gets "-2" before the extension. Both
            // paths go in with one arg call, so a "%" in the first is not taken for a place
            // marker.
            EXPECT_EQ(d.lblSalvo->text(), c.pngs.arg(saida.filePath(fundo + QStringLiteral("duas.png")),
                                                     saida.filePath(fundo + QStringLiteral("duas-2.png"))));
            EXPECT_TRUE(QFileInfo::exists(saida.filePath(fundo + QStringLiteral("duas-2.png"))));
            // A change of size would only settle once the pending layout events have run, so the
            // width is read after them.
            QCoreApplication::processEvents();
            EXPECT_EQ(d.width(), largura);
            // The result is the reason the point cannot be reached; empty means that it can.
            EXPECT_TRUE(
                velta::test::Hands::whyNotReachable(d.lblSalvo, d.lblSalvo->rect().center()).isEmpty());
            EXPECT_LE(d.lblSalvo->geometry().right(), d.width());
        }
    }
    // The language outlives the dialogs, so the tests that follow get Portuguese back.
    frame::setLanguage(frame::Portuguese);
}

}  // namespace
}  // namespace velta::label_preview
