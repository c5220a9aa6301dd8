// The production-line register and its detail screen on a plant PC's screen (1366x768), driven
// only by a person's hands: clicks on what is visible and keys into the focused control, from
// opening the register to the rows in the database.

#include "production_line_fixture.h"

#include "support/hands.h"
#include "support/whole_texts.h"

#include "api/f_contingencia.h"
#include "api/screens.h"

#include "production_line/coded_field_view.h"
#include "production_line/f_linha_producao.h"
#include "production_line/f_linha_producao_detalhe.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

namespace velta::production_line::test {
namespace {

// Message boxes as real windows on the screen (the production service), modal screens through the
// test's script.
class RealBoxes : public ui::DialogService {
  public:
    RealBoxes(std::unique_ptr<ui::DialogService> real, std::unique_ptr<ui::DialogService> script)
        : real_(std::move(real)), script_(std::move(script)) {}
    ui::MsgButton messageBox(QWidget* parent, const QString& title, const QString& text, ui::MsgIcon icon,
                             ui::MsgButtons buttons, ui::MsgButton defaultButton) override {
        return real_->messageBox(parent, title, text, icon, buttons, defaultButton);
    }
    ui::MsgButton messageDlg(const QString& text, ui::MsgIcon icon, ui::MsgButtons buttons,
                             ui::MsgButton defaultButton) override {
        return real_->messageDlg(text, icon, buttons, defaultButton);
    }
    int showModal(QWidget* screen) override { return script_->showModal(screen); }
    void setClipboardText(const QString& text) override { script_->setClipboardText(text); }
    QString clipboardText() const override { return script_->clipboardText(); }

  private:
    std::unique_ptr<ui::DialogService> real_;
    std::unique_ptr<ui::DialogService> script_;
};

// A real message box a person saw and answered.
struct SeenBox {
    QString text;
    QRect frame;
    QWidget* over = nullptr;  // the window it was shown over
};

using velta::test::DialogRecord;
using velta::test::Hands;

class ByHandTest : public ProductionLineTest {
  protected:
    void SetUp() override {
        ProductionLineTest::SetUp();
        reopenRegister();
    }
    // The register closed (if open) and opened again, as the host opens it.
    void reopenRegister() {
        reg.reset();
        reg.reset(ui::Form::make<TF_LinhaProducao>());
        ASSERT_TRUE(hands.show(reg.get()));
        detail = reg->F_LinhaProducaoDetalhe;
    }
    void TearDown() override {
        reg.reset();
        ProductionLineTest::TearDown();
    }
    // Clicks the button of the register with that caption and runs step while the detail screen
    // it opens is up; other screens it opens (lookups, the contingency screen) go to onOther.
    void onDetail(const QString& caption, const std::function<void()>& step) {
        script->onModal = [&](QWidget* w, DialogRecord&) {
            if (w == detail) {
                // A person waits for the screen to come up before typing.
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == detail; }, 2000));
                step();
                if (detail->isVisible()) {
                    detail->Cancela();
                }
                return int(QDialog::Rejected);
            }
            return onOther ? onOther(w) : int(QDialog::Rejected);
        };
        hands.click(hands.button(reg.get(), caption));
        script->onModal = nullptr;
    }
    // Clicks the tab with that caption, where the tab bar shows it.
    bool clickTab(QTabWidget* tabs, const QString& caption) {
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->isTabVisible(i) && bar->tabText(i) == caption) {
                const QPoint at = bar->tabRect(i).center();
                if (const QString why = Hands::whyNotReachable(bar, at); !why.isEmpty()) {
                    ADD_FAILURE() << "the tab " << caption.toStdString() << " " << why.toStdString();
                    return false;
                }
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
                QApplication::processEvents();
                return tabs->currentIndex() == i;
            }
        }
        ADD_FAILURE() << "no tab " << caption.toStdString() << " is shown";
        return false;
    }
    // Tab until the focus is on the widget (at most limit presses): the way a person reaches a
    // setting with the keyboard; a scrolling page brings it into sight.
    bool tabTo(QWidget* target, int limit = 80) {
        for (int i = 0; i < limit && Hands::focused() != target; ++i) {
            hands.tab();
        }
        return Hands::focused() == target;
    }
    // Clicks the register's row of the line.
    void chooseLine(int id) {
        data::Query& q = reg->MainTable;
        const int c = q.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).index();
        for (int r = 0; r < q.recordCount(); ++r) {
            if (q.valueAt(r, c).toInt() == id) {
                hands.clickCell(reg->DBGrid1, reg->DBGrid1->model()->rowOfRecord(r), 0);
            }
        }
        ASSERT_EQ(q.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value().toInt(), id);
    }
    // Whether the window lies within its screen's free area.
    static bool withinScreen(QWidget* w) {
        return w->screen()->availableGeometry().contains(w->frameGeometry());
    }

    Hands hands;
    std::unique_ptr<TF_LinhaProducao> reg;
    TF_LinhaProducaoDetalhe* detail = nullptr;
    std::function<int(QWidget*)> onOther;
};

