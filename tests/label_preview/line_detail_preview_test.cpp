// The preview beside each label-layout field of the production line's detail screen: the layout
// with the line's data (its latest pre-label or box), nothing kept; an empty field is told.

#include "production_line/production_line_fixture.h"

#include "label_preview/decoders.h"
#include "label_preview/f_visualiza_etiqueta.h"
#include "production_line/coded_field_view.h"
#include "production_line/f_linha_producao.h"
#include "production_line/f_linha_producao_detalhe.h"
#include "ui/data_controls.h"

#include <QApplication>
#include <QDialog>
#include <QToolButton>

#include <memory>

namespace velta::production_line::test {
namespace {

using velta::test::DialogRecord;

// Opens the production line screen anew for each test, with the preview screens registered before
// it is built. botao() finds the preview button that belongs to a field of its detail screen.
class LineDetailPreviewTest : public ProductionLineTest {
  protected:
    void SetUp() override {
        ProductionLineTest::SetUp();
        label_preview::registerScreens();
        reg.reset(ui::Form::make<TF_LinhaProducao>());
        reg->show();
        // Lets Qt deliver the events queued by show() before a test works with the form.
        QApplication::processEvents();
    }
    void TearDown() override {
        // The form is destroyed before the base class takes down its part of the fixture.
        reg.reset();
        ProductionLineTest::TearDown();
    }
    // A preview button is found by name: "btnVisualizar" followed by the object name of the
    // field's edit. findChild gives null when there is no such child, so the result has to be
    // checked.
    QToolButton* botao(CodedFieldId id) {
        TF_LinhaProducaoDetalhe* d = reg->F_LinhaProducaoDetalhe;
        return d->findChild<QToolButton*>(QStringLiteral("btnVisualizar") +
                                          d->codedField(id)->edit()->objectName());
    }
    std::unique_ptr<TF_LinhaProducao> reg;
};

TEST_F(LineDetailPreviewTest, EachLabelLayoutFieldShowsItsLayoutWithTheLinesData) {
    const std::string antes =
        db.scalar("select md5(string_agg(t::text, ',' order by t::text)) from velta_pcp.pre_etiqueta t");
    const QString alfa = QString::fromStdString(
        db.scalar("select coalesce(id_alfa, lpad(id_pre_etiqueta::text, 7, '0')) from velta_pcp.pre_etiqueta "
                  "where id_linha_producao = 1 order by id_pre_etiqueta desc limit 1"));
    const QString caixa =
        QString::fromStdString(db.scalar("select numero_caixa from velta_pcp.lote_entrada where "
                                         "id_linha_producao = 1 order by id_lote_entrada desc limit 1"));
    ASSERT_FALSE(alfa.isEmpty());
    ASSERT_FALSE(caixa.isEmpty());
    ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), data::Variant(1)));

    std::vector<label_preview::ProgramaRenderizado> vistos;
    bool rodou = false;
    // This handler runs nested. The click on B_Altera opens the detail screen and enters it; each
    // preview button clicked there opens another modal and enters it again before click() returns.
    // What a preview shows is kept in vistos, since its dialog is gone by the time of the checks.
    script->onModal = [&](QWidget* w, DialogRecord&) {
        TF_LinhaProducaoDetalhe* d = reg->F_LinhaProducaoDetalhe;
        if (w == d) {
            rodou = true;
            // The order of the fields fixes the order of vistos: 0 is the product label, 1 the
            // quantity label and 2 the error label.
            for (CodedFieldId id :
                 {CodedFieldId::LayoutPreEtiquetaProduto, CodedFieldId::LayoutPreEtiquetaQuantidade,
                  CodedFieldId::LayoutEtiquetaErro, CodedFieldId::LayoutEtiqueta}) {
                QToolButton* b = botao(id);
                EXPECT_NE(b, nullptr);
                // EXPECT does not stop the handler, so a missing button must be skipped and not
                // clicked.
                if (b) {
                    b->click();
                }
            }
            d->B_Sair->click();
            return int(QDialog::Rejected);
        }
        if (auto* p = qobject_cast<label_preview::TF_VisualizaEtiqueta*>(w)) {
            vistos.push_back(p->renderizado());
        }
        return int(QDialog::Rejected);
    };
    reg->B_Altera->click();
    // The handler holds references to locals of this test, so it is cleared as soon as the screen
    // has closed.
    script->onModal = nullptr;
    ASSERT_TRUE(rodou);

    // Product and quantity pre-labels with the line's latest pre-label, the error label with its
    // latest box; the box layout field of line 1 is empty: the user is told.
    ASSERT_EQ(vistos.size(), 3u);
    for (const auto& v : vistos) {
        ASSERT_EQ(v.etiquetas.size(), 1u);
        EXPECT_TRUE(v.todosNaoDesenhados().isEmpty()) << v.todosNaoDesenhados().join(u'|').toStdString();
    }
    const QList<velta::test::Lido> produto = velta::test::lerZbar(vistos[0].etiquetas[0].imagem);
    ASSERT_EQ(produto.size(), 1);
    EXPECT_EQ(produto[0].dados, alfa);
    // The box number is looked for in the drawn data, because it need not be a barcode on the
    // error label.
    bool erroComCaixa = false;
    for (const auto& e : vistos[2].etiquetas[0].elementos) {
        erroComCaixa = erroComCaixa || e.dados.contains(caixa);
    }
    EXPECT_TRUE(erroComCaixa);
    bool avisou = false;
    // Four buttons gave three previews; the fourth click must have left this message among the
    // recorded dialogs.
    for (const DialogRecord& r : script->records) {
        avisou = avisou || r.text == QStringLiteral("Informe o layout da etiqueta.");
    }
    EXPECT_TRUE(avisou);
    EXPECT_EQ(
        db.scalar("select md5(string_agg(t::text, ',' order by t::text)) from velta_pcp.pre_etiqueta t"),
        antes);
}

}  // namespace
}  // namespace velta::production_line::test
