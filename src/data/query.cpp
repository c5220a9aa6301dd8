/*
 * Runs SQL through libpq and keeps the returned rows as a scrollable, editable record set. Setting
 * the text parses its named parameters; opening binds their values, runs the statement and holds
 * the result, whose cells are decoded when they are read. An edit works on a buffer for the
 * current row, and post() moves it into the row, either writing it at once through the update
 * statements or, with cached updates, marking the row for applyUpdates(). Navigation, refreshing
 * and applying first settle a row still in edit, so they can post and can fail. Event handlers and
 * observers hear of the changes after the state is in place.
 */
#include "data/query.h"

#include "data/pg_text.h"
#include "data/query_p.h"

#include <algorithm>

namespace velta::data {

namespace {

using Change = QueryObserver::Change;

// These are the fixed catalogue oids of PostgreSQL's built-in types, so they can be compiled in
// without asking the server.
constexpr Oid kOidInt8 = 20;
constexpr Oid kOidText = 25;
constexpr Oid kOidBytea = 17;
constexpr Oid kOidDate = 1082;
constexpr Oid kOidTimestamp = 1114;
constexpr Oid kOidNumeric = 1700;

// writeRow() uses this to give a parameter the type of the field that fills it, which decides how
// paramText() writes dates.
ParamType paramTypeFor(FieldKind kind) {
    switch (kind) {
        case FieldKind::Integer:
            return ParamType::Integer;
        case FieldKind::Float:
            return ParamType::Float;
        case FieldKind::DateTime:
            return ParamType::DateTime;
        case FieldKind::Date:
            return ParamType::Date;
        case FieldKind::Blob:
            return ParamType::Blob;
        case FieldKind::Text:
        case FieldKind::LongText:
            break;
    }
    // Texts go untyped: the column decides, as a key "converted to text" always did.
    return ParamType::Unknown;
}

// The value's own type picks the branch; the target type matters for dates. For a date target,
// texts, floats and integers are turned into a DateTime and passed through once more, where the
// DateTime branch ends the recursion.
QByteArray paramText(const Variant& v, ParamType type, const ClientCodec& codec) {
    switch (v.type()) {
        case Variant::Type::Null:
            return {};
        case Variant::Type::Text:
            if (type == ParamType::DateTime || type == ParamType::Date) {
                // A typed date in the library's short format ("dd/mm/yyyy") is not left to the
                // server's DateStyle, which would read it month first.
                bool ok = false;
                const DateTime dt = v.toDateTime(&ok);
                if (ok) {
                    return paramText(Variant(dt), type, codec);
                }
            }
            // A text that does not convert to a date also ends up here and goes as typed, leaving
            // the server to accept or reject it.
            return codec.encode(v.toString());
        case Variant::Type::DateTime: {
            char buf[40];
            const std::int64_t ms = v.toDateTime().msecs();
            // A Date target loses the time of day: 90000000 ms gives "1970-01-02" for Date and
            // "1970-01-02 01:00:00" otherwise. The buffer covers the larger need of the two
            // formatters, 32 bytes.
            const std::size_t n =
                type == ParamType::Date ? pgtext::formatDate(ms, buf) : pgtext::formatTimestamp(ms, buf);
            return QByteArray(buf, static_cast<qsizetype>(n));
        }
        case Variant::Type::Float: {
            if (type == ParamType::DateTime || type == ParamType::Date) {
                return paramText(Variant(v.toDateTime()), type, codec);
            }
            char buf[pgtext::kDoubleBufferSize];
            const std::size_t n = pgtext::formatDouble(v.toFloat(), buf);
            return QByteArray(buf, static_cast<qsizetype>(n));
        }
        case Variant::Type::Integer:
            if (type == ParamType::DateTime || type == ParamType::Date) {
                return paramText(Variant(v.toDateTime()), type, codec);
            }
            return QByteArray::number(static_cast<qlonglong>(v.toInt()));
    }
    return {};
}

Oid oidFor(ParamType t) {
    switch (t) {
        case ParamType::Unknown:
            // Oid 0 makes the server infer the type from where the parameter stands in the
            // statement.
            return 0;
        case ParamType::Integer:
            return kOidInt8;
        case ParamType::Float:
            // Floats go as numeric, so that the short decimal text of formatDouble() keeps its
            // exact value: "0.1" is 0.1 to the server, not the nearest binary fraction.
            return kOidNumeric;
        case ParamType::Text:
            return kOidText;
        case ParamType::DateTime:
            return kOidTimestamp;
        case ParamType::Date:
            return kOidDate;
        case ParamType::Blob:
            return kOidBytea;
    }
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Query::Impl

Database& Query::Impl::database() {
    // A database set directly wins over the alias, which is looked up again on each call.
    if (db) {
        return *db;
    }
    if (!alias.isEmpty()) {
        return Database::byAlias(alias);
    }
    throw DatabaseError(QStringLiteral("The query has no database"));
}

// Builds the parallel arrays libpq expects, with slot i belonging to parsed.names[i]. A slot that
// is skipped keeps its null pointer, which libpq sends as NULL. Values are matched by name, so the
// order of params does not matter.
Statement Query::Impl::bind(Database::Impl& dbi) const {
    Statement st;
    st.text = lines.join(QLatin1Char('\n'));
    dbi.checkEncoding(st.text);
    const ClientCodec& cc = dbi.codec;
    st.sql = cc.encode(parsed.text);
    const auto count = static_cast<std::size_t>(parsed.names.size());
    st.types.resize(count);
    st.values.resize(count);
    st.pointers.resize(count);
    st.lengths.resize(count);
    st.formats.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const QString& name = parsed.names[static_cast<qsizetype>(i)];
        const Param* p = nullptr;
        for (const Param& candidate : params) {
            if (sameName(candidate.name(), name)) {
                p = &candidate;
                break;
            }
        }
        // An unset parameter stops the statement before anything is sent, rather than passing
        // silently as NULL.
        if (!p || !p->isBound()) {
            throw DatabaseError(QStringLiteral("parameter '%1' has no value").arg(name), QString(), st.text);
        }
        st.types[i] = oidFor(p->type());
        if (p->type() == ParamType::Blob) {
            // Format 1 is libpq's binary format: the bytes go raw, with no escaping, and may
            // contain zeros. It relies on the length set below, which libpq ignores for text
            // parameters.
            st.formats[i] = 1;
            if (p->hasBlob()) {
                st.values[i] = p->blob().isNull() ? QByteArray("") : p->blob();
            } else if (!p->value().isNull()) {
                st.values[i] = cc.encode(p->value().toString());
            } else {
                continue;  // NULL
            }
            st.pointers[i] = st.values[i].constData();
            st.lengths[i] = static_cast<int>(st.values[i].size());
            continue;
        }
        const Variant& v = p->value();
        // An empty text is NULL, as it always was for this system's database.
        if (v.isNull() || (v.type() == Variant::Type::Text && v.toString().isEmpty())) {
            continue;
        }
        st.values[i] = paramText(v, p->type(), cc);
        // The pointer refers to the bytes held in st.values, so that entry must not change until
        // the statement has been sent.
        st.pointers[i] = st.values[i].constData();
        st.lengths[i] = static_cast<int>(st.values[i].size());
    }
    return st;
}

ResultPtr Query::Impl::exec() {
    Database::Impl& dbi = database().impl();
    ResultPtr r = dbi.run(bind(dbi));
    received(dbi, r.get());
    return r;
}

// Must run before any cell or column name is decoded, because it sets the codec that opened() and
// convert() use. That codec belongs to the database, which has to stay alive while cells are read.
// A command without a row count leaves rowsAffected at 0.
void Query::Impl::received(Database::Impl& dbi, PGresult* r) {
    const char* tuples = PQcmdTuples(r);
    rowsAffected = (tuples && *tuples) ? std::atoll(tuples) : 0;
    lastCommand = PQcmdStatus(r);
    codec = &dbi.codec;
}

// Finds a cell without copying it, with three outcomes: a Cell for a row in edit or one held in
// memory; null with s and len set for raw server text; null with s null for NULL or a row out of
// range. The column is not checked, so callers must pass a valid one.
const Cell* Query::Impl::locate(int row, int col, const char*& s, int& len) const {
    s = nullptr;
    len = 0;
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return nullptr;
    }
    // The edit buffer comes before the stored row, so readers see what is being typed before it is
    // posted.
    if (row == cur && editing()) {
        return &editBuf[static_cast<std::size_t>(col)];
    }
    const Row& r = rows[static_cast<std::size_t>(row)];
    if (r.data) {
        return &r.data->values[static_cast<std::size_t>(col)];
    }
    if (!PQgetisnull(result.get(), r.src, col)) {
        s = PQgetvalue(result.get(), r.src, col);
        len = PQgetlength(result.get(), r.src, col);
    }
    return nullptr;
}

Variant Query::Impl::convert(const char* s, int len, const Field& f) const {
    const auto n = static_cast<std::size_t>(len);
    switch (f.kind()) {
        case FieldKind::Text:
        case FieldKind::LongText:
            return codec->decode(s, len);
        case FieldKind::Integer: {
            std::int64_t v = 0;
            if (pgtext::parseInt(s, n, v)) {
                return v;
            }
            break;
        }
        case FieldKind::Float: {
            double v = 0;
            if (pgtext::parseDouble(s, n, v)) {
                return v;
            }
            break;
        }
        case FieldKind::DateTime:
        case FieldKind::Date: {
            std::int64_t ms = 0;
            if (pgtext::parseTimestamp(s, n, ms)) {
                return DateTime::fromMSecs(ms);
            }
            break;
        }
        case FieldKind::Blob: {
            std::size_t size = 0;
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(s), &size);
            // Latin-1 maps each byte to the character of the same code, so the text form loses
            // nothing, whatever the bytes are.
            const QString text =
                QString::fromLatin1(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
            // libpq allocated this memory, so it has to be released by libpq and not by free or
            // delete.
            PQfreemem(bytes);
            return text;
        }
    }
    // Values the kind cannot hold ("infinity", "NaN" of an integer column...) stay text.
    return codec->decode(s, len);
}

// src is a row number of the server's result, not an index into rows; the two part as soon as a
// row is inserted or deleted. A negative src yields a NULL cell.
Cell Query::Impl::fetched(int src, int col) const {
    Cell c;
    if (src < 0 || PQgetisnull(result.get(), src, col)) {
        return c;
    }
    const char* s = PQgetvalue(result.get(), src, col);
    const int len = PQgetlength(result.get(), src, col);
    const Field& f = *fields[static_cast<std::size_t>(col)];
    if (f.kind() == FieldKind::Blob) {
        std::size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(s), &size);
        // A blob cell keeps the raw bytes beside the text form, because writeRow() sends the bytes
        // back and not the text.
        c.bytes = QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        PQfreemem(bytes);
        c.value = QString::fromLatin1(c.bytes);
        return c;
    }
    c.value = convert(s, len, f);
    return c;
}

