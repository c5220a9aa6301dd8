/*
 * Keeps Qt input widgets and the fields of a query in step. A change signalled by the data source
 * reaches a control through its FieldLink, which calls the control's refresh(); a user's change
 * goes back through the same link, which asks for edit state before it sets the value. Text
 * controls only open the edit while the user types and hold the text until the focus leaves,
 * whereas check boxes, radio groups, combo boxes and dates write at each choice. The flags
 * refreshing_ and modified_ separate what the program shows from what the user entered.
 */
#include "ui/data_controls.h"

#include "data/errors.h"
#include "data/text.h"

#include "ui/dialog_service.h"
#include "ui/display_format.h"
#include "ui/exception_handler.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velta::ui {

using data::DataSetState;
using data::Field;
using data::Variant;

// ---- FieldLink

FieldLink::FieldLink(QObject* owner, std::function<void()> refresh)
    : owner_(owner), refresh_(std::move(refresh)) {}

// Rebinding first drops the connection to the previous source, so one control never follows two.
// The closing refresh runs for a null source too, which blanks the control instead of leaving the
// old record's value on it.
void FieldLink::bind(DataSource* source, const QString& fieldName) {
    QObject::disconnect(connection_);
    source_ = source;
    fieldName_ = fieldName;
    if (source != nullptr) {
        // With owner_ as the context object, Qt removes the connection when the control is
        // destroyed, so the captured link is not called afterwards.
        connection_ = QObject::connect(source, &DataSource::changed, owner_, [this] { refresh_(); });
    }
    refresh_();
}

Field* FieldLink::field() const {
    DataSource* source = source_;  // the guarded pointer read once
    return source != nullptr ? source->field(fieldName_) : nullptr;
}

bool FieldLink::editable() const {
    const Field* f = field();
    return f != nullptr && !f->readOnly;
}

void FieldLink::beginChange() {
    DataSource* source = source_;
    // The order matters: the field is checked before ensureEditing(), so a missing or read-only
    // field is refused without putting the query into edit state.
    if (source == nullptr || !editable() || !source->ensureEditing()) {
        throw std::runtime_error("O campo não pode ser alterado agora.");
    }
}

void FieldLink::write(const Variant& v) {
    beginChange();
    if (Field* f = field()) {
        f->setValue(v);
    }
}

bool FieldLink::userChange() {
    if (guarded([&] { beginChange(); })) {
        return true;
    }
    refresh_();
    return false;
}

bool FieldLink::userWrite(const Variant& v) {
    if (guarded([&] { write(v); })) {
        return true;
    }
    // Puts the stored value back on the control, so a refused tick or choice does not stay on the
    // screen as if it had been written.
    refresh_();
    return false;
}

namespace {

QString textOf(const Field* f) {
    if (f == nullptr) {
        return {};
    }
    return formatValue(f->value(), f->kind(), f->displayFormat);
}

// A closed or empty query can still have a field object but no current record; the controls test
// this first and show blank in that case.
bool recordShown(const FieldLink& link) {
    const data::Query* q = DataSource::dataSetOf(link.dataSource());
    return q != nullptr && q->isActive() && !q->isEmpty();
}

}  // namespace

// ---- DBEdit

