#pragma once
// Data-aware controls: each shows one field of its data source's current record and
// writes what the user changes back into it (the query goes into edit state at the
// first change). Edits write their text when the focus moves to another control, then run
// their exit handler; a failing exit handler keeps the focus in the edit. The window losing
// the focus (a dialog or menu opened over it, another program) is no exit.

#include "ui/data_source.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include <functional>

class QButtonGroup;

namespace velta::ui {

// The link of one control to one field.
class FieldLink {
  public:
    FieldLink(QObject* owner, std::function<void()> refresh);
    void bind(DataSource* source, const QString& fieldName);
    DataSource* dataSource() const { return source_; }
    const QString& fieldName() const { return fieldName_; }
    data::Field* field() const;
    bool editable() const;  // the field exists and is not read-only
    // Puts the query into edit state for a change the user starts; throws std::runtime_error
    // ("O campo não pode ser alterado agora.") when the field cannot take a value now.
    void beginChange();
    // beginChange, then writes v into the field.
    void write(const data::Variant& v);
    // What a control runs on a user's change: beginChange (and write v, when given) guarded;
    // on failure the failure is reported, the control shows the field again and false returns.
    bool userChange();
    bool userWrite(const data::Variant& v);

  private:
    QObject* owner_;
    std::function<void()> refresh_;
    QPointer<DataSource> source_;
    QString fieldName_;
    QMetaObject::Connection connection_;
};

using ExitHandler = std::function<void(QWidget* sender)>;

// Refuses a typed text holding a NUL, which no text column can store: the person is told so
// (an error message) and the step ends quietly (data::SilentAbort).
void refuseNul(const QString& typed);

class DBEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit DBEdit(QWidget* parent = nullptr);
    void bind(DataSource* source, const QString& fieldName) { link_.bind(source, fieldName); }
    const FieldLink& link() const { return link_; }

    // The exit validation run after the text was written into the field.
    ExitHandler exitHandler() const { return exitHandler_; }
    void setExitHandler(ExitHandler h) { exitHandler_ = std::move(h); }

    // Writes a changed text into the field now (what leaving the edit does). Throws when
    // the text does not fit the field's kind.
    void updateRecord();
    void refresh();
    // Drops what was typed and shows the field again (a lookup's choice replaces the typing).
    void revert();
    // Typing is upper-cased as it comes (only the letters a to z change).
    void setUpperCase(bool on) { upperCase_ = on; }
    // The text differs from what the field holds (typed, or set by the program).
    bool isModified() const { return modified_ || text() != shown_; }

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    FieldLink link_;
    ExitHandler exitHandler_;
    QString shown_;
    bool modified_ = false;
    bool refreshing_ = false;
    bool upperCase_ = false;
    int columnChars_ = 0;  // the characters the column stores (0: no limit), never less than shown
};

class DBMemo : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit DBMemo(QWidget* parent = nullptr);
    void bind(DataSource* source, const QString& fieldName) { link_.bind(source, fieldName); }
    void updateRecord();
    void refresh();

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    FieldLink link_;
    bool modified_ = false;
    bool refreshing_ = false;
};

class DBCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit DBCheckBox(const QString& text = {}, QWidget* parent = nullptr);
    void bind(DataSource* source, const QString& fieldName) { link_.bind(source, fieldName); }
    // Field values for ticked and unticked (integers 1 and 0 by default).
    data::Variant valueChecked = data::Variant(1);
    data::Variant valueUnchecked = data::Variant(0);
    void refresh();
    // True while the box follows its record (a state change nobody made by hand): a handler
    // that clears other settings on a change leaves them alone then.
    bool showingRecord() const { return refreshing_; }

  private:
    FieldLink link_;
    bool refreshing_ = false;
};

// Radio buttons writing one value per item.
class DBRadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    explicit DBRadioGroup(const QString& title = {}, QWidget* parent = nullptr);
    void bind(DataSource* source, const QString& fieldName) { link_.bind(source, fieldName); }
    void setItems(const QStringList& captions, const QList<data::Variant>& values);
    int itemIndex() const;
    void setItemIndex(int index);  // as the user choosing it
    void refresh();
    bool showingRecord() const { return refreshing_; }  // as DBCheckBox::showingRecord
    // Read-only: it shows its field (enabled or not) and a choice changes nothing.
    void setReadOnly(bool on) { readOnly_ = on; }
    bool isReadOnly() const { return readOnly_; }

  private:
    FieldLink link_;
    QButtonGroup* group_;
    QList<data::Variant> values_;
    bool refreshing_ = false;
    bool readOnly_ = false;
};

// A combo box whose chosen text is the field's value (the filter dialog's columns).
class DBComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit DBComboBox(QWidget* parent = nullptr);
    void bind(DataSource* source, const QString& fieldName) { link_.bind(source, fieldName); }
    void refresh();

  private:
    FieldLink link_;
    bool refreshing_ = false;
};

// Shows a list field of another data source and writes its key field.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    void bind(DataSource* source, const QString& fieldName) { link_.bind(source, fieldName); }
    void setListSource(DataSource* list, const QString& keyField, const QString& listField);
    void reloadList();
    void refresh();

  private:
    FieldLink link_;
    QPointer<DataSource> list_;
    QString keyField_;
    QString listField_;
    QList<data::Variant> keys_;
    bool refreshing_ = false;
};

// A date edit that can also be empty (null).
class DBDateEdit : public QDateEdit {
    Q_OBJECT
  public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    void bind(DataSource* source, const QString& fieldName) { link_.bind(source, fieldName); }
    bool isNull() const;
    void clearDate();  // as the user emptying it
    void refresh();

  private:
    FieldLink link_;
    bool refreshing_ = false;
};

class DBLabel : public QLabel {
    Q_OBJECT
  public:
    explicit DBLabel(QWidget* parent = nullptr);
    void bind(DataSource* source, const QString& fieldName) { link_.bind(source, fieldName); }
    void refresh();

  private:
    FieldLink link_;
};

}  // namespace velta::ui
