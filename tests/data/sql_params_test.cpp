/*
 * Feeds SQL texts to parseParameters and checks both halves of the result: the text with each
 * :name turned into $n, and the list of names in which position n-1 belongs to $n. The inputs mix
 * real parameters with look-alikes in quotes, comments, dollar quotes and casts. A separate test
 * pins how sameName folds letters.
 */
#include "data/sql_params.h"

#include <gtest/gtest.h>

#include <string>

namespace velta::data {
namespace {

struct ParamCase {
    // UTF-8, since one name in the table is not ASCII.
    const char* sql;
    const char* expected;
    // Keeps the first spelling of a name: :Id, :ID and :id all become $1 and leave just "Id" here.
    QStringList names;
};

class ParameterParsing : public ::testing::TestWithParam<ParamCase> {};

TEST_P(ParameterParsing, NumbersEachNameOnceOutsideQuotesAndComments) {
    const ParamCase& c = GetParam();
    const ParsedSql parsed = parseParameters(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.text.toStdString(), c.expected);
    EXPECT_EQ(parsed.names, c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterParsing,
    ::testing::Values(
        ParamCase{"select * from t where a = :a and b = :B1",
                  "select * from t where a = $1 and b = $2",
                  {"a", "B1"}},
        ParamCase{"where a = :Id or b = :ID or c = :id", "where a = $1 or b = $1 or c = $1", {"Id"}},
        ParamCase{"select x::numeric, :v::text", "select x::numeric, $1::text", {"v"}},
        ParamCase{"begin x := :val; end;", "begin x := $1; end;", {"val"}},
        ParamCase{"select ':no', 'it''s :no', :yes", "select ':no', 'it''s :no', $1", {"yes"}},
        ParamCase{"select E'\\' :no', :yes", "select E'\\' :no', $1", {"yes"}},
        ParamCase{"select \":no\" from t where \"a\"\":no\" = :yes",
                  "select \":no\" from t where \"a\"\":no\" = $1",
                  {"yes"}},
        ParamCase{"select 1 -- :no\n, :yes", "select 1 -- :no\n, $1", {"yes"}},
        ParamCase{
            "select /* :no /* :nested */ :no */ :yes", "select /* :no /* :nested */ :no */ $1", {"yes"}},
        ParamCase{
            "do $$ begin x := :no; end $$; select :yes", "do $$ begin x := :no; end $$; select $1", {"yes"}},
        ParamCase{"select $body$ :no $x$ $body$, :yes", "select $body$ :no $x$ $body$, $1", {"yes"}},
        ParamCase{"select a$b, :p_1", "select a$b, $1", {"p_1"}},
        ParamCase{"select 'a' || : x, :ç", "select 'a' || : x, $1", {"ç"}}),
    [](const ::testing::TestParamInfo<ParamCase>& param) { return "sql" + std::to_string(param.index); });

// Accented letters are compared as they stand, so "ação" and "AÇÃO" are two different names, and a
// shared prefix is not enough.
TEST(SameName, FoldsOnlyTheLettersAToZ) {
    EXPECT_TRUE(sameName(u"Data_Base", u"DATA_BASE"));
    EXPECT_FALSE(sameName(u"ação", u"AÇÃO"));
    EXPECT_FALSE(sameName(u"a", u"ab"));
}

}  // namespace
}  // namespace velta::data
