// The production-line register and its detail screen offscreen over the demo plant, driven as a
// user drives them: the filter, a new line with its defaults and store checks, an existing line,
// the switch rules, the supplier change, the users and the close check.

#include "production_line_fixture.h"

#include "support/event_wait.h"

#include "api/f_contingencia.h"
#include "api/screens.h"
#include "forms/pesquisa_global5.h"
#include "frame/screen_registry.h"
#include "production_line/coded_field_view.h"
#include "production_line/f_linha_producao.h"
#include "production_line/f_linha_producao_detalhe.h"
#include "production_line/linha_producao.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <memory>

namespace velta::production_line::test {
namespace {

using data::Variant;
using velta::test::DialogRecord;
using L = Linha;

// Drives the register form and its detail screen by clicking their widgets, then compares widget
// state, the bound record and the rows read back with SQL through host. A test picks a row with
// locate and calls onDetail, which clicks a button and runs the test's step from inside the modal
// hook; the code after onDetail sees what is left once the screen is gone. The script object of
// the base fixture records dialogs and holds queued answers, so steps clear the records just
// before the action whose messages they count. Screens opened on top of the detail screen go to
// onOtherModal, which is consulted only while onDetail has its hook installed.
class RegisterTest : public ProductionLineTest {
  protected:
    // The base fixture is set up first because the form and the tests work on what it provides.
    // The detail pointer is taken from the form and borrowed, so it must not be used once reg has
    // been reset.
    void SetUp() override {
        ProductionLineTest::SetUp();
        reg.reset(ui::Form::make<TF_LinhaProducao>());
        reg->show();
        // Delivers the pending show events before a test starts clicking.
        QApplication::processEvents();
        detail = reg->F_LinhaProducaoDetalhe;
    }
    void TearDown() override {
        // The form goes before the base fixture is torn down, the reverse of SetUp, so that it
        // does not outlive what it was opened on.
        reg.reset();
        ProductionLineTest::TearDown();
    }
    // Opens the detail screen with the button and runs step while it is up; the step's result
    // closes it unless the step closed it.
    void onDetail(QToolButton* button, const std::function<void()>& step) {
        // The lambda holds step by reference and runs while the click below is still in progress.
        // It reads onOtherModal at each call, so a step can set or clear that hook while the
        // detail screen is already up.
        script->onModal = [&](QWidget* w, DialogRecord&) {
            if (w == detail) {
                // Steps check and move the keyboard focus, which needs an active window, and the
                // events queued while the screen opened must be handled before the first check.
                detail->activateWindow();
                QApplication::processEvents();
                try {
                    // An exception becomes a test failure here instead of travelling up through
                    // the button click and Qt's event handling. Cancela then drops the pending
                    // edit, so the exit below does not start from half-finished input. An ASSERT
                    // that fails inside a step leaves only the step: the screen is still closed
                    // and the rest of the test body still runs.
                    step();
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "the step failed: " << e.what();
                    detail->Cancela();
                }
                // A step that stored or left has already closed the screen. Otherwise the real
                // exit button is clicked, so its close check and its question about changed data
                // run here too; steps that only look around call Cancela first for this reason.
                if (detail->isVisible()) {
                    detail->B_Sair->click();
                }
                // The result is the same for every step; what a step achieved is read from the
                // record, the widgets or the database.
                return int(QDialog::Rejected);
            }
            // Without a second hook another screen is answered as cancelled, so a lookup that
            // opens unasked picks nothing.
            return onOtherModal ? onOtherModal(w) : int(QDialog::Rejected);
        };
        button->click();
        // The hook refers to this call's step and must not survive it: a modal opened later would
        // call through a dead reference.
        script->onModal = nullptr;
    }
    // Enters text as a person would: focus in, text, focus out, so that what the edit does on
    // being left runs before the next line. When e is DBEdit1 itself the focus has nowhere to go
    // and stays, so its text is taken over by a later focus change or by storing.
    void type(ui::DBEdit* e, const QString& text) {
        e->setFocus(Qt::OtherFocusReason);
        e->setText(text);
        detail->DBEdit1->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // Collects the line ids from the rows the register has loaded, in their order. Values are read
    // by row and column index, with no locate or step, and the result is a copy, so callers may
    // reopen or reload the register while they walk through it. No rows give an empty vector.
    std::vector<QString> shownLines() {
        std::vector<QString> ids;
        data::Query& q = reg->MainTable;
        const int c = q.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).index();
        for (int r = 0; r < q.recordCount(); ++r) {
            ids.push_back(q.valueAt(r, c).toString());
        }
        return ids;
    }
    CodedFieldView* codedView(CodedFieldId id) { return detail->codedField(id); }

    std::unique_ptr<TF_LinhaProducao> reg;
    TF_LinhaProducaoDetalhe* detail = nullptr;
    std::function<int(QWidget*)> onOtherModal;  // screens the detail screen opens (lookups)
};

TEST_F(RegisterTest, TheFilterListsActiveOrInactiveLines) {
    // Changed through the host connection, past the form, so the lists are right only if the click
    // on a filter reads the lines again.
    execOn(host,
           "update velta_pcp.linha_producao set ativa = 0 where id_linha_producao = 2;"
           "update velta_pcp.linha_producao set ativa = null where id_linha_producao = 3");
    reg->rbAtivos->click();
    const auto active = shownLines();
    EXPECT_EQ(reg->windowTitle(), QStringLiteral("Linha de Produção"));
    EXPECT_TRUE(std::find(active.begin(), active.end(), QStringLiteral("1")) != active.end());
    EXPECT_TRUE(std::find(active.begin(), active.end(), QStringLiteral("2")) == active.end());
    EXPECT_TRUE(std::find(active.begin(), active.end(), QStringLiteral("3")) == active.end());
    reg->rbInativos->click();
    const auto inactive = shownLines();
    EXPECT_TRUE(std::find(inactive.begin(), inactive.end(), QStringLiteral("2")) != inactive.end());
    EXPECT_TRUE(std::find(inactive.begin(), inactive.end(), QStringLiteral("1")) == inactive.end());
    EXPECT_TRUE(std::find(inactive.begin(), inactive.end(), QStringLiteral("3")) == inactive.end());
    EXPECT_EQ(scalarOn(host, "select count(*) from velta_pcp.linha_producao where ativa = 0"),
              std::to_string(inactive.size()));
    // Only the first line of the statement is looked at, so the marker has to stay there when the
    // SQL is edited.
    EXPECT_TRUE(reg->MainTable.sql().first().contains(QLatin1String("/*PRG#7200*/")));
    // isHidden is true only for a widget hidden explicitly, whereas a failed isVisible could also
    // come from a parent that is not shown.
    EXPECT_TRUE(reg->B_Localiza->isHidden());
    EXPECT_EQ(reg->DBGrid1->columnCount(), 3);
}

// Both attempts to store happen in one opening of the screen: the first is refused for the missing
// factory code, the second goes through once the code is typed.
TEST_F(RegisterTest, ANewLineOpensWithItsDefaultsAndIsStoredOnlyPastTheChecks) {
    // Taken first so that the check after storing does not depend on how many lines the demo plant
    // holds.
    const std::string before = scalarOn(host, "select count(*) from velta_pcp.linha_producao");
    onDetail(reg->B_Novo, [&] {
        EXPECT_EQ(reg->MainTable.state(), data::DataSetState::Insert);
        // For a window, focusWidget names the child that has the focus or would get it on
        // activation, so this holds even if the platform did not activate the window.
        EXPECT_EQ(detail->focusWidget(), codedView(CodedFieldId::Empresa)->edit());
        EXPECT_TRUE(codedView(CodedFieldId::Empresa)->edit()->isEnabled());
        EXPECT_TRUE(detail->DBEdit4->isEnabled());
        EXPECT_TRUE(detail->DBCheckBox1->isChecked());       // Ativa
        EXPECT_EQ(detail->cxDBRadioGroup1->itemIndex(), 0);  // Desossa
        EXPECT_FALSE(codedView(CodedFieldId::LayoutEtiquetaErro)->edit()->isEnabled());
        EXPECT_FALSE(codedView(CodedFieldId::LayoutEtiquetaErro)->button()->isEnabled());
        EXPECT_EQ(detail->PageControl1->currentWidget(), detail->TabSheet_Geral);
        // Leaving the company edit resolves the code: the label beside it must show the company's
        // name before anything is stored.
        type(codedView(CodedFieldId::Empresa)->edit(), QStringLiteral("1"));
        EXPECT_EQ(codedView(CodedFieldId::Empresa)->label()->text(), QStringLiteral("Velta Alimentos S.A."));
        // With company and description filled in, the factory code is the one thing left to
        // complain about, which is why exactly one message is expected.
        type(detail->DBEdit1, QStringLiteral("Linha de Teste"));
        script->records.clear();
        detail->B_Grava->click();  // no factory code
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(messages()[0].title, QStringLiteral("Erro"));
        EXPECT_EQ(messages()[0].text, QStringLiteral("É Necessário informar o Código Fábrica!"));
        EXPECT_TRUE(detail->isVisible());
        // A refused store must leave the record in Insert with its input, since the second attempt
        // below goes on from there.
        EXPECT_EQ(reg->MainTable.state(), data::DataSetState::Insert);
        // Zero is a valid factory code; the check refuses a missing one. The row read back below
        // has 0 in its second place.
        type(detail->DBEdit4, QStringLiteral("0"));
        detail->B_Grava->click();
    });
    EXPECT_EQ(scalarOn(host, "select count(*) from velta_pcp.linha_producao"),
              std::to_string(std::stoi(before) + 1));
    // The expected "1|0|D|1|2|0" reads: company 1 and factory code 0 as typed, then the defaults
    // for process type D, active 1, reopening 2 and integration mode 0. The coalesce is needed
    // because one null operand turns the whole SQL concatenation into null.
    EXPECT_EQ(
        scalarOn(
            host,
            "select codigo_empresa || '|' || codigo_fabrica || '|' || tipo_processo || '|' || ativa || '|'"
            " || reabertura_producao || '|' || coalesce(modo_operacao_integracao::text, '~')"
            " from velta_pcp.linha_producao where descricao = 'Linha de Teste'"),
        "1|0|D|1|2|0");
}

TEST_F(RegisterTest, AnExistingLineKeepsCompanyAndFactoryCodeAndShowsItsValues) {
    // B_Altera opens the current row, so the line has to be located first; with another row
    // current the values checked below would mean nothing.
    ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(1)));
    onDetail(reg->B_Altera, [&] {
        EXPECT_EQ(reg->MainTable.state(), data::DataSetState::Edit);
        // Company and factory code can be entered only on a new line. With both closed here, the
        // opening focus moves on to DBEdit1.
        EXPECT_FALSE(codedView(CodedFieldId::Empresa)->edit()->isEnabled());
        EXPECT_FALSE(codedView(CodedFieldId::Empresa)->button()->isEnabled());
        EXPECT_FALSE(detail->DBEdit4->isEnabled());
        EXPECT_EQ(detail->focusWidget(), detail->DBEdit1);
        EXPECT_EQ(detail->DBText1->text(), QStringLiteral("1"));
        EXPECT_FALSE(codedView(CodedFieldId::AlmoxarifadoProducao)->label()->text().isEmpty());
        // The tab of the processes follows "Possui Etapas de Fabricação".
        const int processos = detail->PageControl1->indexOf(detail->TabSheet_Processo);
        // Switching off and then on gives at least one real change whatever the stored value is,
        // because a check box signals only when its state changes. The tab index stays valid
        // throughout, as a hidden tab keeps its place in the tab widget.
        detail->DBCheckBox5->setChecked(false);
        EXPECT_FALSE(detail->PageControl1->isTabVisible(processos));
        detail->DBCheckBox5->setChecked(true);
        EXPECT_TRUE(detail->PageControl1->isTabVisible(processos));
        // Drops the switched box again, so the exit click in onDetail finds no changed record to
        // ask about.
        detail->Cancela();
    });
}

