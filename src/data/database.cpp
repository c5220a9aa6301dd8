#include "data/database.h"

#include "data/database_p.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include "data/query.h"

#include <algorithm>
#include <cerrno>
#include <vector>

namespace velta::data {

namespace {

std::atomic<std::uint64_t> g_totalStatements{0};

// The registry of aliases; keys are folded to lower case (only a to z).
struct Registry {
    QMutex mutex;
    QHash<QString, Database*> byAlias;
};

Registry& registry() {
    static Registry r;
    return r;
}

QString foldAlias(const QString& alias) {
    QString key = alias;
    for (QChar& c : key) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = QChar(c.unicode() + ('a' - 'A'));
        }
    }
    return key;
}

// iconv names of the PostgreSQL client encodings other than UTF8 and LATIN1.
const char* iconvName(const QString& pg) {
    static const struct {
        const char* pg;
        const char* iconv;
    } table[] = {
        {"WIN1252", "WINDOWS-1252"},
        {"WIN1250", "WINDOWS-1250"},
        {"WIN1251", "WINDOWS-1251"},
        {"WIN1253", "WINDOWS-1253"},
        {"WIN1254", "WINDOWS-1254"},
        {"WIN1257", "WINDOWS-1257"},
        {"LATIN2", "ISO-8859-2"},
        {"LATIN9", "ISO-8859-15"},
        {"ISO_8859_5", "ISO-8859-5"},
        {"ISO_8859_7", "ISO-8859-7"},
        {"KOI8R", "KOI8-R"},
        {"SJIS", "SHIFT_JIS"},
        {"EUC_JP", "EUC-JP"},
        {"GBK", "GBK"},
        {"BIG5", "BIG5"},
        {"WIN866", "CP866"},
        {"WIN874", "CP874"},
    };
    for (const auto& e : table) {
        if (pg == QLatin1String(e.pg)) {
            return e.iconv;
        }
    }
    return nullptr;
}

QByteArray runIconv(iconv_t cd, const char* in, std::size_t n) {
    QByteArray out;
    out.resize(static_cast<qsizetype>(n * 4 + 16));
    char* src = const_cast<char*>(in);
    std::size_t srcLeft = n;
    char* dst = out.data();
    std::size_t dstLeft = static_cast<std::size_t>(out.size());
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) {
                const auto used = static_cast<qsizetype>(dst - out.data());
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dstLeft = static_cast<std::size_t>(out.size() - used);
                continue;
            }
            // A byte or character the other side lacks becomes '?'.
            if (dstLeft == 0) {
                continue;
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
    }
    out.resize(static_cast<qsizetype>(dst - out.data()));
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ClientCodec

ClientCodec::~ClientCodec() {
    closeIconv();
}

void ClientCodec::closeIconv() {
    if (toUtf8_ != reinterpret_cast<iconv_t>(-1)) {
        iconv_close(toUtf8_);
    }
    if (fromUtf8_ != reinterpret_cast<iconv_t>(-1)) {
        iconv_close(fromUtf8_);
    }
    toUtf8_ = fromUtf8_ = reinterpret_cast<iconv_t>(-1);
}

void ClientCodec::setEncoding(int pgEncodingId, const char* pgName) {
    if (pgEncodingId == encodingId_) {
        return;
    }
    closeIconv();
    encodingId_ = pgEncodingId;
    name_ = QString::fromLatin1(pgName ? pgName : "UTF8");
    if (name_ == QLatin1String("UTF8") || name_ == QLatin1String("SQL_ASCII")) {
        kind_ = Kind::Utf8;
    } else if (name_ == QLatin1String("LATIN1")) {
        kind_ = Kind::Latin1;
    } else if (const char* name = iconvName(name_)) {
        toUtf8_ = iconv_open("UTF-8", name);
        fromUtf8_ = iconv_open(name, "UTF-8");
        kind_ = (toUtf8_ != reinterpret_cast<iconv_t>(-1) && fromUtf8_ != reinterpret_cast<iconv_t>(-1))
                    ? Kind::Iconv
                    : Kind::Latin1;
    } else {
        kind_ = Kind::Latin1;
    }
}

QString ClientCodec::decodeSlow(const char* s, qsizetype n) const {
    if (kind_ == Kind::Latin1) {
        return QString::fromLatin1(s, n);
    }
    std::lock_guard lock(iconvMutex_);
    return QString::fromUtf8(runIconv(toUtf8_, s, static_cast<std::size_t>(n)));
}

