#pragma once
// TF_FiltroGlobal2: the filter dialog of the browse screens. The user's criteria become
// the WHERE section of the browse query at its clause markers, after a test statement
// proved them valid. What the user types never changes what the statement does: columns
// come only from the query's own fields, texts become literals, numbers and lists are
// checked before they reach the statement.

#include "data/query.h"
#include "ui/data_source.h"
#include "ui/form.h"

#include <optional>
#include <vector>

class QToolButton;

namespace velta::ui {
class DBComboBox;
class DBEdit;
class DBGrid;
}  // namespace velta::ui

namespace velta::forms {

class TF_FiltroGlobal2 : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);
    ~TF_FiltroGlobal2() override;

    data::Query Q_Criterio;
    ui::DataSource DS_Criterio;
    data::UpdateSql Upd_Criterio;
    data::Query QryTeste;
    std::vector<data::Param> ParametersValues;
    QString CampoDefault;
    bool OK = false;

    ui::DBGrid* DBCtrlGrid1;
    ui::DBComboBox* DBComboBox3;  // connector
    ui::DBComboBox* DBComboBox1;  // column
    ui::DBComboBox* DBComboBox2;  // operator
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;
    QToolButton* B_Insere;  // the navigator's Insert
    QToolButton* B_Remove;  // the navigator's Delete (no confirmation)
    QToolButton* B_OK;
    QToolButton* B_Cancela;

    // Runs the dialog over the browse query and applies the accepted criteria; OK tells
    // whether they were applied.
    void Filtro(data::Query& query);

    // The filter section for the current criteria over `query` (marker line, "WHERE ",
    // one line per criterion; empty without criteria), or nullopt when a value does not fit
    // its column. Throws SilentAbort after the invalid-date message; DatabaseError for an
    // unknown column.
    std::optional<QStringList> filterSection(data::Query& query);

    void Q_CriterioAfterInsert();
    void DBComboBox2Change();
    void B_OK1Click();
    void B_Cancela1Click();

  protected:
    void retranslate() override;

  private:
    void updateValueEdits();
    std::optional<QString> condition(data::Query& query, bool first);
    bool testStatement(const QStringList& lines);
};

// The SQL operator for an operator item ("IGUAL" -> "="); empty when unknown.
QString sqlOperator(const QString& item);
// A text literal that means exactly `value` whatever the server's escape setting.
QString textLiteral(const QString& value);
// A number as typed ("12", "-3.5", "3,5" -> "3.5"); nullopt when it is not one.
std::optional<QString> numberLiteral(const QString& typed);
// A "DENTRO" list: numbers or single-quoted texts separated by commas; nullopt when malformed.
std::optional<QString> inList(const QString& typed);

}  // namespace velta::forms
