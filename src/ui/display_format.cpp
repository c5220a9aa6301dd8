/*
 * Converts field values to the text people see, and typed text back to values. Going out,
 * formatValue chooses the form by field kind and leaves masked numbers to formatNumber. Coming in,
 * parseForField has parseValue read the text, then checks the result against the column, the
 * screen's limits and the database's character set. Input that does not fit leaves as an
 * InputError carrying a translated message. Output takes its decimal and thousands marks from
 * data::decimalMark() on every call, so nothing is cached here.
 */
#include "ui/display_format.h"

#include "data/database.h"
#include "data/text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <cmath>

namespace velta::ui {

using data::FieldKind;
using data::Variant;

namespace {

QChar decimalChar() {
    return data::decimalMark() == data::DecimalMark::Comma ? QLatin1Char(',') : QLatin1Char('.');
}

QChar thousandsChar() {
    return data::decimalMark() == data::DecimalMark::Comma ? QLatin1Char('.') : QLatin1Char(',');
}

// Puts a separator wherever the digits still to come are a multiple of three: "1234567" becomes
// "1.234.567" with the comma as decimal mark. Expects bare digits, because a sign would be counted
// as one; formatNumber adds the sign afterwards.
QString groupThousands(const QString& digits) {
    QString out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // Without i > 0, "123" would start with a separator.
        if (i > 0 && (n - i) % 3 == 0) {
            out += thousandsChar();
        }
        out += digits[i];
    }
    return out;
}

// Translates a date format of the platform convention ("dd/mm/yyyy hh:nn") to Qt's.
QString qtDateFormat(const QString& format) {
    QString out;
    // An "m" means month until an hour letter has been seen and minutes from then on, so a format
    // must name its month before the hour. "dd/mm/yyyy hh:mm" and "dd/mm/yyyy hh:nn" both become
    // "dd/MM/yyyy hh:mm".
    bool afterHour = false;
    for (QChar c : format) {
        const QChar l = c.toLower();
        if (l == QLatin1Char('h')) {
            afterHour = true;
            out += QLatin1Char('h');
        } else if (l == QLatin1Char('n')) {
            out += QLatin1Char('m');
        } else if (l == QLatin1Char('m')) {
            out += afterHour ? QLatin1Char('m') : QLatin1Char('M');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// Scales the magnitude to a whole number, then cuts its digits into whole and fraction. With
// ",0.00" and a decimal comma, 1234.5 becomes 123450, then "1234" and "50", then "1.234,50".
QString formatNumber(double value, const QString& format) {
    // Split an optional literal prefix from the numeric mask.
    int start = 0;
    while (start < format.size() && QStringLiteral("#0,.").indexOf(format[start]) < 0) {
        ++start;
    }
    const QString prefix = format.left(start);
    const QString mask = format.mid(start);
    // In the mask "." is the decimal point and "," asks for grouping, whatever marks the session
    // shows. Only the dot's position and the presence of a comma count, so "#" does not suppress
    // zeros.
    const int dot = static_cast<int>(mask.indexOf(QLatin1Char('.')));
    const int decimals = dot < 0 ? 0 : static_cast<int>(mask.size()) - dot - 1;
    const bool thousands = mask.contains(QLatin1Char(','));

    // Rounding the magnitude treats both signs alike: with no decimals, 2.5 gives "3" and -2.5
    // gives "-3".
    const double rounded = std::round(std::fabs(value) * std::pow(10.0, decimals));
    QString digits = QString::number(rounded, 'f', 0);
    // Leaves at least one digit before the decimals: 0.05 with two decimals is "5", padded to
    // "005", which splits into "0" and "05".
    while (digits.size() <= decimals) {
        digits.prepend(QLatin1Char('0'));
    }
    QString whole = digits.left(digits.size() - decimals);
    const QString frac = digits.right(decimals);
    if (thousands) {
        whole = groupThousands(whole);
    }
    // A negative value that rounds to zero loses its sign, so -0.004 with two decimals shows as 0,
    // not as minus zero.
    QString out = (value < 0 && rounded != 0.0) ? QStringLiteral("-") : QString();
    out += whole;
    if (decimals > 0) {
        out += decimalChar() + frac;
    }
    return prefix + out;
}

bool isNumericKind(FieldKind kind) {
    return kind == FieldKind::Integer || kind == FieldKind::Float;
}

// Null gives empty text for every kind, before any conversion is tried. Otherwise an explicit
// format wins over the kind's default look; text and blob kinds ignore the format.
QString formatValue(const Variant& value, FieldKind kind, const QString& format) {
    if (value.isNull()) {
        return {};
    }
    switch (kind) {
        case FieldKind::Integer:
        case FieldKind::Float: {
            if (!format.isEmpty()) {
                return formatNumber(value.toFloat(), format);
            }
            // A number held as text is shown as it stands; the replacement below would change
            // every dot in it, not just a decimal point.
            if (value.type() == Variant::Type::Text) {
                return value.toString();
            }
            QString s = value.toString();
            s.replace(QLatin1Char('.'), decimalChar());
            return s;
        }
        case FieldKind::DateTime:
        case FieldKind::Date: {
            const data::DateTime dt = value.toDateTime();
            if (!format.isEmpty()) {
                return dt.toString(qtDateFormat(format));
            }
            const QDateTime q = dt.toQDateTime();
            // A date-time at exactly midnight shows the date alone, so the two kinds look the same
            // when there is no time part.
            if (kind == FieldKind::Date || q.time() == QTime(0, 0)) {
                return dt.toString(QString::fromLatin1(data::kShortDateFormat));
            }
            return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        }
        case FieldKind::Blob:
            return QStringLiteral("(BLOB)");
        case FieldKind::Text:
        case FieldKind::LongText:
            return value.toString();
    }
    return value.toString();
}

namespace {

// The translation is looked up on each call, so a message follows the language active when it is
// thrown.
QString trText(const char* text) {
    return QCoreApplication::translate("velta::ui::DisplayFormat", text);
}

}  // namespace

namespace {

// A database in an encoding such as Windows-1252 cannot store every character: the person is told
// which field holds which ones, before anything is sent.
void refuseWhatTheDatabaseLacks(const QString& typed, const data::Field& field) {
    const data::Database* db = field.query() != nullptr ? field.query()->database() : nullptr;
    // With no query, database or open connection there is nothing to ask, so the text passes. The
    // whole text is tested first; the search character by character runs only after a refusal.
    if (db == nullptr || !db->connected() || db->canStore(typed)) {
        return;
    }
    QStringList lacking;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // A character outside the basic plane takes two QChars, and testing the halves separately
        // would report broken characters. The pair is taken together and i skips its second half.
        const qsizetype n = typed[i].isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        const QString ch = typed.mid(i, n);
        i += n - 1;
        const QString quoted = QStringLiteral("\"%1\"").arg(ch);
        // Looking in the list first names a repeated character once and saves asking the database
        // about it again.
        if (!lacking.contains(quoted) && !db->canStore(ch)) {
            lacking << quoted;
        }
    }
    const QString name = field.displayLabel.isEmpty() ? field.name() : field.displayLabel;
    // Both values go into one arg() call, so a "%1" inside the label or the typed characters is
    // not taken for a placeholder.
    throw InputError(trText("O campo %1 contém o que o banco de dados não pode gravar: %2. Apague ou troque "
                            "esses caracteres.")
                         .arg(name, lacking.join(QStringLiteral(", "))));
}

}  // namespace

// The base class keeps a UTF-8 copy for what(); text_ keeps the QString for callers that show it.
InputError::InputError(const QString& text) : std::invalid_argument(text.toStdString()), text_(text) {}

// Numbers and dates are read from the trimmed text, but text kinds and blobs keep what was typed,
// outer spaces included. Blank input is null except for the two text kinds, which pass it on as a
// text value.
data::Variant parseValue(const QString& typed, FieldKind kind) {
    const QString text = typed.trimmed();
    if (text.isEmpty() && kind != FieldKind::Text && kind != FieldKind::LongText) {
        return {};
    }
    switch (kind) {
        case FieldKind::Integer: {
            const std::optional<double> v = data::readNumber(text);
            if (!v || !data::isWholeNumber(*v)) {
                throw InputError(trText("'%1' não é um valor inteiro válido").arg(text));
            }
            // The bound also keeps the cast to a 64-bit integer below within range.
            if (std::fabs(*v) > 9007199254740992.0) {  // 2^53: beyond it a double skips integers
                throw InputError(trText("'%1' é grande demais para este campo").arg(text));
            }
            return Variant(static_cast<std::int64_t>(*v));
        }
        case FieldKind::Float: {
            const std::optional<double> v = data::readNumber(text);
            if (!v) {
                throw InputError(trText("'%1' não é um valor numérico válido").arg(text));
            }
            return Variant(*v);
        }
        case FieldKind::Date:
        case FieldKind::DateTime: {
            static const char* const formats[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy",
                                                  "d/M/yyyy"};
            // The first format that matches the entire text wins. The last one accepts a day or
            // month without its leading zero, so "5/3/2024" is 5 March 2024. An impossible date
            // such as 31/02/2024 fails them all and is refused.
            for (const char* f : formats) {
                const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(f));
                if (dt.isValid()) {
                    return Variant(data::DateTime::fromQDateTime(dt));
                }
            }
            throw InputError(trText("'%1' não é uma data válida").arg(text));
        }
        case FieldKind::Text:
        case FieldKind::LongText:
        case FieldKind::Blob:
            return Variant(typed);
    }
    return Variant(typed);
}

// The checks run from the cheapest to the one that asks the database. Dates and blobs get only the
// NUL check and parseValue's own.
data::Variant parseForField(const QString& typed, const data::Field& field, const NumberLimits& limits) {
    if (typed.contains(QChar(u'\0'))) {
        throw InputError(
            QCoreApplication::translate("velta::ui::DataControls",
                                        "O valor digitado contém um caractere nulo, que não pode ser "
                                        "gravado. Apague-o e digite o valor novamente."));
    }
    const Variant v = parseValue(typed, field.kind());
    // Null skips the limits: whether a field may be left empty is not decided here.
    if (v.isNull()) {
        return v;
    }
    if (isNumericKind(field.kind())) {
        const double n = v.toFloat();
        // Either the screen or the column can demand a whole number; one is enough.
        if ((limits.whole || field.wholeNumbers()) && !data::isWholeNumber(n)) {
            throw InputError(trText("'%1' não é um valor inteiro válido").arg(typed.trimmed()));
        }
        // The stricter of column and screen applies, to both signs: with 999 and 500, both 501 and
        // -501 are refused. The default screen limit is infinity, which leaves the column's in
        // force.
        const double maximum = std::min(field.maximum(), limits.maximum);
        if (std::fabs(n) > maximum) {
            throw InputError(trText("'%1' está fora do que este campo guarda (de %2 a %3)")
                                 .arg(typed.trimmed(), formatValue(Variant(-maximum), FieldKind::Float),
                                      formatValue(Variant(maximum), FieldKind::Float)));
        }
    } else if (field.kind() == FieldKind::Text || field.kind() == FieldKind::LongText) {
        // Measures the untrimmed text, since that is what parseValue returned for storing. A size
        // of zero or less means no length check.
        if (field.size() > 0 && data::characterCount(typed) > field.size()) {
            throw InputError(trText("O texto digitado tem %1 caracteres; este campo guarda no máximo %2")
                                 .arg(data::characterCount(typed))
                                 .arg(field.size()));
        }
        refuseWhatTheDatabaseLacks(typed, field);
    }
    return v;
}

}  // namespace velta::ui
