#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostClassRegistry.h"
#include "platform/host/HostInstance.h"
#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "publisher/EventCenter.h"
#include "publisher/HeaiUI.h"
#include "publisher/OrvelCallAndroid.h"
#include "publisher/StandInVideo.h"
#include "publisher/TimeManager.h"
#include "publisher/UtlisManager.h"
#include "scenes/SceneServices.h"
#include "services/LanguageManager.h"
#include "services/TextPopup.h"
#include "tests/platform/EngineFixture.h"

namespace lk::publishertest {

constexpr const char* kHostClass = "com.lanekeep.test.Host";
constexpr const char* kBridge = "OrvelCallAndroid";

// A host that writes down every call and answers what the test tells it to.
class ScriptedHost : public HostInstance {
  public:
    static inline std::vector<std::string> calls;
    // Each call of "ShowRewardVideoAd" answers with these QXADCallBack texts.
    static inline std::vector<std::string> videoAnswers{"Reward"};
    static inline bool videoFails = false;

    ScriptedHost() {
        for (const char* method : {"orvelGetMsg", "InitQXSDK", "exitGame", "showInterstitialAd"}) {
            Define(method, [method] {
                calls.emplace_back(method);
                return HostResult::Value();
            });
        }
        Define("ShowRewardVideoAd", [] {
            calls.emplace_back("ShowRewardVideoAd");
            if (videoFails) return HostResult::Error("no video");
            for (const std::string& answer : videoAnswers)
                HostBridge::Post(kBridge, "QXADCallBack", answer);
            return HostResult::Value();
        });
    }
};

// A fresh engine with a host bridge on a host class the test controls, the wall clock fixed at
// a moment the test picks (China's zone, UTC+8), an empty store and the popup service.
class PublisherTest : public EngineTest {
  protected:
    static constexpr std::int32_t kZone = 8 * 3600;

    void SetUp() override {
        EngineTest::SetUp();
        Debug::SetEchoToStderr(false);
        Debug::ClearRecent();
        ResetStatics();
        ScriptedHost::calls.clear();
        ScriptedHost::videoAnswers = {"Reward"};
        ScriptedHost::videoFails = false;
        HostClassRegistry::Register(kHostClass, [] { return std::make_unique<ScriptedHost>(); });
        clock_ = std::make_shared<FixedClock>(0, kZone);
        Clock::SetCurrent(clock_);
        PlayerPrefs::UseMemoryStore();
        LanguageManager::_instance();
        sceneservices::BuildPopups();
        TextPopup::onShown.Add(
            [this](std::string_view id, std::string_view) { popups_.emplace_back(id); });
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetStatics();
        Debug::SetEchoToStderr(true);
    }

    static void ResetStatics() {
        OrvelCallAndroid::ResetStatics();
        HeaiUI::ResetStatics();
        TimeManager::ResetStatics();
        UtlisManager::ResetStatics();
        EventCenter::ResetStatics();
        StandInVideo::Reset();
        TextPopup::ResetStatics();
        TextPopup::onShown.Clear();
        LanguageManager::ResetStatics();
        HostClassRegistry::Reset();
        HostBridge::Reset();
        Clock::Reset();
        Time::Reset();
    }

    // The bridge as the scene makes it: fields set before it wakes.
    OrvelCallAndroid& MakeBridge(const char* hostClass = kHostClass) {
        GameObject& object = GameObject::Create(kBridge);
        object.SetActive(false);
        auto& bridge = object.AddComponent<OrvelCallAndroid>();
        bridge.AndroidPaht = hostClass;
        bridge._adTip = GameObject::Create("AdMask", &object.transform());
        bridge._adTip->SetActive(false);
        bridge.ExitGame = GameObject::Create("ExitPanel", &object.transform());
        bridge.ExitGame->SetActive(false);
        bridge._msgTip = GameObject::Create("Tip", &object.transform());
        bridge._msgTip->SetActive(false);
        object.SetActive(true);
        return bridge;
    }

    // One frame and the host's answers delivered after it, as the drivers do.
    void Frame() {
        Frames(1);
        HostBridge::DeliverPending();
    }

    // Local date-time in the test's zone, as a time stamp.
    static std::int64_t Local(int y, int mo, int d, int h, int mi, int s) {
        return TimeManager::GetTimeStamp(DateTime{y, mo, d, h, mi, s});
    }
    void SetNow(std::int64_t stamp) { clock_->SetUtcSeconds(stamp); }
    std::int64_t Now() const { return clock_->NowUtcSeconds(); }

    std::shared_ptr<FixedClock> clock_;
    std::vector<std::string> popups_;
};

}  // namespace lk::publishertest
