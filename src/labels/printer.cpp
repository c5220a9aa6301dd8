/*
 * Sends label programs to printers and turns what fails underneath into the operator's Portuguese
 * messages. EnviarDadosImpressora and EnviarArquivoPorta hand their text to the port's route;
 * EnviarSpoolerRaw and EnviarArquivoSpooler go to CUPS directly, and the GENERIC route leads back
 * into EnviarSpoolerRaw. The text and raw sends report by throwing PrinterError, while the two
 * file sends show messages through the caller's sink and answer with a result. The printer
 * time-out is read from the shared settings on each call.
 */
#include "labels/printer.h"

#include "frame/settings.h"
#include "frame/shared_routines.h"
#include "labels/cups_printer.h"
#include "labels/printer_routes.h"
#include "labels/text_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <cups/cups.h>

namespace velta::labels {

// The base class gets the message as its technical text when there is no detail, but detail_ keeps
// the empty text, so callers can still tell that none was given.
PrinterError::PrinterError(const QString& message, const QString& detail)
    : velta::data::Error(velta::data::ErrorCategory::Printer, detail.isEmpty() ? message : detail, message),
      detail_(detail) {}

namespace {

using Stage = cups::Failure::Stage;

QString connectionMessage(const QString& port) {
    return QStringLiteral("Problemas ao abrir conexão com a porta ") + port +
           QStringLiteral(" da impressora !");
}

// A send the printer's status refused: the failed send's message, then the condition.
QString withCondition(const QString& message, const PortFailure& f) {
    // The CR starts a new line in the operator's message; an empty condition leaves the message as
    // it was.
    return f.condition.isEmpty() ? message : message + QLatin1Char('\r') + f.condition;
}

}  // namespace

void EnviarSpoolerRaw(const QString& fragmento, const QByteArray& dados) {
    int timeoutMs = velta::frame::Settings::shared().printerTimeoutMs();
    try {
        // Selecting comes first because the next line prints to whatever is selected, and the
        // selection stays in force for later sends.
        cups::selectByFragment(fragmento, timeoutMs);
        cups::print(cups::selected(timeoutMs), dados, false, timeoutMs);
    } catch (const cups::Failure& f) {
        throw PrinterError(QStringLiteral("Problemas ao enviar a impressão para o spooler!"), f.text);
    }
}

void EnviarDadosImpressora(const QString& texto, const QString& porta) {
    // Tested before any routing, so a blank text raises nothing even when the port is unknown.
    if (texto.trimmed().isEmpty()) {
        return;
    }
    // Two failure types arrive here: the GENERIC route runs EnviarSpoolerRaw, which throws
    // PrinterError, while the other built-in routes throw PortFailure.
    try {
        sendThroughRoute(porta, texto, SendKind::Text, velta::frame::Settings::shared().printerTimeoutMs());
    } catch (const PrinterError& e) {
        qWarning().noquote() << "label printer" << porta << ":" << e.detail();
        // The spooler's own message gives way to the connection message; only the technical detail
        // is carried over.
        throw PrinterError(connectionMessage(porta), e.detail());
    } catch (const PortFailure& f) {
        qWarning().noquote() << "label printer" << porta << ":" << f.detail;
        throw PrinterError(withCondition(connectionMessage(porta), f), f.detail);
    }
}

bool EnviarArquivoPorta(const QString& caminho, const QString& porta, const MessageSink& show) {
    bool erro = false;
    // Every failure that is shown passes through here, so setting erro in this place keeps the
    // return value in step with the messages.
    auto report = [&](const QString& text, const QString& detail) {
        if (!detail.isEmpty()) {
            qWarning().noquote() << "label printer" << porta << ":" << detail;
        }
        erro = true;
        show(text, 20, true);
    };
    // A missing file counts as an error but shows nothing; the caller learns of it from the result
    // alone.
    if (!QFileInfo::exists(caminho)) {
        return true;
    }
    QString quoted = QStringLiteral("\"") + caminho + QStringLiteral("\"!");
    QString joined;
    {
        QFile file(caminho);
        if (!file.open(QIODevice::ReadOnly)) {
            report(QStringLiteral("Problemas ao ler o arquivo de impressão ") + quoted, file.errorString());
        } else {
            QByteArray raw = file.readAll();
            if (file.error() != QFileDevice::NoError) {
                report(QStringLiteral("Problemas ao ler o arquivo de impressão ") + quoted,
                       file.errorString());
            }
            // Line breaks are dropped with nothing in their place, so "A\r\nB" is sent as "AB";
            // the route adds the one closing CR LF. Working on the bytes before decoding is sound
            // because Windows-1252 uses one byte per character.
            raw.replace("\r", "").replace("\n", "");
            joined = fromWindows1252(raw);
        }
    }
    // An empty file, or one of line breaks only, sends nothing and is no error by itself; erro is
    // true here only when opening or reading failed above.
    if (joined.isEmpty()) {
        return erro;
    }
    try {
        sendThroughRoute(porta, joined, SendKind::LabelFile,
                         velta::frame::Settings::shared().printerTimeoutMs());
    } catch (const PortFailure& f) {
        // The stage that failed chooses the message, so the operator can tell a port that did not
        // open from a printer that stopped taking data.
        switch (f.stage) {
            case Stage::Open:
                report(withCondition(QStringLiteral("Problemas ao abrir a porta ") + porta +
                                         QStringLiteral(" da impressora !"),
                                     f),
                       f.detail);
                break;
            case Stage::Write:
                report(withCondition(QStringLiteral("Problemas ao enviar dados para a impressora !"), f),
                       f.detail);
                break;
            case Stage::Close:
                report(withCondition(QStringLiteral("Problemas ao fechar a conexão com a impressora !"), f),
                       f.detail);
                break;
        }
    } catch (const PrinterError& e) {
        // Reached through the GENERIC route, whose refused spooler job comes back as PrinterError
        // and has no stage to choose a message by.
        report(connectionMessage(porta), e.detail());
    }
    return erro;
}

int EnviarArquivoSpooler(const QString& caminho, const QString& impressora, const MessageSink& show) {
    int timeoutMs = velta::frame::Settings::shared().printerTimeoutMs();
    auto technical = [](const QString& text, int code) {
        return text + QStringLiteral("\r\rCódigo Técnico do Erro => ") + QString::number(code);
    };
    QString name = impressora;
    bool found = false;
    try {
        // Looked up inside the try because asking for the selected printer can fail in the same
        // way as the existence check below.
        if (name.isEmpty()) {
            name = cups::selectedOrFailure(timeoutMs);
        }
        found = cups::exists(name, timeoutMs);
    } catch (const cups::Failure& f) {
        // The scheduler itself could not be reached: said as such, not as a missing printer.
        qWarning().noquote() << "label spooler" << name << ":" << f.text;
        show(technical(QStringLiteral("Problemas ao adicionar a impressão na fila de Impressão!"), f.status) +
                 QStringLiteral(" (") + f.text + u')',
             9, true);
        // Zero means success to the caller, so a failure that carries status 0 is returned as 1.
        return f.status == 0 ? 1 : f.status;
    }
    if (!found) {
        show(QStringLiteral(
                 "Impressora Padrão não localizada !\rCaso não exista impressora Padrão Instale uma ou "
                 "use impressão diretamente para porta da Impressora selecionando por exemplo a porta "
                 "\"LPT1\"!"),
             9, true);
        return static_cast<int>(IPP_STATUS_ERROR_NOT_FOUND);
    }
    // Opened only once the printer is known to exist, so a missing printer is reported ahead of an
    // unreadable file.
    QFile file(caminho);
    if (!file.open(QIODevice::ReadOnly)) {
        show(technical(QStringLiteral("Problemas ao transferir dados da impressão para fila de Impressão!"),
                       static_cast<int>(IPP_STATUS_ERROR_DOCUMENT_ACCESS)),
             9, true);
        return static_cast<int>(IPP_STATUS_ERROR_DOCUMENT_ACCESS);
    }
    try {
        // The bytes go out exactly as stored; unlike EnviarArquivoPorta, nothing is decoded,
        // joined or appended.
        cups::print(name, file.readAll(), false, timeoutMs);
    } catch (const cups::Failure& f) {
        qWarning().noquote() << "label spooler" << name << ":" << f.text;
        // The stages map to the three steps of a print job: adding it to the queue, transferring
        // its data and scheduling it.
        switch (f.stage) {
            case Stage::Open:
                show(technical(QStringLiteral("Problemas ao adicionar a impressão na fila de Impressão!"),
                               f.status),
                     9, true);
                break;
            case Stage::Write:
                show(technical(
                         QStringLiteral("Problemas ao transferir dados da impressão para fila de Impressão!"),
                         f.status),
                     9, true);
                break;
            case Stage::Close:
                show(technical(QStringLiteral("Problemas ao escalonar impressão na fila de Impressão!"),
                               f.status),
                     9, true);
                break;
        }
        return f.status == 0 ? 1 : f.status;
    }
    return 0;
}

QString impressoraSelecionada() {
    return cups::selected(velta::frame::Settings::shared().printerTimeoutMs());
}

}  // namespace velta::labels
