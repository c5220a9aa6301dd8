/*
 * Turns a printer's three-line status answer into conditions, words those for operator, screen and
 * log, and remembers the last result of each printer. HostStatusReader takes bytes as they arrive
 * and fills a HostStatus once the third line closes, or stops as malformed. labelCopies and
 * statusCheckSettings supply the label count and time limits for a status check. The book at the
 * end is shared by all threads behind one mutex and holds the latest entry per printer key, plus
 * the threads whose sends were refused; a thread clears its own mark before a send and asks for it
 * afterwards.
 */
#include "labels/printer_status.h"

#include "frame/settings.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <vector>

namespace velta::labels {

namespace {

// Each status line travels between these two bytes; only CR and LF may stand between lines.
constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';
// Limits the raw copy kept for receivedText, not the parsing, which goes on past it.
constexpr qsizetype kMaxReceived = 600;

// The texts below repeat this context as a literal because the extraction tool reads source text,
// not variables. The two must stay equal, or the translations are not found.
const char* const kContext = "velta::labels::PrinterStatus";

QString texto(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

// Fields of one line, at least `count` of them (later fields ignored); the fields `read` must be
// decimal digits, the others are not judged (0 stands for them).
std::optional<QList<qint64>> numbers(const QByteArray& line, int count, std::initializer_list<int> read) {
    const QList<QByteArray> parts = line.split(',');
    if (parts.size() < count) {
        return std::nullopt;
    }
    // Unread fields stay 0 whatever they held, so an odd value in a field nobody uses does not
    // spoil the answer.
    QList<qint64> values(count, 0);
    for (int i : read) {
        const QByteArray& p = parts[i];
        // Digits are checked by hand because toLongLong would also take a sign or surrounding
        // blanks. Ten digits at most, up to 9999999999, fit a qint64, so the conversion cannot
        // overflow.
        if (p.isEmpty() || p.size() > 10 ||
            !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        values[i] = p.toLongLong();
    }
    return values;
}

bool isFlag(qint64 v) {
    return v == 0 || v == 1;
}

}  // namespace

// The order here is the order in which the texts of several conditions appear wherever this list
// is shown. Both temperature flags fold into one condition.
QList<PrinterCondition> HostStatus::conditions() const {
    QList<PrinterCondition> c;
    if (headOpen) {
        c << PrinterCondition::HeadOpen;
    }
    if (paperOut) {
        c << PrinterCondition::PaperOut;
    }
    if (ribbonOut) {
        c << PrinterCondition::RibbonOut;
    }
    if (paused) {
        c << PrinterCondition::Paused;
    }
    if (bufferFull) {
        c << PrinterCondition::BufferFull;
    }
    if (corruptMemory) {
        c << PrinterCondition::CorruptMemory;
    }
    if (underTemperature || overTemperature) {
        c << PrinterCondition::HeadTemperature;
    }
    return c;
}

// All three are needed: a format already taken out of the buffer can still have copies to print,
// which only labelsRemaining shows.
bool HostStatus::printedAll() const {
    return formatsInBuffer == 0 && !partialFormat && labelsRemaining == 0;
}

// --- Reader -------------------------------------------------------------------------------

void HostStatusReader::malformed(const QString& why) {
    // Final for this reader: feed works only while the state is Incomplete, so later bytes are
    // ignored.
    state_ = State::Malformed;
    problem_ = why;
}

// Stores the finished line and leaves the frame; the judgement waits for the third line.
void HostStatusReader::endLine() {
    lines_.push_back(line_);
    line_.clear();
    inFrame_ = false;
    // The third line is awaited but none of its fields is read; it only marks the answer as whole.
    if (lines_.size() < 3) {
        return;
    }
    const auto one = numbers(lines_[0], 12, {1, 2, 4, 5, 7, 9, 10, 11});
    const auto two = numbers(lines_[1], 11, {2, 3, 8});
    if (!one) {
        malformed(QStringLiteral("line 1 is not 12 fields with the read ones numeric"));
        return;
    }
    if (!two) {
        malformed(QStringLiteral("line 2 is not 11 fields with the read ones numeric"));
        return;
    }
    const QList<qint64>& a = *one;
    const QList<qint64>& b = *two;
    // Index 4 is left out because it holds a count, not a 0 or 1; numbers() has already made sure
    // it is digits.
    for (int i : {1, 2, 5, 6, 7, 9, 10, 11}) {
        if (!isFlag(a[i])) {
            malformed(QStringLiteral("line 1 field %1 is not a flag").arg(i + 1));
            return;
        }
    }
    for (int i : {2, 3}) {
        if (!isFlag(b[i])) {
            malformed(QStringLiteral("line 2 field %1 is not a flag").arg(i + 1));
            return;
        }
    }
    // Assignment starts only after every check has passed, so a malformed answer leaves status_
    // untouched.
    status_.paperOut = a[1] == 1;
    status_.paused = a[2] == 1;
    // A ten-digit count would not fit an int; 9999999999 becomes 1000000, which still reads as not
    // empty.
    status_.formatsInBuffer = static_cast<int>(std::min<qint64>(a[4], 1000000));
    status_.bufferFull = a[5] == 1;
    status_.partialFormat = a[7] == 1;
    status_.corruptMemory = a[9] == 1;
    status_.underTemperature = a[10] == 1;
    status_.overTemperature = a[11] == 1;
    status_.headOpen = b[2] == 1;
    status_.ribbonOut = b[3] == 1;
    status_.labelsRemaining = b[8];
    state_ = State::Complete;
}

// An answer may arrive cut at any byte, since the open line and the frame flag persist between
// calls. Bytes after the third line's end in the same block are not looked at.
HostStatusReader::State HostStatusReader::feed(const char* data, qsizetype size) {
    for (qsizetype i = 0; i < size && state_ == State::Incomplete; ++i) {
        const char c = data[i];
        // Kept before the byte is judged, so receivedText also shows the byte that made the answer
        // malformed, if the limit has not been reached.
        if (received_.size() < kMaxReceived) {
            received_.append(c);
        }
        if (!inFrame_) {
            if (c == kStx) {
                inFrame_ = true;
            } else if (c != '\r' && c != '\n') {
                malformed(QStringLiteral("byte 0x%1 outside a status line")
                              .arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0')));
            }
            continue;
        }
        if (c == kEtx) {
            endLine();
        } else if (c == kStx) {
            // A second start byte means that the end of the previous line was lost, so its fields
            // cannot be relied on.
            malformed(QStringLiteral("a status line opened inside another"));
        } else if (line_.size() >= kMaxLine) {
            malformed(QStringLiteral("a status line longer than %1 bytes").arg(kMaxLine));
        } else {
            line_.append(c);
        }
    }
    return state_;
}

// Writes the received bytes in a form that can be read in a message: an escape byte comes out as
// "<1b>", printable ASCII as itself.
QString HostStatusReader::receivedText() const {
    QString s;
    for (char c : received_) {
        switch (c) {
            case kStx:
                s += QStringLiteral("<STX>");
                break;
            case kEtx:
                s += QStringLiteral("<ETX>");
                break;
            case '\r':
                s += QStringLiteral("<CR>");
                break;
            case '\n':
                s += QStringLiteral("<LF>");
                break;
            default:
                // The casts matter where char is signed: a byte such as 0xe9 would otherwise be
                // negative, and it would not print as "<e9>".
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) {
                    s += QStringLiteral("<%1>").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
                } else {
                    s += QLatin1Char(c);
                }
        }
    }
    return s;
}

// --- Texts --------------------------------------------------------------------------------

QString conditionText(PrinterCondition c) {
    // Whole sentences, each with its full stop, because statusSentence joins them with a blank
    // only.
    switch (c) {
        case PrinterCondition::PaperOut:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "A impressora está sem papel."));
        case PrinterCondition::RibbonOut:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "A impressora está sem fita."));
        case PrinterCondition::HeadOpen:
            return texto(
                QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "A cabeça de impressão está aberta."));
        case PrinterCondition::Paused:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "A impressora está em pausa."));
        case PrinterCondition::BufferFull:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus",
                                           "A memória de recepção da impressora está cheia."));
        case PrinterCondition::CorruptMemory:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus",
                                           "A impressora perdeu a sua configuração (memória corrompida)."));
        case PrinterCondition::HeadTemperature:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus",
                                           "A temperatura da cabeça de impressão está fora da faixa."));
    }
    return {};
}