// A new line typed into the detail screen: the company by its code (the exit check names it), the
// description, a store refused for the missing factory code, the code, the store.
TEST_F(ByHandTest, ANewLineIsTypedAndStored) {
    const std::string before = scalarOn(host, "select count(*) from velta_pcp.linha_producao");
    onDetail(QStringLiteral("Novo"), [&] {
        EXPECT_TRUE(withinScreen(detail));
        ASSERT_EQ(Hands::focused(), detail->codedField(CodedFieldId::Empresa)->edit());
        hands.type(QStringLiteral("1"));
        hands.tab();
        EXPECT_EQ(detail->codedField(CodedFieldId::Empresa)->label()->text(),
                  QStringLiteral("Velta Alimentos S.A."));
        hands.click(detail->DBEdit1);
        hands.type(QStringLiteral("Linha Digitada"));
        hands.click(hands.button(detail, QStringLiteral("Grava")));
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(messages()[0].text, QStringLiteral("É Necessário informar o Código Fábrica!"));
        ASSERT_TRUE(clickTab(detail->PageControl1, QStringLiteral("Geral")));
        hands.click(detail->DBEdit4);
        hands.type(QStringLiteral("7"));
        hands.click(hands.button(detail, QStringLiteral("Grava")));
        EXPECT_EQ(messages().size(), 1U);
    });
    EXPECT_EQ(scalarOn(host, "select count(*) from velta_pcp.linha_producao"),
              std::to_string(std::stoi(before) + 1));
    EXPECT_EQ(
        scalarOn(host,
                 "select codigo_empresa || '|' || codigo_fabrica || '|' || tipo_processo || '|' || ativa"
                 " from velta_pcp.linha_producao where descricao = 'LINHA DIGITADA'"
                 " or descricao = 'Linha Digitada'"),
        "1|7|D|1");
}

// The detail screen opens within a 1366x768 screen; the last settings of "Geral" and the station
// lists of "Processos de Produção" are reached and used by hand, and what was changed is stored.
TEST_F(ByHandTest, TheDetailScreenFitsThePlantScreenAndEverySettingIsReached) {
    hands.clickCell(reg->DBGrid1, 0, 0);
    ASSERT_EQ(reg->MainTable.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).value().toInt(), 1);
    const std::string tara =
        scalarOn(host,
                 "select coalesce(editar_modificar_tara, 0) from velta_pcp.linha_producao"
                 " where id_linha_producao = 1");
    onDetail(QStringLiteral("Altera"), [&] {
        EXPECT_TRUE(withinScreen(detail)) << detail->frameGeometry().height() << " px high";
        EXPECT_LE(detail->minimumSizeHint().height(), detail->screen()->availableGeometry().height());
        // The last setting of "Geral", reached with Tab from the first field, in sight, and switched
        // with the space bar.
        auto* last = detail->findChild<ui::DBCheckBox*>(QStringLiteral("DBCheckBox9"));
        ASSERT_TRUE(tabTo(last));
        EXPECT_EQ(Hands::whyNotReachable(last, QPoint(8, last->height() / 2)), QString());
        hands.press(Qt::Key_Space);
        // The processes' tab: its two station lists are in sight and take a click.
        EXPECT_TRUE(last->isChecked() != (tara == "1"));
        ASSERT_TRUE(detail->DBCheckBox5->isChecked());  // line 1 has production steps
        ASSERT_TRUE(clickTab(detail->PageControl1, QStringLiteral("Processos de Produção")));
        for (ui::DBGrid* stations : {detail->grdTerminaisEntrada, detail->grdTerminaisSaida}) {
            EXPECT_TRUE(hands.click(stations)) << stations->objectName().toStdString();
        }
        hands.click(hands.button(detail, QStringLiteral("Grava")));
        EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    });
    EXPECT_EQ(scalarOn(host,
                       "select coalesce(editar_modificar_tara, 0) || '|' || possui_etapas_producao"
                       " from velta_pcp.linha_producao where id_linha_producao = 1"),
              std::string(tara == "1" ? "0" : "1") + "|1");
}

