// Column tables: the statements they generate, applied to a real table through cached updates,
// and the fields of an open query reached by column.

#include "data/column_table.h"
#include "data_fixture.h"

#include <stdexcept>

namespace velta::data::test {
namespace {

// The order has to match the order of the columns in items(): a table whose ids are out of order
// is refused when it is built.
enum class Item { ID, EMPRESA, NOME, VALOR, ATIVO, MODO, DESC_EMPRESA };

// Built on the first call and alive until the program ends, so the reference that ColumnFields is
// given stays valid.
const ColumnTable& items() {
    // Each writing rule occurs once: the key, insert only, stored but never written, and display
    // only. NOME, VALOR and ATIVO have none of them and are written by both insert and modify.
    static const ColumnTable t(
        QStringLiteral("public.t_item"), "Itens",
        {
            Column(Item::ID, "ID", ColumnKind::Integer).asKey(),
            Column(Item::EMPRESA, "EMPRESA", ColumnKind::Integer).insertOnly(),
            Column(Item::NOME, "NOME", ColumnKind::Text).withCaption("Nome").withWidth(20),
            Column(Item::VALOR, "VALOR").withFormat(QStringLiteral("#,##0.00")).asRequired(),
            Column(Item::ATIVO, "ATIVO", ColumnKind::Flag),
            Column(Item::MODO, "MODO", ColumnKind::Integer).readOnlyStored(),
            Column(Item::DESC_EMPRESA, "DESC_EMPRESA", ColumnKind::Text).displayOnly(),
        });
    return t;
}

class ColumnTableTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        // The default of 7 for modo is how the test recognises that an insert did not send the
        // column.
        db.exec(
            "create table public.t_item (id int primary key, empresa int not null, nome varchar(20),"
            " valor numeric, ativo numeric, modo numeric default 7);"
            "insert into public.t_item values (1, 10, 'um', 1.5, 1, 0), (2, 20, 'dois', 2, 0, 1)");
        upd = items().updateSql();
        // desc_empresa is computed by the query and does not exist in the table, so a statement
        // that wrote it would fail.
        q.setSql(QStringList{QStringLiteral("select i.*, 'E' || i.empresa as desc_empresa"),
                             QStringLiteral("from public.t_item i order by i.id")});
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
    }
    std::string table() const {
        return rows(
            "select id || ':' || empresa || ':' || coalesce(nome, '~') || ':' || valor || ':' || ativo"
            " || ':' || modo from public.t_item");
    }

    // The order matters: q points to upd and f refers to q, and members are destroyed in reverse.
    UpdateSql upd;
    Query q{&base};
    ColumnFields f{items(), q};
};

TEST_F(ColumnTableTest, StatementsWriteEachColumnWhereItsRowSays) {
    const QString insert = items().insertSql().join(QLatin1Char(' '));
    // simplified() folds blanks and line breaks, so only the words and their order are fixed, not
    // the layout.
    EXPECT_EQ(insert.simplified(),
              QStringLiteral("insert into public.t_item ( ID, EMPRESA, NOME, VALOR, ATIVO ) values ( :ID, "
                             ":EMPRESA, :NOME, :VALOR, :ATIVO )"));
    EXPECT_EQ(
        items().modifySql().join(QLatin1Char(' ')).simplified(),
        QStringLiteral("update public.t_item set NOME = :NOME, VALOR = :VALOR, ATIVO = :ATIVO where ID = "
                       ":OLD_ID"));
    EXPECT_EQ(items().deleteSql().join(QLatin1Char(' ')),
              QStringLiteral("delete from public.t_item where ID = :OLD_ID"));
    // The select list holds the stored columns, so the read-only MODO is in it and the computed
    // DESC_EMPRESA is not.
    EXPECT_EQ(items().selectList(QStringLiteral("i")),
              QStringLiteral("i.ID, i.EMPRESA, i.NOME, i.VALOR, i.ATIVO, i.MODO"));

    // Applied to the real table: the insert-only company and the never-written mode keep what
    // the table holds; the display-only column is never sent.
    q.open();
    q.edit();
    f.set(Item::EMPRESA, 99);  // changed on screen, not written by modify
    f.set(Item::NOME, QStringLiteral("um!"));
    f.set(Item::MODO, 5);
    f.set(Item::DESC_EMPRESA, QStringLiteral("x"));
    q.post();
    q.next();
    q.remove();
    q.append();
    f.set(Item::ID, 3);
    f.set(Item::EMPRESA, 30);
    f.set(Item::NOME, QStringLiteral("tres"));
    f.set(Item::VALOR, 3.25);
    f.set(Item::ATIVO, 1);
    f.set(Item::MODO, 9);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    // Row 1 keeps company 10 and mode 0 although 99 and 5 were set. Row 3 takes its company 30
    // from the insert, but gets the default mode 7 and not the 9 that was set.
    EXPECT_EQ(table(), "1:10:um!:1.5:1:0;3:30:tres:3.25:1:7");
}

