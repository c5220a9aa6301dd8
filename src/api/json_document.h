#pragma once
// The JSON documents the production API receives: a small document model, the writer of their
// fixed readable layout (gerarJson) and the rows of an open query as an array (datasetParaJson).
//
// Layout of gerarJson: one member or element per line, lines separated by CR LF, every nesting
// level indented by two more blanks, a comma at the end of each line but the last of its
// container, "name":value without blanks, empty objects and arrays as {} and []. Texts are UTF-8
// with quotes, backslashes and control characters escaped.
//
// Values are encoded when they are put in the document, so writing only copies bytes and
// indents. The rows of a query keep one buffer of encoded values per array.

#include "data/variant.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace velta::data {
class Query;
}

namespace velta::api {

class JsonRows;

class JsonValue {
  public:
    enum class Kind { Null, Scalar, Object, Array, Rows };

    JsonValue() = default;  // null
    static JsonValue integer(std::int64_t v);
    static JsonValue number(double v);  // shortest round-trip text; not finite -> null
    static JsonValue string(const QString& v);
    static JsonValue boolean(bool v);
    static JsonValue object();
    static JsonValue array();

    Kind kind() const { return kind_; }
    // Objects keep their members in insertion order.
    JsonValue& add(const QString& name, JsonValue value);
    // Arrays.
    JsonValue& append(JsonValue value);
    std::size_t size() const;

  private:
    friend class JsonWriter;
    friend JsonValue datasetParaJson(velta::data::Query& query);
    Kind kind_ = Kind::Null;
    QByteArray scalar_;                                      // the encoded text of a scalar
    std::vector<std::pair<QByteArray, JsonValue>> members_;  // objects: encoded "name" and value
    std::vector<JsonValue> elements_;                        // arrays
    std::shared_ptr<const JsonRows> rows_;                   // arrays of query rows
};

// The text of a document in the layout above (UTF-8 bytes: the request body and the logged
// document are the same text).
QByteArray gerarJson(const JsonValue& document);

// One object per row of an open query, from the first row to the last (the query is left on its
// last row). Each column whose value is not null becomes a member named by the column's name in
// lower case: texts as strings, floating-point columns as numbers (a NaN or an infinity, which JSON
// cannot write, is left out as a null is), integer columns as integers,
// dates and date-times as "yyyy-mm-dd hh:nn:ss". Columns of any other kind (long texts, binary)
// are left out.
JsonValue datasetParaJson(velta::data::Query& query);

// Encodes a text as a JSON string (with its quotes).
void appendJsonString(QByteArray& out, const QString& text);
// "yyyy-mm-dd hh:nn:ss".
QString formatJsonDateTime(const velta::data::DateTime& dt);

}  // namespace velta::api