// Empty for Ready and QueryOff, where the operator has nothing to act on. Several conditions give
// several sentences in the entry's order, such as "A impressora está sem papel. A impressora está
// em pausa."
QString statusSentence(const PrinterStatusEntry& e) {
    switch (e.readiness) {
        case PrinterReadiness::Ready:
        case PrinterReadiness::QueryOff:
            return {};
        case PrinterReadiness::NotReady: {
            QStringList s;
            for (PrinterCondition c : e.conditions) {
                s << conditionText(c);
            }
            return s.join(QLatin1Char(' '));
        }
        case PrinterReadiness::NotAnswering:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "A impressora não responde."));
        case PrinterReadiness::InvalidAnswer:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus",
                                           "A impressora respondeu com um status inválido."));
        case PrinterReadiness::NotTakenIn:
            return texto(
                QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "A impressora não processou a etiqueta."));
        case PrinterReadiness::Unreachable:
            return texto(
                QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "Não foi possível conectar à impressora."));
    }
    return {};
}

QString conditionName(PrinterCondition c) {
    switch (c) {
        case PrinterCondition::PaperOut:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "Sem papel"));
        case PrinterCondition::RibbonOut:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "Sem fita"));
        case PrinterCondition::HeadOpen:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "Cabeça aberta"));
        case PrinterCondition::Paused:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "Em pausa"));
        case PrinterCondition::BufferFull:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "Memória cheia"));
        case PrinterCondition::CorruptMemory:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "Memória corrompida"));
        case PrinterCondition::HeadTemperature:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "Temperatura da cabeça"));
    }
    return {};
}

