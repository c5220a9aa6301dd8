// The clause-marker convention: where orderings and filters go at run time.

#include "forms/clause_markers.h"

#include <gtest/gtest.h>

namespace velta::forms {
namespace {

// Three lines without any marker, so lines.mid(3) in the tests below is exactly what the calls
// appended.
const QStringList kBase{QStringLiteral("select * from ("), QStringLiteral("select a from x"),
                        QStringLiteral(") t")};

TEST(ClauseMarkers, MarkerIsTheLastLineAndNeverLineZero) {
    EXPECT_EQ(findMarker({kWhereMarker, QStringLiteral("x")}, kWhereMarker), -1);
    EXPECT_EQ(
        findMarker({QStringLiteral("x"), kWhereMarker, QStringLiteral("y"), kWhereMarker}, kWhereMarker), 3);
    EXPECT_EQ(quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}

// Marker text inside a literal or a quoted name is not a marker.
TEST(ClauseMarkers, MarkersInsideQuotesAreText) {
    struct Case {
        QString line;
        bool marker;
    };
    // In E'a\' the backslash escapes the quote, so the literal runs on over the marker. In a plain
    // 'a\' the literal ends at that quote and the marker after it is real.
    const Case cases[] = {
        {QStringLiteral("  /* Clausula ORDER BY */"), true},
        {QStringLiteral("AND  \"nome\" = 'x /* Clausula ORDER BY */'"), false},
        {QStringLiteral("AND  \"nome\" = 'it''s /* Clausula ORDER BY */'"), false},
        {QStringLiteral("AND  \"nome\" = E'a\\' /* Clausula ORDER BY */'"), false},
        {QStringLiteral("AND  \"nome\" = 'a\\' /* Clausula ORDER BY */ '"), true},  // no escapes outside E''
        {QStringLiteral("AND  \"/* Clausula ORDER BY */\" = 1"), false},
        {QStringLiteral("AND x = 'a' /* Clausula ORDER BY */"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasMarker(c.line, kOrderByMarker), c.marker) << c.line.toStdString();
    }
    // The filter line used here holds the ORDER BY marker inside a literal. The ordering must go
    // to a section of its own at the end and must not cut into that line.
    QStringList lines = kBase;
    setFilterSection(
        lines, {kWhereMarker, QStringLiteral("WHERE "), cases[1].line, QStringLiteral("OR  \"a\" = 2")});
    setOrdering(lines, QStringLiteral("\"a\""));
    EXPECT_EQ(lines.mid(3), (QStringList{kWhereMarker, QStringLiteral("WHERE "), cases[1].line,
                                         QStringLiteral("OR  \"a\" = 2"), kOrderByMarker,
                                         QStringLiteral("ORDER BY \"a\"")}));
}

TEST(ClauseMarkers, RepeatedOrderingsAndFiltersKeepOneSectionOfEach) {
    QStringList lines = kBase;
    setOrdering(lines, QStringLiteral("\"a\""));
    // Ordering a statement without markers also adds the filter marker ahead of it, so that a
    // later filter lands before ORDER BY.
    EXPECT_EQ(lines.mid(3), (QStringList{kWhereMarker, kOrderByMarker, QStringLiteral("ORDER BY \"a\"")}));
    // From here on each call replaces the section of its own kind and leaves the other: after "b"
    // and "c", and filters 1 and 2, only "c" and 2 remain.
    setOrdering(lines, QStringLiteral("\"b\""));
    setFilterSection(lines, {kWhereMarker, QStringLiteral("WHERE "), QStringLiteral("  \"a\" = 1")});
    setOrdering(lines, QStringLiteral("\"c\""));
    setFilterSection(lines, {kWhereMarker, QStringLiteral("WHERE "), QStringLiteral("  \"a\" = 2")});
    EXPECT_EQ(lines.mid(3),
              (QStringList{kWhereMarker, QStringLiteral("WHERE "), QStringLiteral("  \"a\" = 2"),
                           kOrderByMarker, QStringLiteral("ORDER BY \"c\"")}));
    // No criteria: the filter section goes, the ordering stays.
    setFilterSection(lines, {});
    // The filter marker goes together with its lines.
    EXPECT_EQ(lines.mid(3), (QStringList{kOrderByMarker, QStringLiteral("ORDER BY \"c\"")}));
}

TEST(ClauseMarkers, DetailOrderingAddsTheWherePlaceOnlyWithoutAnOrderMarker) {
    QStringList lines = kBase;
    lines << kOrderByMarker;  // a statement written with its ORDER BY marker only
    // With true as the third argument the missing filter marker is not added when an ORDER BY
    // marker is already there.
    setOrdering(lines, QStringLiteral("\"a\""), true);
    EXPECT_EQ(lines.count(kWhereMarker), 0);
    QStringList browse = kBase;
    browse << kOrderByMarker;
    setOrdering(browse, QStringLiteral("\"a\""));
    // The same statement without that argument does get its filter marker.
    EXPECT_EQ(browse.count(kWhereMarker), 1);
}

}  // namespace
}  // namespace velta::forms
