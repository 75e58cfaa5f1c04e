/*
 * Checks which calendar moments IsValid accepts, from a table of limits and leap years.
 */
#include <gtest/gtest.h>

#include "platform/time/DateTime.h"

namespace lk {
namespace {

TEST(DateTime, TellsRealMomentsFromImpossibleOnes) {
    struct Case {
        DateTime moment;
        bool valid;
    };
    // Years run from 1 to 9999, so 0 and 10000 fail. February 29 exists in 2000, which divides by
    // 400, but not in 1900, which divides only by 100. Hour 24, minute 60 and second -1 each lie
    // one step outside their range.
    const Case cases[] = {
        {DateTime::MinValue(), true},       {{9999, 12, 31, 23, 59, 59}, true},
        {{2024, 2, 29, 0, 0, 0}, true},     {{2000, 2, 29, 0, 0, 0}, true},
        {{1900, 2, 29, 0, 0, 0}, false},    {{2023, 2, 29, 0, 0, 0}, false},
        {{2023, 4, 31, 0, 0, 0}, false},    {{0, 1, 1, 0, 0, 0}, false},
        {{10000, 1, 1, 0, 0, 0}, false},    {{2023, 13, 1, 0, 0, 0}, false},
        {{2023, 1, 0, 0, 0, 0}, false},     {{2023, 1, 1, 24, 0, 0}, false},
        {{2023, 1, 1, 0, 60, 0}, false},    {{2023, 1, 1, 0, 0, -1}, false},
    };
    for (const Case& c : cases) {
        const DateTime& m = c.moment;
        EXPECT_EQ(m.IsValid(), c.valid) << m.year << "-" << m.month << "-" << m.day << " "
                                        << m.hour << ":" << m.minute << ":" << m.second;
    }
}

}  // namespace
}  // namespace lk