// "Gerenciar Integração" puts the line offline: the detail screen shows Offline, leaving it asks
// nothing when nothing else was changed, and a cancel of other changes keeps Offline, as the
// database holds it.
TEST_F(ByHandTest, GoingOfflineThroughGerenciarIntegracaoLeavesTheLineUnchanged) {
    api::registerScreens();
    execOn(host,
           "update velta_pcp.linha_producao set modo_operacao_integracao = 0 where id_linha_producao = 3");
    onOther = [&](QWidget* w) {
        auto* screen = qobject_cast<api::TF_LinhaProducaoDetalheCorvinelAPIContingencia*>(w);
        if (screen == nullptr) {
            ADD_FAILURE() << "unexpected screen " << w->metaObject()->className();
            return int(QDialog::Rejected);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 2000));
        hands.click(screen->DBMMotivoContingencia);
        hands.type(QStringLiteral("Queda do link"));
        hands.click(hands.button(screen, QStringLiteral("Ativar Modo Offline")));
        return screen->result();
    };
    const auto offline = [&] {
        ASSERT_TRUE(clickTab(detail->PageControl1, QStringLiteral("API Integração")));
        hands.click(hands.button(detail, QStringLiteral("Gerenciar Integração")));
        EXPECT_EQ(detail->rgModoOperacao->itemIndex(), 1);
    };
    const std::string descricao =
        scalarOn(host, "select descricao from velta_pcp.linha_producao where id_linha_producao = 3");
    chooseLine(3);
    // Nothing else changed: leaving asks nothing.
    onDetail(QStringLiteral("Altera"), [&] {
        offline();
        script->records.clear();
        hands.click(hands.button(detail, QStringLiteral("Sair")));
        EXPECT_FALSE(detail->isVisible());
        EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    });
    EXPECT_EQ(
        scalarOn(host,
                 "select modo_operacao_integracao from velta_pcp.linha_producao where id_linha_producao = 3"),
        "1");
    // The contingency screen's period, with the reason typed into it.
    EXPECT_EQ(scalarOn(host,
                       "select motivo || '|' || (usuario_contingencia = session_user)::text from "
                       "velta_pcp.corvinelapi_contingencia"
                       " where id_linha_producao = 3 and data_fim is null"),
              "Queda do link|true");
    // Back online, then offline beside a typed description that the person does not keep.
    execOn(host,
           "update velta_pcp.linha_producao set modo_operacao_integracao = 0 where id_linha_producao = 3;"
           "update velta_pcp.corvinelapi_contingencia set data_fim = velta.sysdate() where data_fim is null");
    reopenRegister();
    chooseLine(3);
    onDetail(QStringLiteral("Altera"), [&] {
        EXPECT_EQ(detail->rgModoOperacao->itemIndex(), 0);
        hands.click(detail->DBEdit1);
        hands.type(QStringLiteral(" alterada"));
        offline();
        script->records.clear();
        script->answers = {ui::No};
        hands.click(hands.button(detail, QStringLiteral("Sair")));
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(messages()[0].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    });
    EXPECT_EQ(scalarOn(host,
                       "select descricao || '|' || modo_operacao_integracao from velta_pcp.linha_producao"
                       " where id_linha_producao = 3"),
              descricao + "|1");
    // Opened again: the screen shows what is stored.
    onDetail(QStringLiteral("Altera"), [&] {
        EXPECT_EQ(detail->rgModoOperacao->itemIndex(), 1);
        EXPECT_EQ(detail->DBEdit1->text().toStdString(), descricao);
    });
}

