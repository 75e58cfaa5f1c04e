/*
 * Converts between UTC stamps and local calendar time, and drives the daily quota reset and the
 * gift countdown. Onin is the entry: it loads the quotas and the stored midnight, renews both if
 * that midnight has passed, then starts a routine that runs Tick once a second. Tick repeats the
 * midnight check and sends the countdown through EventCenter. The midnight lives both in
 * Time_NextDayData and in the stored settings, and SetDataTime writes the two together.
 */
#include "publisher/TimeManager.h"

#include <cstdlib>

#include "data/GameDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/time/Clock.h"
#include "publisher/EventCenter.h"
#include "publisher/UtlisManager.h"

namespace lk {

namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Rounds down for negative years too, so yoe stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4, yoe 369 and doy 306, so doe is 135080, and 584388 + 135080 -
    // 719468 gives day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

DateTime CivilFromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates towards zero, so moments before 1970 need a day borrowed: -1 becomes day
    // -1 with 86399 seconds, 23:59:59 on 31 December 1969.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0, so 10 and 11 are January and February, and the next line
    // moves those into the following year.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y),
            static_cast<int>(m),
            static_cast<int>(d),
            static_cast<int>(rest / 3600),
            static_cast<int>(rest % 3600 / 60),
            static_cast<int>(rest % 60)};
}

std::string TwoDigits(std::int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

void TimeManager::Awake() {
    // The services the singleton base puts on the shared object survive with the clock.
    GameObject* host = GameObject::Find(kHostObjectName);
    if (host == nullptr) GameObject::Create(kHostObjectName);
    DontDestroyOnLoad(gameObject());
}

std::int64_t TimeManager::GetTimeStamp() {
    return Clock::Current().NowUtcSeconds();
}

std::int64_t TimeManager::GetTimeStampHaoMiao() {
    return Clock::Current().NowUtcMilliseconds();
}

std::int64_t TimeManager::UtcSecondsOf(const DateTime& dt) {
    return DaysFromCivil(dt.year, static_cast<unsigned>(dt.month), static_cast<unsigned>(dt.day)) *
               kDay +
           dt.hour * 3600 + dt.minute * 60 + dt.second;
}

std::int64_t TimeManager::GetTimeStamp(const DateTime& dt) {
    const std::int64_t local = UtcSecondsOf(dt);
    // The zone's offset is that of the moment itself (daylight saving moves it): take the
    // offset at a first guess and once more at the moment it gives.
    const Clock& clock = Clock::Current();
    std::int64_t utc = local - clock.LocalOffsetSecondsAt(local);
    utc = local - clock.LocalOffsetSecondsAt(utc);
    return utc;
}

DateTime TimeManager::TimeStampToDateTime(std::int64_t timeStamp) {
    return CivilFromSeconds(timeStamp + Clock::Current().LocalOffsetSecondsAt(timeStamp));
}

std::int64_t TimeManager::NewDay12Data() {
    // Midnight is found in local fields and converted back. At stamp 0 in a fixed UTC+8 zone it is
    // 08:00, the day began at -28800, and the result is 57600.
    DateTime today = TimeStampToDateTime(GetTimeStamp());
    today.hour = today.minute = today.second = 0;
    return GetTimeStamp(today) + kDay;
}

std::int64_t TimeManager::GetTimeHoust(TimeTypeEnum enumtime, int Seconds) {
    // Thirty minutes add 1800 seconds. 600000 hours would be 2160000000, beyond 32 bits signed,
    // and wrap to -2134967296.
    std::int64_t factor = 1;
    if (enumtime == TimeTypeEnum::Minutes) factor = 60;
    if (enumtime == TimeTypeEnum::Hours) factor = 3600;
    // The offset is a 32-bit product: it wraps as the stored values always did.
    const auto offset = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::int64_t>(Seconds) * factor));
    return GetTimeStamp() + offset;
}

std::int64_t TimeManager::StampOrNew(std::int64_t timeone) {
    // Negative once timeone has passed.
    return timeone - GetTimeStamp();
}

std::int64_t TimeManager::StampOrStamp(std::int64_t timeone, std::int64_t timeTwo) {
    return std::llabs(timeone - timeTwo);
}

std::string TimeManager::timeStampMinutes(std::int64_t timec) {
    // 3725 seconds give 02 minutes and 05 seconds, the full hour dropped.
    const std::int64_t minutes = timec % 3600 / 60;
    const std::int64_t seconds = timec % 60;
    return "剩余" + TwoDigits(minutes) + "分" + TwoDigits(seconds) + "秒";
}

std::string TimeManager::timeStamp(std::int64_t timec) {
    const std::int64_t a = kDay - timec;
    const std::int64_t hours = a / 3600;
    // 36000 seconds are ten hours, the first value with two digits of its own. For timec 50000,
    // 36400 seconds remain, shown as 10:06:40.
    const std::string h = (a < 36000 ? "0" : "") + std::to_string(hours);
    return h + ":" + TwoDigits(a % 3600 / 60) + ":" + TwoDigits(a % 60);
}

void TimeManager::SetDataTime() {
    Time_NextDayData = NewDay12Data();
    GameDataManager::SetLong(kNextDayKey, Time_NextDayData);
}

void TimeManager::Onint_nextData() {
    UtlisManager& quotas = UtlisManager::_instance();
    // Must come before any ReInit: it fills the allowances that ReInit copies, and with none of
    // them nothing would be reset.
    quotas.OnInit();
    Time_NextDayData = GameDataManager::GetLong(kNextDayKey);
    // Zero means no midnight is stored yet; one is set, and the counts just loaded stay.
    if (Time_NextDayData == 0) {
        SetDataTime();
        return;
    }
    if (Time_NextDayData < GetTimeStamp()) {
        SetDataTime();
        quotas.ReInit();
    }
}

void TimeManager::Onin() {
    // A second call would start a second routine and double the events.
    if (isonOinit) return;
    Onint_nextData();
    StartRoutine(TimeUpdate());
    isonOinit = true;
}

void TimeManager::Tick(bool checkBoundary) {
    UtlisManager& quotas = UtlisManager::_instance();
    if (checkBoundary && Time_NextDayData < GetTimeStamp()) {
        SetDataTime();
        quotas.ReInit();
    }
    const std::int64_t now = GetTimeStamp();
    for (const auto& [kind, stamp] : quotas.Video_Time) {
        // Text without a leading number reads as 0, so that gift counts as ready.
        const std::int64_t left = std::strtoll(stamp.c_str(), nullptr, 10) - now;
        if (left > 0) {
            EventCenter::send<bool>(EventTypes::rewardGaSet, true);
            EventCenter::send<std::string>(EventTypes::rewardTx, timeStampMinutes(left));
        } else {
            EventCenter::send<bool>(EventTypes::rewardGaSet, false);
        }
    }
}

Routine TimeManager::TimeUpdate() {
    bool first = true;
    for (;;) {
        Tick(!first);
        first = false;
        co_await WaitForSeconds(1.0f);
    }
}

}  // namespace lk
