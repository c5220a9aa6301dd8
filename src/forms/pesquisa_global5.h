#pragma once
// The lookup dialogs: pick one row of any select and hand one of its columns back.
// TF_PesquisaGlobal5 is the one the screens use; TF_PesquisaGlobal2 is its simpler
// variant. The caller's select is wrapped so that a search condition and an ordering
// can be placed at the clause markers. Search values are always bound parameters and
// the searched column, one of the query's own fields, is compared as text.

#include "data/query.h"
#include "ui/data_source.h"
#include "ui/form.h"

#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;
class QWidget;

namespace velta::ui {
class DBGrid;
}

namespace velta::forms {

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// What the lookup dialogs share: the listed query, its grid, the search panel, the
// buttons and menus.
class LookupDialog : public ui::Form {
    Q_OBJECT
  public:
    explicit LookupDialog(QWidget* parent = nullptr);

    data::Query Query;
    ui::DataSource DataSource1;
    ui::DBGrid* DBGrid1;
    QWidget* Panel1;
    QLineEdit* Word_Search;
    QComboBox* ComboBox1;  // the column searched
    QComboBox* ComboBox2;  // the operator
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    QToolButton* B_Tabela;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;

    virtual void B_LocalizaClick() = 0;
    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void DBGrid1DblClick();
    virtual void DBGrid1TitleClick(int column);
    void Word_SearchChange();
    void Localizar1Click();  // search, then the focus goes to the grid

    // The parameter that carries the search value.
    static constexpr const char* kSearchParam = "vlr_pesquisa";

  protected:
    bool FormKeyPress(QKeyEvent* event) override;
    void retranslate() override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // The text typed, cased by the radio choice (ASCII letters only), and the column
    // expression for the selected column; empty when no column is selected.
    QString searchValue() const;
    QString columnExpression();
    // Fills the operator list: each item shows in the active language and keeps its Portuguese
    // word as the item's data, which is what conditionFor reads.
    void setOperators(const QStringList& items);
    // The condition and the parameter value for an operator item.
    static bool conditionFor(const QString& item, const QString& value, QString* condition, QString* bound);
    // Places "WHERE <expression> <condition>" at the WHERE marker (replacing an earlier search)
    // and extra lines after it; reopens the query with the value bound.
    void runSearch(const QStringList& extraLines = {});
    // A column's caption in the session's language (its name when no translation names it).
    QString caption(const QString& fieldName);
    // The grid titles of the opened query: its columns' captions.
    void showCaptions();
    bool enterInGridClicksOk_ = true;
};

class TF_PesquisaGlobal5 : public LookupDialog {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // Null when cancelled.
    data::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                       pgStyle Style, const QString& OrderField = {});
    // The same for a statement with parameters of its own: their values are bound, never
    // written into the text, and stay bound while the user searches.
    data::Variant Open(const QString& SQL, const std::vector<data::NamedValue>& Params, int ResultField,
                       int DefaultField, int DefaultOperator, pgStyle Style, const QString& OrderField = {});

    void B_LocalizaClick() override;
    void FormShow() override;

  protected:
    void retranslate() override;
    // Builds the wrapped statement, opens it and prepares the panel (steps shared with variants).
    void prepare(const QString& sql, int DefaultField, int DefaultOperator, pgStyle Style,
                 const QString& orderField, bool treatRowid);
    // Shows the dialog modally and closes the query afterwards; the value of the 1-based
    // result column of the chosen row, null when cancelled or out of range.
    data::Variant showAndTake(int resultField);
    void QueryAfterOpen();
    bool chooseSingleRow_ = true;
    bool treatRowid_ = true;
    std::vector<data::NamedValue> params_;  // the caller's statement's parameters, bound by prepare
};

class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    data::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                       pgStyle Style);
    void FormShow() override;

  protected:
    void retranslate() override;
};

}  // namespace velta::forms