Cell Query::Impl::cellAt(int row, int col) const {
    const char* s = nullptr;
    int len = 0;
    if (const Cell* c = locate(row, col, s, len)) {
        return *c;
    }
    // s is null for NULL as well as for a row out of range; passing -1 then avoids indexing rows
    // with a bad number.
    return fetched(s ? rows[static_cast<std::size_t>(row)].src : -1, col);
}

// Gives the value the OLD_ parameters would refer to. A row inserted but not yet stored has an
// empty original, so its cells read as NULL. The row must be in range.
Cell Query::Impl::originalAt(int row, int col) const {
    const Row& r = rows[static_cast<std::size_t>(row)];
    if (r.data) {
        return r.data->original.empty() ? Cell{} : r.data->original[static_cast<std::size_t>(col)];
    }
    return fetched(r.src, col);
}

// Reads the row as last posted, leaving out the edit buffer; rowCells() includes what is being
// typed. post() and remove() need this version to address the row as it was.
std::vector<Cell> Query::Impl::storedCells(int row) const {
    const Row& r = rows[static_cast<std::size_t>(row)];
    if (r.data) {
        return r.data->values;
    }
    std::vector<Cell> cells(fields.size());
    for (std::size_t c = 0; c < fields.size(); ++c) {
        cells[c] = fetched(r.src, static_cast<int>(c));
    }
    return cells;
}

