// CUPS routes follow the job the scheduler took: a completed job is a printed label; a job that
// waits in a disabled queue or for a device that does not answer is sent, not confirmed, with
// the queue's reason, never counted printed and never taken back. Each case has a queue of its
// own on the private daemon, so the shared queues other tests print to stay as they are.

#include "labels/cups_printer.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/label_outcome.h"
#include "labels/label_runtime.h"
#include "labels_fixture.h"

#include <unistd.h>

namespace velta::labels::test {
namespace {

TEST_F(LabelsTest, CupsJobsAreFollowedUntilTheyCompleteOrAreToldSentNotConfirmed) {
    ASSERT_FALSE(cupsDir().empty());
    const int id = addLayout(R"(select :NUMERO_CAIXA as "CX")", "^XA^FD<<CX>>^FS^XZ");
    const struct Case {
        const char* nome;
        QString dispositivo;  // the queue's device
        bool desativada;      // cupsdisable with a reason
        int impressas;
        QString motivo;  // in the reason the operator reads ("" : none expected)
    } cases[] = {
        {"completed", printerPort(), false, 1, {}},
        {"disabled queue", printerPort(), true, 0, QStringLiteral("está parada: Rolo de etiquetas acabou")},
        {"device that does not answer", QStringLiteral("socket://127.0.0.1:9/?contimeout=1"), false, 0,
         QStringLiteral("Segue_")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        const QString fila = QStringLiteral("Segue_%1_%2").arg(::getpid()).arg(++n);
        ASSERT_EQ(cupsAdmin(QStringLiteral("lpadmin"),
                            {QStringLiteral("-p"), fila, QStringLiteral("-E"), QStringLiteral("-v"),
                             c.dispositivo, QStringLiteral("-m"), QStringLiteral("raw")}),
                  0);
        if (c.desativada) {
            ASSERT_EQ(cupsAdmin(QStringLiteral("cupsdisable"),
                                {QStringLiteral("-r"), QStringLiteral("Rolo de etiquetas acabou"), fila}),
                      0);
        }
        ASSERT_TRUE(cups::selectByFragment(fila, 5000));  // the text device is now this queue
        const std::string caixasAntes = scalar("select count(*) from velta_pcp.lote_entrada");
        TEtiqueta e = pedidoCaixa(id);
        e.portaImpressora = QStringLiteral("TSPRN");
        e.outcome = std::make_shared<LabelOutcome>();
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        ASSERT_TRUE(waitUntil([&] { return e.outcome->finished(); }, std::chrono::seconds(30)));
        cupsAdmin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), fila});

        EXPECT_EQ(e.outcome->printedCount(), c.impressas);
        EXPECT_EQ(e.outcome->failure(), QString());
        const QList<SentNotConfirmed> pendentes = e.outcome->notConfirmedSends();
        if (c.motivo.isEmpty()) {
            EXPECT_TRUE(pendentes.isEmpty());
        } else {
            ASSERT_EQ(pendentes.size(), 1);
            EXPECT_EQ(pendentes[0].port, fila);
            EXPECT_TRUE(pendentes[0].reason.contains(c.motivo)) << pendentes[0].reason.toStdString();
        }
        // The box stays either way: its program is in the printer or in the spooler.
        EXPECT_EQ(std::stoi(scalar("select count(*) from velta_pcp.lote_entrada")),
                  std::stoi(caixasAntes) + 1);
        EXPECT_EQ(scalar("select count(*) from velta_pcp.lote_entrada_nao_impresso"), "0");
    }
}

}  // namespace
}  // namespace velta::labels::test
