/*
 * Runs Query, its parameters and fields, and the helpers queryValue and executeSql against a real
 * PostgreSQL database. The usual path is setSql, binding values by name, open, then reading fields
 * or moving the cursor. The fixture opens base before each test body; queries reach it by
 * reference or by its registered name. The db member works beside base on the same database, so
 * tables made through it are visible to the queries, and it can check what was really stored.
 * Tables are created inside the test that needs them.
 */
#include "data_fixture.h"

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

namespace velta::data::test {
namespace {

using ::velta::data::DatabaseError;

// The server itself reports, through pg_typeof, the type each parameter arrived with, so the
// setter's effect is checked at the receiving end.
TEST_F(DataTest, ParametersAreSentWithTheirTypes) {
    struct Case {
        void (*bind)(Param&);
        const char* pgType;
    };
    // setDateTime and setDate get the same moment, 10:00 on 1 May 2024, so only the setter can
    // make the difference between timestamp and date. The blob states its length of 2 because its
    // first byte is NUL.
    const Case cases[] = {
        {[](Param& p) { p.setInteger(7); }, "bigint"},
        {[](Param& p) { p.setFloat(2.25); }, "numeric"},
        {[](Param& p) { p.setString(QStringLiteral("x")); }, "text"},
        {[](Param& p) { p.setDateTime(DateTime::fromParts(2024, 5, 1, 10)); }, "timestamp without time zone"},
        {[](Param& p) { p.setDate(DateTime::fromParts(2024, 5, 1, 10)); }, "date"},
        {[](Param& p) { p.setBlob(QByteArray("\0\1", 2)); }, "bytea"},
    };
    // The fixture registers the database as "Data_Base"; finding it as "DATA_BASE" shows that the
    // lookup ignores case.
    Query q(QStringLiteral("DATA_BASE"));
    q.setSql(QStringLiteral("select pg_typeof(:v)::text as t"));
    for (const Case& c : cases) {
        // The same parameter is bound again with another type on each pass, so no type from an
        // earlier pass may linger. Closing before opening runs the statement afresh; on the first
        // pass nothing is open yet and close must accept that.
        c.bind(q.param(QStringLiteral("V")));
        q.close();
        q.open();
        EXPECT_EQ(q.fieldByName(QStringLiteral("t")).asString().toStdString(), c.pgType);
    }
    // A date typed as the screens show it is read day first.
    EXPECT_EQ(queryValue(QStringLiteral("data_base"), QStringLiteral("select :d"),
                         {{QStringLiteral("d"), QStringLiteral("01/05/2024"), ParamType::Date}}),
              Variant(DateTime::fromParts(2024, 5, 1)));
    // A float goes as numeric text, so halves round away from zero as the system expects.
    EXPECT_DOUBLE_EQ(queryValue(QStringLiteral("data_base"), QStringLiteral("select round(:v, 1)"),
                                {{QStringLiteral("v"), 2.25, ParamType::Float}})
                         .toFloat(),
                     2.3);
}

TEST_F(DataTest, OneNameTakesOneValueAndCastsAssignmentsAndQuotesAreNotParameters) {
    Query q(&base);
    // Look-alikes of a parameter: the cast ::int, a name inside quotes, one inside a dollar-quoted
    // text, and one in each kind of SQL comment. Only :n and :N are real, and they are one
    // parameter in two spellings.
    q.setSql(QStringList{QStringLiteral("select :n * 2 as twice, :N::int + 1 as next, ':n' as quoted,"),
                         QStringLiteral("       $$:n$$ as dollar -- :comment"),
                         QStringLiteral("  /* :other */")});
    // With 20 bound once, both uses must see it: 20 * 2 = 40 and 20 + 1 = 21.
    ASSERT_EQ(q.params().size(), 1);
    q.param(QStringLiteral("n")).setInteger(20);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("TWICE")).asInteger(), 40);
    EXPECT_EQ(q.fieldByName(QStringLiteral("next")).asInteger(), 21);
    EXPECT_EQ(q.fieldByName(QStringLiteral("quoted")).asString(), QStringLiteral(":n"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("dollar")).asString(), QStringLiteral(":n"));