// A NUL cannot be stored (the database would cut the text there, or refuse it): the user is told
// clearly, and the edit keeps the focus with what was typed.
void refuseNul(const QString& typed) {
    if (typed.contains(QChar(u'\0'))) {
        messageDlg(QCoreApplication::translate("velta::ui::DataControls",
                                               "O valor digitado contém um caractere nulo, que não pode ser "
                                               "gravado. Apague-o e digite o valor novamente."),
                   MsgIcon::Error, Ok);
        throw data::SilentAbort();
    }
}

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_(this, [this] { refresh(); }) {
    // The column's length counts characters: a text beyond it (typed, pasted or set) is cut at a
    // whole character (an emoji is one character but two UTF-16 units; half of one would be stored
    // as "?").
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        // With a limit of 3, "ab", an emoji and "c" make 4 characters in 5 UTF-16 units. The cut
        // leaves 3 characters in 4 units, and a cursor at 5 is brought back to 4. The setText()
        // call re-enters this handler, which then finds the text within the limit and stops.
        if (columnChars_ > 0 && velta::data::characterCount(now) > columnChars_) {
            const int pos = cursorPosition();
            setText(velta::data::leftCharacters(now, columnChars_));
            setCursorPosition(std::min(pos, static_cast<int>(text().size())));
        }
    });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (upperCase_) {
            const QString upper = velta::data::upperAscii(typed);
            if (upper != typed) {
                // setText() moves the cursor to the end, so the position is saved and restored. It
                // stays valid because upper-casing a to z keeps the length. setText() does not
                // emit textEdited, so this handler is not re-entered.
                const int pos = cursorPosition();
                setText(upper);
                setCursorPosition(pos);
            }
        }
        if (link_.userChange()) {
            modified_ = true;
        }
    });
}

void DBEdit::refresh() {
    // isModified() also compares the text with shown_, so typing is protected from a refresh even
    // before modified_ is set, for example while the first keystroke is still opening the edit.
    if (refreshing_ || (isModified() && hasFocus())) {
        return;  // the user's typing wins until it is written
    }
    refreshing_ = true;
    const Field* f = link_.field();
    shown_ = recordShown(link_) ? textOf(f) : QString();
    // At most what the column stores (its display width only sizes grids); never less than the
    // value shown, so showing a record never cuts it.
    // QLineEdit counts UTF-16 units: it takes up to two per character, and the typing is cut at
    // the column's length in characters (textEdited).
    constexpr int kNoLimit = 32767;  // QLineEdit's own
    const int size = f != nullptr && f->size() > 0 ? f->size() : 0;
    // For a column of 10 characters holding a shown value of 12, the limit becomes 12 and the
    // widget accepts max(20, 12) = 20 units. Both limits must be set before setText() below, or
    // the previous record's limits could cut the new value.
    columnChars_ = size > 0 ? std::max(size, velta::data::characterCount(shown_)) : 0;
    setMaxLength(size > 0 ? std::min(kNoLimit, std::max(2 * size, static_cast<int>(shown_.size())))
                          : kNoLimit);
    setText(shown_);
    modified_ = false;
    refreshing_ = false;
}

void DBEdit::updateRecord() {
    if (!isModified()) {
        return;
    }
    Field* f = link_.field();
    if (f == nullptr) {
        modified_ = false;
        return;
    }
    refuseNul(text());
    // Parsing comes before any flag changes: if the text does not fit the field and this throws,
    // the edit still counts as modified and the typing is kept.
    const Variant v = parseForField(text(), *f);
    const QString typed = text();
    modified_ = false;
    // shown_ must match the text and modified_ must be false before the write; otherwise a refresh
    // triggered by it would take the text for pending typing and skip the field's formatted value
    // while the edit has the focus.
    shown_ = typed;  // what the field takes now (a refresh may show it formatted)
    try {
        link_.write(v);
    } catch (...) {
        // shown_ already equals the text here, so only this flag keeps the edit marked as modified
        // and makes the next exit try the write again.
        modified_ = true;
        throw;
    }
}

void DBEdit::revert() {
    modified_ = false;
    // Makes the text equal to shown_ again, because refresh() would otherwise return early while
    // the edit has the focus.
    setText(shown_);
    refresh();
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        // The focus stays in this control of its window (a lookup opened over it, a menu): the
        // typing is written and checked when the focus moves on, or after a lookup's choice.
        return;
    }
    // The exit handler runs even when nothing was typed, since updateRecord() then simply returns.
    // If the write throws, the handler is skipped, so it does not run on a value the field
    // refused.
    const bool ok = guarded([&] {
        updateRecord();
        if (exitHandler_) {
            exitHandler_(this);
        }
    });
    if (!ok && isVisible()) {
        setFocus(Qt::OtherFocusReason);  // the value is not accepted: stay here
    } else if (ok) {
        refresh();
    }
}

