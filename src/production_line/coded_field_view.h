#pragma once
// The coded fields on a screen: for a member of the table (coded_fields.h) the edit, its lookup
// button and its description label, wired once here: the edit's exit resolves the typed code, F3
// opens the lookup (or runs the button's handler, as the member says), the button opens the lookup
// dialog and applies the choice. Screens place the three controls; edits that share a member's
// exit and F3 (the S.I.F. edit re-checks the address) are wired with share().

#include "production_line/coded_fields.h"
#include "ui/data_source.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QHBoxLayout;
class QToolButton;

namespace velta::ui {
class DBEdit;
class DBLabel;
}  // namespace velta::ui

namespace velta::production_line {

class CodedFieldView : public QObject {
    Q_OBJECT
  public:
    using RecordFn = std::function<CodedFieldRecord()>;

    // Creates the edit (bound to the shown column), the button and the label (bound to the
    // description), named as the member says, children of `parent`.
    CodedFieldView(const CodedField& member, ui::DataSource* source, QWidget* parent, RecordFn record,
                   Messages& messages);

    const CodedField& member() const { return member_; }
    ui::DBEdit* edit() const { return edit_; }
    QToolButton* button() const { return button_; }
    ui::DBLabel* label() const { return label_; }
    // The three in a row, for the screen's layout.
    QHBoxLayout* row() const { return row_; }

    // Gives another edit this member's exit and F3.
    void share(ui::DBEdit* other);

    // Handlers: the button's click, the exit of an edit, F3 in an edit.
    void lookup();
    void exit(QWidget* sender);
    void keyF3();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const CodedField& member_;
    RecordFn record_;
    Messages& messages_;
    ui::DBEdit* edit_;
    QToolButton* button_;
    ui::DBLabel* label_;
    QHBoxLayout* row_;
    QWidget* screen_;
};

}  // namespace velta::production_line
