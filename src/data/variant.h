#pragma once
// Values that travel between the database, the screens and the label engine.

#include <QString>

#include <compare>
#include <cstdint>
#include <string_view>
#include <variant>

class QDate;
class QDateTime;

namespace velta::data {

// A naive local date-time (no zone), kept as milliseconds from 1970-01-01 00:00:00.
// The system's arithmetic also needs it as a day count from 1899-12-30 with the
// time of day as fraction; clocks are compared in whole seconds.
class DateTime {
  public:
    DateTime() = default;
    static DateTime fromMSecs(std::int64_t msecs);
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime fromDayCount(double days);  // days from 1899-12-30
    static DateTime fromQDateTime(const QDateTime& dt);
    static DateTime fromQDate(const QDate& d);
    // "yyyy-mm-dd hh:mm:ss[.ffffff][+zz]" or "yyyy-mm-dd" as PostgreSQL writes them (a zone
    // suffix is dropped: the value is the session's local time); invalid text gives
    // DateTime() with *ok = false.
    static DateTime parseIso(std::string_view text, bool* ok = nullptr);

    std::int64_t msecs() const { return msecs_; }
    double dayCount() const;
    QDateTime toQDateTime() const;
    QDate date() const;
    DateTime startOfDay() const;
    // Whole seconds from this to other (other - this), truncated toward zero.
    std::int64_t secondsTo(const DateTime& other) const;
    DateTime addSecs(std::int64_t s) const { return fromMSecs(msecs_ + s * 1000); }
    DateTime addDays(std::int64_t d) const { return fromMSecs(msecs_ + d * 86'400'000); }
    QString toIso() const;                          // "yyyy-mm-dd hh:mm:ss" (".fff" when not whole)
    QString toString(const QString& format) const;  // QDateTime format, e.g. "dd/MM/yyyy"

    // Clocks are compared in whole seconds: milliseconds never decide an order or an equality.
    std::strong_ordering operator<=>(const DateTime& other) const;
    bool operator==(const DateTime& other) const { return (*this <=> other) == 0; }

  private:
    std::int64_t msecs_ = 0;
};

// The library's short date format.
inline constexpr const char* kShortDateFormat = "dd/MM/yyyy";

// A tagged value: null, integer, floating point, text or date-time.
class Variant {
  public:
    enum class Type { Null, Integer, Float, Text, DateTime };

    Variant() = default;
    Variant(int v) : v_(std::int64_t{v}) {}
    Variant(std::int64_t v) : v_(v) {}
    Variant(double v) : v_(v) {}
    Variant(const QString& v) : v_(v) {}
    Variant(QString&& v) : v_(std::move(v)) {}
    Variant(const char* v) : v_(QString::fromUtf8(v)) {}
    Variant(const DateTime& v) : v_(v) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return v_.index() == 0; }

    // Conversions follow the usual rules: null gives 0, "" or an invalid date-time;
    // a text that is not a number gives 0 for toInt/toFloat with *ok = false.
    std::int64_t toInt(bool* ok = nullptr) const;
    double toFloat(bool* ok = nullptr) const;
    QString toString() const;  // numbers in C locale, floats shortest round-trip, date-times toIso()
    DateTime toDateTime(bool* ok = nullptr) const;

    bool operator==(const Variant& other) const;  // same type and value; Integer==Float compares numerically

  private:
    std::variant<std::monostate, std::int64_t, double, QString, DateTime> v_;
};

}  // namespace velta::data
