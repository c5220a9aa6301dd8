/*
 * Edits one record of a query that the calling screen lends. An entry method stores that query in
 * MainTable, starts the insert or edit and shows the screen modally; an edit still open when the
 * modal call returns is cancelled. The save buttons run the focused control's exit handling before
 * Grava, and FormClose asks about whatever is still unsaved. Read-only mode is requested before
 * showing, entered on activation and undone by the next NovoRegistro or AlteraRegistro from the
 * states it saved.
 */
#include "forms/detail_grid5.h"

#include "forms/clause_markers.h"
#include "forms/permissions.h"
#include "frame/db_routines.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"
#include "ui/dialog_service.h"
#include "ui/exception_handler.h"
#include "ui/handlers.h"
#include "ui/wait_cursor.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::forms {

using data::DataSetState;

namespace {

// A null query counts as not editing, so this may be asked before an entry method has set
// MainTable.
bool editing(const data::Query* q) {
    return q != nullptr && q->editing();
}

}  // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setKeyPreview(true);
    const ScreenFrame frame = addScreenFrame();
    ToolBar = frame.toolBar;
    Body = frame.body;
    B_Novo = addToolButton(ToolBar, "B_Novo");
    B_Grava = addToolButton(ToolBar, "B_Grava");
    ToolBar->addStretch(1);
    B_Sair = addToolButton(ToolBar, "B_Sair");

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addMenuItem(PopupMenu1, "Novo1", QKeySequence(Qt::Key_Insert));
    Grava1 = addMenuItem(PopupMenu1, "Grava1", QKeySequence(Qt::CTRL | Qt::Key_S));
    Sair1 = addMenuItem(PopupMenu1, "Sair1", QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // No shortcuts of their own here: a descendant gives them to its inner grid.
    Adiciona1 = addMenuItem(PopupMenu2, "Adiciona1");
    Modifica1 = addMenuItem(PopupMenu2, "Modifica1");
    Exclui1 = addMenuItem(PopupMenu2, "Exclui1");

    ui::connectHandler(B_Novo, &QToolButton::clicked, this, &TF_DetailGrid5::B_NovoClick);
    ui::connectHandler(B_Grava, &QToolButton::clicked, this, &TF_DetailGrid5::B_GravaClick);
    ui::connectHandler(B_Sair, &QToolButton::clicked, this, &TF_DetailGrid5::B_SairClick);
    // The menu items click the buttons instead of calling the handlers, so a disabled button also
    // stops its shortcut.
    connect(Novo1, &QAction::triggered, B_Novo, &QToolButton::click);
    connect(Grava1, &QAction::triggered, B_Grava, &QToolButton::click);
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
    // A virtual call inside a constructor stops at this class: a descendant's retranslate does not
    // run from here.
    retranslate();
}

void TF_DetailGrid5::retranslate() {
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Gravar e inserir um registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Gravar e fechar a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    // Copied from the buttons, so the button texts have to be set first.
    Novo1->setText(B_Novo->text());
    Grava1->setText(B_Grava->text());
    Sair1->setText(B_Sair->text());
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

void TF_DetailGrid5::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
}

void TF_DetailGrid5::FormCreate() {
    ui::Form::FormCreate();
    // applyInTransaction calls OnCommit without testing it, and an empty std::function would
    // throw. This default also replaces a handler assigned before FormCreate, so an owner has to
    // set its own afterwards.
    OnCommit = [](bool) {};
    // FormShow gives the focus back to this control, also when B_NovoClick starts another record.
    FirstTabField = activeControl();
}

void TF_DetailGrid5::FormShow() {
    ui::Form::FormShow();
    if (FirstTabField != nullptr && FirstTabField->isEnabled() && FirstTabField->isVisible() &&
        FirstTabField->focusPolicy() != Qt::NoFocus) {
        FirstTabField->setFocus(Qt::OtherFocusReason);
    }
}

bool TF_DetailGrid5::FormKeyPress(QKeyEvent* event) {
    return ui::Form::FormKeyPress(event) || enterNavigation(event, true);
}

