/*
 * Two modal lookup dialogs that search the rows of a query and hand the chosen values back to the
 * caller. The first wraps the caller's statement in a subquery, filters it by an active flag and
 * can collect ticked rows; its Open runs the query once to learn the fields, and the search queued
 * by FormShow then runs it again with the filter. Its parameters must be filled in before each
 * Open, because they are reset on the way out. The second works on a query the caller has
 * prepared: the typed word goes into a parameter, a title click rewrites the ordering, and the
 * accepted row is kept for GetResults.
 */
#include "forms/pesquisa_global5_report.h"

#include "data/errors.h"
#include "forms/clause_markers.h"
#include "frame/db_routines.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"
#include "ui/dialog_service.h"
#include "ui/exception_handler.h"
#include "ui/handlers.h"
#include "ui/scoped.h"
#include "ui/wait_cursor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::forms {

using data::Variant;

// ---- TF_PesquisaGlobal5Report

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : TF_PesquisaGlobal5(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    treatRowid_ = false;
    // The cast is unchecked: the base constructor must already have installed a QVBoxLayout as the
    // dialog's top layout.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* multi = new QHBoxLayout(pnlMultiplasSelecao);
    multi->setContentsMargins(0, 0, 0, 0);
    b_SelecionarTodos = addToolButton(multi, "b_SelecionarTodos");
    b_DesmarcarTodos = addToolButton(multi, "b_DesmarcarTodos");
    b_InverterSelecao = addToolButton(multi, "b_InverterSelecao");
    multi->addStretch(1);
    pnlAtivo = new QWidget(this);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* active = new QHBoxLayout(pnlAtivo);
    active->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    active->addWidget(chkAtivos);
    active->addWidget(chkInativos);
    active->addStretch(1);
    // Positions 2 and 3 count the items the base class put in the layout, so a change of order
    // there moves these panels too.
    layout->insertWidget(2, pnlAtivo);
    layout->insertWidget(3, pnlMultiplasSelecao);
    // While the base constructor ran, a virtual call could not reach this override, so the new
    // widgets get their texts here, once they exist.
    TF_PesquisaGlobal5Report::retranslate();

    ui::connectHandler(b_SelecionarTodos, &QToolButton::clicked, this,
                       &TF_PesquisaGlobal5Report::SelecionarTodos);
    ui::connectHandler(b_DesmarcarTodos, &QToolButton::clicked, this,
                       &TF_PesquisaGlobal5Report::DesmarcarTodos);
    ui::connectHandler(b_InverterSelecao, &QToolButton::clicked, this,
                       &TF_PesquisaGlobal5Report::InverterSelecao);
    // The toggled signal also fires when code changes a box. The flag and the visibility test keep
    // FormShow's initial ticks from starting searches of their own.
    for (QCheckBox* box : {chkAtivos, chkInativos}) {
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!refreshingChecks_ && isVisible()) {
                ui::guarded([&] { B_LocalizaClick(); });
            }
        });
    }
    // Inactive rows in red while the active/inactive panel shows; the current row white on dark blue.
    DBGrid1->setRowColouring([this](int row) {
        ui::RowColours c;
        // isHidden() reports the panel's own setting and isVisible() would also depend on the
        // dialog being on screen, so the answer is right before the window appears too.
        if (!pnlAtivo->isHidden() && !activeColumn_.isEmpty() && Query.isActive()) {
            const data::Field* f = Query.findField(activeColumn_);
            if (f != nullptr && Query.valueAt(row, f->index()).toString() != QLatin1String("1")) {
                c.text = Qt::red;
            }
        }
        return c;
    });
    QPalette pal = DBGrid1->view()->palette();
    pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    DBGrid1->view()->setPalette(pal);
    resetParameters();
}

void TF_PesquisaGlobal5Report::retranslate() {
    TF_PesquisaGlobal5::retranslate();
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
    b_SelecionarTodos->setText(tr("Selecionar Todos"));
    b_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    b_InverterSelecao->setText(tr("Inverter Seleção"));
}

