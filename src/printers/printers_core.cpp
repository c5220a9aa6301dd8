/*
 * Gathers the workstation's printer ports from the database and PORT.INI, and asks the network
 * ones for their status in parallel. listar() contacts no printer itself and attaches the last
 * status known; atualizar() takes such a list and returns a copy with fresh answers.
 */
#include "printers/printers_core.h"

#include "data/query.h"
#include "frame/settings.h"
#include "labels/printer_routes.h"
#include "labels/socket_route.h"
#include "prelabels/port_ini.h"

#include <QCoreApplication>

#include <future>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velta::printers {

QString ImpressoraEstacao::situacao() const {
    // Tested before the status, so a port that is not a network printer never reads as waiting to
    // be asked.
    if (!rede) {
        return QStringLiteral("—");
    }
    if (!status) {
        return QCoreApplication::translate("velta::printers::ImpressorasEstacao", "Não consultada");
    }
    return labels::statusName(*status);
}

ImpressorasEstacao::ImpressorasEstacao(data::Database& db, QString estacao, QString portIni)
    : db_(db), estacao_(std::move(estacao)), portIni_(std::move(portIni)) {}

QList<ImpressoraEstacao> ImpressorasEstacao::listar() {
    QList<ImpressoraEstacao> lista;
    auto acrescentar = [&](const QString& nome, const QString& porta) {
        if (porta.trimmed().isEmpty()) {
            return;
        }
        // The first name wins: a port used by a station and by PORT.INI appears once, under the
        // station's name. The comparison is exact, so a difference in letter case makes two
        // entries.
        for (const ImpressoraEstacao& i : lista) {
            if (i.porta == porta) {
                return;
            }
        }
        ImpressoraEstacao i;
        i.nome = nome;
        i.porta = porta;
        // A port that no route serves is still listed, with an empty route name and rede false.
        const labels::PrinterRoute* r = labels::printerRouteFor(porta, labels::SendKind::Text);
        i.rota = r ? r->name : QString();
        i.rede = i.rota == QLatin1String("socket");
        if (i.rede) {
            i.status = labels::lastPrinterStatus(porta);
        }
        lista.push_back(i);
    };
    data::withQuery(
        db_,
        QStringLiteral("select /*PRG#7320*/ nome_alias, porta_impressora from velta_pcp.parametro_balanca "
                       "where estacao = :estacao and porta_impressora is not null "
                       "order by codigo_empresa, nome_alias, id_parametro_balanca"),
        {{QStringLiteral("estacao"), data::Variant(estacao_), data::ParamType::Text}}, [&](data::Query& q) {
            for (q.first(); !q.eof(); q.next()) {
                acrescentar(q.field(0).asString(), q.field(1).asString().trimmed());
            }
        });
    try {
        bool existe = false;
        const QString porta = prelabels::readPortIni(portIni_, &existe);
        if (existe) {
            acrescentar(QStringLiteral("PORT.INI"), porta);
        }
    } catch (const std::runtime_error&) {
        // an unreadable PORT.INI names no printer here; the pre-label screen reports it
    }
    return lista;
}

QList<ImpressoraEstacao> ImpressorasEstacao::atualizar(const QList<ImpressoraEstacao>& impressoras) {
    const int conexaoMs = frame::Settings::shared().printerTimeoutMs();
    QList<ImpressoraEstacao> lista = impressoras;
    std::vector<std::pair<int, std::future<labels::PrinterStatusEntry>>> perguntas;
    for (int i = 0; i < lista.size(); ++i) {
        if (lista[i].rede) {
            // Without the async policy the library could defer the queries and run them one after
            // another in get(). In parallel, three printers taking 2 seconds each need about 2
            // seconds, not 6. Each task holds its own copy of the port, so it never touches lista.
            perguntas.emplace_back(i, std::async(std::launch::async, [porta = lista[i].porta, conexaoMs] {
                                       return labels::queryPrinterStatus(porta, conexaoMs);
                                   }));
        }
    }
    for (auto& [i, resposta] : perguntas) {
        // get() waits for the answer and rethrows an exception raised in the task, in which case
        // no list is returned.
        lista[i].status = resposta.get();
    }
    return lista;
}

}  // namespace velta::printers