// The users' "Tipo" is chosen in its cell of the users grid (double click, the list, Enter) and
// stored at once with the shifts a manager may not keep; without update permission the cell opens
// nothing, while the previews and the tab bar's scroll arrows, which write nothing, stay usable.
TEST_F(ByHandTest, TipoIsChosenInTheUsersGridAndReadOnlyModeKeepsWhatWritesNothing) {
    execOn(
        host,
        "update velta_pcp.linha_producao set utiliza_turno_producao = 1, ativa = 1 where id_linha_producao = "
        "2;"
        "update velta_pcp.usuario_linha_producao set tipo_usuario = 'O', turno1 = 1, turno2 = 0, turno3 = 0,"
        " turno4 = 0 where id_linha_producao = 2");
    reopenRegister();
    const std::string rows =
        "select string_agg(usuario || ':' || tipo_usuario || turno1 || turno2 || turno3 ||"
        " turno4, ',' order by usuario) from velta_pcp.usuario_linha_producao"
        " where id_linha_producao = 2";
    const std::string before = scalarOn(host, rows);
    ASSERT_NE(before, "");
    const std::string first = before.substr(0, before.find(':'));
    // The cell in the users grid of the first user: its "Tipo".
    const auto tipoCell = [&] {
        ui::DBGrid* users = detail->cxGrid1DBTableView1;
        data::Query& q = detail->Q_UsuarioLinhaProducao;
        const int c = q.fieldByName(QStringLiteral("USUARIO")).index();
        for (int r = 0; r < q.recordCount(); ++r) {
            if (q.valueAt(r, c).toString().toStdString() == first) {
                return users->model()->rowOfRecord(r);
            }
        }
        return -1;
    };
    struct Case {
        bool readOnly;
        std::string stored;  // the first user's type and shifts afterwards
    };
    for (const Case& c : {Case{true, "O1000"}, Case{false, "G0000"}}) {
        SCOPED_TRACE(c.readOnly ? "read-only" : "with update permission");
        execOn(host, std::string("update velta.permissao_programa set no_update = ") +
                         (c.readOnly ? "1" : "0") + " where usuario = session_user");
        chooseLine(2);
        onDetail(QStringLiteral("Altera"), [&] {
            EXPECT_EQ(detail->readOnlyMode(), c.readOnly);
            // What only shows stays enabled: a label preview, the tab bar's scroll arrows.
            EXPECT_TRUE(
                detail->findChild<QToolButton*>(QStringLiteral("btnVisualizaredtLayoutEtq"))->isEnabled());
            int arrows = 0;
            for (QToolButton* arrow : detail->PageControl1->tabBar()->findChildren<QToolButton*>()) {
                if (arrow->isVisible()) {
                    ++arrows;
                    EXPECT_TRUE(arrow->isEnabled() || arrow->arrowType() == Qt::LeftArrow);
                }
            }
            EXPECT_EQ(arrows, 2);  // nine tabs do not fit: the bar scrolls
            ASSERT_TRUE(clickTab(detail->PageControl1, QStringLiteral("Usuários")));
            const int row = tipoCell();
            ASSERT_GE(row, 0);
            hands.doubleClickCell(detail->cxGrid1DBTableView1, row, 1);
            EXPECT_EQ(detail->cxGrid1DBTableViewTipo->isVisible(), !c.readOnly);
            if (!c.readOnly) {
                // The list is open over the cell: Gerencial, then Enter.
                const int gerencial = detail->cxGrid1DBTableViewTipo->findText(QStringLiteral("Gerencial"));
                ASSERT_GE(gerencial, 0);
                for (int i = detail->cxGrid1DBTableViewTipo->currentIndex(); i < gerencial; ++i) {
                    hands.press(Qt::Key_Down);
                }
                hands.enter();
                EXPECT_TRUE(
                    QTest::qWaitFor([&] { return !detail->cxGrid1DBTableViewTipo->isVisible(); }, 2000));
                EXPECT_EQ(detail->cxGrid1DBTableView1->model()->index(tipoCell(), 1).data().toString(),
                          QStringLiteral("Gerencial"));
            }
        });
        const std::string after = scalarOn(host, rows);
        EXPECT_NE(after.find(first + ":" + c.stored), std::string::npos) << after;
    }
}

