/*
 * Converts date-times and tagged values between their forms. Every DateTime is one signed count of
 * milliseconds, and the calendar, day-count and Qt forms are worked out from it by splitting it
 * into a day number and a time within that day. Variant switches on its stored type and hands
 * date-times to DateTime and number texts to pgtext. Failed conversions do not throw: they give a
 * zero or default value and report through the optional ok pointer.
 */
#include "data/variant.h"

#include "data/pg_text.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <charconv>
#include <cmath>

namespace velta::data {

namespace {

constexpr std::int64_t kMsecsPerDay = 86'400'000;
// Days from 1899-12-30 to 1970-01-01.
constexpr std::int64_t kDayCountEpochOffset = 25'569;

// Rounds toward minus infinity, where C++ division rounds toward zero. One millisecond before 1970
// must fall on day -1: -1 / 86400000 is 0 with a remainder and unlike signs, so q becomes -1. `b`
// must not be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

}  // namespace

DateTime DateTime::fromMSecs(std::int64_t msecs) {
    DateTime d;
    d.msecs_ = msecs;
    return d;
}

// The time parts are simply added up without a range check, so hour 24 lands on midnight of the
// next day.
DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = pgtext::daysFromCivil(year, month, day);
    return fromMSecs(days * kMsecsPerDay + (std::int64_t{hour} * 3600 + minute * 60 + second) * 1000);
}

// The whole part counts days, the fraction is the time of day; before the base day
// the fraction still runs forward (-1.25 is 1899-12-29 06:00).
DateTime DateTime::fromDayCount(double days) {
    // For -1.25 the whole part is -1 and the fraction 0.25, so six hours are added to 1899-12-29.
    // Between -1 and 1 the sign has no effect: -0.5 and 0.5 are both noon on 1899-12-30.
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    const auto dayMs = (static_cast<std::int64_t>(whole) - kDayCountEpochOffset) * kMsecsPerDay;
    return fromMSecs(dayMs + std::llround(fraction * static_cast<double>(kMsecsPerDay)));
}

// The inverse of fromDayCount. 1899-12-29 06:00 has whole = -1 and fraction = 0.25; the fraction
// is subtracted because the day is negative, giving -1.25. Adding it would give -0.75, which reads
// back as 18:00 on the next day.
double DateTime::dayCount() const {
    const std::int64_t day = floorDiv(msecs_, kMsecsPerDay);
    const double fraction =
        static_cast<double>(msecs_ - day * kMsecsPerDay) / static_cast<double>(kMsecsPerDay);
    const auto whole = static_cast<double>(day + kDayCountEpochOffset);
    return whole < 0 ? whole - fraction : whole + fraction;
}

// Takes the date and clock as dt shows them, without converting any zone. An invalid dt gives the
// default value, which is 1970-01-01 00:00:00 and cannot be told from a real one.
DateTime DateTime::fromQDateTime(const QDateTime& dt) {
    if (!dt.isValid()) {
        return {};
    }
    const QDate d = dt.date();
    const QTime t = dt.time();
    return fromMSecs(pgtext::daysFromCivil(d.year(), d.month(), d.day()) * kMsecsPerDay +
                     t.msecsSinceStartOfDay());
}

DateTime DateTime::fromQDate(const QDate& d) {
    if (!d.isValid()) {
        return {};
    }
    return fromParts(d.year(), d.month(), d.day());
}

DateTime DateTime::parseIso(std::string_view text, bool* ok) {
    std::int64_t ms = 0;
    const bool good = pgtext::parseTimestamp(text.data(), text.size(), ms);
    if (ok) {
        *ok = good;
    }
    return good ? fromMSecs(ms) : DateTime{};
}

QDate DateTime::date() const {
    int y = 0, m = 0, d = 0;
    pgtext::civilFromDays(floorDiv(msecs_, kMsecsPerDay), y, m, d);
    return QDate(y, m, d);
}

QDateTime DateTime::toQDateTime() const {
    const std::int64_t day = floorDiv(msecs_, kMsecsPerDay);
    // Because the day was rounded down, the remainder lies between 0 and 86399999 even before
    // 1970, so it fits an int and is a valid time of day.
    return QDateTime(date(), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs_ - day * kMsecsPerDay)));
}

DateTime DateTime::startOfDay() const {
    return fromMSecs(floorDiv(msecs_, kMsecsPerDay) * kMsecsPerDay);
}

// Works on the milliseconds, unlike the comparison operators: from 900 ms to 1100 ms gives 0
// seconds, although the two compare as different.
std::int64_t DateTime::secondsTo(const DateTime& other) const {
    return (other.msecs_ - msecs_) / 1000;
}

QString DateTime::toIso() const {
    char buf[40];
    const std::size_t n = pgtext::formatTimestamp(msecs_, buf);
    return QString::fromLatin1(buf, static_cast<qsizetype>(n));
}

QString DateTime::toString(const QString& format) const {
    return toQDateTime().toString(format);
}

std::strong_ordering DateTime::operator<=>(const DateTime& other) const {
    // Rounding down keeps seconds equally long on both sides of 1970: -1 ms is in second -1 and 0
    // ms in second 0, while plain division would make them equal.
    return floorDiv(msecs_, 1000) <=> floorDiv(other.msecs_, 1000);
}

// ---------------------------------------------------------------------------------------------

