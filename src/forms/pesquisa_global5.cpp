/*
 * Shows any select in a modal grid dialog, lets the user narrow and reorder it, and hands back one
 * column of the chosen row. The caller's select is wrapped with marker lines, and searching or
 * clicking a title edits only the lines at those markers before reopening the query. Control runs
 * from Open through prepare, which builds and opens the statement, to showAndTake, which shows the
 * dialog and reads the result. The dialogs are reused, so each Open sets the panel, column list
 * and ordering again. The search path depends on fields of the open query and on operator words
 * kept as combo box data.
 */
#include "forms/pesquisa_global5.h"

#include "forms/clause_markers.h"
#include "frame/db_routines.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"
#include "ui/dialog_service.h"
#include "ui/exception_handler.h"
#include "ui/handlers.h"
#include "ui/wait_cursor.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::forms {

using data::Variant;

namespace {

// Lower-casing of the library changes only the letters A to Z (as frame::upperAscii a to z).
QString asciiLower(QString s) {
    // The distance from "A" (65) to "a" (97) is 32. Other letters stay as they are: "AÇÃO" becomes
    // "aÇÃo".
    for (QChar& c : s) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = QChar(c.unicode() + 32);
        }
    }
    return s;
}

}  // namespace

// ---- LookupDialog

LookupDialog::LookupDialog(QWidget* parent)
    : ui::Form(parent), Query(QStringLiteral("Data_Base")), DataSource1(this, &Query) {
    setKeyPreview(true);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout();
    B_OK = addToolButton(bar, "B_OK");
    B_Cancela = addToolButton(bar, "B_Cancela");
    B_Localiza = addToolButton(bar, "B_Localiza");
    B_Localiza->setEnabled(false);
    B_Tabela = addToolButton(bar, "B_Tabela");
    B_Tabela->hide();
    bar->addStretch(1);
    layout->addLayout(bar);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // The three radio buttons share Panel1 as parent, so Qt keeps them mutually exclusive.
    // Starting with this one checked means there is always a case choice, and a first search
    // compares in upper case.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    panel->addWidget(Word_Search, 2);
    panel->addWidget(ComboBox1, 1);
    panel->addWidget(ComboBox2);
    panel->addWidget(RadioMaiuscula);
    panel->addWidget(RadioMinuscula);
    panel->addWidget(RadioIdentico);
    layout->addWidget(Panel1);

    DBGrid1 = new ui::DBGrid(this, &DataSource1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    Pesquisar1 = addMenuItem(PopupMenu1, "Pesquisar1", QKeySequence(Qt::Key_F3));
    OK1 = addMenuItem(PopupMenu1, "OK1");  // Enter: FormKeyPress, so the search box keeps its own Enter
    Cancela1 = addMenuItem(PopupMenu1, "Cancela1", QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new QMenu(this);
    Localizar1 = addMenuItem(PopupMenu2, "Localizar1");
    // The custom policy replaces the line edit's standard context menu with PopupMenu2.
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });

    ui::connectHandler(B_OK, &QToolButton::clicked, this, &LookupDialog::B_OKClick);
    ui::connectHandler(B_Cancela, &QToolButton::clicked, this, &LookupDialog::B_CancelaClick);
    ui::connectHandler(B_Localiza, &QToolButton::clicked, this, &LookupDialog::B_LocalizaClick);
    ui::connectHandler(Pesquisar1, &QAction::triggered, this, &LookupDialog::B_LocalizaClick);
    // The menu actions click the buttons instead of calling the handlers, so the menu, the
    // keyboard and the mouse share one path, and a disabled button also blocks its action.
    connect(OK1, &QAction::triggered, B_OK, &QToolButton::click);
    connect(Cancela1, &QAction::triggered, B_Cancela, &QToolButton::click);
    ui::connectHandler(Localizar1, &QAction::triggered, this, &LookupDialog::Localizar1Click);
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
    ui::connectHandler(DBGrid1, &ui::DBGrid::doubleClicked, this, &LookupDialog::DBGrid1DblClick);
    ui::connectHandler(DBGrid1, &ui::DBGrid::titleClicked, this, &LookupDialog::DBGrid1TitleClick);
    // The columns fit their titles and contents within the dialog, after every (re)open of the
    // list while it shows (FormShow does it when it opens).
    connect(&DataSource1, &ui::DataSource::changed, this, [this](data::QueryObserver::Change c) {
        if (c != data::QueryObserver::Change::Opened) {
            return;
        }
        // The titles are set before the widths are measured, because the fit takes the titles into
        // account.
        showCaptions();
        if (isVisible()) {
            DBGrid1->fitColumnsToContents();
        }
    });
    // During construction this call reaches only LookupDialog's own version, so each derived
    // constructor calls its own retranslate again.
    retranslate();
    resize(720, 460);
}