TEST_F(RegisterTest, SwitchRulesShowEnableAndClearWhileEditing) {
    ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(1)));
    onDetail(reg->B_Altera, [&] {
        // Gives access to the record the detail screen is editing: values set through f are the
        // ones behind the widgets, and rules started by a widget can be read back from it.
        const data::ColumnFields& f = reg->Linha;
        // Process types.
        struct Type {
            // Index in the process type group; the flags after it are the state expected once that
            // item is chosen.
            int item;
            bool formaEntrada, dataIgual, diasAbate, tipoAbate, mixCorte;
        };
        // One row per process type. Item 0, for example, shows the entry form panel and opens the
        // mix cut box while the other three stay closed or hidden; item 4 leaves all five off.
        for (const Type& t :
             {Type{0, true, false, false, false, true}, Type{1, false, true, false, true, false},
              Type{2, false, false, true, false, false}, Type{3, true, false, false, false, false},
              Type{4, false, false, false, false, false}}) {
            detail->cxDBRadioGroup1->setItemIndex(t.item);
            // isVisibleTo asks whether the panel would show if the given parent were shown. A
            // plain isVisible would be false for anything on a tab that is not the current one.
            EXPECT_EQ(detail->panel_formaentrada->isVisibleTo(detail->TabSheetMateriaPrima), t.formaEntrada);
            EXPECT_EQ(detail->chkDataProducaoIgualDataProgramacao->isEnabled(), t.dataIgual);
            EXPECT_EQ(detail->edtDiasAbate->isVisibleTo(detail->TabSheetMateriaPrima), t.diasAbate);
            EXPECT_EQ(detail->pnlTipoAbate->isVisibleTo(detail), t.tipoAbate);
            EXPECT_EQ(detail->DBCheckBoxMixCorte->isEnabled(), t.mixCorte);
            // The box is turned on at item 1, the one type that allows it, so that the step to
            // item 2 has something to clear. Without this the later checks could pass on a box
            // that had never been on.
            if (t.item == 1) {
                detail->chkDataProducaoIgualDataProgramacao->setChecked(true);
            } else {
                EXPECT_FALSE(detail->chkDataProducaoIgualDataProgramacao->isChecked());
            }
        }
        // Mix cut turns the line to deboning.
        detail->DBCheckBoxMixCorte->setChecked(false);
        // The type is set in the record and the box opened by hand, because the loop ended on item
        // 4, which keeps it disabled. The box was unchecked just before, so checking it is a real
        // change and must turn "I" into "D".
        f.set(L::TIPO_PROCESSO, QStringLiteral("I"));
        detail->DBCheckBoxMixCorte->setEnabled(true);
        detail->DBCheckBoxMixCorte->setChecked(true);
        EXPECT_EQ(f.text(L::TIPO_PROCESSO), QStringLiteral("D"));
        // Selecting the order off turns locating by barcode off and clears the layout.
        detail->DBCheckBox3->setChecked(true);
        // Both switches are on and the layout is filled before the order switch goes off. The
        // value 5 only has to be non-null for the check after it.
        detail->chkEtiqueta->setChecked(true);
        f.set(L::ID_LAYOUT_ETQ_ENTRADA_DESOSSA, 5);
        EXPECT_TRUE(codedView(CodedFieldId::LayoutEtiqueta)->edit()->isEnabled());
        // One click has to run through the whole chain: the barcode box is unchecked and disabled,
        // and with it the layout is emptied and its edit closed.
        detail->DBCheckBox3->setChecked(false);
        EXPECT_FALSE(detail->chkEtiqueta->isChecked());
        EXPECT_FALSE(detail->chkEtiqueta->isEnabled());
        EXPECT_TRUE(f.isNull(L::ID_LAYOUT_ETQ_ENTRADA_DESOSSA));
        EXPECT_FALSE(codedView(CodedFieldId::LayoutEtiqueta)->edit()->isEnabled());
        // The two pre-label quantity switches are never both on.
        detail->DBCheckBox6utilizaesteira->setChecked(true);
        // Turned on first so that the product switch below has to take it back. The loser is
        // unchecked, disabled and stored as "0", not as null.
        detail->chkUtilizaLeituraPreEtiqueta->setChecked(true);
        detail->dbcheckQuantidadePreEtiquetaProduto->setChecked(true);
        EXPECT_FALSE(detail->chkUtilizaLeituraPreEtiqueta->isChecked());
        EXPECT_FALSE(detail->chkUtilizaLeituraPreEtiqueta->isEnabled());
        EXPECT_EQ(f.text(L::UTILIZA_PRE_ETQ_QUANTIDADE), QStringLiteral("0"));
        // Releasing one switch opens the other again without turning it on; the next lines then
        // try the exclusion in the opposite direction.
        detail->dbcheckQuantidadePreEtiquetaProduto->setChecked(false);
        EXPECT_TRUE(detail->chkUtilizaLeituraPreEtiqueta->isEnabled());
        detail->chkUtilizaLeituraPreEtiqueta->setChecked(true);
        EXPECT_FALSE(detail->dbcheckQuantidadePreEtiquetaProduto->isEnabled());
        // Raw material off clears lot and origin.
        detail->ckbGeraMateriaPrimaProdutosProduzir->setChecked(true);
        // Set directly in the record, since this block is about clearing and not about looking up
        // a lot or an origin.
        f.set(L::NUMERO_LOTE, 5001);
        f.set(L::ID_PROCEDENCIA, 1);
        // The lot edit is opened and closed through its read-only state, the other coded fields
        // checked in this test through enabled, so the two must not be exchanged in these checks.
        EXPECT_FALSE(codedView(CodedFieldId::Lote)->edit()->isReadOnly());
        detail->ckbGeraMateriaPrimaProdutosProduzir->setChecked(false);
        EXPECT_TRUE(f.isNull(L::NUMERO_LOTE));
        EXPECT_TRUE(f.isNull(L::ID_PROCEDENCIA));
        EXPECT_TRUE(codedView(CodedFieldId::Lote)->edit()->isReadOnly());
        EXPECT_FALSE(codedView(CodedFieldId::Procedencia)->button()->isEnabled());
        // Return movement type off clears it; joint production's date follows its switch.
        detail->cbUtilizaRetornoDesossa->setChecked(true);
        // Any non-null movement type would do; it only makes the clearing below visible.
        f.set(L::TP_MOV_ENTRADA_RETORNO_DES, 200);
        detail->cbUtilizaRetornoDesossa->setChecked(false);
        EXPECT_TRUE(f.isNull(L::TP_MOV_ENTRADA_RETORNO_DES));
        EXPECT_FALSE(codedView(CodedFieldId::TipoMovimentoRetorno)->edit()->isEnabled());
        detail->chkProducaoConjunta->setChecked(true);
        EXPECT_TRUE(detail->edtDataInicioPrdConjunta->isEnabled());
        detail->chkProducaoConjunta->setChecked(false);
        EXPECT_FALSE(detail->edtDataInicioPrdConjunta->isEnabled());
        // Slaughter-lot control: the group follows "Ativar", which also unchecks the control by order.
        detail->DBCheckAtivaControleLoteOP->setChecked(true);
        EXPECT_TRUE(detail->DBCheckAtivaControleLoteControlePorOP->isEnabled());
        detail->DBCheckAtivaControleLoteControlePorOP->setChecked(true);
        // Found by its object name, so a renamed group in the form has to be renamed here as well.
        auto* padrao = detail->findChild<ui::DBRadioGroup*>(QStringLiteral("cxDBRadioGroup3"));
        EXPECT_TRUE(padrao->isEnabled());
        // The inner box was checked just above, so this proves that turning the control off both
        // unchecks and disables it, and closes the group next to it.
        detail->DBCheckAtivaControleLoteOP->setChecked(false);
        EXPECT_FALSE(detail->DBCheckAtivaControleLoteControlePorOP->isChecked());
        EXPECT_FALSE(detail->DBCheckAtivaControleLoteControlePorOP->isEnabled());
        EXPECT_FALSE(padrao->isEnabled());
        // Partial closing opens the work-in-progress accounts; the API switch its configuration.
        detail->chkPermiteFechamentoParcial->setChecked(false);
        // The accounts are checked closed first and open afterwards, so the two checks cannot both
        // pass on a field that simply keeps one state.
        EXPECT_FALSE(codedView(CodedFieldId::HistoricoElaboracao)->edit()->isEnabled());
        detail->chkPermiteFechamentoParcial->setChecked(true);
        EXPECT_TRUE(codedView(CodedFieldId::ContaDebitoElaboracao)->button()->isEnabled());
        // The mode group is enabled exactly while the API is used, and read-only all the same.
        detail->chkUtilizaApiCorvinel->setChecked(true);
        EXPECT_TRUE(codedView(CodedFieldId::ApiIntegracao)->edit()->isEnabled());
        EXPECT_TRUE(detail->rgModoOperacao->isEnabled());
        EXPECT_TRUE(detail->rgModoOperacao->isReadOnly());
        const QString modo = f.text(L::MODO_OPERACAO_INTEGRACAO);
        const int item = detail->rgModoOperacao->itemIndex();
        // The group has two items, so 1 - item is always the other one (0 gives 1, 1 gives 0) and
        // the attempt is a real change. Being read-only, the group must fall back to the old item
        // and leave the stored mode alone.
        detail->rgModoOperacao->setItemIndex(1 - item);
        EXPECT_EQ(detail->rgModoOperacao->itemIndex(), item);
        EXPECT_EQ(f.text(L::MODO_OPERACAO_INTEGRACAO), modo);
        detail->chkUtilizaApiCorvinel->setChecked(false);
        EXPECT_FALSE(detail->rgModoOperacao->isEnabled());
        detail->Cancela();
    });
}