// An invalid coded value no longer traps Esc: leaving shows the field's message once more, then the
// question, and "Não" leaves without it; each message opens over the detail screen, never at the
// screen's corner.
TEST_F(ByHandTest, AnInvalidCodedValueDoesNotTrapEsc) {
    auto scripted = ui::DialogService::install(nullptr);
    ui::DialogService::instance();  // the production service
    ui::DialogService::install(
        std::make_unique<RealBoxes>(ui::DialogService::install(nullptr), std::move(scripted)));
    std::vector<SeenBox> seen;
    std::deque<QString> answers;
    // A person reads each box that comes up and clicks the next answer.
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->property("answered").toBool()) {
            return;
        }
        if (answers.empty()) {  // a box nobody expected: closed, and the test fails
            ADD_FAILURE() << "unexpected box: " << box->text().toStdString();
            box->setProperty("answered", true);
            box->reject();
            return;
        }
        box->setProperty("answered", true);
        seen.push_back({box->text(), box->frameGeometry(), box->parentWidget()});
        const QString answer = answers.front();
        answers.pop_front();
        if (QAbstractButton* b = hands.button(box, answer)) {
            hands.click(b);
        } else {
            box->reject();  // not the box expected: the test has failed already
        }
    });
    person.start(20);
    // The layout for locating the order keeps a code it refuses (its exit aborts).
    execOn(
        host,
        "update velta_pcp.linha_producao set localiza_op_said_prod_codbarra = 1 where id_linha_producao = 1");
    reopenRegister();
    const std::string before =
        scalarOn(host, "select l::text from velta_pcp.linha_producao l where id_linha_producao = 1");
    chooseLine(1);
    onDetail(QStringLiteral("Altera"), [&] {
        answers = {QStringLiteral("OK")};
        ui::DBEdit* layout = detail->codedField(CodedFieldId::LayoutEtiqueta)->edit();
        ASSERT_TRUE(tabTo(layout));
        hands.selectAll();
        hands.type(QStringLiteral("999"));
        hands.tab();
        ASSERT_EQ(seen.size(), 1U);
        EXPECT_EQ(seen[0].text, QStringLiteral("Etiqueta não Cadastrada no Sistema!"));
        // The window system gives the detail screen back the keyboard once the box is gone.
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == detail; }, 300)) {
            detail->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == detail; }, 2000));
        }
        EXPECT_EQ(Hands::focused(), layout);
        EXPECT_EQ(layout->text(), QStringLiteral("999"));
        answers = {QStringLiteral("OK"), QStringLiteral("Não")};
        hands.esc();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !detail->isVisible(); }, 3000));
        ASSERT_EQ(seen.size(), 3U);
        EXPECT_EQ(seen[1].text, seen[0].text);
        EXPECT_EQ(seen[2].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    });
    person.stop();
    for (const SeenBox& b : seen) {
        EXPECT_EQ(b.over, detail) << b.text.toStdString();
        EXPECT_NE(b.frame.topLeft(), QPoint(0, 0)) << b.text.toStdString();
        EXPECT_TRUE(detail->frameGeometry().contains(b.frame.center())) << b.text.toStdString();
    }
    EXPECT_EQ(scalarOn(host, "select l::text from velta_pcp.linha_producao l where id_linha_producao = 1"),
              before);
}

