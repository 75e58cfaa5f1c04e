/*
 * Covers the rounding of milliseconds to seconds and the replacement of the current clock by one
 * the test controls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/time/Clock.h"

namespace lk {
namespace {

TEST(HostClock, SecondsRoundToNearestWithHalvesToEven) {
    struct Case {
        std::int64_t ms;
        std::int64_t s;
    };
    // An exact half goes to the even second: 500 gives 0, while 1500 and 2500 both give 2.
    // Negative times mirror this, so -1500 gives -2.
    for (const Case c : {Case{0, 0},
                         {499, 0},
                         {500, 0},
                         {501, 1},
                         {1500, 2},
                         {2500, 2},
                         {2501, 3},
                         {-500, 0},
                         {-1500, -2},
                         {-1499, -1}}) {
        EXPECT_EQ(Clock::RoundMillisecondsToSeconds(c.ms), c.s) << c.ms;
    }
}

TEST(HostClock, FixedClockStandsInForTheSystemOne) {
    // The start ends in exactly half a second and rounds down to the even 1,700,000,000. Sharing
    // the pointer lets the test advance the clock after installing it.
    auto fixed = std::make_shared<FixedClock>(1'700'000'000'500, 8 * 3600);
    Clock::SetCurrent(fixed);
    EXPECT_EQ(Clock::Current().NowUtcSeconds(), 1'700'000'000);
    fixed->AdvanceSeconds(1.25);
    EXPECT_EQ(Clock::Current().NowUtcMilliseconds(), 1'700'000'001'750);
    EXPECT_EQ(Clock::Current().LocalOffsetSeconds(), 8 * 3600);
    // The current clock is global, so without this later tests would run on the fixed one.
    Clock::Reset();
    EXPECT_GT(Clock::Current().NowUtcSeconds(), 1'700'000'000);  // the real clock again
}

}  // namespace
}  // namespace lk
