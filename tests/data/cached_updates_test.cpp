/*
 * Tests how a Query writes its edits back through an UpdateSql, with and without cached updates,
 * against a real table. With the cache on, posts and deletes stay in the query until
 * applyUpdates() sends them, and commitUpdates() must follow the database commit before the query
 * forgets what was pending. With it off, each post or delete is written at once. The tests compare
 * two views: what the query shows and what the table holds when read through a separate
 * connection. The last test sends binary data through a parameter and through an edit.
 */
#include "data_fixture.h"

namespace velta::data::test {
namespace {

class UpdatesTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        db.exec(
            "create table t (id int primary key, name varchar(20) not null);"
            "insert into t values (1, 'um'), (2, 'dois'), (3, 'tres')");
        upd.insertSql = QStringList{QStringLiteral("insert into t (id, name) values (:id, :name)")};
        // The key is written as well as matched, so a changed key works: the row is found by its
        // old id and receives the new one. The OLD_ prefix and the field name are spelled in
        // different cases here and below because both are matched without regard to case.
        upd.modifySql = QStringList{QStringLiteral("update t set id = :id, name = :name"),
                                    QStringLiteral(" where id = :OLD_id")};
        upd.deleteSql = QStringList{QStringLiteral("delete from t where id = :old_ID")};
        q.setSql(QStringLiteral("select id, name from t order by id"));
        q.setUpdateObject(&upd);
    }

    // The lines are sorted as text, so "10:dez" comes before "3:tres".
    std::string table() const { return rows("select id || ':' || name from t"); }
    // Reads the query's own rows in their order there, pending changes included and deleted rows
    // left out.
    std::string shown() {
        std::string out;
        for (int r = 0; r < q.recordCount(); ++r) {
            if (r > 0) {
                out += ';';
            }
            out += q.valueAt(r, 0).toString().toStdString();
            out += ':';
            out += q.valueAt(r, 1).toString().toStdString();
        }
        return out;
    }
    void set(const char* field, const Variant& v) { q.fieldByName(QString::fromLatin1(field)).setValue(v); }

    // Changes the key of 1, deletes 2, appends 4.
    void changeThree() {
        q.open();
        q.edit();
        set("id", 10);
        set("name", QStringLiteral("dez"));
        q.post();
        q.next();
        q.remove();
        q.append();
        set("id", 4);
        set("name", QStringLiteral("quatro"));
        // The cursor stays on the appended row, which is the one that the edit() calls after
        // changeThree() change.
        q.post();
    }

    // Declared before q, which points to it, so it is destroyed after q.
    UpdateSql upd;
    Query q{&base};
};

TEST_F(UpdatesTest, CachedChangesWaitForApplyAndUseOldValues) {
    q.setCachedUpdates(true);
    changeThree();
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Inserted);
    EXPECT_EQ(shown(), "10:dez;3:tres;4:quatro");
    EXPECT_EQ(table(), "1:um;2:dois;3:tres");

    base.startTransaction();
    // Applying does not empty the cache, because the transaction could still fail; commitUpdates()
    // does that once the commit has succeeded.
    q.applyUpdates();
    base.commit();
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(table(), "10:dez;3:tres;4:quatro");
    // After the commit the stored values are the new old values.
    q.first();
    // Had the old value stayed 1, the next update would look for id 1 and find no row.
    EXPECT_EQ(q.fieldByName(QStringLiteral("id")).oldValue(), Variant(10));
}

TEST_F(UpdatesTest, AFailedApplyKeepsTheCacheForARetry) {
    q.setCachedUpdates(true);
    changeThree();
    q.edit();
    set("id", 3);  // collides with the key of row 3
    q.post();
    base.startTransaction();
    // The update and the delete could succeed before the insert with id 3 fails. The rollback
    // undoes them in the table while the query keeps all three changes.
    EXPECT_THROW(q.applyUpdates(), DatabaseError);
    base.rollback();
    EXPECT_EQ(table(), "1:um;2:dois;3:tres");
    EXPECT_TRUE(q.updatesPending());

    // Only the wrong key is corrected; the other changes are sent again from the cache.
    q.edit();
    set("id", 4);
    q.post();
    base.startTransaction();
    q.applyUpdates();
    base.commit();
    q.commitUpdates();
    EXPECT_EQ(table(), "10:dez;3:tres;4:quatro");
}

