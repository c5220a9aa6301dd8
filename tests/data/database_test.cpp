/*
 * Exercises Database against a real PostgreSQL server, both with connections it opens itself and
 * with raw libpq handles it adopts. The statements under test go through a Database, while set-up
 * and checks go through the separate connection of db, which sees only committed data and survives
 * when a tested backend is ended. An adopted handle stays the property of the test: it is lent by
 * adopt(), given back by detach() or by destruction, and only then closed with PQfinish(). Several
 * tests end a backend or use a second thread, and so depend on waits and joins for their order.
 */
#include "data_fixture.h"

#include "data/session_settings.h"

#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace velta::data::test {
namespace {

TEST_F(DataTest, AliasesMatchWithoutRegardToCase) {
    EXPECT_EQ(Database::find(QStringLiteral("dAtA_bAsE")), &base);
    EXPECT_THROW(Database::byAlias(QStringLiteral("Outra")), DatabaseError);
    // An alias names one living Database, so a second one that differs only in case is refused.
    EXPECT_THROW(Database(QStringLiteral("DATA_BASE")), DatabaseError);
    {
        // The block ends the object's life, which must free its alias: the lookup after it finds
        // nothing.
        Database other(QStringLiteral("Outra"));
        EXPECT_EQ(&Database::byAlias(QStringLiteral("OUTRA")), &other);
    }
    EXPECT_EQ(Database::find(QStringLiteral("Outra")), nullptr);
}

TEST_F(DataTest, OwnConnectionSpeaksUtf8AndRunsAfterConnect) {
    Database own;
    int calls = 0;
    own.afterConnect = [&](Database& d) {
        ++calls;
        // The last argument, false, makes the setting hold for the session and not just for the
        // transaction. The query below can therefore see it, provided the hook ran on this same
        // connection.
        d.executeDirect(QStringLiteral("select set_config('velta.teste', 'sim', false)"));
    };
    own.open(QString::fromStdString(db.conninfo()));
    EXPECT_TRUE(own.ownsConnection());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(own.clientEncoding(), QStringLiteral("UTF8"));
    EXPECT_EQ(queryValue(own, QStringLiteral("select current_setting('velta.teste')")).toString(),
              QStringLiteral("sim"));
    auto params = own.connectionParameters();
    EXPECT_EQ(params.value(QStringLiteral("dbname")).toStdString(), db.name());

    // A second connection from the first one's parameters; a value with blanks and quotes stays one value.
    params[QStringLiteral("application_name")] = QStringLiteral("a b'c\\d dbname=postgres");
    Database second;
    second.open(Database::conninfoFrom(params));
    EXPECT_EQ(
        queryValue(second,
                   QStringLiteral("select current_database() || '|' || current_setting('application_name')"))
            .toString()
            .toStdString(),
        db.name() + "|a b'c\\d dbname=postgres");

    Database bad;
    // The parameter overrides the database named in the conninfo, which exists. The open can fail
    // only because this name was used, and the message has to contain it.
    bad.params()[QStringLiteral("DATABASE NAME")] = QStringLiteral("no_such_database");
    try {
        bad.open(QString::fromStdString(db.conninfo()));
        FAIL();
    } catch (const DatabaseError& e) {
        // 08001 is the standard SQLSTATE for a client that could not establish a connection.
        EXPECT_EQ(e.sqlState(), QStringLiteral("08001"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("no_such_database")));
    }
    EXPECT_FALSE(bad.connected());
}

TEST_F(DataTest, AdoptedConnectionIsNeverClosedNorChanged) {
    PGconn* host = db.connect();
    // The host speaks Windows-1252; the library must read and write through it untouched.
    ASSERT_EQ(PQsetClientEncoding(host, "WIN1252"), 0);
    {
        Database adopted(QStringLiteral("Host"));
        adopted.adopt(host);
        EXPECT_FALSE(adopted.ownsConnection());
        EXPECT_EQ(adopted.clientEncoding(), QStringLiteral("WIN1252"));
        // One statement covers three conversions: the parameter, the literal in the statement's
        // text and the result.
        EXPECT_EQ(
            queryValue(adopted, QStringLiteral("select :t || 'ção'"), {{QStringLiteral("t"), "Atenção "}})
                .toString(),
            QStringLiteral("Atenção ção"));
        try {
            executeSql(adopted, QStringLiteral("do $$ begin raise exception 'Operação inválida'; end $$"));
            FAIL();
        } catch (const DatabaseError& e) {
            // The server's error texts arrive in the connection's encoding too, so they need the
            // same conversion. P0001 is the state of a plain raise exception.
            EXPECT_EQ(e.message(), QStringLiteral("Operação inválida"));
            EXPECT_EQ(e.sqlState(), QStringLiteral("P0001"));
        }
        EXPECT_EQ(adopted.detach(), host);
        // After detach() the same object can adopt again. The transaction begun here is left open
        // on purpose, to see what the destructor does with it.
        adopted.adopt(host);
        adopted.startTransaction();
        executeSql(adopted, QStringLiteral("create table left_open (x int)"));
    }  // destroyed while adopted, in a transaction of its own
    // The destructor must roll back the transaction it started without closing the connection.
    // Idle status and the missing table show the first, the query that answers 42 the second.
    EXPECT_EQ(PQtransactionStatus(host), PQTRANS_IDLE);
    EXPECT_EQ(db.scalar("select count(*) from pg_tables where tablename = 'left_open'"), "0");
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    PGresult* r = PQexec(host, "select 41 + 1");
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "42");
    PQclear(r);
    // The host's encoding is still the one it chose before the adoption.
    EXPECT_STREQ(pg_encoding_to_char(PQclientEncoding(host)), "WIN1252");
    PQfinish(host);
}

