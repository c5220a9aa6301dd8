// The five screens of the rows under a line, run offscreen over the demo database and driven as
// a user drives them: typing, leaving an edit, F3, clicks, the scripted dialog service answering.

#include "forms/lookup_dialogs.h"
#include "forms/pesquisa_global5.h"
#include "frame/frame_fixture.h"
#include "production_line/f_linha_producao_detalhe_indicadores.h"
#include "production_line/f_linha_producao_detalhe_insumos.h"
#include "production_line/f_linha_producao_detalhe_processo.h"
#include "production_line/f_linha_producao_detalhe_processo_terminal.h"
#include "production_line/linha_sub_telas.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <map>

namespace velta::production_line::test {
namespace {

using velta::test::DialogRecord;
using Modal = std::function<int(QWidget*)>;

// A sub-screen over its rows of one line, held as the line's detail screen holds them.
template <class Nucleo, class Tela>
struct Aberta {
    // The line query must already be open on its row, since the core is built over it. The core
    // opens its rows before the screen is made, and the screen gets the same core and data source.
    // The function pointer picks which of the core's queries feeds the screen.
    Aberta(data::Query& linha, data::Query& (*consulta)(Nucleo&))
        : nucleo(*linha.database(), linha), ds(nullptr, &consulta(nucleo)) {
        nucleo.abrir();
        tela.reset(ui::Form::make<Tela>(nullptr, nucleo, ds));
    }
    // Members are destroyed in reverse order, so the screen goes first, then the data source, then
    // the core whose query both of them use.
    Nucleo nucleo;
    ui::DataSource ds;
    std::unique_ptr<Tela> tela;
};

// Modal screens do not wait for a user here: each one calls onModal, which runs the step
// registered under its object name and returns that step's result. A test therefore registers its
// steps first and then calls NovoRegistro or AlteraRegistro, which runs them from inside.
class SubTelasTest : public velta::test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        velta::forms::registerScreens();
        sync();
        // Uses the database component the application already knows by this alias, so the screens
        // and the test work through the same one.
        linha.setDatabase(&data::Database::byAlias(QStringLiteral("Data_Base")));
        linha.setSql(
            QStringLiteral("select l.id_linha_producao, l.codigo_empresa, l.codigo_almoxarifado_producao,\n"
                           "       a.nome nome_almoxarifado_producao\n"
                           "  from velta_pcp.linha_producao l\n"
                           "  left join velta_mat.almoxarifado a on a.codigo_almoxarifado = "
                           "l.codigo_almoxarifado_producao\n"
                           " where l.id_linha_producao = :id"));
        // Each modal screen or dialog is driven by the step named after its object.
        script->onModal = [this](QWidget* w, DialogRecord&) {
            // A running step may add or replace steps for other screens, because a std::map leaves
            // its existing entries in place. It must not replace its own entry, as that would
            // destroy the function being executed.
            auto it = passos.find(w->objectName());
            if (it == passos.end()) {
                // An unplanned screen fails the test and is rejected at once, so the run goes on
                // instead of waiting for an answer.
                ADD_FAILURE() << "unexpected screen " << w->objectName().toStdString();
                return int(QDialog::Rejected);
            }
            return it->second(w);
        };
    }
    // Closes the query before changing its parameter, so the next open() reads the row of the new
    // line.
    void abreLinha(int id) {
        linha.close();
        linha.param(QStringLiteral("id")).setValue(id);
        linha.open();
    }
    // Types into an edit and leaves it for another control (its exit runs).
    static void digita(ui::DBEdit* e, const QString& texto, QWidget* proximo) {
        // Window activation comes first, because focus changes run the exit code of the edits only
        // in the active window.
        ativa(e);
        e->setFocus(Qt::OtherFocusReason);
        // Selecting everything makes the first typed key replace the old content. An empty text
        // has no key to do that, so the selection is deleted instead.
        e->selectAll();
        if (texto.isEmpty()) {
            e->del();
        }
        for (const QChar c : texto) {  // key by key, as typed
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &k);
        }
        // Moving the focus away triggers the edit's exit, where the typed code is looked up. A
        // refusal may bring the focus back, so callers can check where it ended.
        proximo->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // The screen of w becomes the active window, so that focus moves run the edits' exits.
    static void ativa(QWidget* w) {
        QApplication::setActiveWindow(w->window());
        QApplication::processEvents();
    }
    // Sends a key press without any text straight to the widget, which suits function and command
    // keys. Text goes through digita() instead.
    static void tecla(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(w, &press);
    }
    // A lookup dialog step that chooses the row whose first column is valor (and records the rows).
    Modal escolhe(const QString& valor, std::vector<QString>* linhas = nullptr) {
        // The returned step keeps only a pointer to the vector, so the vector has to outlive the
        // modal call. Rows are added and never cleared.
        return [valor, linhas](QWidget*) {
            forms::TF_PesquisaGlobal5* lk = forms::F_PesquisaGlobal5();
            if (linhas != nullptr) {
                for (int r = 0; r < lk->Query.recordCount(); ++r) {
                    linhas->push_back(lk->Query.valueAt(r, 0).toString());
                }
            }
            // Looks the value up in the first column, whatever its name. If the lookup does not
            // offer it, the dialog is rejected and the screen keeps its previous value.
            if (!lk->Query.locate(lk->Query.field(0).name(), data::Variant(valor))) {
                return int(QDialog::Rejected);
            }
            lk->B_OK->click();
            return int(QDialog::Accepted);
        };
    }
    // Leaves out the records of modal screens, so what remains is the texts of the message boxes
    // in the order they appeared.
    std::vector<QString> mensagens() const {
        std::vector<QString> out;
        for (const DialogRecord& r : script->records) {
            if (r.kind != DialogRecord::Kind::Modal) {
                out.push_back(r.text);
            }
        }
        return out;
    }
    std::string scalar(const std::string& sql) const { return db.scalar(sql); }