// The same action, choosing another supplier, is tried on a filled existing line and on a new one;
// only the existing line may lose its conveyor settings.
TEST_F(RegisterTest, TheSupplierChangeResetsAnExistingLineOnlyAndTheTabFollowsTheSupplier) {
    execOn(
        host,
        "update velta_pcp.linha_producao set utiliza_esteira_automatizada = 1, fornecedor_esteira_automat ="
        " 'Torfresma', host_automatizacao = 'h', port_automatizacao = '9100', timeout_pesagem = 500,"
        " id_layout_pre_etq_produto = 1, id_layout_pre_etq_quantidade = 2, id_layout_pre_etq_erro = 3,"
        " pre_etiqueta_linhaproducao = 'L1', imprime_etiqueta_erro = 1, pre_etiqueta_saida_producao = 1,"
        " pre_etiqueta_qtd_produtos = 1, utiliza_pre_etq_quantidade = 0, pre_etiqueta_idalfanumerico = 0"
        " where id_linha_producao = 1");
    // The row was changed in the database behind the form, so the list is read again before the
    // line is located.
    reg->rbAtivos->click();
    ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(1)));
    const data::ColumnFields& f = reg->Linha;
    onDetail(reg->B_Altera, [&] {
        // Starting point for the supplier change: Torfresma shows the port panel without the host
        // panel, and Aplipack must bring up the host panel below.
        EXPECT_TRUE(detail->pnlPortaAutomacao->isVisibleTo(detail->tabAutomacao));
        EXPECT_FALSE(detail->pnlHostServerAutomacao->isVisibleTo(detail->tabAutomacao));
        const int aplipack = detail->DBLookupComboBox1forne->findText(QStringLiteral("Aplipack"));
        ASSERT_GE(aplipack, 0);
        detail->DBLookupComboBox1forne->setCurrentIndex(aplipack);
        // Qt emits activated only for a choice made by a user, not for setCurrentIndex, so the
        // signal is sent by hand to start the supplier rule.
        emit detail->DBLookupComboBox1forne->activated(aplipack);
        EXPECT_EQ(f.text(L::FORNECEDOR_ESTEIRA_AUTOMAT), QStringLiteral("Aplipack"));
        // These settings are emptied to null, while the switches in the next loop go to "0". They
        // were filled by the update above, so a reset that skipped one would show; the quantity
        // switch was already 0 and only has to stay so.
        for (L c :
             {L::HOST_AUTOMATIZACAO, L::PORT_AUTOMATIZACAO, L::TIMEOUT_PESAGEM, L::ID_LAYOUT_PRE_ETQ_PRODUTO,
              L::ID_LAYOUT_PRE_ETQ_QUANTIDADE, L::ID_LAYOUT_PRE_ETQ_ERRO, L::PRE_ETIQUETA_LINHAPRODUCAO}) {
            EXPECT_TRUE(f.isNull(c)) << linhaTable().column(c).name.toStdString();
        }
        for (L c : {L::IMPRIME_ETIQUETA_ERRO, L::PRE_ETIQUETA_SAIDA_PRODUCAO, L::PRE_ETIQUETA_QTD_PRODUTOS,
                    L::UTILIZA_PRE_ETQ_QUANTIDADE}) {
            EXPECT_EQ(f.text(c), QStringLiteral("0")) << linhaTable().column(c).name.toStdString();
        }
        // This switch goes the other way: it was stored as 0, and Aplipack turns it on and locks
        // it.
        EXPECT_TRUE(detail->dbcheckPreEtiquetaIDAlfanumerico->isChecked());
        EXPECT_FALSE(detail->dbcheckPreEtiquetaIDAlfanumerico->isEnabled());
        EXPECT_TRUE(detail->pnlHostServerAutomacao->isVisibleTo(detail->tabAutomacao));
        EXPECT_EQ(detail->lbltimeout->text(), QStringLiteral("Timeout Ping"));
        detail->B_Grava->click();
    });
    // Read back after storing: "1|~" means the alphanumeric switch is on and the host is null,
    // shown as "~" because a bare null would swallow the whole concatenation.
    EXPECT_EQ(scalarOn(host,
                       "select pre_etiqueta_idalfanumerico || '|' || coalesce(host_automatizacao, '~')"
                       " from velta_pcp.linha_producao where id_linha_producao = 1"),
              "1|~");

    // On a new line nothing is reset.
    onDetail(reg->B_Novo, [&] {
        // Filled through the record before a supplier is chosen, so that the values a reset would
        // remove are there to be lost.
        f.set(L::UTILIZA_ESTEIRA_AUTOMATIZADA, 1);
        f.set(L::HOST_AUTOMATIZACAO, QStringLiteral("novo"));
        f.set(L::IMPRIME_ETIQUETA_ERRO, 1);
        const int torfresma = detail->DBLookupComboBox1forne->findText(QStringLiteral("Torfresma"));
        detail->DBLookupComboBox1forne->setCurrentIndex(torfresma);
        emit detail->DBLookupComboBox1forne->activated(torfresma);
        EXPECT_EQ(f.text(L::FORNECEDOR_ESTEIRA_AUTOMAT), QStringLiteral("Torfresma"));
        EXPECT_EQ(f.text(L::HOST_AUTOMATIZACAO), QStringLiteral("novo"));
        EXPECT_EQ(f.text(L::IMPRIME_ETIQUETA_ERRO), QStringLiteral("1"));
        detail->Cancela();
    });
}