std::vector<Cell> Query::Impl::rowCells(int row) const {
    std::vector<Cell> cells(fields.size());
    for (std::size_t c = 0; c < fields.size(); ++c) {
        cells[c] = cellAt(row, static_cast<int>(c));
    }
    return cells;
}

// Changes made while controls are disabled are not queued. enableControls() makes up for them with
// a single Reset.
void Query::Impl::notify(Change c) {
    if (controlsDisabled > 0) {
        return;
    }
    const auto list = observers;  // an observer may remove itself
    for (QueryObserver* o : list) {
        o->queryChanged(*q, c);
    }
}

void Query::Impl::setState(DataSetState s) {
    if (state == s) {
        return;
    }
    // The new state is set before anyone is told, so a handler that asks sees it. onStateChange
    // fires even while controls are disabled; only the observers are muted.
    state = s;
    fire(q->onStateChange, *q);
    notify(Change::StateChanged);
}

// Unlike the other events, afterScroll is muted together with the observers while controls are
// disabled, which keeps loops over many rows quiet.
void Query::Impl::scrolled() {
    if (controlsDisabled > 0) {
        return;
    }
    fire(q->afterScroll, *q);
    notify(Change::Scrolled);
}

void Query::Impl::checkActive() const {
    if (!active) {
        throw DatabaseError(QStringLiteral("The query is not open"), QString(),
                            lines.join(QLatin1Char('\n')));
    }
}

// Leaving a record posts what was typed; an untouched new record is dropped.
void Query::Impl::checkBrowseMode() {
    if (state == DataSetState::Insert && !modified) {
        q->cancel();
    } else if (editing()) {
        // post() throws when the write fails. Callers run this check before touching cur, so the
        // record then stays current and in edit.
        q->post();
    }
}

// Fills a statement's parameters by field name: a plain name takes the new value, and one with the
// OLD_ prefix takes the original. If ID was changed from 7 to 9, ID gets 9 and OLD_ID gets 7, so a
// condition on OLD_ID still finds the stored row. Without an original, the OLD_ parameters are
// NULL.
void Query::Impl::writeRow(const QStringList& sql, const std::vector<Cell>& values,
                           const std::vector<Cell>* original, bool checkCount) {
    // A query of its own leaves this one's rows and parameters alone, while using the same
    // database keeps the write inside a transaction already open there.
    Query w(&database());
    w.setSql(sql);
    for (Param& p : w.params()) {
        QString name = p.name();
        bool old = false;
        // The length test keeps a parameter named just "OLD_" as a plain field name instead of
        // stripping it to nothing.
        if (name.size() > 4 && sameName(QStringView(name).left(4), u"OLD_")) {
            name = name.mid(4);
            old = true;
        }
        const int col = index.find(name, fields);
        if (col < 0) {
            throw DatabaseError(
                QStringLiteral("parameter '%1' of the update statement names no field of the query")
                    .arg(p.name()),
                QString(), w.sqlText());
        }
        const auto c = static_cast<std::size_t>(col);
        const Cell& cell = old ? (original && !original->empty() ? (*original)[c] : Cell{}) : values[c];
        const FieldKind kind = fields[c]->kind();
        p.setType(paramTypeFor(kind));
        // A NULL blob has to go through setValue(), because bind() sends a blob that was set as
        // zero-length bytes even when it is null.
        if (kind == FieldKind::Blob && !cell.value.isNull()) {
            p.setBlob(cell.bytes);
        } else {
            p.setValue(cell.value);
        }
    }
    w.execute();
    // An update or delete that found no row would lose the change without a word.
    if (checkCount && w.rowsAffected() == 0 &&
        (w.impl().lastCommand.startsWith("UPDATE") || w.impl().lastCommand.startsWith("DELETE"))) {
        throw DatabaseError(
            QStringLiteral("The record was not found: it was changed or deleted by another user"), QString(),
            w.sqlText());
    }
}