// Wraps the caller's statement so that conditions can name its output columns, whatever joins or
// aliases it uses inside. For "SELECT ID, NOME FROM X" the text starts "SELECT T.* FROM ( SELECT
// ID, NOME FROM X ) T", with the two markers after the alias.
QStringList TF_PesquisaGlobal5Report::baseSql() const {
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
            kWhereMarker, kOrderByMarker};
}

// Builds the grid as tick column, up to ten data columns, hidden active column. It needs the query
// open and activeColumn_ already resolved, since it reads the field names from both.
void TF_PesquisaGlobal5Report::bindColumns() {
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    std::vector<ui::GridColumn> cols;
    // Without multiple selection this column is unbound and hidden but still present, so the data
    // columns start at grid index 1 in both modes.
    ui::GridColumn sel =
        ui::GridColumn::of(multi && Query.fieldCount() > 0 ? Query.field(0).name() : QString());
    sel.checkBox = true;
    sel.visible = multi;
    sel.caption = QStringLiteral(" ");
    cols.push_back(sel);  // grdColunSelecionado
    const int first = multi ? 1 : 0;
    // At most ten data fields are shown: fields 1 to 10 when field 0 is the tick column, otherwise
    // 0 to 9.
    for (int i = first; i < Query.fieldCount() && i < first + 10; ++i) {
        cols.push_back(ui::GridColumn::of(Query.field(i).name()));
    }
    ui::GridColumn active = ui::GridColumn::of(activeColumn_);  // grdAtivo
    active.visible = false;
    cols.push_back(active);
    DBGrid1->setColumns(cols);
    DBGrid1->setReadOnly(false);
    // Up to three data fields share the grid's width; more are sized to their contents. With a
    // tick column, 4 fields give 4 - 1 = 3 and stretch, while 5 give 4 and fit the contents.
    const auto fit = Query.fieldCount() - first > 3 ? QHeaderView::ResizeToContents : QHeaderView::Stretch;
    // Starts after the tick column and stops before the last one, the hidden active column.
    for (int c = 1; c + 1 < DBGrid1->columnCount(); ++c) {
        DBGrid1->view()->horizontalHeader()->setSectionResizeMode(c, fit);
    }
}