// Works on the users query in the order remove, add, change shifts, change type, reading the
// database after each action. The detail screen stays in its edit the whole time, so rows found by
// the host connection were committed without storing the line.
TEST_F(RegisterTest, UsersAreCommittedAtOnceAndFollowTheShiftRules) {
    // The line must use shifts for the shift columns to matter, and the fourth shift lets the
    // plant fill the last of the four columns.
    execOn(host,
           "update velta_pcp.linha_producao set utiliza_turno_producao = 1 where id_linha_producao = 2;"
           "insert into velta_pcp.turno_producao values (4, 'Madrugada')");
    reg->rbAtivos->click();
    ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(2)));
    // The user looked for is the database role of the connection, so no name is fixed in the test.
    const std::string me = scalarOn(host, "select session_user");
    onDetail(reg->B_Altera, [&] {
        data::Query& users = detail->Q_UsuarioLinhaProducao;
        // The demo user is already on line 2: remove it, then add it again through the lookup.
        ASSERT_TRUE(users.locate(QStringLiteral("USUARIO"), QString::fromStdString(me)));
        // Queued before the click because the question comes up, and takes its answer, while the
        // click is still running.
        script->answers.push_back(ui::Yes);
        detail->SpeedButton3->click();
        EXPECT_EQ(scalarOn(host,
                           "select count(*) from velta_pcp.usuario_linha_producao where id_linha_producao = 2"
                           " and usuario = session_user"),
                  "0");
        QStringList listed;
        // Plays the user in the lookup: notes the first column of each row offered, then makes the
        // wanted user the current row and accepts. Accepting hands that row to the detail screen;
        // if the user is not listed, the lookup is cancelled.
        onOtherModal = [&](QWidget* w) {
            auto* lookup = qobject_cast<forms::TF_PesquisaGlobal5*>(w);
            if (lookup == nullptr) {
                return int(QDialog::Rejected);
            }
            for (int r = 0; r < lookup->Query.recordCount(); ++r) {
                listed << lookup->Query.valueAt(r, 0).toString();
            }
            return lookup->Query.locate(lookup->Query.field(0).name(), QString::fromStdString(me))
                       ? int(QDialog::Accepted)
                       : int(QDialog::Rejected);
        };
        detail->SpeedButton1->click();
        // The lambda refers to variables of this step, so it is removed before the step ends.
        onOtherModal = nullptr;
        EXPECT_TRUE(listed.contains(QString::fromStdString(me)));
        // "O0000" is type O with the four shift switches at 0, the state of a user just added.
        EXPECT_EQ(
            scalarOn(
                host,
                "select tipo_usuario || turno1 || turno2 || turno3 || turno4 from"
                " velta_pcp.usuario_linha_producao where id_linha_producao = 2 and usuario = session_user"),
            "O0000");
        // Shift 3 removes the others; a manager keeps none.
        ASSERT_TRUE(users.locate(QStringLiteral("USUARIO"), QString::fromStdString(me)));
        auto* model = detail->cxGrid1DBTableView1->model();
        // The model needs the row of the current user. Column 2 is shift 1, so column 4 below is
        // shift 3.
        const int row = users.recNo();
        model->setData(model->index(row, 2), Qt::Checked, Qt::CheckStateRole);
        // Located again, and the row number read afresh, because writing the first shift is not
        // relied on to leave this user current.
        ASSERT_TRUE(users.locate(QStringLiteral("USUARIO"), QString::fromStdString(me)));
        model->setData(model->index(users.recNo(), 4), Qt::Checked, Qt::CheckStateRole);
        // Shift 1 was set first and shift 3 afterwards, so "0010" shows that the later one removed
        // the earlier. The cast on turno1 makes the first operand text; without it two numbers
        // would meet the concatenation operator.
        EXPECT_EQ(
            scalarOn(host,
                     "select turno1::text || turno2 || turno3 || turno4 from velta_pcp.usuario_linha_producao"
                     " where id_linha_producao = 2 and usuario = session_user"),
            "0010");
        ASSERT_TRUE(users.locate(QStringLiteral("USUARIO"), QString::fromStdString(me)));
        const int gerencial = detail->cxGrid1DBTableViewTipo->findText(QStringLiteral("Gerencial"));
        // The signal carries the item to the handler, which changes the type of the current user;
        // shift 3, still set from the step before, has to go with it.
        emit detail->cxGrid1DBTableViewTipo->activated(gerencial);
        EXPECT_EQ(
            scalarOn(
                host,
                "select tipo_usuario || turno1 || turno2 || turno3 || turno4 from"
                " velta_pcp.usuario_linha_producao where id_linha_producao = 2 and usuario = session_user"),
            "G0000");
        // Shift columns: visible for the shifts the plant has, while the line uses shifts.
        detail->PageControl1->setCurrentWidget(detail->TabSheet1);
        EXPECT_TRUE(detail->cxGrid1DBTableView1->columnVisible(1));
        EXPECT_TRUE(detail->cxGrid1DBTableView1->columnVisible(5));
        // Drops the edit of the line only. The count after the screen closes shows that the user's
        // row is not part of what Cancela takes back.
        detail->Cancela();
    });
    // The rows stay although the line itself was not stored.
    EXPECT_EQ(
        scalarOn(host, "select count(*) from velta_pcp.usuario_linha_producao where id_linha_producao = 2"),
        "1");
}

// Tries the same exit with different step data. The steps are changed through SQL between
// openings, so each verdict comes from the stored rows and not from input made in the screen.
TEST_F(RegisterTest, TheCloseCheckRefusesAnAutomaticExitWithoutAnAutomaticNextStep) {
    // Line 1: step 2 leaves automatically and step 3 of its group enters automatically.
    ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(1)));
    onDetail(reg->B_Altera, [&] {
        // Cancela ends the edit but leaves the screen up, so the exit click that follows asks
        // nothing about changed data and a message can come only from the close check.
        detail->Cancela();
        script->records.clear();
        detail->B_Sair->click();
        EXPECT_FALSE(detail->isVisible());
        EXPECT_TRUE(messages().empty());
    });
    // The next step of the group enters by hand: refused while it is so.
    execOn(host,
           "update velta_pcp.linha_producao_processo set pesagem_entrada = 'M' where "
           "id_linha_producao_processo = 3");
    // Noted inside the step and checked after it, because by then onDetail has clicked the exit
    // once more.
    bool stayed = false;
    onDetail(reg->B_Altera, [&] {
        detail->Cancela();
        script->records.clear();
        detail->B_Sair->click();
        stayed = detail->isVisible();
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(messages()[0].text,
                  QStringLiteral(
                      "Atenção! Para existir uma pesagem de saída marcada como Automática, é necessário ter"
                      " um processo seguinte agrupado, cuja a Pesagem de Entrada seja Automática."));
        // Makes the steps valid again while the screen is still up: onDetail clicks the exit after
        // the step, and that second attempt has to find data that let it leave.
        execOn(host,
               "update velta_pcp.linha_producao_processo set pesagem_entrada = 'A' where "
               "id_linha_producao_processo = 3");
    });
    EXPECT_TRUE(stayed);
    // A manual-entry, automatic-exit step that is the line's last step passes.
    execOn(host,
           "update velta_pcp.linha_producao_processo set pesagem_entrada = 'M' where "
           "id_linha_producao_processo = 3;"
           "insert into velta_pcp.linha_producao_processo values (9, 1, 4, 9, 'M', 'A', 'Z', 0, 1, 1)");
    onDetail(reg->B_Altera, [&] {
        detail->Cancela();
        script->records.clear();
        detail->B_Sair->click();
        EXPECT_FALSE(detail->isVisible());
    });
}

}  // namespace
}  // namespace velta::production_line::test

