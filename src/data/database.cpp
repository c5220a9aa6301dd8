/*
 * Runs SQL over one libpq connection that is either opened here or lent by a host, and finds such
 * connections by alias. Database is the public side; its Impl sends statements, converts text
 * through ClientCodec and turns failures into DatabaseError. A statement first revives a broken
 * connection, then takes execMutex, checks that the calling thread may use the connection, and
 * sends. txMutex guards the transaction's state and is taken inside execMutex, not the other way
 * round. Open queries are listed so that they can be closed together.
 */
#include "data/database.h"

#include "data/database_p.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include "data/query.h"

#include <poll.h>
#include <algorithm>

#include <cerrno>
#include <chrono>
#include <utility>
#include <vector>

namespace velta::data {

namespace {

// Counts over all Database objects of the process; each Impl keeps its own count beside it.
std::atomic<std::uint64_t> g_totalStatements{0};

// The registry of aliases; keys are folded to lower case (only a to z).
struct Registry {
    // Guards the map, not the Database objects it points to, which belong to their creators.
    QMutex mutex;
    QHash<QString, Database*> byAlias;
};

// A static local is built at its first use, even during static initialisation. A static Database
// that registers itself finishes its construction after the map's, so it is destroyed before the
// map.
Registry& registry() {
    static Registry r;
    return r;
}

QString foldAlias(const QString& alias) {
    QString key = alias;
    for (QChar& c : key) {
        // 'A' is 65 and 'a' is 97, so 32 is added: "Data_Base" becomes "data_base". Accented
        // letters stay as they are, whatever the locale.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = QChar(c.unicode() + ('a' - 'A'));
        }
    }
    return key;
}

// iconv names of the PostgreSQL client encodings other than UTF8, SQL_ASCII and LATIN1 (every
// client encoding PostgreSQL 15 offers except MULE_INTERNAL, which has no converter). SJIS is
// PostgreSQL's Shift JIS with the Windows extensions (code page 932), UHC is code page 949.
const char* iconvName(const QString& pg) {
    static const struct {
        const char* pg;
        const char* iconv;
    } table[] = {
        {"BIG5", "BIG5"},
        {"EUC_CN", "EUC-CN"},
        {"EUC_JP", "EUC-JP"},
        {"EUC_JIS_2004", "EUC-JISX0213"},
        {"EUC_KR", "EUC-KR"},
        {"EUC_TW", "EUC-TW"},
        {"GB18030", "GB18030"},
        {"GBK", "GBK"},
        {"ISO_8859_5", "ISO-8859-5"},
        {"ISO_8859_6", "ISO-8859-6"},
        {"ISO_8859_7", "ISO-8859-7"},
        {"ISO_8859_8", "ISO-8859-8"},
        {"JOHAB", "JOHAB"},
        {"KOI8R", "KOI8-R"},
        {"KOI8U", "KOI8-U"},
        {"LATIN2", "ISO-8859-2"},
        {"LATIN3", "ISO-8859-3"},
        {"LATIN4", "ISO-8859-4"},
        {"LATIN5", "ISO-8859-9"},
        {"LATIN6", "ISO-8859-10"},
        {"LATIN7", "ISO-8859-13"},
        {"LATIN8", "ISO-8859-14"},
        {"LATIN9", "ISO-8859-15"},
        {"LATIN10", "ISO-8859-16"},
        {"SJIS", "CP932"},
        {"SHIFT_JIS_2004", "SHIFT_JISX0213"},
        {"UHC", "CP949"},
        {"WIN866", "CP866"},
        {"WIN874", "CP874"},
        {"WIN1250", "WINDOWS-1250"},
        {"WIN1251", "WINDOWS-1251"},
        {"WIN1252", "WINDOWS-1252"},
        {"WIN1253", "WINDOWS-1253"},
        {"WIN1254", "WINDOWS-1254"},
        {"WIN1255", "WINDOWS-1255"},
        {"WIN1256", "WINDOWS-1256"},
        {"WIN1257", "WINDOWS-1257"},
        {"WIN1258", "WINDOWS-1258"},
    };
    for (const auto& e : table) {
        if (pg == QLatin1String(e.pg)) {
            return e.iconv;
        }
    }
    // The callers treat an unknown name differently: setEncoding() refuses the connection's
    // encoding, while canStore() leaves the decision to the server.
    return nullptr;
}

// Converts n bytes with cd. Returns false at the first byte sequence the other side cannot carry
// when strict; otherwise such a sequence becomes '?' and the conversion goes on.
bool runIconv(iconv_t cd, const char* in, std::size_t n, bool strict, QByteArray& out) {
    // A first guess that rarely needs growing: 10 input bytes get 56 bytes of room. When it is too
    // small, grow() doubles it.
    out.resize(static_cast<qsizetype>(n * 4 + 16));
    char* src = const_cast<char*>(in);
    std::size_t srcLeft = n;
    char* dst = out.data();
    std::size_t dstLeft = static_cast<std::size_t>(out.size());
    const auto grow = [&] {
        // Resizing may move the buffer, so the write position is kept as an offset and dst is
        // computed anew from it.
        const auto used = static_cast<qsizetype>(dst - out.data());
        out.resize(out.size() * 2);
        dst = out.data() + used;
        dstLeft = static_cast<std::size_t>(out.size() - used);
    };
    // The descriptor is reused between calls; this puts it back in its initial shift state, which
    // an earlier conversion that stopped halfway may have left.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (srcLeft > 0) {
        const std::size_t irreversible = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        if (irreversible != static_cast<std::size_t>(-1)) {
            // A character replaced by a look-alike (iconv counts them) is no conversion.
            if (strict && irreversible > 0) {
                return false;
            }
            continue;
        }
        // A full output buffer is no conversion error: iconv has advanced src and dst past what it
        // converted, so the loop goes on from there.
        if (errno == E2BIG) {
            grow();
            continue;
        }
        if (strict) {
            return false;
        }
        // The failure was about the input, so there may be no room left for the replacement byte.
        if (dstLeft == 0) {
            grow();
        }
        *dst++ = '?';
        --dstLeft;
        ++src;
        --srcLeft;
        // Skip the rest of a multi-byte UTF-8 sequence.
        while (srcLeft > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80) {
            ++src;
            --srcLeft;
        }
    }
    // Stateful encodings may owe a closing sequence.
    while (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1) && errno == E2BIG) {
        grow();
    }
    // Cuts the buffer to the bytes written. After a false return it is left untrimmed, so callers
    // must not use it.
    out.resize(static_cast<qsizetype>(dst - out.data()));
    return true;
}

