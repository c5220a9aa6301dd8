/*
 * Rewrites a statement in one pass from left to right. At each position the scanner either jumps
 * over a stretch where a colon means nothing (literal, quoted name, comment, dollar-quoted body,
 * cast) or recognises a parameter. Text is not copied as it is scanned: it goes out in slices when
 * a parameter is found, and the rest at the end. sameName decides whether a name already has a
 * number.
 */
#include "data/sql_params.h"

namespace velta::data {

namespace {

bool isNameChar(QChar c) {
    return c == QLatin1Char('_') || c.isLetterOrNumber();
}

bool isIdentStart(QChar c) {
    return c == QLatin1Char('_') || c.isLetter();
}

// Works on single UTF-16 units and leaves those outside A to Z alone, so accented letters match
// only in the same case.
char16_t fold(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Past the quoted text or identifier that starts at `start` (its quote character doubled inside
// stands for itself; with backslash escapes a backslash takes the next character along).
qsizetype skipQuoted(const QString& sql, qsizetype start, bool backslashEscapes) {
    const QChar quote = sql[start];
    const qsizetype n = sql.size();
    qsizetype i = start + 1;
    while (i < n) {
        if (backslashEscapes && sql[i] == QLatin1Char('\\')) {
            // This step may pass the end when a backslash is the last character; the loop then
            // stops and the function returns n, as for a text that is never closed.
            i += 2;
        } else if (sql[i] == quote) {
            if (i + 1 < n && sql[i + 1] == quote) {
                i += 2;
            } else {
                return i + 1;
            }
        } else {
            ++i;
        }
    }
    return n;
}

}  // namespace

bool sameName(QStringView a, QStringView b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (fold(a[i].unicode()) != fold(b[i].unicode())) {
            return false;
        }
    }
    return true;
}

ParsedSql parseParameters(const QString& sql) {
    ParsedSql out;
    out.text.reserve(sql.size());
    const qsizetype n = sql.size();
    // Gives a null character past the end, which matches none of the tests below, so looking one
    // ahead needs no bounds check.
    const auto at = [&](qsizetype i) { return i < n ? sql[i] : QChar(); };
    qsizetype i = 0;
    qsizetype copied = 0;  // sql[copied, i) still to be copied
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            // E'...' strings take backslash escapes.
            const bool escapes = i > 0 &&
                                 (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e')) &&
                                 (i == 1 || !isNameChar(sql[i - 2]));
            // An e that merely ends a longer word, as in date'...', is not an escape prefix, hence
            // the look at the character before it.
            i = skipQuoted(sql, i, escapes);
        } else if (c == QLatin1Char('"')) {
            i = skipQuoted(sql, i, false);
        } else if (c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n')) {
                ++i;
            }
        } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            // PostgreSQL nests block comments.
            int depth = 1;
            i += 2;
            while (i < n && depth > 0) {
                if (sql[i] == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
                    ++depth;
                    i += 2;
                } else if (sql[i] == QLatin1Char('*') && at(i + 1) == QLatin1Char('/')) {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
        } else if (c == QLatin1Char('$') && (i == 0 || !isNameChar(sql[i - 1])) &&
                   (at(i + 1) == QLatin1Char('$') || isIdentStart(at(i + 1)))) {
            // $tag$ ... $tag$ (a "$1" marker is not a tag: it starts with a digit).
            qsizetype j = i + 1;
            while (j < n && sql[j] != QLatin1Char('$') && isNameChar(sql[j])) {
                ++j;
            }
            if (j < n && sql[j] == QLatin1Char('$')) {
                const QStringView tag = QStringView(sql).mid(i, j - i + 1);
                const qsizetype end = sql.indexOf(tag, j + 1);
                // The closing tag must repeat the opening one exactly, case included. A body that
                // is never closed takes the rest of the statement, so no parameter is found in it.
                i = end < 0 ? n : end + tag.size();
            } else {
                // No second dollar sign, so this is no tag; scanning goes on after the word.
                i = j;
            }
        } else if (c == QLatin1Char(':')) {
            const QChar next = at(i + 1);
            if (next == QLatin1Char(':')) {
                // A cast: skip "::" (and any run of colons).
                while (i < n && sql[i] == QLatin1Char(':')) {
                    ++i;
                }
            } else if (next == QLatin1Char('=') || !isNameChar(next) ||
                       (i > 0 && sql[i - 1] == QLatin1Char(':'))) {
                // A lone colon, as in an array slice [1 : 2], or the one in ":=" stays in the text
                // as it is.
                ++i;
            } else {
                qsizetype j = i + 1;
                while (j < n && isNameChar(sql[j])) {
                    ++j;
                }
                const QStringView name = QStringView(sql).mid(i + 1, j - i - 1);
                qsizetype index = -1;
                // A repeated name reuses its first number: "a = :Id or b = :id" becomes "a = $1 or
                // b = $1", with the single name "Id".
                for (qsizetype k = 0; k < out.names.size(); ++k) {
                    if (sameName(out.names[k], name)) {
                        index = k;
                        break;
                    }
                }
                if (index < 0) {
                    out.names.append(name.toString());
                    index = out.names.size() - 1;
                }
                // Copies what lies between the previous parameter and this colon, then moves
                // `copied` past the name so that the name itself never reaches the output.
                out.text.append(QStringView(sql).mid(copied, i - copied));
                out.text.append(QLatin1Char('$'));
                out.text.append(QString::number(index + 1));
                i = j;
                copied = j;
            }
        } else {
            ++i;
        }
    }
    // The tail after the last parameter, or the whole statement when there was none.
    out.text.append(QStringView(sql).mid(copied));
    return out;
}

}  // namespace velta::data
