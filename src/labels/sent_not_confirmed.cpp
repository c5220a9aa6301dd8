/*
 * Keeps, per thread, the sends a printer left unconfirmed, and words the operator's message about
 * them. Notes go into one mutex-guarded map keyed by thread id, and a take empties the calling
 * thread's entry, so noting and taking must happen on the same thread. The message functions use
 * none of that state.
 */
#include "labels/sent_not_confirmed.h"

#include <QCoreApplication>

#include <map>
#include <mutex>
#include <thread>

namespace velta::labels {

namespace {

// The notes of each sending thread. Kept here rather than in a thread_local: the plug-in is
// loaded with dlopen, where thread-local storage is allocated and freed per thread by the loader.
struct Notes {
    std::mutex mutex;
    std::map<std::thread::id, QList<SentNotConfirmed>> byThread;
};

Notes& notes() {
    static Notes* n = new Notes;  // never freed: label threads may note while statics go away
    return *n;
}

}  // namespace

void noteSentNotConfirmed(const SentNotConfirmed& send) {
    Notes& n = notes();
    std::lock_guard lock(n.mutex);
    // The first note of a thread creates its list here; later ones append, which keeps the order
    // of the sends.
    n.byThread[std::this_thread::get_id()].push_back(send);
}

QList<SentNotConfirmed> takeSentNotConfirmed() {
    Notes& n = notes();
    std::lock_guard lock(n.mutex);
    auto it = n.byThread.find(std::this_thread::get_id());
    if (it == n.byThread.end()) {
        return {};
    }
    QList<SentNotConfirmed> taken = std::move(it->second);
    // Dropping the whole entry keeps the map to threads with notes pending, and a second take
    // returns an empty list.
    n.byThread.erase(it);
    return taken;
}

QString sentNotConfirmedMessage(const QStringList& numbers, const QString& port, const QString& reason) {
    // The list size picks the wording: 101 and 102 become "101, 102" with count 2, hence the
    // plural.
    return sentNotConfirmedMessage(numbers.join(QStringLiteral(", ")), static_cast<int>(numbers.size()), port,
                                   reason);
}

QString sentNotConfirmedMessage(const QString& numbers, int count, const QString& port,
                                const QString& reason) {
    const char* const context = "velta::labels::SentNotConfirmed";
    QString text;
    if (count <= 0) {
        text = QCoreApplication::translate(
                   context,
                   "A etiqueta foi enviada à impressora %1, mas a impressora não confirmou a impressão.")
                   .arg(port);
    } else if (count == 1) {
        // Both values go in through one arg call, so a "%2" inside the numbers would not be
        // replaced by the port.
        text = QCoreApplication::translate(
                   context,
                   "A etiqueta %1 foi enviada à impressora %2, mas a impressora não confirmou a impressão.")
                   .arg(numbers, port);
    } else {
        text =
            QCoreApplication::translate(
                context,
                "As etiquetas %1 foram enviadas à impressora %2, mas a impressora não confirmou a impressão.")
                .arg(numbers, port);
    }
    if (!reason.isEmpty()) {
        text += QLatin1Char('\r') + reason;
    }
    return text + QLatin1Char('\r') +
           QCoreApplication::translate(
               context, "Verifique na impressora se a etiqueta saiu antes de imprimi-la novamente.");
}

}  // namespace velta::labels
