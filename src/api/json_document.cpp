/*
 * Builds a JSON document in memory and turns it into indented text. Values are encoded when they
 * enter the tree: scalars as ready text, member names with their quotes, query rows as slices of
 * one shared buffer. datasetParaJson fills that buffer column by column for each record and wraps
 * it in a JsonValue. gerarJson then walks the tree twice through JsonWriter, first to estimate the
 * length and reserve it, then to copy the bytes with their indents. The low-level append functions
 * serve scalars and query rows alike, so a value reads the same either way.
 */
#include "api/json_document.h"

#include "data/query.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velta::api {

using velta::data::DateTime;
using velta::data::FieldKind;
using velta::data::Query;
using velta::data::Variant;

// The rows of a query: the encoded member names of the columns that take part, and per row
// its members as (column, slice of the value buffer).
class JsonRows {
  public:
    // Positions, not pointers, because the value buffer may move as it grows. `column` indexes
    // `names`, not the query's fields.
    struct Cell {
        std::uint32_t column;
        std::uint32_t offset;
        std::uint32_t length;
    };
    std::vector<QByteArray> names;       // "name" per column that takes part
    QByteArray values;                   // encoded values, one after another
    std::vector<Cell> cells;             // members of all rows, row after row
    // Rows of 2, 0 and 3 members give 2, 2, 5: an empty row repeats the end before it.
    std::vector<std::uint32_t> rowEnds;  // end of each row in cells
};

namespace {

// The longest 64-bit value takes 20 characters with its sign, so the buffer cannot overflow.
// to_chars ignores the locale and writes no terminator, hence the length taken from r.ptr.
void appendInteger(QByteArray& out, std::int64_t v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, static_cast<qsizetype>(r.ptr - buf));
}

// Without a precision, to_chars gives the shortest text that reads back as the same double, always
// with a point whatever the locale: 0.1 becomes 0.1 and 1e22 becomes 1e+22. Such a text needs at
// most 24 characters.
void appendNumber(QByteArray& out, double v) {
    if (!std::isfinite(v)) {
        out.append("null");
        return;
    }
    // to_chars would keep the sign of a negative zero; the comparison is true for both zeros.
    if (v == 0) {
        out.append('0');  // also -0
        return;
    }
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, static_cast<qsizetype>(r.ptr - buf));
}

// Writes exactly two digits and moves the caller's pointer past them. v must lie in 0..99, or the
// first character is no digit.
void appendTwo(char*& p, int v) {
    *p++ = static_cast<char>('0' + v / 10);
    *p++ = static_cast<char>('0' + v % 10);
}

// "yyyy-mm-dd hh:nn:ss" with its quotes.
void appendDateTime(QByteArray& out, const DateTime& dt) {
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    std::int64_t ms = dt.msecs();
    // Rounds down for times before 1970 too, so the seconds of the day stay in 0..86399. With ms =
    // -1, days is -1 and secs is 86399: 1969-12-31 23:59:59. Fractions of a second are dropped.
    std::int64_t days = ms >= 0 ? ms / 86'400'000 : -((-ms + 86'399'999) / 86'400'000);
    std::int64_t secs = (ms - days * 86'400'000) / 1000;
    // Counts from 0000-03-01 instead. With years starting in March, the leap day is the last day
    // of its year and needs no special case below.
    days += 719468;
    // An era is 400 years, 146097 days, after which the calendar repeats. The subtraction makes
    // the division round down for negative days.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    // Year within the era, 0..399: the leap days are taken out before dividing by 365. For
    // 2024-02-29, days is 739250, era 5, doe 8765, and yoe = 8759 / 365 = 23.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, and (153 * mp + 2) / 5 is the number of days before month mp.
    // In the same example doy is 365, mp 11, d = 365 - 337 + 1 = 29 and m = 2; January and
    // February belong to the next calendar year, so y = 23 + 2000 + 1 = 2024.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
    char buf[24];
    char* p = buf;
    *p++ = '"';
    // Exactly four digits fit the layout and appendTwo's range, so years outside 0..9999 are
    // clamped; month and day stay as computed.
    const auto yy = static_cast<int>(y < 0 ? 0 : (y > 9999 ? 9999 : y));
    appendTwo(p, yy / 100);
    appendTwo(p, yy % 100);
    *p++ = '-';
    appendTwo(p, static_cast<int>(m));
    *p++ = '-';
    appendTwo(p, static_cast<int>(d));
    *p++ = ' ';
    appendTwo(p, static_cast<int>(secs / 3600));
    *p++ = ':';
    appendTwo(p, static_cast<int>(secs / 60 % 60));
    *p++ = ':';
    appendTwo(p, static_cast<int>(secs % 60));
    *p++ = '"';
    out.append(buf, static_cast<qsizetype>(p - buf));
}

