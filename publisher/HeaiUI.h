#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

namespace lk {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

// The compliance screens of the menu: the health advisory with the age-rating icon, the consent
// to the privacy policy and terms of use (asked once, then stored), the scrolling viewer of the
// two documents and the game's exit confirmation. The host's services start only once consent
// is known. The sequence runs each time the menu scene starts.
class HeaiUI : public Behaviour<HeaiUI> {
  public:
    static constexpr std::string_view kConsentKey = "Tolvendrik_Priva";
    static constexpr float kAdvisorySeconds = 2.0f;
    static constexpr float kTextPollSeconds = 0.05f;
    static constexpr float kLayoutSeconds = 0.1f;
    static constexpr float kContentMargin = 100.0f;

    static inline Ref<HeaiUI> instance;
    static HeaiUI* _instance() { return instance.get(); }

    Ref<GameObject> Privacy;
    Ref<Image> ConsentTriImage;
    std::array<std::string, 2> ConsemTriSprite;  // [0] ticked, [1] not ticked
    Ref<GameObject> ConsentGaNO;
    bool consentBool = false;
    // [0] tick box, [1] terms of use, [2] privacy policy, [3] decline, [4] agree
    std::vector<Ref<Button>> PrivacyBtn;
    Ref<Text> txtiaokuan;
    Ref<GameObject> TiaoKuangGa;
    std::array<Ref<GameObject>, 2> TiaoKuangTxGa;  // [0] terms block, [1] privacy block
    Ref<RectTransform> TiaoKuanContent;
    Ref<Button> ExitTiaoBtn;
    Ref<GameObject> ExitGameGa;
    std::vector<Ref<Button>> ExitBtnList;  // [0] quit, [1] stay
    std::string Tolvendrikpriva;
    Ref<GameObject> JianKangGa;
    Ref<Text> JianKangTx;
    Ref<Image> AgeIm;
    std::array<std::string, 3> AgeSpr;  // the icons for "8", "12" and "16"
    Ref<Text> ShiYongTx;
    Ref<Text> YinShiTx;
    std::string serviceNumber;  // the customer-service number of the built-in advisory

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SendShiYong(const std::string& str);
    void SendYinShi(const std::string& str);
    void PrivacyBtnInfo(int numid);
    void ExitBtnListInfo(int numid);
    void ExitTiaoBtnInfo();
    void BtnShiyong();
    void BtnYinShi();
    Routine JianKantx();
    void Onint();
    void InitPrivacyVoid();

    // The advisory the game shows when the host is in test mode.
    static std::string BuiltInAdvisory(std::string_view serviceNumber);

    static void ResetStatics() { instance.Reset(); }

  private:
    void ShowTick();
    // The viewer's content fitted to document block `index` and scrolled to the top.
    void FitContent(int index);
    void ShowDocument(int index, const char* title);
};

}  // namespace lk