void LookupDialog::retranslate() {
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Tabela->setText(tr("&Tabela"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar1->setText(tr("Localizar"));
    // Translation starts from the Portuguese word in the item data, not from the text shown.
    // Translating the shown text would fail on a second language change, as it is no longer the
    // source word.
    for (int i = 0; i < ComboBox2->count(); ++i) {
        ComboBox2->setItemText(i, tr(ComboBox2->itemData(i).toString().toUtf8().constData()));
    }
}

// Clearing first lets TF_PesquisaGlobal2 replace the list that its base constructor has already
// filled.
void LookupDialog::setOperators(const QStringList& items) {
    ComboBox2->clear();
    for (const QString& item : items) {
        ComboBox2->addItem(tr(item.toUtf8().constData()), item);
    }
}

// Right-clicks in Word_Search do not arrive here, because its custom policy turns them into a
// signal.
void LookupDialog::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
}

// Enter in the search box searches; elsewhere it confirms, except in the grid when
// enterInGridClicksOk_ is off. Returning true marks the key as handled. Localizar1 does not depend
// on B_Localiza being enabled, so Enter in an empty box still searches: with "Iniciado" the bound
// value is "%", which matches every row whose column is not null.
bool LookupDialog::FormKeyPress(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        return false;
    }
    if (QApplication::focusWidget() == Word_Search) {
        Localizar1->trigger();
    } else if (enterInGridClicksOk_ || QApplication::focusWidget() != DBGrid1->view()) {
        OK1->trigger();
    } else {
        return false;
    }
    return true;
}

void LookupDialog::B_OKClick() {
    accept();
}
void LookupDialog::B_CancelaClick() {
    reject();
}
void LookupDialog::DBGrid1DblClick() {
    B_OK->click();
}