// Copies unescaped stretches whole; `start` is the first byte not yet copied. Every byte of a
// multi-byte UTF-8 character is 0x80 or more, so such characters pass untouched, provided the
// comparison is made on unsigned bytes.
void appendEscapedUtf8(QByteArray& out, const char* s, qsizetype n) {
    static const char hex[] = "0123456789abcdef";
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        out.append(s + start, i - start);
        start = i + 1;
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\f':
                out.append("\\f");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            default: {
                const char u[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
                out.append(u, 6);
            }
        }
    }
    // The stretch after the last escape, or the whole text when nothing was escaped.
    out.append(s + start, n - start);
}

}  // namespace

// Splitting at the first non-ASCII unit cannot cut a surrogate pair, as both halves are above
// 0x7f. An empty text gives just the two quotes.
void appendJsonString(QByteArray& out, const QString& text) {
    out.append('"');
    // Plain ASCII (most texts of a document) goes straight to the output; from the first other
    // character on, the rest is encoded as UTF-8 first.
    const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && s[i] < 0x80) {
        ++i;
    }
    if (i > 0) {
        const qsizetype at = out.size();
        out.resize(at + i);
        char* p = out.data() + at;
        for (qsizetype k = 0; k < i; ++k) {
            p[k] = static_cast<char>(s[k]);
        }
        // Quotes, backslashes and control characters are rare: escape only when one is there.
        if (std::any_of(p, p + i, [](char c) {
                return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\';
            })) {
            // The copy is needed: p points into `out`, which is cut back and appended to while the
            // text is read.
            const QByteArray ascii(p, i);
            out.resize(at);
            appendEscapedUtf8(out, ascii.constData(), ascii.size());
        }
    }
    if (i < n) {
        const QByteArray utf8 = QStringView(s + i, n - i).toUtf8();
        appendEscapedUtf8(out, utf8.constData(), utf8.size());
    }
    out.append('"');
}

// Uses the document's own encoder and strips the quotes, so both texts agree: 21 bytes in, 19
// characters out.
QString formatJsonDateTime(const DateTime& dt) {
    QByteArray out;
    appendDateTime(out, dt);
    return QString::fromLatin1(out.mid(1, out.size() - 2));
}

// ---------------------------------------------------------------------------------------------
// JsonValue

JsonValue JsonValue::integer(std::int64_t v) {
    JsonValue j;
    j.kind_ = Kind::Scalar;
    appendInteger(j.scalar_, v);
    return j;
}

// A NaN or infinity still gives a Scalar, whose text is null, not a value of Kind::Null.
JsonValue JsonValue::number(double v) {
    JsonValue j;
    j.kind_ = Kind::Scalar;
    appendNumber(j.scalar_, v);
    return j;
}

JsonValue JsonValue::string(const QString& v) {
    JsonValue j;
    j.kind_ = Kind::Scalar;
    appendJsonString(j.scalar_, v);
    return j;
}

JsonValue JsonValue::boolean(bool v) {
    JsonValue j;
    j.kind_ = Kind::Scalar;
    j.scalar_ = v ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    return j;
}

JsonValue JsonValue::object() {
    JsonValue j;
    j.kind_ = Kind::Object;
    return j;
}

JsonValue JsonValue::array() {
    JsonValue j;
    j.kind_ = Kind::Array;
    return j;
}

// Meant for values made by object(); the kind is not checked. Names are not compared, so adding
// one twice writes it twice. The returned reference lets the caller fill a nested value in place,
// but only until the next add, which may move the members.
JsonValue& JsonValue::add(const QString& name, JsonValue value) {
    QByteArray key;
    appendJsonString(key, name);
    members_.emplace_back(std::move(key), std::move(value));
    return members_.back().second;
}

// For values made by array(). The reference is valid until the next append, as with add.
JsonValue& JsonValue::append(JsonValue value) {
    elements_.push_back(std::move(value));
    return elements_.back();
}