TEST_F(UpdatesTest, CancelRestoresTheRowsAsFetched) {
    q.setCachedUpdates(true);
    changeThree();
    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(shown(), "1:um;2:dois;3:tres");
    // Nothing is pending any more, so this must write nothing.
    q.applyUpdates();
    EXPECT_EQ(table(), "1:um;2:dois;3:tres");
}

TEST_F(UpdatesTest, ApplyWithoutTransactionIsAllOrNothing) {
    q.setCachedUpdates(true);
    changeThree();
    q.edit();
    set("name", QString());  // NOT NULL: the last statement fails
    q.post();
    EXPECT_THROW(q.applyUpdates(), DatabaseError);
    // Outside a transaction applyUpdates() opens its own, and must have rolled it back and ended
    // it before the exception arrives here.
    EXPECT_FALSE(base.inTransaction());
    EXPECT_EQ(table(), "1:um;2:dois;3:tres");
}

TEST_F(UpdatesTest, WithoutCacheEachPostAndDeleteIsWrittenAtOnce) {
    changeThree();
    EXPECT_EQ(table(), "10:dez;3:tres;4:quatro");
    EXPECT_FALSE(q.updatesPending());

    // A failed write leaves the record in edit with what was typed.
    q.first();
    q.edit();
    set("name", QString());
    EXPECT_THROW(q.post(), DatabaseError);
    // The user can correct the value and post again, or give up with cancel(), which brings back
    // "dez".
    EXPECT_EQ(q.state(), DataSetState::Edit);
    q.cancel();
    EXPECT_EQ(q.fieldByName(QStringLiteral("name")).asString(), QStringLiteral("dez"));

    // A row another session removed is reported, not silently skipped.
    db.exec("delete from t where id = 3");
    q.next();
    q.edit();
    set("name", QStringLiteral("três"));
    // The update matches no row. The server does not call that an error, so the query has to
    // notice it from the row count.
    EXPECT_THROW(q.post(), DatabaseError);
    q.cancel();
    EXPECT_THROW(q.remove(), DatabaseError);
    // The failed delete leaves the record in the query: 10, 3 and 4 are still there.
    EXPECT_EQ(q.recordCount(), 3);
}

}  // namespace
}  // namespace velta::data::test

namespace velta::data::test {
namespace {

TEST_F(DataTest, BytesTravelUntouchedBothWays) {
    db.exec("create table b (id int primary key, data bytea)");
    // A NUL, a byte that is not valid UTF-8, a quote and a backslash would each be damaged by
    // handling the value as text. The length is explicit because the NUL comes first.
    const QByteArray bytes("\0\x01\xff'\\x", 6);
    Query ins(&base);
    ins.setSql(QStringLiteral("insert into b values (1, :data)"));
    ins.param(QStringLiteral("data")).setBlob(bytes);
    EXPECT_EQ(ins.execute(), 1);

    UpdateSql upd;
    upd.modifySql = QStringList{QStringLiteral("update b set data = :data where id = :old_id")};
    Query q(&base);
    q.setSql(QStringLiteral("select id, data from b"));
    q.setUpdateObject(&upd);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("data")).asBytes(), bytes);
    q.edit();
    q.fieldByName(QStringLiteral("data")).setBytes(bytes + bytes);
    q.post();
    // The server's own hex text is compared, so an error in reading the bytes back could not hide
    // one in writing them.
    EXPECT_EQ(db.scalar("select encode(data, 'hex') from b"), (bytes + bytes).toHex().toStdString());
}

}  // namespace
}  // namespace velta::data::test