    data::Query linha;
    std::map<QString, Modal> passos;
};

// ---- Steps and stations

TEST_F(SubTelasTest, NewStepShowsItsDefaultsRefusesARepeatedProcessAndIsStoredAtOnce) {
    abreLinha(1);
    Aberta<ProcessosLinha, TF_LinhaProducaoDetalheProcesso> aberta(
        linha, [](ProcessosLinha& n) -> data::Query& { return n.Q_LinhaProcesso; });
    ProcessosLinha& processos = aberta.nucleo;
    auto* f = aberta.tela.get();
    // Taken inside the step, because by the time NovoRegistro returns the screen has closed and
    // the focus is elsewhere.
    QWidget* focoAposRecusa = nullptr;
    std::vector<QString> processosListados;
    passos[QStringLiteral("F_PesquisaGlobal5")] = escolhe(QStringLiteral("5"), &processosListados);
    // Runs while NovoRegistro has the screen open. The sequence, group, entry mode and warehouse
    // are checked before anything is typed, so they can only come from the defaults of a new row.
    passos[QStringLiteral("F_LinhaProducaoDetalheProcesso")] = [&](QWidget*) {
        EXPECT_EQ(f->DBEditSequencia->text(), QStringLiteral("4"));
        EXPECT_EQ(f->DBEditAgrupar->text(), QStringLiteral("A"));
        EXPECT_EQ(f->DBComboBoxEntrada->currentText(), QStringLiteral("MANUAL"));
        EXPECT_EQ(f->txtAlmoxarifado->text(), QStringLiteral("Câmara Fria 01"));
        EXPECT_EQ(f->pgTerminais->currentIndex(), 0);
        // Leaving the edit fills the description, so the typed code is known to the system. The
        // refusal that follows is therefore about the repetition and not about an unknown process.
        digita(f->DBEditProcesso, QStringLiteral("2"), f->DBEditSequencia);
        EXPECT_EQ(f->DBTextProcesso->text(), QStringLiteral("Desossa"));
        f->B_Grava->click();  // process 2 is the line's already
        focoAposRecusa = QApplication::focusWidget();
        EXPECT_TRUE(f->isVisible());
        // F3 in the process edit opens its lookup; the choice fills code and description.
        f->DBEditProcesso->setFocus();
        tecla(f->DBEditProcesso, Qt::Key_F3);
        EXPECT_EQ(f->DBEditProcesso->text(), QStringLiteral("5"));
        EXPECT_EQ(f->DBTextProcesso->text(), QStringLiteral("Resfriamento"));
        // Changing the index from code does not emit textActivated, which Qt reserves for a choice
        // by the user. The signal is emitted by hand so that the screen reacts as it would to a
        // click.
        f->DBComboBoxEntrada->setCurrentIndex(0);
        emit f->DBComboBoxEntrada->textActivated(f->DBComboBoxEntrada->currentText());
        digita(f->DBEditAgrupar, QStringLiteral("bç"), f->DBEditSequencia);  // only a to z upper-cased
        EXPECT_EQ(f->DBEditAgrupar->text(), QStringLiteral("Bç"));
        f->B_Grava->click();
        return int(QDialog::Accepted);
    };
    // Opens the screen and runs the registered step to its end. Everything checked below is what
    // that step left behind.
    f->NovoRegistro(processos.Q_LinhaProcesso);
    EXPECT_EQ(mensagens(), (std::vector<QString>{QStringLiteral(
                               "Atenção! Este processo já está cadastrado para esta linha de produção!")}));
    EXPECT_EQ(focoAposRecusa, f->DBEditProcesso);
    EXPECT_EQ(processosListados.size(), 7u);
    // Joins the stored columns into one text: sequence 4, entry A, exit M, group Bç and warehouse
    // 1 give "4AMBç1". The entry letter shows that the combo choice reached the row.
    EXPECT_EQ(
        scalar("select sequencia || pesagem_entrada || pesagem_saida || agrupar || codigo_almoxarifado"
               "  from velta_pcp.linha_producao_processo where id_linha_producao = 1 and id_processo = 5"),
        "4AMBç1");
}

