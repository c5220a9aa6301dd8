/*
 * Sends label bytes to a CUPS queue as a one-document job, follows that job until it can be
 * judged, and keeps the printer choice the whole process shares. Each operation that needs the
 * scheduler opens its own connection, which closes when the operation returns or throws. The
 * choice is filled from the default destination on first need and can then be replaced by a name
 * search. Sending does not read it: the caller passes the destination. Errors travel as Failure,
 * while a job that merely waits in the spooler is noted and counts as sent.
 */
#include "labels/cups_printer.h"

#include "frame/shared_routines.h"
#include "labels/printer_status.h"
#include "labels/sent_not_confirmed.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <QtDebug>

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace velta::labels::cups {

namespace {

// Guards selection. It is not recursive, so a function holding it must let go before calling
// another that locks it.
std::mutex selectionMutex;
std::optional<QString> selection;  // set at first use from the default destination

struct HttpClose {
    void operator()(http_t* h) const { httpClose(h); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

// Throws Failure when no connection can be made, so callers never get a null handle. The same
// bound serves connecting, in milliseconds, and later silence, in seconds: 2500 becomes 2.5.
Http connect(int timeoutMs) {
    http_t* h =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutMs, nullptr);
    if (h == nullptr) {
        throw Failure{Failure::Stage::Open, static_cast<int>(cupsLastError()),
                      QStringLiteral("CUPS scheduler %1 not reachable").arg(QString::fromUtf8(cupsServer()))};
    }
    // A scheduler that stops answering ends the wait instead of holding the label thread.
    httpSetTimeout(h, timeoutMs / 1000.0, nullptr, nullptr);
    return Http(h);
}

// Holds the lock across the CUPS query, so two first callers cannot both set the default. The name
// is copied because CUPS owns the returned text. With no default an empty name is stored, and it
// counts as set: the question is not asked again.
QString selectedOn(http_t* http) {
    std::lock_guard lock(selectionMutex);
    if (!selection) {
        const char* def = cupsGetDefault2(http);
        selection = def ? QString::fromUtf8(def) : QString();
    }
    return *selection;
}

// Frees replies only; cupsDoRequest itself frees the request it is given.
struct IppFree {
    void operator()(ipp_t* p) const { ippDelete(p); }
};
using Ipp = std::unique_ptr<ipp_t, IppFree>;

// The context must equal the one in the QT_TRANSLATE_NOOP marks at the call sites, or the
// extracted texts are not found.
QString tr(const char* text) {
    return QCoreApplication::translate("velta::labels::LabelContext", text);
}

// IPP_TAG_ZERO accepts any value type, so keywords and free text are both read. Several values are
// joined with commas; a missing attribute gives an empty string.
QString textoDe(ipp_t* r, const char* nome) {
    ipp_attribute_t* a = ippFindAttribute(r, nome, IPP_TAG_ZERO);
    QStringList v;
    for (int i = 0; a != nullptr && i < ippGetCount(a); ++i) {
        if (const char* t = ippGetString(a, i, nullptr)) {
            v << QString::fromUtf8(t);
        }
    }
    return v.join(QStringLiteral(", "));
}

// A missing attribute gives 0, which is no valid IPP job or printer state, so it matches no case
// in acompanhar.
int inteiroDe(ipp_t* r, const char* nome) {
    ipp_attribute_t* a = ippFindAttribute(r, nome, IPP_TAG_ENUM);
    return a != nullptr ? ippGetInteger(a, 0) : 0;
}

// What the scheduler says of a job and of its queue.
struct EstadoTrabalho {
    int job = 0;         // ipp_jstate_t; 0 when the scheduler did not answer
    QString motivosJob;  // job-state-reasons
    int fila = 0;        // ipp_pstate_t
    QString mensagemFila;
    QString motivosFila;
};

// Asks twice because a job's state does not tell that its queue is stopped. Each half stands
// alone: if one gets no answer, its fields keep 0 and empty text while the other is still filled.
EstadoTrabalho perguntar(http_t* http, const QByteArray& fila, int job) {
    EstadoTrabalho e;
    char uri[HTTP_MAX_URI];
    {
        ipp_t* req = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d",
                         job);
        ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
        ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        static const char* const atributos[] = {"job-state", "job-state-reasons"};
        ippAddStrings(req, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, atributos);
        Ipp r(cupsDoRequest(http, req, "/"));
        if (r) {
            e.job = inteiroDe(r.get(), "job-state");
            e.motivosJob = textoDe(r.get(), "job-state-reasons");
        }
    }
    {
        ipp_t* req = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                         fila.constData());
        ippAddString(req, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        static const char* const atributos[] = {"printer-state", "printer-state-message",
                                                "printer-state-reasons"};
        ippAddStrings(req, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, atributos);
        Ipp r(cupsDoRequest(http, req, "/"));
        if (r) {
            e.fila = inteiroDe(r.get(), "printer-state");
            e.mensagemFila = textoDe(r.get(), "printer-state-message");
            e.motivosFila = textoDe(r.get(), "printer-state-reasons");
        }
    }
    return e;
}

// The last two texts are filled in by one arg call, so a percent mark in the queue's reasons is
// not taken for a placeholder.
QString detalhe(const QString& fila, int job, const EstadoTrabalho& e) {
    return QStringLiteral("CUPS job %1 on %2: job-state %3 (%4), printer-state %5 (%6): %7")
        .arg(job)
        .arg(fila)
        .arg(e.job)
        .arg(e.motivosJob)
        .arg(e.fila)
        .arg(e.motivosFila, e.mensagemFila);
}

// Follows the job the scheduler took, for a bounded time: completed, the label printed (the
// send returns); canceled or aborted, it never will (Failure); held, stopped or on a stopped
// (disabled) queue, or still pending when the bound passes, it waits in the spooler and prints
// when the queue goes on: sent, not confirmed, with the queue's reason (the send returns).
void acompanhar(http_t* http, const QString& destino, int job, const QByteArray& bytes) {
    const StatusCheckSettings limites = statusCheckSettings(destino);
    // With a timeout of 5000 ms and 2000 ms per copy, 3 copies wait 11000 ms, while 100 copies
    // would give 205000 and are cut to 60000. The 64-bit product keeps a large copy count from
    // overflowing before the cap.
    const auto prazo =
        std::chrono::steady_clock::now() +
        std::chrono::milliseconds(std::min<qint64>(
            60000, limites.timeoutMs + static_cast<qint64>(labelCopies(bytes)) * limites.perCopyMs));
    const QByteArray fila = destino.toUtf8();
    for (;;) {
        const EstadoTrabalho e = perguntar(http, fila, job);
        const QString numero = QString::number(job);
        QString motivo;
        // Tested before the queue's state: a finished job is printed even if its queue has stopped
        // since.
        if (e.job == IPP_JSTATE_COMPLETED) {
            return;
        }
        if (e.job == IPP_JSTATE_CANCELED || e.job == IPP_JSTATE_ABORTED) {
            throw Failure{Failure::Stage::Close, static_cast<int>(IPP_STATUS_ERROR_INTERNAL),
                          detalhe(destino, job, e)};
        }
        if (e.job == IPP_JSTATE_HELD) {
            motivo =
                tr(QT_TRANSLATE_NOOP("velta::labels::LabelContext", "O trabalho %1 está retido na fila %2."))
                    .arg(numero, destino);
        } else if (e.job == IPP_JSTATE_STOPPED || e.fila == IPP_PSTATE_STOPPED) {
            // The queue's message is preferred; the reason keywords stand in when it is empty.
            const QString porque = e.mensagemFila.isEmpty() ? e.motivosFila : e.mensagemFila;
            motivo = tr(QT_TRANSLATE_NOOP("velta::labels::LabelContext", "A fila %1 está parada: %2"))
                         .arg(destino, porque);
        } else if (std::chrono::steady_clock::now() >= prazo) {
            // Also reached when the scheduler gave no answer until the deadline, since state 0
            // matches no earlier case.
            motivo = tr(QT_TRANSLATE_NOOP("velta::labels::LabelContext",
                                          "O trabalho %1 ainda não saiu da fila %2."))
                         .arg(numero, destino);
            if (!e.mensagemFila.isEmpty()) {
                motivo += QStringLiteral(" (") + e.mensagemFila + u')';
            }
        }
        // An empty motive means the job is still moving within its time, so the loop sleeps and
        // asks again.
        if (!motivo.isEmpty()) {
            const QString d = detalhe(destino, job, e);
            qWarning().noquote() << "label printer: sent, not confirmed:" << d;
            noteSentNotConfirmed({destino, motivo, d});
            return;
        }
        QThread::msleep(100);
    }
}

}  // namespace

// The inner block releases the lock before selectedOrFailure takes it again. A failed connection
// leaves the choice unset, so the next call tries afresh.
QString selected(int timeoutMs) {
    {
        std::lock_guard lock(selectionMutex);
        if (selection) {
            return *selection;
        }
    }
    try {
        return selectedOrFailure(timeoutMs);
    } catch (const Failure&) {
        return {};
    }
}

QString selectedOrFailure(int timeoutMs) {
    {
        std::lock_guard lock(selectionMutex);
        if (selection) {
            return *selection;
        }
    }
    Http http = connect(timeoutMs);
    return selectedOn(http.get());
}

// Fragment "lab" matches a queue named "Label-2"; an empty fragment matches the first queue
// listed. An unreachable scheduler throws rather than returning false.
bool selectByFragment(const QString& fragment, int timeoutMs) {
    Http http = connect(timeoutMs);
    // The result is dropped on purpose: the call settles the default first, so a search without a
    // match still leaves a choice made.
    selectedOn(http.get());
    cups_dest_t* dests = nullptr;
    int n = cupsGetDests2(http.get(), &dests);
    QString wanted = velta::frame::upperAscii(fragment);
    std::optional<QString> found;
    for (int i = 0; i < n && !found; ++i) {
        // An instance is a saved set of options for a queue that has its own entry, so only plain
        // queues are compared.
        if (dests[i].instance != nullptr) {
            continue;
        }
        // Copied into a QString because cupsFreeDests releases the original before the name is
        // used.
        QString name = QString::fromUtf8(dests[i].name);
        if (velta::frame::upperAscii(name).contains(wanted)) {
            found = name;
        }
    }
    cupsFreeDests(n, dests);
    if (found) {
        std::lock_guard lock(selectionMutex);
        selection = *found;
    }
    return found.has_value();
}

// An empty name is answered without connecting. A failed connection throws Failure, so it is not
// mistaken for a missing printer.
bool exists(const QString& destination, int timeoutMs) {
    if (destination.isEmpty()) {
        return false;
    }
    Http http = connect(timeoutMs);
    cups_dest_t* dest = cupsGetNamedDest(http.get(), destination.toUtf8().constData(), nullptr);
    if (dest == nullptr) {
        return false;
    }
    cupsFreeDests(1, dest);
    return true;
}

void print(const QString& destination, const QByteArray& bytes, bool text, int timeoutMs) {
    if (destination.isEmpty()) {
        throw Failure{Failure::Stage::Open, static_cast<int>(IPP_STATUS_ERROR_NOT_FOUND),
                      QStringLiteral("no CUPS destination (no printer selected and no default)")};
    }
    Http http = connect(timeoutMs);
    QByteArray name = destination.toUtf8();
    const char* title = "Spooler Document Name";
    int job = cupsCreateJob(http.get(), name.constData(), title, 0, nullptr);
    if (job == 0) {
        throw Failure{Failure::Stage::Open, static_cast<int>(cupsLastError()),
                      QString::fromUtf8(cupsLastErrorString())};
    }
    // Always throws. The error text is read before the cancel, which would overwrite CUPS's last
    // error; the cancel keeps a partly sent job from staying in the queue.
    auto fail = [&](Failure::Stage stage, int status) {
        QString why = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob2(http.get(), name.constData(), job, 0);
        throw Failure{stage, status, why};
    };
    // Raw format hands the bytes to the printer unfiltered, as a label program needs; text goes
    // through the CUPS filters.
    const char* format = text ? CUPS_FORMAT_TEXT : CUPS_FORMAT_RAW;
    http_status_t hs = cupsStartDocument(http.get(), name.constData(), job, title, format, 1);
    if (hs != HTTP_STATUS_CONTINUE) {
        fail(Failure::Stage::Write, static_cast<int>(hs));
    }
    hs = cupsWriteRequestData(http.get(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (hs != HTTP_STATUS_CONTINUE) {
        fail(Failure::Stage::Write, static_cast<int>(hs));
    }
    ipp_status_t st = cupsFinishDocument(http.get(), name.constData());
    // Statuses 0 to 2 are accepted as success; anything higher cancels the job.
    if (st > IPP_STATUS_OK_CONFLICTING) {
        fail(Failure::Stage::Close, static_cast<int>(st));
    }
    // From here the spooler has the whole document, so a failure means the job was canceled or
    // aborted there, and no cancel is sent.
    acompanhar(http.get(), destination, job, bytes);
}

}  // namespace velta::labels::cups
