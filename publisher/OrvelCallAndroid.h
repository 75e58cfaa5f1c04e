#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Listeners.h"
#include "platform/core/Ref.h"
#include "platform/host/HostMethodTable.h"
#include "platform/host/HostObject.h"
#include "platform/host/IHostMessageReceiver.h"

namespace lk {

class GameObject;
class Text;

// The one component that talks to the phone's host application: it calls the host's bridge
// class by method name and takes the host's answers as callbacks (delivered between frames).
// It owns the ad mask and the message tip, reacts to the back key, and keeps the pending reward
// of a rewarded video until the host reports how the video ended.
class OrvelCallAndroid : public Behaviour<OrvelCallAndroid>, public IHostMessageReceiver {
  public:
    static constexpr std::string_view kErrorPrefix = "报错了：";

    static inline Ref<OrvelCallAndroid> Instance;
    // Every call to the host, by method name (for the tools that report a run).
    static inline Listeners<std::string_view> onHostCall;
    // Set by the host's "SetAd"; kept for the host, the game does not use it.
    static inline float adkailv = 0.32f;

    Ref<GameObject> ExitGame;  // the game's own exit confirmation panel
    Ref<GameObject> _adTip;    // full-screen mask while an ad shows
    Ref<GameObject> _msgTip;   // a short message; its label is among its children
    // Test mode: a rewarded video is granted at once. True until the bridge is created.
    bool GameWuDi = true;
    std::string AndroidPaht;  // the host's bridge class (a setting)
    int _age = 0;             // age-rating index 0..2
    std::string PrevacyStr;
    std::string PriveacyStr;  // the health advisory text
    std::string UseClausesStr;
    std::string PrivacyPolicyStr;
    HostObject androidJavaObject;
    std::function<void()> RewardVideoCall;
    float max_time = 2.0f;
    float t_time = 0.0f;
    bool isStart = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Calls to the host; a failure is logged and nothing else happens.
    void getQXSDKMsg();
    void InitQXSDK();
    void SDKExitGame();
    void showInterstitialAd();
    void ShowRewardVideoAd(std::function<void()> call);

    // Callbacks from the host.
    void SendShiyong(const std::string& ones);
    void SendYinshi(const std::string& ones);
    void GameCesbool(const std::string& str);
    void ReceivePrivacyTitle(const std::string& text);
    void ReceivePrivacyContent(const std::string& text);
    void ReceiveUseClauses(const std::string& text);
    void ReceivePrivacyPolicy(const std::string& text);
    void age(const std::string& msg);
    void exitGameMode(const std::string& msg);
    void SetAd(const std::string& msg);
    void QXADCallBack(const std::string& msg);

    void SetMesk(bool boo);
    void SetTip(bool boo, const std::string& msg);
    void quit();
    void starInit();

    bool OnHostMessage(std::string_view method, const std::string& argument) override;
    // The ad mask is up.
    bool maskShown() const;

    static void ResetStatics();

  private:
    // Calls a host method, guarded.
    bool CallHost(std::string_view method);

    static const HostMethodTable<OrvelCallAndroid> kHostMethods;
};

}  // namespace lk
