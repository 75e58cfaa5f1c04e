/*
 * Checks how rewarded videos are rationed, and the event bus that carries the gift countdown to
 * its label. Play_Video looks at a daily count or a ready time, asks the bridge for the video, and
 * updates the quota when the host reports success. ShopVideo and the gift lambda run a frame after
 * each request, because the host's answer is delivered there. Counts and ready times live in
 * UtlisManager's two maps, which are also written to the stored settings. The bus tests show that
 * listeners and senders must agree on the argument type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "platform/ui/Text.h"
#include "publisher/PublisherFixture.h"
#include "publisher/RewardBtnUITx.h"

namespace lk::publishertest {
namespace {

class VideoQuotas : public PublisherTest {
  protected:
    void SetUp() override {
        PublisherTest::SetUp();
        // The time is set before Onin, since a first start writes the current time as the gift's
        // ready time.
        SetNow(Local(2026, 3, 14, 15, 0, 0));
        bridge_ = &MakeBridge();
        TimeManager::_instance().Onin();
    }
    UtlisManager& quotas() { return UtlisManager::_instance(); }

    // A shop video through the host; answers how many the callback was told are left (-1: not
    // called).
    int ShopVideo(int& rewards) {
        int left = -1;
        // The count callback reports what is left after a paid video, and it also runs with 0 on a
        // refusal. A failed video does not call it.
        quotas().Play_Video([&] { ++rewards; }, VideoEumType::shopVideo, [&](int n) { left = n; });
        Frame();
        return left;
    }

    OrvelCallAndroid* bridge_ = nullptr;
};

TEST_F(VideoQuotas, FirstStartGivesFiveShopVideosAndAGiftAtOnce) {
    EXPECT_EQ(quotas().Video_day, (std::map<std::string, std::string>{{"shopVideo", "5"}}));
    // The ready time equals now, and the gift is ready from that very second.
    EXPECT_EQ(quotas().Video_Time,
              (std::map<std::string, std::string>{{"DayGift", std::to_string(Now())}}));
    EXPECT_TRUE(quotas().GetVideoNum(VideoTimeType::DayGift));
    EXPECT_EQ(GameDataManager::GetDicStrStr(UtlisManager::kDayKey), quotas().Video_day);
    EXPECT_EQ(GameDataManager::GetDicStrStr(UtlisManager::kTimeKey), quotas().Video_Time);
    // None has no entry in the map and reads as 0, yet a video with None is still played, as a
    // later test shows.
    EXPECT_EQ(quotas().GetVideoNumInt(VideoEumType::None), 0);
}

TEST_F(VideoQuotas, FiveShopVideosADayThenRefusedUntilMidnight) {
    int rewards = 0;
    for (int expected = 4; expected >= 0; --expected)
        EXPECT_EQ(ShopVideo(rewards), expected);
    EXPECT_EQ(rewards, 5);
    EXPECT_EQ(GameDataManager::GetDicStrStr(UtlisManager::kDayKey).at("shopVideo"), "0");

    // Emptied so that the check below shows whether the refused request reached the host.
    ScriptedHost::calls.clear();
    EXPECT_EQ(ShopVideo(rewards), 0);
    EXPECT_EQ(rewards, 5);
    EXPECT_EQ(popups_, std::vector<std::string>{"155"});
    EXPECT_TRUE(ScriptedHost::calls.empty()) << "a refused video is not asked of the host";

    // One second past midnight. The 1.1 s of game time then lets the once-a-second routine notice
    // it and refill the count.
    SetNow(TimeManager::_instance().Time_NextDayData + 1);
    Seconds(1.1f);
    EXPECT_EQ(quotas().GetVideoNumInt(VideoEumType::shopVideo), 5);
}

TEST_F(VideoQuotas, AVideoThatDidNotCompleteSpendsNothing) {
    int rewards = 0;
    // Two ways to fail: here the host accepts the request and reports an error text; with
    // videoFails set, the call itself returns an error and nothing is posted.
    ScriptedHost::videoAnswers = {"errMsg"};
    EXPECT_EQ(ShopVideo(rewards), -1);
    ScriptedHost::videoFails = true;
    EXPECT_EQ(ShopVideo(rewards), -1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(quotas().GetVideoNumInt(VideoEumType::shopVideo), 5);

    // The host reporting the end twice spends one video.
    ScriptedHost::videoFails = false;
    // The first answer pays and takes the count from 5 to 4; the repeat finds no pending reward,
    // so it neither pays nor counts.
    ScriptedHost::videoAnswers = {"Reward", "veideoCes$VideoComplete"};
    EXPECT_EQ(ShopVideo(rewards), 4);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(quotas().GetVideoNumInt(VideoEumType::shopVideo), 4);
}

TEST_F(VideoQuotas, TheGiftCoolsDownForFiveMinutesAfterItsVideo) {
    int rewards = 0, refused = 0;
    const auto gift = [&] {
        // The gift form of Play_Video takes a callback without arguments, which runs when the gift
        // is refused.
        quotas().Play_Video([&] { ++rewards; }, VideoTimeType::DayGift, [&] { ++refused; });
        Frame();
    };
    const std::int64_t t = Now();
    gift();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(quotas().Video_Time.at("DayGift"), std::to_string(t + 300));
    // The cool-down ends at t + 300, so with one second left the request is refused with popup
    // "69".
    SetNow(t + 299);
    gift();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(popups_, std::vector<std::string>{"69"});
    // The exact end of the cool-down is already allowed, and this video starts the next one, until
    // t + 600.
    SetNow(t + 300);
    gift();
    EXPECT_EQ(rewards, 2);
    // A day boundary does not end a cool-down.
    quotas().ReInit();
    EXPECT_FALSE(quotas().GetVideoNum(VideoTimeType::DayGift));
}

TEST_F(VideoQuotas, AVideoWithoutQuotaNeitherCountsNorCools) {
    int rewards = 0, told = -1;
    quotas().Play_Video([&] { ++rewards; }, VideoEumType::None, [&](int n) { told = n; });
    Frame();
    EXPECT_EQ(rewards, 1);
    // The count callback is not called, so the marker value survives.
    EXPECT_EQ(told, -1);
    EXPECT_EQ(quotas().GetVideoNumInt(VideoEumType::shopVideo), 5);
}

using EventBus = PublisherTest;

TEST_F(EventBus, AMismatchedListenerIsLoggedAndChangesNothing) {
    int calls = 0;
    const CallBack<bool> listener([&](bool) { ++calls; });
    ASSERT_TRUE(EventCenter::AddListener(EventTypes::rewardGaSet, listener));
    // The first listener fixes the argument type of this event. A listener of another type is
    // turned away with false and a log entry, without an exception.
    EXPECT_FALSE(EventCenter::AddListener(EventTypes::rewardGaSet,
                                          CallBack<std::string>([](std::string) {})));
    EXPECT_TRUE(
        Debug::RecentContains("尝试为事件rewardGaSet添加不同类型的委托，当前事件所对应的委托是CallB"
                              "ack<bool>，要添加的委托类型为"
                              "CallBack<string>"));
    EXPECT_EQ(EventCenter::ListenerCount(EventTypes::rewardGaSet), 1u);

    EXPECT_FALSE(EventCenter::send<std::string>(EventTypes::rewardGaSet, "x"));
    EXPECT_TRUE(Debug::RecentContains("广播事件错误：事件rewardGaSet对应委托具有不同的类型"));
    EXPECT_FALSE(EventCenter::RemoveListener(EventTypes::rewardGaSet, CallBack<int>([](int) {})));
    EXPECT_TRUE(Debug::RecentContains("移除监听错误：尝试为事件rewardGaSet移除不同类型的委托"));
    // Nothing listens to rewardTx, so removing from it also answers false.
    EXPECT_FALSE(EventCenter::RemoveListener(EventTypes::rewardTx, CallBack<std::string>()));
    EXPECT_EQ(calls, 0);

    EXPECT_TRUE(EventCenter::send<bool>(EventTypes::rewardGaSet, true));
    EXPECT_EQ(calls, 1);
    // Removing the listener added (a copy of it) empties the kind; sending then reaches nobody.
    const CallBack<bool> copy = listener;
    // The copy matches the original although it is a separate object, so a caller may keep its own
    // copy for removal.
    EXPECT_TRUE(EventCenter::RemoveListener(EventTypes::rewardGaSet, copy));
    EXPECT_EQ(EventCenter::ListenerCount(EventTypes::rewardGaSet), 0u);
    // Having no listeners is not an error: send answers false for a type mismatch, not for an
    // empty event.
    EXPECT_TRUE(EventCenter::send<bool>(EventTypes::rewardGaSet, true));
    EXPECT_EQ(calls, 1);
}

TEST_F(EventBus, TheCountdownLabelListensWhileEnabled) {
    SetNow(Local(2026, 3, 14, 15, 0, 0));
    GameObject& holder = GameObject::Create("GiftCountdown");
    // Inactive until tx is assigned, so that the component starts listening with its label in
    // place.
    holder.SetActive(false);
    auto& countdown = holder.AddComponent<RewardBtnUITx>();
    GameObject& label = GameObject::CreateUI("Label", &holder.transform());
    countdown.tx = label.AddComponent<Text>();
    holder.SetActive(true);

    // Started after the label listens; the first message goes out in the next frame and would
    // otherwise be missed.
    TimeManager::_instance().Onin();
    Frames(1);
    EXPECT_FALSE(label.activeSelf()) << "first start: the gift is ready";
    // The wall clock is not moved, so the full 125 s show as 02:05.
    UtlisManager::_instance().Video_Time["DayGift"] = std::to_string(Now() + 125);
    Seconds(1.0f);
    EXPECT_TRUE(label.activeSelf());
    EXPECT_EQ(countdown.tx->text, "剩余02分05秒");

    holder.SetActive(false);
    EXPECT_EQ(EventCenter::ListenerCount(EventTypes::rewardGaSet), 0u);
    // 200 s is past the 125 s, so the routine now reports the gift ready. The unchanged text shows
    // that a disabled label no longer hears it.
    SetNow(Now() + 200);
    Seconds(2.0f);
    EXPECT_EQ(countdown.tx->text, "剩余02分05秒");

    // Enabling adds the listeners again but replays nothing; the label catches up with the
    // routine's next message, within 1.1 s.
    holder.SetActive(true);
    Seconds(1.1f);
    EXPECT_FALSE(label.activeSelf()) << "the gift is ready: the countdown hides";
}

}  // namespace
}  // namespace lk::publishertest
