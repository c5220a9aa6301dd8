#include "data_fixture.h"

#include <libpq-fe.h>

#include <memory>
#include <thread>

namespace velta::data::test {
namespace {

TEST_F(DataTest, AliasesMatchWithoutRegardToCase) {
    EXPECT_EQ(Database::find(QStringLiteral("dAtA_bAsE")), &base);
    EXPECT_THROW(Database::byAlias(QStringLiteral("Outra")), DatabaseError);
    EXPECT_THROW(Database(QStringLiteral("DATA_BASE")), DatabaseError);
    {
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
    bad.params()[QStringLiteral("DATABASE NAME")] = QStringLiteral("no_such_database");
    try {
        bad.open(QString::fromStdString(db.conninfo()));
        FAIL();
    } catch (const DatabaseError& e) {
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
        EXPECT_EQ(
            queryValue(adopted, QStringLiteral("select :t || 'ção'"), {{QStringLiteral("t"), "Atenção "}})
                .toString(),
            QStringLiteral("Atenção ção"));
        try {
            executeSql(adopted, QStringLiteral("do $$ begin raise exception 'Operação inválida'; end $$"));
            FAIL();
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Operação inválida"));
            EXPECT_EQ(e.sqlState(), QStringLiteral("P0001"));
        }
        EXPECT_EQ(adopted.detach(), host);
        adopted.adopt(host);
        adopted.startTransaction();
        executeSql(adopted, QStringLiteral("create table left_open (x int)"));
    }  // destroyed while adopted, in a transaction of its own
    EXPECT_EQ(PQtransactionStatus(host), PQTRANS_IDLE);
    EXPECT_EQ(db.scalar("select count(*) from pg_tables where tablename = 'left_open'"), "0");
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    PGresult* r = PQexec(host, "select 41 + 1");
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "42");
    PQclear(r);
    EXPECT_STREQ(pg_encoding_to_char(PQclientEncoding(host)), "WIN1252");
    PQfinish(host);
}

TEST_F(DataTest, ErrorsCarryMessageStateAndStatement) {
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
        EXPECT_EQ(e.serverText(), QStringLiteral("ERROR:  22012: division by zero"));
    }
}

TEST_F(DataTest, ErrorsKeepTheServersDetailAndHint) {
    struct Case {
        const char* sql;
        const char* serverText;
    };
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
    EXPECT_EQ(closedEvents, 2);
    EXPECT_EQ(base.openDataSetCount(), 0);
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
    EXPECT_EQ(base.statementCount() - mine, 6u);
    EXPECT_GE(Database::totalStatementCount() - all, 6u);
}

TEST_F(DataTest, GuardedFailureIsUndoneAloneAndAnUnguardedOneFailsTheCommit) {
    db.exec("create table t (v int primary key)");
    base.startTransaction();
    executeSql(base, QStringLiteral("insert into t values (1)"));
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
        base.commit();
        FAIL() << "a rolled-back transaction was reported as committed";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("25P02"));
    }
    EXPECT_FALSE(base.inTransaction());
    EXPECT_EQ(rows("select v::text from t"), "1;3");
}

TEST_F(DataTest, AnotherThreadCannotJoinATransaction) {
    base.startTransaction();
    QString refused;
    std::thread other([&] {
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
    std::thread after([&] { value = queryValue(base, QStringLiteral("select 7")).toInt(); });
    after.join();
    EXPECT_EQ(value, 7);
}

TEST_F(DataTest, ADroppedConnectionIsAnErrorNotACrash) {
    base.startTransaction();
    db.exec("select pg_terminate_backend(" + std::to_string(base.backendPid()) + ")");
    try {
        queryValue(base, QStringLiteral("select 1"));
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.connectionLost()) << e.sqlState().toStdString() << " " << e.message().toStdString();
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_FALSE(base.inTransaction());
    EXPECT_FALSE(base.connected());
    EXPECT_THROW(base.startTransaction(), DatabaseError);
    Query q(&base);
    q.setSql(QStringLiteral("select 1"));
    EXPECT_THROW(q.open(), DatabaseError);
}

}  // namespace
}  // namespace velta::data::test
