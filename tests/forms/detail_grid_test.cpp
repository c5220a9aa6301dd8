// The detail template: read-only mode, saving in one transaction, the close question and the
// exit validation before a save.

#include "forms_fixture.h"
#include "frame/f_erro.h"

#include <QAction>
#include <QPlainTextEdit>

namespace velta::test {
namespace {

using DetailGridTest = FormsTest;

// A snapshot of what the user may do on the detail screen. The flags have no names, so a
// comparison depends on the order in which statesOf pushes them.
struct States {
    std::vector<bool> enabled;
    bool innerReadOnly;
};

// Pushes the flags in a fixed order: Novo, Grava and Sair as buttons, then Novo1, Grava1, Sair1,
// Adiciona1, Modifica1 and Exclui1 as actions. The literal list in the read-only test relies on
// that order, so a control added here shifts its positions.
States statesOf(ItemDetail& d) {
    States s;
    // The cast below is unchecked, so only tool buttons may be put in this list.
    for (QObject* o : std::vector<QObject*>{d.B_Novo, d.B_Grava, d.B_Sair}) {
        s.enabled.push_back(static_cast<QToolButton*>(o)->isEnabled());
    }
    for (QAction* a : {d.Novo1, d.Grava1, d.Sair1, d.Adiciona1, d.Modifica1, d.Exclui1}) {
        s.enabled.push_back(a->isEnabled());
    }
    s.innerReadOnly = d.inner->readOnly();
    return s;
}

TEST_F(DetailGridTest, TwoReadOnlyOpeningsThenANewRecordRestoreEverything) {
    ItemBrowse browse;
    show(&browse);
    auto* detail = velta::ui::Form::make<ItemDetail>(&browse);
    // With one action already off, a screen that simply enabled everything after read-only mode
    // would fail the last comparison.
    detail->Exclui1->setEnabled(false);  // a state of the descendant's own, remembered as it is
    const States before = statesOf(*detail);

    // Only no_update is set, which is enough for AlteraRegistro to open the detail read-only.
    permissions(0, 1, 0);
    std::vector<States> seen;
    script->onModal = [&](QWidget* w, DialogRecord&) {
        if (w != detail) {
            return int(QDialog::Accepted);
        }
        // The snapshot is taken while the screen is up in its modal run, after the opening has
        // applied its mode.
        seen.push_back(statesOf(*detail));
        // One answer is queued for each opening, though the two read-only ones ask nothing. All of
        // them are No, so it does not matter which one the third closing takes.
        script->answers.push_back(velta::ui::No);  // the new record is dropped when asked
        return int(QDialog::Rejected);
    };
    detail->AlteraRegistro(browse.MainTable);
    // The second opening starts from controls the first one has touched. If it remembered the
    // disabled states as the original ones, the new record below would come up disabled.
    detail->AlteraRegistro(browse.MainTable);
    ASSERT_EQ(seen.size(), 2u);
    for (const States& s : seen) {
        // Everything but Sair is disabled, the data-aware grid is read-only.
        EXPECT_EQ(s.enabled,
                  (std::vector<bool>{false, false, true, false, false, true, false, false, false}));
        EXPECT_TRUE(s.innerReadOnly);
    }
    EXPECT_TRUE(script->ofKind(DialogRecord::Kind::MessageDlg).empty());  // closing asked nothing
    EXPECT_EQ(browse.MainTable.state(), data::DataSetState::Browse);

    // With the permissions back, the third opening has to leave read-only mode by itself, on the
    // same detail object.
    permissions(0, 0, 0);
    detail->NovoRegistro(browse.MainTable);
    ASSERT_EQ(seen.size(), 3u);
    // Equal to the state before the first opening, so Exclui1 is still disabled and the rest is
    // enabled again.
    EXPECT_EQ(seen.back().enabled, before.enabled);
    EXPECT_EQ(seen.back().innerReadOnly, before.innerReadOnly);
}

// The modal callback runs nested here: first for the detail, then, from inside the B_Grava click,
// for the error dialog, whose text it keeps for the checks after the run.
TEST_F(DetailGridTest, SaveRejectedByTheDatabaseKeepsTheUserValuesInEdit) {
    ItemBrowse browse;
    show(&browse);
    auto* detail = velta::ui::Form::make<ItemDetail>(&browse);
    QString errorShown;
    script->onModal = [&](QWidget* w, DialogRecord&) {
        if (w == detail) {
            detail->valor->setFocus();
            // The edit takes a decimal comma: "99,5" reaches the field as 99.5.
            detail->valor->setText(QStringLiteral("99,5"));
            detail->valor->updateRecord();  // what leaving the edit does
            detail->nome->setFocus();
            detail->nome->setText(QString());  // the name is required by the table
            detail->B_Grava->click();
            EXPECT_TRUE(detail->isVisible());
            // The failed save must leave the record in Edit with both typed values, and its
            // transaction must be ended, so that the user can correct the name and save again.
            EXPECT_EQ(browse.MainTable.state(), data::DataSetState::Edit);
            EXPECT_EQ(browse.MainTable.fieldByName(QStringLiteral("valor")).asFloat(), 99.5);
            EXPECT_TRUE(browse.MainTable.fieldByName(QStringLiteral("nome")).asString().isEmpty());
            EXPECT_FALSE(browse.MainTable.database()->inTransaction());
            // The record is still changed, so closing asks whether to save. The answer has to be
            // queued before close() is called.
            script->answers.push_back(velta::ui::No);
            detail->close();
            return int(QDialog::Rejected);
        }
        errorShown = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        return int(QDialog::Accepted);
    };
    detail->AlteraRegistro(browse.MainTable);
    ASSERT_NE(frame::F_Erro, nullptr);
    EXPECT_TRUE(frame::F_Erro->mensagemTecnica().contains(QStringLiteral("nome")));
    // The technical message goes into an SQL literal below, so each single quote in it is doubled:
    // it's becomes it''s.
    const std::string raw = QString(frame::F_Erro->mensagemTecnica())
                                .replace(QLatin1Char('\''), QStringLiteral("''"))
                                .toStdString();
    // The user sees the text the database function makes from the technical message, not the
    // technical message itself.
    EXPECT_EQ(errorShown.toStdString(),
              scalarOn(host, "select velta.pkg_erro__mensagem_erro('" + raw + "')"));
    // The seeded value is still there, so neither the rejected save nor the closing wrote 99.5.
    EXPECT_EQ(db.scalar("select valor from public.t_item where id = 1"), "10.5");
}

TEST_F(DetailGridTest, CloseQuestionCancelKeepsTheScreenNoDiscards) {
    ItemBrowse browse;
    show(&browse);
    auto* detail = velta::ui::Form::make<ItemDetail>(&browse);
    script->onModal = [&](QWidget*, DialogRecord&) {
        detail->nome->setFocus();
        detail->nome->setText(QStringLiteral("Alcatra Nova"));
        // Moves the typed text into the record, so that there is a change for the close question
        // to ask about.
        detail->nome->updateRecord();
        // The question is answered inside the click, so its answer is queued first. Cancel has to
        // leave both the screen and the typed name as they were.
        script->answers.push_back(velta::ui::Cancel);
        detail->B_Sair->click();
        EXPECT_TRUE(detail->isVisible());
        EXPECT_EQ(browse.MainTable.fieldByName(QStringLiteral("nome")).asString(),
                  QStringLiteral("Alcatra Nova"));
        script->answers.push_back(velta::ui::No);
        detail->B_Sair->click();
        EXPECT_FALSE(detail->isVisible());
        return int(QDialog::Rejected);
    };
    detail->AlteraRegistro(browse.MainTable);
    const auto questions = script->ofKind(DialogRecord::Kind::MessageDlg);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(questions[0].buttons, unsigned(velta::ui::Yes | velta::ui::No | velta::ui::Cancel));
    // No has put the old name back in the open query as well, with no update left waiting for a
    // later save.
    EXPECT_EQ(browse.MainTable.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("Alcatra"));
    EXPECT_FALSE(browse.MainTable.updatesPending());
}

TEST_F(DetailGridTest, NovoWithAnInvalidFocusedFieldShowsItsMessageOnceAndSavesNothing) {
    ItemBrowse browse;
    show(&browse);
    auto* detail = velta::ui::Form::make<ItemDetail>(&browse);
    bool focusBack = false;
    script->onModal = [&](QWidget*, DialogRecord&) {
        detail->nome->setFocus();
        detail->nome->setText(QStringLiteral("X"));
        // Reset here so that the count covers only the exits caused by the B_Novo click.
        detail->exitRuns = 0;
        // The click makes the name edit run its exit handler, which shows the message and throws.
        // The command must stop there, without running the validation a second time.
        detail->B_Novo->click();
        focusBack = detail->focusWidget() == detail->nome;
        EXPECT_EQ(detail->exitRuns, 1);
        // The same record is then corrected and saved, which shows that the refused command left
        // the screen usable.
        detail->nome->setText(QStringLiteral("Fraldinha"));
        detail->B_Grava->click();
        return int(QDialog::Rejected);
    };
    detail->NovoRegistro(browse.MainTable);
    EXPECT_EQ(script->ofKind(DialogRecord::Kind::MessageBox).size(), 1u);
    EXPECT_TRUE(focusBack);
    EXPECT_EQ(db.scalar("select count(*) from public.t_item where nome = 'X'"), "0");
    // The insert default gives the highest id plus 100, so with the seeded ids 1 to 4 the new row
    // is 104.
    EXPECT_EQ(db.scalar("select nome from public.t_item where id = 104"), "Fraldinha");
}

TEST_F(DetailGridTest, DeleteAnsweredNoDoesNothingYesDeletesInOneTransaction) {
    ItemBrowse browse;
    show(&browse);
    auto* detail = velta::ui::Form::make<ItemDetail>(&browse);
    bool committedInside = false;
    // Records whether the transaction is still open when the handler runs for a delete, so work
    // done in the handler belongs to the same transaction.
    detail->OnCommit = [&](bool deleted) {
        committedInside = deleted && browse.MainTable.database()->inTransaction();
    };
    // The answers are taken in order: the first delete is refused and leaves four rows, the second
    // goes through and leaves three.
    script->answers = {velta::ui::No, velta::ui::Yes};
    detail->ExcluiRegistro(browse.MainTable);
    EXPECT_EQ(browse.MainTable.recordCount(), 4);
    detail->ExcluiRegistro(browse.MainTable);
    EXPECT_TRUE(committedInside);
    EXPECT_EQ(db.scalar("select count(*) from public.t_item where id = 1"), "0");
    EXPECT_EQ(browse.MainTable.recordCount(), 3);
}

}  // namespace
}  // namespace velta::test
