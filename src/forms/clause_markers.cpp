/*
 * Rewrites the tail of a statement kept as lines: the filter section, then the ordering section,
 * each beginning at its marker line. hasMarker decides whether a line holds a marker, and
 * findMarker picks the line where setOrdering and setFilterSection cut. Both change only the list
 * they are given; reopenWith puts such a list into a query and opens it.
 */
#include "forms/clause_markers.h"

#include "data/query.h"
#include "ui/db_grid.h"

#include <algorithm>

namespace velta::forms {

bool hasMarker(const QString& line, const QString& marker) {
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = line[i];
        // The E must stand alone to start an escape string: in LIKE'a' it ends a word, so
        // backslashes there are plain characters.
        if (c == u'\'' || c == u'"') {
            // An escape-string literal (E'...') takes backslash escapes; a doubled quote is one quote.
            const bool escapes = c == u'\'' && i > 0 && (line[i - 1] == u'E' || line[i - 1] == u'e') &&
                                 (i == 1 || !(line[i - 2].isLetterOrNumber() || line[i - 2] == u'_'));
            ++i;
            while (i < n) {
                // Steps over the escaped character too, so \' does not end the literal. This may
                // pass the end of the line, which the loop conditions allow for.
                if (escapes && line[i] == u'\\') {
                    i += 2;
                    continue;
                }
                if (line[i] == c) {
                    if (i + 1 < n && line[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;  // past the closing quote (an unclosed one runs to the end of the line)
            continue;
        }
        if (QStringView(line).mid(i).startsWith(marker)) {
            return true;
        }
        ++i;
    }
    return false;
}

int findMarker(const QStringList& lines, const QString& marker) {
    for (int i = static_cast<int>(lines.size()) - 1; i > 0; --i) {
        if (hasMarker(lines[i], marker)) {
            return i;
        }
    }
    return -1;
}

QString quoteIdentifier(const QString& name) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

void setOrdering(QStringList& lines, const QString& orderBy, bool whereWhenNoOrderMarker) {
    const bool hadWhere = std::any_of(lines.cbegin(), lines.cend(),
                                      [](const QString& line) { return hasMarker(line, kWhereMarker); });
    const int order = findMarker(lines, kOrderByMarker);
    if (order >= 0) {
        lines.erase(lines.begin() + order, lines.end());
    }
    // When whereWhenNoOrderMarker is true, an existing WHERE marker is not considered: a second
    // may be appended, and findMarker then picks that later one.
    const bool addWhere = whereWhenNoOrderMarker ? order < 0 : !hadWhere;
    if (addWhere) {
        lines.append(kWhereMarker);
    }
    lines.append(kOrderByMarker);
    lines.append(QStringLiteral("ORDER BY ") + orderBy);
}

// The ordering is set aside first, so the WHERE marker is sought only in the lines before it.
// Without that marker nothing more is cut, and the filter goes in just ahead of the ordering.
void setFilterSection(QStringList& lines, const QStringList& filter) {
    QStringList ordering;
    const int order = findMarker(lines, kOrderByMarker);
    if (order >= 0) {
        ordering = lines.mid(order);
        lines.erase(lines.begin() + order, lines.end());
    }
    const int where = findMarker(lines, kWhereMarker);
    if (where >= 0) {
        lines.erase(lines.begin() + where, lines.end());
    }
    lines.append(filter);
    lines.append(ordering);
}

QString orderName(const ui::DBGrid& grid, int column) {
    if (grid.model() == nullptr || column < 0 || column >= grid.columnCount()) {
        return {};
    }
    const data::Field* f = grid.model()->fieldOf(column);
    return f != nullptr ? quoteIdentifier(f->name()) : QString();
}

void reopenWith(data::Query& q, const QStringList& lines) {
    // A copy, because setSql replaces the lines that sql() refers to.
    const QStringList previous = q.sql();
    try {
        q.close();
        q.setSql(lines);
        q.open();
    } catch (...) {
        q.close();
        q.setSql(previous);
        try {
            q.open();
        } catch (...) {
            // The previous lines fail too now (the connection went): the first failure is told.
        }
        // The inner handler has finished by now, so this rethrows the exception from the new
        // lines, even when the reopening failed as well.
        throw;
    }
}

}  // namespace velta::forms
