#pragma once
// The printers of a workstation as the "Impressoras" screen shows them (QtCore only): the ports
// of the workstation's weighing stations (velta_pcp.parametro_balanca) and the pre-label
// screens' "PORT.INI" port, each with its route and, for a network printer (socket://), its last
// status; a refresh asks every network printer at once, each within the status query's bound.

#include "labels/printer_status.h"

#include <QList>
#include <QString>

#include <optional>

namespace velta::data {
class Database;
}

namespace velta::printers {

struct ImpressoraEstacao {
    QString nome;       // the weighing station's name ("PORT.INI" for the pre-label port)
    QString porta;      // the port text as the requests name it
    QString rota;       // the route that serves it ("socket", "file", ...; empty when none)
    bool rede = false;  // a socket:// printer, whose status can be asked
    std::optional<labels::PrinterStatusEntry> status;  // the last one this process knows

    // What the screen shows in the status column: the status's short name, "Não consultada" for a
    // network printer not asked yet, "—" for other routes.
    QString situacao() const;
};

class ImpressorasEstacao {
  public:
    // estacao: the workstation name as stored (upper case); portIni: path of "PORT.INI".
    ImpressorasEstacao(data::Database& db, QString estacao, QString portIni);

    // The workstation's printers, each port once, with the statuses known now.
    QList<ImpressoraEstacao> listar();
    // Asks each network printer of the list for its status (all at once) and returns the list
    // with the answers; waits at most about one status bound plus the connection bound.
    QList<ImpressoraEstacao> atualizar(const QList<ImpressoraEstacao>& impressoras);

  private:
    data::Database& db_;
    QString estacao_;
    QString portIni_;
};

}  // namespace velta::printers