// ---------------------------------------------------------------------------------------------
// Query

Query::Query(Database* db) : d_(std::make_unique<Impl>()) {
    d_->q = this;
    d_->db = db;
}

Query::Query(const QString& databaseAlias) : d_(std::make_unique<Impl>()) {
    d_->q = this;
    d_->alias = databaseAlias;
}

Query::~Query() {
    // Only the registration is undone here; close() is not called, so no handler or observer runs
    // on a half-destroyed query.
    if (d_->openedOn) {
        d_->openedOn->impl().removeDataSet(this);
    }
}

void Query::setDatabase(Database* db) {
    // Closing comes first because the open rows are decoded with the codec of the database they
    // came from.
    close();
    d_->db = db;
}

Database* Query::database() const {
    return d_->db ? d_->db : Database::find(d_->alias);
}

const QStringList& Query::sql() const {
    return d_->lines;
}

// Closes the query and parses the new text. Parameters that keep their name keep their value and
// type: going from ID and NAME to ID alone preserves ID and drops NAME. Pointers and references
// got from params(), param() or findParam() do not survive the call.
void Query::setSql(const QStringList& lines) {
    close();
    d_->lines = lines;
    d_->parsed = parseParameters(lines.join(QLatin1Char('\n')));
    QList<Param> next;
    for (const QString& name : d_->parsed.names) {
        Param p(name);
        for (const Param& old : d_->params) {
            if (sameName(old.name(), name)) {
                p = old;
                break;
            }
        }
        next.append(p);
    }
    d_->params = next;
}

void Query::setSql(const QString& text) {
    setSql(text.split(QLatin1Char('\n')));
}

void Query::addLine(const QString& line) {
    QStringList lines = d_->lines;
    lines.append(line);
    // Each added line closes the query and parses the whole text again, so setSql() with all the
    // lines is cheaper for a long text.
    setSql(lines);
}

QString Query::sqlText() const {
    return d_->lines.join(QLatin1Char('\n'));
}

QList<Param>& Query::params() {
    return d_->params;
}

Param& Query::param(const QString& name) {
    if (Param* p = findParam(name)) {
        return *p;
    }
    throw DatabaseError(QStringLiteral("The statement has no parameter '%1'").arg(name), QString(),
                        sqlText());
}

Param* Query::findParam(const QString& name) {
    for (Param& p : d_->params) {
        if (sameName(p.name(), name)) {
            return &p;
        }
    }
    return nullptr;
}

void Query::open() {
    // Opening an open query does nothing, so changed parameter values take effect after a close()
    // or refresh().
    if (d_->active) {
        return;
    }
    opened(d_->exec());
}

// Opens several queries with one pipelined exchange. Null entries and queries already open are
// skipped. Every statement is bound before any is sent, so a missing value in one stops them all.
void Query::openTogether(const std::vector<Query*>& queries) {
    std::vector<Query*> closed;
    for (Query* q : queries) {
        if (q && !q->isActive()) {
            closed.push_back(q);
        }
    }
    if (closed.empty()) {
        return;
    }
    Database& base = closed.front()->d_->database();
    Database::Impl& dbi = base.impl();
    std::vector<Statement> statements;
    statements.reserve(closed.size());
    for (Query* q : closed) {
        if (&q->d_->database() != &base) {
            throw DatabaseError(QStringLiteral("Queries opened together must share their database component"),
                                QString(), q->sqlText());
        }
        statements.push_back(q->d_->bind(dbi));
    }
    std::vector<ResultPtr> results = dbi.runPipeline(statements);
    for (std::size_t i = 0; i < closed.size(); ++i) {
        closed[i]->d_->received(dbi, results[i].get());
        // Checked in a loop of its own, before the first opened(): a statement without rows then
        // leaves all the queries closed instead of opening some of them.
        closed[i]->requireRows(results[i].get());
    }
    for (std::size_t i = 0; i < closed.size(); ++i) {
        closed[i]->opened(std::move(results[i]));
    }
}

void Query::requireRows(pg_result* r) const {
    // A SELECT that found nothing still has the status PGRES_TUPLES_OK, so an empty result opens
    // normally.
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        throw DatabaseError(QStringLiteral("The statement returns no rows to open; it was executed"),
                            QString(), sqlText());
    }
}