// The text of a failure that cost the connection: libpq's or the server's words on one line,
// without their severity, in a sentence that says what happened.
QString lostConnectionText(const QString& cause) {
    // This must come first: the server's text has two blanks after "FATAL:", and simplified()
    // reduces them to the one that the removals below look for.
    QString why = cause.simplified();
    why.remove(QStringLiteral("FATAL: "));
    why.remove(QStringLiteral("ERROR: "));
    return QStringLiteral(
               "no connection to the server: the connection to the database was lost (%1); the "
               "operation was not completed")
        .arg(why.isEmpty() ? QStringLiteral("closed") : why);
}

[[noreturn]] void refuseText(const QString& text, const QString& encoding) {
    // At most 60 characters of the text go into the message, so a long text does not flood it.
    const QString shown = text.left(60);
    throw DatabaseError(
        QStringLiteral("The text \"%1\" holds a character that the connection's client encoding %2 "
                       "cannot carry; nothing was sent")
            .arg(shown, encoding),
        QStringLiteral("22P05"));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ClientCodec

ClientCodec::~ClientCodec() {
    closeIconv();
}

void ClientCodec::closeIconv() {
    // iconv_open reports failure as -1, and the same value marks a descriptor that is not open, so
    // closing twice does nothing the second time.
    if (toUtf8_ != reinterpret_cast<iconv_t>(-1)) {
        iconv_close(toUtf8_);
    }
    if (fromUtf8_ != reinterpret_cast<iconv_t>(-1)) {
        iconv_close(fromUtf8_);
    }
    toUtf8_ = fromUtf8_ = reinterpret_cast<iconv_t>(-1);
}

void ClientCodec::setEncoding(int pgEncodingId, const char* pgName) {
    // refreshCodec() runs often; an unchanged id costs no reopening of the converters.
    if (pgEncodingId == encodingId_) {
        return;
    }
    // decodeSlow() and encodeSlow() use the descriptors under this mutex, so they are not closed
    // during a conversion.
    std::lock_guard lock(iconvMutex_);
    closeIconv();
    encodingId_ = pgEncodingId;
    name_ = QString::fromLatin1(pgName ? pgName : "UTF8");
    refusal_.clear();
    // Also the kind that remains when the encoding is refused below. Callers must therefore look
    // at refusal() before they trust a conversion.
    kind_ = Kind::Utf8;
    if (name_ == QLatin1String("UTF8") || name_ == QLatin1String("SQL_ASCII")) {
        return;
    }
    if (name_ == QLatin1String("LATIN1")) {
        kind_ = Kind::Latin1;
        return;
    }
    if (const char* name = iconvName(name_)) {
        toUtf8_ = iconv_open("UTF-8", name);
        fromUtf8_ = iconv_open(name, "UTF-8");
        // Both directions are needed, since encodeSlow() reads its result back. If one failed to
        // open, closeIconv() releases the other.
        if (toUtf8_ != reinterpret_cast<iconv_t>(-1) && fromUtf8_ != reinterpret_cast<iconv_t>(-1)) {
            kind_ = Kind::Iconv;
            return;
        }
        closeIconv();
    }
    refusal_ = QStringLiteral(
                   "The connection's client encoding %1 is not supported by this library; "
                   "use UTF8 or another encoding PostgreSQL converts to")
                   .arg(name_);
}

// libpq takes a text parameter as a zero-terminated string, so a NUL inside would cut the text
// short without an error.
void ClientCodec::checkNoNul(const QString& s) {
    if (s.contains(QChar(u'\0'))) {
        throw DatabaseError(QStringLiteral("A text holds a NUL character (code 0), which the database cannot "
                                           "store; nothing was sent"),
                            QStringLiteral("22021"));
    }
}

QString ClientCodec::decodeSlow(const char* s, qsizetype n) const {
    if (kind_ == Kind::Latin1) {
        return QString::fromLatin1(s, n);
    }
    QByteArray utf8;
    std::lock_guard lock(iconvMutex_);
    // Not strict: a sequence that cannot be converted becomes '?', so one bad value does not make
    // a whole result unreadable.
    runIconv(toUtf8_, s, static_cast<std::size_t>(n), false, utf8);
    return QString::fromUtf8(utf8);
}

QByteArray ClientCodec::encodeSlow(const QString& s) const {
    if (kind_ == Kind::Latin1) {
        for (const QChar c : s) {
            // Latin-1 covers the codes up to 0xFF: é (0xE9) passes, the euro sign (0x20AC) is
            // refused. Without this check toLatin1() would lose the character silently.
            if (c.unicode() > 0xFF) {
                refuseText(s, name_);
            }
        }
        return s.toLatin1();
    }
    const QByteArray utf8 = s.toUtf8();
    QByteArray out;
    bool ok = false;
    {
        std::lock_guard lock(iconvMutex_);
        ok = runIconv(fromUtf8_, utf8.constData(), static_cast<std::size_t>(utf8.size()), true, out);
    }
    if (ok) {
        // Some converters map a character the encoding lacks to a look-alike without saying so
        // (the yen sign to a backslash in code page 932): only what reads back the same is sent.
        QByteArray back;
        std::lock_guard lock(iconvMutex_);
        ok = runIconv(toUtf8_, out.constData(), static_cast<std::size_t>(out.size()), true, back) &&
             back == utf8;
    }
    if (!ok) {
        refuseText(s, name_);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Database::Impl

void Database::Impl::attach(pg_conn* handle, bool own) {
    // An owned connection is finished by close(), a lent one is only let go.
    conn = handle;
    owns = own;
    {
        std::lock_guard lock(txMutex);
        inTx = false;
        savepointSeq = 0;
    }
    // Forgets the previous connection's encoding id, so that refreshCodec() sees a change and sets
    // the codec up even if the new connection reports the same id.
    codec.setEncoding(-1, nullptr);
    refreshCodec();
}

void Database::Impl::refreshCodec() {
    if (conn && PQstatus(conn) == CONNECTION_OK) {
        // libpq keeps this value current from the server's reports, so a client_encoding changed
        // by a plain SET is noticed without a query.
        const int id = PQclientEncoding(conn);
        if (id != codec.encodingId()) {
            codec.setEncoding(id, pg_encoding_to_char(id));
        }
    }
}

void Database::Impl::checkEncoding(const QString& statement) {
    // The encoding may have changed since the last statement, so it is read again before the
    // refusal is judged.
    refreshCodec();
    if (!codec.refusal().isEmpty()) {
        throw DatabaseError(codec.refusal(), QStringLiteral("22023"), statement);
    }
}

void Database::Impl::checkUsable(const QString& statement) const {
    if (!conn) {
        throw DatabaseError(QStringLiteral("Database '%1' is not connected").arg(alias),
                            QStringLiteral("08003"), statement);
    }
    std::lock_guard lock(txMutex);
    // Without a transaction any thread may send. With one, only the thread recorded as its owner
    // may, and this also stops another thread from committing it.
    if (inTx && txOwner != std::this_thread::get_id()) {
        throw DatabaseError(
            QStringLiteral("Database '%1' is in a transaction of another thread; a statement of this thread "
                           "would join it")
                .arg(alias),
            QString(), statement);
    }
}

// Throws on every path. result may be null, when libpq could not even produce one; the text then
// comes from the connection itself.
void Database::Impl::fail(PGresult* result, const QString& statement) {
    QString message;
    QString state;
    QString detail;
    QString hint;
    if (result) {
        if (const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) {
            message = codec.decode(primary);
        }
        if (const char* s = PQresultErrorField(result, PG_DIAG_SQLSTATE)) {
            state = QString::fromLatin1(s);
        }
        if (const char* d = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL)) {
            detail = codec.decode(d);
        }
        if (const char* h = PQresultErrorField(result, PG_DIAG_MESSAGE_HINT)) {
            hint = codec.decode(h);
        }
    }
    if (message.isEmpty()) {
        message = codec.decode(PQerrorMessage(conn)).trimmed();
    }
    if (PQstatus(conn) == CONNECTION_BAD) {
        // The connection is gone and with it any transaction. One clear text whatever ended it
        // (a restart, a terminated backend, the network); the next statement re-establishes it.
        if (message.isEmpty()) {
            message = codec.decode(PQerrorMessage(conn));
        }
        message = lostConnectionText(message);
        // A code of class 08 already says connection failure and is kept. Others are replaced:
        // 57P01, sent when a backend is terminated, becomes 08006, so callers can test one class.
        if (!state.startsWith(QLatin1String("08"))) {
            state = QStringLiteral("08006");
        }
        // The server has dropped the transaction with the connection. Left set, the flag would
        // make a later rollback or commit act on nothing.
        std::lock_guard lock(txMutex);
        inTx = false;
    }
    if (message.isEmpty()) {
        message = QStringLiteral("The statement failed");
    }
    throw DatabaseError(message, state, statement, detail, hint);
}

// The check of the transaction's thread and the statement happen under one lock, so that no
// statement of another thread can slip in between a BEGIN and the moment it is recorded.
ResultPtr Database::Impl::run(const Statement& st) {
    // Done before the lock is taken, because reviving takes execMutex itself and may run set-up
    // statements that need it too.
    reviveIfBroken(st.text);
    std::lock_guard lock(execMutex);
    checkUsable(st.text);
    // Counted before sending, so statements that fail are included. The counters order nothing
    // between threads, hence the relaxed access.
    statements.fetch_add(1, std::memory_order_relaxed);
    g_totalStatements.fetch_add(1, std::memory_order_relaxed);
    // The pointers, types, lengths and formats are parallel arrays and must have equal lengths,
    // since only the number of pointers is passed. The final 0 asks for results in text format.
    ResultPtr result(PQexecParams(conn, st.sql.constData(), static_cast<int>(st.pointers.size()),
                                  st.types.data(), st.pointers.data(), st.lengths.data(), st.formats.data(),
                                  0));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        fail(result.get(), st.text);
    }
    return result;
}

// Sends the statements without waiting between them and returns the results in the same order. Up
// to the sync point the server treats them as one implicit transaction when none is open, so a
// failure undoes the earlier ones as well, unless the statements control transactions themselves.
std::vector<ResultPtr> Database::Impl::runPipeline(const std::vector<Statement>& sts) {
    // An empty list gives an empty result, and a single statement gains nothing from a pipeline.
    if (sts.size() < 2) {
        std::vector<ResultPtr> results;
        for (const Statement& st : sts) {
            results.push_back(run(st));
        }
        return results;
    }
    reviveIfBroken(sts.front().text);
    std::lock_guard lock(execMutex);
    checkUsable(sts.front().text);
    statements.fetch_add(sts.size(), std::memory_order_relaxed);
    g_totalStatements.fetch_add(sts.size(), std::memory_order_relaxed);
    if (PQenterPipelineMode(conn) != 1) {
        fail(nullptr, sts.front().text);
    }
    std::size_t sent = 0;
    while (sent < sts.size()) {
        const Statement& st = sts[sent];
        if (PQsendQueryParams(conn, st.sql.constData(), static_cast<int>(st.pointers.size()), st.types.data(),
                              st.pointers.data(), st.lengths.data(), st.formats.data(), 0) != 1) {
            // Sending stops at the first refusal, but the results of those already sent must still
            // be read below.
            break;
        }
        ++sent;
    }
    const bool synced = PQpipelineSync(conn) == 1;
    // Every result is read, so that the connection leaves pipeline mode idle: each statement's
    // result followed by the null that ends it, then the sync point.
    std::vector<ResultPtr> results(sts.size());
    // sts.size() means that none failed. The smallest failing index is kept, because after an
    // error the server marks the rest as aborted: if statement 1 of 0 to 3 fails, 2 and 3 fail
    // too, and 1 holds the real message.
    std::size_t failed = sts.size();
    for (std::size_t i = 0; i < sent; ++i) {
        PGresult* r = PQgetResult(conn);
        if (!r) {
            failed = std::min(failed, i);
            break;
        }
        results[i].reset(r);
        while (PGresult* more = PQgetResult(conn)) {
            PQclear(more);
        }
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            failed = std::min(failed, i);
        }
    }
    if (sent < sts.size()) {
        // The first statement that was not sent has no result, so fail() takes its text from the
        // connection.
        failed = std::min(failed, sent);
    }
    if (synced && PQstatus(conn) == CONNECTION_OK) {
        while (PGresult* r = PQgetResult(conn)) {
            const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (sync) {
                break;
            }
        }
    }
    // A broken connection stays in pipeline mode until it is re-established (which ends it).
    PQexitPipelineMode(conn);
    if (failed < sts.size()) {
        fail(results[failed].get(), sts[failed].text);
    }
    return results;
}