    // The := of the block must not be taken for a parameter: passing means that the statement ran
    // without asking for a value.
    executeSql(base, QStringLiteral("do $$ declare x int; begin x := 1; end $$"));
}

TEST_F(DataTest, EmptyTextBindsAsNullAndAMissingValueIsNamed) {
    // The server evaluates "is null" on what it received, so "true" proves that the empty text
    // arrived as null and not as ''.
    EXPECT_EQ(queryValue(base, QStringLiteral("select (:s is null)::text"),
                         {{QStringLiteral("s"), QString(), ParamType::Text}})
                  .toString(),
              QStringLiteral("true"));
    Query q(&base);
    q.setSql(QStringLiteral("select :given as a, :forgotten as b"));
    q.param(QStringLiteral("given")).setInteger(1);
    // The count is taken before the attempt and compared after it: an equal count shows that the
    // missing value was noticed before any statement was sent.
    const auto before = base.statementCount();
    try {
        q.open();
        FAIL() << "opened without a value for :forgotten";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("parameter 'forgotten' has no value"));
        EXPECT_EQ(e.statement(), q.sqlText());
    }
    EXPECT_EQ(base.statementCount(), before);
    EXPECT_FALSE(q.isActive());
    // Values of names still present survive a change of the text.
    q.setSql(QStringLiteral("select :GIVEN + 1 as a"));
    // :GIVEN takes over the 1 bound to :given, as names match in any case, and gives 1 + 1 = 2.
    // The forgotten parameter left with the old text, so it no longer blocks the opening.
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 2);
}

TEST_F(DataTest, FieldKindsFollowTheColumnTypes) {
    struct Case {
        const char* expr;
        FieldKind kind;
    };
    // The less obvious rows: varchar, char and name are Text while unbounded text and json are
    // LongText; now() carries a time zone and is still DateTime; boolean and uuid are read as
    // Text.
    const Case cases[] = {
        {"'a'::varchar(5)", FieldKind::Text},
        {"'a'::char(3)", FieldKind::Text},
        {"'a'::name", FieldKind::Text},
        {"'a'::text", FieldKind::LongText},
        {"'{}'::json", FieldKind::LongText},
        {"1.5::numeric", FieldKind::Float},
        {"1.5::float4", FieldKind::Float},
        {"1.5::float8", FieldKind::Float},
        {"1::int2", FieldKind::Integer},
        {"1::int4", FieldKind::Integer},
        {"count(*)", FieldKind::Integer},
        {"1::oid", FieldKind::Integer},
        {"now()::timestamp(0)", FieldKind::DateTime},
        {"now()", FieldKind::DateTime},
        {"current_date", FieldKind::Date},
        {"'\\x00'::bytea", FieldKind::Blob},
        {"true", FieldKind::Text},
        {"gen_random_uuid()", FieldKind::Text},
    };
    for (const Case& c : cases) {
        // A new Query for each expression keeps fields of the previous column type out of the
        // check.
        Query q(&base);
        q.setSql(QStringLiteral("select %1 as v").arg(QLatin1String(c.expr)));
        q.open();
        EXPECT_EQ(q.field(0).kind(), c.kind) << c.expr;
    }
}

