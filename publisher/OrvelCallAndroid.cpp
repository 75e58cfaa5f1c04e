/*
 * Carries calls to the host and its answers back into the game. Outgoing calls pass through
 * CallHost, which reports and logs them; incoming messages enter at OnHostMessage and are routed
 * by name through kHostMethods to a member function. Document texts are either kept in fields for
 * the menu to read or pushed to the live HeaiUI. For ads, the mask goes up before the call and
 * comes down on the host's answer or on a failed call. Update runs the tip's timer and watches the
 * keys.
 */
#include "publisher/OrvelCallAndroid.h"

#include <charconv>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/math/DecimalText.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "publisher/HeaiUI.h"

namespace lk {

namespace {

constexpr std::string_view kReward = "Reward";
constexpr std::string_view kVideoComplete = "veideoCes$VideoComplete";

// A decimal number as the host writes it; anything else is 0.
float ParseRate(const std::string& text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = DecimalText::Parse(text.data(), end, value);
    // The whole text must be consumed: "0.32" gives 0.32, but "0.32x" gives 0 instead of its
    // numeric start.
    return ec == std::errc() && ptr == end ? value : 0.0f;
}

}  // namespace

// OnHostMessage dispatches solely through this table, so a new callback needs an entry here. The
// strings are what the host sends and must keep their exact spelling, even where it differs from
// similar names in HeaiUI.
const HostMethodTable<OrvelCallAndroid> OrvelCallAndroid::kHostMethods{
    {"SendShiyong", &OrvelCallAndroid::SendShiyong},
    {"SendYinshi", &OrvelCallAndroid::SendYinshi},
    {"GameCesbool", &OrvelCallAndroid::GameCesbool},
    {"ReceivePrivacyTitle", &OrvelCallAndroid::ReceivePrivacyTitle},
    {"ReceivePrivacyContent", &OrvelCallAndroid::ReceivePrivacyContent},
    {"ReceiveUseClauses", &OrvelCallAndroid::ReceiveUseClauses},
    {"ReceivePrivacyPolicy", &OrvelCallAndroid::ReceivePrivacyPolicy},
    {"age", &OrvelCallAndroid::age},
    {"exitGameMode", &OrvelCallAndroid::exitGameMode},
    {"SetAd", &OrvelCallAndroid::SetAd},
    {"QXADCallBack", &OrvelCallAndroid::QXADCallBack},
};

void OrvelCallAndroid::Awake() {
    GameWuDi = false;
    // A second bridge, for example from loading its scene again, removes itself here. Returning
    // before starInit keeps it from creating another host object or requesting the texts twice.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance.Reset(this);
    DontDestroyOnLoad(gameObject());
    // Must come before getQXSDKMsg, which calls through the host object created here.
    starInit();
    getQXSDKMsg();
}

void OrvelCallAndroid::OnDestroy() {
    // A duplicate destroyed in Awake also passes through here; the test keeps it from clearing the
    // surviving bridge's slot.
    if (Instance.get() == this) Instance.Reset();
}

void OrvelCallAndroid::starInit() {
    Debug::Log("OrvelCes1");
    androidJavaObject = HostObject::Create(AndroidPaht);
    Debug::Log("OrvelCes2");
    if (!androidJavaObject) Debug::Log("Orvel:asdasd");
    Debug::Log("OrvelCes3");
}

bool OrvelCallAndroid::CallHost(std::string_view method) {
    // Listeners are told before the call is made, so a call that then fails is reported to them
    // too.
    onHostCall.Notify(method);
    const HostResult result = androidJavaObject.Call(method);
    if (!result) Debug::LogError(std::string(kErrorPrefix) + result.error);
    return result.ok;
}

void OrvelCallAndroid::getQXSDKMsg() {
    if (!androidJavaObject) Debug::LogError("Orvel：" + AndroidPaht);
    CallHost("orvelGetMsg");
}

void OrvelCallAndroid::InitQXSDK() {
    CallHost("InitQXSDK");
}

void OrvelCallAndroid::SDKExitGame() {
    CallHost("exitGame");
}

void OrvelCallAndroid::showInterstitialAd() {
    SetMesk(true);
    // No answer comes for a call that failed: the mask must not stay over the game.
    if (!CallHost("showInterstitialAd")) SetMesk(false);
}

void OrvelCallAndroid::ShowRewardVideoAd(std::function<void()> call) {
    // A reward still pending from an earlier request is dropped here, so it cannot be paid by the
    // new video.
    RewardVideoCall = nullptr;
    SetMesk(true);
    // Test mode pays within this call, without asking the host, and leaves nothing pending.
    if (GameWuDi) {
        SetMesk(false);
        if (call) call();
        return;
    }
    RewardVideoCall = std::move(call);
    // No answer comes for a call that failed: nothing stays pending and the mask comes down.
    if (!CallHost("ShowRewardVideoAd")) {
        RewardVideoCall = nullptr;
        SetMesk(false);
    }
}

void OrvelCallAndroid::SendShiyong(const std::string& ones) {
    // The text goes straight to the menu's label and is not kept, so it is lost when no menu is
    // alive. ReceiveUseClauses is the callback that stores its text.
    if (!HeaiUI::instance) {
        Debug::LogError(std::string(kErrorPrefix) + "no compliance screen for the terms of use");
        return;
    }
    HeaiUI::instance->SendShiYong(ones);
}

void OrvelCallAndroid::SendYinshi(const std::string& ones) {
    if (!HeaiUI::instance) {
        Debug::LogError(std::string(kErrorPrefix) + "no compliance screen for the privacy policy");
        return;
    }
    HeaiUI::instance->SendYinShi(ones);
}

void OrvelCallAndroid::GameCesbool(const std::string& str) {
    // Only the exact text "true" turns test mode on; "True", "1" or an empty text turns it off.
    GameWuDi = str == "true";
}

void OrvelCallAndroid::ReceivePrivacyTitle(const std::string& text) {
    PrevacyStr = text;
}

void OrvelCallAndroid::ReceivePrivacyContent(const std::string& text) {
    PriveacyStr = text;
}

void OrvelCallAndroid::ReceiveUseClauses(const std::string& text) {
    UseClausesStr = text;
}

void OrvelCallAndroid::ReceivePrivacyPolicy(const std::string& text) {
    PrivacyPolicyStr = text;
}

void OrvelCallAndroid::age(const std::string& msg) {
    // Gives the index HeaiUI uses for its icons: "12" becomes 1, "16" becomes 2, and "8" or any
    // unknown text becomes 0.
    _age = msg == "12" ? 1 : (msg == "16" ? 2 : 0);
}

void OrvelCallAndroid::exitGameMode(const std::string& msg) {
    // With "sdkExit" the game shows nothing of its own; any other answer opens the game's exit
    // panel.
    if (msg == "sdkExit") return;
    if (ExitGame) ExitGame->SetActive(true);
}

void OrvelCallAndroid::SetAd(const std::string& msg) {
    adkailv = ParseRate(msg);
}

void OrvelCallAndroid::QXADCallBack(const std::string& msg) {
    // The mask comes down for any answer, also one that pays nothing.
    SetMesk(false);
    if (msg == kReward || msg == kVideoComplete) {
        // One video pays once, however many completion messages its host sends: the pending
        // reward is taken before it runs.
        std::function<void()> reward = std::exchange(RewardVideoCall, nullptr);
        // The member is already empty at this point, so a reward that starts another video can
        // store a new callback without it being wiped afterwards.
        if (reward) reward();
    }
    Debug::Log("广告的回调：" + msg);
}

void OrvelCallAndroid::SetMesk(bool boo) {
    isStart = false;
    Debug::Log(gameObject().name);
    if (_adTip) _adTip->SetActive(boo);
}

void OrvelCallAndroid::SetTip(bool boo, const std::string& msg) {
    // Restarts the countdown, so a new message shown over an old one gets its full time.
    t_time = 0.0f;
    isStart = true;
    if (!_msgTip) return;
    _msgTip->SetActive(boo);
    if (Text* label = _msgTip->GetComponentInChildren<Text>(true)) label->text = msg;
}

void OrvelCallAndroid::quit() {
    // Leaving by the engine's own way lets the open scene close, so the menu still saves.
    Application::Quit();
}

void OrvelCallAndroid::Update() {
    // The keyboard stand-in for a finished video exists for testing only: on a desktop it would
    // pay rewards for videos nobody watched.
    if (GameWuDi && Input::GetKeyDown(KeyCode::L)) QXADCallBack(std::string(kReward));
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Debug::Log("退出游戏");
        SDKExitGame();
    }
    if (isStart) {
        // The time is tested before it is advanced. With a max_time of 2 and frames of 0.5 s, four
        // frames bring t_time to 2.0 and the fifth hides the tip.
        if (t_time >= max_time) {
            if (_msgTip) _msgTip->SetActive(false);
            isStart = false;
        } else {
            t_time += Time::deltaTime;
        }
    }
}

bool OrvelCallAndroid::OnHostMessage(std::string_view method, const std::string& argument) {
    return kHostMethods.Dispatch(*this, method, argument);
}

bool OrvelCallAndroid::maskShown() const {
    return _adTip && _adTip->activeSelf();
}

void OrvelCallAndroid::ResetStatics() {
    Instance.Reset();
    // Repeats the initial value from the header; the two must be changed together.
    adkailv = 0.32f;
    onHostCall.Clear();
}

}  // namespace lk