// Sends text without parameters. settle, when given, hears whether the statement succeeded while
// execMutex is still held, so it can record the transaction's state before another thread sends;
// it must not run statements itself.
ResultPtr Database::Impl::runSimple(const QString& sql, const std::function<void(bool)>& settle) {
    reviveIfBroken(sql);
    std::lock_guard lock(execMutex);
    checkUsable(sql);
    checkEncoding(sql);
    const QByteArray text = codec.encode(sql);
    statements.fetch_add(1, std::memory_order_relaxed);
    g_totalStatements.fetch_add(1, std::memory_order_relaxed);
    ResultPtr result(PQexec(conn, text.constData()));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    const bool ok = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
    // Comes before fail(), which throws: the transaction's state must be settled in both cases.
    if (settle) {
        settle(ok);
    }
    if (!ok) {
        fail(result.get(), sql);
    }
    return result;
}

bool Database::Impl::brokenLocked() {
    if (!conn) {
        return false;
    }
    // No statement is out (we hold the statement lock): anything readable now is the server
    // closing the connection (a restart, a terminated backend): its last message, then the end.
    // Reading it never blocks; a healthy connection costs one poll.
    for (int reads = 0; reads < 8 && PQstatus(conn) == CONNECTION_OK; ++reads) {
        pollfd p{PQsocket(conn), POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            break;
        }
        if (PQconsumeInput(conn) == 0) {
            break;
        }
    }
    return PQstatus(conn) == CONNECTION_BAD;
}