TEST_F(SubTelasTest, StationsOfAStepBySideWithTheirProducts) {
    abreLinha(2);
    Aberta<ProcessosLinha, TF_LinhaProducaoDetalheProcesso> aberta(
        linha, [](ProcessosLinha& n) -> data::Query& { return n.Q_LinhaProcesso; });  // step 20 first
    ProcessosLinha& processos = aberta.nucleo;
    auto* f = aberta.tela.get();
    TF_LinhaProducaoDetalheProcessoTerminal* t = f->F_LinhaProducaoDetalheProcessoTerminal;
    ASSERT_NE(t, nullptr);
    std::vector<QString> estacoesListadas;
    std::vector<int> linhasVistas;
    passos[QStringLiteral("F_LinhaProducaoDetalheProcessoTerminal")] = [&](QWidget*) {
        // A new station row has no previous station, so the remembered number starts at 0. It
        // becomes 2 once a station is accepted.
        EXPECT_EQ(t->vIdParametroBalancaOld, 0);
        // The refused number leaves the computer name empty and the focus returns to the edit,
        // although digita() had moved it to the products grid.
        digita(t->edtTerminal, QStringLiteral("1"), t->grdProdutos->view());  // used on this side already
        EXPECT_EQ(t->txtEstacao->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), t->edtTerminal);
        // Station 2 is accepted here even though the entry side has it, so a station may appear
        // once on each side of a step.
        digita(t->edtTerminal, QStringLiteral("2"), t->grdProdutos->view());  // used only on the entry side
        EXPECT_EQ(t->txtNomeComputador->text(), QStringLiteral("ESTACAO02"));
        EXPECT_EQ(t->vIdParametroBalancaOld, 2);
        // Registered just before the click that opens the lookup. The same lookup serves products
        // here and stations below, so its step is replaced between the two uses.
        passos[QStringLiteral("F_PesquisaGlobal5")] = escolhe(QStringLiteral("300100"));
        t->btnIncluirProdutos->click();  // stores the station row first
        EXPECT_EQ(t->produtos.Q_Produto.recordCount(), 1);
        // The station lookup offers neither station 1 nor, for this row, anything it cannot take.
        passos[QStringLiteral("F_PesquisaGlobal5")] = escolhe(QStringLiteral("2"), &estacoesListadas);
        t->btnTerminal->click();
        t->B_Grava->click();
        return int(QDialog::Accepted);
    };
    passos[QStringLiteral("F_LinhaProducaoDetalheProcesso")] = [&](QWidget*) {
        // Switching the tab makes the one station query show the exit side. Each count pushed into
        // linhasVistas is therefore the count of the side on display.
        f->pgTerminais->setCurrentWidget(f->TabSaida);
        linhasVistas.push_back(f->terminais.Q_Terminais.recordCount());
        // Column 3 shows how many products the station has, and station 1 starts with three.
        EXPECT_EQ(f->grdTerminaisSaida->model()->index(0, 3).data().toString(), QStringLiteral("3"));
        f->btnIncluirTerminaisSaida->click();
        linhasVistas.push_back(f->terminais.Q_Terminais.recordCount());
        // Ctrl+Del on the grid deletes the current station (station 1 and its three products).
        f->terminais.Q_Terminais.first();
        ativa(f);
        f->grdTerminaisSaida->view()->setFocus();
        // The answer is queued before the key press, because the confirmation is asked and
        // answered while the key is being handled.
        script->answers.push_back(ui::Yes);
        tecla(f->grdTerminaisSaida->view(), Qt::Key_Delete, Qt::ControlModifier);
        // Reads the stations again from the database, so the next count shows that the deletion
        // was stored and not only removed from the grid.
        f->terminais.reabrir();
        linhasVistas.push_back(f->terminais.Q_Terminais.recordCount());
        f->pgTerminais->setCurrentWidget(f->TabEntrada);
        linhasVistas.push_back(f->terminais.Q_Terminais.recordCount());
        return int(QDialog::Rejected);
    };
    f->AlteraRegistro(processos.Q_LinhaProcesso);
    // The exit side has 1 station, then 2 after the insert and 1 after the deletion. The entry
    // side still has its own 2.
    EXPECT_EQ(linhasVistas, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(std::find(estacoesListadas.begin(), estacoesListadas.end(), QStringLiteral("1")),
              estacoesListadas.end());
    EXPECT_NE(std::find(estacoesListadas.begin(), estacoesListadas.end(), QStringLiteral("2")),
              estacoesListadas.end());  // the row's own station
    EXPECT_EQ(mensagens().front(),
              QStringLiteral("Estação não cadastrada no Sistema ou já cadastrada para este processo!"));
    // Only station 2 is left on the exit side, with its one product. The step's own screen was
    // rejected, so the stations are stored by their own actions and not by the step's save.
    EXPECT_EQ(scalar("select string_agg(t.id_parametro_balanca || ':' || (select count(*) from "
                     "velta_pcp.linha_proc_terminal_produto p where p.id_linha_producao_proc_term = "
                     "t.id_linha_producao_proc_term), ',') from velta_pcp.linha_producao_proc_terminal t"
                     " where t.id_linha_producao_processo = 20 and t.tipo = 'S'"),
              "2:1");
    // Deleting a station must take its products with it, so none may remain under this station
    // row.
    EXPECT_EQ(scalar("select count(*) from velta_pcp.linha_proc_terminal_produto where "
                     "id_linha_producao_proc_term = 22"),
              "0");
}