void Query::opened(ResultPtr r) {
    requireRows(r.get());
    Impl& d = *d_;
    const int columns = PQnfields(r.get());
    std::vector<std::unique_ptr<Field>> fields;
    fields.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const QString name = d.codec->decode(PQfname(r.get(), c));
        const Oid oid = PQftype(r.get(), c);
        const FieldKind kind = fieldKindForType(oid);
        const int size = storedSize(oid, PQfmod(r.get(), c));
        // A field of the same name and kind survives a reopen with its presentation.
        const auto cu = static_cast<std::size_t>(c);
        // The match goes by position as well, so a column that moved gets a new Field. Pointers to
        // a field that is not taken over end when d.fields is replaced below.
        if (cu < d.fields.size() && d.fields[cu] && d.fields[cu]->name() == name &&
            d.fields[cu]->kind() == kind) {
            fields.push_back(std::move(d.fields[cu]));
            fields.back()->oid_ = oid;
        } else {
            fields.push_back(std::unique_ptr<Field>(new Field(this, name, kind, c, oid)));
        }
        // Size and range are set for kept fields too, since the column may have been widened since
        // the last open.
        fields.back()->size_ = size;
        const StoredRange range = storedRange(oid, PQfmod(r.get(), c));
        fields.back()->maximum_ = range.maximum;
        fields.back()->whole_ = range.whole;
    }
    d.fields = std::move(fields);
    d.index.build(d.fields);
    d.result = std::move(r);
    const int count = PQntuples(d.result.get());
    d.rows.clear();
    d.rows.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // src ties the row to the server's result for good, while ord records its place in the
        // list, which cancelUpdates() sorts by.
        d.rows[static_cast<std::size_t>(i)].src = i;
        d.rows[static_cast<std::size_t>(i)].ord = i;
    }
    d.deleted.clear();
    d.active = true;
    // Goes up with each successful open, so a holder of data from an earlier open can tell that it
    // is stale.
    ++d.openSerial;
    // Remembers where the query is registered, so that close() and the destructor undo it there
    // even if the alias leads elsewhere by then.
    d.openedOn = &d.database();
    d.openedOn->impl().addDataSet(this);
    d.cur = count > 0 ? 0 : -1;
    d.bof = true;
    d.eof = count == 0;
    d.modified = false;
    // Handlers start only once rows, cursor and flags are complete, because they may move or edit
    // straight away.
    d.setState(DataSetState::Browse);
    Impl::fire(afterOpen, *this);
    d.notify(Change::Opened);
    d.scrolled();
}

// Throws away a record in edit and any cached changes without posting or asking; callers who want
// them kept must post or apply first. The fields stay, so that the next open can take them over.
void Query::close() {
    Impl& d = *d_;
    if (!d.active) {
        return;
    }
    d.editBuf.clear();
    d.modified = false;
    d.active = false;
    if (d.openedOn) {
        d.openedOn->impl().removeDataSet(this);
        d.openedOn = nullptr;
    }
    d.rows.clear();
    d.deleted.clear();
    d.result.reset();
    d.cur = -1;
    d.bof = d.eof = true;
    d.setState(DataSetState::Inactive);
    Impl::fire(afterClose, *this);
    d.notify(Change::Closed);
}

std::uint64_t Query::openSerial() const {
    return d_->openSerial;
}

bool Query::isActive() const {
    return d_->active;
}

void Query::refresh() {
    if (!d_->active) {
        open();
        return;
    }
    d_->checkBrowseMode();
    if (updatesPending()) {
        throw DatabaseError(QStringLiteral("Apply or cancel the pending changes before refreshing"),
                            QString(), sqlText());
    }
    // The position is kept by number, not by key: from index 9, a reopen that returns 6 rows lands
    // on index 5. Observers see one Reset at the end instead of each step.
    const int row = d_->cur;
    disableControls();
    try {
        close();
        open();
        if (row >= 0 && recordCount() > 0) {
            setRecNo(std::min(row, recordCount() - 1));
        }
    } catch (...) {
        // The counter has to go back down on failure too, or the observers would stay muted for
        // good.
        enableControls();
        throw;
    }
    enableControls();
}

// Runs the statement and drops its result, so a SELECT loses its rows here; the return value is
// then the count libpq reports for it.
std::int64_t Query::execute() {
    if (d_->active) {
        close();
    }
    d_->exec();
    return d_->rowsAffected;
}

std::int64_t Query::rowsAffected() const {
    return d_->rowsAffected;
}

int Query::fieldCount() const {
    return static_cast<int>(d_->fields.size());
}

Field& Query::field(int index) {
    if (index < 0 || index >= fieldCount()) {
        throw DatabaseError(QStringLiteral("Field index %1 out of range").arg(index), QString(), sqlText());
    }
    return *d_->fields[static_cast<std::size_t>(index)];
}

Field& Query::fieldByName(const QString& name) {
    if (Field* f = findField(name)) {
        return *f;
    }
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name), QString(), sqlText());
}

Field* Query::findField(const QString& name) {
    const int i = d_->index.findCached(name, d_->fields);
    return i < 0 ? nullptr : d_->fields[static_cast<std::size_t>(i)].get();
}

QStringList Query::fieldNames() const {
    QStringList names;
    for (const auto& f : d_->fields) {
        names.append(f->name());
    }
    return names;
}