TEST_F(DataTest, ErrorsCarryMessageStateAndStatement) {
    // The trailing comment and the named parameter must both come back in statement(), which
    // returns the text as the caller wrote it and not as it was sent.
    const QString sql = QStringLiteral("select 1 / :zero /*PRG#1*/");
    try {
        queryValue(base, sql, {{QStringLiteral("zero"), 0}});
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("division by zero"));
        EXPECT_EQ(e.sqlState(), QStringLiteral("22012"));
        EXPECT_EQ(e.statement(), sql);
        EXPECT_FALSE(e.connectionLost());
        EXPECT_EQ(e.detail(), QString());
        // message() is the bare text, while serverText() adds the severity and the SQLSTATE in the
        // server's verbose form.
        EXPECT_EQ(e.serverText(), QStringLiteral("ERROR:  22012: division by zero"));
    }
}

TEST_F(DataTest, ErrorsKeepTheServersDetailAndHint) {
    struct Case {
        const char* sql;
        const char* serverText;
    };
    // The first statement makes the server add a DETAIL line and the second a HINT line; both must
    // follow the message on lines of their own.
    const Case cases[] = {
        {"insert into velta_fis.filial (codigo_empresa, codigo_empresa_filial) values (1, 999)",
         "ERROR:  23503: insert or update on table \"filial\" violates foreign key constraint "
         "\"filial_codigo_empresa_filial_fkey\"\n"
         "DETAIL:  Key (codigo_empresa_filial)=(999) is not present in table \"empresa\"."},
        {"select velta.funcao_que_nao_existe(1)",
         "ERROR:  42883: function velta.funcao_que_nao_existe(integer) does not exist\n"
         "HINT:  No function matches the given name and argument types. You might need to add explicit "
         "type casts."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            executeSql(base, QString::fromUtf8(c.sql));
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.serverText().toStdString(), c.serverText);
        }
    }
    // A failure that never reached the server is its message alone.
    EXPECT_EQ(DatabaseError(QStringLiteral("sem conexão")).serverText(), QStringLiteral("sem conexão"));
}

