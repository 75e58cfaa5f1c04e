/*
 * Drives the advisory, consent, document viewer and exit panel on a hand-built object tree and
 * checks what is shown, stored and asked of the host. SetUp makes the bridge first, because Build
 * takes the exit panel from it. Host texts come in through the bridge's message queue, player
 * choices through direct calls of the button methods, and time through running frames. Results are
 * read from active flags, sprites, texts, PlayerPrefs and the scripted host's call list. Stored
 * consent and test mode are set before Build, so that the screen finds them when it starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "meta/MainMenu.h"
#include "platform/core/Application.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "publisher/PublisherFixture.h"

namespace lk::publishertest {
namespace {

// The compliance screens with the controls the menu gives them, on a bridge to a host that
// sends its texts only when the test says so.
class ComplianceScreens : public PublisherTest {
  protected:
    // The base comes first: it resets the statics, empties the call list and registers the host
    // class that MakeBridge looks up.
    void SetUp() override {
        PublisherTest::SetUp();
        bridge_ = &MakeBridge();
    }

    // The root stays inactive until the fields are filled, so the component wakes with its
    // references in place. Call it after SetUp, as it dereferences bridge_.
    HeaiUI& Build() {
        GameObject& root = GameObject::CreateUI("Screens");
        root.SetActive(false);
        auto& ui = root.AddComponent<HeaiUI>();
        ui.serviceNumber = "123456";
        ui.JianKangGa = GameObject::CreateUI("Advisory", &root.transform());
        ui.JianKangTx = ui.JianKangGa->AddComponent<Text>();
        ui.AgeIm = GameObject::CreateUI("Age", &root.transform()).AddComponent<Image>();
        // The order matters: the bridge turns the age text into an index, so "16" becomes 2 and
        // picks "Age16".
        ui.AgeSpr = {"Age8", "Age12", "Age16"};
        ui.Privacy = GameObject::CreateUI("Consent", &root.transform());
        // Hidden from the start, so a visible consent panel in a test means that the screen opened
        // it.
        ui.Privacy->SetActive(false);
        ui.ConsentTriImage =
            GameObject::CreateUI("Tick", &ui.Privacy->transform()).AddComponent<Image>();
        // Index 0 is the ticked picture and index 1 the unticked one.
        ui.ConsemTriSprite = {"TickOn", "TickOff"};
        ui.ConsentGaNO = GameObject::CreateUI("NotTicked", &ui.Privacy->transform());
        // The tests use three of the five by index: 0 toggles the tick, 3 declines and 4 agrees.
        for (int i = 0; i < 5; ++i) {
            ui.PrivacyBtn.push_back(
                GameObject::CreateUI("Button" + std::to_string(i), &ui.Privacy->transform())
                    .AddComponent<Button>());
        }
        ui.TiaoKuangGa = GameObject::CreateUI("Viewer", &root.transform());
        ui.txtiaokuan =
            GameObject::CreateUI("Title", &ui.TiaoKuangGa->transform()).AddComponent<Text>();
        GameObject& content = GameObject::CreateUI("Content", &ui.TiaoKuangGa->transform());
        ui.TiaoKuanContent = *content.rectTransform();
        for (int i = 0; i < 2; ++i) {
            GameObject& block =
                GameObject::CreateUI("Block" + std::to_string(i), &content.transform());
            // The blocks get different heights, 800 and 900, so the viewer test can tell which one
            // the content was sized from.
            block.rectTransform()->sizeDelta = {0.0f, 800.0f + 100.0f * static_cast<float>(i)};
            ui.TiaoKuangTxGa[static_cast<std::size_t>(i)] = block;
        }
        // The panel belongs to the bridge's object and is shared: the bridge shows it on the
        // host's answer and the screen's buttons close it.
        ui.ExitGameGa = bridge_->ExitGame;
        root.SetActive(true);
        return ui;
    }

    static bool Interactable(const HeaiUI& ui, int button) {
        return ui.PrivacyBtn[static_cast<std::size_t>(button)]->interactable;
    }
    // Counts exact name matches since SetUp emptied the list.
    static int Calls(const std::string& method) {
        return static_cast<int>(
            std::count(ScriptedHost::calls.begin(), ScriptedHost::calls.end(), method));
    }
    // Post only queues the message; without DeliverPending the bridge would not have it when the
    // test checks the result.
    void HostSends(const std::string& method, const std::string& text) {
        HostBridge::Post(kBridge, method, text);
        HostBridge::DeliverPending();
    }

    OrvelCallAndroid* bridge_ = nullptr;
};

TEST_F(ComplianceScreens, FirstRunShowsTheAdvisoryThenAsksForConsent) {
    HeaiUI& ui = Build();
    // 3 s is longer than the 2 s stay, so an advisory still up proves that its timer does not run
    // before the text is there.
    Seconds(3.0f);
    EXPECT_TRUE(ui.JianKangGa->activeSelf()) << "the advisory waits for the host's text";
    EXPECT_FALSE(ui.Privacy->activeSelf());

    HostSends("ReceivePrivacyContent", "play well");
    HostSends("age", "16");
    Frames(2);
    EXPECT_EQ(ui.JianKangTx->text, "play well");
    EXPECT_EQ(ui.AgeIm->sprite, "Age16");
    Seconds(1.5f);
    EXPECT_TRUE(ui.JianKangGa->activeSelf()) << "the advisory stays 2 s";
    // 1.5 s and 0.6 s make 2.1 s, just past the 2 s stay.
    Seconds(0.6f);
    EXPECT_FALSE(ui.JianKangGa->activeSelf());
    ASSERT_TRUE(ui.Privacy->activeSelf());
    EXPECT_FALSE(Interactable(ui, 4)) << "agree waits for the tick";
    EXPECT_TRUE(ui.ConsentGaNO->activeSelf());
    EXPECT_EQ(ui.ConsentTriImage->sprite, "TickOff");

    ui.PrivacyBtnInfo(0);
    EXPECT_TRUE(Interactable(ui, 4));
    EXPECT_FALSE(ui.ConsentGaNO->activeSelf());
    EXPECT_EQ(ui.ConsentTriImage->sprite, "TickOn");
    // The same button again takes the tick back, and the agree button locks with it.
    ui.PrivacyBtnInfo(0);
    EXPECT_FALSE(Interactable(ui, 4));
    EXPECT_TRUE(ui.ConsentGaNO->activeSelf());

    EXPECT_EQ(Calls("InitQXSDK"), 0) << "no host services before consent";
    // The two presses before left the tick off, so a third is needed before agreeing.
    ui.PrivacyBtnInfo(0);
    ui.PrivacyBtnInfo(4);
    EXPECT_FALSE(ui.Privacy->activeSelf());
    // This is the value that the second-run test stores beforehand to skip the question.
    EXPECT_EQ(PlayerPrefs::GetString(HeaiUI::kConsentKey), "1");
    EXPECT_EQ(ui.Tolvendrikpriva, "1");
    EXPECT_EQ(Calls("InitQXSDK"), 1);
}

TEST_F(ComplianceScreens, ASecondRunStartsTheHostWithoutAsking) {
    PlayerPrefs::SetString(HeaiUI::kConsentKey, "1");
    HeaiUI& ui = Build();
    HostSends("ReceivePrivacyContent", "play well");
    // 2.2 s outlasts the advisory, the point at which a first run would open the consent panel.
    Seconds(2.2f);
    EXPECT_FALSE(ui.Privacy->activeSelf());
    EXPECT_EQ(Calls("InitQXSDK"), 1);
}

TEST_F(ComplianceScreens, DecliningAsksTheHostToEndTheGame) {
    HeaiUI& ui = Build();
    HostSends("ReceivePrivacyContent", "play well");
    Seconds(2.2f);
    // Declining goes out as a host call; the consent key must stay absent, not hold a "no", so the
    // next run asks again.
    ui.PrivacyBtnInfo(3);
    EXPECT_EQ(Calls("exitGame"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(HeaiUI::kConsentKey)) << "declining stores nothing";
}

TEST_F(ComplianceScreens, TestModeShowsTheBuiltInAdvisoryWithTheServiceNumber) {
    // Test mode replaces the host's text: no ReceivePrivacyContent is sent here, yet the advisory
    // fills within two frames.
    bridge_->GameCesbool("true");
    HeaiUI& ui = Build();
    Frames(2);
    EXPECT_EQ(ui.JianKangTx->text, HeaiUI::BuiltInAdvisory("123456"));
    EXPECT_NE(ui.JianKangTx->text.find("抵制不良游戏，拒绝盗版游戏。\n"), std::string::npos);
    // The service number given in Build must close the text, after an empty line.
    EXPECT_TRUE(
        ui.JianKangTx->text.ends_with("合理安排时间，享受健康生活。\n\n客服联系方式：QQ：123456"));
}

TEST_F(ComplianceScreens, TheViewerOpensEachDocumentAtTheTop) {
    HeaiUI& ui = Build();
    ui.BtnShiyong();
    EXPECT_TRUE(ui.TiaoKuangGa->activeSelf());
    EXPECT_EQ(ui.txtiaokuan->text, "使用条款");
    EXPECT_TRUE(ui.TiaoKuangTxGa[0]->activeSelf());
    EXPECT_FALSE(ui.TiaoKuangTxGa[1]->activeSelf());
    ui.TiaoKuanContent->anchoredPosition = {0.0f, 450.0f};  // the player scrolled down
    ui.BtnShiyong();
    // Position and size are read after a short run of frames, not straight after the call, which
    // leaves the viewer time to lay out the document.
    Seconds(0.2f);
    EXPECT_EQ(ui.TiaoKuanContent->anchoredPosition, (Vector2{0.0f, 0.0f}));
    // The content height is the shown block's height plus 100: 800 gives 900 here, and 900 gives
    // 1000 for the policy below.
    EXPECT_EQ(ui.TiaoKuanContent->sizeDelta, (Vector2{0.0f, 900.0f}));

    // From the menu's settings: the privacy policy.
    GameObject& menuObject = GameObject::Create("Menu");
    // Kept inactive so that the menu does not wake; only its button method is under test. The menu
    // is given no reference to this screen and must find it by itself.
    menuObject.SetActive(false);
    menuObject.AddComponent<MainMenu>().YinshiBtn(2);
    Seconds(0.2f);
    EXPECT_EQ(ui.txtiaokuan->text, "隐私政策");
    EXPECT_FALSE(ui.TiaoKuangTxGa[0]->activeSelf());
    EXPECT_TRUE(ui.TiaoKuangTxGa[1]->activeSelf());
    EXPECT_EQ(ui.TiaoKuanContent->sizeDelta, (Vector2{0.0f, 1000.0f}));
    ui.ExitTiaoBtnInfo();
    EXPECT_FALSE(ui.TiaoKuangGa->activeSelf());
}

TEST_F(ComplianceScreens, TheExitPanelShowsOnTheHostsAnswerAndItsButtonsQuitOrStay) {
    HeaiUI& ui = Build();
    // "sdkExit" leaves the game's own panel closed, while an empty answer opens it.
    HostSends("exitGameMode", "sdkExit");
    EXPECT_FALSE(ui.ExitGameGa->activeSelf());
    HostSends("exitGameMode", "");
    EXPECT_TRUE(ui.ExitGameGa->activeSelf());
    // Index 1 closes the panel and stays in the game; index 0 requests the quit.
    ui.ExitBtnListInfo(1);
    EXPECT_FALSE(ui.ExitGameGa->activeSelf());
    EXPECT_FALSE(Application::quitRequested());
    ui.ExitBtnListInfo(0);
    EXPECT_TRUE(Application::quitRequested());
    // The quit request is process-wide, so it is put back here rather than carried into later
    // tests.
    Application::Reset();
}

TEST_F(ComplianceScreens, TheHostsDocumentsReachTheViewer) {
    HeaiUI& ui = Build();
    // Build leaves both text fields unset, so they must be assigned before the host sends the
    // documents. Each one sits in the block that the viewer shows for that document.
    ui.ShiYongTx =
        GameObject::CreateUI("Terms", &ui.TiaoKuangTxGa[0]->transform()).AddComponent<Text>();
    ui.YinShiTx =
        GameObject::CreateUI("Policy", &ui.TiaoKuangTxGa[1]->transform()).AddComponent<Text>();
    HostSends("SendShiyong", "terms text");
    HostSends("SendYinshi", "policy text");
    EXPECT_EQ(ui.ShiYongTx->text, "terms text");
    EXPECT_EQ(ui.YinShiTx->text, "policy text");
    EXPECT_TRUE(Debug::RecentContains("SDK:terms text"));
}

}  // namespace
}  // namespace lk::publishertest
