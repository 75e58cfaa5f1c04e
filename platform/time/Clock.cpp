/*
 * Supplies the current time through one process-wide clock that can be swapped at run time.
 * Current reads a shared slot that starts as the system clock; SetCurrent and Reset replace its
 * content. Rounding to seconds uses no clock.
 */
#include "platform/time/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace lk {

namespace {
std::shared_ptr<const Clock>& CurrentSlot() {
    static std::shared_ptr<const Clock> current = std::make_shared<SystemClock>();
    return current;
}

// Floor division, so that moments before the epoch round the same way as those after it.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    // Division truncates toward zero, so -1 / 1000 gives 0 and must drop to -1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
}  // namespace

std::int64_t Clock::RoundMillisecondsToSeconds(std::int64_t milliseconds) {
    const std::int64_t whole = FloorDiv(milliseconds, 1000);
    const std::int64_t rest = milliseconds - whole * 1000;  // 0..999
    if (rest > 500) return whole + 1;
    if (rest < 500) return whole;
    // Exact halves go to the even second: 1500 and 2500 both give 2, -1500 gives -2.
    return whole % 2 == 0 ? whole : whole + 1;
}

// The reference does not keep the clock alive across SetCurrent or Reset.
const Clock& Clock::Current() {
    return *CurrentSlot();
}

void Clock::SetCurrent(std::shared_ptr<const Clock> clock) {
    CurrentSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

void Clock::Reset() {
    CurrentSlot() = std::make_shared<SystemClock>();
}

std::int64_t SystemClock::NowUtcMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int32_t SystemClock::LocalOffsetSecondsAt(std::int64_t utcSeconds) const {
    // localtime_r reads the zone (TZ or /etc/localtime) and knows its daylight-saving rules.
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    // A failed conversion counts as UTC.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

std::int64_t SteppedClock::NowUtcMilliseconds() const {
    // Floor, unlike a bare cast, takes -0.5 to -1.
    return static_cast<std::int64_t>(std::floor(nowMs_));
}

}  // namespace lk