int Query::recordCount() const {
    return static_cast<int>(d_->rows.size());
}
int Query::recNo() const {
    return d_->cur;
}
bool Query::isEmpty() const {
    return d_->rows.empty();
}
bool Query::bof() const {
    return d_->bof;
}
bool Query::eof() const {
    return d_->eof;
}

// Rows count from 0, and numbers out of range are clamped: 50 among 10 rows goes to 9. The clamp
// follows checkBrowseMode() because dropping an untouched new record shortens the list. Staying on
// the same row raises no scroll event.
void Query::setRecNo(int row) {
    Impl& d = *d_;
    d.checkActive();
    d.checkBrowseMode();
    if (d.rows.empty()) {
        return;
    }
    row = std::clamp(row, 0, recordCount() - 1);
    d.bof = row == 0 && d.bof;
    d.eof = false;
    if (row != d.cur) {
        d.cur = row;
        d.bof = false;
        d.scrolled();
    }
}

void Query::first() {
    Impl& d = *d_;
    d.checkActive();
    d.checkBrowseMode();
    d.cur = d.rows.empty() ? -1 : 0;
    d.bof = true;
    d.eof = d.rows.empty();
    d.scrolled();
}

void Query::last() {
    Impl& d = *d_;
    d.checkActive();
    d.checkBrowseMode();
    d.cur = recordCount() - 1;
    // eof is set while the cursor still stands on the last row, as if next() had already run past
    // it.
    d.eof = true;
    d.bof = d.rows.empty();
    d.scrolled();
}

void Query::next() {
    Impl& d = *d_;
    d.checkActive();
    d.checkBrowseMode();
    if (d.cur + 1 < recordCount()) {
        ++d.cur;
        d.bof = d.eof = false;
        d.scrolled();
    } else {
        // eof is set by the attempt to pass the last row, not by reaching it, so a loop that runs
        // until eof still handles that row. The cursor does not move and no scroll event follows;
        // prior() does the same with bof.
        d.eof = true;
    }
}

void Query::prior() {
    Impl& d = *d_;
    d.checkActive();
    d.checkBrowseMode();
    if (d.cur > 0) {
        --d.cur;
        d.bof = d.eof = false;
        d.scrolled();
    } else {
        d.bof = true;
    }
}

// Searches from the first row, comparing values after coercing the wanted one to the field's kind.
// Without a match the cursor stays put, though a record in edit has been posted by then.
bool Query::locate(const QString& fieldName, const Variant& value) {
    Impl& d = *d_;
    d.checkActive();
    Field& f = fieldByName(fieldName);
    d.checkBrowseMode();
    const Variant wanted = coerce(value, f.kind(), f.name());
    for (int r = 0; r < recordCount(); ++r) {
        if (d.cellAt(r, f.index()).value == wanted) {
            if (r != d.cur) {
                d.cur = r;
            }
            d.bof = d.eof = false;
            d.scrolled();
            return true;
        }
    }
    return false;
}

// A position out of range gives a null value instead of an error. For the row in edit it returns
// what is being typed.
Variant Query::valueAt(int row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount()) {
        return {};
    }
    return d_->cellAt(row, column).value;
}

DataSetState Query::state() const {
    return d_->state;
}

namespace {

void beginInsert(Query& q, Query::Impl& d, bool atEnd) {
    d.checkActive();
    d.checkBrowseMode();
    // Worked out after checkBrowseMode(), which may move the cursor. With 5 rows and the cursor on
    // 2, insert() uses index 2 and pushes the old row to 3, while append() uses 5. The new row
    // counts in recordCount() from here on.
    const int pos = atEnd || d.cur < 0 ? q.recordCount() : d.cur;
    Row row;
    row.data = std::make_unique<RowData>();
    row.data->values.resize(d.fields.size());
    row.data->status = UpdateStatus::Inserted;
    row.ord = -1;
    // cancel() returns to this row when the new record is given up.
    d.curBeforeInsert = d.cur;
    d.rows.insert(d.rows.begin() + pos, std::move(row));
    d.cur = pos;
    d.bof = d.eof = false;
    d.editBuf.assign(d.fields.size(), Cell{});
    d.modified = false;
    d.notify(Change::RowInserted);
    d.setState(DataSetState::Insert);
    Query::Impl::fire(q.onNewRecord, q);
    Query::Impl::fire(q.afterInsert, q);
}

}  // namespace

void Query::insert() {
    beginInsert(*this, *d_, false);
}
void Query::append() {
    beginInsert(*this, *d_, true);
}

void Query::edit() {
    Impl& d = *d_;
    d.checkActive();
    if (d.editing()) {
        return;
    }
    if (d.rows.empty()) {
        append();
        return;
    }
    Impl::fire(beforeEdit, *this);
    // The buffer must be filled before the state changes: once editing() is true, cellAt() reads
    // this row from the buffer itself.
    d.editBuf = d.rowCells(d.cur);
    d.modified = false;
    d.setState(DataSetState::Edit);
}