namespace velta::production_line::test {
namespace {

// Two halves: with the factory code missing, neither a line nor a screen may come out of the
// click; with it filled in, the line is stored before the screen for the step opens.
TEST_F(RegisterTest, RowsUnderANewLineStoreItFirstAndARefusedLineOpensNothing) {
    // The accounting tab follows this setting, so cost accounting is turned on before an input
    // account is tried.
    execOn(host, "update velta.config_velta set utiliza_ctb_custo = 1");
    const std::string before = scalarOn(host, "select count(*) from velta_pcp.linha_producao");
    // An input account on a new line without a factory code: the check speaks, nothing opens.
    onDetail(reg->B_Novo, [&] {
        type(codedView(CodedFieldId::Empresa)->edit(), QStringLiteral("1"));
        script->records.clear();
        detail->SpeedButton4->click();
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(messages()[0].text, QStringLiteral("É Necessário informar o Código Fábrica!"));
        // The refusal is a message and is recorded as such; an empty list of modal records means
        // that no input screen was opened after it.
        EXPECT_TRUE(script->ofKind(DialogRecord::Kind::Modal).empty());
        detail->Cancela();
    });
    EXPECT_EQ(scalarOn(host, "select count(*) from velta_pcp.linha_producao"), before);
    // A step on a new line: the line is stored first, so the step has its line in the database.
    QString opened;
    onOtherModal = [&](QWidget* w) {
        // The meta object gives the class name with its namespaces, which is why the comparison
        // below spells them out.
        opened = QString::fromLatin1(w->metaObject()->className());
        if (auto* screen = qobject_cast<forms::TF_DetailGrid5*>(w)) {
            screen->Cancela();  // leaves the new step unwritten
        }
        return int(QDialog::Rejected);
    };
    onDetail(reg->B_Novo, [&] {
        type(codedView(CodedFieldId::Empresa)->edit(), QStringLiteral("1"));
        type(detail->DBEdit4, QStringLiteral("9"));
        type(detail->DBEdit1, QStringLiteral("Linha com Etapas"));
        // Turns on the manufacturing steps, which the tab of the processes depends on, before a
        // step is added.
        detail->DBCheckBox5->setChecked(true);
        detail->b_insereprocesso->click();
        // Edit instead of Insert shows that the line was written and opened again. The Cancela
        // after it can therefore drop only later changes, and the count below still finds the
        // line.
        EXPECT_EQ(reg->MainTable.state(), data::DataSetState::Edit);
        detail->Cancela();
    });
    onOtherModal = nullptr;
    EXPECT_EQ(opened, QStringLiteral("velta::production_line::TF_LinhaProducaoDetalheProcesso"));
    EXPECT_EQ(
        scalarOn(host, "select count(*) from velta_pcp.linha_producao where descricao = 'Linha com Etapas'"),
        "1");
}

// "Gerenciar Integração": a new line is stored first, the contingency screen gets the line and
// its text, and the read-only mode group shows what the screen left; without the API layer the
// user is told the screen is not there.
TEST_F(RegisterTest, GerenciarIntegracaoStoresANewLineAndShowsTheModeTheContingencyScreenLeft) {
    // An entry without a factory stands for a screen that is not available. The registration is
    // not tied to the fixture, so it is set explicitly here and does not depend on what ran
    // before.
    frame::registerScreen(QStringLiteral("ModoContingencia"), nullptr);
    ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(1)));
    onDetail(reg->B_Altera, [&] {
        script->records.clear();
        detail->SpeedButton9->click();
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(
            messages()[0].text,
            QStringLiteral("A tela ModoContingencia ainda não está disponível nesta versão da biblioteca."));
        detail->Cancela();
    });

    // From here on the real screen is registered, and the same button must open it.
    api::registerScreens();
    int shownLine = 0;
    QString shownText;
    // Acts as the user of the contingency screen: keeps the id and text the opener passed in,
    // enters a reason and switches the mode.
    onOtherModal = [&](QWidget* w) {
        auto* screen = qobject_cast<api::TF_LinhaProducaoDetalheCorvinelAPIContingencia*>(w);
        if (screen == nullptr) {
            // A different screen is a failure in its own right; rejecting it silently would only
            // show up as confusing values further down.
            ADD_FAILURE() << "unexpected screen " << w->metaObject()->className();
            return int(QDialog::Rejected);
        }
        shownLine = screen->fIdLinhaProducao;
        shownText = screen->fdescricaoLinhaProducao;
        screen->DBMMotivoContingencia->setPlainText(QStringLiteral("Queda do link"));
        screen->bModo->click();  // goes offline and closes
        // Passes on the screen's own result, so the opener learns how it was really closed.
        return screen->result();
    };
    onDetail(reg->B_Novo, [&] {
        type(codedView(CodedFieldId::Empresa)->edit(), QStringLiteral("1"));
        type(detail->DBEdit4, QStringLiteral("9"));
        type(detail->DBEdit1, QStringLiteral("Linha da API"));
        EXPECT_EQ(detail->rgModoOperacao->itemIndex(), 0);
        detail->SpeedButton9->click();
        // As with the steps, Edit shows that the new line was stored before the contingency screen
        // opened, which is why that screen could be given an id.
        EXPECT_EQ(reg->MainTable.state(), data::DataSetState::Edit);
        // The group is read-only for the user, so the move from item 0 to item 1 can come only
        // from the opener taking over the mode the screen left behind.
        EXPECT_EQ(detail->rgModoOperacao->itemIndex(), 1);
        detail->Cancela();
    });
    onOtherModal = nullptr;
    // The id is given out while the line is stored, so it is looked up by the description, which
    // is unique to this test.
    const QString id = QString::fromStdString(scalarOn(
        host, "select id_linha_producao from velta_pcp.linha_producao where descricao = 'Linha da API'"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(QString::number(shownLine), id);
    // The text passed is the id, a hyphen and the description: an id of 12 gives "12-Linha da
    // API".
    EXPECT_EQ(shownText, id + QStringLiteral("-Linha da API"));
    // The detail screen was cancelled, yet the mode is 1 in the database: the switch to offline is
    // stored by itself and does not wait for the line.
    EXPECT_EQ(scalarOn(host,
                       "select modo_operacao_integracao from velta_pcp.linha_producao where descricao = "
                       "'Linha da API'"),
              "1");
    // Takes the screen out again, so a later test does not find it registered by accident.
    frame::registerScreen(QStringLiteral("ModoContingencia"), nullptr);
}

TEST_F(RegisterTest, TheGridsOfStepsStationsAndIndicatorsFollowTheLine) {
    // Adds indicators 3 to 7 under the ids 103 to 107, five rows. With the two the line already
    // has this makes seven, the number at which no further one may be added.
    execOn(host,
           "insert into velta_pcp.linha_producao_indicador (id_linha_producao_indicador, id_indicador,"
           " id_linha_producao) select 100 + i, i, 1 from generate_series(3, 7) i");
    ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(1)));
    onDetail(reg->B_Altera, [&] {
        // Seven indicators: no eighth; one less, the button comes back.
        EXPECT_EQ(detail->indicadores.Q_Indicadores.recordCount(), 7);
        EXPECT_FALSE(detail->b_IncluirIndicador->isEnabled());
        ASSERT_TRUE(detail->indicadores.Q_Indicadores.locate(QStringLiteral("ID_INDICADOR"), Variant(7)));
        // Answers the question that the delete button raises.
        script->answers.push_back(ui::Yes);
        detail->B_ExcluirIndicador->click();
        EXPECT_EQ(detail->indicadores.Q_Indicadores.recordCount(), 6);
        EXPECT_TRUE(detail->b_IncluirIndicador->isEnabled());
        // The station grids show the stations of the current step.
        data::Query& steps = detail->processos.Q_LinhaProcesso;
        // Moving the current step is enough to change the station grid; nothing here refreshes it.
        // Step 2 has one entry station, with scale parameter 1, and step 1 has none, so rows left
        // over from the previous step would be noticed.
        ASSERT_TRUE(steps.locate(QStringLiteral("ID_LINHA_PRODUCAO_PROCESSO"), Variant(2)));
        EXPECT_EQ(detail->grdTerminaisEntrada->dataSet()->recordCount(), 1);
        EXPECT_EQ(detail->grdTerminaisEntrada->dataSet()
                      ->fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA"))
                      .asInteger(),
                  1);
        ASSERT_TRUE(steps.locate(QStringLiteral("ID_LINHA_PRODUCAO_PROCESSO"), Variant(1)));
        EXPECT_EQ(detail->grdTerminaisEntrada->dataSet()->recordCount(), 0);
        detail->Cancela();
    });
    // Deleting the indicator was committed at once, so cancelling the line does not bring the
    // seventh back.
    EXPECT_EQ(
        scalarOn(host, "select count(*) from velta_pcp.linha_producao_indicador where id_linha_producao = 1"),
        "6");
}

