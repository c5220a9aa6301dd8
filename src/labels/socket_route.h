#pragma once
// The socket:// route: raw TCP to a network label printer (port 9100 unless given), with the
// printer's host status asked on the same connection before the program leaves and after it
// (printer_status.h). Internal to the label engine; the routes registry (printer_routes.h) and
// the printers screen reach it.

#include "labels/printer_status.h"

#include <QByteArray>
#include <QString>

namespace velta::labels {

// Sends the bytes. With the status query on (the default): nothing is sent when the printer
// reports a condition, does not answer within the bound or answers with something that is not a
// status; such a refusal raises PortFailure with the condition's operator sentence, records the
// status (recordPrinterStatus), logs it and notes it for the label thread (noteStatusRefusal).
// After every byte has left it never fails: it asks until the printer confirms it printed
// everything (within the copies' bound) or notes the send as sent, not confirmed
// (noteSentNotConfirmed) with the printer's condition, and returns.
// connectTimeoutMs bounds the connection and each write, as for every route.
void sendSocket(const QString& port, const QByteArray& bytes, int connectTimeoutMs);

// Asks the printer of a socket:// port for its status on a connection of its own, records and
// returns it (QueryOff when the settings turn the query off for that port).
PrinterStatusEntry queryPrinterStatus(const QString& port, int connectTimeoutMs);

}  // namespace velta::labels