// ---- DBMemo

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), link_(this, [this] { refresh(); }) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText() in refresh() emits textChanged as well; without this test, showing a
        // record would put the query into edit state.
        if (refreshing_) {
            return;
        }
        if (link_.userChange()) {
            modified_ = true;
        }
    });
}

void DBMemo::refresh() {
    if (refreshing_ || (modified_ && hasFocus())) {
        return;
    }
    refreshing_ = true;
    setPlainText(recordShown(link_) ? textOf(link_.field()) : QString());
    modified_ = false;
    refreshing_ = false;
}

void DBMemo::updateRecord() {
    if (modified_) {
        refuseNul(toPlainText());
        link_.write(Variant(toPlainText()));
        modified_ = false;
    }
}

void DBMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    guarded([&] { updateRecord(); });
}

// ---- DBCheckBox

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent), link_(this, [this] { refresh(); }) {
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        if (refreshing_) {
            return;
        }
        link_.userWrite(on ? valueChecked : valueUnchecked);
    });
}

void DBCheckBox::refresh() {
    refreshing_ = true;
    const Field* f = link_.field();
    // Values are compared as text, so a field holding 1 or "1" ticks the box when valueChecked is
    // 1. Null and any value other than valueChecked show as unticked.
    const bool on = recordShown(link_) && f != nullptr && !f->isNull() &&
                    f->value().toString() == valueChecked.toString();
    setChecked(on);
    refreshing_ = false;
}

// ---- DBRadioGroup

DBRadioGroup::DBRadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), link_(this, [this] { refresh(); }), group_(new QButtonGroup(this)) {
    new QVBoxLayout(this);
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (refreshing_) {
            return;
        }
        if (readOnly_) {
            refresh();  // the choice is not taken: the field's item again
            return;
        }
        link_.userWrite(values_.value(id));
    });
}

void DBRadioGroup::setItems(const QStringList& captions, const QList<Variant>& values) {
    // Old buttons go before values_ is replaced, because a button's id is its index in values_ and
    // the two must match when a click looks up its value.
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    values_ = values;
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], this);
        b->setObjectName(QStringLiteral("item%1").arg(i));
        group_->addButton(b, i);
        layout()->addWidget(b);
    }
    refresh();
}

int DBRadioGroup::itemIndex() const {
    return group_->checkedId();
}

void DBRadioGroup::setItemIndex(int index) {
    // click() emits idClicked like a real choice, so the value is written and the read-only rule
    // applies. An index without a button does nothing.
    if (QAbstractButton* b = group_->button(index)) {
        b->click();
    }
}

void DBRadioGroup::refresh() {
    refreshing_ = true;
    const Field* f = link_.field();
    int found = -1;
    if (recordShown(link_) && f != nullptr && !f->isNull()) {
        const QString v = f->value().toString();
        for (int i = 0; i < values_.size(); ++i) {
            if (values_[i].toString() == v) {
                found = i;
            }
        }
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the buttons are set. This allows no selection at all when found is -1, for a null or
    // unlisted value.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons()) {
        b->setChecked(group_->id(b) == found);
    }
    group_->setExclusive(true);
    refreshing_ = false;
}

// ---- DBComboBox

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), link_(this, [this] { refresh(); }) {
    connect(this, &QComboBox::textActivated, this,
            [this](const QString& text) { link_.userWrite(Variant(text)); });
}

void DBComboBox::refresh() {
    refreshing_ = true;
    const Field* f = link_.field();
    const QString v = recordShown(link_) && f != nullptr ? f->asString().trimmed() : QString();
    setCurrentIndex(findText(v));
    if (isEditable()) {
        setEditText(v);
    }
    refreshing_ = false;
}