TEST_F(DataTest, ValuesReadTyped) {
    db.exec(
        "create table t (id int primary key, name varchar(20), price numeric(12,3), made timestamp(0), day "
        "date, "
        "note text, data bytea, big bigint);"
        "insert into t values (1, 'Carne açúcar', 12.345, '2024-05-01 13:45:07', '2024-05-02', 'longo', "
        "'\\x00ff41', 9007199254740993), (2, null, null, null, null, null, null, null)");
    Query q(&base);
    q.setSql(QStringLiteral(
        "select id, name, price, made, day, note, data, big, 1 as \"PESO\" from t order by id"));
    EXPECT_EQ(q.findField(QStringLiteral("id")), nullptr);  // a query not yet open has no fields
    q.open();
    // Names come in the order of the select list with the server's spelling; "PESO" stays upper
    // case because it is quoted in the SQL.
    EXPECT_EQ(q.fieldNames(),
              (QStringList{"id", "name", "price", "made", "day", "note", "data", "big", "PESO"}));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Carne açúcar"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("price")).asFloat(), 12.345);
    EXPECT_EQ(q.fieldByName(QStringLiteral("price")).value(), Variant(12.345));
    EXPECT_EQ(q.fieldByName(QStringLiteral("made")).asDateTime(), DateTime::fromParts(2024, 5, 1, 13, 45, 7));
    EXPECT_EQ(q.fieldByName(QStringLiteral("day")).asString(), QStringLiteral("2024-05-02"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("day")).value(), Variant(DateTime::fromParts(2024, 5, 2)));
    // The literal is split because "\xffA" would read the A as one more hexadecimal digit. The
    // length 3 keeps the bytes from ending at the leading NUL.
    EXPECT_EQ(q.fieldByName(QStringLiteral("data")).asBytes(), QByteArray("\0\xff"
                                                                          "A",
                                                                          3));
    // This is 2^53 + 1, which a double cannot hold: a reading that passed through one would give
    // 9007199254740992.
    EXPECT_EQ(q.fieldByName(QStringLiteral("big")).asInteger(), 9007199254740993);
    EXPECT_EQ(q.fieldByName(QStringLiteral("peso")).name(), QStringLiteral("PESO"));
    // A name asked again after it changed in place is looked up afresh.
    QString asked = QString::fromLatin1("BIG");
    EXPECT_EQ(q.fieldByName(asked).index(), 7);
    // chop shortens the very string that was just resolved to "BI", which names no column, so an
    // answer remembered for that string object would be wrong here.
    asked.chop(1);
    EXPECT_EQ(q.findField(asked), nullptr);
    q.next();
    // Columns 1 to 7 are null in the second row. Column 0 is the key and column 8 the constant 1,
    // so both stay out of the loop.
    for (int i = 1; i < 8; ++i) {
        EXPECT_TRUE(q.field(i).isNull()) << i;
        EXPECT_TRUE(q.field(i).value().isNull()) << i;
    }
    // Typed reads of a null give the type's empty value instead of failing, so only isNull tells a
    // null price from a price of 0.
    EXPECT_EQ(q.fieldByName(QStringLiteral("name")).asString(), QString());
    EXPECT_EQ(q.fieldByName(QStringLiteral("price")).asFloat(), 0.0);
    // fieldByName throws for an unknown name, where findField returns nullptr.
    try {
        q.fieldByName(QStringLiteral("preco"));
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("'preco'")));
    }
}

