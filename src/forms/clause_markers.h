#pragma once
// The clause markers: two comment lines after which the program puts, at run time, a
// filter section and an ordering section at the end of a statement. The ordering section
// is always last. A marker is the last line containing its text outside quotes; one on line 0
// does not count. Inside a text literal or a quoted name the marker's text is only text: a filter
// value holding it never moves a section.

#include <QString>
#include <QStringList>

namespace velta::data {
class Query;
}
namespace velta::ui {
class DBGrid;
}

namespace velta::forms {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// Index of the marker's line, or -1.
int findMarker(const QStringList& lines, const QString& marker);
// Whether the marker's text stands in the line outside text literals ('...', E'...') and quoted
// names ("...").
bool hasMarker(const QString& line, const QString& marker);

// A column name as a quoted identifier (a quotation mark inside is doubled).
QString quoteIdentifier(const QString& name);

// Replaces the ordering section with "ORDER BY " + orderBy. Without a WHERE marker line the
// filter's place is appended first: in the browse screens when the text holds no WHERE marker
// anywhere (whereWhenNoOrderMarker false), in the detail screens when no ORDER BY marker line
// was found (true).
void setOrdering(QStringList& lines, const QString& orderBy, bool whereWhenNoOrderMarker = false);

// What a title click orders by: the grid column's field as the query names it (PostgreSQL's own
// label, whatever letter case the screen declared the column in), quoted; empty when the query
// lacks the field.
QString orderName(const ui::DBGrid& grid, int column);

// Reopens a query with other lines (a new ordering or filter). When they fail, the query gets
// its previous lines back and is reopened with them, so the list and every later filter or
// ordering work as before; then the failure goes on to the caller.
void reopenWith(data::Query& q, const QStringList& lines);

// Replaces the filter section (WHERE marker up to the ORDER BY marker) with `filter`
// (the WHERE marker line followed by its lines; empty for no filter). The ordering stays last.
void setFilterSection(QStringList& lines, const QStringList& filter);

}  // namespace velta::forms