// The free-text columns of line 1 as stored, one line per column ("name=value").
std::string storedTexts(PGconn* host) {
    // The column list comes from the catalogue, so a text column added to the table later is
    // covered without a change here. Turning the row into JSON lets a column be read by a name
    // known only at run time. Nulls appear as "~", and the order by name makes two results
    // directly comparable.
    return scalarOn(
        host,
        "select string_agg(c.column_name || '=' || coalesce(to_jsonb(l) ->> c.column_name, '~'),"
        " E'\\n' order by c.column_name) from information_schema.columns c,"
        " velta_pcp.linha_producao l where l.id_linha_producao = 1 and c.table_schema = 'velta_pcp'"
        " and c.table_name = 'linha_producao' and c.data_type = 'character varying'");
}

// Every edit takes at most what its column stores (never its display width), and a line whose
// free texts fill their columns is shown, left and stored untouched without losing a character.
TEST_F(RegisterTest, EditsTakeTheColumnsSizeAndShowingOrStoringALineKeepsEveryCharacter) {
    // Each free-text column of line 1 filled to its size (the coded one-letter columns and the
    // conveyor supplier keep their values).
    execOn(
        host,
        "do $$ declare c record; begin for c in select column_name, character_maximum_length n"
        " from information_schema.columns where table_schema = 'velta_pcp' and table_name = 'linha_producao'"
        " and data_type = 'character varying' and character_maximum_length > 1"
        " and column_name <> 'fornecedor_esteira_automat' loop"
        " execute format('update velta_pcp.linha_producao set %I = left(%L || repeat(''ção '', 40), %s)"
        " where id_linha_producao = 1', c.column_name, c.column_name || ' ', c.n); end loop; end $$");
    // Filling works like this for descricao: its name and a space, 10 characters, plus "ção "
    // forty times, 160 more, make 170, and left cuts them to the column's 100.
    const std::string before = storedTexts(host);
    // Proves that the filling took place and that the accented letters arrived intact; otherwise
    // the comparisons below could pass on the old short texts.
    ASSERT_NE(before.find("descricao=descricao ção"), std::string::npos);
    reg->rbAtivos->click();
    ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(1)));
    // Counts the edits really compared, so the test cannot pass because the loop skipped them all;
    // at least eight are required further down.
    int checked = 0;
    onDetail(reg->B_Altera, [&] {
        for (ui::DBEdit* e : detail->findChildren<ui::DBEdit*>()) {
            // Edits without a field, with a field that is not text or with a size of 0 have no
            // column size to compare with.
            const data::Field* field = e->link().field();
            if (field == nullptr || field->kind() != data::FieldKind::Text || field->size() == 0) {
                continue;
            }
            ++checked;
            // The edit's limit is in UTF-16 units, two per character at most; it keeps the
            // column's size in characters itself (cut below).
            EXPECT_EQ(e->maxLength(), 2 * field->size()) << e->objectName().toStdString();
            // The full stored text must be in the edit. For descricao, with 100 characters, the
            // limit checked above is 200.
            EXPECT_EQ(e->text(), field->asString()) << e->objectName().toStdString();
        }
        EXPECT_EQ(detail->DBEdit1->text().size(), 100);
        script->records.clear();
        // Leaving without a question shows that merely displaying the full texts did not mark the
        // record as changed. The message streamed after the check is read only if the check fails,
        // when the list has a first entry.
        detail->B_Sair->click();
        EXPECT_TRUE(messages().empty()) << messages().front().text.toStdString();
    });
    EXPECT_GE(checked, 8);
    EXPECT_EQ(storedTexts(host), before);
    // Stored untouched: the same texts. Typed past its size, an edit keeps what the column holds.
    onDetail(reg->B_Altera, [&] {
        detail->B_Grava->click();
        EXPECT_FALSE(detail->isVisible());
    });
    EXPECT_EQ(storedTexts(host), before);
    onDetail(reg->B_Altera, [&] {
        // 150 letters stay below the edit's limit of 200 units, so Qt itself cuts nothing; the cut
        // to 100 has to come from the edit's own count of characters.
        type(detail->DBEdit1, QString(150, QChar(u'ç')));
        EXPECT_EQ(detail->DBEdit1->text(), QString(100, QChar(u'ç')));
        detail->B_Grava->click();
    });
    // length counts characters, so the result is 100 even though each letter takes two bytes in
    // UTF-8.
    EXPECT_EQ(
        scalarOn(host, "select length(descricao) from velta_pcp.linha_producao where id_linha_producao = 1"),
        "100");
}

// Opening a line and leaving it untouched changes nothing: no question, no row changed, also for
// a line whose stored switches contradict their dependent settings. The switches clear their
// dependents only when a person turns them off, so a stored switch is still refused by the store
// check that guards it.
TEST_F(RegisterTest, OpeningAndLeavingALineUntouchedChangesNothing) {
    // Line 2: the switches are off while what they govern is set; a conveyor line with a timeout.
    execOn(
        host,
        "update velta_pcp.linha_producao set permite_selecionar_op = 0, localiza_op_said_prod_codbarra = 1,"
        " id_layout_etq_entrada_desossa = 7, utiliza_retorno_materia_prima = 0,"
        " tp_mov_entrada_retorno_des = 200, gera_materia_prima_produto = 0, id_parametro_lote = 1,"
        " id_procedencia = 1, utiliza_esteira_automatizada = 1, fornecedor_esteira_automat = 'Torfresma',"
        " timeout_pesagem = 500, imprime_etiqueta_erro = 0, id_layout_pre_etq_erro = 3"
        " where id_linha_producao = 2");
    // Each line as the text of its whole row, in a fixed order, so a change in any column of any
    // line makes the two results differ.
    const std::string rows =
        "select string_agg(l::text, E'\\n' order by id_linha_producao)"
        " from velta_pcp.linha_producao l";
    const std::string before = scalarOn(host, rows);
    // Counts the openings, so that empty lists cannot make the test pass.
    int opened = 0;
    // Both filters are walked to reach active and inactive lines. The inner loop runs over a copy
    // of the ids, so a list read again after a screen closes does not disturb it.
    for (QRadioButton* filtro : {reg->rbAtivos, reg->rbInativos}) {
        filtro->click();
        for (const QString& id : shownLines()) {
            ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"),
                                              Variant(static_cast<std::int64_t>(id.toLongLong()))));
            script->records.clear();
            // With No queued, a question that should not appear cannot store anything either, and
            // the comparison of the rows stays meaningful. What was not used is cleared after the
            // screen closes, so it does not answer something for the next line.
            script->answers = {ui::No, ui::No};  // a question, if any, stores nothing
            onDetail(reg->B_Altera, [&] {
                ++opened;
                detail->B_Sair->click();
            });
            script->answers.clear();
            // Only the question about changed data counts as a failure; another message, such as
            // one from the close check of a particular line, is let through.
            for (const DialogRecord& m : messages()) {
                EXPECT_NE(m.text, QStringLiteral("Dados alterados. Deseja gravar o registro?"))
                    << "line " << id.toStdString();
            }
        }
    }
    EXPECT_GE(opened, 10);
    EXPECT_EQ(scalarOn(host, rows), before);

    // A switch turned on by a stored value is refused by its store check.
    execOn(host,
           "update velta_pcp.linha_producao set id_layout_etq_entrada_desossa = null where id_linha_producao "
           "= 2");
    // Reads the row again, now without its layout but with the barcode switch still on.
    reg->rbAtivos->click();
    ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(2)));
    onDetail(reg->B_Altera, [&] {
        script->records.clear();
        // Nothing was touched in this opening, yet storing is refused: the check judges the stored
        // switch. Had opening the line cleared the switch because selecting the order is off,
        // there would be no message, and the last query would not find 1.
        detail->B_Grava->click();
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(
            messages()[0].text,
            QStringLiteral("Atenção! Caso Marcado o campo \"Permite Localizar O.P na Saída da Produção com "
                           "Código de Barras\", é Obrigatório informar o Layout de Etiqueta!"));
        detail->Cancela();
    });
    EXPECT_EQ(scalarOn(host,
                       "select localiza_op_said_prod_codbarra from velta_pcp.linha_producao"
                       " where id_linha_producao = 2"),
              "1");
}