TEST_F(DataTest, RowsAffectedAndNavigation) {
    db.exec(
        "create table t (id int primary key, v int); insert into t select g, g from generate_series(1, 5) g");
    // Of the ids 1 to 5, three are above 2, so the update reports 3. The delete below matches
    // nothing and reports 0 without an error.
    EXPECT_EQ(
        executeSql(base, QStringLiteral("update t set v = v + 1 where id > :k"), {{QStringLiteral("k"), 2}}),
        3);
    EXPECT_EQ(executeSql(base, QStringLiteral("delete from t where id = 99")), 0);
    Query q(&base);
    q.setSql(QStringLiteral("select id from t order by id"));
    // For a select, execute returns the number of rows it produced.
    EXPECT_EQ(q.execute(), 5);
    q.open();
    EXPECT_TRUE(q.bof());
    std::vector<std::int64_t> seen;
    while (!q.eof()) {
        seen.push_back(q.field(0).asInteger());
        q.next();
    }
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    // Stepping past the end sets eof but leaves the cursor on the last record, index 4. One prior
    // therefore lands on index 3, whose id is 4.
    EXPECT_EQ(q.recNo(), 4);
    q.prior();
    EXPECT_EQ(q.field(0).asInteger(), 4);
    EXPECT_TRUE(q.locate(QStringLiteral("ID"), QStringLiteral("2")));
    EXPECT_EQ(q.recNo(), 1);
    // A search that finds nothing leaves the cursor where it was, and valueAt reads another row
    // without moving it. The recNo of 1 after the refresh relies on both.
    EXPECT_FALSE(q.locate(QStringLiteral("id"), 9));
    EXPECT_EQ(q.valueAt(3, 0), Variant(4));
    // A refresh sees what others wrote and stays on the same record; fields keep their setup.
    q.field(0).displayLabel = QStringLiteral("Código");
    executeSql(base, QStringLiteral("update t set id = id * 10"));
    q.refresh();
    // The update turned id 2 into 20, so the old key no longer exists; the cursor keeps its place
    // at index 1 and reads the new value there.
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.field(0).asInteger(), 20);
    EXPECT_EQ(q.field(0).displayLabel, QStringLiteral("Código"));
    // The ids now run from 10 to 50, so this result is empty: bof and eof hold together, recNo is
    // -1, and the field exists but reads as null.
    q.setSql(QStringLiteral("select id from t where id > 99"));
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.bof() && q.eof());
    EXPECT_EQ(q.recNo(), -1);
    EXPECT_TRUE(q.field(0).isNull());
}

TEST_F(DataTest, StatesAndEventsRunInOrder) {
    db.exec("create table t (id int primary key, name varchar(20)); insert into t values (1, 'um')");
    Query q(&base);
    std::vector<std::string> log;
    const auto on = [&](const char* name) { return [&log, name](Query&) { log.emplace_back(name); }; };
    q.afterOpen = on("afterOpen");
    q.afterClose = on("afterClose");
    // Fills a default while the record is being inserted. Once posted, "novo" becomes the stored
    // value, which is why oldValue returns it during the later edit.
    q.onNewRecord = [&](Query& self) {
        log.emplace_back("onNewRecord");
        self.fieldByName(QStringLiteral("name")).setValue(QStringLiteral("novo"));
    };
    q.afterInsert = on("afterInsert");
    q.beforeEdit = on("beforeEdit");
    q.beforePost = on("beforePost");
    q.afterPost = on("afterPost");
    q.afterCancel = on("afterCancel");
    q.beforeDelete = on("beforeDelete");
    q.afterDelete = on("afterDelete");
    q.afterScroll = on("afterScroll");
    // The state's numeric value indexes the array, so the names must stay in the order of the
    // DataSetState values.
    q.onStateChange = [&](Query& self) {
        static const char* names[] = {"Inactive", "Browse", "Edit", "Insert"};
        log.emplace_back(std::string("state:") + names[static_cast<int>(self.state())]);
    };
    q.setSql(QStringLiteral("select id, name from t"));
    q.open();
    q.append();
    EXPECT_EQ(q.state(), DataSetState::Insert);
    q.fieldByName(QStringLiteral("id")).setValue(2);
    q.post();
    q.edit();
    q.fieldByName(QStringLiteral("name")).setValue(QStringLiteral("dois"));
    EXPECT_TRUE(q.fieldByName(QStringLiteral("name")).changed());
    EXPECT_EQ(q.fieldByName(QStringLiteral("name")).oldValue(), Variant(QStringLiteral("novo")));
    q.cancel();
    q.remove();
    q.close();
    // The order is fixed: a state change is logged before the matching after event, beforePost and
    // beforeEdit come ahead of it, and onNewRecord runs in insert state before afterInsert.
    // afterScroll follows the opening and the delete, but not the append.
    const std::vector<std::string> expected = {
        "state:Browse", "afterOpen",    "afterScroll", "state:Insert", "onNewRecord",    "afterInsert",
        "beforePost",   "state:Browse", "afterPost",   "beforeEdit",   "state:Edit",     "state:Browse",
        "afterCancel",  "beforeDelete", "afterDelete", "afterScroll",  "state:Inactive", "afterClose"};
    EXPECT_EQ(log, expected);
    // Without update statements the posts and deletes stayed in memory.
    EXPECT_EQ(rows("select id || ':' || name from t"), "1:um");

    // A vetoing before-post keeps the record in insert state with what was typed.
    q.open();
    // Replaces the logging handler with one that throws. The post must stop there, with the state
    // still Insert and the default from onNewRecord still in the field.
    q.beforePost = [](Query&) { throw SilentAbort(); };
    q.insert();
    EXPECT_THROW(q.post(), SilentAbort);
    EXPECT_EQ(q.state(), DataSetState::Insert);
    EXPECT_EQ(q.fieldByName(QStringLiteral("name")).asString(), QStringLiteral("novo"));
    // "dez" is no number, so the integer field refuses it when it is set, without waiting for a
    // post.
    EXPECT_THROW(q.fieldByName(QStringLiteral("id")).setValue(QStringLiteral("dez")), DatabaseError);
}

