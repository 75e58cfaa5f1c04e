/*
 * Keeps the video quotas as text tables in memory and writes a table back to the stored settings
 * when it changes. OnInit must run first, since it sets the allowances and cool-downs the other
 * methods use. The Play_Video overloads with a kind check its quota, then pass the plain overload
 * a wrapped callback that books the use before the reward runs.
 */
#include "publisher/UtlisManager.h"

#include <charconv>
#include <utility>

#include "data/GameDataManager.h"
#include "platform/log/Debug.h"
#include "publisher/OrvelCallAndroid.h"
#include "publisher/TimeManager.h"
#include "services/TextPopup.h"

namespace lk {

namespace {

// A stored number as the table writes it; anything else counts as none left.
long long Number(const std::map<std::string, std::string>& table, const std::string& key) {
    const auto found = table.find(key);
    if (found == table.end()) return 0;
    long long value = 0;
    const std::string& text = found->second;
    // The whole text must be a number that fits: "12" gives 12, while "12x", an empty text or an
    // overflow gives 0.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() ? value : 0;
}

}  // namespace

void UtlisManager::OnInit() {
    video_timeType["DayGift"] = "300";
    video_DayNum["shopVideo"] = "5";
    Video_day = GameDataManager::GetDicStrStr(kDayKey);
    Video_Time = GameDataManager::GetDicStrStr(kTimeKey);
    // Only a wholly empty table takes the defaults; a stored count of 0 stays 0.
    if (Video_day.empty()) Video_day = video_DayNum;
    if (Video_Time.empty()) {
        // A stamp of now makes the gift ready at once.
        const std::string now = std::to_string(TimeManager::GetTimeStamp());
        for (const auto& [kind, seconds] : video_timeType)
            Video_Time[kind] = now;
    }
    GameDataManager::SetDiction(kDayKey, Video_day);
    GameDataManager::SetDiction(kTimeKey, Video_Time);
}

void UtlisManager::ReInit() {
    // Counts are replaced, not added to: 2 left becomes 5.
    for (const auto& [kind, allowance] : video_DayNum)
        Video_day[kind] = allowance;
    GameDataManager::SetDiction(kDayKey, Video_day);
}

void UtlisManager::ReinitTime() {
    const std::int64_t now = TimeManager::GetTimeStamp();
    // Restarts each timed kind together: at stamp 1000 the gift becomes ready at 1300.
    for (const auto& [kind, seconds] : video_timeType)
        Video_Time[kind] = std::to_string(now + Number(video_timeType, kind));
    GameDataManager::SetDiction(kTimeKey, Video_Time);
}

bool UtlisManager::GetVideoNum(VideoTimeType eneT) const {
    const std::string key = VideoKey(eneT);
    // Checked apart, because Number gives 0 for a missing key and that would pass as ready.
    if (!Video_Time.contains(key)) return false;
    return Number(Video_Time, key) <= TimeManager::GetTimeStamp();
}

bool UtlisManager::GetVideoNum(VideoEumType eneT) const {
    return Video_day.contains(VideoKey(eneT)) && Number(Video_day, VideoKey(eneT)) > 0;
}

int UtlisManager::GetVideoNumInt(VideoEumType eneT) const {
    return static_cast<int>(Number(Video_day, VideoKey(eneT)));
}

void UtlisManager::SetVideo(VideoEumType eneT) {
    const std::string key = VideoKey(eneT);
    // Without this, a kind outside the table, such as None, would gain an entry of -1.
    if (!Video_day.contains(key)) return;
    Video_day[key] = std::to_string(Number(Video_day, key) - 1);
    GameDataManager::SetDiction(kDayKey, Video_day);
}

void UtlisManager::Play_Video(std::function<void()> orvelA) {
    if (!OrvelCallAndroid::Instance) {
        Debug::LogError("UtlisManager: no host bridge to show a video");
        return;
    }
    OrvelCallAndroid::Instance->ShowRewardVideoAd(std::move(orvelA));
}

void UtlisManager::Play_Video(std::function<void()> orvelA, VideoEumType ADType,
                              std::function<void(int)> OrvelAc) {
    // None has no quota, so it goes straight to the video.
    if (ADType != VideoEumType::None && !GetVideoNum(ADType)) {
        Popup("155");
        if (OrvelAc) OrvelAc(GetVideoNumInt(ADType));
        return;
    }
    Play_Video([this, orvelA = std::move(orvelA), ADType, OrvelAc = std::move(OrvelAc)] {
        if (ADType == VideoEumType::None) {
            if (orvelA) orvelA();
            return;
        }
        // Spent before the callbacks, so OrvelAc receives the new count: 4 after the first of 5.
        SetVideo(ADType);
        if (orvelA) orvelA();
        if (OrvelAc) OrvelAc(GetVideoNumInt(ADType));
    });
}

void UtlisManager::Play_Video(std::function<void()> orvelA, VideoTimeType ADType,
                              std::function<void()> OrvelAc) {
    if (!GetVideoNum(ADType)) {
        if (ADType == VideoTimeType::DayGift) Popup("69");
        // Here OrvelAc runs only on refusal; the counted overload also calls it after a completed
        // video.
        if (OrvelAc) OrvelAc();
        return;
    }
    Play_Video([this, orvelA = std::move(orvelA)] {
        // The cool-down restarts before the reward, so orvelA already sees the gift as not ready.
        ReinitTime();
        if (orvelA) orvelA();
    });
}

void UtlisManager::Popup(std::string_view id) {
    if (TextPopup::instance) TextPopup::instance->GeneratePopup(id, false);
}

}  // namespace lk