// A cancelled dialog or an empty result gives nullopt. An accepted one can still give an empty
// list, when no row of several is ticked or ResultField lies outside the fields.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    // Runs on each way out, exceptions included, so the next caller starts from default parameters
    // and a closed query. The failure of close() is handled inside because an exception leaving a
    // destructor during unwinding would end the program.
    struct Reset {
        TF_PesquisaGlobal5Report* self;
        ~Reset() {
            self->resetParameters();
            try {
                self->Query.close();
            } catch (...) {
                ui::handleCurrentException();
            }
        }
    } reset{this};
    // The copy serves this method; the member must stay filled as well, because baseSql,
    // bindColumns and the click handlers read it while the dialog is open.
    const TParametrosPesquisa p = parametrosPesquisa;
    pnlMultiplasSelecao->setVisible(p.utilizaMultiplasSelecao);
    activeColumn_ = p.nomeCampoAtivo;
    const bool guessed = activeColumn_.isEmpty() && frame::upperAscii(p.Sql).contains(QLatin1String("ATIVO"));
    if (guessed) {
        activeColumn_ = QStringLiteral("ATIVO");
    }
    Query.close();
    Query.setCachedUpdates(true);  // SEL is ticked in memory only
    Query.setSql(baseSql());
    // This first, unfiltered opening supplies the field names for the grid and the search list. If
    // the statement fails, the exception leaves before a window is shown.
    Query.open();
    if (!activeColumn_.isEmpty()) {
        // A statement that holds "ATIVO" only inside another word ('INATIVO') has no such column:
        // the lookup opens without the active/inactive panel. A column named by the caller must exist.
        const data::Field* field =
            guessed ? Query.findField(activeColumn_) : &Query.fieldByName(activeColumn_);
        activeColumn_ = field ? field->name() : QString();  // the label the database returned
    }
    pnlAtivo->setVisible(!activeColumn_.isEmpty());
    bindColumns();
    // The search columns: the query's fields without SEL and the active flag.
    B_Localiza->setVisible(p.Style == pgWordSearch);
    Panel1->setVisible(p.Style == pgWordSearch);
    Pesquisar1->setEnabled(p.Style == pgWordSearch);
    ComboBox1->clear();
    for (int i = p.utilizaMultiplasSelecao ? 1 : 0; i < Query.fieldCount(); ++i) {
        if (Query.field(i).name().compare(activeColumn_, Qt::CaseInsensitive) != 0) {
            ComboBox1->addItem(caption(Query.field(i).name()), Query.field(i).name());
        }
    }
    // Both defaults count from 1 within their lists, and the field list leaves out the tick and
    // active columns. With SEL, ID, NOME, ATIVO the list is ID, NOME, so DefaultField 2 becomes
    // index 1, NOME.
    ComboBox1->setCurrentIndex(p.DefaultField - 1);
    ComboBox2->setCurrentIndex(p.DefaultOperator - 1);
    parametrosPesquisa = p;

    // Acceptance alone is not enough: the last search may have left the query closed or without
    // rows, and then there is no record to read.
    if (ui::showModal(this) != QDialog::Accepted || !Query.isActive() || Query.isEmpty()) {
        return std::nullopt;
    }
    QStringList out;
    if (!p.utilizaMultiplasSelecao) {
        // ResultField counts from 1 and fields from 0. The value comes from the record that is
        // current when the dialog closes.
        const int f = p.ResultField - 1;
        if (f >= 0 && f < Query.fieldCount()) {
            out << Query.field(f).asString();
        }
        return out;
    }
    // A tick still being edited is posted first, so that the loop over the rows below counts it.
    if (Query.state() == data::DataSetState::Edit) {
        Query.post();
    }
    // No subtraction here: the tick column takes index 0, so ResultField 1 is already field index
    // 1, the first column after it.
    const int f = p.ResultField;
    if (f < 1 || f >= Query.fieldCount()) {
        return out;
    }
    // A single row is returned even when it is not ticked, which matches B_LocalizaClick accepting
    // the dialog by itself on one row.
    if (Query.recordCount() == 1) {
        out << Query.valueAt(0, f).toString();
        return out;
    }
    for (int row = 0; row < Query.recordCount(); ++row) {
        if (Query.valueAt(row, 0).toInt() == 1) {
            out << Query.valueAt(row, f).toString();
        }
    }
    return out;
}

void TF_PesquisaGlobal5Report::FormShow() {
    TF_PesquisaGlobal5::FormShow();
    Word_Search->setFocus(Qt::OtherFocusReason);
    // Both boxes are set under the flag, so opening the dialog starts one search, the queued one
    // below, and not one more per changed box.
    refreshingChecks_ = true;
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    refreshingChecks_ = false;
    // The dialog opens already searched (and closes by itself on a single row): after the
    // modal loop has started.
    QMetaObject::invokeMethod(
        this, [this] { ui::guarded([&] { B_LocalizaClick(); }); }, Qt::QueuedConnection);
}

