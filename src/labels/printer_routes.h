#pragma once
// Printer routes: the ways a label program reaches a printer, each a registered backend.
// The port text of the request and the kind of send choose the route: the first
// registered route that serves the pair takes it. The built-in routes, in order:
//
//   generic      "GENERIC" (any case): a raw CUPS job to the first destination whose name
//                contains the fragment ("Generic" for a text, the port text itself for a
//                label file); that destination becomes the process's selected printer
//   text device  "TSPRN" (exact), for label files also "PRN" (exact): the selected printer
//                as a text device (a text/plain CUPS job)
//   socket       socket://host[:port]: raw TCP (port 9100 unless given), the printer's status
//                asked before and after the program (socket_route.h, printer_status.h)
//   file         a name of the settings' port map (LPT1, COM1, PRN... to device files) or
//                an explicit path (one holding a '/'): the file opened for writing
//
// A port text that no route serves fails at the opening step, so the caller reports its
// connection message; nothing is written anywhere (no file of that name is created).

#include "labels/cups_printer.h"

#include <QString>

#include <functional>

namespace velta::labels {

enum class SendKind {
    Text,       // a template layout's program (EnviarDadosImpressora): UTF-8
    LabelFile,  // a record-and-field label file (EnviarArquivoPorta): Windows-1252 off the CUPS routes
};

// A failed step of a send and the real reason (errno text, CUPS status, time-out). A send the
// printer's status refused carries the condition as the operator reads it ("A impressora está
// sem papel."); the callers add it to their message.
struct PortFailure {
    cups::Failure::Stage stage;
    QString detail;
    QString condition;
};

struct PrinterRoute {
    QString name;
    // Whether the route takes this port text for this kind of send.
    std::function<bool(const QString& port, SendKind kind)> serves;
    // Sends the text, encoded and terminated as the route and the kind require. Raises
    // PortFailure (or PrinterError for a refused spooler job); waits at most timeoutMs per step.
    std::function<void(const QString& port, const QString& text, SendKind kind, int timeoutMs)> send;
};

// Adds a route; it is asked before the built-in ones (and before routes added earlier).
void registerPrinterRoute(PrinterRoute route);

// The route for the port and kind; nullptr when none serves them.
const PrinterRoute* printerRouteFor(const QString& port, SendKind kind);

// Sends through the chosen route; a port that no route serves raises PortFailure at the
// opening step.
void sendThroughRoute(const QString& port, const QString& text, SendKind kind, int timeoutMs);

}  // namespace velta::labels