// ---- Input accounts

TEST_F(SubTelasTest, InputAccountRowFromTheKeyboardAndLookups) {
    abreLinha(1);
    Aberta<InsumosLinha, TF_LinhaProducaoDetalheInsumos> aberta(
        linha, [](InsumosLinha& n) -> data::Query& { return n.Q_Insumos; });
    InsumosLinha& insumos = aberta.nucleo;
    auto* f = aberta.tela.get();
    std::vector<QString> grupos;
    passos[QStringLiteral("F_LinhaProducaoDetalheInsumos")] = [&](QWidget*) {
        ativa(f);
        EXPECT_EQ(QApplication::focusWidget(), f->DBEditFamilia);
        f->B_Grava->click();  // nothing typed: the group is asked first
        // Family 7 is not registered, so leaving the edit shows a message and empties it. The
        // following entry starts from a blank field.
        digita(f->DBEditFamilia, QStringLiteral("7"), f->DBEditGrupo);
        EXPECT_EQ(f->DBEditFamilia->text(), QString());
        digita(f->DBEditFamilia, QStringLiteral("1"), f->DBEditGrupo);
        EXPECT_EQ(f->DBTextFamilia->text(), QStringLiteral("Embalagens"));
        // The chosen family limits the lookup: the recorded rows contain group 3 and nothing else.
        passos[QStringLiteral("F_PesquisaGlobal5")] = escolhe(QStringLiteral("3"), &grupos);
        tecla(f->DBEditGrupo, Qt::Key_F3);
        EXPECT_EQ(f->DBTextGrupo->text(), QStringLiteral("Etiquetas e Rótulos"));
        // An inactive account is refused when the edit loses the focus, and its description stays
        // blank. The next line shows that an active one is accepted in the same edit.
        digita(f->DBEditDebito, QStringLiteral("3.2.02"), f->DBEditFamilia);  // inactive
        EXPECT_EQ(f->DBTextdebito->text(), QString());
        digita(f->DBEditDebito, QStringLiteral("3.2.01"), f->DBEditFamilia);  // the branch company's
        EXPECT_EQ(f->DBTextdebito->text(), QStringLiteral("Consumo de Embalagens - Filial Sul"));
        f->B_Grava->click();
        return int(QDialog::Accepted);
    };
    f->NovoRegistro(insumos.Q_Insumos);
    EXPECT_EQ(mensagens(), (std::vector<QString>{
                               QStringLiteral("É obrigatório informar o grupo! Por favor verifique!"),
                               QStringLiteral("Família não está cadastrada."),
                               QStringLiteral("Conta Contabil não está ativa ou não está cadastrada.")}));
    EXPECT_EQ(script->records.front().icon, ui::MsgIcon::Error);
    EXPECT_EQ(grupos, (std::vector<QString>{QStringLiteral("3")}));
    // The user types the account as 3.2.01, but the row stores the account's key, 21.
    EXPECT_EQ(scalar("select codigo_conta_debito from velta_pcp.linha_producao_contabil"
                     " where id_linha_producao = 1 and codigo_familia = 1 and codigo_grupo = 3"),
              "21");
}

