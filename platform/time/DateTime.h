#pragma once

namespace lk {

// A calendar date and time of day to the second, as the profile stores its time stamps. The
// default is the earliest representable moment (year 1, January 1, 00:00:00), which stands for
// "never".
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static constexpr DateTime MinValue() { return {}; }

    // A real moment of the proleptic Gregorian calendar from year 1 to 9999 (leap days where
    // the calendar has them, hours 0..23, minutes and seconds 0..59).
    bool IsValid() const;

    bool operator==(const DateTime&) const = default;
};

}  // namespace lk