void Database::Impl::reviveIfBroken(const QString& statement) {
    {
        std::lock_guard lock(execMutex);
        // settingUp lets the statements of afterConnect and afterReconnect through, which would
        // otherwise come back here and start the revival again. A Database with no connection
        // counts as not broken and is left to checkUsable().
        if (settingUp || !brokenLocked()) {
            return;
        }
        bool lostTransaction = false;
        {
            std::lock_guard txLock(txMutex);
            lostTransaction = inTx;
            inTx = false;
        }
        // The call that finds the loss throws without reconnecting. As inTx is now cleared, the
        // next call goes on to the reset.
        if (lostTransaction) {
            // What the transaction wrote is gone; its owner must hear it, not go on without it.
            throw DatabaseError(
                lostConnectionText(QStringLiteral("during a transaction; nothing of it was stored")),
                QStringLiteral("08006"), statement);
        }
        // The host may have changed the encoding after connecting; a reset goes back to the
        // connection's first one.
        const QByteArray encoding = codec.encodingId() >= 0 ? codec.name().toLatin1() : QByteArray();
        // The deadline is tested after an attempt, so even a window of 0 tries once. With 1000 ms,
        // attempts follow each other with 200 ms pauses until one ends past the deadline, and a
        // slow attempt can overrun it. Other threads' statements wait on execMutex meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(reconnectWindowMs);
        for (;;) {
            PQreset(conn);
            if (PQstatus(conn) == CONNECTION_OK) {
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline ||
                (reconnectCancelled && reconnectCancelled())) {
                throw DatabaseError(lostConnectionText(QStringLiteral("it could not be re-established: ") +
                                                       QString::fromUtf8(PQerrorMessage(conn))),
                                    QStringLiteral("08006"), statement);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (!encoding.isEmpty() && encoding != pg_encoding_to_char(PQclientEncoding(conn))) {
            // Put back before the set-up below runs, so that its statements already use the
            // encoding the codec had.
            PQsetClientEncoding(conn, encoding.constData());
        }
        refreshCodec();
        reconnects.fetch_add(1, std::memory_order_relaxed);
        // Set before the lock is released, so the hooks' own statements find it set.
        settingUp = true;
    }
    // The set-up's statements take the statement lock themselves.
    const auto done = [this] {
        std::lock_guard lock(execMutex);
        settingUp = false;
    };
    try {
        // A lent connection gets no afterConnect, as its settings belong to the host;
        // afterReconnect runs for both kinds.
        if (owns && self->afterConnect) {
            self->afterConnect(*self);
        }
        if (self->afterReconnect) {
            self->afterReconnect(*self);
        }
    } catch (...) {
        // The flag must be cleared on failure too, or later breaks of the connection would no
        // longer be repaired.
        done();
        throw;
    }
    done();
}

void Database::Impl::addDataSet(Query* q) {
    std::lock_guard lock(dataSetsMutex);
    openDataSets.push_back(q);
}

void Database::Impl::removeDataSet(Query* q) {
    std::lock_guard lock(dataSetsMutex);
    // Erases every entry equal to q, and does nothing when q is not listed.
    std::erase(openDataSets, q);
}

// ---------------------------------------------------------------------------------------------
// Database

Database::Database(const QString& alias) : d_(std::make_unique<Impl>()) {
    d_->self = this;
    d_->alias = alias;
    // A Database without an alias stays out of the registry and cannot be found by name.
    if (!alias.isEmpty()) {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        const QString key = foldAlias(alias);
        if (r.byAlias.contains(key)) {
            // The destructor does not run after a throwing constructor, so the entry of the
            // alias's present holder stays untouched.
            throw DatabaseError(QStringLiteral("The database alias '%1' is already in use").arg(alias));
        }
        r.byAlias.insert(key, this);
    }
}

Database::~Database() {
    // Queries are closed first, while the connection still exists. An exception leaving a
    // destructor would end the program, so it is swallowed.
    try {
        closeDataSets();
    } catch (...) {
        // A handler of a closing query failed; the component goes all the same.
    }
    if (!d_->alias.isEmpty()) {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        const QString key = foldAlias(d_->alias);
        if (r.byAlias.value(key) == this) {
            r.byAlias.remove(key);
        }
    }
    if (d_->owns) {
        close();
    } else if (d_->conn) {
        detach();
    }
}

// Matches the alias without regard to the case of A to Z and returns null when it is unknown. The
// lock covers the lookup alone: the Database must outlive the caller's use of the pointer.
Database* Database::find(const QString& alias) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.byAlias.value(foldAlias(alias), nullptr);
}

Database& Database::byAlias(const QString& alias) {
    Database* db = find(alias);
    if (!db) {
        throw DatabaseError(QStringLiteral("Unknown database alias '%1'").arg(alias));
    }
    return *db;
}

const QString& Database::alias() const {
    return d_->alias;
}

void Database::adopt(pg_conn* handle) {
    // Adopting the handle already held changes nothing, not even who owns it.
    if (d_->conn == handle) {
        return;
    }
    close();
    // Nothing is set on an adopted connection: its encoding and settings stay the host's. An
    // encoding the library cannot convert is refused here, before any text is misread.
    d_->attach(handle, false);
    // detach() hands the connection back unfinished before the throw, so the host keeps it and
    // this object is left without one.
    if (handle && !d_->codec.refusal().isEmpty()) {
        const QString why = d_->codec.refusal();
        detach();
        throw DatabaseError(why, QStringLiteral("22023"));
    }
}

// Gives up the connection without finishing it. The caller is then responsible for the returned
// handle, also when this object had opened it.
pg_conn* Database::detach() {
    // A transaction this component started goes with it: the host gets its connection back
    // as it lent it, not inside a transaction nobody will finish.
    if (d_->conn && !d_->owns && inTransaction() && PQstatus(d_->conn) == CONNECTION_OK) {
        try {
            rollback();
        } catch (const DatabaseError&) {
            // Another thread's transaction or a lost connection: nothing more can be done here.
        }
    }
    // Taken after the rollback, which needs execMutex itself. It waits for a statement another
    // thread is running.
    std::lock_guard execLock(d_->execMutex);
    pg_conn* handle = d_->conn;
    d_->conn = nullptr;
    d_->owns = false;
    std::lock_guard lock(d_->txMutex);
    d_->inTx = false;
    return handle;
}

pg_conn* Database::handle() const {
    return d_->conn;
}

bool Database::connected() const {
    // This is what libpq last knew, with no round trip: a server that has gone away still reads as
    // connected until something is sent or read.
    return d_->conn && PQstatus(d_->conn) == CONNECTION_OK;
}

bool Database::ownsConnection() const {
    return d_->owns;
}

void Database::open(const QString& conninfo) {
    close();
    // Keywords of conninfo first, then the parameter list, then our own encoding.
    std::vector<QByteArray> keys;
    std::vector<QByteArray> values;
    // A later value replaces an earlier one for the same keyword, which gives the order below its
    // meaning.
    const auto set = [&](const QByteArray& key, const QByteArray& value) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) {
                values[i] = value;
                return;
            }
        }
        keys.push_back(key);
        values.push_back(value);
    };
    if (!conninfo.isEmpty()) {
        char* err = nullptr;
        PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &err);
        if (!options) {
            const QString message = err ? QString::fromUtf8(err).trimmed() : QStringLiteral("out of memory");
            PQfreemem(err);
            throw DatabaseError(QStringLiteral("Invalid connection string: %1").arg(message),
                                QStringLiteral("08001"));
        }
        for (PQconninfoOption* o = options; o->keyword; ++o) {
            if (o->val) {
                set(o->keyword, o->val);
            }
        }
        PQconninfoFree(options);
    }
    static const struct {
        const char* param;
        const char* keyword;
    } mapping[] = {{"USER NAME", "user"}, {"PASSWORD", "password"}, {"SERVER NAME", "host"},
                   {"HOST", "host"},      {"PORT", "port"},         {"DATABASE NAME", "dbname"},
                   {"DATABASE", "dbname"}};
    // Empty parameters are skipped and so do not wipe out a value from conninfo. The map runs in
    // key order, so with both HOST and SERVER NAME filled in, SERVER NAME is set last and wins.
    for (auto it = d_->params.cbegin(); it != d_->params.cend(); ++it) {
        for (const auto& m : mapping) {
            if (it.key().compare(QLatin1String(m.param), Qt::CaseInsensitive) == 0 && !it.value().isEmpty()) {
                set(m.keyword, it.value().toUtf8());
            }
        }
    }
    set("client_encoding", "UTF8");
    set("fallback_application_name", "velta_pcp");

    std::vector<const char*> k;
    std::vector<const char*> v;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // These pointers lead into keys and values, which must not change until the connection is
        // made.
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    // libpq finds the end of both arrays by a null keyword.
    k.push_back(nullptr);
    v.push_back(nullptr);
    pg_conn* conn = PQconnectdbParams(k.data(), v.data(), 0);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        const QString message =
            conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QStringLiteral("out of memory");
        // A failed attempt still returns an object that must be finished; its message is copied
        // first. PQfinish accepts null.
        PQfinish(conn);
        throw DatabaseError(message, QStringLiteral("08001"));
    }
    d_->attach(conn, true);
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            // A connection whose set-up failed is not kept half configured. The caller gets the
            // hook's own exception.
            close();
            throw;
        }
    }
}