TEST_F(DataTest, CloseDataSetsClosesTheQueriesOpenOnTheComponent) {
    Query byPointer(&base);
    // This query finds its Database through the alias, in another case than it was registered
    // with, and must be counted like the one that was given the pointer.
    Query byAlias(QStringLiteral("data_base"));
    Query neverOpened(&base);
    int closedEvents = 0;
    for (Query* q : {&byPointer, &byAlias}) {
        q->setSql(QStringLiteral("select 1 as n"));
        q->afterClose = [&](Query&) { ++closedEvents; };
        q->open();
    }
    {
        Query gone(&base);  // destroyed while open: no longer counted
        gone.setSql(QStringLiteral("select 2"));
        gone.open();
        // The three are byPointer, byAlias and gone; neverOpened has a Database but no open
        // result, so it does not count.
        EXPECT_EQ(base.openDataSetCount(), 3);
    }
    Database other;
    other.open(QString::fromStdString(db.conninfo()));
    Query elsewhere(&other);
    elsewhere.setSql(QStringLiteral("select 3"));
    elsewhere.open();

    EXPECT_EQ(base.openDataSetCount(), 2);
    base.closeDataSets();
    EXPECT_FALSE(byPointer.isActive());
    EXPECT_FALSE(byAlias.isActive());
    // A query closed by its Database runs its afterClose hook just as if it had been closed
    // directly.
    EXPECT_EQ(closedEvents, 2);
    EXPECT_EQ(base.openDataSetCount(), 0);
    // Only queries on base are closed; this one belongs to another Database on the same server.
    EXPECT_TRUE(elsewhere.isActive());
    // A query reopened afterwards is counted again; the component's destruction closes it.
    byPointer.open();
    EXPECT_EQ(base.openDataSetCount(), 1);
    {
        auto shortLived = std::make_unique<Database>();
        shortLived->open(QString::fromStdString(db.conninfo()));
        Query q(shortLived.get());
        q.setSql(QStringLiteral("select 4"));
        q.open();
        // q is still alive when its Database is destroyed, so the Database has to close it and q
        // has to survive without one.
        shortLived.reset();
        EXPECT_FALSE(q.isActive());
    }
}

TEST_F(DataTest, TransactionsCommitRollBackAndCountTheirStatements) {
    db.exec("create table t (v int primary key)");
    const auto mine = base.statementCount();
    const auto all = Database::totalStatementCount();
    base.startTransaction();
    executeSql(base, QStringLiteral("insert into t values (1)"));
    base.rollback();
    EXPECT_FALSE(base.inTransaction());
    base.startTransaction();
    executeSql(base, QStringLiteral("insert into t values (2)"));
    base.commit();
    EXPECT_EQ(rows("select v::text from t"), "2");
    // The six are begin, insert and rollback, then begin, insert and commit. The read by rows()
    // goes through db and is not counted.
    EXPECT_EQ(base.statementCount() - mine, 6u);
    // The total covers other Database objects as well, so only a lower bound holds.
    EXPECT_GE(Database::totalStatementCount() - all, 6u);
}

TEST_F(DataTest, GuardedFailureIsUndoneAloneAndAnUnguardedOneFailsTheCommit) {
    db.exec("create table t (v int primary key)");
    base.startTransaction();
    executeSql(base, QStringLiteral("insert into t values (1)"));
    // The second insert repeats key 1 and fails, and the insert of 2 inside the same guarded() is
    // undone with it. The insert of 1 before it survives and the transaction stays usable, which
    // leaves 1 and 3.
    EXPECT_THROW(base.guarded([&] {
        executeSql(base, QStringLiteral("insert into t values (2)"));
        executeSql(base, QStringLiteral("insert into t values (1)"));
    }),
                 DatabaseError);
    executeSql(base, QStringLiteral("insert into t values (3)"));
    base.commit();
    EXPECT_EQ(rows("select v::text from t"), "1;3");

    // A caught failure outside guarded() poisons the transaction: COMMIT must not pass for success.
    base.startTransaction();
    executeSql(base, QStringLiteral("insert into t values (4)"));
    EXPECT_THROW(executeSql(base, QStringLiteral("insert into t values (4)")), DatabaseError);
    try {
        // PostgreSQL answers a COMMIT in a failed transaction with a rollback and no error, so
        // commit() has to detect this itself. 25P02 is the state for a transaction that has
        // already failed.
        base.commit();
        FAIL() << "a rolled-back transaction was reported as committed";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("25P02"));
    }
    // The failed commit still ends the transaction, so base can be used again at once.
    EXPECT_FALSE(base.inTransaction());
    EXPECT_EQ(rows("select v::text from t"), "1;3");
}

TEST_F(DataTest, AnotherThreadCannotJoinATransaction) {
    // The transaction belongs to the thread that starts it. A statement from another thread would
    // otherwise become part of it and be committed or lost with it.
    base.startTransaction();
    QString refused;
    std::thread other([&] {
        // The exception is caught inside the thread, since one that left the thread function would
        // end the program. join() then makes refused readable here.
        try {
            queryValue(base, QStringLiteral("select 1"));
        } catch (const DatabaseError& e) {
            refused = e.message();
        }
    });
    other.join();
    EXPECT_TRUE(refused.contains(QStringLiteral("another thread"))) << refused.toStdString();
    base.commit();
    std::int64_t value = 0;
    // With the transaction over, a different thread may use the same connection.
    std::thread after([&] { value = queryValue(base, QStringLiteral("select 7")).toInt(); });
    after.join();
    EXPECT_EQ(value, 7);
}

