// Label threads while the database is away: they wait for it (the settings' reconnect time) and
// then print, instead of failing their labels. Restarts the test run's cluster: runs alone.

#include "frame/settings.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/label_runtime.h"
#include "labels_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <thread>

namespace velta::labels::test {
namespace {

using namespace std::chrono_literals;

TEST_F(LabelsTest, LabelThreadsWaitForTheDatabaseThroughAnOutageAndThenPrint) {
    // A pause after each label leaves the request idle while the server goes away; the reconnect
    // time is the default (30 s).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velta_pcp.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[labels]\nconfirmation_pause_ms=1500\nprinter_timeout_ms=2000\n");
    }
    const std::string previous = std::getenv("VELTA_PCP_SETTINGS");
    ::setenv("VELTA_PCP_SETTINGS", path.toLocal8Bit().constData(), 1);
    velta::frame::Settings::reload();
    ASSERT_EQ(velta::frame::Settings::shared().reconnectTimeoutMs(), 30000);

    const int id =
        addLayout(R"(select :NUMERO_CAIXA as "CX", velta.pkg_velta__get_empresa() as "E")", "<<CX>>:<<E>>");
    TEtiqueta e = pedido(id);
    e.qtdEtiquetas = 3;
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_TRUE(waitUntil([&] { return printer.connectionCount() >= 1; }));
    // The first label is out; the server goes away for four seconds during the pause.
    std::thread outage([] { velta::test::restartTestCluster(4); });
    EXPECT_TRUE(waitUntil([] { return runningLabelThreads() == 0; }, 60s));
    outage.join();

    const auto printed = jobs(3);
    ASSERT_EQ(printed.size(), 3u);
    for (const auto& job : printed) {
        // The company of the request, set again on the re-established connection.
        EXPECT_TRUE(job.bytes.size() > 4 && job.bytes.substr(job.bytes.size() - 4) == ":1\r\n") << job.bytes;
    }
    // The last two waited for the server.
    EXPECT_GE(printed[1].opened - printed[0].opened, 3s);
    EXPECT_TRUE(messages().empty());

    ::setenv("VELTA_PCP_SETTINGS", previous.c_str(), 1);
    velta::frame::Settings::reload();
}

}  // namespace
}  // namespace velta::labels::test
