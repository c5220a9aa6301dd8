#pragma once
// Getting a label program to a printer. The port text of a request and the kind of send
// choose a printer route (printer_routes.h: GENERIC, TSPRN/PRN, socket://, the port map's
// devices and explicit paths); a port text no route serves fails with the connection message.
//
// The selected printer starts as the CUPS default destination. No wait for a printer is
// unbounded: connecting and every write wait at most the settings' printer_timeout_ms.

#include "data/errors.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace velta::labels {

// A failed send (category Printer). message() is the operator's message (the user text);
// detail() says what failed underneath (for the log) and is the technical text when present.
class PrinterError : public velta::data::Error {
  public:
    PrinterError(const QString& message, const QString& detail = {});
    QString message() const { return userText(); }
    const QString& detail() const { return detail_; }

  private:
    QString detail_;
};

using MessageSink = std::function<void(const QString& text, int fontSize, bool errorSound)>;

// Sends a template label's text: nothing when it is blank; UTF-8 plus CR LF to a port or
// the text device, the UTF-8 bytes alone on the GENERIC route. Every failure raises
// "Problemas ao abrir conexão com a porta " + port + " da impressora !".
void EnviarDadosImpressora(const QString& texto, const QString& porta);

// Raw CUPS job ("Spooler Document Name") with the bytes to the first destination whose
// name contains the fragment (compared upper-cased), else to the selected printer.
// Raises PrinterError when no destination exists or CUPS refuses the job, so that a
// label is never lost while the screen reports success.
void EnviarSpoolerRaw(const QString& fragmento, const QByteArray& dados);

// Sends a label file written in Windows-1252: its lines joined without separators, then
// CR LF, to the port. Shows its own messages through show (font size 20, error sound) and
// returns true when an error occurred.
bool EnviarArquivoPorta(const QString& caminho, const QString& porta, const MessageSink& show);

// Hands a label file unchanged to CUPS as a raw job of the named printer (blank: the
// selected printer). Shows its own messages (font size 9, error sound) and returns the
// CUPS/IPP status of the last failure, 0 on success.
int EnviarArquivoSpooler(const QString& caminho, const QString& impressora, const MessageSink& show);

// The process's selected printer (the CUPS default destination until a GENERIC send
// selects another); empty when CUPS knows none.
QString impressoraSelecionada();

}  // namespace velta::labels
