/*
 * Talks to the CUPS scheduler to choose a printer, check that one exists and send it a job.
 * Operations that need the scheduler open their own HTTP connection through connect() and close it
 * on leaving, also when Failure is thrown. The one state they share is the process-wide selection,
 * guarded by selectionMutex: it starts from the default destination, and selectByFragment() can
 * replace it.
 */
#include "labels/cups_printer.h"

#include "frame/shared_routines.h"

#include <cups/cups.h>

#include <memory>
#include <mutex>
#include <optional>

namespace velta::labels::cups {

namespace {

std::mutex selectionMutex;
// No value means not asked yet; an empty string means CUPS named no default, and that answer is
// kept too.
std::optional<QString> selection;  // set at first use from the default destination

struct HttpClose {
    void operator()(http_t* h) const { httpClose(h); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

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

QString selectedOn(http_t* http) {
    std::lock_guard lock(selectionMutex);
    // Checked again under the lock, since another thread may have set the selection while this one
    // was connecting.
    if (!selection) {
        const char* def = cupsGetDefault2(http);
        selection = def ? QString::fromUtf8(def) : QString();
    }
    return *selection;
}

}  // namespace

QString selected(int timeoutMs) {
    {
        // The inner block frees the mutex before selectedOrFailure() locks it again; std::mutex is
        // not recursive.
        std::lock_guard lock(selectionMutex);
        if (selection) {
            return *selection;
        }
    }
    try {
        return selectedOrFailure(timeoutMs);
    } catch (const Failure&) {
        // The selection stays unset, so the next call tries the scheduler again.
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

bool selectByFragment(const QString& fragment, int timeoutMs) {
    Http http = connect(timeoutMs);
    // Settles the default first, so a search without a match still leaves a selection behind.
    selectedOn(http.get());
    cups_dest_t* dests = nullptr;
    int n = cupsGetDests2(http.get(), &dests);
    QString wanted = velta::frame::upperAscii(fragment);
    std::optional<QString> found;
    for (int i = 0; i < n && !found; ++i) {
        // Instances are saved option sets of a queue under the same name; only the plain queue
        // counts.
        if (dests[i].instance != nullptr) {
            continue;
        }
        QString name = QString::fromUtf8(dests[i].name);
        // Fragment "lab" matches "Label_2"; an empty fragment matches the first queue.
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

bool exists(const QString& destination, int timeoutMs) {
    if (destination.isEmpty()) {
        return false;
    }
    Http http = connect(timeoutMs);
    cups_dest_t* dest = cupsGetNamedDest(http.get(), destination.toUtf8().constData(), nullptr);
    if (dest == nullptr) {
        return false;
    }
    // The destination is a copy owned by the caller, freed as an array of one.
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
    // From here a job exists, so each failure cancels it rather than leaving it unfinished in the
    // queue. The error text is read first because the cancel request replaces CUPS's last error.
    auto fail = [&](Failure::Stage stage, int status) {
        QString why = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob2(http.get(), name.constData(), job, 0);
        throw Failure{stage, status, why};
    };
    // Raw data reaches the printer unfiltered, as printer-language labels need; text goes through
    // the CUPS filters.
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
    // IPP success codes 0 to 2 pass, including ignored or conflicting attributes; higher ones mean
    // the document was not accepted.
    if (st > IPP_STATUS_OK_CONFLICTING) {
        fail(Failure::Stage::Close, static_cast<int>(st));
    }
}

}  // namespace velta::labels::cups