// A contingency screen that cannot open leaves the opener as it was: a bad API configuration
// (port "abc") stops before the screen is made, a database failure while it opens closes it with
// its error; either way the line still shows "Offline" and nothing asks to be stored.
TEST_F(RegisterTest, AContingencyScreenThatCannotOpenLeavesTheLineAsItWas) {
    // Runs both failures from the same starting point, a line that is already offline, and expects
    // item 1 and the stored 1 to survive each of them.
    api::registerScreens();
    execOn(host,
           "update velta_pcp.linha_producao set utiliza_integ_api_corvinel = 1, modo_operacao_integracao = 1"
           " where id_linha_producao = 1;"
           "insert into velta_pcp.corvinelapi_contingencia (id_corvinelapi_contingencia, id_linha_producao,"
           " data_inicio, motivo, usuario_contingencia) values (900, 1, '2024-06-12 06:00:00', 'rede', "
           "'velta')");
    // The cases run in this order on one database and nothing is undone between them: the second
    // replaces the bad port with a numeric one and then renames the table, which is why it comes
    // last.
    struct Case {
        const char* name;
        const char* sql;
        // Whether the contingency screen is expected to come up at all before the failure is
        // shown.
        bool screenMade;
    } cases[] = {
        {"port not a number", "update velta_mat.integracao_api set url = 'http://127.0.0.1:abc'", false},
        {"database failure while opening",
         "update velta_mat.integracao_api set url = 'http://127.0.0.1:9';"
         "alter table velta_pcp.corvinelapi_contingencia rename to corvinelapi_contingencia_fora",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execOn(host, c.sql);
        reg->rbAtivos->click();
        ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(1)));
        QStringList screens;
        // Keeps the class name of each screen that comes up, the error screen included, so that
        // the checks after the click can tell which ones appeared.
        onOtherModal = [&](QWidget* w) {
            screens << QString::fromLatin1(w->metaObject()->className());
            if (auto* f = qobject_cast<api::TF_LinhaProducaoDetalheCorvinelAPIContingencia*>(w)) {
                // Nobody clicks here: the screen has to close by itself after the failed opening,
                // and events are served until it has.
                velta::test::serveEventsUntil([&] { return !f->isVisible(); });  // it leaves by itself
                return f->result();
            }
            return int(QDialog::Rejected);
        };
        onDetail(reg->B_Altera, [&] {
            EXPECT_EQ(detail->rgModoOperacao->itemIndex(), 1);
            detail->SpeedButton9->click();
            EXPECT_EQ(detail->rgModoOperacao->itemIndex(), 1);
            EXPECT_EQ(reg->Linha.text(L::MODO_OPERACAO_INTEGRACAO), QStringLiteral("1"));
            // The exit is tried with No queued. An empty message list then means that the failed
            // attempt left no change behind to ask about.
            script->records.clear();
            script->answers = {ui::No};
            detail->B_Sair->click();
            EXPECT_TRUE(messages().empty()) << messages().front().text.toStdString();
            script->answers.clear();
        });
        // Cleared before the list of names that the lambda refers to goes out of scope.
        onOtherModal = nullptr;
        const bool made =
            screens.contains(QStringLiteral("velta::api::TF_LinhaProducaoDetalheCorvinelAPIContingencia"));
        EXPECT_EQ(made, c.screenMade) << screens.join(QLatin1Char(',')).toStdString();
        // The error comes up as a screen of its own and not as a recorded message, so it is
        // recognised by "Erro" in its class name.
        EXPECT_TRUE(std::any_of(screens.begin(), screens.end(),
                                [](const QString& n) { return n.contains(QLatin1String("Erro")); }))
            << "no error shown: " << screens.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(scalarOn(host,
                           "select modo_operacao_integracao from velta_pcp.linha_producao"
                           " where id_linha_producao = 1"),
                  "1");
    }
}

// A NUL typed into any field gets a clear message; the field keeps its value and the edit the
// focus (a number is not cut at the NUL, a text does not reach the database).
TEST_F(RegisterTest, ANulTypedIntoAFieldIsRefusedWithAClearMessage) {
    ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(1)));
    // The whole row as text, compared at the end to show that no column was touched by any of the
    // attempts.
    const std::string antes =
        scalarOn(host, "select l::text from velta_pcp.linha_producao l where id_linha_producao = 1");
    onDetail(reg->B_Altera, [&] {
        // The same refusal is tried on three edits in turn, so each pass has to leave the screen
        // in a state from which the next edit can be entered.
        for (ui::DBEdit* e : {detail->DBEdit8, detail->DBEdit10, detail->DBEdit1}) {
            SCOPED_TRACE(e->objectName().toStdString());
            const QString valor = e->link().field()->asString();
            script->records.clear();
            e->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            // The text is "12", a NUL and "3"; a conversion that stopped at the NUL would read it
            // as 12. The focus then has to go to a different edit, so DBEdit9 is the target when
            // DBEdit8 is being tested and DBEdit8 otherwise.
            e->setText(QStringLiteral("12") + QChar(u'\0') + QStringLiteral("3"));
            (e == detail->DBEdit8 ? static_cast<QWidget*>(detail->DBEdit9) : detail->DBEdit8)
                ->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            // An expectation and not an assertion, so the other edits are still tried after a
            // failure; the test for an empty list protects the access to the first message.
            EXPECT_EQ(messages().size(), 1U);
            if (!messages().empty()) {
                EXPECT_EQ(
                    messages()[0].text,
                    QStringLiteral("O valor digitado contém um caractere nulo, que não pode ser gravado. "
                                   "Apague-o e digite o valor novamente."));
                EXPECT_EQ(messages()[0].icon, ui::MsgIcon::Error);
            }
            EXPECT_EQ(e->link().field()->asString(), valor);
            // The refused edit takes the focus back, although the focus was sent elsewhere, so the
            // user can correct the value at once.
            EXPECT_TRUE(e->hasFocus());
            // Puts the old value back, because the next pass moves the focus away and would
            // otherwise raise the same message again.
            e->setText(valor);
        }
        // Storing stops at the same message.
        detail->DBEdit1->setFocus(Qt::OtherFocusReason);
        // Here the edit keeps the focus and the store button is clicked directly, so the check has
        // to run as part of storing as well.
        detail->DBEdit1->setText(QStringLiteral("a") + QChar(u'\0'));
        script->records.clear();
        detail->B_Grava->click();
        EXPECT_EQ(messages().size(), 1U);
        EXPECT_TRUE(detail->isVisible());
        detail->Cancela();
    });
    EXPECT_EQ(scalarOn(host, "select l::text from velta_pcp.linha_producao l where id_linha_producao = 1"),
              antes);
}