// Ends a backend and waits until it is gone (the server's end comes a moment after the call).
void terminate(const velta::test::TestDatabase& db, int pid) {
    const std::string p = std::to_string(pid);
    db.exec("select pg_terminate_backend(" + p + ")");
    // Without this wait the caller's next statement could still reach the old backend and succeed.
    // The server drops the row from pg_stat_activity when the backend ends.
    while (db.scalar("select count(*) from pg_stat_activity where pid = " + p) != "0") {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST_F(DataTest, ADroppedConnectionFailsItsTransactionAndTheNextStatementReconnects) {
    base.startTransaction();
    executeSql(base, QStringLiteral("create table lost_with_the_transaction (x int)"));
    // Kept to prove later that the reconnection renewed this same libpq object and did not replace
    // it.
    pg_conn* const handle = base.handle();
    terminate(db, base.backendPid());
    try {
        // Inside a transaction the library must not reconnect quietly: the table created above is
        // gone with the old session, and the caller has to learn that.
        queryValue(base, QStringLiteral("select 1"));
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.connectionLost()) << e.sqlState().toStdString() << " " << e.message().toStdString();
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_FALSE(base.inTransaction());
    // The next statement finds the connection broken and re-establishes it in place.
    EXPECT_EQ(queryValue(base, QStringLiteral("select 2")).toInt(), 2);
    EXPECT_EQ(base.handle(), handle);
    EXPECT_TRUE(base.connected());
    EXPECT_EQ(base.reconnectCount(), 1);
    EXPECT_EQ(db.scalar("select count(*) from pg_tables where tablename = 'lost_with_the_transaction'"), "0");
    // An empty transaction shows that no state of the lost one is left behind.
    base.startTransaction();
    base.commit();
}

// The host's connection, cut while idle or in the middle of a statement: the statement that was
// out fails, any later one runs on the same handle with the session set up again by the hook,
// in the host's encoding.
TEST_F(DataTest, AnAdoptedConnectionIsReestablishedInPlaceAndSetUpAgain) {
    PGconn* host = db.connect();
    ASSERT_EQ(PQsetClientEncoding(host, "WIN1252"), 0);
    {
        Database adopted(QStringLiteral("Host"));
        adopted.adopt(host);
        executeSql(adopted, QStringLiteral("select set_config('pkg_velta.empresa', '7', false)"));
        // Captured while the old session still holds the value; a new backend starts without it,
        // and the hook below puts it back.
        const SessionSettings session =
            captureSessionSettings(adopted, {QStringLiteral("pkg_velta.empresa")});
        int setUps = 0;
        adopted.afterReconnect = [&](Database& d) {
            ++setUps;
            applySessionSettings(d, session);
        };
        // Idle: found broken before the next statement, which then runs as if nothing happened.
        terminate(db, adopted.backendPid());
        EXPECT_EQ(queryValue(adopted, QStringLiteral("select current_setting('pkg_velta.empresa') || ' ção'"))
                      .toString(),
                  QStringLiteral("7 ção"));
        EXPECT_EQ(setUps, 1);
        EXPECT_EQ(adopted.handle(), host);
        // A new session starts with a default encoding, so the host's choice has to be restored
        // along with the connection.
        EXPECT_STREQ(pg_encoding_to_char(PQclientEncoding(host)), "WIN1252");

        // During a statement: that statement fails once, the next one works.
        std::thread killer([&, pid = adopted.backendPid()] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            db.exec("select pg_terminate_backend(" + std::to_string(pid) + ")");
        });
        // A statement that was already out is not sent again, since it might have taken effect
        // before the connection broke.
        EXPECT_THROW(queryValue(adopted, QStringLiteral("select pg_sleep(5)")), DatabaseError);
        // The killer uses db, so it must be finished before db is used again.
        killer.join();
        EXPECT_EQ(
            queryValue(adopted, QStringLiteral("select current_setting('pkg_velta.empresa')")).toString(),
            QStringLiteral("7"));
        // Two cuts, two runs of the hook: it runs once for each reconnection.
        EXPECT_EQ(setUps, 2);
        EXPECT_EQ(adopted.detach(), host);
    }
    EXPECT_EQ(PQstatus(host), CONNECTION_OK);
    PQfinish(host);
}

TEST_F(DataTest, CloseWaitsForAStatementOfAnotherThread) {
    Database own;
    own.open(QString::fromStdString(db.conninfo()));
    std::atomic<bool> started{false};
    Variant value;
    std::string failure;
    std::thread worker([&] {
        started = true;
        try {
            // pg_sleep() in the from clause yields one row, so the 5 arrives only after the full
            // 0.6 seconds.
            value = queryValue(own, QStringLiteral("select 5 from pg_sleep(0.6)"));
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    while (!started) {
        std::this_thread::yield();
    }
    // started says only that the thread is running. The extra 150 ms let the statement go out,
    // well within its 600 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    own.close();  // must not free the connection under the running statement
    worker.join();
    // An empty failure and the value 5 prove that the worker received its complete result while
    // close() was waiting.
    EXPECT_EQ(failure, "");
    EXPECT_EQ(value.toInt(), 5);
    EXPECT_FALSE(own.connected());
    // A connection closed on purpose is not re-established by the next statement, unlike one that
    // was dropped.
    EXPECT_THROW(queryValue(own, QStringLiteral("select 1")), DatabaseError);
}

// Each client encoding with texts it can carry: sent as a parameter and inside the statement,
// stored, read back, and compared on the server with the same text sent as UTF-8.
TEST_F(DataTest, EveryClientEncodingConvertsBothWays) {
    struct Case {
        const char* encoding;
        const char* utf8;
    };
    // The texts end in a backslash followed by x, which must arrive unchanged. In SJIS, BIG5 and
    // GBK the second byte of a character may equal a backslash, so conversion and quoting must
    // respect whole characters. The quote in D'Ávila tests the literal further down.
    const Case cases[] = {
        {"LATIN1", "Costela D'\u00c1vila \u00e7\u00e3o \u00c1\\x"},
        {"WIN1252", "Costela D'\u00c1vila \u20ac \u00c1\\x"},
        {"LATIN2", "\u0141\u00f3d\u017a \u0159\u00e1d\u010dek \u00c1\\x"},
        {"LATIN5", "\u0130stanbul \u015f\u011f \u00c1\\x"},
        {"LATIN9", "\u20ac \u0153\u00c1\\x"},
        {"GB18030", "Costela D'\u00c1vila \u732a\u8089 \u00c1\\x"},
        {"GBK", "\u732a\u8089\\x"},
        {"SJIS", "\u8c5a\u8089 \u30ab\u30c4 \uff5e\\x"},
        {"EUC_JP", "\u8c5a\u8089\\x"},
        {"EUC_KR", "\ub3fc\uc9c0\uace0\uae30\\x"},
        {"UHC", "\ub3fc\uc9c0\uace0\uae30 \ub611\\x"},
        {"BIG5", "\u8c6c\u8089\\x"},
        {"KOI8U", "\u0441\u0432\u0438\u043d\u0438\u043d\u0430 \u0491\\x"},
        {"WIN1251", "\u0441\u0432\u0438\u043d\u0438\u043d\u0430\\x"},
        {"WIN1255", "\u05d1\u05e9\u05e8\\x"},
        {"WIN1256", "\u0644\u062d\u0645\\x"},
        {"WIN1258", "\u01b0\u01a1 \u0110\\x"},
        {"WIN874", "\u0e2b\u0e21\u0e39\\x"},
    };
    db.exec("create table enc (encoding text, t text)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        const QString expected = QString::fromUtf8(c.utf8);
        // Each encoding gets a fresh connection, with the encoding set before the adoption as a
        // host would do it.
        PGconn* host = db.connect();
        ASSERT_EQ(PQsetClientEncoding(host, c.encoding), 0);
        {
            Database adopted(QStringLiteral("Host"));
            adopted.adopt(host);
            EXPECT_EQ(adopted.clientEncoding(), QString::fromLatin1(c.encoding));
            executeSql(adopted, QStringLiteral("insert into enc values (:e, :t)"),
                       {{QStringLiteral("e"), Variant(QString::fromLatin1(c.encoding))},
                        {QStringLiteral("t"), Variant(expected)}});
            EXPECT_EQ(queryValue(adopted, QStringLiteral("select t from enc where encoding = :e"),
                                 {{QStringLiteral("e"), Variant(QString::fromLatin1(c.encoding))}})
                          .toString(),
                      expected);
            // Inside the statement's own text (a literal a filter would write).
            QString literal = expected;
            literal.replace(QLatin1Char('\''), QStringLiteral("''"));
            // The texts of the cases all differ, so exactly one row matches if the literal was
            // converted correctly.
            EXPECT_EQ(queryValue(adopted, QStringLiteral("select count(*) from enc where t = '") + literal +
                                              QLatin1Char('\''))
                          .toInt(),
                      1);
            adopted.detach();
        }
        PQfinish(host);
        // Read through the other connection: a wrong conversion that cancelled itself out on the
        // way back would pass the checks above but not this one.
        EXPECT_EQ(QString::fromStdString(
                      db.scalar(std::string("select t from enc where encoding = '") + c.encoding + "'")),
                  expected);
    }
}

TEST_F(DataTest, TextsTheEncodingCannotCarryAreRefusedNotChanged) {
    PGconn* host = db.connect();
    db.exec("create table refused (t text)");
    struct Case {
        const char* encoding;
        QString text;
        const char* state;
    };
    // 22P05 is the state for a character that the target encoding lacks, 22021 for one that is not
    // valid at all, such as the NUL that PostgreSQL texts cannot hold.
    const Case cases[] = {
        {"LATIN1", QStringLiteral("pre\u00e7o \u20ac 10"), "22P05"},  // no euro sign in Latin-1
        {"WIN1252", QStringLiteral("\u732a"), "22P05"},
        {"SJIS", QStringLiteral("\u00a5"), "22P05"},  // iconv would send a backslash
        {"UTF8", QStringLiteral("abc") + QChar(u'\0') + QStringLiteral("def"), "22021"},  // NUL
        {"WIN1252", QStringLiteral("abc") + QChar(u'\0'), "22021"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        // One connection serves all the cases, so its encoding is changed between adoptions, while
        // no Database holds it.
        ASSERT_EQ(PQsetClientEncoding(host, c.encoding), 0);
        Database adopted(QStringLiteral("Host"));
        adopted.adopt(host);
        // Both routes are tried, the bound parameter and the statement's own text, and must refuse
        // with the same state.
        for (bool inText : {false, true}) {
            try {
                if (inText) {
                    executeSql(adopted, QStringLiteral("insert into refused values ('") + c.text +
                                            QStringLiteral("')"));
                } else {
                    executeSql(adopted, QStringLiteral("insert into refused values (:t)"),
                               {{QStringLiteral("t"), Variant(c.text)}});
                }
                ADD_FAILURE() << "accepted";
            } catch (const DatabaseError& e) {
                EXPECT_EQ(e.sqlState(), QLatin1String(c.state)) << e.message().toStdString();
            }
        }
        adopted.detach();
    }
    // A replacement character or a text cut at the NUL would have left a row here.
    EXPECT_EQ(db.scalar("select count(*) from refused"), "0");
    PQfinish(host);

    // An encoding the library cannot convert is refused when the connection is handed over (only
    // a database in that encoding lets a client speak it).
    const std::string mule = db.name() + "_mule";
    // An encoding that differs from the template's is only allowed with template0.
    db.exec("create database " + mule + " encoding 'MULE_INTERNAL' locale 'C' template template0");
    PGconn* muleHost = PQconnectdb(("host=" + db.socketDir() + " dbname=" + mule + " user=velta").c_str());
    ASSERT_EQ(PQstatus(muleHost), CONNECTION_OK);
    ASSERT_STREQ(pg_encoding_to_char(PQclientEncoding(muleHost)), "MULE_INTERNAL");
    {
        Database adopted(QStringLiteral("Host"));
        try {
            adopted.adopt(muleHost);
            ADD_FAILURE() << "adopted";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("MULE_INTERNAL"))) << e.message().toStdString();
        }
        // A refused adoption keeps no handle, so the connection is still the test's to close.
        EXPECT_EQ(adopted.handle(), nullptr);
    }
    // The server refuses to drop a database that still has a session, so the connection is closed
    // first.
    PQfinish(muleHost);
    db.exec("drop database " + mule);
}

}  // namespace
}  // namespace velta::data::test