void TF_DetailGrid5::readPermissions() {
    // The qualifier is needed: without it the method would call itself.
    const Permissions p = forms::readPermissions();
    NO_Insert = p.noInsert;
    NO_Update = p.noUpdate;
    NO_Delete = p.noDelete;
}

void TF_DetailGrid5::showAndSettle() {
    ui::showModal(this);
    // An edit still open here was not saved. This is also where the edit begun by Altera ends
    // under NO_Update, because FormClose then returns without asking.
    if (editing(MainTable)) {
        MainTable->cancel();
    }
}

void TF_DetailGrid5::NovoRegistro(data::Query& MTable) {
    MainTable = &MTable;
    readPermissions();
    // The same screen object can be shown again. Controls still disabled by an earlier read-only
    // showing are restored before the insert; NO_Update does not make a new record read-only,
    // since AlteraRegistro alone requests that mode.
    if (SavedObjectsCount > 0) {
        leaveReadOnly();
    }
    Novo();
    showAndSettle();
}

void TF_DetailGrid5::AlteraRegistro(data::Query& MTable) {
    MainTable = &MTable;
    readPermissions();
    if (SavedObjectsCount > 0) {
        leaveReadOnly();
    }
    // Set after leaveReadOnly, which clears the request. FormActivate carries it out once the
    // screen is shown.
    SaveObjectsNow = NO_Update;
    Altera();
    showAndSettle();
}

void TF_DetailGrid5::ConsultaRegistro(data::Query& MTable) {
    MainTable = &MTable;
    QToolButton* const buttons[] = {B_Grava, B_Novo};
    QAction* const items[] = {Grava1, Novo1};
    // Taken before the loops below disable everything, so that a button that was already disabled
    // stays so afterwards.
    const bool buttonStates[] = {B_Grava->isEnabled(), B_Novo->isEnabled()};
    const bool itemStates[] = {Grava1->isEnabled(), Novo1->isEnabled()};
    for (auto* b : buttons) {
        b->setEnabled(false);
    }
    for (auto* a : items) {
        a->setEnabled(false);
    }
    // The destructor restores the states also when showModal throws.
    struct Restore {
        QToolButton* const* buttons;
        QAction* const* items;
        const bool* buttonStates;
        const bool* itemStates;
        ~Restore() {
            for (int i = 0; i < 2; ++i) {
                buttons[i]->setEnabled(buttonStates[i]);
                items[i]->setEnabled(itemStates[i]);
            }
        }
    } restore{buttons, items, buttonStates, itemStates};
    ui::showModal(this);
}

void TF_DetailGrid5::ExcluiRegistro(data::Query& MTable, bool Pergunta, int Retorno) {
    if (Pergunta) {
        const ui::MsgButton answer =
            ui::messageDlg(messageText("TF_DetailGrid5", "IDS_0", "Deseja excluir registro?"),
                           ui::MsgIcon::Question, ui::Yes | ui::No);
        Retorno = answer == ui::Yes ? 6 : 7;
    }
    // With Pergunta false the caller's Retorno decides: ExcluiRegistro(q, false) keeps the default
    // 0 and deletes nothing, while ExcluiRegistro(q, false, 6) deletes without asking.
    if (Retorno != 6) {
        return;
    }
    MainTable = &MTable;
    applyInTransaction(
        true,
        [&] {
            MainTable->remove();
            MainTable->applyUpdates();
        },
        [&] { Cancela(); });  // the deleted record comes back
}

void TF_DetailGrid5::applyInTransaction(bool deleting, const std::function<void()>& apply,
                                        const std::function<void()>& recover) {
    data::Database& db = *MainTable->database();
    // A transaction that is already open is used as it is, and the commit or rollback below ends
    // that one too.
    if (!db.inTransaction()) {
        db.startTransaction();
    }
    try {
        apply();
        // Runs before the commit, so an exception from the owner's handler also rolls back the
        // rows just applied.
        OnCommit(deleting);
        // Tested again because apply or OnCommit may have ended the transaction.
        if (db.inTransaction()) {
            db.commit();
        }
    } catch (...) {
        if (db.inTransaction()) {
            db.rollback();
        }
        recover();
        throw;
    }
    // Reached only after success. On failure the rethrow skips it, so the changes of a failed
    // Grava stay cached for another try.
    MainTable->commitUpdates();
}

