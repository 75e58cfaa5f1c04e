#pragma once

#include <cstdint>
#include <memory>

namespace lk {

// The wall clock: what the device says the time is, as opposed to the game clock in Time.h.
// Everything that counts calendar days or real waiting times reads it through Clock::Current(),
// so tests can put a FixedClock in its place.
class Clock {
  public:
    virtual ~Clock() = default;

    // Milliseconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t NowUtcMilliseconds() const = 0;
    // The local time zone's offset from UTC, in seconds (east positive), at the given moment;
    // daylight saving makes it depend on the moment.
    virtual std::int32_t LocalOffsetSecondsAt(std::int64_t utcSeconds) const = 0;

    // Whole seconds since the epoch, to the nearest second (an exact half goes to the even one).
    std::int64_t NowUtcSeconds() const { return RoundMillisecondsToSeconds(NowUtcMilliseconds()); }
    std::int32_t LocalOffsetSeconds() const { return LocalOffsetSecondsAt(NowUtcSeconds()); }

    static std::int64_t RoundMillisecondsToSeconds(std::int64_t milliseconds);

    // The clock the game reads: the system clock unless a test or tool set another.
    static const Clock& Current();
    static void SetCurrent(std::shared_ptr<const Clock> clock);
    // Back to the system clock (program-start state).
    static void Reset();
};

// The device's clock and time zone.
class SystemClock final : public Clock {
  public:
    std::int64_t NowUtcMilliseconds() const override;
    std::int32_t LocalOffsetSecondsAt(std::int64_t utcSeconds) const override;
};

// A clock that only moves when told to; one fixed time zone offset.
class FixedClock final : public Clock {
  public:
    explicit FixedClock(std::int64_t utcMilliseconds = 0, std::int32_t offsetSeconds = 0)
        : nowMs_(utcMilliseconds), offsetSeconds_(offsetSeconds) {}

    std::int64_t NowUtcMilliseconds() const override { return nowMs_; }
    std::int32_t LocalOffsetSecondsAt(std::int64_t /*utcSeconds*/) const override {
        return offsetSeconds_;
    }

    void SetUtcSeconds(std::int64_t seconds) { nowMs_ = seconds * 1000; }
    void SetUtcMilliseconds(std::int64_t milliseconds) { nowMs_ = milliseconds; }
    void AdvanceSeconds(double seconds) {
        nowMs_ += static_cast<std::int64_t>(seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5));
    }
    void SetLocalOffsetSeconds(std::int32_t offset) { offsetSeconds_ = offset; }

  private:
    std::int64_t nowMs_;
    std::int32_t offsetSeconds_;
};

// A clock that moves only when told to (a script's frames, or a jump), in the device's own time
// zone (TZ honoured), so that a run can place the wall clock anywhere and keep local days true.
class SteppedClock final : public Clock {
  public:
    explicit SteppedClock(double utcMilliseconds) : nowMs_(utcMilliseconds) {}

    std::int64_t NowUtcMilliseconds() const override;
    std::int32_t LocalOffsetSecondsAt(std::int64_t utcSeconds) const override {
        return zone_.LocalOffsetSecondsAt(utcSeconds);
    }

    void AdvanceSeconds(double seconds) { nowMs_ += seconds * 1000.0; }
    void SetUtcSeconds(std::int64_t seconds) { nowMs_ = static_cast<double>(seconds) * 1000.0; }

  private:
    double nowMs_;  // fractional, so that frames of 1/60 s add up without drift
    SystemClock zone_;
};

}  // namespace lk
