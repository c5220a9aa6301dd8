// velta-api-send: runs one operation of the production API client the way the ERP's other
// programs do (the slaughter schedule of a day, the carcass weighings of a lot, the receiving of a
// purchase order), so a person can see it sent, or only logged while the line is offline.
//
//   velta-api-send --conninfo "host=... dbname=velta" (--escala dd/mm/yyyy | --pesagens LOTE
//                  | --recebimento ORDEM) [--excluir]
//
// --pesagens takes the lot's slaughter day from the lot. Prints the outcome (situation and the
// API's message); exits 1 when the operation failed.

#include "api/corvinel_api.h"
#include "data/database.h"
#include "data/query.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Runs one operation of the production API client."));
    cli.addHelpOption();
    const QCommandLineOption conninfo(QStringLiteral("conninfo"), QStringLiteral("libpq connection string"),
                                      QStringLiteral("conninfo"));
    const QCommandLineOption escala(QStringLiteral("escala"), QStringLiteral("slaughter schedule of a day"),
                                    QStringLiteral("dd/mm/yyyy"));
    const QCommandLineOption pesagens(QStringLiteral("pesagens"),
                                      QStringLiteral("carcass weighings of a lot"), QStringLiteral("lot"));
    const QCommandLineOption recebimento(QStringLiteral("recebimento"),
                                         QStringLiteral("receiving of a purchase order"),
                                         QStringLiteral("order"));
    const QCommandLineOption excluir(QStringLiteral("excluir"), QStringLiteral("withdraw instead of send"));
    cli.addOptions({conninfo, escala, pesagens, recebimento, excluir});
    cli.process(app);

    const auto op = cli.isSet(excluir) ? velta::api::tOperacao::tDelete : velta::api::tOperacao::tInsere;
    try {
        velta::data::Database db(QStringLiteral("Data_Base"));
        db.open(cli.value(conninfo));
        velta::api::tCorvinelApi api(db);
        velta::api::TResultado r;
        if (cli.isSet(escala)) {
            const QDate d = QDate::fromString(cli.value(escala), QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid()) {
                std::fprintf(stderr, "velta-api-send: not a date: %s\n", qPrintable(cli.value(escala)));
                return 2;
            }
            r = api.integrarEscalaAbate(velta::data::DateTime::fromQDate(d), op);
        } else if (cli.isSet(pesagens)) {
            const double lote = cli.value(pesagens).toDouble();
            const velta::data::Variant dia = velta::data::queryValue(
                db, QStringLiteral("select data from velta_pec.lote_abate where id_lote_abate = :id"),
                {{QStringLiteral("id"), velta::data::Variant(lote), velta::data::ParamType::Float}});
            r = api.integrarPesagensAbate(lote, dia.toDateTime(), op);
        } else if (cli.isSet(recebimento)) {
            r = api.integrarRecebimentoGado(cli.value(recebimento).toDouble(), op);
        } else {
            cli.showHelp(2);
        }
        if (r.situacaoIntegracao.isEmpty()) {
            std::printf("nothing sent or logged (the line does not use the API, or nothing to send)\n");
        } else {
            std::printf("%s: %s\n", qPrintable(r.situacaoIntegracao), qPrintable(r.mensagemRetorno));
        }
        return r.result || r.situacaoIntegracao.isEmpty() ? 0 : 1;
    } catch (const velta::api::ApiError& e) {
        std::fprintf(stderr, "velta-api-send: %s\n", qPrintable(e.userText()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velta-api-send: %s\n", e.what());
    }
    return 1;
}
