/*
 * Checks dates against Gregorian month lengths and turns seconds since 1970 into local calendar
 * fields.
 */
#include "engine/strings/DateTime.h"

#include <ctime>

namespace Engine::Strings {

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days makes IsValid refuse a bad month through its day test, and keeps the index inside
    // the table.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime DateTime::Now() { return Local(static_cast<long long>(std::time(nullptr))); }

DateTime DateTime::Local(long long secondsSince1970) {
    const auto moment = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    localtime_r(&moment, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 &&
           hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

} // namespace Engine::Strings