TEST_F(DataTest, ObserversAreSuspendedWhileControlsAreDisabled) {
    // The recorder is declared before the query, so it is destroyed after it and the pointer given
    // to addObserver stays valid as long as the query lives.
    struct Recorder : QueryObserver {
        std::vector<Change> changes;
        void queryChanged(Query&, Change c) override { changes.push_back(c); }
    } recorder;
    Query q(&base);
    q.setSql(QStringLiteral("select g from generate_series(1, 3) g"));
    q.addObserver(&recorder);
    int scrolls = 0;
    q.afterScroll = [&](Query&) { ++scrolls; };
    q.open();
    // Opening notifies both listeners, so their records are emptied to count only what the moves
    // below cause.
    recorder.changes.clear();
    scrolls = 0;
    q.disableControls();
    q.next();
    q.next();
    q.enableControls();
    EXPECT_EQ(scrolls, 0);
    // The two moves collapse into one Reset, sent when the controls are enabled again. The
    // suppressed afterScroll calls are not made up for.
    EXPECT_EQ(recorder.changes, std::vector<QueryObserver::Change>{QueryObserver::Change::Reset});
    q.removeObserver(&recorder);
    // The observer is gone but afterScroll works again: the move raises scrolls to 1 while the
    // recorder stays at its single entry.
    q.first();
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(recorder.changes.size(), 1u);
}

