// The documents' text layout and the rows of a query as JSON.

#include "api/json_document.h"
#include "data/database.h"
#include "data/query.h"
#include "support/test_database.h"

#include <libpq-fe.h>

namespace velta::api::test {
namespace {

// The tree is built through the references that add and append return, then the whole text is
// compared byte for byte. Line ends are CRLF, each level indents by two spaces, no space follows a
// colon and no line end follows the last brace.
TEST(JsonDocument, TheLayoutIsFixed) {
    JsonValue doc = JsonValue::object();
    JsonValue& lista = doc.add(QStringLiteral("lista"), JsonValue::array());
    // item is filled completely before lista grows again, so the test never uses this reference
    // after a later append.
    JsonValue& item = lista.append(JsonValue::object());
    item.add(QStringLiteral("n"), JsonValue::integer(-7));
    item.add(QStringLiteral("x"), JsonValue::number(0.1));
    item.add(QStringLiteral("t"), JsonValue::string(QStringLiteral("a\"b\\c\r\n\tç\x01")));
    lista.append(JsonValue::object());
    lista.append(JsonValue::array());
    doc.add(QStringLiteral("vazio"), JsonValue::object());
    doc.add(QStringLiteral("nada"), JsonValue());
    doc.add(QStringLiteral("sim"), JsonValue::boolean(true));
    // A double without a fraction is expected as plain digits, with no ".0" and no exponent.
    doc.add(QStringLiteral("inteiro"), JsonValue::number(1234567.0));
    const QByteArray expected =
        "{\r\n"
        "  \"lista\":[\r\n"
        "    {\r\n"
        "      \"n\":-7,\r\n"
        "      \"x\":0.1,\r\n"
        "      \"t\":\"a\\\"b\\\\c\\r\\n\\t\xc3\xa7\\u0001\"\r\n"
        "    },\r\n"
        "    {},\r\n"
        "    []\r\n"
        "  ],\r\n"
        "  \"vazio\":{},\r\n"
        "  \"nada\":null,\r\n"
        "  \"sim\":true,\r\n"
        "  \"inteiro\":1234567\r\n"
        "}";
    EXPECT_EQ(gerarJson(doc), expected);
    EXPECT_EQ(gerarJson(JsonValue::object()), QByteArray("{}"));
    EXPECT_EQ(gerarJson(JsonValue::array()), QByteArray("[]"));
}

class DatasetParaJson : public velta::test::DatabaseTest {};

TEST_F(DatasetParaJson, RowsBecomeObjectsByTheColumnsKinds) {
    PGconn* conn = db.connect();
    velta::data::Database base;
    base.adopt(conn);
    velta::data::Query q(&base);
    q.setSql(
        QStringLiteral("select * from (values"
                       " (1::bigint, 'Um'::varchar(10), 2.5::numeric, '2024-06-12 00:00:00'::timestamp(0), "
                       "'1999-01-31'::date,"
                       "  'longo'::text, '\\x01'::bytea, 3::integer),"
                       " (2, null, null, null, null, null, null, null),"
                       // A NaN has no JSON number: left out as a null is (not written as null).
                       " (3, null, 'NaN', null, null, null, null, null)) v(\"ID\", Nome, valor, momento, "
                       "dia, obs, foto, qtd)"
                       " order by 1"));
    q.open();
    JsonValue doc = JsonValue::object();
    doc.add(QStringLiteral("linhas"), datasetParaJson(q));
    EXPECT_EQ(q.recNo(), 2);  // left on the last row
    // The column's kind decides what is written: obs (text) and foto (bytea) are absent from the
    // first row although they hold values, and a plain date gains a midnight time. Keys are lower
    // case even for the quoted "ID".
    const QByteArray expected =
        "{\r\n"
        "  \"linhas\":[\r\n"
        "    {\r\n"
        "      \"id\":1,\r\n"
        "      \"nome\":\"Um\",\r\n"
        "      \"valor\":2.5,\r\n"
        "      \"momento\":\"2024-06-12 00:00:00\",\r\n"
        "      \"dia\":\"1999-01-31 00:00:00\",\r\n"
        "      \"qtd\":3\r\n"
        "    },\r\n"
        "    {\r\n"
        "      \"id\":2\r\n"
        "    },\r\n"
        "    {\r\n"
        "      \"id\":3\r\n"
        "    }\r\n"
        "  ]\r\n"
        "}";
    EXPECT_EQ(gerarJson(doc), expected);

    q.close();
    q.setSql(QStringLiteral("select 1 um where false"));
    q.open();
    EXPECT_EQ(gerarJson(datasetParaJson(q)), QByteArray("[]"));
    q.close();
    // base and q are still in scope when PQfinish frees the connection, so base is detached first.
    base.detach();
    PQfinish(conn);
}

}  // namespace
}  // namespace velta::api::test