// Short names for the same states. Unlike statusSentence it also names Ready and QueryOff, and it
// joins conditions with commas: "Sem papel, Em pausa".
QString statusName(const PrinterStatusEntry& e) {
    switch (e.readiness) {
        case PrinterReadiness::Ready:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "Pronta"));
        case PrinterReadiness::NotReady: {
            QStringList s;
            for (PrinterCondition c : e.conditions) {
                s << conditionName(c);
            }
            return s.join(QStringLiteral(", "));
        }
        case PrinterReadiness::NotAnswering:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "Não responde"));
        case PrinterReadiness::InvalidAnswer:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "Status inválido"));
        case PrinterReadiness::NotTakenIn:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "Não processou a etiqueta"));
        case PrinterReadiness::Unreachable:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "Sem conexão"));
        case PrinterReadiness::QueryOff:
            return texto(QT_TRANSLATE_NOOP("velta::labels::PrinterStatus", "Consulta desligada"));
    }
    return {};
}

// Fixed English words that bypass translation, so the text does not change with the operator's
// language.
QString logName(const PrinterStatusEntry& e) {
    // Indexed by the enumerator's numeric value: the order has to follow the declaration of
    // PrinterCondition, and a new condition needs its entry here, or the lookup reads past the
    // end.
    static const char* const conditions[] = {"paper out",   "ribbon out",     "head open",       "paused",
                                             "buffer full", "corrupt memory", "head temperature"};
    switch (e.readiness) {
        case PrinterReadiness::Ready:
            return QStringLiteral("ready");
        case PrinterReadiness::NotReady: {
            QStringList s;
            for (PrinterCondition c : e.conditions) {
                s << QLatin1String(conditions[static_cast<int>(c)]);
            }
            return s.join(QStringLiteral(", "));
        }
        case PrinterReadiness::NotAnswering:
            return QStringLiteral("not answering");
        case PrinterReadiness::InvalidAnswer:
            return QStringLiteral("invalid status answer");
        case PrinterReadiness::NotTakenIn:
            return QStringLiteral("format not taken in");
        case PrinterReadiness::Unreachable:
            return QStringLiteral("unreachable");
        case PrinterReadiness::QueryOff:
            return QStringLiteral("status query off");
    }
    return {};
}

// --- Programs ------------------------------------------------------------------------------

int labelCopies(const QByteArray& program) {
    // Adds up the labels of a ZPL program: each ^XZ counts its format's ^PQ, or 1 without one.
    // "^XA^PQ3^XZ^XA^XZ" gives 3 + 1 = 4. The cap bounds both the scan and the result.
    constexpr qint64 kCap = 100000;
    qint64 total = 0;
    qint64 quantity = 0;  // ^PQ of the current format (0: none)
    bool anyEnd = false;
    const qsizetype n = program.size();
    for (qsizetype i = 0; i + 2 < n && total < kCap; ++i) {
        if (program[i] != '^') {
            continue;
        }
        // Clearing bit 0x20 turns 'x' (0x78) into 'X' (0x58). Other characters change too, but
        // none except the two cases of a letter can match the comparisons below.
        const char a = static_cast<char>(program[i + 1] & ~0x20);  // upper case of a letter
        const char b = static_cast<char>(program[i + 2] & ~0x20);
        if (a == 'X' && b == 'Z') {
            // A ^PQ of 0, or one without digits, counts as one label.
            total += quantity > 0 ? quantity : 1;
            // Reset so that the quantity does not carry over into the next format.
            quantity = 0;
            anyEnd = true;
        } else if (a == 'P' && b == 'Q') {
            qint64 q = 0;
            qsizetype j = i + 3;
            // Stopping at the cap keeps q from overflowing: for 999999999 the loop ends at 999999,
            // and the clamp below brings the total to 100000. Only the first parameter is read,
            // since a comma ends the digits.
            while (j < n && program[j] >= '0' && program[j] <= '9' && q < kCap) {
                q = q * 10 + (program[j] - '0');
                ++j;
            }
            // A later ^PQ in the same format replaces an earlier one.
            quantity = q;
        }
    }
    // No format end was found, so the program counts as one label, even when it holds a ^PQ.
    if (!anyEnd) {
        return 1;
    }
    return static_cast<int>(std::clamp<qint64>(total, 1, kCap));
}