void TF_DetailGrid5::Novo() {
    MainTable->insert();
}

void TF_DetailGrid5::Altera() {
    // A query already in insert or edit is left alone. When post itself fails, Grava's recovery
    // therefore keeps the user's insert or edit as it stands.
    if (MainTable->state() == DataSetState::Browse) {
        MainTable->edit();
    }
}

void TF_DetailGrid5::Grava() {
    applyInTransaction(
        false,
        [&] {
            // Changes may be posted already but not yet applied; then there is nothing to post and
            // applyUpdates alone does the work.
            if (editing(MainTable)) {
                MainTable->post();
            }
            MainTable->applyUpdates();
        },
        [&] {
            if (MainTable->isActive() && !MainTable->isEmpty()) {
                Altera();  // the user's values stay in edit
            }
        });
}

void TF_DetailGrid5::Cancela() {
    // The open edit is dropped first, then the changes that were posted to the cache.
    if (editing(MainTable)) {
        MainTable->cancel();
    }
    MainTable->cancelUpdates();
}

// Does what leaving the focused control would do, without leaving it: stores its text, runs its
// exit handler once and returns the focus. An exception from either step reaches the caller, which
// stops a save before Grava.
void TF_DetailGrid5::ExecutaOnExit() {
    // The exit handler may close or destroy the edit and the focused control: both are
    // watched, and each use reads its pointer once.
    QPointer<QWidget> focused = focusWidget();
    QPointer<ui::DBEdit> edit = qobject_cast<ui::DBEdit*>(focused.data());
    ui::ExitHandler handler;
    if (ui::DBEdit* e = edit.data()) {
        handler = e->exitHandler();
        // Detached so that clearFocus below does not fire it; the explicit call at the end is then
        // its one run.
        e->setExitHandler(nullptr);
    }
    // Puts the handler back before the focus returns, also when the update or the handler throws.
    struct Finally {
        QPointer<QWidget>& focused;
        QPointer<ui::DBEdit>& edit;
        ui::ExitHandler& handler;
        ~Finally() {
            if (ui::DBEdit* e = edit.data()) {
                e->setExitHandler(handler);
            }
            if (QWidget* w = focused.data(); w != nullptr && w->isEnabled() && w->isVisible()) {
                w->setFocus(Qt::OtherFocusReason);
            }
        }
    } finally{focused, edit, handler};
    if (ui::DBEdit* e = edit.data()) {
        e->updateRecord();  // the text goes into the field; a value that does not fit stops here
    }
    if (QWidget* w = focused.data()) {
        w->clearFocus();
    }
    // Empty when the focused control is no DBEdit. The handler receives null if losing the focus
    // destroyed the control.
    if (handler) {
        handler(focused.data());
    }
}

void TF_DetailGrid5::B_NovoClick() {
    // The order matters: the exit handling may still change or refuse a value, and an exception
    // from it or from Grava keeps the current record, since Novo is not reached.
    ExecutaOnExit();
    Grava();
    Novo();
    if (showHandlerEnabled()) {
        FormShow();
    }
}

void TF_DetailGrid5::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick() {
    close();
}

void TF_DetailGrid5::FormClose(ui::CloseAction& action) {
    ui::Form::FormClose(action);
    if (MainTable == nullptr || NO_Update) {
        return;
    }
    // A value its field refuses is reported, and the question below decides: No leaves without
    // what was typed, Yes and Cancel keep the screen open with it to be corrected (it cannot be
    // stored as it is). A failed save keeps the screen open too.
    const bool refused = editing(MainTable) && !ui::guarded([&] { ExecutaOnExit(); });
    // The exit handling above has already moved the focused text into the record, so a value typed
    // in a field not yet left counts here. An untouched record gives false for all three tests and
    // closes without a question.
    if (refused ||
        (MainTable->cachedUpdates() && (MainTable->updatesPending() || frame::RegistroAlterado(MainTable)))) {
        const ui::MsgButton answer = ui::messageDlg(
            messageText("TF_DetailGrid5", "IDS_1", "Dados alterados. Deseja gravar o registro?"),
            ui::MsgIcon::Question, ui::Yes | ui::No | ui::Cancel);
        if (answer == ui::Yes) {
            if (refused || !ui::guarded([&] { Grava(); })) {
                action = ui::CloseAction::None;
            }
        } else if (answer == ui::No) {
            Cancela();
        } else {
            action = ui::CloseAction::None;
        }
    }
}

