// velta-box-label: one box-creating label request of the demo plant, as a weighing station sends
// it once the box is weighed: line 1, a new box of the product with its weight and pieces, placed
// on the product's shelves, its label printed with the demo's box layout. A person sees the box
// row it made and, at the printer, the label program with the new box's number.
//
//   velta-box-label --conninfo "host=... dbname=velta" --port socket://127.0.0.1:PORT
//                   [--product 2] [--weight 12.345] [--pieces 5] [--count 1] [--layout 20]
//
// Prints each box made (its row as JSON), every message the engine showed and "printed: N of M";
// exits 1 when a label of the request was not made or printed, or a message was shown. When its
// own connection breaks and the database stays away, it still prints the messages and the count,
// and says the boxes could not be read. Only the boxes of this
// request count: boxes other workstations create meanwhile are not its own.

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "frame/settings.h"
#include "labels/etiqueta.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/label_outcome.h"
#include "labels/label_runtime.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Sends one box-creating label request of the demo plant. Prints each box made, the "
        "engine's messages and \"printed: N of M\"; when the database stays away after the run, "
        "the boxes are said unread and the rest is printed all the same (exit status 1)."));
    cli.addHelpOption();
    const QCommandLineOption conninfo(QStringLiteral("conninfo"), QStringLiteral("libpq connection string"),
                                      QStringLiteral("conninfo"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("the label printer's port"),
                                  QStringLiteral("port"));
    const QCommandLineOption product(QStringLiteral("product"), QStringLiteral("product key (default 2)"),
                                     QStringLiteral("key"), QStringLiteral("2"));
    const QCommandLineOption weight(QStringLiteral("weight"), QStringLiteral("net weight in kg"),
                                    QStringLiteral("kg"), QStringLiteral("12.345"));
    const QCommandLineOption pieces(QStringLiteral("pieces"), QStringLiteral("pieces in the box"),
                                    QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption count(QStringLiteral("count"), QStringLiteral("labels (boxes) of the request"),
                                   QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption layout(QStringLiteral("layout"), QStringLiteral("label layout (default 20)"),
                                    QStringLiteral("id"), QStringLiteral("20"));
    cli.addOptions({conninfo, port, product, weight, pieces, count, layout});
    cli.process(app);
    if (!cli.isSet(conninfo) || !cli.isSet(port)) {
        cli.showHelp(2);
    }

    int mensagens = 0;
    velta::labels::setMessageFunction([&mensagens](const QString& text, int, bool) {
        ++mensagens;
        std::printf("message: %s\n", qPrintable(QString(text).replace(u'\r', u'\n')));
    });
    try {
        velta::data::Database db(QStringLiteral("Data_Base"));
        db.open(cli.value(conninfo));
        velta::data::executeSql(db, QStringLiteral("select velta.pkg_velta__set_empresa(1)"));
        // A connection broken during the run (a restart) is re-established for the report.
        db.setReconnectWindow(velta::frame::Settings::shared().reconnectTimeoutMs());
        const double antes =
            velta::data::queryValue(db, QStringLiteral("select coalesce(max(id_lote_entrada), 0) "
                                                       "from velta_pcp.lote_entrada"))
                .toFloat();

        velta::labels::TEtiqueta e;
        // The request's own boxes are told from those of other workstations by this terminal name.
        e.nomeTerminal = QStringLiteral("velta-box-label %1").arg(QCoreApplication::applicationPid());
        e.outcome = std::make_shared<velta::labels::LabelOutcome>();
        e.imprimeTesteira = true;
        e.portaImpressora = cli.value(port);
        e.idLayoutImpressao = cli.value(layout).toDouble();
        e.idIdioma = 1;
        e.codigoEmpresa = 1;
        e.qtdEtiquetas = cli.value(count).toInt();
        e.geraLoteEntrada = true;
        e.idLinhaProducao = 1;
        e.idTabelaPcp = 1;
        e.sequencialProduto = cli.value(product).toDouble();
        e.pesoLiquido = cli.value(weight).toDouble();
        e.qtdPC = cli.value(pieces).toInt();
        const QDateTime agora = QDateTime::currentDateTime();
        e.dataProducao = velta::data::DateTime::fromQDateTime(agora);
        e.dataValidade = velta::data::DateTime::fromQDateTime(agora.addDays(60));
        e.atualizaPrateleira = true;
        e.tipoPrateleira = QStringLiteral("P");
        velta::labels::TGeraEtiquetaTesteira::CriarEtq(e, false);
        // The label thread shows its messages on this (the GUI) thread: serve it until it ends.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (velta::labels::runningLabelThreads() > 0 && std::chrono::steady_clock::now() < limite) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        velta::labels::stopAllLabelThreads();

        // The report is made of what the tool knows: the outcome the label thread kept, and the
        // boxes read back. A database that went away during the run is waited for (the reconnect
        // time) for that read; when it stays away, the rest of the report is printed all the same.
        int caixas = 0;
        bool caixasLidas = false;
        try {
            velta::data::withQuery(
                db,
                QStringLiteral(
                    "select row_to_json(l)::text as caixa from velta_pcp.lote_entrada l "
                    "where id_lote_entrada > :antes and nome_terminal = :terminal order by id_lote_entrada"),
                {{QStringLiteral("antes"), velta::data::Variant(antes), velta::data::ParamType::Float},
                 {QStringLiteral("terminal"), velta::data::Variant(e.nomeTerminal),
                  velta::data::ParamType::Text}},
                [&caixas](velta::data::Query& q) {
                    for (q.first(); !q.eof(); q.next()) {
                        ++caixas;
                        std::printf("box: %s\n", qPrintable(q.field(0).asString()));
                    }
                });
            caixasLidas = true;
        } catch (const velta::data::DatabaseError& err) {
            std::printf("boxes: not read, the database could not be reached\n");
            std::fprintf(stderr, "velta-box-label: %s\n", qPrintable(err.message()));
        }
        const QString falhas = e.outcome->failure();
        if (!falhas.isEmpty()) {
            ++mensagens;
            std::printf("message: %s\n", qPrintable(QString(falhas).replace(u'\r', u'\n')));
        }
        std::printf("printed: %d of %d\n", e.outcome->printedCount(), e.qtdEtiquetas);
        return caixasLidas && caixas == e.qtdEtiquetas && e.outcome->printedCount() == e.qtdEtiquetas &&
                       mensagens == 0
                   ? 0
                   : 1;
    } catch (const velta::data::Error& err) {
        std::fprintf(stderr, "velta-box-label: %s\n", qPrintable(err.userText()));
    }
    return 1;
}
