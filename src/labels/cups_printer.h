#pragma once
// The CUPS side of the printer routes (libcups, following CUPS_SERVER). Internal to the
// label engine.

#include <QByteArray>
#include <QString>

namespace velta::labels::cups {

// A refused or broken CUPS exchange: the step that failed and CUPS's status and text.
struct Failure {
    enum class Stage { Open, Write, Close };
    Stage stage;
    int status;  // IPP status (or HTTP status while sending the document)
    QString text;
};

// The process's selected printer; the default destination until select() picks another.
QString selected(int timeoutMs);
// The same, but a scheduler that cannot be reached throws Failure instead of answering "".
QString selectedOrFailure(int timeoutMs);
// Makes the first destination whose upper-cased name contains the upper-cased fragment
// the selected printer; false (and the selection unchanged) when none matches.
bool selectByFragment(const QString& fragment, int timeoutMs);
bool exists(const QString& destination, int timeoutMs);
// One job with one document; throws Failure. The job is then followed for a bounded time
// ([printer_status] timeout_ms plus per_copy_ms per copy the program asks for): a completed job
// returns; a canceled or aborted one throws Failure; one held, stopped, on a stopped (disabled)
// queue or still pending at the bound is noted sent, not confirmed (sent_not_confirmed.h) with
// the queue's reason, and returns.
void print(const QString& destination, const QByteArray& bytes, bool text, int timeoutMs);

}  // namespace velta::labels::cups
