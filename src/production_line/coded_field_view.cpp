/*
 * Builds the edit, button and label of one coded field and turns their events into calls on the
 * coded_fields functions. A click or F3 leads to lookup(), which asks lookupFor() for the
 * statement, opens the dialog, stores the choice with applyChoice() and then runs exit(). exit()
 * calls runExit() and carries out the focus move and the abort it returns. The row and line come
 * from the record callback on each run, not from stored state.
 */
#include "production_line/coded_field_view.h"

#include "data/database.h"
#include "data/errors.h"
#include "forms/lookup_dialogs.h"
#include "forms/pesquisa_global5.h"
#include "ui/data_controls.h"
#include "ui/exception_handler.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace velta::production_line {

namespace {

bool canTakeFocus(const QWidget* w) {
    return w != nullptr && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

}  // namespace

// The member and the messages are held by reference and must outlive the view; entries of
// codedFields() do, since that table is static.
CodedFieldView::CodedFieldView(const CodedField& member, ui::DataSource* source, QWidget* parent,
                               RecordFn record, Messages& messages)
    : QObject(parent), member_(member), record_(std::move(record)), messages_(messages), screen_(parent) {
    edit_ = new ui::DBEdit(parent);
    edit_->setObjectName(QLatin1String(member.edit));
    edit_->bind(source, QLatin1String(member.shownColumn));
    button_ = new QToolButton(parent);
    button_->setObjectName(QLatin1String(member.button));
    button_->setText(QStringLiteral("..."));
    button_->setFocusPolicy(Qt::NoFocus);
    label_ = new ui::DBLabel(parent);
    label_->setObjectName(QLatin1String(member.label));
    label_->bind(source, QLatin1String(member.descriptionColumn));
    row_ = new QHBoxLayout();
    row_->addWidget(edit_);
    row_->addWidget(button_);
    row_->addWidget(label_, 1);
    connect(button_, &QToolButton::clicked, this, [this] { ui::guarded([&] { lookup(); }); });
    share(edit_);
}

void CodedFieldView::share(ui::DBEdit* other) {
    other->setExitHandler([this](QWidget* sender) { exit(sender); });
    other->installEventFilter(this);
}

bool CodedFieldView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        ui::guarded([&] { keyF3(); });
        // F3 is consumed even when keyF3() declines, so the edit itself does not get the key.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CodedFieldView::keyF3() {
    if (member_.f3 == F3Rule::WhenEnabled && !button_->isEnabled()) {
        return;
    }
    lookup();
}

void CodedFieldView::lookup() {
    if (member_.lookupOnlyWhenEnabled && !button_->isEnabled()) {
        return;
    }
    if (member_.buttonFocus == ButtonFocus::Edit ||
        (member_.buttonFocus == ButtonFocus::EditIfAble && canTakeFocus(edit_))) {
        edit_->setFocus(Qt::OtherFocusReason);
    }
    const CodedFieldRecord record = record_();
    LookupRequest request;
    if (!lookupFor(member_, record, &request)) {
        return;
    }
    const data::Variant choice = forms::F_PesquisaGlobal5()->Open(
        request.sql, request.params, 1, request.defaultField, request.defaultOperator, forms::pgWordSearch);
    if (choice.isNull()) {
        return;
    }
    applyChoice(member_, data::Database::byAlias(QStringLiteral("Data_Base")), record, choice);
    edit_->revert();  // the choice replaces anything typed before the lookup
    // applyChoice() writes no description; this run adds it, through the same check as a typed
    // code.
    exit(edit_);
}

void CodedFieldView::exit(QWidget* sender) {
    const ExitResult result =
        runExit(member_, data::Database::byAlias(QStringLiteral("Data_Base")), record_(), messages_);
    // For an edit wired by share(), the focus returns to that edit rather than to edit_.
    QWidget* back = sender != nullptr ? sender : edit_;
    switch (result.focus) {
        case FocusAfter::Stay:
            break;
        case FocusAfter::Back:
            back->setFocus(Qt::OtherFocusReason);
            break;
        case FocusAfter::BackIfAble:
            if (canTakeFocus(back)) {
                back->setFocus(Qt::OtherFocusReason);
            }
            break;
        case FocusAfter::Other:
            // A name with no match gives null, which canTakeFocus() refuses, so the focus then
            // stays where it is.
            if (auto* other = screen_->findChild<QWidget*>(result.focusEdit); canTakeFocus(other)) {
                other->setFocus(Qt::OtherFocusReason);
            }
            break;
    }
    // Thrown last, so the focus has already moved when the exception leaves the handler.
    if (result.abort) {
        throw data::SilentAbort();
    }
}

}  // namespace velta::production_line