void TF_DetailGrid5::FormActivate() {
    ui::Form::FormActivate();
    // Activation can happen many times during one showing. enterReadOnly clears the flag, because
    // a second pass would save the disabled states as the original ones.
    if (SaveObjectsNow) {
        enterReadOnly();
    }
}

void TF_DetailGrid5::enterReadOnly() {
    raise();
    // Entry 0 stands for the screen itself and keeps just its show handler state; children start
    // at 1.
    SavedObjects[0] = TSavedObject{this, QString(), false, false, showHandlerEnabled()};
    setShowHandlerEnabled(false);
    SavedObjectsCount = 1;
    const auto children = findChildren<QObject*>();
    for (QObject* o : children) {
        // The array has 513 entries, so at most 512 children are remembered.
        if (SavedObjectsCount >= static_cast<int>(SavedObjects.size())) {
            break;
        }
        // By exact class: subclasses do not count.
        const QString cls = QString::fromLatin1(o->metaObject()->className());
        TSavedObject entry;
        entry.SavedObject = o;
        entry.SavedClass = cls;
        // The scroll arrows of a tab bar and a button that only shows are no commands: a person
        // still moves between the tabs and looks at a preview.
        const bool command =
            o != B_Sair && !qobject_cast<QTabBar*>(o->parent()) && !o->property(kOnlyShows).toBool();
        // The exact class name makes the static_cast valid. These literals must match the
        // meta-object names, and leaveReadOnly compares the same ones, so renaming a class means
        // changing both places.
        if (cls == QLatin1String("QToolButton") && command) {
            auto* b = static_cast<QToolButton*>(o);
            entry.Enabled = b->isEnabled();
            b->setEnabled(false);
        } else if (cls == QLatin1String("QAction") && o != Sair1) {
            auto* a = static_cast<QAction*>(o);
            entry.Enabled = a->isEnabled();
            a->setEnabled(false);
        } else if (cls == QLatin1String("velta::ui::DBGrid")) {
            auto* g = static_cast<ui::DBGrid*>(o);
            entry.ReadOnly = g->readOnly();
            g->setReadOnly(true);
        } else {
            // Other objects take no entry and keep their state.
            continue;
        }
        SavedObjects[static_cast<std::size_t>(SavedObjectsCount++)] = entry;
    }
    SaveObjectsNow = false;
}

void TF_DetailGrid5::leaveReadOnly() {
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject& e = SavedObjects[static_cast<std::size_t>(i)];
        if (i == 0) {
            setShowHandlerEnabled(e.OnShow);
        } else if (e.SavedObject != nullptr) {
            if (e.SavedClass == QLatin1String("QToolButton")) {
                static_cast<QToolButton*>(e.SavedObject.data())->setEnabled(e.Enabled);
            } else if (e.SavedClass == QLatin1String("QAction")) {
                static_cast<QAction*>(e.SavedObject.data())->setEnabled(e.Enabled);
            } else if (e.SavedClass == QLatin1String("velta::ui::DBGrid")) {
                static_cast<ui::DBGrid*>(e.SavedObject.data())->setReadOnly(e.ReadOnly);
            }
        }
        e = TSavedObject{};
    }
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

void TF_DetailGrid5::CliqueTitulo(ui::DBGrid* grid, int column) {
    ui::WaitCursor wait;
    if (grid == nullptr || grid->dataSet() == nullptr || column < 0 || column >= grid->columnCount()) {
        return;
    }
    const QString name = orderName(*grid, column);
    // A column without an order name cannot be sorted by, so the click changes nothing.
    if (name.isEmpty()) {
        return;
    }
    data::Query& q = *grid->dataSet();
    // A copy: the query keeps its SQL until reopenWith receives the changed lines.
    QStringList lines = q.sql();
    setOrdering(lines, name, true);
    reopenWith(q, lines);
}

}  // namespace velta::forms
