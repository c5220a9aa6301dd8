/*
 * Reads numbers as typed in the session, and upper-cases, counts and cuts text held as UTF-16
 * units. The decimal mark is one value shared by the whole process, Comma until setDecimalMark
 * stores another, and readNumber takes both of its marks from it. readNumber checks the typed form
 * itself and rewrites it in C notation, leaving only the conversion to std::from_chars.
 */
#include "data/text.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <string>

namespace velta::data {

QString upperAscii(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            c = QChar(c.unicode() - 'a' + 'A');
        }
    }
    return out;
}

namespace {

// Built at the first call, so code running during static initialization can already use it.
std::atomic<DecimalMark>& mark() {
    static std::atomic<DecimalMark> m{DecimalMark::Comma};
    return m;
}

// QChar::isDigit would also accept digits of other scripts, which the casts to char in readNumber
// would garble.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

void setDecimalMark(DecimalMark m) {
    mark().store(m);
}

DecimalMark decimalMark() {
    return mark().load();
}

std::optional<double> readNumber(const QString& typed) {
    const QString text = typed.trimmed();
    const QChar decimal = decimalMark() == DecimalMark::Comma ? QLatin1Char(',') : QLatin1Char('.');
    const QChar thousands = decimalMark() == DecimalMark::Comma ? QLatin1Char('.') : QLatin1Char(',');
    std::string plain;  // the number in the C notation
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        // A plus is skipped without being copied, since from_chars accepts no leading plus.
        if (text[i] == QLatin1Char('-')) {
            plain += '-';
        }
        ++i;
    }
    // The whole part: digits, and thousands marks each followed by exactly three digits after a
    // first group of one to three.
    int digits = 0;
    int group = 0;
    bool grouped = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            plain += static_cast<char>(c.unicode());
            ++digits;
            ++group;
        } else if (c == thousands) {
            // With decimal comma, "1234.567" fails here with group at 4 and "1.00.000" with group
            // at 2.
            if (group == 0 || (grouped ? group != 3 : group > 3)) {
                return std::nullopt;
            }
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    // No mark follows the last group, so it is checked here: "1.000" leaves 3 and becomes "1000",
    // while "1.5" leaves 1 and is refused.
    if (grouped && group != 3) {
        return std::nullopt;
    }
    if (i < text.size() && text[i] == decimal) {
        plain += '.';
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            plain += static_cast<char>(text[i].unicode());
            ++digits;
        }
    }
    // Digits on either side of the mark will do (",5" or "5,"), but a lone sign or mark is no
    // number.
    if (digits == 0) {
        return std::nullopt;
    }
    // After a grouped whole part the "e" stays unread, and the check for leftover text refuses it.
    if (i < text.size() && !grouped && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
            if (text[i] == QLatin1Char('-')) {
                plain += '-';
            }
            ++i;
        }
        int exponent = 0;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            plain += static_cast<char>(text[i].unicode());
            ++exponent;
        }
        if (exponent == 0) {
            return std::nullopt;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    // from_chars reads the C notation whatever the process's locale.
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
        return std::nullopt;  // beyond what a number of the library holds
    }
    return value;
}

// Truncation leaves infinity equal to itself, so finiteness is tested first.
bool isWholeNumber(double value) {
    return std::isfinite(value) && std::trunc(value) == value;
}

// The first half of a surrogate pair is passed over and the second counted; an unpaired surrogate
// counts as one.
int characterCount(const QString& text) {
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())) {
            ++n;
        }
    }
    return n;
}

// Pairs surrogates as characterCount does, so the two agree on every text. A count of zero or less
// gives empty text.
QString leftCharacters(const QString& text, int count) {
    qsizetype i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) {
        i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    }
    return text.left(i);
}

}  // namespace velta::data
