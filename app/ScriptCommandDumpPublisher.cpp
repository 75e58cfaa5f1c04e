/*
 * Collects the state of the publisher services into one flat JSON object. Every key is written in
 * each dump: where a service is absent its value is null, an empty table or, for the consent flag,
 * the stored preference, so a reader need not test for missing keys.
 */
#include "app/ScriptCommandDumpPublisher.h"

#include <map>
#include <string>

#include "battle/GoldManager.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "publisher/HeaiUI.h"
#include "publisher/OrvelCallAndroid.h"
#include "publisher/TimeManager.h"
#include "publisher/UtlisManager.h"

namespace lk {

namespace {

using Json = nlohmann::ordered_json;

// Starting from an explicit object makes an empty table come out as {} and not as null. Keys
// follow the map's sorted order.
Json Table(const std::map<std::string, std::string>& table) {
    Json object = Json::object();
    for (const auto& [key, value] : table)
        object[key] = value;
    return object;
}

}  // namespace

Json PublisherDump() {
    Json dump;
    // Looking must not make the quota manager: it would be made unloaded.
    const UtlisManager* quotas = UtlisManager::instance.load();
    const std::map<std::string, std::string> none;
    dump["video_DayNum"] = Table(quotas ? quotas->video_DayNum : none);
    dump["video_timeType"] = Table(quotas ? quotas->video_timeType : none);
    dump["Video_day"] = Table(quotas ? quotas->Video_day : none);
    dump["Video_Time"] = Table(quotas ? quotas->Video_Time : none);
    const TimeManager* clock = TimeManager::instance.get();
    dump["Time_NextDayData"] = clock ? Json(clock->Time_NextDayData) : Json();
    const OrvelCallAndroid* bridge = OrvelCallAndroid::Instance.get();
    dump["GameWuDi"] = bridge ? Json(bridge->GameWuDi) : Json();
    dump["_age"] = bridge ? Json(bridge->_age) : Json();
    dump["mask"] = bridge ? Json(bridge->maskShown()) : Json();
    // The compliance screen's reading while the menu shows it, else the stored flag.
    const HeaiUI* screens = HeaiUI::instance.get();
    // An empty reading counts as not shown, so it falls through to the stored flag.
    if (screens && !screens->Tolvendrikpriva.empty()) {
        dump["Tolvendrikpriva"] = screens->Tolvendrikpriva;
    } else {
        // "0" stands for a flag that was never stored; a stored value is given as it is.
        dump["Tolvendrikpriva"] = PlayerPrefs::HasKey(HeaiUI::kConsentKey)
                                      ? PlayerPrefs::GetString(HeaiUI::kConsentKey)
                                      : std::string("0");
    }
    // A gold manager that exists but is inactive in the hierarchy gives null, the same as none.
    const GoldManager* gold = GoldManager::instance.get();
    dump["VideoNum"] =
        gold && gold->gameObject().activeInHierarchy() ? Json(gold->VideoNum) : Json();
    dump["now"] = TimeManager::GetTimeStamp();
    return dump;
}

}  // namespace lk