QByteArray ClientCodec::encodeSlow(const QString& s) const {
    if (kind_ == Kind::Latin1) {
        QByteArray out = s.toLatin1();  // characters beyond Latin-1 become '?'
        return out;
    }
    const QByteArray utf8 = s.toUtf8();
    std::lock_guard lock(iconvMutex_);
    return runIconv(fromUtf8_, utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// ---------------------------------------------------------------------------------------------
// Database::Impl

void Database::Impl::attach(pg_conn* handle, bool own) {
    conn = handle;
    owns = own;
    {
        std::lock_guard lock(txMutex);
        inTx = false;
        savepointSeq = 0;
    }
    codec.setEncoding(-1, nullptr);
    refreshCodec();
}

void Database::Impl::refreshCodec() {
    if (conn) {
        const int id = PQclientEncoding(conn);
        if (id != codec.encodingId()) {
            codec.setEncoding(id, pg_encoding_to_char(id));
        }
    }
}

void Database::Impl::checkUsable(const QString& statement) const {
    if (!conn) {
        throw DatabaseError(QStringLiteral("Database '%1' is not connected").arg(alias),
                            QStringLiteral("08003"), statement);
    }
    std::lock_guard lock(txMutex);
    if (inTx && txOwner != std::this_thread::get_id()) {
        throw DatabaseError(
            QStringLiteral("Database '%1' is in a transaction of another thread; a statement of this thread "
                           "would join it")
                .arg(alias),
            QString(), statement);
    }
}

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
        // The connection is gone and with it any transaction.
        if (!state.startsWith(QLatin1String("08")) && !state.startsWith(QLatin1String("57P"))) {
            state = QStringLiteral("08006");
        }
        if (message.isEmpty()) {
            message = QStringLiteral("The connection to the database was lost");
        }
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
    std::lock_guard lock(execMutex);
    checkUsable(st.text);
    statements.fetch_add(1, std::memory_order_relaxed);
    g_totalStatements.fetch_add(1, std::memory_order_relaxed);
    ResultPtr result(PQexecParams(conn, st.sql.constData(), static_cast<int>(st.pointers.size()),
                                  st.types.data(), st.pointers.data(), st.lengths.data(), st.formats.data(),
                                  0));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        fail(result.get(), st.text);
    }
    return result;
}

ResultPtr Database::Impl::runSimple(const QString& sql, const std::function<void(bool)>& settle) {
    std::lock_guard lock(execMutex);
    checkUsable(sql);
    refreshCodec();
    const QByteArray text = codec.encode(sql);
    statements.fetch_add(1, std::memory_order_relaxed);
    g_totalStatements.fetch_add(1, std::memory_order_relaxed);
    ResultPtr result(PQexec(conn, text.constData()));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    const bool ok = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
    if (settle) {
        settle(ok);
    }
    if (!ok) {
        fail(result.get(), sql);
    }
    return result;
}

void Database::Impl::addDataSet(Query* q) {
    std::lock_guard lock(dataSetsMutex);
    openDataSets.push_back(q);
}

void Database::Impl::removeDataSet(Query* q) {
    std::lock_guard lock(dataSetsMutex);
    std::erase(openDataSets, q);
}

// ---------------------------------------------------------------------------------------------
// Database

Database::Database(const QString& alias) : d_(std::make_unique<Impl>()) {
    d_->self = this;
    d_->alias = alias;
    if (!alias.isEmpty()) {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        const QString key = foldAlias(alias);
        if (r.byAlias.contains(key)) {
            throw DatabaseError(QStringLiteral("The database alias '%1' is already in use").arg(alias));
        }
        r.byAlias.insert(key, this);
    }
}

Database::~Database() {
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
    if (d_->owns && d_->conn) {
        PQfinish(d_->conn);
    } else if (d_->conn) {
        detach();
    }
}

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
    if (d_->conn == handle) {
        return;
    }
    close();
    // Nothing is set on an adopted connection: its encoding and settings stay the host's.
    d_->attach(handle, false);
}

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
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    pg_conn* conn = PQconnectdbParams(k.data(), v.data(), 0);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        const QString message =
            conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QStringLiteral("out of memory");
        PQfinish(conn);
        throw DatabaseError(message, QStringLiteral("08001"));
    }
    d_->attach(conn, true);
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            close();
            throw;
        }
    }
}

void Database::close() {
    if (d_->owns && d_->conn) {
        PQfinish(d_->conn);
    }
    detach();
}

void Database::closeDataSets() {
    std::vector<Query*> open;
    {
        std::lock_guard lock(d_->dataSetsMutex);
        open = d_->openDataSets;
    }
    for (Query* q : open) {
        // Closing one query may close or destroy another (a handler, a detail set): only those
        // still open here are closed.
        bool stillOpen = false;
        {
            std::lock_guard lock(d_->dataSetsMutex);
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
        value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        value.replace(QLatin1Char('\''), QLatin1String("\\'"));
        parts.append(it.key() + QLatin1String("='") + value + QLatin1Char('\''));
    }
    return parts.join(QLatin1Char(' '));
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
    return d_->inTx;
}

void Database::guarded(const std::function<void()>& fn) {
    bool mine = false;
    int seq = 0;
    {
        std::lock_guard lock(d_->txMutex);
        if (d_->inTx && d_->txOwner == std::this_thread::get_id()) {
            mine = true;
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
            d_->runSimple(QStringLiteral("RELEASE SAVEPOINT ") + name);
        } catch (const DatabaseError&) {
            // The connection is gone; the original failure says more.
        }
        throw;
    }
    d_->runSimple(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

void Database::executeDirect(const QString& sql) {
    d_->runSimple(sql);
}

std::uint64_t Database::statementCount() const {
    return d_->statements.load(std::memory_order_relaxed);
}

std::uint64_t Database::totalStatementCount() {
    return g_totalStatements.load(std::memory_order_relaxed);
}

}  // namespace velta::data
