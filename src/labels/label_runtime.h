#pragma once
// What every label thread shares: the steps it has the GUI thread run, the operator
// message function, the process-wide direct-printing lock and the registry of running
// label threads that LibExit stops.

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace velta::labels {

// The frame installs its MostraMensagemPadrao here at start-up. The engine runs it on
// the GUI thread and waits until the user has closed the message.
using MessageFunction = std::function<void(const QString& text, int fontSize, bool errorSound)>;
void setMessageFunction(MessageFunction f);

// Asks every running label thread to stop between labels (and every wait for the
// direct-printing lock to give up), keeps running their GUI steps meanwhile, and
// returns when none is left; then closes the label threads' idle connections. Call it
// on the GUI thread (LibExit does).
void stopAllLabelThreads();

// Number of label threads not yet finished.
int runningLabelThreads();

namespace detail {

// Runs fn on the GUI thread and waits for it. Returns false without running it when
// `stop` was set before the GUI thread got to it (a started step always completes).
// On the GUI thread itself fn runs at once. Exceptions of fn are swallowed (and logged).
bool runOnGuiThread(const std::function<void()>& fn, const std::atomic<bool>& stop);

// Shows an operator message through the installed function, on the GUI thread.
void showMessage(const QString& text, int fontSize, bool errorSound, const std::atomic<bool>& stop);

// Sleeps up to ms, less when stop is set (stopAllLabelThreads wakes it).
void pause(int ms, const std::atomic<bool>& stop);

// The direct-printing lock: taken in the order of take(); held for a whole request. A
// release wakes only the thread of the next ticket, however many requests are queued.
class DirectPrintLock {
  public:
    using Ticket = std::uint64_t;
    static Ticket take();  // joins the queue (at hand-over, on the caller's thread)
    // Waits until the ticket is first in the queue; false (ticket withdrawn) when stop is
    // set meanwhile.
    static bool acquire(Ticket t, const std::atomic<bool>& stop);
    static void release(Ticket t);  // held or still waiting: leaves the queue
};

// Label threads register their std::thread; it is joined once it has finished (by the
// next start or by stopAllLabelThreads), so no thread outlives LibExit.
void startLabelThread(std::function<void(const std::atomic<bool>& stop)> body);

}  // namespace detail

}  // namespace velta::labels
