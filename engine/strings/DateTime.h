#pragma once

namespace Engine::Strings {

// A calendar date and time of day, without time zone; what the cultures format and parse.
struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    // The local date and time now, or of a moment given in seconds since 1970.
    static DateTime Now();
    static DateTime Local(long long secondsSince1970);

    // A real day of the Gregorian calendar (years 1 to 9999) at a real time of day.
    bool IsValid() const;
    bool operator==(const DateTime&) const = default;
};

} // namespace Engine::Strings