// Ends an owned connection; a lent one goes through detach() and stays open for its host. A
// transaction still open on an owned connection is rolled back by the server when the connection
// ends.
void Database::close() {
    if (!d_->owns) {
        detach();
        return;
    }
    pg_conn* finished = nullptr;
    {
        // A statement another thread is running keeps the connection until it ends.
        std::lock_guard execLock(d_->execMutex);
        // The pointer is cleared under the lock, so a thread waiting for it then fails in
        // checkUsable() instead of using a finished connection.
        finished = std::exchange(d_->conn, nullptr);
        d_->owns = false;
        std::lock_guard lock(d_->txMutex);
        d_->inTx = false;
    }
    PQfinish(finished);
}

void Database::setReconnectWindow(int windowMs, std::function<bool()> cancelled) {
    std::lock_guard lock(d_->execMutex);
    // A negative window counts as 0, which still allows one attempt. cancelled is called during
    // the waiting with execMutex held, so it must not use this database.
    d_->reconnectWindowMs = std::max(0, windowMs);
    d_->reconnectCancelled = std::move(cancelled);
}

bool Database::reconnect() {
    try {
        // Returns false also when a transaction was lost, because that is reported before any
        // reset; a second call can then succeed. Exceptions of other types from the hooks pass
        // through.
        d_->reviveIfBroken(QString());
    } catch (const DatabaseError&) {
        return false;
    }
    return connected();
}