// insert() puts the new record before the current one, append() after the last; a cancel takes
// the new record away and goes back where the cursor was.
TEST_F(DataTest, InsertGoesBeforeTheCurrentRecordAndAppendAfterTheLast) {
    Query q(&base);
    q.setSql(QStringLiteral("select g from generate_series(1, 3) g order by g"));
    q.open();
    // Writes column 0 of every row in list order, with "new" for a null. It reads through valueAt,
    // so the cursor stays put and recNo can be checked around it.
    const auto shown = [&q] {
        std::string out;
        for (int row = 0; row < q.recordCount(); ++row) {
            const Variant v = q.valueAt(row, 0);
            out += v.isNull() ? std::string("new") : std::to_string(v.toInt());
            out += ' ';
        }
        return out;
    };
    q.next();  // on 2
    // The cursor is at index 1, so the new record takes that index and the 2 moves down to index
    // 2.
    q.insert();
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(shown(), "1 new 2 3 ");
    q.cancel();
    EXPECT_EQ(shown(), "1 2 3 ");
    EXPECT_EQ(q.fieldByName(QStringLiteral("g")).asInteger(), 2);
    q.first();
    // Starting from the first record shows that append ignores the cursor: the new record gets
    // index 3, after the three existing ones.
    q.append();
    EXPECT_EQ(q.recNo(), 3);
    EXPECT_EQ(shown(), "1 2 3 new ");
}

}  // namespace
// Queries opened together read what they would read one by one, in one round trip. When one
// statement fails, none of them opens and its failure is raised; the connection goes on serving,
// also after a pipeline the server ended half-way.
TEST_F(DataTest, QueriesOpenedTogetherReadAsOneByOneAndAFailureOpensNone) {
    db.exec(
        "create table t (id int primary key, v text); insert into t values (1, 'um'), (2, 'dois'), (3, "
        "'tres')");
    // Makes a query on base and binds k only where the text has a :k, so the same helper serves
    // statements without parameters.
    const auto consulta = [&](const char* sql, int k) {
        auto q = std::make_unique<Query>(&base);
        q->setSql(QString::fromUtf8(sql));
        if (q->findParam(QStringLiteral("k"))) {
            q->param(QStringLiteral("k")).setValue(Variant(k));
        }
        return q;
    };
    // One entry for each query: its record count when open, "-" when not. An open query without
    // rows thus gives "0", distinct from one that failed to open.
    const auto abertas = [](const std::vector<Query*>& qs) {
        std::string out;
        for (Query* q : qs) {
            out += q->isActive() ? std::to_string(q->recordCount()) : "-";
        }
        return out;
    };
    {
        auto a = consulta("select v from t where id <= :k order by id", 2);
        auto b = consulta("select count(*) from t where id > :k", 1);
        auto c = consulta("select v from t where id = :k", 9);
        auto d = consulta("select 1", 0);
        d->open();  // already open: left as it is
        const auto antes = base.statementCount();
        Query::openTogether({a.get(), b.get(), c.get(), d.get()});
        // d was already open and is not sent again, so four queries cost three statements. "2101"
        // reads as two rows, one row holding the count, none, and d's single row.
        EXPECT_EQ(base.statementCount() - antes, 3u);
        EXPECT_EQ(abertas({a.get(), b.get(), c.get(), d.get()}), "2101");
        a->last();
        EXPECT_EQ(a->field(0).asString(), QStringLiteral("dois"));
        EXPECT_EQ(b->field(0).asInteger(), 2);
        EXPECT_TRUE(c->isEmpty());
    }
    const struct {
        const char* nome;
        const char* falha;
        bool conexaoPerdida;
    } casos[] = {
        {"a missing table", "select * from tabela_que_falta", false},
        {"the server ends the session", "select pg_terminate_backend(pg_backend_pid())", true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto a = consulta("select v from t where id = :k", 1);
        // The failing query stands in the middle: a comes before it and c after it, and the "---"
        // below requires that neither is left open.
        auto b = consulta(caso.falha, 0);
        auto c = consulta("select v from t where id = :k", 2);
        try {
            Query::openTogether({a.get(), b.get(), c.get()});
            ADD_FAILURE() << "the queries opened";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.connectionLost(), caso.conexaoPerdida) << e.message().toStdString();
            // The statement and message are checked only when the connection survives; for a lost
            // session only connectionLost is fixed.
            if (!caso.conexaoPerdida) {
                EXPECT_EQ(e.statement(), QString::fromUtf8(caso.falha));
                EXPECT_NE(e.message().indexOf(QStringLiteral("tabela_que_falta")), -1);
            }
        }
        EXPECT_EQ(abertas({a.get(), b.get(), c.get()}), "---");
        // a and c are opened again as the same objects with their bound values, next to a new
        // query. After the ended session no reconnect is asked for here, so base must have a
        // working connection by itself.
        auto d = consulta("select v from t where id = :k", 3);
        Query::openTogether({a.get(), c.get(), d.get()});
        EXPECT_EQ(abertas({a.get(), c.get(), d.get()}), "111");
        EXPECT_EQ(d->field(0).asString(), QStringLiteral("tres"));
        // An ordinary single query afterwards shows that the connection has left the pipeline and
        // serves one statement at a time again.
        EXPECT_EQ(queryValue(base, QStringLiteral("select 5")).toInt(), 5);
    }
}

}  // namespace velta::data::test
