#pragma once
// Fast, locale-independent conversions between PostgreSQL's text output and C++ values.
// Private to the data layer.

#include <cstddef>
#include <cstdint>

namespace velta::data::pgtext {

// Proleptic Gregorian calendar: days from 1970-01-01, and back.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day);
void civilFromDays(std::int64_t days, int& year, int& month, int& day);

// "yyyy-mm-dd[ hh:mm[:ss[.f...]]][+hh[:mm]]" -> milliseconds from 1970-01-01 (fraction
// truncated to milliseconds, zone suffix ignored). "T" is accepted for the blank.
bool parseTimestamp(const char* s, std::size_t n, std::int64_t& msecs);
// "yyyy-mm-dd hh:mm:ss" plus ".fff" when the milliseconds are not zero; buf >= 32.
std::size_t formatTimestamp(std::int64_t msecs, char* buf);
// "yyyy-mm-dd"; buf >= 16.
std::size_t formatDate(std::int64_t msecs, char* buf);

bool parseInt(const char* s, std::size_t n, std::int64_t& value);
bool parseDouble(const char* s, std::size_t n, double& value);

// Shortest text that reads back as the same double, in plain notation where that is
// reasonable ("100000", "0.1"); what PostgreSQL's numeric input accepts.
inline constexpr std::size_t kDoubleBufferSize = 400;
std::size_t formatDouble(double v, char* buf);

}  // namespace velta::data::pgtext
