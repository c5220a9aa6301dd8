// Fields and parameters, and the one table that maps PostgreSQL types to field kinds.

#include "data/pg_text.h"
#include "data/query_p.h"

#include <cmath>
#include <limits>

namespace velta::data {

namespace {

// PostgreSQL type oids (pg_type.dat).
enum : unsigned {
    kBool = 16,
    kBytea = 17,
    kName = 19,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kJson = 114,
    kFloat4 = 700,
    kFloat8 = 701,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestamptz = 1184,
    kNumeric = 1700,
};

}  // namespace

// Scans the table in order and takes the first match. A new type needs an oid constant above and a
// row here, and a sized or numeric type also needs its case in storedRange or storedSize.
FieldKind fieldKindForType(unsigned oid) {
    static const struct {
        unsigned oid;
        FieldKind kind;
    } table[] = {
        {kVarchar, FieldKind::Text},       {kBpchar, FieldKind::Text},          {kName, FieldKind::Text},
        {kText, FieldKind::LongText},      {kJson, FieldKind::LongText},        {kNumeric, FieldKind::Float},
        {kFloat4, FieldKind::Float},       {kFloat8, FieldKind::Float},         {kInt2, FieldKind::Integer},
        {kInt4, FieldKind::Integer},       {kInt8, FieldKind::Integer},         {kOid, FieldKind::Integer},
        {kTimestamp, FieldKind::DateTime}, {kTimestamptz, FieldKind::DateTime}, {kDate, FieldKind::Date},
        {kBytea, FieldKind::Blob},
    };
    for (const auto& e : table) {
        if (e.oid == oid) {
            return e.kind;
        }
    }
    // A type that is not listed is handled as text, so its values stay in the form the server
    // sent.
    return FieldKind::Text;
}

// Gives the largest magnitude the column can store, then whether it takes whole numbers only.
// Infinity stands for no known limit.
StoredRange storedRange(unsigned oid, int typmod) {
    switch (oid) {
        case kInt2:
            return {32767, true};
        case kInt4:
            return {2147483647, true};
        case kInt8:
        case kOid:
            return {9223372036854775807.0, true};
        case kNumeric:
            // A numeric declared without precision has the modifier -1, fails this test and falls
            // through to infinity.
            if (typmod >= 4) {
                // numeric(p,s): the modifier is ((p << 16) | s) + 4; p - s digits before the point.
                const int precision = ((typmod - 4) >> 16) & 0xffff;
                // For numeric(10,2) the modifier is 655366; less 4 it splits into precision 10 and
                // scale 2, and the limit is 10^8 - 10^-2 = 99999999.99.
                const int scale = (typmod - 4) & 0x7ff;
                return {std::pow(10.0, precision - scale) - std::pow(10.0, -scale), scale == 0};
            }
            return {std::numeric_limits<double>::infinity(), false};
        default:
            return {std::numeric_limits<double>::infinity(), false};
    }
}

int storedSize(unsigned oid, int typmod) {
    // The modifier of a character type is its length plus the 4 bytes of the varlena header.
    if ((oid == kVarchar || oid == kBpchar) && typmod > 4) {
        // varchar(20) carries the modifier 24, which gives 20.
        return typmod - 4;
    }
    // Zero means no declared length, as for text or a varchar without a size.
    return 0;
}

// Brings a value to the field's kind before it is stored in a cell. Null passes unchanged. Blank
// text becomes null for numbers and dates but stays as it is for the text kinds. Text that cannot
// be converted throws a DatabaseError naming the field.
Variant coerce(const Variant& v, FieldKind kind, const QString& fieldName) {
    if (v.isNull()) {
        return v;
    }
    bool ok = true;
    Variant out;
    switch (kind) {
        case FieldKind::Text:
        case FieldKind::LongText:
        case FieldKind::Blob:
            // A blob is also held as text here; setValue and setStoredValue derive the bytes from
            // it afterwards.
            out = v.type() == Variant::Type::Text ? v : Variant(v.toString());
            break;
        case FieldKind::Integer:
            if (v.type() == Variant::Type::Text && v.toString().trimmed().isEmpty()) {
                return {};
            }
            out = v.type() == Variant::Type::Integer ? v : Variant(v.toInt(&ok));
            break;
        case FieldKind::Float:
            if (v.type() == Variant::Type::Text && v.toString().trimmed().isEmpty()) {
                return {};
            }
            out = v.type() == Variant::Type::Float ? v : Variant(v.toFloat(&ok));
            break;
        case FieldKind::DateTime:
        case FieldKind::Date: {
            if (v.type() == Variant::Type::Text && v.toString().trimmed().isEmpty()) {
                return {};
            }
            const DateTime dt = v.toDateTime(&ok);
            out = kind == FieldKind::Date ? Variant(dt.startOfDay()) : Variant(dt);
            break;
        }
    }
    // Checked only after the switch, so whatever a failed conversion left in out is never
    // returned.
    if (!ok) {
        throw DatabaseError(
            QStringLiteral("'%1' is not a valid value for field '%2'").arg(v.toString(), fieldName));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// FieldIndex

std::uint32_t FieldIndex::hash(QStringView name) {
    // FNV-1a over UTF-16 units. Only A to Z are folded, so "Name" and "NAME" hash alike while
    // other letters keep their case.
    std::uint32_t h = 2166136261u;
    for (QChar c : name) {
        char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z') {
            u = static_cast<char16_t>(u + (u'a' - u'A'));
        }
        h = (h ^ u) * 16777619u;
    }
    return h;
}

// Builds an open-addressed table over the field positions. It must run again whenever the field
// list changes, since the slots hold positions in that list.
void FieldIndex::build(const std::vector<std::unique_ptr<Field>>& fields) {
    // Remembered lookups point into the previous field list and would return wrong positions.
    for (Recent& r : recent_) {
        r = Recent{};
    }
    std::size_t size = 8;
    // The size stays a power of two, so mask_ can replace a modulo, and at least twice the field
    // count: 5 fields give 16 slots. At least half the slots stay empty, which is what ends the
    // probing loops here and in find.
    while (size < fields.size() * 2) {
        size *= 2;
    }
    slots_.assign(size, {0, 0});
    mask_ = static_cast<std::uint32_t>(size - 1);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::uint32_t h = hash(fields[i]->name());
        std::uint32_t s = h & mask_;
        while (slots_[s].second != 0) {
            // The first of two same-named columns wins, as a lookup by name always found it.
            if (slots_[s].first == h &&
                sameName(fields[static_cast<std::size_t>(slots_[s].second - 1)]->name(), fields[i]->name())) {
                break;
            }
            s = (s + 1) & mask_;
        }
        if (slots_[s].second == 0) {
            // The position is stored plus one because 0 marks an empty slot.
            slots_[s] = {h, static_cast<int>(i) + 1};
        }
    }
}

// Skips hashing when a caller passes the same string data again, as code reading one field over
// many rows does. It writes recent_ although it is const, so lookups on one index must not overlap
// between threads.
int FieldIndex::findCached(const QString& name, const std::vector<std::unique_ptr<Field>>& fields) const {
    const auto key = reinterpret_cast<std::uintptr_t>(name.constData());
    // Drops the low four address bits and picks one of sixteen entries: data at 0x1230 uses entry
    // 3. A clash simply overwrites the older entry.
    Recent& r = recent_[(key >> 4) & 15];
    // Compares address and length, not characters, so a hit relies on the remembered string data
    // staying alive and unchanged.
    if (r.index >= 0 && r.name.constData() == name.constData() && r.name.size() == name.size()) {
        return r.index;
    }
    const int i = find(name, fields);
    // Misses are not remembered; an unknown name is searched for again each time.
    if (i >= 0) {
        r.name = name;
        r.index = i;
    }
    return i;
}

// Returns the field's position, or -1 when the name is unknown or build has not run. The fields
// passed must be the list build was given.
int FieldIndex::find(QStringView name, const std::vector<std::unique_ptr<Field>>& fields) const {
    if (slots_.empty()) {
        return -1;
    }
    const std::uint32_t h = hash(name);
    for (std::uint32_t s = h & mask_;; s = (s + 1) & mask_) {
        const auto& slot = slots_[s];
        // Entries are never removed one by one, so an empty slot proves the name is not further
        // along the chain.
        if (slot.second == 0) {
            return -1;
        }
        if (slot.first == h && sameName(fields[static_cast<std::size_t>(slot.second - 1)]->name(), name)) {
            return slot.second - 1;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Param

void Param::clear() {
    // Leaves type_ as it was. Clearing bound_ tells a parameter that was never set from one set to
    // null.
    value_ = Variant();
    blob_.clear();
    blobSet_ = false;
    bound_ = false;
}

// Leaves type_ alone; the typed setters set it first and then come through here, which also drops
// any earlier blob.
void Param::setValue(const Variant& v) {
    value_ = v;
    blob_.clear();
    blobSet_ = false;
    bound_ = true;
}

void Param::setInteger(std::int64_t v) {
    type_ = ParamType::Integer;
    setValue(Variant(v));
}

void Param::setFloat(double v) {
    type_ = ParamType::Float;
    setValue(Variant(v));
}

void Param::setString(const QString& v) {
    type_ = ParamType::Text;
    setValue(Variant(v));
}

void Param::setDateTime(const DateTime& v) {
    type_ = ParamType::DateTime;
    setValue(Variant(v));
}

void Param::setDate(const DateTime& v) {
    type_ = ParamType::Date;
    setValue(Variant(v.startOfDay()));
}

// Does not go through setValue, which would drop the bytes. blobSet_ records that a blob was
// given, even an empty one.
void Param::setBlob(const QByteArray& v) {
    type_ = ParamType::Blob;
    value_ = Variant();
    blob_ = v;
    blobSet_ = true;
    bound_ = true;
}

// ---------------------------------------------------------------------------------------------
// Field

Field::Field(Query* q, QString name, FieldKind kind, int index, unsigned oid)
    : query_(q), name_(std::move(name)), kind_(kind), index_(index), oid_(oid) {}

// The readers share one pattern: locate returns a cell holding a converted value, or nullptr with
// s pointing at the server's raw text. When s is nullptr as well, the value is null.
bool Field::isNull() const {
    const Query::Impl& d = query_->impl();
    const char* s = nullptr;
    int len = 0;
    if (const Cell* c = d.locate(d.cur, index_, s, len)) {
        return c->value.isNull();
    }
    return s == nullptr;
}

Variant Field::value() const {
    const Query::Impl& d = query_->impl();
    const char* s = nullptr;
    int len = 0;
    if (const Cell* c = d.locate(d.cur, index_, s, len)) {
        return c->value;
    }
    return s ? d.convert(s, len, *this) : Variant();
}

Variant Field::oldValue() const {
    const Query::Impl& d = query_->impl();
    return d.cur < 0 ? Variant() : d.originalAt(d.cur, index_).value;
}

QString Field::asString() const {
    const Query::Impl& d = query_->impl();
    const char* s = nullptr;
    int len = 0;
    const Cell* c = d.locate(d.cur, index_, s, len);
    if (!c) {
        if (!s) {
            return {};
        }
        // Text needs only decoding, so it skips the detour through a Variant.
        if (kind_ == FieldKind::Text || kind_ == FieldKind::LongText) {
            return d.codec->decode(s, len);
        }
    }
    const Variant v = c ? c->value : d.convert(s, len, *this);
    // A date field prints its date alone, without the midnight time its DateTime carries.
    if (kind_ == FieldKind::Date && v.type() == Variant::Type::DateTime) {
        char buf[16];
        const std::size_t n = pgtext::formatDate(v.toDateTime().msecs(), buf);
        return QString::fromLatin1(buf, static_cast<qsizetype>(n));
    }
    return v.toString();
}

std::int64_t Field::asInteger() const {
    const Query::Impl& d = query_->impl();
    const char* s = nullptr;
    int len = 0;
    const Cell* c = d.locate(d.cur, index_, s, len);
    if (!c) {
        if (!s) {
            return 0;
        }
        std::int64_t v = 0;
        // Parses the raw text directly; if that fails, the general conversion below decides.
        if (kind_ == FieldKind::Integer && pgtext::parseInt(s, static_cast<std::size_t>(len), v)) {
            return v;
        }
    }
    return (c ? c->value : d.convert(s, len, *this)).toInt();
}

double Field::asFloat() const {
    const Query::Impl& d = query_->impl();
    const char* s = nullptr;
    int len = 0;
    const Cell* c = d.locate(d.cur, index_, s, len);
    if (!c) {
        if (!s) {
            return 0;
        }
        double v = 0;
        // Integer columns qualify too, since their text also parses as a double.
        if ((kind_ == FieldKind::Float || kind_ == FieldKind::Integer) &&
            pgtext::parseDouble(s, static_cast<std::size_t>(len), v)) {
            return v;
        }
    }
    return (c ? c->value : d.convert(s, len, *this)).toFloat();
}

DateTime Field::asDateTime() const {
    const Query::Impl& d = query_->impl();
    const char* s = nullptr;
    int len = 0;
    const Cell* c = d.locate(d.cur, index_, s, len);
    if (!c) {
        if (!s) {
            return {};
        }
        std::int64_t ms = 0;
        if ((kind_ == FieldKind::DateTime || kind_ == FieldKind::Date) &&
            pgtext::parseTimestamp(s, static_cast<std::size_t>(len), ms)) {
            return DateTime::fromMSecs(ms);
        }
    }
    return (c ? c->value : d.convert(s, len, *this)).toDateTime();
}

// For a field that is not a blob, both paths give text in the connection's client encoding: a cell
// is encoded, raw text is copied as received. Encoding throws for characters that encoding cannot
// carry.
QByteArray Field::asBytes() const {
    const Query::Impl& d = query_->impl();
    const char* s = nullptr;
    int len = 0;
    if (const Cell* c = d.locate(d.cur, index_, s, len)) {
        return kind_ == FieldKind::Blob ? c->bytes : d.codec->encode(c->value.toString());
    }
    if (!s) {
        return {};
    }
    if (kind_ == FieldKind::Blob) {
        return d.fetched(d.rows[static_cast<std::size_t>(d.cur)].src, index_).bytes;
    }
    return QByteArray(s, len);
}

bool Field::changed() const {
    const Query::Impl& d = query_->impl();
    if (d.cur < 0) {
        return false;
    }
    const Cell now = d.cellAt(d.cur, index_);
    const Cell before = d.originalAt(d.cur, index_);
    return kind_ == FieldKind::Blob ? now.bytes != before.bytes : !(now.value == before.value);
}

// Writes to the edit buffer only, not to the row. Both refusals come before any change.
void Field::setValue(const Variant& v) {
    Query::Impl& d = query_->impl();
    if (!d.editing()) {
        throw DatabaseError(
            QStringLiteral("Field '%1' can only be changed while the record is edited or inserted")
                .arg(name_));
    }
    if (readOnly) {
        throw DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(name_));
    }
    Cell& cell = d.editBuf[static_cast<std::size_t>(index_)];
    // coerce throws before the assignment, so a rejected value leaves the old one in the buffer.
    cell.value = coerce(v, kind_, name_);
    // Latin-1 turns each character up to U+00FF into one byte, so U+00E9 becomes 0xE9.
    cell.bytes =
        kind_ == FieldKind::Blob && !cell.value.isNull() ? cell.value.toString().toLatin1() : QByteArray();
    d.modified = true;
    d.notify(QueryObserver::Change::RecordChanged);
}

// Takes over a value as already stored: it replaces the original too, so it does not count as a
// user's change. Hence no check for edit state or readOnly, and modified is not set.
void Field::setStoredValue(const Variant& v) {
    Query::Impl& d = query_->impl();
    if (d.cur < 0) {
        return;
    }
    const auto col = static_cast<std::size_t>(index_);
    Cell stored;
    stored.value = coerce(v, kind_, name_);
    stored.bytes = kind_ == FieldKind::Blob && !stored.value.isNull() ? stored.value.toString().toLatin1()
                                                                      : QByteArray();
    if (d.state != DataSetState::Insert) {
        Row& row = d.rows[static_cast<std::size_t>(d.cur)];
        // The row has no cells of its own yet, so all its columns are copied before one is
        // replaced.
        if (!row.data) {
            auto data = std::make_unique<RowData>();
            data->values = d.storedCells(d.cur);
            data->original = data->values;
            row.data = std::move(data);
        }
        // Must be worked out before the row is overwritten, as it compares with the old original.
        // With original 5 and stored value 9, a buffer still at 5 becomes 9, but one the user
        // changed to 7 keeps 7.
        const bool typed = d.editing() && !(d.editBuf[col].value == d.originalAt(d.cur, index_).value);
        row.data->values[col] = stored;
        // The original cells can be absent, and indexing an empty vector would be out of bounds.
        if (!row.data->original.empty()) {
            row.data->original[col] = stored;
        }
        if (d.editing() && !typed) {
            d.editBuf[col] = stored;
        }
    } else if (!(d.editBuf[col].value == stored.value)) {
        d.editBuf[col] = stored;
    }
    d.notify(QueryObserver::Change::RecordChanged);
}

void Field::setBytes(const QByteArray& v) {
    Query::Impl& d = query_->impl();
    // Bytes for other kinds are text in the client encoding, or UTF-8 when there is no codec, and
    // go through the usual coercion.
    if (kind_ != FieldKind::Blob) {
        setValue(Variant(d.codec ? d.codec->decode(v.constData(), v.size()) : QString::fromUtf8(v)));
        return;
    }
    // Setting null first borrows setValue's checks, so a refused change throws before the buffer
    // is touched, and marks the record modified.
    setValue(Variant());
    Cell& cell = d.editBuf[static_cast<std::size_t>(index_)];
    cell.bytes = v;
    // Tests isNull rather than isEmpty: only a null array makes the value null by itself. Latin-1
    // maps every byte to one character, so the text keeps all bytes.
    cell.value = v.isNull() ? Variant() : Variant(QString::fromLatin1(v));
}

}  // namespace velta::data