TEST_F(SubTelasTest, InactiveGroupRefusedOnStoreFocusesTheFamily) {
    abreLinha(1);
    Aberta<InsumosLinha, TF_LinhaProducaoDetalheInsumos> aberta(
        linha, [](InsumosLinha& n) -> data::Query& { return n.Q_Insumos; });
    InsumosLinha& insumos = aberta.nucleo;
    auto* f = aberta.tela.get();
    QWidget* foco = nullptr;
    passos[QStringLiteral("F_LinhaProducaoDetalheInsumos")] = [&](QWidget*) {
        // The group became inactive after it was chosen.
        digita(f->DBEditFamilia, QStringLiteral("1"), f->DBEditGrupo);
        // Family, group and account are all accepted at this point, because the group is still
        // active when its edit is left.
        digita(f->DBEditGrupo, QStringLiteral("3"), f->DBEditDebito);
        digita(f->DBEditDebito, QStringLiteral("3.1.03"), f->DBEditGrupo);
        // Puts the focus on the debit account first. Finding it on the family afterwards proves
        // that the refused store moved it.
        f->DBEditDebito->setFocus();
        // Changes the group behind the open screen, after its edit has been checked. Only a second
        // check at the moment of storing can notice it.
        db.exec("update velta_mat.grupo set ativo = 0 where codigo_familia = 1 and codigo_grupo = 3");
        f->B_Grava->click();
        foco = QApplication::focusWidget();
        // Leaving with an unsaved row asks whether to store it. The queued No discards the row, so
        // the line keeps its two accounts.
        script->answers.push_back(ui::No);  // do not store on leaving
        return int(QDialog::Rejected);
    };
    f->NovoRegistro(insumos.Q_Insumos);
    EXPECT_EQ(mensagens().front(),
              QStringLiteral("Atenção! O grupo informado não está ativo! Por favor verifique!"));
    EXPECT_EQ(foco, f->DBEditFamilia);
    EXPECT_EQ(scalar("select count(*) from velta_pcp.linha_producao_contabil where id_linha_producao = 1"),
              "2");
}

// ---- Indicators and items

