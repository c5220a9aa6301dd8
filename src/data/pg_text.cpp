/*
 * Converts dates, integers and doubles between PostgreSQL's text and C++ values without touching
 * the locale. Times are milliseconds from 1970-01-01, and two calendar functions carry them
 * between day numbers and year, month and day. The parsers return false for text they do not take,
 * which lets callers keep such values as text. The formatters write into the caller's buffer
 * without a terminating zero and return the length.
 */
#include "data/pg_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace velta::data::pgtext {

namespace {

constexpr std::int64_t kMsecsPerDay = 86'400'000;

// Reads exactly `count` digits at s[pos]; false when one is not a digit.
bool digits(const char* s, std::size_t n, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > n) {
        return false;
    }
    int v = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

void put2(char* p, int v) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
}

}  // namespace

// Howard Hinnant's days_from_civil / civil_from_days.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts the year from March, so that the leap day comes last and the month lengths follow one
    // formula. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
    // 146097 + 135080 - 719468 is 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    // Rounds down for negative day counts, where plain division would round towards zero.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March: 0 is March and 10 is January. January and February belong to the next
    // calendar year, hence the correction below.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2 ? 1 : 0));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

bool parseTimestamp(const char* s, std::size_t n, std::int64_t& msecs) {
    int year = 0, month = 0, day = 0;
    // The year has exactly four digits; a longer one fails because s[4] is no hyphen. n is checked
    // before s[4] and s[7] are read.
    if (!digits(s, n, 0, 4, year) || n < 10 || s[4] != '-' || !digits(s, n, 5, 2, month) || s[7] != '-' ||
        !digits(s, n, 8, 2, day)) {
        return false;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return false;
    }
    int hour = 0, minute = 0, second = 0, millis = 0;
    std::size_t pos = 10;
    if (pos < n && (s[pos] == ' ' || s[pos] == 'T')) {
        if (!digits(s, n, pos + 1, 2, hour) || pos + 3 >= n || s[pos + 3] != ':' ||
            !digits(s, n, pos + 4, 2, minute)) {
            return false;
        }
        pos += 6;
        if (pos < n && s[pos] == ':') {
            if (!digits(s, n, pos + 1, 2, second)) {
                return false;
            }
            pos += 3;
        }
        if (pos < n && s[pos] == '.') {
            ++pos;
            int scale = 100;
            const std::size_t start = pos;
            while (pos < n && s[pos] >= '0' && s[pos] <= '9') {
                // The fourth digit and later ones meet a scale of 0, so ".123456" gives 123 and
                // ".5" gives 500.
                millis += (s[pos] - '0') * scale;
                scale /= 10;
                ++pos;
            }
            if (pos == start) {
                return false;
            }
        }
        // "24:00" is accepted and rolls over to midnight of the next day.
        if (hour > 24 || minute > 59 || second > 60) {
            return false;
        }
    }
    // A zone suffix (timestamptz in the session's zone) or " BC" is not part of the local clock.
    if (pos < n && s[pos] != '+' && s[pos] != '-') {
        return false;
    }
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    msecs = days * kMsecsPerDay + ((std::int64_t{hour} * 60 + minute) * 60 + second) * 1000 + millis;
    return true;
}

std::size_t formatDate(std::int64_t msecs, char* buf) {
    std::int64_t day = msecs / kMsecsPerDay;
    // Division truncates towards zero, but -1 ms has to fall on 1969-12-31, not on 1970-01-01.
    if (msecs % kMsecsPerDay < 0) {
        --day;
    }
    int y = 0, m = 0, d = 0;
    civilFromDays(day, y, m, d);
    // Two put2 calls hold four digits at most, so other years go through to_chars. 64-bit
    // milliseconds reach some 292 million years, so even with sign, month and day the text fits in
    // 16 bytes.
    if (y < 0 || y > 9999) {
        auto r = std::to_chars(buf, buf + 12, y);
        std::size_t n = static_cast<std::size_t>(r.ptr - buf);
        buf[n++] = '-';
        put2(buf + n, m);
        buf[n + 2] = '-';
        put2(buf + n + 3, d);
        return n + 5;
    }
    put2(buf, y / 100);
    put2(buf + 2, y % 100);
    buf[4] = '-';
    put2(buf + 5, m);
    buf[7] = '-';
    put2(buf + 8, d);
    return 10;
}

std::size_t formatTimestamp(std::int64_t msecs, char* buf) {
    std::size_t n = formatDate(msecs, buf);
    std::int64_t inDay = msecs % kMsecsPerDay;
    // Matches the rounding down in formatDate, so -1 prints as 1969-12-31 23:59:59.999.
    if (inDay < 0) {
        inDay += kMsecsPerDay;
    }
    const auto ms = static_cast<int>(inDay % 1000);
    const auto secs = static_cast<int>(inDay / 1000);
    buf[n] = ' ';
    put2(buf + n + 1, secs / 3600);
    buf[n + 3] = ':';
    put2(buf + n + 4, secs / 60 % 60);
    buf[n + 6] = ':';
    put2(buf + n + 7, secs % 60);
    n += 9;
    if (ms != 0) {
        buf[n] = '.';
        buf[n + 1] = static_cast<char>('0' + ms / 100);
        put2(buf + n + 2, ms % 100);
        n += 4;
    }
    return n;
}

// from_chars takes no leading plus sign, so it is skipped. The whole text must be consumed: "12a"
// is refused, though value already holds 12 by then.
bool parseInt(const char* s, std::size_t n, std::int64_t& value) {
    if (n > 0 && s[0] == '+') {
        ++s;
        --n;
    }
    const auto r = std::from_chars(s, s + n, value);
    return r.ec == std::errc() && r.ptr == s + n;
}

bool parseDouble(const char* s, std::size_t n, double& value) {
    if (n > 0 && s[0] == '+') {
        ++s;
        --n;
    }
    const auto r = std::from_chars(s, s + n, value);
    return r.ec == std::errc() && r.ptr == s + n;
}

std::size_t formatDouble(double v, char* buf) {
    if (std::isnan(v)) {
        std::memcpy(buf, "NaN", 3);
        return 3;
    }
    if (std::isinf(v)) {
        const char* text = v < 0 ? "-Infinity" : "Infinity";
        const std::size_t len = std::strlen(text);
        std::memcpy(buf, text, len);
        return len;
    }
    // Zero and magnitudes from 1e-7 up to 1e21 are written without an exponent; beyond them
    // to_chars picks the shorter notation.
    const bool plain = v == 0 || (std::fabs(v) < 1e21 && std::fabs(v) >= 1e-7);
    const auto r = plain ? std::to_chars(buf, buf + kDoubleBufferSize, v, std::chars_format::fixed)
                         : std::to_chars(buf, buf + kDoubleBufferSize, v);
    return static_cast<std::size_t>(r.ptr - buf);
}

}  // namespace velta::data::pgtext