// The users tab: "Tipo" shows the type by its name, and the template's pop-up items act on the
// users grid: its context menu, Insert adds a user, Ctrl+Del removes one (never the screen's own
// Insert, which would store the line and start a new one).
TEST_F(RegisterTest, TheUsersGridShowsTheTypeByNameAndThePopUpItemsActOnIt) {
    reg->rbAtivos->click();
    ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(2)));
    QStringList opened;
    // Cancels whatever opens, so pressing Insert shows which screen comes up without adding a
    // user.
    onOtherModal = [&](QWidget* w) {
        opened << QString::fromLatin1(w->metaObject()->className());
        return int(QDialog::Rejected);
    };
    onDetail(reg->B_Altera, [&] {
        // The grid must be on the current tab, since a widget that is not visible cannot take the
        // focus needed for the keys below.
        detail->PageControl1->setCurrentWidget(detail->TabSheet1);
        data::Query& users = detail->Q_UsuarioLinhaProducao;
        ASSERT_FALSE(users.isEmpty());
        auto* model = detail->cxGrid1DBTableView1->model();
        // Both codes are written in turn, so both names are checked whatever type the user had
        // before.
        for (const char* tipo : {"G", "O"}) {
            users.edit();
            users.fieldByName(QStringLiteral("TIPO_USUARIO")).setValue(Variant(QString::fromLatin1(tipo)));
            users.post();
            EXPECT_EQ(model->data(model->index(users.recNo(), 1), Qt::DisplayRole).toString(),
                      QLatin1String(tipo) == QLatin1String("G") ? QStringLiteral("Gerencial")
                                                                : QStringLiteral("Operacional"));
        }
        QWidget* view = detail->cxGrid1DBTableView1->view();
        EXPECT_EQ(view->contextMenuPolicy(), Qt::CustomContextMenu);
        detail->activateWindow();
        view->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // sendEvent hands the key straight to the grid and returns only when it has been handled,
        // including the lookup that opens meanwhile, so the checks can follow directly.
        QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QApplication::sendEvent(view, &insert);
        EXPECT_EQ(reg->MainTable.state(), data::DataSetState::Edit);  // still line 2
        EXPECT_TRUE(opened.contains(QStringLiteral("velta::forms::TF_PesquisaGlobal5")))
            << opened.join(QLatin1Char(',')).toStdString();
        detail->activateWindow();  // the lookup that closed left no window active
        QApplication::processEvents();
        view->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        script->records.clear();
        // The question is answered with No: the test needs to see only that Ctrl+Del asks about a
        // record, and the user stays.
        script->answers = {ui::No};
        QKeyEvent remove(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
        QApplication::sendEvent(view, &remove);
        script->answers.clear();
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(messages()[0].text, QStringLiteral("Deseja excluir o Registro?"));
        detail->Cancela();
    });
    onOtherModal = nullptr;
}

// A refused return movement type shows its tab and puts the focus into its edit; the accounting tab
// and its inputs query follow the company's use of cost accounting.
TEST_F(RegisterTest, TheReturnCheckShowsItsFieldAndTheAccountingTabFollowsCostAccounting) {
    ASSERT_TRUE(reg->MainTable.locate(QStringLiteral("ID_LINHA_PRODUCAO"), Variant(1)));
    onDetail(reg->B_Altera, [&] {
        // Starts on a different tab, so the check on the current tab below proves that the refusal
        // moved it.
        detail->PageControl1->setCurrentWidget(detail->TabSheet_Geral);
        // The switch is turned on while no movement type is given, the combination the store check
        // refuses.
        detail->cbUtilizaRetornoDesossa->setChecked(true);
        script->records.clear();
        detail->B_Grava->click();
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(
            messages()[0].text,
            QStringLiteral("É necessário Informar o Tipo de Movimentação de Entrada do Estoque, (Retorno de "
                           "Materiais)! "));
        EXPECT_EQ(detail->PageControl1->currentWidget(), detail->TabSheetMateriaPrima);
        // Asks the application for its focus widget, so the edit must really have the keyboard and
        // not just be the next candidate of its window.
        EXPECT_EQ(QApplication::focusWidget(), codedView(CodedFieldId::TipoMovimentoRetorno)->edit());
        detail->Cancela();
    });
    // The setting is changed before each opening and must be read as the screen opens; a value
    // kept from the first pass would fail the second.
    for (const int ctb : {0, 1}) {
        SCOPED_TRACE(ctb);
        execOn(host, "update velta.config_velta set utiliza_ctb_custo = " + std::to_string(ctb));
        onDetail(reg->B_Altera, [&] {
            EXPECT_EQ(
                detail->PageControl1->isTabVisible(detail->PageControl1->indexOf(detail->TabSheetContabil)),
                ctb == 1);
            // With cost accounting off the query is not just hidden behind its tab but not opened
            // at all.
            EXPECT_EQ(detail->insumos.Q_Insumos.isActive(), ctb == 1);
            detail->Cancela();
        });
    }
}

// The automation tab of a conveyor line: the timeout by supplier (kept and open for "Serial" and
// "Aplipack", cleared and greyed for the others), the panels and the caption; and the error-label
// switch, which on a conveyor line opens its layout when on and clears and closes it when off.
TEST_F(RegisterTest, TheAutomationTabFollowsTheSupplierAndTheErrorLabelSwitch) {
    struct Case {
        const char* supplier;  // the combo box's text
        const char* code;      // stored ("" null)
        // timeoutKept tells whether the timeout entered before the choice survives it,
        // timeoutEnabled whether its edit is open; port and host are the two panels of the
        // automation tab.
        bool timeoutKept, timeoutEnabled, port, host;
        const char* caption;
    } cases[] = {
        {"Conexão Balança/Leitor Serial", "Serial", true, true, false, false, "Timeout Pesagem"},
        {"Aplipack", "Aplipack", true, true, true, true, "Timeout Ping"},
        {"Torfresma", "Torfresma", false, false, true, false, "Timeout Pesagem"},
        {"Asuan", "Asuan", false, false, false, false, "Timeout Pesagem"},
        {"Nenhum", "", false, false, false, false, "Timeout Pesagem"},
    };
    const data::ColumnFields& f = reg->Linha;
    // Each supplier is chosen on a fresh line that is cancelled afterwards, so no case inherits
    // values from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supplier);
        onDetail(reg->B_Novo, [&] {
            f.set(L::UTILIZA_ESTEIRA_AUTOMATIZADA, 1);
            // A timeout has to be there for the choice to keep or clear it. Unlike the host, which
            // survives the choice of Torfresma on a new line in the supplier test above, the
            // timeout is cleared on a new line too.
            f.set(L::TIMEOUT_PESAGEM, 500);
            const int item = detail->DBLookupComboBox1forne->findText(QString::fromUtf8(c.supplier));
            ASSERT_GE(item, 0);
            detail->DBLookupComboBox1forne->setCurrentIndex(item);
            emit detail->DBLookupComboBox1forne->activated(item);
            // The list text and the stored code can differ: choosing "Conexão Balança/Leitor
            // Serial" stores "Serial", and "Nenhum" leaves the field without a value, which reads
            // as an empty text.
            EXPECT_EQ(f.text(L::FORNECEDOR_ESTEIRA_AUTOMAT), QString::fromUtf8(c.code));
            EXPECT_EQ(f.isNull(L::TIMEOUT_PESAGEM), !c.timeoutKept);
            EXPECT_EQ(detail->DBEdittimeoutPesagem->isEnabled(), c.timeoutEnabled);
            EXPECT_EQ(detail->pnlPortaAutomacao->isVisibleTo(detail->tabAutomacao), c.port);
            EXPECT_EQ(detail->pnlHostServerAutomacao->isVisibleTo(detail->tabAutomacao), c.host);
            EXPECT_EQ(detail->lbltimeout->text(), QString::fromUtf8(c.caption));
            detail->Cancela();
        });
    }
    onDetail(reg->B_Novo, [&] {
        CodedFieldView* erro = codedView(CodedFieldId::LayoutEtiquetaErro);
        f.set(L::UTILIZA_ESTEIRA_AUTOMATIZADA, 1);
        // Turned off first so that turning it on is a real change whatever the default is.
        detail->dbcheckimprimieerro->setChecked(false);
        detail->dbcheckimprimieerro->setChecked(true);
        EXPECT_TRUE(erro->edit()->isEnabled());
        EXPECT_TRUE(erro->button()->isEnabled());
        // Filled so that switching off has a layout to clear.
        f.set(L::ID_LAYOUT_PRE_ETQ_ERRO, 2);
        detail->dbcheckimprimieerro->setChecked(false);
        EXPECT_TRUE(f.isNull(L::ID_LAYOUT_PRE_ETQ_ERRO));
        EXPECT_FALSE(erro->edit()->isEnabled());
        EXPECT_FALSE(erro->button()->isEnabled());
        // Not a conveyor line: the switch leaves the layout alone.
        f.set(L::UTILIZA_ESTEIRA_AUTOMATIZADA, 0);
        // With the conveyor off, the same two clicks must do nothing: the edit stays closed on the
        // first, and the layout 2 set after it is still there after the second.
        detail->dbcheckimprimieerro->setChecked(true);
        EXPECT_FALSE(erro->edit()->isEnabled());
        f.set(L::ID_LAYOUT_PRE_ETQ_ERRO, 2);
        detail->dbcheckimprimieerro->setChecked(false);
        EXPECT_EQ(f.text(L::ID_LAYOUT_PRE_ETQ_ERRO), QStringLiteral("2"));
        detail->Cancela();
    });
}

}  // namespace
}  // namespace velta::production_line::test
