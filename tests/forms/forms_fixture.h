/*
 * Test screens and a fixture that share one small table. SetUp creates public.t_item with four
 * rows and a permission row for the session user. ItemBrowse supplies the query, its update
 * statements and the data source, and ItemDetail binds its editors and grid to that same source,
 * so it must be given a live ItemBrowse and works on the browse's current data, not a copy. Tests
 * then show a screen, change the permission row, and read results back as field texts or counted
 * SQL lines.
 */
#pragma once
// Screens of the form framework over a fresh demo database, attached through the host's
// connection, with a scripted dialog service. Small test screens built on the templates
// show a table of items made for the tests.

#include "forms/detail_grid5.h"
#include "forms/entry_grid5.h"
#include "forms/lookup_dialogs.h"
#include "frame/frame_fixture.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"
#include "ui/exception_handler.h"

#include <QApplication>
#include <QToolButton>
#include <QVBoxLayout>

namespace velta::test {

// A browse screen of the test items.
class ItemBrowse : public velta::forms::TF_EntryGrid5 {
  public:
    ItemBrowse() {
        setWindowTitle(QStringLiteral("Itens"));
        MainTable.setSql(QStringList{QStringLiteral("select /*PRG#9999*/ * from ("),
                                     QStringLiteral("select id, nome, valor, data, ativo from public.t_item"),
                                     QStringLiteral(") t")});
        UPD_MainTable.insertSql = {QStringLiteral("insert into public.t_item (id, nome, valor, data, ativo)"),
                                   QStringLiteral("values (:id, :nome, :valor, :data, :ativo)")};
        // Finds the row by the id it had before the edit and leaves id out of the set list, so a
        // changed id is never stored.
        UPD_MainTable.modifySql = {QStringLiteral("update public.t_item set nome = :nome, valor = :valor,"),
                                   QStringLiteral("       data = :data, ativo = :ativo where id = :OLD_id")};
        UPD_MainTable.deleteSql = {QStringLiteral("delete from public.t_item where id = :OLD_id")};
        grid = new velta::ui::DBGrid(this, &DS_MainTable);
        grid->setObjectName(QStringLiteral("cxGridTV"));
        Body->addWidget(grid);
        // An exception must not travel through Qt's signal delivery, so the handler runs inside
        // guarded().
        connect(grid, &velta::ui::DBGrid::titleClicked, this,
                [this](int c) { velta::ui::guarded([&] { CliqueTitulo(grid, c); }); });
    }
    velta::ui::DBGrid* grid;
};

// A detail screen of one item: the name has an exit validation (no "X"), an inner grid.
class ItemDetail : public velta::forms::TF_DetailGrid5 {
  public:
    explicit ItemDetail(ItemBrowse* owner) : velta::forms::TF_DetailGrid5(owner) {
        nome = new velta::ui::DBEdit(this);
        nome->setObjectName(QStringLiteral("nome"));
        nome->bind(&owner->DS_MainTable, QStringLiteral("nome"));
        // Counts before checking, so refused exits count too: leaving with "X" and then with "Y"
        // gives 2. Only the exact text "X" is refused; "x" or "X1" passes.
        nome->setExitHandler([this](QWidget*) {
            ++exitRuns;
            if (nome->text() == QLatin1String("X")) {
                velta::ui::messageBox(this, QStringLiteral("Atenção"), QStringLiteral("Nome inválido"),
                                      velta::ui::MsgIcon::Warning);
                // The handler returns nothing, so an exception is its way to refuse the exit.
                throw velta::data::SilentAbort();
            }
        });
        valor = new velta::ui::DBEdit(this);
        valor->setObjectName(QStringLiteral("valor"));
        valor->bind(&owner->DS_MainTable, QStringLiteral("valor"));
        inner = new velta::ui::DBGrid(this, &owner->DS_MainTable);
        inner->setObjectName(QStringLiteral("inner"));
        Body->addWidget(nome);
        Body->addWidget(valor);
        Body->addWidget(inner);
        setActiveControl(nome);
        // The owner's insert defaults.
        owner->MainTable.onNewRecord = [](velta::data::Query& q) {
            // Over the four seeded rows this gives 4 + 100 = 104; on an empty table, coalesce
            // makes it 100. Only stored rows count, so a second new record started before the
            // first is saved gets the same id.
            q.fieldByName(QStringLiteral("id"))
                .setValue(velta::data::Variant(
                    velta::data::queryValue(
                        *q.database(), QStringLiteral("select coalesce(max(id), 0) + 100 from public.t_item"))
                        .toInt()));
            // nome gets no default although the table declares it not null, so a test must fill it
            // before saving.
            q.fieldByName(QStringLiteral("ativo")).setValue(velta::data::Variant(1));
        };
    }
    velta::ui::DBEdit* nome;
    velta::ui::DBEdit* valor;
    velta::ui::DBGrid* inner;
    int exitRuns = 0;
};

class FormsTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        velta::forms::registerScreens();
        // Needs the host connection from the base SetUp and a database without t_item. id, nome
        // and data rise together but valor does not, so ordering by valor gives ids 2, 1, 3, 4.
        execOn(host,
               "create table public.t_item (id integer primary key, nome varchar(40) not null,"
               " valor numeric, data timestamp(0), ativo integer);"
               "insert into public.t_item values"
               " (1, 'Alcatra', 10.5, '2024-03-01', 1), (2, 'Bisteca', 7, '2024-03-02', 1),"
               " (3, 'Costela D''Ávila', 12, '2024-03-03', 0), (4, 'Picanha', 55.9, '2024-03-04', 1);"
               "insert into velta.permissao_programa values (session_user, 'T_FORMS', 0, 0, 0);"
               "select velta.pkg_velta__set_programa('T_FORMS')");
        sync();
    }

    // The arguments are prohibitions: (0, 1, 0) sets no_update alone. It updates the row SetUp
    // inserted and does not itself notify an open screen.
    void permissions(int noInsert, int noUpdate, int noDelete) {
        execOn(host, "update velta.permissao_programa set no_insert = " + std::to_string(noInsert) +
                         ", no_update = " + std::to_string(noUpdate) + ", no_delete = " +
                         std::to_string(noDelete) + " where usuario = session_user and programa = 'T_FORMS'");
    }

    // Shows a browse screen non-modally (its FormShow runs) and lets it settle.
    void show(QWidget* w) {
        w->show();
        QApplication::processEvents();
    }

    std::vector<QString> texts(velta::data::Query& q, const char* field) {
        std::vector<QString> out;
        const int fi = q.fieldByName(QString::fromLatin1(field)).index();
        for (int r = 0; r < q.recordCount(); ++r) {
            out.push_back(q.valueAt(r, fi).toString());
        }
        return out;
    }
};

// Lines holding a marker, or (for a clause such as "ORDER BY ") lines beginning with it.
inline int countLines(const QStringList& lines, const QString& fragment) {
    const bool marker = fragment.startsWith(QLatin1String("/*"));
    int n = 0;
    for (const QString& l : lines) {
        n += (marker ? l.contains(fragment) : l.startsWith(fragment)) ? 1 : 0;
    }
    return n;
}

}  // namespace velta::test