// Every line of the demo plant opens and is stored untouched: "Grava" says nothing and the row
// stays as it was.
TEST_F(ByHandTest, EveryDemoLineIsStoredUntouched) {
    reg->rbAtivos->click();
    const std::vector<int> lines = [&] {
        std::vector<int> ids;
        data::Query& q = reg->MainTable;
        const int c = q.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).index();
        for (int r = 0; r < q.recordCount(); ++r) {
            ids.push_back(q.valueAt(r, c).toInt());
        }
        return ids;
    }();
    ASSERT_TRUE(std::find(lines.begin(), lines.end(), 23) != lines.end());
    for (int id : lines) {
        SCOPED_TRACE("line " + std::to_string(id));
        const std::string row =
            "select l::text from velta_pcp.linha_producao l where id_linha_producao = " + std::to_string(id);
        const std::string before = scalarOn(host, row);
        chooseLine(id);
        onDetail(QStringLiteral("Altera"), [&] {
            script->records.clear();
            hands.click(hands.button(detail, QStringLiteral("Grava")));
            EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
            EXPECT_FALSE(detail->isVisible());
        });
        EXPECT_EQ(scalarOn(host, row), before);
    }
}

// No button of the detail screen's steps tab nor of the step screen it opens (with its station
// buttons) is cut, nor any column title of their grids.
TEST_F(ByHandTest, NoButtonOrTitleOfTheStepScreenIsCut) {
    chooseLine(1);
    bool opened = false;
    onOther = [&](QWidget* w) {
        if (w->objectName() == QLatin1String("F_LinhaProducaoDetalheProcesso")) {
            opened = true;
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 2000));
            velta::test::expectTextsWhole(w);
        }
        return int(QDialog::Rejected);
    };
    onDetail(QStringLiteral("Altera"), [&] {
        ASSERT_TRUE(clickTab(detail->PageControl1, QStringLiteral("Processos de Produção")));
        velta::test::expectTextsWhole(detail);
        hands.clickCell(detail->cxGridPrincipalDBBandedTableView1, 0, 0);
        hands.click(hands.button(detail, QStringLiteral("Altera Processo Produção")));
    });
    EXPECT_TRUE(opened);
}

// "Inclui Usuário" on a new line stores the line first; its lookup lists the employees of the
// line's company (the supervisor works only for company 1) who are not on the line yet.
TEST_F(ByHandTest, IncluiUsuarioStoresANewLineAndListsTheCompanysEmployeesNotOnIt) {
    const std::string me = scalarOn(host, "select session_user");
    std::vector<QStringList> listed;  // the users each lookup offered
    std::string storedBeforeLookup;
    onOther = [&](QWidget* w) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 2000));
        storedBeforeLookup = scalarOn(
            host, "select count(*) from velta_pcp.linha_producao where descricao = 'Linha Usuarios'");
        auto* grid = w->findChild<ui::DBGrid*>();
        QStringList users;
        for (int r = 0; grid != nullptr && r < grid->model()->rowCount(); ++r) {
            users << grid->model()->index(r, 0).data().toString();
        }
        listed.push_back(users);
        const auto mine = users.indexOf(QString::fromStdString(me));
        if (mine < 0) {
            return int(QDialog::Rejected);
        }
        hands.clickCell(grid, int(mine), 0);
        hands.enter();  // "OK"
        return int(QDialog::Accepted);
    };
    onDetail(QStringLiteral("Novo"), [&] {
        hands.type(QStringLiteral("2"));
        hands.tab();
        hands.click(detail->DBEdit1);
        hands.type(QStringLiteral("Linha Usuarios"));
        hands.click(detail->DBEdit4);
        hands.type(QStringLiteral("88"));
        ASSERT_TRUE(clickTab(detail->PageControl1, QStringLiteral("Usuários")));
        hands.click(hands.button(detail, QStringLiteral("Inclui Usuário")));
        hands.click(hands.button(detail, QStringLiteral("Inclui Usuário")));
    });
    EXPECT_EQ(storedBeforeLookup, "1");
    ASSERT_EQ(listed.size(), 2U);
    EXPECT_TRUE(listed[0].contains(QString::fromStdString(me))) << listed[0].join(',').toStdString();
    EXPECT_FALSE(listed[0].contains(QStringLiteral("supervisor"))) << listed[0].join(',').toStdString();
    EXPECT_FALSE(listed[1].contains(QString::fromStdString(me))) << listed[1].join(',').toStdString();
    EXPECT_EQ(scalarOn(host,
                       "select string_agg(u.usuario || ':' || u.tipo_usuario, ',') from "
                       "velta_pcp.usuario_linha_producao u"
                       " join velta_pcp.linha_producao l using (id_linha_producao) where l.descricao = "
                       "'Linha Usuarios'"),
              me + ":O");
}

