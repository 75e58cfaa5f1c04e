/*
 * Checks time stamps, the local-midnight boundary and the once-a-second routine that resets video
 * quotas and sends the gift countdown. Two clocks are moved separately: SetNow sets the wall clock
 * that dates are computed from, while Seconds runs the game time that the routine waits on. A test
 * therefore sets the wall clock first and then runs a second for the routine to notice. Onin
 * starts the routine and reads or creates the stored boundary, so the wall clock must be set
 * before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "publisher/PublisherFixture.h"

namespace lk::publishertest {
namespace {

using DayClock = PublisherTest;

TEST_F(DayClock, TimeStampsAndLocalDatesFollowTheZone) {
    SetNow(1'767'225'600);  // 2026-01-01 00:00:00 UTC, 08:00 in the test's zone
    const DateTime local = TimeManager::TimeStampToDateTime(Now());
    EXPECT_EQ(local, (DateTime{2026, 1, 1, 8, 0, 0}));
    EXPECT_EQ(TimeManager::GetTimeStamp(local), Now());
    // Local 08:00 on the first day of 1970 is midnight UTC, hence stamp 0.
    EXPECT_EQ(TimeManager::GetTimeStamp(DateTime{1970, 1, 1, 8, 0, 0}), 0);
    // Half a second goes to the even neighbour.
    clock_->SetUtcMilliseconds(1'767'225'600'500);
    // Halves round to the even second: ...600.5 goes down to 600, while ...601.5 below goes up to
    // 602. The millisecond stamp is not rounded.
    EXPECT_EQ(TimeManager::GetTimeStamp(), 1'767'225'600);
    clock_->SetUtcMilliseconds(1'767'225'601'500);
    EXPECT_EQ(TimeManager::GetTimeStamp(), 1'767'225'602);
    EXPECT_EQ(TimeManager::GetTimeStampHaoMiao(), 1'767'225'601'500);
}

TEST_F(DayClock, TheNextBoundaryIsTheComingLocalMidnight) {
    SetNow(Local(2026, 3, 14, 15, 0, 0));
    EXPECT_EQ(TimeManager::NewDay12Data(), Local(2026, 3, 15, 0, 0, 0));
    // One second before New Year the boundary must carry over day, month and year.
    SetNow(Local(2026, 12, 31, 23, 59, 59));
    EXPECT_EQ(TimeManager::NewDay12Data(), Local(2027, 1, 1, 0, 0, 0));
    // Exactly at midnight the boundary is the next midnight, not the current one; here that is a
    // leap day.
    SetNow(Local(2028, 2, 28, 0, 0, 0));
    EXPECT_EQ(TimeManager::NewDay12Data(), Local(2028, 2, 29, 0, 0, 0));
}

TEST_F(DayClock, OffsetsAndTexts) {
    SetNow(1'000'000);
    EXPECT_EQ(TimeManager::GetTimeHoust(TimeTypeEnum::Minutes, 5), Now() + 300);
    EXPECT_EQ(TimeManager::GetTimeHoust(TimeTypeEnum::Hours, 2), Now() + 7200);
    EXPECT_EQ(TimeManager::GetTimeHoust(TimeTypeEnum::Seconds, -7), Now() - 7);
    // StampOrNew gives the seconds left until a stamp, while StampOrStamp gives the distance
    // between two stamps in either order.
    EXPECT_EQ(TimeManager::StampOrNew(Now() + 42), 42);
    EXPECT_EQ(TimeManager::StampOrStamp(3, 10), 7);
    EXPECT_EQ(TimeManager::StampOrStamp(10, 3), 7);
    EXPECT_EQ(TimeManager::timeStampMinutes(125), "剩余02分05秒");
    // Whole hours are dropped: 3659 s is 1 h 0 min 59 s and shows as 00 minutes 59 seconds.
    EXPECT_EQ(TimeManager::timeStampMinutes(3600 + 59), "剩余00分59秒");
    // The argument is the time already passed of a day and the text is what remains: 86400 - 82800
    // = 3600 s, one hour. Zero passed gives "24:00:00", not "00:00:00".
    EXPECT_EQ(TimeManager::timeStamp(82800), "01:00:00");
    EXPECT_EQ(TimeManager::timeStamp(0), "24:00:00");
    EXPECT_EQ(TimeManager::timeStamp(86400 - 3661), "01:01:01");
}

TEST_F(DayClock, FirstStartSetsTheBoundaryAndTheNextDayResetsTheQuotas) {
    SetNow(Local(2026, 3, 14, 15, 0, 0));
    TimeManager& clock = TimeManager::_instance();
    clock.Onin();
    EXPECT_EQ(clock.Time_NextDayData, Local(2026, 3, 15, 0, 0, 0));
    EXPECT_EQ(GameDataManager::GetLong(TimeManager::kNextDayKey), clock.Time_NextDayData);
    UtlisManager& quotas = UtlisManager::_instance();
    EXPECT_EQ(quotas.Video_day.at("shopVideo"), "5");
    // Two videos are spent, 5 to 3, so the 5 at the end can only come from a reset.
    quotas.SetVideo(VideoEumType::shopVideo);
    quotas.SetVideo(VideoEumType::shopVideo);

    // The program ends (the stored settings stay); it starts again at 09:00 the next day.
    DestroyImmediate(clock.gameObject());
    TimeManager::ResetStatics();
    UtlisManager::ResetStatics();
    // 09:00 is past the stored boundary of midnight, so starting up must reset the quotas and move
    // the boundary to the 16th.
    SetNow(Local(2026, 3, 15, 9, 0, 0));
    TimeManager& again = TimeManager::_instance();
    again.Onin();
    EXPECT_EQ(again.Time_NextDayData, Local(2026, 3, 16, 0, 0, 0));
    EXPECT_EQ(UtlisManager::_instance().GetVideoNumInt(VideoEumType::shopVideo), 5);
}

TEST_F(DayClock, TheBoundaryResetsOnlyOnceNowIsPastIt) {
    SetNow(Local(2026, 3, 14, 23, 59, 58));
    TimeManager& clock = TimeManager::_instance();
    clock.Onin();
    UtlisManager& quotas = UtlisManager::_instance();
    quotas.SetVideo(VideoEumType::shopVideo);
    const std::int64_t boundary = clock.Time_NextDayData;
    // 2 s of game time take the clock to the boundary itself: no reset yet.
    Frames(1);
    SetNow(boundary - 1);
    Seconds(1.0f);
    SetNow(boundary);
    // Now equals the boundary in this step. The reset needs a later time, so the quota stays at 5
    // - 1 = 4.
    Seconds(1.0f);
    EXPECT_EQ(clock.Time_NextDayData, boundary);
    EXPECT_EQ(quotas.GetVideoNumInt(VideoEumType::shopVideo), 4);
    SetNow(boundary + 1);
    Seconds(1.0f);
    // The boundary moves on by one day from its old value, not from the moment the reset was
    // noticed.
    EXPECT_EQ(clock.Time_NextDayData, boundary + TimeManager::kDay);
    EXPECT_EQ(quotas.GetVideoNumInt(VideoEumType::shopVideo), 5);
}

TEST_F(DayClock, TheGiftCountdownIsSentEverySecondOfGameTimeAndOnlyOneRoutineRuns) {
    SetNow(Local(2026, 3, 14, 15, 0, 0));
    std::vector<std::string> sent;
    // Both listeners are added before Onin, because the first message goes out in the first frame.
    // They write into one list, which also checks the order between the two events.
    EventCenter::AddListener(EventTypes::rewardGaSet, CallBack<bool>([&](bool waiting) {
                                 sent.push_back(waiting ? "wait" : "ready");
                             }));
    EventCenter::AddListener(EventTypes::rewardTx, CallBack<std::string>([&](std::string text) {
                                 sent.push_back(text);
                             }));
    TimeManager& clock = TimeManager::_instance();
    clock.Onin();
    clock.Onin();  // a second menu visit starts nothing more
    Frames(1);
    // A second routine would have put a second "ready" in this list.
    EXPECT_EQ(sent, std::vector<std::string>{"ready"}) << "first start: the gift is ready";
    sent.clear();
    // The ready time is stored as text. Set 126 s ahead, it leaves 125 s after the first step
    // (02:05) and 124 s after the next (02:04).
    UtlisManager::_instance().Video_Time["DayGift"] = std::to_string(Now() + 126);
    SetNow(Now() + 1);
    Seconds(1.0f);
    SetNow(Now() + 1);
    Seconds(1.0f);
    EXPECT_EQ(sent, (std::vector<std::string>{"wait", "剩余02分05秒", "wait", "剩余02分04秒"}));

    sent.clear();
    // 2 s have passed, and 124 more reach the stored time exactly: zero seconds left already
    // counts as ready, and no countdown text is sent.
    SetNow(Now() + 124);
    Seconds(1.0f);
    EXPECT_EQ(sent, std::vector<std::string>{"ready"});

    // Paused game: the routine waits on game time.
    sent.clear();
    Time::timeScale = 0.0f;
    // With the time scale at 0 these frames add no game time, so the routine's one-second wait
    // does not end.
    Seconds(3.0f);
    EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace lk::publishertest