void Query::post() {
    Impl& d = *d_;
    if (!d.editing()) {
        return;
    }
    Impl::fire(beforePost, *this);
    Row& row = d.rows[static_cast<std::size_t>(d.cur)];
    const bool inserting = d.state == DataSetState::Insert;
    if (inserting || d.modified) {
        // Taken before the row is overwritten, as it supplies both the OLD_ parameters and the
        // original kept for a later undo.
        const std::vector<Cell> stored = inserting ? std::vector<Cell>{} : d.storedCells(d.cur);
        if (!d.cached && d.updateObject) {
            // Written at once; on failure the record stays in edit with what was typed.
            if (inserting) {
                d.writeRow(d.updateObject->insertSql, d.editBuf, nullptr, false);
            } else {
                d.writeRow(d.updateObject->modifySql, d.editBuf, &stored, true);
            }
        }
        // The original is set only at the first change of a row. With cached updates, a price
        // going from 5 to 6 and then 7 keeps 5, which is what the database still holds.
        if (!row.data) {
            row.data = std::make_unique<RowData>();
            row.data->original = stored;
        }
        row.data->values = d.editBuf;
        if (d.cached) {
            // An inserted row keeps its status when edited again, so that applyUpdates() inserts
            // it with the latest values instead of updating a row the database does not have.
            if (row.data->status == UpdateStatus::Unmodified) {
                row.data->status = UpdateStatus::Modified;
            }
        } else {
            // Stored (or kept in memory): this is now the row as last stored.
            row.data->original = row.data->values;
            row.data->status = UpdateStatus::Unmodified;
        }
    }
    d.editBuf.clear();
    d.modified = false;
    d.setState(DataSetState::Browse);
    d.notify(Change::RecordChanged);
    Impl::fire(afterPost, *this);
}

void Query::cancel() {
    Impl& d = *d_;
    if (!d.editing()) {
        return;
    }
    const bool inserting = d.state == DataSetState::Insert;
    d.editBuf.clear();
    d.modified = false;
    if (inserting) {
        // Only an insert has to touch the rows, by taking its placeholder out. An edit lives in
        // the buffer alone until post(), so dropping the buffer is enough.
        d.rows.erase(d.rows.begin() + d.cur);
        d.cur = d.rows.empty() ? -1 : std::clamp(d.curBeforeInsert, 0, recordCount() - 1);
        d.bof = d.cur <= 0;
        d.eof = d.rows.empty();
        d.notify(Change::RowDeleted);
    }
    d.setState(DataSetState::Browse);
    d.notify(Change::RecordChanged);
    Impl::fire(afterCancel, *this);
}

