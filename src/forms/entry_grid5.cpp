/*
 * Runs a list screen over its own query and keeps the buttons in step with it. Opening, posting or
 * deleting in MainTable fires hooks that lead to Ativa_Desativa_Botoes, which combines the
 * session's permissions with the presence of a record. Filter criteria stay in a second query,
 * copied into the dialog and, after OK, back again. A title click reorders the SQL behind the grid
 * and reopens it. The handlers for new, change and delete are empty here and wait for a
 * descendant's override.
 */
#include "forms/entry_grid5.h"

#include "forms/clause_markers.h"
#include "forms/filtro_global2.h"
#include "forms/listagem5.h"
#include "forms/permissions.h"
#include "ui/db_grid.h"
#include "ui/exception_handler.h"
#include "ui/handlers.h"
#include "ui/wait_cursor.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace velta::forms {

using data::Query;

// The column order matters, because copyCriteria moves values by position: conector is field 0 and
// valor2 is field 4.
QStringList criteriaSql() {
    // Typed as varchar of their widths (rpad alone gives text), so each edit takes that many.
    return {
        QStringLiteral("select cast(rpad(' ', 2) as varchar(2)) conector, cast(rpad(' ', 30) as varchar(30)) "
                       "campo,"),
        QStringLiteral(
            "       cast(rpad(' ', 15) as varchar(15)) operador, cast(rpad(' ', 40) as varchar(40)) "
            "valor1,"),
        QStringLiteral("       cast(rpad(' ', 40) as varchar(40)) valor2"), QStringLiteral(" where 1 = 0")};
}

data::UpdateSql criteriaUpdateSql() {
    data::UpdateSql u;
    u.modifySql = {QStringLiteral("/* inserido para permitir alterar */")};
    u.insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    u.deleteSql = {QStringLiteral("/* inserido para permitir excluir */")};
    return u;
}

void copyCriteria(Query& from, Query& to) {
    to.close();
    to.open();
    // An inactive source leaves the target open and empty.
    if (!from.isActive()) {
        return;
    }
    // The source is read from its first row whatever its position, and its cursor ends past the
    // last one.
    from.first();
    while (!from.eof()) {
        to.append();
        // The shorter field list sets the limit, so extra fields on either side are ignored.
        for (int i = 0; i < from.fieldCount() && i < to.fieldCount(); ++i) {
            to.field(i).setValue(from.field(i).value());
        }
        to.post();
        from.next();
    }
}

// MainTable is declared before DS_MainTable in the class, so it exists when its address is passed
// on. The order of declaration decides this, not the order of this list.
TF_EntryGrid5::TF_EntryGrid5(QWidget* parent)
    : ui::Form(parent),
      MainTable(QStringLiteral("Data_Base")),
      DS_MainTable(this, &MainTable),
      Q_Criterio_Filtro2(QStringLiteral("Data_Base")),
      Upd_Criterio(criteriaUpdateSql()) {
    setObjectName(QStringLiteral("F_EntryGrid5"));
    MainTable.setCachedUpdates(true);
    MainTable.setUpdateObject(&UPD_MainTable);
    // The lambdas call virtual methods, so a descendant that overrides one receives the event
    // without connecting again.
    hooks_.connect(MainTable.afterOpen, [this](Query&) { MainTableAfterOpen(); });
    hooks_.connect(MainTable.afterPost, [this](Query&) { MainTableAfterPost(); });
    hooks_.connect(MainTable.afterDelete, [this](Query&) { MainTableAfterDelete(); });
    Q_Criterio_Filtro2.setSql(criteriaSql());
    Q_Criterio_Filtro2.setCachedUpdates(true);
    Q_Criterio_Filtro2.setUpdateObject(&Upd_Criterio);

    const ScreenFrame frame = addScreenFrame();
    ToolBar = frame.toolBar;
    Body = frame.body;
    B_Novo = addToolButton(ToolBar, "B_Novo");
    B_Altera = addToolButton(ToolBar, "B_Altera");
    B_Exclui = addToolButton(ToolBar, "B_Exclui");
    B_Localiza = addToolButton(ToolBar, "B_Localiza");
    B_Pesquisa_Principal = addToolButton(ToolBar, "B_Pesquisa_Principal");
    // Hidden and without a handler in this class; a descendant that wants it has to show it and
    // connect it.
    B_Pesquisa_Principal->hide();
    B_Filtro = addToolButton(ToolBar, "B_Filtro");
    B_Print = addToolButton(ToolBar, "B_Print");
    ToolBar->addStretch(1);
    B_Sair = addToolButton(ToolBar, "B_Sair");

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addMenuItem(PopupMenu1, "Novo1", QKeySequence(Qt::Key_Insert));
    Altera1 = addMenuItem(PopupMenu1, "Altera1", QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = addMenuItem(PopupMenu1, "Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Filtro1 = addMenuItem(PopupMenu1, "Filtro1", QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = addMenuItem(PopupMenu1, "Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P));
    Sair1 = addMenuItem(PopupMenu1, "Sair1", QKeySequence(Qt::ALT | Qt::Key_F4));

    // The handlers are virtual, so a pointer to the method of this class still reaches a
    // descendant's override.
    auto bind = [this](QToolButton* b, void (TF_EntryGrid5::*handler)()) {
        ui::connectHandler(b, &QToolButton::clicked, this, handler);
    };
    bind(B_Novo, &TF_EntryGrid5::B_NovoClick);
    bind(B_Altera, &TF_EntryGrid5::B_AlteraClick);
    bind(B_Exclui, &TF_EntryGrid5::B_ExcluiClick);
    bind(B_Localiza, &TF_EntryGrid5::B_LocalizaClick);
    bind(B_Filtro, &TF_EntryGrid5::B_FiltroClick);
    bind(B_Print, &TF_EntryGrid5::B_PrintClick);
    bind(B_Sair, &TF_EntryGrid5::B_SairClick);
    // Each menu item clicks its button (a disabled button does nothing).
    auto clicks = [this](QAction* a, QToolButton* b) {
        connect(a, &QAction::triggered, b, &QToolButton::click);
    };
    clicks(Novo1, B_Novo);
    clicks(Altera1, B_Altera);
    clicks(Exclui1, B_Exclui);
    clicks(Filtro1, B_Filtro);
    clicks(Imprime1, B_Print);
    clicks(Sair1, B_Sair);
    retranslate();
}