// Rebuilds the statement from baseSql on each search, so conditions of an earlier search do not
// pile up. No row found leaves the dialog open for another try.
void TF_PesquisaGlobal5Report::B_LocalizaClick() {
    QStringList extra;
    if (!pnlAtivo->isHidden()) {
        const bool on = chkAtivos->isChecked();
        const bool off = chkInativos->isChecked();
        if (!on && !off) {
            ui::messageDlg(tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                           ui::MsgIcon::Information, ui::Ok);
            return;
        }
        // Each condition begins with AND, so it can only follow an earlier one. Ticking just the
        // first box asks for the value 1, just the second for 0; with both, an empty entry adds no
        // restriction.
        const QString column = quoteIdentifier(activeColumn_);
        if (on && !off) {
            extra << QStringLiteral(" AND ") + column + QStringLiteral(" = 1 ");
        } else if (off && !on) {
            extra << QStringLiteral(" AND ") + column + QStringLiteral(" = 0 ");
        } else {
            extra << QString();
        }
    }
    // Reopening reads the rows afresh, so ticks held in memory do not carry over from one search
    // to the next.
    Query.close();
    Query.setSql(baseSql());
    runSearch(extra);
    const int rows = Query.isActive() ? Query.recordCount() : 0;
    // Exactly one match is accepted through the button, as if the user had pressed it, and Open
    // then returns that row.
    if (rows == 1) {
        B_OK->click();
    } else if (rows > 1) {
        Query.first();
    }
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick() {
    // With multiple selection the double-clicked row is ticked before accepting, so it joins the
    // rows ticked earlier. Edit is entered from Browse only; a record already being edited is just
    // completed.
    if (parametrosPesquisa.utilizaMultiplasSelecao && Query.isActive() && !Query.isEmpty()) {
        if (Query.state() == data::DataSetState::Browse) {
            Query.edit();
        }
        Query.field(0).setValue(Variant(1));
        Query.post();
    }
    B_OK->click();
}

// Walks the rows by moving the query's current record, since a field can be changed only on that
// record. A closed or empty query is left alone.
void TF_PesquisaGlobal5Report::setSelection(int mode) {
    if (!Query.isActive() || Query.isEmpty()) {
        return;
    }
    const int current = Query.recNo();
    // The bound controls stay quiet until this object is destroyed at the end of the method, after
    // the original record is current again, so the grid does not follow the walk.
    const ui::ControlsDisabled quiet(Query);
    for (int row = 0; row < Query.recordCount(); ++row) {
        Query.setRecNo(row);
        Query.edit();
        // Whatever is not 1 counts as unticked, so inverting yields just 0 or 1: 1 becomes 1 - 1 =
        // 0, and 0 becomes 1 - 0 = 1.
        const int now = Query.field(0).asInteger() == 1 ? 1 : 0;
        Query.field(0).setValue(Variant(mode < 0 ? 1 - now : mode));
        Query.post();
    }
    Query.setRecNo(current);
}

void TF_PesquisaGlobal5Report::SelecionarTodos() {
    setSelection(1);
}
void TF_PesquisaGlobal5Report::DesmarcarTodos() {
    setSelection(0);
}
void TF_PesquisaGlobal5Report::InverterSelecao() {
    setSelection(-1);
}

// ---- TF_PesquisaGlobal

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : LookupDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    // The base's column, operator and letter-case choices do not apply here: the caller's
    // statement fixes the column, and the word is put in upper case before it is used.
    ComboBox1->hide();
    ComboBox2->hide();
    RadioMaiuscula->hide();
    RadioMinuscula->hide();
    RadioIdentico->hide();
    auto* panel = static_cast<QHBoxLayout*>(Panel1->layout());
    RadioConteudo = new QRadioButton(Panel1);
    RadioConteudo->setObjectName(QStringLiteral("RadioConteudo"));
    RadioConteudo->setChecked(true);
    RadioIniciado = new QRadioButton(Panel1);
    RadioIniciado->setObjectName(QStringLiteral("RadioIniciado"));
    RadioFinalizado = new QRadioButton(Panel1);
    RadioFinalizado->setObjectName(QStringLiteral("RadioFinalizado"));
    panel->addWidget(RadioConteudo);
    panel->addWidget(RadioIniciado);
    panel->addWidget(RadioFinalizado);
    TF_PesquisaGlobal::retranslate();
}

void TF_PesquisaGlobal::retranslate() {
    LookupDialog::retranslate();
    setWindowTitle(tr("Pesquisa"));
    RadioConteudo->setText(tr("Conteúdo"));
    RadioIniciado->setText(tr("Iniciado por"));
    RadioFinalizado->setText(tr("Finalizado por"));
}

