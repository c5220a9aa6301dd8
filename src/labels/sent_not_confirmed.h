#pragma once
// "Sent, not confirmed": a label whose program left for the printer, every byte of it, while the
// printer (or the spooler) did not confirm that the label came out: its status stopped
// answering, it reports a condition (paused, out of paper...) with the format in its buffer, or
// the wait for the copies passed. Such a printer holds the program and prints it when the
// operator clears the condition, so the label is never counted "not printed": its box and its
// rows stay, nothing is compensated, and the operator is told which numbers to check on which
// printer. A label is "not printed" only when nothing of it left, or when the engine itself made
// that true; only then is it compensated.
//
// A route that has sent every byte without a confirmation notes it on the sending thread and
// returns as from a send that worked; the label engine's print stage takes the notes of its
// label after the send and reports them (LabelOutcome::notConfirmed for a caller that reports a
// whole print command, an operator message otherwise), and the run ends before the next label.

#include <QList>
#include <QString>
#include <QStringList>

namespace velta::labels {

struct SentNotConfirmed {
    QString port;    // the printer as the request names it
    QString reason;  // the operator's sentence ("A impressora está em pausa.")
    QString detail;  // what the printer answered, for the log and the technical text
};

// Sending thread: every byte of a program left and the printer did not confirm it.
void noteSentNotConfirmed(const SentNotConfirmed& send);
// This thread's notes since its last take, in the order of the sends; they are cleared.
QList<SentNotConfirmed> takeSentNotConfirmed();

// The operator's message for labels sent, not confirmed, in the active language: which numbers
// (none: "a etiqueta"), on which printer, why, and that they are to be checked before they are
// printed again.
QString sentNotConfirmedMessage(const QStringList& numbers, const QString& port, const QString& reason);
// The same with the numbers already written out ("101-103, 105 (4)") and how many they are.
QString sentNotConfirmedMessage(const QString& numbers, int count, const QString& port,
                                const QString& reason);

}  // namespace velta::labels