int Database::reconnectCount() const {
    return d_->reconnects.load(std::memory_order_relaxed);
}

void Database::closeDataSets() {
    std::vector<Query*> open;
    {
        std::lock_guard lock(d_->dataSetsMutex);
        // Works on a copy, because addDataSet() and removeDataSet() take this mutex and it cannot
        // stay locked while q->close() runs.
        open = d_->openDataSets;
    }
    for (Query* q : open) {
        // Closing one query may close or destroy another (a handler, a detail set): only those
        // still open here are closed.
        bool stillOpen = false;
        {
            std::lock_guard lock(d_->dataSetsMutex);
            // Only the address is compared, so a query that has been destroyed meanwhile is not
            // touched.
            stillOpen =
                std::find(d_->openDataSets.begin(), d_->openDataSets.end(), q) != d_->openDataSets.end();
        }
        if (stillOpen) {
            q->close();
        }
    }
}

int Database::openDataSetCount() const {
    std::lock_guard lock(d_->dataSetsMutex);
    return static_cast<int>(d_->openDataSets.size());
}

// Read by open(); a change here does not affect a connection that already exists, nor its
// re-establishment.
QMap<QString, QString>& Database::params() {
    return d_->params;
}

QMap<QString, QString> Database::connectionParameters() const {
    QMap<QString, QString> result;
    if (!d_->conn) {
        return result;
    }
    PQconninfoOption* options = PQconninfo(d_->conn);
    if (!options) {
        return result;
    }
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        // Keywords without a value are left out, so the result lists just what is set.
        if (o->val && *o->val) {
            result.insert(QString::fromLatin1(o->keyword), QString::fromUtf8(o->val));
        }
    }
    PQconninfoFree(options);
    return result;
}