void LookupDialog::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void LookupDialog::Localizar1Click() {
    B_LocalizaClick();
    // The search may already have accepted and closed the dialog when it found a single row, so
    // the focus moves only if the dialog is still showing.
    if (isVisible()) {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

// Reorders the list by the clicked column. A column for which orderName gives no name leaves the
// query untouched.
void LookupDialog::DBGrid1TitleClick(int column) {
    ui::WaitCursor wait;
    const QString name = orderName(*DBGrid1, column);
    if (name.isEmpty()) {
        return;
    }
    QStringList lines = Query.sql();
    const int order = findMarker(lines, kOrderByMarker);
    if (order >= 0) {
        // The ordering is the last section of the statement, so everything from its marker to the
        // end can go. The WHERE section stands before it and is kept, so a search stays in force.
        lines.erase(lines.begin() + order, lines.end());
    }
    lines << kOrderByMarker << QStringLiteral("ORDER BY ") + name;
    reopenWith(Query, lines);  // the search value survives: its parameter keeps its name
}

// The case applied here must match the function columnExpression puts around the column, otherwise
// the two sides of the comparison would differ in case. Blanks around the typed text are dropped.
QString LookupDialog::searchValue() const {
    const QString typed = Word_Search->text().trimmed();
    if (RadioMaiuscula->isChecked()) {
        return frame::upperAscii(typed);
    }
    if (RadioMinuscula->isChecked()) {
        return asciiLower(typed);
    }
    return typed;
}

QString LookupDialog::caption(const QString& fieldName) {
    // The callers' column names are Portuguese captions ("Descrição"); other sessions read them
    // in their language where the translations name them.
    return tr(fieldName.toUtf8().constData());
}

void LookupDialog::showCaptions() {
    for (int i = 0; i < Query.fieldCount(); ++i) {
        data::Field& f = Query.field(i);
        const QString shown = caption(f.name());
        // The label is assigned in both cases, so a caption set earlier does not linger when the
        // name has no translation.
        f.displayLabel = shown != f.name() ? shown : QString();
    }
}

// Gives the left side of the search condition. It returns an empty string when no column is
// selected or the query has no such field, which makes runSearch stop. The name written into the
// SQL comes from the field itself, not from the combo box.
QString LookupDialog::columnExpression() {
    // The search list shows the columns' captions and holds their names.
    const QString name =
        ComboBox1->currentData().isValid() ? ComboBox1->currentData().toString() : ComboBox1->currentText();
    if (name.isEmpty() || Query.findField(name) == nullptr) {
        return {};
    }
    // Compared as text, whatever the column's type.
    const QString column = quoteIdentifier(Query.findField(name)->name()) + QStringLiteral("::text");
    if (RadioMaiuscula->isChecked()) {
        return QStringLiteral("Upper(") + column + QLatin1Char(')');
    }
    if (RadioMinuscula->isChecked()) {
        return QStringLiteral("Lower(") + column + QLatin1Char(')');
    }
    return column;
}

// Looks the operator up in a table and returns false for an unknown or empty item. The wildcards
// go into the bound value, not into the SQL: "Contendo" with ANA gives the condition LIKE
// :vlr_pesquisa ESCAPE '' and the value %ANA%.
bool LookupDialog::conditionFor(const QString& item, const QString& value, QString* condition,
                                QString* bound) {
    const QString param = QLatin1Char(':') + QLatin1String(kSearchParam);
    struct Op {
        const char* item;
        const char* op;
        const char* before;
        const char* after;
    };
    // The word operators show translated (setOperators); the item is always the Portuguese word.
    static const Op ops[] = {{QT_TR_NOOP("Iniciado"), "LIKE", "", "%"},
                             {QT_TR_NOOP("Finalizado"), "LIKE", "%", ""},
                             {QT_TR_NOOP("Contendo"), "LIKE", "%", "%"},
                             {"=", "=", "", ""},
                             {"<", "<", "", ""},
                             {"<=", "<=", "", ""},
                             {">", ">", "", ""},
                             {">=", ">=", "", ""},
                             {"<>", "<>", "", ""}};
    for (const Op& op : ops) {
        if (item == QLatin1String(op.item)) {
            *condition = QLatin1String(op.op) + QLatin1Char(' ') + param;
            if (qstrcmp(op.op, "LIKE") == 0) {
                // No escape character: a "\" typed matches itself (as where these searches were
                // first written), "%" and "_" keep their meaning.
                *condition += QStringLiteral(" ESCAPE ''");
            }
            *bound = QLatin1String(op.before) + value + QLatin1String(op.after);
            return true;
        }
    }
    return false;
}

// Works on a copy of the statement and replaces the query's text only once the condition is
// complete.
void LookupDialog::runSearch(const QStringList& extraLines) {
    ui::refuseNul(Word_Search->text());  // the search goes to the database as a text
    ui::WaitCursor wait;
    QStringList lines = Query.sql();
    int where = findMarker(lines, kWhereMarker);
    const int order = findMarker(lines, kOrderByMarker);
    if (where >= 0 && order > where) {
        lines.erase(lines.begin() + where, lines.begin() + order);
    } else if (where < 0) {
        where = order >= 0 ? order : static_cast<int>(lines.size());
    }
    const QString expression = columnExpression();
    QString condition;
    QString bound;
    // Leaving here keeps the current list open and unchanged, since only the local copy was
    // edited.
    if (expression.isEmpty() ||
        !conditionFor(ComboBox2->currentData().toString(), searchValue(), &condition, &bound)) {
        return;  // nothing to search on
    }
    QStringList section;
    section << kWhereMarker << QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + condition;
    section << extraLines;
    for (int i = 0; i < section.size(); ++i) {
        lines.insert(where + i, section[i]);
    }
    Query.close();
    Query.setSql(lines);
    // The parameter is fetched after setSql because the statement from prepare does not contain it
    // until a search adds it. Its text type matches the cast on the column.
    data::Param& p = Query.param(QLatin1String(kSearchParam));
    p.setType(data::ParamType::Text);
    p.setValue(Variant(bound));
    Query.open();
}

// ---- TF_PesquisaGlobal5

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : LookupDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    // Callers choose the default operator by its 1-based position in this list, so 1 means
    // "Iniciado" here. Reordering the items would change the callers' defaults.
    setOperators({QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                  QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                  QStringLiteral(">="), QStringLiteral("<>")});
    Query.afterOpen = [this](data::Query&) { QueryAfterOpen(); };
    // The grid rebuilds its columns when the query opens: hide ROWID again then.
    connect(DBGrid1->model(), &QAbstractItemModel::modelReset, this, [this] { QueryAfterOpen(); });
    TF_PesquisaGlobal5::retranslate();
}

void TF_PesquisaGlobal5::retranslate() {
    LookupDialog::retranslate();
    setWindowTitle(tr("Pesquisa "));
}

// Runs after each open and again after each model reset, so it must be harmless to repeat. It only
// hides the column in the grid; the field stays in the query and can still be the result.
void TF_PesquisaGlobal5::QueryAfterOpen() {
    if (!treatRowid_) {
        return;
    }
    for (int c = 0; c < DBGrid1->columnCount(); ++c) {
        if (DBGrid1->column(c).fieldName.toUpper() == QLatin1String("ROWID")) {
            DBGrid1->setColumnVisible(c, false);
        }
    }
}

void TF_PesquisaGlobal5::prepare(const QString& sql, int DefaultField, int DefaultOperator, pgStyle Style,
                                 const QString& orderField, bool treatRowid) {
    // Set before the query opens, because QueryAfterOpen reads it during the opening.
    treatRowid_ = treatRowid;
    Query.close();
    // The caller's select becomes the derived table t, so a condition or ordering can follow
    // whatever clauses it has itself. It must be valid inside parentheses, so it cannot end with a
    // semicolon.
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") t"), kWhereMarker,
                      kOrderByMarker};
    if (!orderField.trimmed().isEmpty()) {
        // The whole text is quoted as one identifier, so orderField must be a single column name,
        // without a list or DESC.
        lines << QStringLiteral("ORDER BY ") + quoteIdentifier(orderField.trimmed());
    }
    Query.setSql(lines);
    for (const data::NamedValue& p : params_) {
        data::Param& bound = Query.param(p.name);
        bound.setType(p.type);
        bound.setValue(p.value);
    }
    Query.open();
    if (Style == pgWordSearch) {
        B_Localiza->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        ComboBox1->clear();
        // The search columns come from the query's fields, so the list is filled after the
        // opening.
        for (const QString& name : Query.fieldNames()) {
            ComboBox1->addItem(caption(name), name);
        }
        // DefaultField counts from 1 over all columns, ROWID included, so the selection is made
        // before ROWID is removed. With ROWID, CODIGO and NOME, 2 selects CODIGO, which stays
        // selected when it moves up to index 0.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        if (treatRowid) {
            // Going backwards keeps the indexes still to be visited valid after a removal.
            for (int i = ComboBox1->count() - 1; i >= 0; --i) {
                if (ComboBox1->itemData(i).toString().toUpper() == QLatin1String("ROWID")) {
                    ComboBox1->removeItem(i);
                }
            }
        }
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
        setProperty("tag", 1);
    } else {
        B_Localiza->hide();
        Panel1->hide();
        Pesquisar1->setEnabled(false);
        setProperty("tag", 0);
    }
    // The search text of an earlier use is kept, so the button's state is worked out again from
    // it.
    Word_SearchChange();
}

Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const QString& OrderField) {
    prepare(SQL, DefaultField, DefaultOperator, Style, OrderField, true);
    return showAndTake(ResultField);
}