std::int64_t Variant::toInt(bool* ok) const {
    bool good = true;
    std::int64_t result = 0;
    switch (type()) {
        case Type::Null:
            break;
        case Type::Integer:
            result = std::get<std::int64_t>(v_);
            break;
        case Type::Float: {
            const double d = std::get<double>(v_);
            // The limit lies just under the largest 64-bit integer (about 9.22e18), so llround
            // cannot overflow. NaN and infinities fail here too.
            good = std::isfinite(d) && std::fabs(d) < 9.2e18;
            result = good ? static_cast<std::int64_t>(std::llround(d)) : 0;
            break;
        }
        case Type::Text: {
            const QByteArray text = std::get<QString>(v_).trimmed().toUtf8();
            double d = 0;
            // Tried as an integer first, since a double would lose digits above 2^53. Text that
            // fails is tried as a double and rounded like a Float, with halves going away from
            // zero.
            good = pgtext::parseInt(text.constData(), static_cast<std::size_t>(text.size()), result);
            if (!good && pgtext::parseDouble(text.constData(), static_cast<std::size_t>(text.size()), d) &&
                std::isfinite(d) && std::fabs(d) < 9.2e18) {
                result = std::llround(d);
                good = true;
            }
            if (!good) {
                result = 0;
            }
            break;
        }
        case Type::DateTime:
            // Drops the time of day instead of rounding, so an afternoon does not become the next
            // day.
            result = static_cast<std::int64_t>(std::get<DateTime>(v_).dayCount());
            break;
    }
    if (ok) {
        *ok = good;
    }
    return result;
}

double Variant::toFloat(bool* ok) const {
    bool good = true;
    double result = 0;
    switch (type()) {
        case Type::Null:
            break;
        case Type::Integer:
            result = static_cast<double>(std::get<std::int64_t>(v_));
            break;
        case Type::Float:
            result = std::get<double>(v_);
            break;
        case Type::Text: {
            const QByteArray text = std::get<QString>(v_).trimmed().toUtf8();
            good = pgtext::parseDouble(text.constData(), static_cast<std::size_t>(text.size()), result);
            if (!good) {
                result = 0;
            }
            break;
        }
        case Type::DateTime:
            result = std::get<DateTime>(v_).dayCount();
            break;
    }
    if (ok) {
        *ok = good;
    }
    return result;
}

QString Variant::toString() const {
    switch (type()) {
        case Type::Null:
            return {};
        case Type::Integer:
            return QString::number(std::get<std::int64_t>(v_));
        case Type::Float: {
            char buf[pgtext::kDoubleBufferSize];
            const std::size_t n = pgtext::formatDouble(std::get<double>(v_), buf);
            return QString::fromLatin1(buf, static_cast<qsizetype>(n));
        }
        case Type::Text:
            return std::get<QString>(v_);
        case Type::DateTime:
            return std::get<DateTime>(v_).toIso();
    }
    return {};
}

DateTime Variant::toDateTime(bool* ok) const {
    bool good = true;
    DateTime result;
    switch (type()) {
        case Type::Null:
            // Null counts as a failure here, while toInt and toFloat report success for it.
            good = false;
            break;
        case Type::Integer:
            result = DateTime::fromDayCount(static_cast<double>(std::get<std::int64_t>(v_)));
            break;
        case Type::Float:
            result = DateTime::fromDayCount(std::get<double>(v_));
            break;
        case Type::Text: {
            const QByteArray text = std::get<QString>(v_).trimmed().toLatin1();
            result = DateTime::parseIso(
                std::string_view(text.constData(), static_cast<std::size_t>(text.size())), &good);
            if (!good) {
                // The day-first forms come second. Each must match the whole text, so a date
                // without a time fails the first pattern and is taken by the second.
                const QDateTime dt = QDateTime::fromString(std::get<QString>(v_).trimmed(),
                                                           QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                const QDate d =
                    QDate::fromString(std::get<QString>(v_).trimmed(), QStringLiteral("dd/MM/yyyy"));
                if (dt.isValid()) {
                    result = DateTime::fromQDateTime(dt);
                    good = true;
                } else if (d.isValid()) {
                    result = DateTime::fromQDate(d);
                    good = true;
                }
            }
            break;
        }
        case Type::DateTime:
            result = std::get<DateTime>(v_);
            break;
    }
    if (ok) {
        *ok = good;
    }
    return result;
}

// Text never equals a number, even "1" and 1. Two nulls are equal, unlike in SQL, and date-times
// are equal when they fall in the same second.
bool Variant::operator==(const Variant& other) const {
    const Type a = type();
    const Type b = other.type();
    const auto numeric = [](Type t) { return t == Type::Integer || t == Type::Float; };
    if (a != b) {
        if (numeric(a) && numeric(b)) {
            return toFloat() == other.toFloat();
        }
        return false;
    }
    switch (a) {
        case Type::Null:
            return true;
        case Type::Integer:
            return std::get<std::int64_t>(v_) == std::get<std::int64_t>(other.v_);
        case Type::Float:
            return std::get<double>(v_) == std::get<double>(other.v_);
        case Type::Text:
            return std::get<QString>(v_) == std::get<QString>(other.v_);
        case Type::DateTime:
            return std::get<DateTime>(v_) == std::get<DateTime>(other.v_);
    }
    return false;
}

}  // namespace velta::data