// --- Settings --------------------------------------------------------------------------------

QString printerKey(const QString& port) {
    QString rest = port.trimmed().mid(9);  // after "socket://"
    const qsizetype slash = rest.indexOf(u'/');
    if (slash >= 0) {
        rest = rest.left(slash);
    }
    const qsizetype colon = rest.lastIndexOf(u':');
    const qsizetype bracket = rest.lastIndexOf(u']');
    // A colon before the closing bracket belongs to an IPv6 address and is not a port separator:
    // "[::1]" gets ":9100" appended, "[::1]:6101" stays as it is.
    if (colon < 0 || colon < bracket) {
        rest += QStringLiteral(":9100");
    }
    return QStringLiteral("socket://") + rest.toLower();
}

StatusCheckSettings statusCheckSettings(const QString& port) {
    const velta::frame::Settings s = velta::frame::Settings::shared();
    // Only these four words switch the query off; a missing or unknown value leaves it on.
    auto isOff = [](const QString& v) {
        const QString t = v.trimmed().toLower();
        return t == QLatin1String("off") || t == QLatin1String("0") || t == QLatin1String("no") ||
               t == QLatin1String("false");
    };
    auto positive = [&](const char* key, int fallback) {
        bool ok = false;
        const int v = s.value(QStringLiteral("printer_status/") + QLatin1String(key)).trimmed().toInt(&ok);
        // Missing, non-numeric, zero and negative values give the fallback, so a timeout_ms of "0"
        // means 2000 ms, not an endless or absent wait.
        return ok && v > 0 ? v : fallback;
    };
    StatusCheckSettings c;
    // The printer's own key, written with its port or, for 9100, also without it.
    const QString key = printerKey(port);
    QString own = s.value(QStringLiteral("printer_status/") + key);
    if (own.isNull() && key.endsWith(QLatin1String(":9100"))) {
        own = s.value(QStringLiteral("printer_status/") + key.chopped(5));
    }
    // The printer's own setting overrides the general one in both directions. The test is isNull,
    // so an empty value that is not null still counts as the printer's own and leaves the query
    // on.
    c.enabled = own.isNull() ? !isOff(s.value(QStringLiteral("printer_status/query"))) : !isOff(own);
    c.timeoutMs = positive("timeout_ms", 2000);
    c.perCopyMs = positive("per_copy_ms", 1000);
    return c;
}

// --- The status book ---------------------------------------------------------------------------

namespace {

// The mutex guards both members; each function below takes it for its whole body.
struct Book {
    std::mutex mutex;
    QMap<QString, PrinterStatusEntry> entries;
    // The threads whose sends a status refused since their last clear. Kept here rather than in a
    // thread_local: the plug-in is loaded with dlopen, where thread-local storage is allocated
    // and freed per thread by the loader.
    std::vector<std::thread::id> refusedThreads;
};

Book& book() {
    static Book* b = new Book;  // never freed: label threads may record while statics go away
    return *b;
}

}  // namespace

void recordPrinterStatus(const QString& port, const PrinterStatusEntry& entry) {
    Book& b = book();
    std::lock_guard lock(b.mutex);
    // Replaces the printer's earlier entry, so the book holds the latest result and no history.
    b.entries.insert(printerKey(port), entry);
}

std::optional<PrinterStatusEntry> lastPrinterStatus(const QString& port) {
    Book& b = book();
    std::lock_guard lock(b.mutex);
    auto it = b.entries.constFind(printerKey(port));
    if (it == b.entries.cend()) {
        return std::nullopt;
    }
    // The entry is copied while the lock is held, so the caller keeps no reference into a map that
    // another thread may change.
    return *it;
}

// Needed before a thread's first send as well: the system may give a new thread the id of one that
// has ended, and with it an old mark.
void clearStatusRefusal() {
    Book& b = book();
    std::lock_guard lock(b.mutex);
    std::erase(b.refusedThreads, std::this_thread::get_id());
}

// Marks the calling thread once however many sends are refused, so repeated refusals do not
// lengthen the list.
void noteStatusRefusal() {
    Book& b = book();
    std::lock_guard lock(b.mutex);
    if (std::find(b.refusedThreads.begin(), b.refusedThreads.end(), std::this_thread::get_id()) ==
        b.refusedThreads.end()) {
        b.refusedThreads.push_back(std::this_thread::get_id());
    }
}

// Answers for the calling thread only, so it has to be asked on the thread that sent. The mark
// stays until that thread clears it; recording a later good status does not remove it.
bool statusRefused() {
    Book& b = book();
    std::lock_guard lock(b.mutex);
    return std::find(b.refusedThreads.begin(), b.refusedThreads.end(), std::this_thread::get_id()) !=
           b.refusedThreads.end();
}

}  // namespace velta::labels