// The "Tipo" cell's list by the keyboard: F2, Space and Alt+Down open it over the cell, a plain Down
// moves to the next row instead; Enter on the type shown closes it, and neither the screen nor the
// type changes.
TEST_F(ByHandTest, TheTipoCellOpensAndClosesByTheKeyboard) {
    execOn(
        host,
        "update velta_pcp.linha_producao set utiliza_turno_producao = 1, ativa = 1 where id_linha_producao = "
        "2;"
        "insert into velta_pcp.usuario_linha_producao (id_usuario_linha_producao, id_linha_producao, usuario,"
        " turno1, turno2, turno3, turno4, tipo_usuario) values (991, 2, 'outro1', 0, 0, 0, 0, 'O'),"
        " (992, 2, 'outro2', 0, 0, 0, 0, 'O')");
    reopenRegister();
    const std::string rows =
        "select string_agg(usuario || tipo_usuario, ',' order by usuario)"
        " from velta_pcp.usuario_linha_producao where id_linha_producao = 2";
    const std::string before = scalarOn(host, rows);
    chooseLine(2);
    onDetail(QStringLiteral("Altera"), [&] {
        ASSERT_TRUE(clickTab(detail->PageControl1, QStringLiteral("Usuários")));
        QComboBox* lista = detail->cxGrid1DBTableViewTipo;
        struct Case {
            const char* what;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool opens;
        };
        for (const Case& c : {Case{"F2", Qt::Key_F2, Qt::NoModifier, true},
                              Case{"Space", Qt::Key_Space, Qt::NoModifier, true},
                              Case{"Alt+Down", Qt::Key_Down, Qt::AltModifier, true},
                              Case{"Down", Qt::Key_Down, Qt::NoModifier, false}}) {
            SCOPED_TRACE(c.what);
            hands.clickCell(detail->cxGrid1DBTableView1, 0, 1);
            hands.press(c.key, c.modifiers);
            EXPECT_EQ(lista->isVisible(), c.opens);
            if (!c.opens) {
                EXPECT_EQ(detail->cxGrid1DBTableView1->view()->currentIndex().row(), 1);
                continue;
            }
            hands.enter();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !lista->isVisible(); }, 1000));
            EXPECT_TRUE(detail->isVisible());
        }
    });
    EXPECT_EQ(scalarOn(host, rows), before);
}

// The "Executa Operação" boxes run the order-selection switch's handler, which looks only at
// "Permite Selecionar OP": switched by hand while it is off, the barcode location is cleared and
// closed; while it is on, it stays.
TEST_F(ByHandTest, TheExecutaOperacaoBoxesFollowOnlyPermiteSelecionarOp) {
    struct Case {
        int permite;
        std::string stored;  // localiza_op_said_prod_codbarra afterwards
    };
    for (const Case& c : {Case{0, "0"}, Case{1, "1"}}) {
        SCOPED_TRACE("permite_selecionar_op " + std::to_string(c.permite));
        execOn(host,
               "update velta_pcp.linha_producao set permite_selecionar_op = " + std::to_string(c.permite) +
                   ", localiza_op_said_prod_codbarra = 1, id_layout_etq_entrada_desossa = 7,"
                   " operacao_reprocesso = 1 where id_linha_producao = 1");
        reopenRegister();
        chooseLine(1);
        onDetail(QStringLiteral("Altera"), [&] {
            EXPECT_TRUE(detail->chkEtiqueta->isChecked());  // shown as stored, whatever the switch
            ASSERT_TRUE(tabTo(detail->chkOperacaoReprocesso));
            hands.press(Qt::Key_Space);
            EXPECT_EQ(detail->chkEtiqueta->isEnabled(), c.permite == 1);
            hands.click(hands.button(detail, QStringLiteral("Grava")));
        });
        EXPECT_EQ(scalarOn(host,
                           "select localiza_op_said_prod_codbarra || '|' || operacao_reprocesso"
                           " from velta_pcp.linha_producao where id_linha_producao = 1"),
                  c.stored + "|0");
    }
}