TEST_F(ColumnTableTest, FieldsAreReachedByColumnAcrossReopensWithOtherShapes) {
    q.open();
    EXPECT_EQ(f.integer(Item::ID), 1);
    EXPECT_EQ(f.text(Item::NOME), QStringLiteral("um"));
    // The column is numeric in the database; 1 reads as on, and 0, in the second row, as off.
    EXPECT_TRUE(f.on(Item::ATIVO));
    EXPECT_DOUBLE_EQ(f.number(Item::VALOR), 1.5);
    EXPECT_EQ(f.text(Item::DESC_EMPRESA), QStringLiteral("E10"));
    // The presentation comes from the table.
    EXPECT_EQ(f[Item::NOME].displayLabel, QStringLiteral("Nome"));
    EXPECT_EQ(f[Item::NOME].displayWidth, 20);
    EXPECT_EQ(f[Item::VALOR].displayFormat, QStringLiteral("#,##0.00"));
    EXPECT_TRUE(f[Item::VALOR].required);
    // Without a caption of its own a column is labelled with its name.
    EXPECT_EQ(f[Item::EMPRESA].displayLabel, QStringLiteral("EMPRESA"));

    // Reopened with the columns in another order and one missing: each column is found again,
    // the missing one is an error that names it.
    q.close();
    // f is not rebuilt. ID moves from the first position to the third, so a position remembered
    // from the first opening would read the wrong field.
    q.setSql(QStringLiteral("select nome, ativo, id from public.t_item where id = 2"));
    q.open();
    EXPECT_EQ(f.text(Item::NOME), QStringLiteral("dois"));
    EXPECT_FALSE(f.on(Item::ATIVO));
    EXPECT_EQ(f.integer(Item::ID), 2);
    // has() answers without throwing, unlike the accessors, so it can be asked before a column
    // that may be missing is read.
    EXPECT_FALSE(f.has(static_cast<int>(Item::VALOR)));
    try {
        (void)f.number(Item::VALOR);
        FAIL() << "a column the query lacks must fail";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("VALOR")));
    }
    q.close();
    // On a closed query even a column of the last result is an error, not an old value.
    EXPECT_THROW((void)f.text(Item::NOME), DatabaseError);
}

// Mistakes in a column table are programming errors, so the constructor throws std::logic_error
// and not the DatabaseError of a failed statement.
TEST(ColumnTableShape, ATableWrittenWronglyFailsWhenBuilt) {
    enum class C { A, B };
    struct Case {
        const char* what;
        std::vector<Column> columns;
    };
    // Each case breaks one rule. The names "A" and "a" clash because column names are compared
    // without regard to case.
    const std::vector<Case> cases = {
        {"ids out of order", {Column(C::B, "B").asKey(), Column(C::A, "A")}},
        {"no key", {Column(C::A, "A"), Column(C::B, "B")}},
        {"two keys", {Column(C::A, "A").asKey(), Column(C::B, "B").asKey()}},
        {"the same name twice", {Column(C::A, "A").asKey(), Column(C::B, "a")}},
        {"a display-only key", {Column(C::A, "A").displayOnly().asKey(), Column(C::B, "B")}},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(ColumnTable(QStringLiteral("t"), "t", c.columns), std::logic_error) << c.what;
    }
    // The same two columns with one key and ids in order are accepted, so the failures above come
    // from the broken rule and not from the small shape of the table.
    EXPECT_NO_THROW(ColumnTable(QStringLiteral("t"), "t", {Column(C::A, "A").asKey(), Column(C::B, "B")}));
}

}  // namespace
}  // namespace velta::data::test
