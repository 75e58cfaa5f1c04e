#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "publisher/VideoEumType.h"
#include "services/SingletonNOMo.h"

namespace lk {

// The rewarded-video quotas: a daily count for the counted kinds (shop videos) and a cool-down
// for the timed kinds (the gift), kept in the stored settings, and the one way to ask for a
// video. A quota is spent, and a cool-down restarted, only when the host reports the video
// completed.
class UtlisManager : public SingletonNOMo<UtlisManager> {
  public:
    static constexpr std::string_view kDayKey = "Utlis_Video_day";
    static constexpr std::string_view kTimeKey = "Utlis_Video_Time";

    std::map<std::string, std::string> video_DayNum;    // daily allowance per counted kind
    std::map<std::string, std::string> video_timeType;  // cool-down seconds per timed kind
    std::map<std::string, std::string> Video_day;       // left today per counted kind
    std::map<std::string, std::string> Video_Time;      // time stamp each timed kind is ready

    static UtlisManager& _instance() { return SingletonNOMo<UtlisManager>::_instance(); }

    void OnInit();
    void ReInit();
    void ReinitTime();
    bool GetVideoNum(VideoTimeType eneT) const;
    bool GetVideoNum(VideoEumType eneT) const;
    int GetVideoNumInt(VideoEumType eneT) const;
    void SetVideo(VideoEumType eneT);

    void Play_Video(std::function<void()> orvelA);
    void Play_Video(std::function<void()> orvelA, VideoEumType ADType,
                    std::function<void(int)> OrvelAc);
    void Play_Video(std::function<void()> orvelA, VideoTimeType ADType,
                    std::function<void()> OrvelAc);

  private:
    static void Popup(std::string_view id);
};

}  // namespace lk