TF_EntryGrid5::~TF_EntryGrid5() {
    hooks_.disconnectAll();  // the screen's handlers are gone before the table closes
    // An exception that left a destructor would end the program, so a failing close is reported
    // here instead.
    try {
        MainTable.close();
    } catch (...) {
        ui::handleCurrentException();
    }
}

void TF_EntryGrid5::retranslate() {
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Cria um novo registro"));
    B_Altera->setText(tr("&Altera"));
    B_Altera->setToolTip(tr("Altera o registro corrente"));
    B_Exclui->setText(tr("&Exclui"));
    B_Exclui->setToolTip(tr("Exclui o registro corrente"));
    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Pesquisa_Principal->setText(tr("&Pesquisa"));
    B_Pesquisa_Principal->setToolTip(tr("Localiza um registro"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(tr("Imprime relatório de conferência"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    // Copied from the buttons, which must have their texts by now.
    Novo1->setText(B_Novo->text());
    Altera1->setText(B_Altera->text());
    Exclui1->setText(B_Exclui->text());
    Filtro1->setText(B_Filtro->text());
    Imprime1->setText(B_Print->text());
    Sair1->setText(B_Sair->text());
}

void TF_EntryGrid5::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
}

void TF_EntryGrid5::FormShow() {
    // Reopening empties the criteria, so they are kept between uses of the filter but not from one
    // showing of the screen to the next.
    Q_Criterio_Filtro2.close();
    Q_Criterio_Filtro2.open();
    QApplication::processEvents();  // the screen is painted before the queries run
    // Permissions are read before MainTable opens, because its afterOpen hook already sets the
    // buttons from them.
    const Permissions p = readPermissions();
    NO_Insert = p.noInsert;
    NO_Update = p.noUpdate;
    NO_Delete = p.noDelete;
    MainTable.open();
    // Repeated because a descendant may override MainTableAfterOpen without setting the buttons.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(ui::CloseAction& action) {
    ui::Form::FormClose(action);
    // MainTable is not closed here; it stays open until the destructor.
    Q_Criterio_Filtro2.close();
}

bool TF_EntryGrid5::FormKeyPress(QKeyEvent* event) {
    // Enter navigation gets the key only when the base class has not handled it.
    return ui::Form::FormKeyPress(event) || enterNavigation(event, false);
}

void TF_EntryGrid5::MainTableAfterOpen() {
    Ativa_Desativa_Botoes();
}
void TF_EntryGrid5::MainTableAfterPost() {
    Ativa_Desativa_Botoes();
}
void TF_EntryGrid5::MainTableAfterDelete() {
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!NO_Insert);
    // NO_Update plays no part in these rules: B_Altera stays enabled for such a user, and
    // AlteraRegistro of the detail screen then shows the record read-only. With a record present
    // and NO_Delete set, B_Altera and B_Print are enabled and B_Exclui is not; with no records all
    // three are disabled.
    const bool hasRecord = MainTable.isActive() && !MainTable.isEmpty();
    // Buttons a descendant has hidden are never touched.
    if (!B_Altera->isHidden()) {
        B_Altera->setEnabled(hasRecord);
    }
    if (!B_Print->isHidden()) {
        B_Print->setEnabled(hasRecord);
    }
    if (!B_Exclui->isHidden()) {
        B_Exclui->setEnabled(hasRecord && !NO_Delete);
    }
    // Copied last, when the buttons have their final state, so that menu and toolbar agree.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_SairClick() {
    close();
}

void TF_EntryGrid5::B_LocalizaClick() {
    if (QWidget* w = focusWidget()) {
        w->clearFocus();  // its exit handling runs
    }
}

void TF_EntryGrid5::B_FiltroClick() {
    std::unique_ptr<TF_FiltroGlobal2> dialog(ui::Form::make<TF_FiltroGlobal2>(this));
    // Published for filterDialog() while the dialog runs. Reset is declared after the dialog and
    // so is destroyed first: the pointer is cleared before the dialog is deleted, also when an
    // exception passes.
    F_FiltroGlobal2 = dialog.get();
    struct Reset {
        TF_FiltroGlobal2*& slot;
        ~Reset() { slot = nullptr; }
    } reset{F_FiltroGlobal2};
    // The dialog starts with the criteria of its last accepted use and works on its own copy, so
    // leaving it without OK keeps the earlier ones.
    copyCriteria(Q_Criterio_Filtro2, dialog->Q_Criterio);
    dialog->Filtro(MainTable);
    if (dialog->OK) {
        copyCriteria(dialog->Q_Criterio, Q_Criterio_Filtro2);
    }
}

void TF_EntryGrid5::B_PrintClick() {
    ui::DBGrid* grid = nullptr;
    auto kind = TF_Listagem5::GridKind::Grid;
    // The first grid set wins, in this order, and its kind goes with it. With Grid null and both
    // others set, cxGridTV is printed as a TableView; with none set there is no report.
    if (Grid != nullptr) {
        grid = Grid;
    } else if (cxGridTV != nullptr) {
        grid = cxGridTV;
        kind = TF_Listagem5::GridKind::TableView;
    } else if (cxGridBandTV != nullptr) {
        grid = cxGridBandTV;
        kind = TF_Listagem5::GridKind::BandedTableView;
    }
    if (grid == nullptr) {
        return;
    }
    TF_Listagem5 report;
    report.CriaRelatorio(grid, kind);
    report.setTitle(messageText("TF_EntryGrid5", "IDS_0", "Listagem ") + caption());
    report.preview(this);
}

void TF_EntryGrid5::CliqueTitulo(ui::DBGrid* grid, int column) {
    ui::WaitCursor wait;
    if (grid == nullptr || grid->dataSet() == nullptr || column < 0 || column >= grid->columnCount()) {
        return;
    }
    const QString name = orderName(*grid, column);
    if (name.isEmpty()) {
        return;
    }
    Query& q = *grid->dataSet();
    QStringList lines = q.sql();
    // Unlike CliqueTituloCxGrid, this passes the name without a direction.
    setOrdering(lines, name);
    reopenWith(q, lines);
}

void TF_EntryGrid5::CliqueTituloCxGrid(const QString& viewName, int column) {
    ui::WaitCursor wait;
    // The search covers nested children by object name and gives null when none matches, which the
    // next test catches.
    auto* grid = findChild<ui::DBGrid*>(viewName);
    if (grid == nullptr || grid->dataSet() == nullptr || column < 0 || column >= grid->columnCount()) {
        return;
    }
    QHeaderView* header = grid->view()->horizontalHeader();
    // The header's sort indicator is the memory of the last direction. If column 2 shows
    // ascending, a click on it gives DESC; a click on column 4 finds another section marked and
    // gives ASC.
    const bool ascending = header->isSortIndicatorShown() && header->sortIndicatorSection() == column &&
                           header->sortIndicatorOrder() == Qt::AscendingOrder;
    const QString direction = ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    const QString name = orderName(*grid, column);
    if (name.isEmpty()) {
        return;
    }
    Query& q = *grid->dataSet();
    QStringList lines = q.sql();
    setOrdering(lines, name + QLatin1Char(' ') + direction);
    reopenWith(q, lines);
    // Set after the reopen, so a query that fails with an exception leaves the indicator as it
    // was, still describing the previous order.
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TF_EntryGrid5::keyPressEvent(QKeyEvent* event) {
    // Accepting the event also stops Qt from passing the key on to a parent widget. Esc with a
    // modifier goes the normal way.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    ui::Form::keyPressEvent(event);
}

}  // namespace velta::forms