TEST_F(SubTelasTest, OpeningAnExistingLineIndicatorNeverChangesItsIndicator) {
    abreLinha(1);
    Aberta<IndicadoresLinha, TF_LinhaProducaoDetalheIndicadores> aberta(
        linha, [](IndicadoresLinha& n) -> data::Query& { return n.Q_Indicadores; });
    IndicadoresLinha& indicadores = aberta.nucleo;
    auto* f = aberta.tela.get();
    // Indicator 2 goes first because the combo's first entry is indicator 1. A screen that fell
    // back to the first entry on opening would show the wrong name or overwrite the stored one.
    for (int id : {2, 1}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(indicadores.Q_Indicadores.locate(QStringLiteral("ID_INDICADOR"), data::Variant(id)));
        QString mostrado;
        // Starts with the opposite of the expected value, so the test also fails if the screen's
        // step never runs.
        bool habilitado = true;
        std::vector<bool> colunas;
        int itensAbertos = 0;
        passos[QStringLiteral("F_LinhaProducaoDetalheIndicadoresItens")] = [&](QWidget*) {
            ++itensAbertos;
            return int(QDialog::Rejected);
        };
        // Registered again on each round, because it captures that round's variables by reference
        // and they are gone when the round ends.
        passos[QStringLiteral("F_LinhaProducaoDetalheIndicadores")] = [&](QWidget*) {
            mostrado = f->cmbIndicadores->currentText();
            habilitado = f->cmbIndicadores->isEnabled();
            for (int c = 0; c < 4; ++c) {
                colunas.push_back(f->cxGridIndicadorItemDBTV->columnVisible(c));
            }
            // Enter and a double click on the items grid open the current item.
            ativa(f);
            f->cxGridIndicadorItemDBTV->view()->setFocus();
            tecla(f->cxGridIndicadorItemDBTV->view(), Qt::Key_Return);
            // Emitted by hand in place of a real double click. Together with the Return key it
            // makes two openings of the item screen.
            emit f->cxGridIndicadorItemDBTV->doubleClicked();
            EXPECT_EQ(itensAbertos, 2);
            f->B_Grava->click();
            return int(QDialog::Accepted);
        };
        f->AlteraRegistro(indicadores.Q_Indicadores);
        EXPECT_EQ(mostrado,
                  id == 2 ? QStringLiteral("Peso da Carcaça") : QStringLiteral("Cobertura de Gordura"));
        EXPECT_FALSE(habilitado);  // it has items
        EXPECT_EQ(colunas, id == 2 ? (std::vector<bool>{false, false, true, true})
                                   : (std::vector<bool>{true, true, false, false}));
    }
    // Saving without any change must leave both rows as they were: line indicator 1 still points
    // to indicator 1, and 2 to 2.
    EXPECT_EQ(scalar("select string_agg(id_linha_producao_indicador || ':' || id_indicador, ',' order by 1)"
                     "  from velta_pcp.linha_producao_indicador where id_linha_producao = 1"),
              "1:1,2:2");
    EXPECT_TRUE(mensagens().empty());
}

TEST_F(SubTelasTest, NewRangeIndicatorItemsFromTheScreens) {
    abreLinha(3);  // no indicators
    Aberta<IndicadoresLinha, TF_LinhaProducaoDetalheIndicadores> aberta(
        linha, [](IndicadoresLinha& n) -> data::Query& { return n.Q_Indicadores; });
    IndicadoresLinha& indicadores = aberta.nucleo;
    auto* f = aberta.tela.get();
    TF_LinhaProducaoDetalheIndicadoresItens* item = f->F_LinhaProducaoDetalheIndicadoresItens;
    std::vector<QString> inicios;
    // Counts the openings of the item screen. The first opening comes from the button and the
    // second from the Insert key, and each one fills a different range.
    int rodada = 0;
    passos[QStringLiteral("F_LinhaProducaoDetalheIndicadoresItens")] = [&](QWidget*) {
        EXPECT_FALSE(item->pnlSegmento->isVisible());
        EXPECT_TRUE(item->pnlFaixaPeso->isVisible());
        // The start is proposed by the screen: 0,000 for the first item, then one thousandth above
        // the previous end, so an end of 10 gives 10,001.
        inicios.push_back(item->edtFaixaInicial->text());
        if (rodada++ == 0) {
            digita(item->edtFaixaFinal, QStringLiteral("10"), item->edtFaixaInicial);
            // Refused for lack of a colour. The screen stays open with the focus on the colour
            // box, so the same step can complete the item and save again.
            item->B_Grava->click();  // no colour yet
            EXPECT_EQ(QApplication::focusWidget(), item->cmbCor);
            item->cmbCor->escolhe(65280);
        } else {
            // With the start at 10,001, an end of 5 is refused. The end is then corrected to 20
            // and the item is saved by the click shared by both rounds.
            digita(item->edtFaixaFinal, QStringLiteral("5"), item->edtFaixaInicial);
            item->cmbCor->escolhe(255);
            item->B_Grava->click();  // ends before it starts
            digita(item->edtFaixaFinal, QStringLiteral("20"), item->edtFaixaInicial);
        }
        item->B_Grava->click();
        return int(QDialog::Accepted);
    };
    // Both flags start opposite to what is expected, so a step that never runs cannot pass for a
    // correct result.
    bool travadoAntes = true;
    bool travadoDepois = false;
    passos[QStringLiteral("F_LinhaProducaoDetalheIndicadores")] = [&](QWidget*) {
        EXPECT_EQ(f->cmbIndicadores->currentText(), QStringLiteral("Cobertura de Gordura"));  // the first
        // The user picks the weight-range indicator.
        const int i = f->cmbIndicadores->findText(QStringLiteral("Peso da Carcaça"));
        f->cmbIndicadores->setCurrentIndex(i);
        // Selecting an entry from code does not emit activated, so the signal is sent by hand to
        // make the screen take over the chosen indicator.
        emit f->cmbIndicadores->activated(i);
        travadoAntes = !f->cmbIndicadores->isEnabled();
        // An item needs a stored line indicator above it, so the button saves that one first. From
        // then on there is an item, and the indicator can no longer be changed.
        f->b_IncluirIndicador->click();  // stores the line indicator first
        travadoDepois = !f->cmbIndicadores->isEnabled();
        ativa(f);
        f->cxGridIndicadorItemDBTV->view()->setFocus();
        tecla(f->cxGridIndicadorItemDBTV->view(), Qt::Key_Insert);
        f->B_Grava->click();
        return int(QDialog::Accepted);
    };
    f->NovoRegistro(indicadores.Q_Indicadores);
    EXPECT_FALSE(travadoAntes);
    EXPECT_TRUE(travadoDepois);
    EXPECT_EQ(inicios, (std::vector<QString>{QStringLiteral("0,000"), QStringLiteral("10,001")}));
    EXPECT_EQ(
        mensagens(),
        (std::vector<QString>{
            QStringLiteral("É Necessário informar a Cor"),
            QStringLiteral(
                "Atenção! A Faixa Final não pode ser menor que a Faixa Inicial. Por favor verifique.")}));
    // Both ranges hang on indicator 2, in order of their start: 0 to 10 and 10.001 to 20. The
    // refused attempts left no rows behind.
    EXPECT_EQ(
        scalar(
            "select string_agg(l.id_indicador || ':' || limite_inicial || '-' || limite_final || ':' || cor,"
            " ' ' order by limite_inicial) from velta_pcp.linha_producao_indicador_item i"
            " join velta_pcp.linha_producao_indicador l using (id_linha_producao_indicador)"
            " where l.id_linha_producao = 3"),
        "2:0-10:65280 2:10.001-20:255");
}

