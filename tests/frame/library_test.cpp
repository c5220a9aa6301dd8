// The library's life with its host: a second DBSync closes the queries of "Data_Base", and LibExit
// while a label thread prints stops it and hands the host its connection back.

#include "data/query.h"
#include "fake_printer.h"
#include "frame/data_module.h"
#include "frame_fixture.h"
#include "labels/etiqueta.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/label_runtime.h"
#include "root/exports.h"
#include "support/event_wait.h"
#include "support/settings_file.h"

#include <chrono>

namespace velta::test {
namespace {

// The library with every layer registered, as its entry points start it.
class LibraryTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        velta::registerLayers();
    }
};

TEST_F(LibraryTest, SecondDBSyncClosesTheQueriesOpenOnDataBase) {
    sync();
    velta::data::Query lista(QStringLiteral("data_base"));
    lista.setSql(QStringLiteral("select codigo_empresa from velta_fis.empresa"));
    lista.open();
    int closed = 0;
    lista.afterClose = [&](velta::data::Query&) { ++closed; };

    sync();
    EXPECT_FALSE(lista.isActive());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(velta::frame::DataModule_Library->Database1.openDataSetCount(), 0);
    // The component is attached again: the query reopens on the host's connection.
    lista.open();
    EXPECT_FALSE(lista.isEmpty());
}

TEST_F(LibraryTest, LibExitDuringARunOfTwentyLabelsStopsItAndKeepsTheHostConnection) {
    const velta::test::SettingsFile settings("[labels]\nconfirmation_pause_ms=0\nprinter_timeout_ms=2000\n");
    velta::tools::FakePrinter printer;
    printer.start();
    // A layout whose every label takes a while, so the run is still going when LibExit comes.
    db.exec(
        "insert into velta_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql, "
        "layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi) values (950, 'lenta', 1, 1, "
        "'select :NUMERO_CAIXA as \"CX\", pg_sleep(0.05) as \"S\"', '<<CX>>', '<<CX>>', 'x')");
    sync();

    velta::labels::TEtiqueta e;
    e.imprimeTesteira = true;
    e.portaImpressora = QStringLiteral("socket://127.0.0.1:%1").arg(printer.port());
    e.idLayoutImpressao = 950;
    e.idIdioma = 1;
    e.codigoEmpresa = 1;
    e.numeroCaixa = QStringLiteral("ISENTO");
    e.qtdEtiquetas = 20;
    velta::labels::TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(serveEventsUntil([&] { return printer.connectionCount() >= 2; }));

    velta::frame::LibExit();
    EXPECT_EQ(velta::labels::runningLabelThreads(), 0);
    // Every label thread has ended, so every connection it made is closed; the printer's own
    // thread may still be behind in counting them (under load it was: a connection counted after
    // LibExit looked like a label printed after it), so the count is taken once it has caught up.
    const std::size_t printed = printer.settledConnectionCount();
    EXPECT_LT(printed, 20u);
    EXPECT_FALSE(printer.waitForConnections(printed + 1, std::chrono::milliseconds(300)));
    EXPECT_TRUE(script->records.empty());  // stopped quietly, no message
    // The host's connection: open, outside any transaction, usable.
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    EXPECT_EQ(PQtransactionStatus(host), PQTRANS_IDLE);
    EXPECT_EQ(scalarOn(host, "select count(*) from velta_ven.layout_exp where id_layout_exp = 950"), "1");

    printer.stop();
}

}  // namespace
}  // namespace velta::test