// Turns the typed word into a LIKE pattern. " silva " becomes "%SILVA%" for contents, "SILVA%" for
// beginning and "%SILVA" for ending; an empty word leaves just the wildcards, which match any
// text.
void TF_PesquisaGlobal::setSearchParameter() {
    ui::refuseNul(Word_Search->text());
    QString v = frame::upperAscii(Word_Search->text().trimmed());
    if (RadioIniciado->isChecked()) {
        v += QLatin1Char('%');
    } else if (RadioFinalizado->isChecked()) {
        v.prepend(QLatin1Char('%'));
    } else {
        v = QLatin1Char('%') + v + QLatin1Char('%');
    }
    // The caller's statement must contain a parameter of this name whenever WordSearch is true.
    data::Param& p = Query.param(QStringLiteral("WordSearch"));
    p.setType(data::ParamType::Text);
    p.setValue(Variant(v));
}

Variant TF_PesquisaGlobal::Open() {
    if (ui::showModal(this) != QDialog::Accepted || !Query.isActive() || Query.isEmpty()) {
        return {};
    }
    // Copies the whole accepted row, so GetResults can return its other fields later. A cancelled
    // dialog returns earlier and leaves the previous row's values in place.
    results_.clear();
    for (int i = 0; i < Query.fieldCount(); ++i) {
        results_.push_back(Query.field(i).value());
    }
    return GetResults(ResultField);
}

Variant TF_PesquisaGlobal::GetResults(int field) const {
    // Fields count from 1; 0, a negative number or one past the last field gives a null value, as
    // does a call before a row was accepted.
    if (field < 1 || field > static_cast<int>(results_.size())) {
        return {};
    }
    return results_[static_cast<std::size_t>(field - 1)];
}

void TF_PesquisaGlobal::FormShow() {
    LookupDialog::FormShow();
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    B_Localiza->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        // The word was just cleared, so the parameter gets its wildcard pattern before the query
        // opens below; opening first would run with whatever value it held before.
        setSearchParameter();
    }
    Query.close();
    Query.open();  // shown: the columns fit as it opens (LookupDialog)
}

void TF_PesquisaGlobal::B_LocalizaClick() {
    ui::WaitCursor wait;
    setSearchParameter();
    Query.close();
    Query.open();
}

// Sorts by the clicked column by rewriting the statement's text: what precedes the first "where"
// or "order by" is kept, the condition is put back and a new ordering is added. If the column's
// name is NOME, a text ending in "order by NOME ASC" comes back with "order by NOME DESC", and the
// next click turns it round again.
void TF_PesquisaGlobal::DBGrid1TitleClick(int column) {
    ui::WaitCursor wait;
    if (column < 0 || column >= DBGrid1->columnCount()) {
        return;
    }
    // Kept unchanged so that the catch block can return to the statement that worked.
    const QStringList old = Query.sql();
    const QString text = old.join(QLatin1Char('\n'));
    const int where = static_cast<int>(text.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive));
    const int order = static_cast<int>(text.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive));
    int cut = static_cast<int>(text.size());
    if (where >= 0) {
        cut = std::min(cut, where);
    }
    if (order >= 0) {
        cut = std::min(cut, order);
    }
    QString rebuilt = text.left(cut);
    if (where >= 0) {
        // The condition runs up to a later "order by", or to the end of the text without one; 5 is
        // the length of "where".
        const int end = order > where ? order : static_cast<int>(text.size());
        rebuilt += QStringLiteral(" where ") + text.mid(where + 5, end - where - 5).trimmed();
    }
    const QString field = orderName(*DBGrid1, column);
    // The query has not been touched yet, so a column without a name to sort by leaves the rows as
    // they are.
    if (field.isEmpty()) {
        return;
    }
    // Descending is chosen only when the present ordering already has this column ascending; a
    // different column, or no ordering, starts ascending.
    const bool ascending =
        order >= 0 && text.mid(order).contains(field + QStringLiteral(" ASC"), Qt::CaseInsensitive);
    rebuilt +=
        QStringLiteral(" order by ") + field +
        (ascending ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */"));
    try {
        Query.close();
        Query.setSql(rebuilt);
        Query.open();
    } catch (const data::DatabaseError&) {
        ui::messageDlg(tr("Erro no filtro!"), ui::MsgIcon::Error, ui::Ok);
        Query.close();
        Query.setSql(old);
        Query.open();
    }
}

}  // namespace velta::forms