void Query::remove() {
    Impl& d = *d_;
    d.checkActive();
    if (d.state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (d.rows.empty()) {
        throw DatabaseError(QStringLiteral("Cannot delete: there is no record"), QString(), sqlText());
    }
    Impl::fire(beforeDelete, *this);
    const auto pos = static_cast<std::size_t>(d.cur);
    if (d.cached) {
        Row& row = d.rows[pos];
        // A row that was never sent to the database just disappears; any other is kept in deleted,
        // for applyUpdates() to delete or cancelUpdates() to bring back.
        if (!(row.data && row.data->status == UpdateStatus::Inserted)) {
            if (!row.data) {
                std::vector<Cell> stored = d.storedCells(d.cur);
                row.data = std::make_unique<RowData>();
                row.data->original = stored;
                row.data->values = std::move(stored);
            }
            row.data->status = UpdateStatus::Deleted;
            d.deleted.push_back(std::move(row));
        }
    } else if (d.updateObject) {
        // The row goes as last stored, whatever was typed into it.
        const std::vector<Cell> stored = d.storedCells(d.cur);
        // A failure throws before the row is erased, so the list still matches the database.
        d.writeRow(d.updateObject->deleteSql, stored, &stored, true);
    }
    d.rows.erase(d.rows.begin() + static_cast<std::ptrdiff_t>(pos));
    d.editBuf.clear();
    d.modified = false;
    // The next row moves into the freed place and becomes current; after deleting the last of 5
    // rows the cursor goes from 4 to 3.
    d.cur = d.rows.empty() ? -1 : std::min(d.cur, recordCount() - 1);
    d.eof = d.rows.empty();
    d.bof = d.rows.empty();
    d.notify(Change::RowDeleted);
    d.setState(DataSetState::Browse);
    Impl::fire(afterDelete, *this);
    d.scrolled();
}

bool Query::cachedUpdates() const {
    return d_->cached;
}

void Query::setCachedUpdates(bool on) {
    if (!on && updatesPending()) {
        throw DatabaseError(
            QStringLiteral("Apply or cancel the pending changes before leaving cached updates"), QString(),
            sqlText());
    }
    // Posts and deletions made without caching may have left gaps or -1 in ord, so the present
    // order is numbered afresh as the one cancelUpdates() restores.
    if (on && !d_->cached) {
        std::int64_t ord = 0;
        for (Row& r : d_->rows) {
            r.ord = ord++;
        }
    }
    d_->cached = on;
}

UpdateSql* Query::updateObject() const {
    return d_->updateObject;
}
void Query::setUpdateObject(UpdateSql* u) {
    d_->updateObject = u;
}

bool Query::updatesPending() const {
    if (!d_->deleted.empty()) {
        return true;
    }
    if (d_->editing() && d_->modified) {
        return true;
    }
    return std::any_of(d_->rows.begin(), d_->rows.end(),
                       [](const Row& r) { return r.data && r.data->status != UpdateStatus::Unmodified; });
}

UpdateStatus Query::updateStatus() const {
    const Impl& d = *d_;
    if (d.cur < 0) {
        return UpdateStatus::Unmodified;
    }
    const Row& r = d.rows[static_cast<std::size_t>(d.cur)];
    return r.data ? r.data->status : UpdateStatus::Unmodified;
}

// Writes the cached changes but leaves their marks, so a caller with its own transaction can roll
// back and try again. After success commitUpdates() has to follow, or the next call would send the
// same changes again.
void Query::applyUpdates() {
    Impl& d = *d_;
    d.checkActive();
    d.checkBrowseMode();
    if (!d.cached || !updatesPending()) {
        return;
    }
    if (!d.updateObject) {
        throw DatabaseError(QStringLiteral("The query has no update statements to apply its changes"),
                            QString(), sqlText());
    }
    Database& base = d.database();
    // Without the caller's transaction the changes go in one of their own: all or nothing.
    const bool own = !base.inTransaction();
    if (own) {
        base.startTransaction();
    }
    try {
        // Deletes first, so that a key deleted and inserted again does not collide.
        for (const Row& r : d.deleted) {
            // The original supplies the OLD_ values because a row edited and then deleted holds
            // values the database never received.
            d.writeRow(d.updateObject->deleteSql, r.data->values, &r.data->original, true);
        }
        for (const Row& r : d.rows) {
            if (r.data && r.data->status == UpdateStatus::Modified) {
                d.writeRow(d.updateObject->modifySql, r.data->values, &r.data->original, true);
            }
        }
        for (const Row& r : d.rows) {
            if (r.data && r.data->status == UpdateStatus::Inserted) {
                d.writeRow(d.updateObject->insertSql, r.data->values, nullptr, false);
            }
        }
        if (own) {
            base.commit();
        }
    } catch (...) {
        // The transaction may have ended already, for instance through a failed commit, and then
        // there is nothing to roll back.
        if (own && base.inTransaction()) {
            try {
                base.rollback();
            } catch (const DatabaseError&) {
                // The first failure is the one to report.
            }
        }
        throw;
    }
}

// Sends nothing to the server: it makes the present values the new originals, forgets the deleted
// rows and numbers the order afresh. It belongs after a successful applyUpdates(), since the
// changes can no longer be undone here afterwards.
void Query::commitUpdates() {
    Impl& d = *d_;
    d.deleted.clear();
    std::int64_t ord = 0;
    for (Row& r : d.rows) {
        if (r.data) {
            r.data->original = r.data->values;
            r.data->status = UpdateStatus::Unmodified;
        }
        r.ord = ord++;
    }
    d.notify(Change::Reset);
}

// Undoes the cached changes in memory: inserted rows go, modified ones get their original values
// back and deleted ones return to the list.
void Query::cancelUpdates() {
    Impl& d = *d_;
    if (d.editing()) {
        cancel();
    }
    std::vector<Row> kept;
    kept.reserve(d.rows.size() + d.deleted.size());
    for (Row& r : d.rows) {
        if (r.data && r.data->status == UpdateStatus::Inserted) {
            continue;
        }
        if (r.data && r.data->status == UpdateStatus::Modified) {
            r.data->values = r.data->original;
            r.data->status = UpdateStatus::Unmodified;
        }
        kept.push_back(std::move(r));
    }
    for (Row& r : d.deleted) {
        // Rows in deleted have data without a test, because remove() creates it before moving them
        // there.
        r.data->values = r.data->original;
        r.data->status = UpdateStatus::Unmodified;
        kept.push_back(std::move(r));
    }
    d.deleted.clear();
    // Returned rows were added at the end, so ord puts them back: after deleting row 1 of 0 to 3,
    // the list 0, 2, 3, 1 becomes 0, 1, 2, 3.
    std::stable_sort(kept.begin(), kept.end(), [](const Row& a, const Row& b) { return a.ord < b.ord; });
    d.rows = std::move(kept);
    if (d.active) {
        d.cur = d.rows.empty() ? -1 : std::clamp(d.cur, 0, recordCount() - 1);
        d.bof = d.cur <= 0;
        d.eof = d.rows.empty();
    }
    d.notify(Change::Reset);
}

void Query::addObserver(QueryObserver* o) {
    // Observers are not owned and must remove themselves before they are destroyed. Adding one
    // twice has no effect, so it is told of each change once.
    if (std::find(d_->observers.begin(), d_->observers.end(), o) == d_->observers.end()) {
        d_->observers.push_back(o);
    }
}

void Query::removeObserver(QueryObserver* o) {
    d_->observers.erase(std::remove(d_->observers.begin(), d_->observers.end(), o), d_->observers.end());
}

void Query::disableControls() {
    // A counter rather than a flag, so that calls can nest, as when refresh() runs while the
    // caller has already disabled the controls.
    ++d_->controlsDisabled;
}

void Query::enableControls() {
    // Only the call that brings the counter to 0 sends the Reset; a surplus call is ignored and
    // cannot make the counter negative.
    if (d_->controlsDisabled > 0 && --d_->controlsDisabled == 0) {
        d_->notify(Change::Reset);
    }
}

}  // namespace velta::data