Variant TF_PesquisaGlobal5::Open(const QString& SQL, const std::vector<data::NamedValue>& Params,
                                 int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                                 const QString& OrderField) {
    params_ = Params;
    // Clears the parameters however this call ends, even by an exception, so a later Open without
    // parameters does not bind them to its own statement.
    struct Forget {
        std::vector<data::NamedValue>& params;
        ~Forget() { params.clear(); }
    } forget{params_};
    prepare(SQL, DefaultField, DefaultOperator, Style, OrderField, true);
    return showAndTake(ResultField);
}

// ResultField counts from 1 over the query's fields, including a hidden ROWID: for a select of
// ROWID and NOME, 1 returns the ROWID. An empty list gives null even after OK.
Variant TF_PesquisaGlobal5::showAndTake(int resultField) {
    // The destructor runs after the return value has been built, so the field is read while the
    // query is still open.
    struct Close {
        data::Query& q;
        ~Close() {
            // An exception leaving a destructor would end the program, so a failed close is dealt
            // with here.
            try {
                q.close();
            } catch (...) {
                ui::handleCurrentException();
            }
        }
    } closeAtEnd{Query};
    if (ui::showModal(this) != QDialog::Accepted || Query.isEmpty() || resultField < 1 ||
        resultField > Query.fieldCount()) {
        return {};
    }
    return Query.field(resultField - 1).value();
}