// ---- DBLookupComboBox

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), link_(this, [this] { refresh(); }) {
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { link_.userWrite(keys_.value(i)); });
}

void DBLookupComboBox::setListSource(DataSource* list, const QString& keyField, const QString& listField) {
    if (list_ != nullptr) {
        disconnect(list_, nullptr, this, nullptr);
    }
    list_ = list;
    keyField_ = keyField;
    listField_ = listField;
    if (list_ != nullptr) {
        connect(list_, &DataSource::changed, this, [this](data::QueryObserver::Change c) {
            using C = data::QueryObserver::Change;
            // Only changes to the set of rows rebuild the list; other notifications leave the
            // items as they are.
            if (c == C::Opened || c == C::Closed || c == C::Reset || c == C::RowInserted ||
                c == C::RowDeleted) {
                reloadList();
            }
        });
    }
    reloadList();
}

void DBLookupComboBox::reloadList() {
    refreshing_ = true;
    clear();
    keys_.clear();
    data::Query* q = DataSource::dataSetOf(list_);
    if (q != nullptr && q->isActive()) {
        const Field* key = q->findField(keyField_);
        const Field* shown = q->findField(listField_);
        if (key != nullptr && shown != nullptr) {
            for (int r = 0; r < q->recordCount(); ++r) {
                // keys_ and the items are filled in the same pass, so item i always belongs to
                // keys_[i]; activation and refresh() both depend on that.
                keys_.append(q->valueAt(r, key->index()));
                addItem(formatValue(q->valueAt(r, shown->index()), shown->kind(), shown->displayFormat));
            }
        }
    }
    refreshing_ = false;
    refresh();
}

void DBLookupComboBox::refresh() {
    if (refreshing_) {
        return;
    }
    const Field* f = link_.field();
    int found = -1;
    if (recordShown(link_) && f != nullptr && !f->isNull()) {
        const Variant v = f->value();
        for (int i = 0; i < keys_.size(); ++i) {
            // The text comparison lets a key match when the list and the field hold it in
            // different types, such as 5 and "5". The first match wins, and with none the combo
            // shows no item.
            if (keys_[i] == v || keys_[i].toString() == v.toString()) {
                found = i;
                break;
            }
        }
    }
    setCurrentIndex(found);
}

// ---- DBDateEdit

DBDateEdit::DBDateEdit(QWidget* parent) : QDateEdit(parent), link_(this, [this] { refresh(); }) {
    setDisplayFormat(QString::fromLatin1(data::kShortDateFormat));
    setCalendarPopup(true);
    // The minimum date stands for null, since QDateEdit has no empty state. Qt shows the special
    // text at that date only if it is not empty, hence the single space.
    setMinimumDate(QDate(1899, 12, 30));
    setSpecialValueText(QStringLiteral(" "));
    connect(this, &QDateEdit::dateChanged, this, [this](QDate d) {
        if (refreshing_) {
            return;
        }
        const Variant v = d == minimumDate() ? Variant() : Variant(data::DateTime::fromQDate(d));
        link_.userWrite(v);
    });
}

bool DBDateEdit::isNull() const {
    return date() == minimumDate();
}

void DBDateEdit::clearDate() {
    // Goes through dateChanged, which writes null to the field. If the edit is already at the
    // minimum date, no signal comes and nothing is written.
    setDate(minimumDate());
}

void DBDateEdit::refresh() {
    refreshing_ = true;
    const Field* f = link_.field();
    if (recordShown(link_) && f != nullptr && !f->isNull()) {
        setDate(f->asDateTime().date());
    } else {
        setDate(minimumDate());
    }
    refreshing_ = false;
}

// ---- DBLabel

DBLabel::DBLabel(QWidget* parent) : QLabel(parent), link_(this, [this] { refresh(); }) {}

void DBLabel::refresh() {
    setText(recordShown(link_) ? textOf(link_.field()) : QString());
}

}  // namespace velta::ui
