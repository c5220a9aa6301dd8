#pragma once
// The host status of a Zebra-type network printer and what it means for a label.
//
// The query "~HS" makes the printer send three framed lines, each <STX>...<ETX><CR><LF>, fields
// in decimal digits separated by commas:
//   1  aaa,b,c,dddd,eee,f,g,h,iii,j,k,l
//        b paper out, c pause, eee formats in the receive buffer, f receive buffer full,
//        h partial format in progress, j corrupt RAM (configuration lost),
//        k under temperature, l over temperature (aaa, dddd, g, iii: not used here)
//   2  mmm,n,o,p,q,r,s,t,uuuuuuuu,v,www
//        o head up (open), p ribbon out, uuuuuuuu labels remaining in the batch
//   3  xxxx,y   (not used here)
// Printers do not answer at all while out of paper or ribbon or with the head open (as their
// programming guide documents); a printer that does not answer in time is treated as one that
// cannot print. Only the fields read here are judged: the others may hold anything.
//
// Before a label leaves on a socket:// route the route asks on the connection that will carry
// it; any condition of conditions() keeps the whole program back. After the program, it asks
// again until the printer confirms it printed everything (printedAll), within a bound scaled to
// the copies the program asks for; a printer that stops answering, reports a condition or is
// still busy when the bound passes leaves the label sent, not confirmed (sent_not_confirmed.h),
// never "not printed". QtCore only; no socket here.
//
// Settings (group [printer_status] of the settings file):
//   query=on                  the query on socket:// routes (off: sent as without it)
//   socket://HOST:PORT=off    the same for one printer (the port as the requests name it;
//                             9100 when the port text gives none; a printer on 9100 may be
//                             written without it)
//   timeout_ms=2000           longest wait for one answer
//   per_copy_ms=1000          added to the wait for the printer to confirm the label, per copy

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace velta::labels {

// What keeps a printer from printing a label, as its status tells.
enum class PrinterCondition {
    PaperOut,
    RibbonOut,
    HeadOpen,
    Paused,
    BufferFull,
    CorruptMemory,
    HeadTemperature
};

struct HostStatus {
    bool paperOut = false;
    bool paused = false;
    int formatsInBuffer = 0;
    bool bufferFull = false;
    bool partialFormat = false;
    bool corruptMemory = false;
    bool underTemperature = false;
    bool overTemperature = false;
    bool headOpen = false;
    bool ribbonOut = false;
    qint64 labelsRemaining = 0;

    // The conditions that keep a label from printing, in a fixed order (empty: ready).
    QList<PrinterCondition> conditions() const;
    // Everything the printer received has printed: no format in its buffer, none half received,
    // no label left of a batch. Asked after a program, it confirms that program's labels.
    bool printedAll() const;
};

// Reads the answer to one "~HS" from the bytes as they arrive, split anywhere.
class HostStatusReader {
  public:
    enum class State { Incomplete, Complete, Malformed };

    // Takes the next bytes; bytes after the third line are ignored.
    State feed(const char* data, qsizetype size);
    State feed(const QByteArray& bytes) { return feed(bytes.constData(), bytes.size()); }
    State state() const { return state_; }
    // The status once Complete.
    const HostStatus& status() const { return status_; }
    // Why the answer is Malformed.
    const QString& problem() const { return problem_; }
    // What was received (at most a few hundred bytes), control characters written out.
    QString receivedText() const;

    static constexpr qsizetype kMaxLine = 120;  // longer than any documented line

  private:
    void malformed(const QString& why);
    void endLine();

    State state_ = State::Incomplete;
    bool inFrame_ = false;
    QList<QByteArray> lines_;
    QByteArray line_;
    QByteArray received_;
    HostStatus status_;
    QString problem_;
};

// How a printer last answered, as the printers screen and the log show it.
enum class PrinterReadiness {
    Ready,          // answered with no condition
    NotReady,       // answered with conditions
    NotAnswering,   // no answer in time
    InvalidAnswer,  // an answer that is not a status
    NotTakenIn,     // took the program but did not confirm it printed within the bound
    Unreachable,    // no connection
    QueryOff,       // the status query is off for this port
};

struct PrinterStatusEntry {
    PrinterReadiness readiness = PrinterReadiness::Ready;
    QList<PrinterCondition> conditions;
    QString raw;     // the status lines as received (control characters written out)
    QString detail;  // what failed underneath, for Unreachable
    QDateTime when;  // UTC
};

// The operator's sentence for a condition or a readiness other than NotReady, in the active
// language ("A impressora está sem papel.").
QString conditionText(PrinterCondition c);
// The sentences of an entry joined (empty for Ready and QueryOff).
QString statusSentence(const PrinterStatusEntry& e);
// The short name the printers screen shows ("Sem papel", "Não responde", "Pronta").
QString conditionName(PrinterCondition c);
QString statusName(const PrinterStatusEntry& e);
// The English name of a condition or readiness for the log.
QString logName(const PrinterStatusEntry& e);

// The copies a label program asks for: the ^PQ quantity of each format (1 without it), summed
// over its formats (^XA..^XZ); 1 for a program with no format end. Capped at 100000.
int labelCopies(const QByteArray& program);

// The printer's key in the settings and the status book: "socket://host:port" in lower case
// (9100 when the port text gives none), anything after the port dropped.
QString printerKey(const QString& port);

struct StatusCheckSettings {
    bool enabled = true;
    int timeoutMs = 2000;
    int perCopyMs = 1000;
};
// The settings for a socket:// port.
StatusCheckSettings statusCheckSettings(const QString& port);

// The last status of each printer this process asked (by the sends and the printers screen).
void recordPrinterStatus(const QString& port, const PrinterStatusEntry& entry);
std::optional<PrinterStatusEntry> lastPrinterStatus(const QString& port);

// Whether a printer's status refused a send on this thread since the last clear: the label
// thread then stops its run before the next label.
void clearStatusRefusal();
void noteStatusRefusal();
bool statusRefused();

}  // namespace velta::labels