void TF_PesquisaGlobal5::FormShow() {
    LookupDialog::FormShow();
    // The opening in prepare happens before the dialog shows, when the change handler skips the
    // fit, so it is done here.
    DBGrid1->fitColumnsToContents();
    if (Panel1->isVisible()) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        // Selecting the kept text lets the user type over the previous search.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

// After the search, a single row is accepted at once and several rows put the cursor on the first.
// With no rows the dialog stays open for another try.
void TF_PesquisaGlobal5::B_LocalizaClick() {
    runSearch();
    if (!chooseSingleRow_ || !Query.isActive()) {
        return;
    }
    const int rows = Query.recordCount();
    if (rows == 1) {
        B_OK->click();  // the only row is the choice
    } else if (rows > 1) {
        Query.first();
    }
}

// ---- TF_PesquisaGlobal2

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : TF_PesquisaGlobal5(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    // A search that finds one row leaves the dialog open here, and the user confirms the choice.
    chooseSingleRow_ = false;
    // "Contendo" comes first here, so default operator 1 means something different from
    // TF_PesquisaGlobal5.
    setOperators({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                  QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                  QStringLiteral(">="), QStringLiteral("<>")});
    TF_PesquisaGlobal2::retranslate();
}

void TF_PesquisaGlobal2::retranslate() {
    // The base version runs first because it sets the two texts that are replaced below.
    TF_PesquisaGlobal5::retranslate();
    B_Localiza->setText(tr("&Pesquisar"));
    Pesquisar1->setText(tr("&Pesquisar"));
}

// This declaration hides both Open methods of the base class, so the form with parameters is not
// found through this type. No initial ordering is given, and a ROWID column stays visible and
// searchable.
Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style) {
    prepare(SQL, DefaultField, DefaultOperator, Style, QString(), false);
    return showAndTake(ResultField);
}

void TF_PesquisaGlobal2::FormShow() {
    LookupDialog::FormShow();
    DBGrid1->fitColumnsToContents();
    // When the panel is hidden the focus is left where it is, unlike in the base class.
    if (Panel1->isVisible() && Word_Search->isEnabled()) {
        Word_Search->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace velta::forms