QString Database::conninfoFrom(const QMap<QString, QString>& keywords) {
    QStringList parts;
    for (auto it = keywords.cbegin(); it != keywords.cend(); ++it) {
        QString value = it.value();
        // Backslashes are doubled before quotes are escaped; in the other order the backslash
        // added for a quote would be doubled as well. The value a\b'c becomes 'a\\b\'c'.
        value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        value.replace(QLatin1Char('\''), QLatin1String("\\'"));
        parts.append(it.key() + QLatin1String("='") + value + QLatin1Char('\''));
    }
    return parts.join(QLatin1Char(' '));
}

// Tells whether the text passes both conversions on its way: into the client encoding, then into
// the server's. No statement is sent for it.
bool Database::canStore(const QString& text) const {
    d_->refreshCodec();
    try {
        (void)d_->codec.encode(text);
    } catch (const DatabaseError&) {
        return false;
    }
    // The server reports this setting when the connection starts. Without a connection UTF8 is
    // assumed.
    const char* server = d_->conn != nullptr ? PQparameterStatus(d_->conn, "server_encoding") : nullptr;
    const QString name = QString::fromLatin1(server != nullptr ? server : "UTF8");
    if (name == QLatin1String("UTF8") || name == QLatin1String("SQL_ASCII")) {
        return true;
    }
    if (name == QLatin1String("LATIN1")) {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    }
    const char* iconv = iconvName(name);
    if (iconv == nullptr) {
        return true;  // an encoding this library does not know: the server judges
    }
    // A descriptor of its own, because the codec's converters belong to the client encoding, which
    // may differ from the server's.
    const iconv_t cd = iconv_open(iconv, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return true;
    }
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    const bool fits = runIconv(cd, utf8.constData(), static_cast<std::size_t>(utf8.size()), true, out);
    iconv_close(cd);
    return fits;
}

