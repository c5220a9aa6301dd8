#include "forms/clause_markers.h"

namespace velta::forms {

int findMarker(const QStringList& lines, const QString& marker) {
    for (int i = static_cast<int>(lines.size()) - 1; i > 0; --i) {
        if (lines[i].contains(marker)) {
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
    const bool hadWhere = lines.join(QLatin1Char('\n')).contains(kWhereMarker);
    const int order = findMarker(lines, kOrderByMarker);
    if (order >= 0) {
        lines.erase(lines.begin() + order, lines.end());
    }
    const bool addWhere = whereWhenNoOrderMarker ? order < 0 : !hadWhere;
    if (addWhere) {
        lines.append(kWhereMarker);
    }
    lines.append(kOrderByMarker);
    lines.append(QStringLiteral("ORDER BY ") + orderBy);
}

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

}  // namespace velta::forms
