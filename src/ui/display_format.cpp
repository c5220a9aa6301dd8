/*
 * Turns field values into display text and typed text back into values, with a comma for decimals
 * and dots for thousands. formatValue chooses by field kind, sending masked numbers to
 * formatNumber and masked dates through qtDateFormat. parseValue goes the other way and throws
 * std::invalid_argument for text that does not fit the kind. The functions keep no state between
 * calls.
 */
#include "ui/display_format.h"

#include <QDateTime>

#include <cmath>

namespace velta::ui {

using data::FieldKind;
using data::Variant;

namespace {

// Expects bare digits without a sign. A dot goes in wherever a multiple of three digits remains,
// so "1234567" becomes "1.234.567".
QString groupThousands(const QString& digits) {
    QString out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            out += QLatin1Char('.');
        }
        out += digits[i];
    }
    return out;
}

// Translates a date format of the platform convention ("dd/mm/yyyy hh:nn") to Qt's.
QString qtDateFormat(const QString& format) {
    QString out;
    // The letter m is the month until an hour has been seen and minutes after it, while n is
    // minutes anywhere. Thus "dd/mm/yyyy hh:nn" becomes "dd/MM/yyyy hh:mm".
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

QString formatNumber(double value, const QString& format) {
    // Split an optional literal prefix from the numeric mask.
    int start = 0;
    // The prefix ends at the first mask character: "R$ #,##0.00" splits into "R$ " and "#,##0.00",
    // which asks for two decimals and thousands dots. With it 1234.5 becomes "R$ 1.234,50".
    while (start < format.size() && QStringLiteral("#0,.").indexOf(format[start]) < 0) {
        ++start;
    }
    const QString prefix = format.left(start);
    const QString mask = format.mid(start);
    const int dot = static_cast<int>(mask.indexOf(QLatin1Char('.')));
    const int decimals = dot < 0 ? 0 : static_cast<int>(mask.size()) - dot - 1;
    const bool thousands = mask.contains(QLatin1Char(','));

    // Rounds the size without the sign, as a whole number of the smallest decimal unit, so halves
    // move away from zero for both signs: without decimals, -2.5 gives "-3".
    const double rounded = std::round(std::fabs(value) * std::pow(10.0, decimals));
    QString digits = QString::number(rounded, 'f', 0);
    // Zeros are added until at least one digit is left for the whole part: 0.05 with two decimals
    // is "5", padded to "005" and split into "0" and "05".
    while (digits.size() <= decimals) {
        digits.prepend(QLatin1Char('0'));
    }
    QString whole = digits.left(digits.size() - decimals);
    const QString frac = digits.right(decimals);
    if (thousands) {
        whole = groupThousands(whole);
    }
    // A value that rounds to zero loses its sign, so -0.004 with two decimals shows "0,00". The
    // minus stands after the prefix, as in "R$ -5,00".
    QString out = (value < 0 && rounded != 0.0) ? QStringLiteral("-") : QString();
    out += whole;
    if (decimals > 0) {
        out += QLatin1Char(',') + frac;
    }
    return prefix + out;
}

bool isNumericKind(FieldKind kind) {
    return kind == FieldKind::Integer || kind == FieldKind::Float;
}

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
            // A number held as text is shown unchanged; the swap of dot for comma below is for the
            // other types.
            if (value.type() == Variant::Type::Text) {
                return value.toString();
            }
            QString s = value.toString();
            s.replace(QLatin1Char('.'), QLatin1Char(','));
            return s;
        }
        case FieldKind::DateTime:
        case FieldKind::Date: {
            const data::DateTime dt = value.toDateTime();
            if (!format.isEmpty()) {
                return dt.toString(qtDateFormat(format));
            }
            const QDateTime q = dt.toQDateTime();
            // Without a mask, a time of exactly midnight is left out and the date stands alone.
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

}  // namespace velta::ui

#include <stdexcept>

namespace velta::ui {

// Empty or blank input gives an empty Variant, except for the text kinds, which keep what was
// typed. Those return the untrimmed text, so leading and trailing spaces survive.
data::Variant parseValue(const QString& typed, FieldKind kind) {
    const QString text = typed.trimmed();
    if (text.isEmpty() && kind != FieldKind::Text && kind != FieldKind::LongText) {
        return {};
    }
    // Throws, so the code after a call to it does not run. The message quotes the trimmed input in
    // front of the reason.
    auto fail = [&](const char* what) {
        throw std::invalid_argument(
            QStringLiteral("'%1' %2").arg(text, QString::fromUtf8(what)).toStdString());
    };
    switch (kind) {
        case FieldKind::Integer: {
            bool ok = false;
            const qlonglong v = text.toLongLong(&ok);
            if (!ok) {
                fail("não é um valor inteiro válido");
            }
            return Variant(static_cast<std::int64_t>(v));
        }
        case FieldKind::Float: {
            QString t = text;
            // A comma marks the decimals and makes dots thousands marks, which must go before the
            // comma turns into a dot: "1.234,56" becomes "1234.56". Without a comma a dot is the
            // decimal point, so "1.234" is a little over one.
            if (t.contains(QLatin1Char(','))) {
                t.remove(QLatin1Char('.'));
                t.replace(QLatin1Char(','), QLatin1Char('.'));
            }
            bool ok = false;
            const double v = t.toDouble(&ok);
            if (!ok) {
                fail("não é um valor numérico válido");
            }
            return Variant(v);
        }
        case FieldKind::Date:
        case FieldKind::DateTime: {
            static const char* const formats[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy",
                                                  "d/M/yyyy"};
            // A format has to fit the whole text, and the first that does wins. "5/3/2024" fails
            // the two-digit forms and is taken by the last one; a date without a time is read as
            // midnight.
            for (const char* f : formats) {
                const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(f));
                if (dt.isValid()) {
                    return Variant(data::DateTime::fromQDateTime(dt));
                }
            }
            fail("não é uma data válida");
            return {};
        }
        case FieldKind::Text:
        case FieldKind::LongText:
        case FieldKind::Blob:
            return Variant(typed);
    }
    return Variant(typed);
}

}  // namespace velta::ui
