#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/routines/Routine.h"
#include "platform/time/DateTime.h"
#include "publisher/TimeTypeEnum.h"
#include "services/SingletonMono.h"

namespace lk {

// The game's clock for what is counted per calendar day or against the wall clock: time stamps
// (whole seconds since 1970-01-01 UTC), the next local midnight kept in the stored settings, the
// daily reset of the video quotas when it has passed, and once a second of game time the
// countdown of each timed gift. Local time and zone come from the platform's wall clock.
class TimeManager : public SingletonMono<TimeManager> {
  public:
    static constexpr std::string_view kNextDayKey = "Time_NextDayData";
    static constexpr std::int64_t kDay = 86400;

    std::int64_t Time_NextDayData = 0;
    bool isonOinit = false;

    void Awake() override;

    void Onin();
    void SetDataTime();
    void Onint_nextData();
    Routine TimeUpdate();

    static std::int64_t GetTimeStamp();
    static std::int64_t GetTimeStampHaoMiao();
    // The time stamp of a local calendar date-time.
    static std::int64_t GetTimeStamp(const DateTime& dt);
    static DateTime TimeStampToDateTime(std::int64_t timeStamp);
    // Seconds since the epoch of a date-time read as UTC.
    static std::int64_t UtcSecondsOf(const DateTime& dt);
    // The time stamp of the coming local midnight.
    static std::int64_t NewDay12Data();
    static std::int64_t GetTimeHoust(TimeTypeEnum enumtime, int Seconds);
    static std::int64_t StampOrNew(std::int64_t timeone);
    static std::int64_t StampOrStamp(std::int64_t timeone, std::int64_t timeTwo);
    // "剩余MM分SS秒" (whole hours are not shown).
    static std::string timeStampMinutes(std::int64_t timec);
    // The time left until 86400 s as "HH:MM:SS".
    static std::string timeStamp(std::int64_t timec);

  private:
    // One pass of the once-a-second routine; the first pass does not check the boundary.
    void Tick(bool checkBoundary);
};

}  // namespace lk
