/*
 * Formats numbers by a mask of '0' and '#' placeholders, or as plain decimals without a mask. The
 * mask is first cut into tokens; the number is rounded to the decimals the mask allows, trimmed or
 * padded, and its digits are then laid over the tokens on either side of the first point. The
 * output uses ',' between thousands and '.' before decimals, whatever the locale.
 */
#include "labels/number_format.h"

#include <cmath>
#include <vector>

namespace velta::labels {

namespace {

struct Token {
    enum Kind { Zero, Hash, Point, Comma, Text } kind;
    QString text;
};

// A ';' outside quotes ends the mask, so only its first section counts. Quoted text becomes one
// literal, and a quote left open runs to the end of the mask.
std::vector<Token> tokenize(const QString& mask) {
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        QChar c = mask[i];
        if (c == u';') {
            break;
        }
        if (c == u'\'' || c == u'"') {
            qsizetype end = mask.indexOf(c, i + 1);
            if (end < 0) {
                end = mask.size();
            }
            tokens.push_back({Token::Text, mask.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == u'0') {
            tokens.push_back({Token::Zero, {}});
        } else if (c == u'#') {
            tokens.push_back({Token::Hash, {}});
        } else if (c == u'.') {
            tokens.push_back({Token::Point, {}});
        } else if (c == u',') {
            tokens.push_back({Token::Comma, {}});
        } else {
            tokens.push_back({Token::Text, QString(c)});
        }
    }
    return tokens;
}

}  // namespace

// For 1234.5 and "#,##0.00" the digits are "1234" and "50"; the integer part is filled from the
// right and grouped to "1,234", giving "1,234.50".
QString formatarNumero(double value, const QString& mask) {
    std::vector<Token> tokens = tokenize(mask);
    // Split at the first point: integer placeholders before, decimals after.
    std::size_t point = tokens.size();
    int decimalsMax = 0;
    int decimalsMin = 0;
    bool grouping = false;
    int integerZeros = 0;  // placeholders from the first '0' of the integer part on
    bool seenZero = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == Token::Point && point == tokens.size()) {
            point = i;
        } else if (point == tokens.size()) {
            if (t.kind == Token::Comma) {
                grouping = true;
            } else if (t.kind == Token::Zero) {
                seenZero = true;
            }
            // Counts '#' too once a '0' was seen: "0##" asks for three digits, so 7 prints "007".
            if (seenZero && (t.kind == Token::Zero || t.kind == Token::Hash)) {
                ++integerZeros;
            }
        } else if (t.kind == Token::Zero || t.kind == Token::Hash) {
            ++decimalsMax;
            if (t.kind == Token::Zero) {
                // The last '0' sets the minimum: with "0.0##", 1.5 is first "1.500" and is then
                // trimmed to "1.5".
                decimalsMin = decimalsMax;
            }
        }
    }

    bool negative = value < 0;
    QString digits = QString::number(std::fabs(value), 'f', decimalsMax);
    QString intDigits = digits.section(u'.', 0, 0);
    QString fracDigits = digits.section(u'.', 1, 1);
    while (fracDigits.size() > decimalsMin && fracDigits.endsWith(u'0')) {
        fracDigits.chop(1);
    }
    // A lone zero counts as no digits, so 0.5 prints ".5" under "#.##"; under "0.##" the padding
    // below puts the zero back.
    if (intDigits == QLatin1String("0")) {
        intDigits.clear();
    }
    while (intDigits.size() < integerZeros) {
        intDigits.prepend(u'0');
    }
    // The sign survives only if a nonzero digit is left after rounding: -0.001 under "0.00" prints
    // "0.00".
    if (negative &&
        (intDigits.count(u'0') != intDigits.size() || fracDigits.count(u'0') != fracDigits.size())) {
        negative = true;
    } else {
        negative = false;
    }

    // Integer part: fill the placeholders from the right; digits left over go in front
    // of the leftmost placeholder.
    QString intOut;
    {
        int placeholders = 0;
        for (std::size_t i = 0; i < point; ++i) {
            placeholders += (tokens[i].kind == Token::Zero || tokens[i].kind == Token::Hash) ? 1 : 0;
        }
        qsizetype next = intDigits.size();  // digits not placed yet: [0, next)
        int seen = 0;
        std::vector<QString> pieces;
        for (std::size_t k = point; k-- > 0;) {
            const Token& t = tokens[k];
            if (t.kind == Token::Text) {
                pieces.push_back(t.text);
            } else if (t.kind == Token::Zero || t.kind == Token::Hash) {
                ++seen;
                // The leftmost placeholder takes all remaining digits, so a short mask does not
                // cut the number: 12345 under "##0" is placed as "123", "4", "5".
                if (seen == placeholders) {
                    pieces.push_back(intDigits.left(next));
                    next = 0;
                } else if (next > 0) {
                    pieces.push_back(intDigits.mid(next - 1, 1));
                    --next;
                }
            }
        }
        // The pieces were gathered from right to left, so they are joined in reverse.
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
            intOut += *it;
        }
        if (grouping) {
            // Group the digit run (literals stay where they are).
            QString grouped;
            int run = 0;
            for (qsizetype i = intOut.size(); i-- > 0;) {
                QChar c = intOut[i];
                if (c.isDigit()) {
                    // Counts digits from the right and puts the comma before the fourth, the
                    // seventh and so on, so none ends up in front of the first digit.
                    if (run > 0 && run % 3 == 0) {
                        grouped.prepend(u',');
                    }
                    ++run;
                }
                grouped.prepend(c);
            }
            intOut = grouped;
        }
    }

    QString fracOut;
    if (point < tokens.size()) {
        qsizetype used = 0;
        for (std::size_t k = point + 1; k < tokens.size(); ++k) {
            const Token& t = tokens[k];
            if (t.kind == Token::Text) {
                fracOut += t.text;
            } else if ((t.kind == Token::Zero || t.kind == Token::Hash) && used < fracDigits.size()) {
                fracOut += fracDigits[used++];
            }
        }
        // The point appears only with decimals behind it, while literals print regardless: 3 under
        // "0.##' kg'" gives "3 kg".
        if (!fracDigits.isEmpty()) {
            fracOut.prepend(u'.');
        }
    }
    return (negative ? QStringLiteral("-") : QString()) + intOut + fracOut;
}

// Rounds to ten decimals, then strips the zeros and a bare point: 0.5 goes from "0.5000000000" to
// "0.5".
QString decimalPlano(double value) {
    QString s = QString::number(value, 'f', 10);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) {
            s.chop(1);
        }
        if (s.endsWith(u'.')) {
            s.chop(1);
        }
    }
    return s;
}

}  // namespace velta::labels