// The indicator's lock follows every opening of the items: deleting the last item of a stored line
// indicator unlocks its indicator.
TEST_F(SubTelasTest, DeletingTheLastItemUnlocksTheIndicator) {
    abreLinha(1);
    Aberta<IndicadoresLinha, TF_LinhaProducaoDetalheIndicadores> aberta(
        linha, [](IndicadoresLinha& n) -> data::Query& { return n.Q_Indicadores; });
    IndicadoresLinha& indicadores = aberta.nucleo;
    auto* f = aberta.tela.get();
    ASSERT_TRUE(indicadores.Q_Indicadores.locate(QStringLiteral("ID_INDICADOR"), data::Variant(2)));
    std::vector<bool> travado;
    passos[QStringLiteral("F_LinhaProducaoDetalheIndicadores")] = [&](QWidget*) {
        travado.push_back(!f->cmbIndicadores->isEnabled());
        // Stops after 20 rounds even if a deletion does not remove anything, so a failure ends the
        // test instead of looping forever.
        for (int n = 0; n < 20 && !f->itens.Q_IndicadoresItens.isEmpty(); ++n) {
            // Each deletion asks for confirmation and uses up one answer, so a Yes is queued every
            // time round.
            script->answers.push_back(ui::Yes);
            f->B_ExcluirIndicador->click();
            travado.push_back(!f->cmbIndicadores->isEnabled());
        }
        f->B_Sair->click();
        return int(QDialog::Rejected);
    };
    f->AlteraRegistro(indicadores.Q_Indicadores);
    // The list holds the state on opening plus one entry for each deletion. At least two entries
    // are needed, otherwise first and last would be the same one.
    ASSERT_GE(travado.size(), 2u);
    EXPECT_TRUE(travado.front());
    EXPECT_FALSE(travado.back());
    // Checks the states between the first and the last. With two items the list is locked, locked,
    // unlocked, and only index 1 is checked here: one remaining item is enough to keep the lock.
    for (std::size_t i = 1; i + 1 < travado.size(); ++i) {
        EXPECT_TRUE(travado[i]) << "item " << i;
    }
}

}  // namespace
}  // namespace velta::production_line::test
