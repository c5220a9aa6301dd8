#pragma once
// The private side of Database: the libpq connection and everything that sends a statement.
// Only the data layer includes this header.

#include "data/database.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QString>

#include <iconv.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace velta::data {

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// Text between the connection's client encoding and UTF-16. UTF-8 and Latin-1 are converted
// directly; every other client encoding of PostgreSQL through iconv. An encoding that cannot be
// converted (MULE_INTERNAL, or one iconv lacks) is refused: the codec says why, and the
// component refuses the connection rather than guess.
class ClientCodec {
  public:
    ClientCodec() = default;
    ~ClientCodec();
    ClientCodec(const ClientCodec&) = delete;
    ClientCodec& operator=(const ClientCodec&) = delete;

    void setEncoding(int pgEncodingId, const char* pgName);
    int encodingId() const { return encodingId_; }
    const QString& name() const { return name_; }
    // Empty when the encoding is converted; otherwise why it cannot be.
    const QString& refusal() const { return refusal_; }

    QString decode(const char* s, qsizetype n) const {
        if (kind_ == Kind::Utf8) {
            return QString::fromUtf8(s, n);
        }
        return decodeSlow(s, n);
    }
    QString decode(const char* s) const { return decode(s, s ? static_cast<qsizetype>(std::strlen(s)) : 0); }
    // Throws DatabaseError for a NUL character (libpq would cut the text there) and for a
    // character the encoding cannot carry (it would silently become another one).
    QByteArray encode(const QString& s) const {
        checkNoNul(s);
        return kind_ == Kind::Utf8 ? s.toUtf8() : encodeSlow(s);
    }

  private:
    enum class Kind { Utf8, Latin1, Iconv };
    QString decodeSlow(const char* s, qsizetype n) const;
    QByteArray encodeSlow(const QString& s) const;
    static void checkNoNul(const QString& s);
    void closeIconv();

    Kind kind_ = Kind::Utf8;
    int encodingId_ = -1;
    QString name_ = QStringLiteral("UTF8");
    QString refusal_;
    iconv_t toUtf8_ = reinterpret_cast<iconv_t>(-1);
    iconv_t fromUtf8_ = reinterpret_cast<iconv_t>(-1);
    mutable std::mutex iconvMutex_;
};

// One statement with parameters already in the connection's encoding, ready for libpq.
struct Statement {
    QByteArray sql;                     // "$1".."$n" markers
    std::vector<Oid> types;             // 0 = untyped
    std::vector<QByteArray> values;     // kept alive for the call
    std::vector<const char*> pointers;  // nullptr = NULL
    std::vector<int> lengths;
    std::vector<int> formats;  // 1 = binary (bytea)
    QString text;              // what an error names as the failing statement
};

struct Database::Impl {
    Database* self = nullptr;
    QString alias;
    pg_conn* conn = nullptr;
    bool owns = false;
    QMap<QString, QString> params;
    ClientCodec codec;

    // The transaction and the thread it belongs to.
    mutable std::mutex txMutex;
    bool inTx = false;
    std::thread::id txOwner;
    int savepointSeq = 0;

    // No two threads run a statement on this connection at the same moment.
    std::mutex execMutex;
    std::atomic<std::uint64_t> statements{0};

    // Re-establishing a broken connection in place.
    int reconnectWindowMs = 0;
    std::function<bool()> reconnectCancelled;
    std::atomic<int> reconnects{0};
    bool settingUp = false;  // the set-up after a reset is running (under execMutex)

    // Queries open on this component (closeDataSets).
    mutable std::mutex dataSetsMutex;
    std::vector<Query*> openDataSets;
    void addDataSet(Query* q);
    void removeDataSet(Query* q);

    void attach(pg_conn* handle, bool own);
    void refreshCodec();
    // refreshCodec, then refuses a statement when the client encoding cannot be converted.
    void checkEncoding(const QString& statement);
    // Refuses a statement when there is no connection, or when another thread's transaction is open.
    void checkUsable(const QString& statement) const;
    // Before a statement (without the statement lock): a connection the server closed while it
    // was idle is re-established in place and set up again; throws when that fails.
    void reviveIfBroken(const QString& statement);
    // Under the statement lock: reads what the server sent while idle; true when the connection
    // is broken.
    bool brokenLocked();
    // Sends one statement; errors (also a lost connection) become DatabaseError.
    ResultPtr run(const Statement& st);
    // Sends several statements in one round trip (libpq's pipeline mode) and returns their
    // results in order; the first failure becomes DatabaseError once every result is read (a
    // statement after a failed one does not run). The statements must be small (they are all
    // sent before any result is read); the results may be of any size.
    std::vector<ResultPtr> runPipeline(const std::vector<Statement>& sts);
    // settle runs under the statement lock right after the statement, told whether it succeeded.
    ResultPtr runSimple(const QString& sql, const std::function<void(bool)>& settle = {});
    [[noreturn]] void fail(PGresult* result, const QString& statement);
};

}  // namespace velta::data
