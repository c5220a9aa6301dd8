// The workstation's printers: the core over the real database, a "PORT.INI" and two fake network
// printers, one of them out of paper; the "Impressoras" screen offscreen over the same.

#include "data/database.h"
#include "data/query.h"
#include "fake_printer.h"
#include "frame/screen_registry.h"
#include "frame/settings.h"
#include "printers/f_impressoras.h"
#include "printers/printers_core.h"
#include "printers/screens.h"
#include "support/test_database.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace velta::printers::test {
namespace {

using velta::tools::FakePrinter;

// Checks that a workstation's printer list joins its rows in parametro_balanca with the port in
// PORT.INI, and that querying the printers gives each network entry a status. Application prepares
// the settings file, environment variables and QApplication once for the whole process.
// PrintersTest then builds the database rows, two fake printers and a PORT.INI for each test. One
// test works on ImpressorasEstacao directly, the other on the screen, and both expect the same
// four entries in the same order.
class Application : public ::testing::Environment {
  public:
    void SetUp() override {
        // Kept as a member because the directory and the settings file in it are deleted with this
        // object.
        settingsDir_ = std::make_unique<QTemporaryDir>();
        const QString path = settingsDir_->filePath(QStringLiteral("velta_pcp.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // Short timeouts keep the port where nothing answers from slowing the tests.
        f.write("[labels]\nprinter_timeout_ms=1500\n[printer_status]\ntimeout_ms=500\n");
        f.close();
        ::setenv("VELTA_PCP_SETTINGS", path.toLocal8Bit().constData(), 1);
        ::setenv("ClientName", "ESTACAO_IMPRESSORAS", 1);
        // QApplication keeps references to argc and argv for its whole life, so they must outlive
        // this method.
        static int argc = 1;
        static char name[] = "printers_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        // Reloaded once the variable points to the file written above, so values read earlier do
        // not stay in force.
        velta::frame::Settings::reload();
    }
    // Destroys the application while the test program is still running, not during static
    // destruction at exit.
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QTemporaryDir> settingsDir_;
    std::unique_ptr<QApplication> app_;
};

// Registered before main runs. GoogleTest takes ownership of the object, so nothing here deletes
// it.
[[maybe_unused]] ::testing::Environment* const application =
    ::testing::AddGlobalTestEnvironment(new Application);

class PrintersTest : public velta::test::DatabaseTest {
  protected:
    void SetUp() override {
        base = std::make_unique<velta::data::Database>(QStringLiteral("Data_Base"));
        base->open(QString::fromStdString(db.conninfo()));
        // Both printers are started before the insert, because their port numbers become part of
        // its text.
        pronta.start();
        semPapel.setState(FakePrinter::State::Paused);
        semPapel.start();
        // Five rows that exercise the listing: two network printers, a local port under another
        // company, a row of another workstation, and a second name for a port already listed.
        db.exec(
            "insert into velta_pcp.parametro_balanca (codigo_empresa, estacao, nome_alias, porta_impressora) "
            "values (1, 'ESTACAO_IMPRESSORAS', 'Balança Desossa', '" +
            porta(pronta).toStdString() + "'), (1, 'ESTACAO_IMPRESSORAS', 'Balança Embalagem', '" +
            porta(semPapel).toStdString() +
            "'), (2, 'ESTACAO_IMPRESSORAS', 'Balança Industrializados', 'LPT1'), "
            "(1, 'OUTRA_ESTACAO', 'Outra', 'socket://127.0.0.1:1'), "
            "(2, 'ESTACAO_IMPRESSORAS', 'Mesma impressora', '" +
            porta(pronta).toStdString() + "')");
        portIni = dir.filePath(QStringLiteral("PORT.INI"));
        QFile f(portIni);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PORTA= socket://127.0.0.1:1\r\n");  // nothing listens there
    }
    void TearDown() override { base.reset(); }

    static QString porta(const FakePrinter& p) {
        return QStringLiteral("socket://127.0.0.1:%1").arg(p.port());
    }

    std::unique_ptr<velta::data::Database> base;
    FakePrinter pronta;
    // SetUp puts this one in the Paused state, which the tests see as "Em pausa".
    FakePrinter semPapel;
    QTemporaryDir dir;
    QString portIni;
};

TEST_F(PrintersTest, TheWorkstationsPrintersWithTheirStatus) {
    ImpressorasEstacao core(*base, QStringLiteral("ESTACAO_IMPRESSORAS"), portIni);
    const QList<ImpressoraEstacao> lista = core.listar();
    // Five rows less the other workstation's and the repeated port leave three; PORT.INI adds the
    // fourth.
    ASSERT_EQ(lista.size(), 4);  // each port once; the other workstation's left out
    EXPECT_EQ(lista[0].nome, QStringLiteral("Balança Desossa"));
    EXPECT_EQ(lista[1].nome, QStringLiteral("Balança Embalagem"));
    EXPECT_EQ(lista[2].nome, QStringLiteral("Balança Industrializados"));
    EXPECT_EQ(lista[2].rota, QStringLiteral("file"));
    EXPECT_FALSE(lista[2].rede);
    // A printer that is not on the network shows a dash, while a network one not yet asked shows
    // "Não consultada".
    EXPECT_EQ(lista[2].situacao(), QStringLiteral("—"));
    EXPECT_EQ(lista[3].nome, QStringLiteral("PORT.INI"));
    EXPECT_EQ(lista[3].situacao(), QStringLiteral("Não consultada"));

    // The refresh returns a new list in the same order, so the indexes still refer to the same
    // printers.
    const QList<ImpressoraEstacao> agora = core.atualizar(lista);
    EXPECT_EQ(agora[0].situacao(), QStringLiteral("Pronta"));
    EXPECT_EQ(agora[1].situacao(), QStringLiteral("Em pausa"));
    EXPECT_EQ(labels::statusSentence(*agora[1].status), QStringLiteral("A impressora está em pausa."));
    EXPECT_EQ(agora[3].situacao(), QStringLiteral("Sem conexão"));
    // The statuses stay known to the next listing (and to a send's refusal in the log).
    EXPECT_EQ(core.listar()[1].situacao(), QStringLiteral("Em pausa"));
    // Asking for a status must not make a printer print anything.
    EXPECT_EQ(pronta.printedFormats() + semPapel.printedFormats(), 0u);
}

TEST_F(PrintersTest, TheScreenShowsThemAndRefreshes) {
    // Has to happen before the screen is created, or the PORT.INI entry would not be found.
    QDir::setCurrent(dir.path());  // the screen reads PORT.INI of the current folder
    // createScreen finds the screen by name, so registration comes first.
    velta::printers::registerScreens();
    std::unique_ptr<QWidget> w = velta::frame::createScreen(QStringLiteral("Impressoras"), nullptr);
    auto* tela = qobject_cast<TF_Impressoras*>(w.get());
    ASSERT_NE(tela, nullptr);
    tela->show();
    QApplication::processEvents();
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Impressoras"));
    QTableWidget* grid = tela->gridImpressoras;
    ASSERT_EQ(grid->rowCount(), 4);
    // Column 3 holds the status, already filled in on opening without a click on refresh.
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("Em pausa"));
    EXPECT_EQ(grid->item(1, 3)->toolTip(), QStringLiteral("A impressora está em pausa."));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("Pronta"));

    // The state changes while the screen is open, so the click must query the printer again
    // instead of repeating the remembered status.
    semPapel.setState(FakePrinter::State::Ready);
    tela->B_Atualizar->click();
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("Pronta"));
}

}  // namespace
}  // namespace velta::printers::test
