// A screen open while the database server restarts (a fast shutdown cuts every session): the
// next action works on the host's same connection, set up as the host handed it over. Restarts
// its cluster (pg_restart, the test run's second one).

#include "forms_fixture.h"
#include "frame/f_erro.h"
#include "ui/exception_handler.h"

#include <libpq-fe.h>

#include <QPlainTextEdit>

#include <chrono>
#include <thread>

namespace velta::test {
namespace {

using namespace std::chrono_literals;

TEST_F(FormsTest, AfterAServerRestartTheNextActionWorksInTheSameSession) {
    sync(
        "select velta.pkg_velta__set_empresa(3);"
        "insert into velta.velta_session (name, c_value) values ('LINHA_DO_HOST', 'mantida')");
    ItemBrowse screen;
    show(&screen);
    const int valor = screen.grid->model()->columnOfField(QStringLiteral("valor"));
    const int nome = screen.grid->model()->columnOfField(QStringLiteral("nome"));
    const std::string empresa = scalarOn(host, "select velta.pkg_velta__get_empresa()");
    ASSERT_EQ(empresa, "3");
    PGconn* const handle = host;

    // The server restarts while the screen sits open: the next refresh simply works.
    restartTestCluster(0);
    script->records.clear();
    screen.CliqueTitulo(screen.grid, valor);
    EXPECT_TRUE(script->records.empty());
    EXPECT_EQ(texts(screen.MainTable, "id"), (std::vector<QString>{"2", "1", "3", "4"}));
    // The host's pointer is the same, usable, and its session is the one it handed over.
    ASSERT_EQ(PQstatus(handle), CONNECTION_OK);
    EXPECT_EQ(scalarOn(handle, "select velta.pkg_velta__get_empresa()"), empresa);
    EXPECT_EQ(scalarOn(handle, "select velta.pkg_velta__get_programa()"), "T_FORMS");
    EXPECT_EQ(scalarOn(handle, "select c_value from velta.velta_session where name = 'LINHA_DO_HOST'"),
              "mantida");

    // A restart in the middle of an action: that action fails with one clear message, the next works.
    QString shown;
    script->onModal = [&](QWidget* w, DialogRecord&) {
        if (auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))) {
            shown = memo->toPlainText();
        }
        return int(QDialog::Accepted);
    };
    script->records.clear();
    std::thread restart([] {
        std::this_thread::sleep_for(300ms);
        restartTestCluster(0);
    });
    velta::ui::guarded(
        [&] { velta::data::executeSql(QStringLiteral("Data_Base"), QStringLiteral("select pg_sleep(5)")); });
    restart.join();
    EXPECT_EQ(script->ofKind(DialogRecord::Kind::Modal).size(), 1u);
    EXPECT_TRUE(shown.contains(QStringLiteral("banco de dados")) ||
                shown.contains(QStringLiteral("no connection")))
        << shown.toStdString();
    script->onModal = nullptr;
    script->records.clear();
    screen.CliqueTitulo(screen.grid, nome);
    EXPECT_TRUE(script->records.empty());
    EXPECT_EQ(texts(screen.MainTable, "id"), (std::vector<QString>{"1", "2", "3", "4"}));
    EXPECT_EQ(scalarOn(handle, "select velta.pkg_velta__get_programa()"), "T_FORMS");
}

}  // namespace
}  // namespace velta::test
