/*
 * Checks the bridge between game and host in both directions: calls going out, and messages coming
 * back by method name and text. Outgoing calls land in the scripted host's list; answers wait in
 * HostBridge until Frame or DeliverPending hands them to the bridge, so a test can look at the
 * state in between. The rewarded video is the main path: the mask goes up, the host answers, the
 * reward is paid at most once and the mask goes down. Two parameterized suites run tables of host
 * answers, and the rest cover creation, a missing host class, test mode, the tip and keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "publisher/PublisherFixture.h"

namespace lk::publishertest {
namespace {

using HostBridgeCalls = PublisherTest;

// Creation must make exactly one host call. The whole list is compared, so an early InitQXSDK
// would fail here too.
TEST_F(HostBridgeCalls, CreationMakesTheHostObjectAndAsksForItsMessages) {
    OrvelCallAndroid& bridge = MakeBridge();
    EXPECT_EQ(OrvelCallAndroid::Instance.get(), &bridge);
    EXPECT_FALSE(bridge.GameWuDi);
    EXPECT_TRUE(bridge.androidJavaObject.valid());
    EXPECT_EQ(ScriptedHost::calls, std::vector<std::string>{"orvelGetMsg"});

    // A second bridge (a scene that brings its own) goes, the first stays.
    GameObject& second = GameObject::Create("Second");
    // The object is active, so the component wakes at once and finds Instance taken. The object is
    // looked for after a frame, when its removal has been carried out.
    second.AddComponent<OrvelCallAndroid>();
    Frame();
    EXPECT_EQ(OrvelCallAndroid::Instance.get(), &bridge);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

TEST_F(HostBridgeCalls, AMissingHostClassIsLoggedAndEveryCallFailsQuietly) {
    // This name is not in HostClassRegistry, so no host object can be made and androidJavaObject
    // stays invalid.
    OrvelCallAndroid& bridge = MakeBridge("com.nowhere.Host");
    EXPECT_FALSE(bridge.androidJavaObject.valid());
    EXPECT_TRUE(Debug::RecentContains("Orvel:asdasd"));
    // This log line uses a full-width colon and the one before it an ASCII colon; a search with
    // the wrong one finds nothing.
    EXPECT_TRUE(Debug::RecentContains("Orvel：com.nowhere.Host"));
    // Emptied so that the next log check sees only what the two calls below write.
    Debug::ClearRecent();
    bridge.InitQXSDK();
    bridge.SDKExitGame();
    EXPECT_TRUE(Debug::RecentContains("报错了："));
    // A video that cannot be asked for leaves no mask and no pending reward behind.
    int rewards = 0;
    // The request fails at once, so the callback must be dropped: the "Reward" that follows finds
    // nothing to pay.
    bridge.ShowRewardVideoAd([&] { ++rewards; });
    EXPECT_FALSE(bridge.maskShown());
    bridge.QXADCallBack("Reward");
    EXPECT_EQ(rewards, 0);
}

// One row of the video table: the texts the host sends, in order, and how many rewards they must
// bring in total.
struct VideoCase {
    const char* name;
    std::vector<std::string> answers;
    int rewards;
};

class RewardedVideo : public PublisherTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RewardedVideo, PaysOnlyForACompletedVideoAndAtMostOnce) {
    OrvelCallAndroid& bridge = MakeBridge();
    // Set before the request, because the scripted host posts these texts during the call itself.
    ScriptedHost::videoAnswers = GetParam().answers;
    int rewards = 0;
    bridge.ShowRewardVideoAd([&] { ++rewards; });
    EXPECT_TRUE(bridge.maskShown()) << "the mask is up while the host shows the video";
    EXPECT_EQ(rewards, 0) << "nothing is paid before the host answers";
    // Delivers the queued answers; up to here the request is open and the mask is up.
    Frame();
    EXPECT_EQ(rewards, GetParam().rewards);
    EXPECT_FALSE(bridge.maskShown());
    if (rewards == 1) {
        // A late repeat of the host's message pays nothing more.
        bridge.QXADCallBack("Reward");
        EXPECT_EQ(rewards, 1);
    }
}

// Either success text pays alone. With "Both", the first answer pays and uses up the callback, so
// the second adds nothing and the total is 1. Error texts pay nothing but still lower the mask.
INSTANTIATE_TEST_SUITE_P(HostAnswers, RewardedVideo,
                         ::testing::Values(VideoCase{"Reward", {"Reward"}, 1},
                                           VideoCase{"Complete", {"veideoCes$VideoComplete"}, 1},
                                           VideoCase{
                                               "Both", {"Reward", "veideoCes$VideoComplete"}, 1},
                                           VideoCase{"Error", {"errMsg"}, 0},
                                           VideoCase{"ErrorThenNothing", {"errMsg", "closed"}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostBridgeCalls, TestModeGrantsAtOnceButOnlyForExactlyTrue) {
    OrvelCallAndroid& bridge = MakeBridge();
    int rewards = 0;
    // The comparison is case-sensitive: "True" leaves test mode off.
    bridge.GameCesbool("True");
    EXPECT_FALSE(bridge.GameWuDi);
    bridge.GameCesbool("true");
    ASSERT_TRUE(bridge.GameWuDi);
    bridge.ShowRewardVideoAd([&] { ++rewards; });
    // Checked without running a frame: the reward comes inside the call, and the host is not asked
    // for a video.
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(bridge.maskShown());
    EXPECT_EQ(
        std::count(ScriptedHost::calls.begin(), ScriptedHost::calls.end(), "ShowRewardVideoAd"), 0);
}

// Covers the side where test mode is off: the key is pressed with a request open, and neither the
// reward nor the mask may change.
TEST_F(HostBridgeCalls, TheLKeyStandsInForAFinishedVideoOnlyInTestMode) {
    OrvelCallAndroid& bridge = MakeBridge();
    ScriptedHost::videoAnswers = {};  // the host never answers
    int rewards = 0;
    bridge.ShowRewardVideoAd([&] { ++rewards; });
    Input::UseSource<ScriptedInputSource>().PressKey(KeyCode::L);
    Frames(3);
    EXPECT_EQ(rewards, 0) << "a keyboard must not pay for a video nobody watched";
    EXPECT_TRUE(bridge.maskShown());
}

// One host message and the full state expected after it. Each row also lists the values the
// message must leave alone, so a callback that touches the wrong field fails.
struct CallbackCase {
    const char* method;
    const char* argument;
    int age;
    float adRate;
    bool exitShown;
};

class HostCallback : public PublisherTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(HostCallback, IsReadAsTheHostMeantIt) {
    OrvelCallAndroid& bridge = MakeBridge();
    // A known starting rate, so 0.32 in a row means that the message did not change it.
    OrvelCallAndroid::adkailv = 0.32f;
    HostBridge::Post(kBridge, GetParam().method, GetParam().argument);
    HostBridge::DeliverPending();
    EXPECT_EQ(bridge._age, GetParam().age);
    EXPECT_FLOAT_EQ(OrvelCallAndroid::adkailv, GetParam().adRate);
    EXPECT_EQ(bridge.ExitGame->activeSelf(), GetParam().exitShown);
}

// Ages 8, 12 and 16 become indices 0, 1 and 2, and an unlisted age such as 18 falls back to 0. A
// rate that is not a number becomes 0 and does not keep the old 0.32.
INSTANTIATE_TEST_SUITE_P(Messages, HostCallback,
                         ::testing::Values(CallbackCase{"age", "8", 0, 0.32f, false},
                                           CallbackCase{"age", "12", 1, 0.32f, false},
                                           CallbackCase{"age", "16", 2, 0.32f, false},
                                           CallbackCase{"age", "18", 0, 0.32f, false},
                                           CallbackCase{"SetAd", "0.5", 0, 0.5f, false},
                                           CallbackCase{"SetAd", "abc", 0, 0.0f, false},
                                           CallbackCase{"exitGameMode", "sdkExit", 0, 0.32f, false},
                                           CallbackCase{"exitGameMode", "", 0, 0.32f, true}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique. "SetAd" with "0.5" becomes
                             // "SetAd_0_5", and an empty argument leaves "exitGameMode_".
                             std::string name =
                                 std::string(info.param.method) + "_" + info.param.argument;
                             // The cast matters: isalnum is undefined for negative values, which a
                             // plain char can hold.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(HostBridgeCalls, TheTipStaysTwoSecondsUnlessTheMaskStopsItsTimer) {
    OrvelCallAndroid& bridge = MakeBridge();
    bridge.SetTip(true, "hello");
    EXPECT_TRUE(bridge._msgTip->activeSelf());
    Seconds(1.0f);
    EXPECT_TRUE(bridge._msgTip->activeSelf());
    // 1.0 s and 1.1 s make 2.1 s, just past the tip's 2 s.
    Seconds(1.1f);
    EXPECT_FALSE(bridge._msgTip->activeSelf());

    bridge.SetTip(true, "again");
    Seconds(1.0f);
    // Lowering the mask also stops the tip's running timer. One second had passed, and five more
    // do not hide the tip.
    bridge.SetMesk(false);
    Seconds(5.0f);
    EXPECT_TRUE(bridge._msgTip->activeSelf()) << "stopped timer: the tip stays";
}

TEST_F(HostBridgeCalls, TheBackKeyAsksTheHostToExit) {
    MakeBridge();
    Input::UseSource<ScriptedInputSource>().PressKey(KeyCode::Escape);
    Frames(3);
    // Searched for rather than compared as a whole list, since creating the bridge already
    // recorded "orvelGetMsg".
    EXPECT_NE(std::find(ScriptedHost::calls.begin(), ScriptedHost::calls.end(), "exitGame"),
              ScriptedHost::calls.end());
}

}  // namespace
}  // namespace lk::publishertest