// A supplier change by hand on an existing conveyor line to a supplier other than "Aplipack" resets
// the automation settings and the pre-label switches, and the alphanumeric id is unchecked and
// left open (only "Aplipack" forces it).
TEST_F(ByHandTest, ASupplierChangeToAnotherSupplierResetsTheLine) {
    execOn(host,
           "update velta_pcp.linha_producao set pre_etiqueta_idalfanumerico = 1, imprime_etiqueta_erro = 1,"
           " pre_etiqueta_saida_producao = 1, host_automatizacao = 'h' where id_linha_producao = 28");
    reopenRegister();
    chooseLine(28);
    onDetail(QStringLiteral("Altera"), [&] {
        // The last tab, out of the bar's sight: Ctrl+Tab goes there.
        for (int i = 0; i < 10 && detail->PageControl1->currentWidget() != detail->tabAutomacao; ++i) {
            hands.press(Qt::Key_Tab, Qt::ControlModifier);
        }
        ASSERT_EQ(detail->PageControl1->currentWidget(), detail->tabAutomacao);
        QComboBox* esteira = detail->DBLookupComboBox1forne;
        ASSERT_EQ(esteira->currentText(), QStringLiteral("Torfresma"));
        const int asuan = esteira->findText(QStringLiteral("Asuan"));
        ASSERT_GE(asuan, 0);
        hands.click(esteira);  // the list opens
        for (int i = esteira->view()->currentIndex().row(); i != asuan; i += asuan > i ? 1 : -1) {
            hands.press(asuan > i ? Qt::Key_Down : Qt::Key_Up);
        }
        hands.enter();
        EXPECT_EQ(esteira->currentText(), QStringLiteral("Asuan"));
        EXPECT_FALSE(detail->dbcheckPreEtiquetaIDAlfanumerico->isChecked());
        EXPECT_TRUE(detail->dbcheckPreEtiquetaIDAlfanumerico->isEnabled());
        hands.click(hands.button(detail, QStringLiteral("Grava")));
    });
    EXPECT_EQ(
        scalarOn(host,
                 "select fornecedor_esteira_automat || '|' || coalesce(host_automatizacao, '~') || '|' ||"
                 " coalesce(port_automatizacao, '~') || '|' || coalesce(id_layout_pre_etq_produto::text, "
                 "'~') || '|' ||"
                 " coalesce(pre_etiqueta_linhaproducao, '~') || '|' || imprime_etiqueta_erro ||"
                 " pre_etiqueta_saida_producao || pre_etiqueta_idalfanumerico"
                 " from velta_pcp.linha_producao where id_linha_producao = 28"),
        "Asuan|~|~|~|~|000");
}

// Ctrl+Tab and Ctrl+Shift+Tab change the detail screen's tab wherever the focus is (here in the
// header's description), skipping a hidden tab; Esc leaves the register open, which has no such
// command.
TEST_F(ByHandTest, CtrlTabChangesTheDetailScreensTabs) {
    chooseLine(1);
    onDetail(QStringLiteral("Altera"), [&] {
        hands.click(detail->DBEdit1);
        QTabWidget* tabs = detail->PageControl1;
        ASSERT_EQ(tabs->currentWidget(), detail->TabSheet_Geral);
        hands.press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentWidget(), detail->TabSheetMateriaPrima);
        hands.press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(tabs->currentWidget(), detail->TabSheet_Geral);
        // Back from the first: the last shown tab.
        hands.press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        int last = tabs->count() - 1;
        while (!tabs->isTabVisible(last)) {
            --last;
        }
        EXPECT_EQ(tabs->currentIndex(), last);
    });
    hands.click(reg->DBGrid1);
    hands.esc();
    EXPECT_TRUE(reg->isVisible());
}

}  // namespace
}  // namespace velta::production_line::test
