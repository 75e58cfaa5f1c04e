/*
 * Runs the menu's compliance sequence and answers its buttons. Start fills the labels from what
 * the bridge holds, starts the JianKantx routine and wires the buttons. The routine shows the
 * advisory for a while, then hands over to Onint, which either opens the consent panel or asks the
 * bridge to start its services; agreeing on the panel ends in the same InitQXSDK call. consentBool
 * links the tick box to the agree button, and ShowTick must run after a change to it.
 */
#include "publisher/HeaiUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "publisher/OrvelCallAndroid.h"

namespace lk {

namespace {

// An unset reference is skipped, so a scene without one of the panels still runs the rest of the
// sequence.
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

std::string HeaiUI::BuiltInAdvisory(std::string_view serviceNumber) {
    return "健康游戏忠告\n"
           "抵制不良游戏，拒绝盗版游戏。\n"
           "注意自我保护，谨防受骗上当。\n"
           "适度游戏益脑，沉迷游戏伤身。\n"
           "合理安排时间，享受健康生活。\n"
           "\n"
           "客服联系方式：QQ：" +
           std::string(serviceNumber);
}

void HeaiUI::Awake() {
    instance.Reset(this);
}

void HeaiUI::OnDestroy() {
    // Clears the slot only if it still points here: when another menu's Awake has already taken
    // it, that newer entry must survive this one's destruction.
    if (instance.get() == this) instance.Reset();
}

void HeaiUI::Start() {
    OrvelCallAndroid* bridge = OrvelCallAndroid::Instance.get();
    // In test mode this overwrites any text the host sent, and it also ends the wait in JianKantx,
    // which polls for a non-empty PriveacyStr.
    if (bridge && bridge->GameWuDi) bridge->PriveacyStr = BuiltInAdvisory(serviceNumber);
    // The host sends its documents once, when the bridge starts; a later visit of the menu
    // shows what the bridge kept of them.
    if (bridge && ShiYongTx && ShiYongTx->text.empty()) ShiYongTx->text = bridge->UseClausesStr;
    if (bridge && YinShiTx && YinShiTx->text.empty()) YinShiTx->text = bridge->PrivacyPolicyStr;
    StartRoutine(JianKantx());
    const Ref<HeaiUI> self(this);
    for (std::size_t i = 0; i < ExitBtnList.size(); ++i) {
        if (!ExitBtnList[i]) continue;
        // The handler keeps the button's list position, so the order of the list decides what each
        // button does. The Ref is tested at click time, not when the handler is added.
        ExitBtnList[i]->onClick.AddListener([self, i] {
            if (self) self->ExitBtnListInfo(static_cast<int>(i));
        });
    }
    for (std::size_t i = 0; i < PrivacyBtn.size(); ++i) {
        if (!PrivacyBtn[i]) continue;
        PrivacyBtn[i]->onClick.AddListener([self, i] {
            if (self) self->PrivacyBtnInfo(static_cast<int>(i));
        });
    }
    if (ExitTiaoBtn) {
        ExitTiaoBtn->onClick.AddListener([self] {
            if (self) self->ExitTiaoBtnInfo();
        });
    }
}

Routine HeaiUI::JianKantx() {
    // Without the host's text the advisory waits; the consent step never comes before it.
    while (!OrvelCallAndroid::Instance || OrvelCallAndroid::Instance->PriveacyStr.empty())
        co_await WaitForSeconds(kTextPollSeconds);
    // This reference is used only before the next co_await; after a suspension the bridge would
    // have to be looked up and tested again.
    const OrvelCallAndroid& bridge = *OrvelCallAndroid::Instance;
    if (JianKangTx) JianKangTx->text = bridge.PriveacyStr;
    // Keeps the index inside the three icons: 2 stays 2, while 3 or -1 falls back to 0.
    const int age = bridge._age >= 0 && bridge._age < 3 ? bridge._age : 0;
    if (AgeIm) AgeIm->sprite = AgeSpr[static_cast<std::size_t>(age)];
    co_await WaitForSeconds(kAdvisorySeconds);
    Show(JianKangGa, false);
    Onint();
}

// A missing key counts as "0", which opens the consent panel. Other stored values, such as the "1"
// written on agreeing, skip the panel and go straight to the host's services.
void HeaiUI::Onint() {
    Tolvendrikpriva =
        PlayerPrefs::HasKey(kConsentKey) ? PlayerPrefs::GetString(kConsentKey) : std::string("0");
    if (Tolvendrikpriva == "0") {
        InitPrivacyVoid();
    } else if (OrvelCallAndroid::Instance) {
        OrvelCallAndroid::Instance->InitQXSDK();
    }
}

void HeaiUI::InitPrivacyVoid() {
    Show(Privacy, true);
    Show(ExitGameGa, false);
    // Reset before ShowTick, which reads it: each opening of the panel starts unticked with the
    // agree button disabled.
    consentBool = false;
    ShowTick();
    Show(TiaoKuangGa, false);
}

void HeaiUI::ShowTick() {
    if (ConsentTriImage) ConsentTriImage->sprite = ConsemTriSprite[consentBool ? 0 : 1];
    Show(ConsentGaNO, !consentBool);
    // Agreeing is possible only while the box is ticked. The size test allows for a list with
    // fewer than five buttons.
    if (PrivacyBtn.size() > 4 && PrivacyBtn[4]) PrivacyBtn[4]->interactable = consentBool;
}

void HeaiUI::PrivacyBtnInfo(int numid) {
    switch (numid) {
        case 0:
            consentBool = !consentBool;
            ShowTick();
            break;
        case 1:
            BtnShiyong();
            break;
        case 2:
            BtnYinShi();
            break;
        case 3:
            if (OrvelCallAndroid::Instance) OrvelCallAndroid::Instance->SDKExitGame();
            break;
        case 4:
            // Consent is stored before the services start, so a later Onint reads "1" and does not
            // ask again.
            Show(Privacy, false);
            Tolvendrikpriva = "1";
            PlayerPrefs::SetString(kConsentKey, "1");
            if (OrvelCallAndroid::Instance) OrvelCallAndroid::Instance->InitQXSDK();
            break;
        default:
            break;
    }
}

// The index must be 0 or 1, as it goes into a two-element array unchecked. A block 800 high gives
// content 900 high with the margin of 100; a missing block counts as height 0 and leaves just the
// margin.
void HeaiUI::FitContent(int index) {
    if (!TiaoKuanContent) return;
    const Ref<GameObject>& block = TiaoKuangTxGa[static_cast<std::size_t>(index)];
    const RectTransform* rect = block ? block->rectTransform() : nullptr;
    const float height = rect ? rect->sizeDelta.y : 0.0f;
    TiaoKuanContent->anchoredPosition = {0.0f, 0.0f};
    TiaoKuanContent->sizeDelta = {0.0f, height + kContentMargin};
}

void HeaiUI::ShowDocument(int index, const char* title) {
    Show(TiaoKuangGa, true);
    if (txtiaokuan) txtiaokuan->text = title;
    Show(TiaoKuangTxGa[0], index == 0);
    Show(TiaoKuangTxGa[1], index == 1);
    // This first fit uses the block's size as it stands now, which may still be that of the text
    // before layout.
    FitContent(index);
    // Once more after the text has been laid out.
    const Ref<HeaiUI> self(this);
    Invoke(
        [self, index] {
            if (self) self->FitContent(index);
        },
        kLayoutSeconds);
}

void HeaiUI::BtnShiyong() {
    ShowDocument(0, "使用条款");
}

void HeaiUI::BtnYinShi() {
    ShowDocument(1, "隐私政策");
}

void HeaiUI::ExitTiaoBtnInfo() {
    Show(TiaoKuangGa, false);
}

void HeaiUI::ExitBtnListInfo(int numid) {
    if (numid == 0) {
        if (OrvelCallAndroid::Instance) OrvelCallAndroid::Instance->quit();
    } else if (numid == 1) {
        Show(ExitGameGa, false);
    }
}

// Changes the label only. The bridge's UseClausesStr is set by a separate callback, and that copy
// is what Start uses to fill an empty label.
void HeaiUI::SendShiYong(const std::string& str) {
    Debug::Log("SDK:" + str);
    if (ShiYongTx) ShiYongTx->text = str;
}

void HeaiUI::SendYinShi(const std::string& str) {
    Debug::Log("SDK:" + str);
    if (YinShiTx) YinShiTx->text = str;
}

}  // namespace lk