QString Database::clientEncoding() const {
    d_->refreshCodec();
    return d_->codec.name();
}

int Database::backendPid() const {
    return d_->conn ? PQbackendPID(d_->conn) : 0;
}

void Database::startTransaction() {
    {
        std::lock_guard lock(d_->txMutex);
        // Catches the plain mistake early. If two threads pass this test together, the second is
        // stopped by checkUsable() inside runSimple(), since the first records itself as owner
        // before it releases execMutex.
        if (d_->inTx) {
            throw DatabaseError(
                QStringLiteral("A transaction is already open on database '%1'").arg(d_->alias),
                QStringLiteral("25001"), QStringLiteral("BEGIN"));
        }
    }
    d_->runSimple(QStringLiteral("BEGIN"), [this](bool ok) {
        if (ok) {
            std::lock_guard lock(d_->txMutex);
            d_->inTx = true;
            d_->txOwner = std::this_thread::get_id();
            // Savepoint names are numbered within a transaction, so each one starts again from
            // velta_guard_1.
            d_->savepointSeq = 0;
        }
    });
}

void Database::commit() {
    if (!inTransaction()) {
        throw DatabaseError(QStringLiteral("There is no transaction to commit"), QStringLiteral("25P01"),
                            QStringLiteral("COMMIT"));
    }
    // Whatever COMMIT answers, the transaction is over (a failed one was rolled back).
    const auto over = [this](bool) {
        std::lock_guard lock(d_->txMutex);
        d_->inTx = false;
    };
    ResultPtr r = d_->runSimple(QStringLiteral("COMMIT"), over);
    // A transaction that had a failed statement answers COMMIT with ROLLBACK: nothing was stored.
    if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0) {
        throw DatabaseError(
            QStringLiteral("The transaction was rolled back because a statement in it failed; "
                           "nothing was stored"),
            QStringLiteral("25P02"), QStringLiteral("COMMIT"));
    }
}

void Database::rollback() {
    // With no transaction this does nothing, so it can be called in clean-up code. For another
    // thread's transaction runSimple() throws before the flag is touched.
    if (!inTransaction()) {
        return;
    }
    d_->runSimple(QStringLiteral("ROLLBACK"), [this](bool) {
        std::lock_guard lock(d_->txMutex);
        d_->inTx = false;
    });
}

bool Database::inTransaction() const {
    std::lock_guard lock(d_->txMutex);
    // True for a transaction of any thread, not just the caller's.
    return d_->inTx;
}

// Runs fn so that its failure undoes only its own statements and leaves the surrounding
// transaction usable; PostgreSQL otherwise refuses everything until a rollback. Outside a
// transaction of this thread fn runs without a savepoint.
void Database::guarded(const std::function<void()>& fn) {
    bool mine = false;
    int seq = 0;
    {
        std::lock_guard lock(d_->txMutex);
        if (d_->inTx && d_->txOwner == std::this_thread::get_id()) {
            mine = true;
            // Calls may nest: the outer one gets velta_guard_1, one inside its fn velta_guard_2.
            // The number does not go back, so names are not reused within the transaction.
            seq = ++d_->savepointSeq;
        }
    }
    if (!mine) {
        fn();
        return;
    }
    const QString name = QStringLiteral("velta_guard_%1").arg(seq);
    d_->runSimple(QStringLiteral("SAVEPOINT ") + name);
    try {
        fn();
    } catch (...) {
        try {
            d_->runSimple(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
            // Rolling back to a savepoint keeps it defined, so it is released as well and does not
            // pile up.
            d_->runSimple(QStringLiteral("RELEASE SAVEPOINT ") + name);
        } catch (const DatabaseError&) {
            // The connection is gone; the original failure says more.
        }
        throw;
    }
    d_->runSimple(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

void Database::executeDirect(const QString& sql) {
    // No settle function is given, so a BEGIN or COMMIT sent this way leaves inTx unchanged.
    // Transactions belong to startTransaction(), commit() and rollback().
    d_->runSimple(sql);
}

std::uint64_t Database::statementCount() const {
    // Includes transaction and savepoint commands, failed statements and each statement of a
    // pipeline.
    return d_->statements.load(std::memory_order_relaxed);
}

std::uint64_t Database::totalStatementCount() {
    return g_totalStatements.load(std::memory_order_relaxed);
}

}  // namespace velta::data