// Query rows count as elements, one per record, even those without members. Null and scalars count
// 0.
std::size_t JsonValue::size() const {
    switch (kind_) {
        case Kind::Object:
            return members_.size();
        case Kind::Array:
            return elements_.size();
        case Kind::Rows:
            return rows_ ? rows_->rowEnds.size() : 0;
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// gerarJson

class JsonWriter {
  public:
    QByteArray out;

    void indent(int level) { appendBlanks(out, 2 * level); }

    // Writes whole chunks of kBlanks, then the remainder, so any depth works; a count of 0 adds
    // nothing.
    static void appendBlanks(QByteArray& to, int count) {
        static constexpr char kBlanks[] = "                                                                ";
        constexpr int kChunk = static_cast<int>(sizeof kBlanks) - 1;
        for (; count > kChunk; count -= kChunk) {
            to.append(kBlanks, kChunk);
        }
        to.append(kBlanks, count);
    }

    // The length of the text of v at that level (the output is allocated once).
    static qsizetype size(const JsonValue& v, int level) {
        // Follows the branches of write, so a change of layout belongs in both. The sum is
        // slightly generous, which only costs spare bytes: {"a":1} at level 0 counts 5 + 10 = 15,
        // while its text takes 13.
        switch (v.kind_) {
            case JsonValue::Kind::Null:
                return 4;
            case JsonValue::Kind::Scalar:
                return v.scalar_.size();
            case JsonValue::Kind::Object: {
                qsizetype n = 2 * level + 5;
                for (const auto& [name, value] : v.members_) {
                    n += 2 * (level + 1) + name.size() + 1 + size(value, level + 1) + 3;
                }
                return n;
            }
            case JsonValue::Kind::Array: {
                qsizetype n = 2 * level + 5;
                for (const JsonValue& e : v.elements_) {
                    n += 2 * (level + 1) + size(e, level + 1) + 3;
                }
                return n;
            }
            case JsonValue::Kind::Rows: {
                const JsonRows& rows = *v.rows_;
                const auto count = static_cast<qsizetype>(rows.rowEnds.size());
                // Per row, two indents plus brackets, line ends and comma; the encoded values are
                // counted once as a whole, so the loop adds only names, indents and punctuation.
                qsizetype n = 2 * level + 5 + count * (2 * (2 * (level + 1)) + 8) + rows.values.size();
                for (const JsonRows::Cell& c : rows.cells) {
                    n += 2 * (level + 2) + rows.names[c.column].size() + 4;
                }
                return n;
            }
        }
        return 0;
    }

    // Starts at the current position: the caller has already written the indent or the name.
    // `level` is that of the line the value starts on, which is where a container's closing
    // bracket is aligned. No line break follows the value.
    void write(const JsonValue& v, int level) {
        switch (v.kind_) {
            case JsonValue::Kind::Null:
                out.append("null");
                return;
            case JsonValue::Kind::Scalar:
                out.append(v.scalar_);
                return;
            case JsonValue::Kind::Object:
                if (v.members_.empty()) {
                    out.append("{}");
                    return;
                }
                out.append("{\r\n");
                for (std::size_t i = 0; i < v.members_.size(); ++i) {
                    indent(level + 1);
                    out.append(v.members_[i].first);
                    out.append(':');
                    write(v.members_[i].second, level + 1);
                    out.append(i + 1 < v.members_.size() ? ",\r\n" : "\r\n");
                }
                indent(level);
                out.append('}');
                return;
            case JsonValue::Kind::Array:
                if (v.elements_.empty()) {
                    out.append("[]");
                    return;
                }
                out.append("[\r\n");
                for (std::size_t i = 0; i < v.elements_.size(); ++i) {
                    indent(level + 1);
                    write(v.elements_[i], level + 1);
                    out.append(i + 1 < v.elements_.size() ? ",\r\n" : "\r\n");
                }
                indent(level);
                out.append(']');
                return;
            // The pointer must be set here; datasetParaJson sets it together with this kind.
            case JsonValue::Kind::Rows:
                writeRows(*v.rows_, level);
                return;
        }
    }

    // `cell` runs on through all rows and is never reset, since each row begins where the previous
    // one ended. The two indents are the same for every row and are built once.
    void writeRows(const JsonRows& rows, int level) {
        if (rows.rowEnds.empty()) {
            out.append("[]");
            return;
        }
        QByteArray rowIndent;
        appendBlanks(rowIndent, 2 * (level + 1));
        QByteArray memberIndent;
        appendBlanks(memberIndent, 2 * (level + 2));
        out.append("[\r\n");
        std::uint32_t cell = 0;
        for (std::size_t r = 0; r < rows.rowEnds.size(); ++r) {
            const std::uint32_t end = rows.rowEnds[r];
            out.append(rowIndent);
            // No cells up to this row's end: all its columns were left out.
            if (cell == end) {
                out.append("{}");
            } else {
                out.append("{\r\n");
                for (; cell < end; ++cell) {
                    const JsonRows::Cell& c = rows.cells[cell];
                    out.append(memberIndent);
                    out.append(rows.names[c.column]);
                    out.append(':');
                    out.append(rows.values.constData() + c.offset, static_cast<qsizetype>(c.length));
                    out.append(cell + 1 < end ? ",\r\n" : "\r\n");
                }
                out.append(rowIndent);
                out.append('}');
            }
            out.append(r + 1 < rows.rowEnds.size() ? ",\r\n" : "\r\n");
        }
        indent(level);
        out.append(']');
    }
};

QByteArray gerarJson(const JsonValue& document) {
    JsonWriter w;
    w.out.reserve(JsonWriter::size(document, 0));
    w.write(document, 0);
    return w.out;
}

// ---------------------------------------------------------------------------------------------
// datasetParaJson

JsonValue datasetParaJson(Query& query) {
    auto rows = std::make_shared<JsonRows>();
    // `columns` and `rows->names` grow together, so a position in one is valid in the other, while
    // `index` is the field's place in the query, which differs once a column is skipped.
    struct Column {
        int index;
        FieldKind kind;
    };
    std::vector<Column> columns;
    for (int i = 0; i < query.fieldCount(); ++i) {
        const velta::data::Field& f = query.field(i);
        switch (f.kind()) {
            case FieldKind::Text:
            case FieldKind::Float:
            case FieldKind::Integer:
            case FieldKind::DateTime:
            case FieldKind::Date: {
                QString name = f.name();
                // Only A to Z are lowered; accented capitals stay, so DESCRIÇÃO becomes descriÇÃo.
                for (QChar& c : name) {
                    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
                        c = QChar(c.unicode() + ('a' - 'A'));
                    }
                }
                QByteArray key;
                appendJsonString(key, name);
                rows->names.push_back(std::move(key));
                columns.push_back({i, f.kind()});
                break;
            }
            case FieldKind::LongText:
            case FieldKind::Blob:
                break;
        }
    }
    const int count = query.recordCount();
    rows->rowEnds.reserve(static_cast<std::size_t>(count));
    rows->cells.reserve(static_cast<std::size_t>(count) * columns.size());
    // Eight bytes per value is only a starting estimate; longer values make the buffer grow.
    rows->values.reserve(static_cast<qsizetype>(count) * static_cast<qsizetype>(columns.size()) * 8);
    QByteArray& values = rows->values;
    for (int r = 0; r < count; ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Variant v = query.valueAt(r, columns[c].index);
            if (v.isNull()) {
                continue;
            }
            // Taken before encoding, so the growth of the buffer gives the length. Being 32 bits
            // wide, offsets limit one array's encoded values to under 4 GiB.
            const auto offset = static_cast<std::uint32_t>(values.size());
            switch (columns[c].kind) {
                case FieldKind::Text:
                    appendJsonString(values, v.toString());
                    break;
                case FieldKind::Float:
                    if (!std::isfinite(v.toFloat())) {
                        // Continues the column loop, not just the switch, so no cell is recorded.
                        continue;  // NaN and infinities have no JSON number: left out like nulls
                    }
                    appendNumber(values, v.toFloat());
                    break;
                case FieldKind::Integer:
                    appendInteger(values, v.toInt());
                    break;
                case FieldKind::DateTime:
                // A date column gets a time part too: midnight is written as 00:00:00.
                case FieldKind::Date:
                    appendDateTime(values, v.toDateTime());
                    break;
                case FieldKind::LongText:
                case FieldKind::Blob:
                    break;
            }
            // With columns id and nome, a first row of 7 and Ana leaves 7"Ana" in the buffer and
            // the cells {0, 0, 1} and {1, 1, 5}.
            rows->cells.push_back(
                {static_cast<std::uint32_t>(c), offset, static_cast<std::uint32_t>(values.size()) - offset});
        }
        // Recorded even for a row without cells, so the array keeps one object per record.
        rows->rowEnds.push_back(static_cast<std::uint32_t>(rows->cells.size()));
    }
    if (count > 0) {
        query.last();
    }
    JsonValue j;
    // From here the rows are const, and copies of the value share them instead of duplicating the
    // buffer.
    j.kind_ = JsonValue::Kind::Rows;
    j.rows_ = std::move(rows);
    return j;
}

}  // namespace velta::api
