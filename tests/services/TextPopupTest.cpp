/*
 * Exercises the text popups and the object pool behind them: id lookup, fading, reuse, drawing
 * order and the rule of one service. The fixture builds a canvas and a service; most tests then
 * show popups, move time on with Seconds, and read alpha, label and pool size back. Fading goes on
 * while game time stands still, but the return to the pool counts game time, so the two are
 * checked apart. The last test works on a pool of its own, without the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/LanguageManager.h"
#include "services/ObjectTool.h"
#include "services/PopupTemplate.h"
#include "services/TextPopup.h"

namespace lk {
namespace {

// The popup service on its own persistent object, with the shipped Chinese table whatever the
// locale of the machine running the test.
class TextPopupTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Time::Reset();
        // The statics are cleared before the service is added below, because a TextPopup that
        // finds an earlier instance destroys itself.
        TextPopup::ResetStatics();
        ObjectTool::ResetStatics();
        LanguageManager::ResetStatics();
        LanguageChoice::commandLine = Language::Zh;
        GameObject& canvasObject = GameObject::CreateUI("PopupCanvas");
        canvasObject.AddComponent<Canvas>();
        canvas_ = canvasObject.rectTransform();
        GameObject& service = GameObject::Create("PopupService");
        popups_ = &service.AddComponent<TextPopup>();
        popups_->popupTextObject = &MakePopupTemplate(engine());
        popups_->canvasObj = canvas_;
    }
    // Time and the language choice are static, so they are put back here or they would carry over
    // into later tests in the same process.
    void TearDown() override {
        EngineTest::TearDown();
        Time::Reset();
        LanguageManager::ResetStatics();
        LanguageChoice::commandLine.reset();
    }

    // Returns the canvas's last child, which relies on GeneratePopup placing the popup it shows
    // after its siblings, also when that popup comes from the pool.
    GameObject& Show(std::string_view text, bool ison) {
        popups_->GeneratePopup(text, ison);
        return canvas_->GetChild(canvas_->childCount() - 1).gameObject();
    }
    static float Alpha(const GameObject& popup) { return popup.GetComponent<CanvasGroup>()->alpha; }
    static std::string Label(const GameObject& popup) {
        return popup.GetComponentInChildren<Text>()->text;
    }
    // Counts the popups waiting for reuse; one that is still active is not among them, even when
    // it has faded out.
    static std::size_t Idle() {
        return ObjectTool::_instance().InstanGame("TextPopup").pools.size();
    }

    RectTransform* canvas_ = nullptr;
    TextPopup* popups_ = nullptr;
};

TEST_F(TextPopupTest, TextIdsAreLookedUpOnlyWhenAsked) {
    const std::string tableText = "金币不足，布置一段绳索需要100金币。";  // id 79 of textZh
    const struct {
        const char* text;
        bool ison;
        std::string shown;
    } cases[] = {
        {"79", false, tableText},
        {"79", true, "79"},
        {"Not enough gold", false, "Not enough gold"},
        {"Not enough gold", true, "Not enough gold"},
    };
    // With ison false an id such as 79 is replaced by its table text, and text that is no id
    // passes through unchanged. With ison true even "79" is shown literally.
    for (const auto& c : cases) {
        EXPECT_EQ(Label(Show(c.text, c.ison)), c.shown) << c.text << " " << c.ison;
    }
}

TEST_F(TextPopupTest, PopupsOneSecondApartOverlapAndEachFadesThreeSecondsAfterItsStart) {
    GameObject& first = Show("66", false);
    Seconds(1.0f);
    GameObject& second = Show("67", false);
    ASSERT_NE(&first, &second);
    for (const GameObject* popup : {&first, &second}) {
        EXPECT_EQ(popup->rectTransform()->anchoredPosition, (Vector2{0.0f, 300.0f}));
        EXPECT_EQ(popup->transform().parent(), canvas_);
    }
    Seconds(2.5f);  // 3.5 s after the first, 2.5 s after the second
    EXPECT_FLOAT_EQ(Alpha(first), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(second), 1.0f);
    EXPECT_EQ(first.transform().localScale(), Vector3::one());
    // Now 4.5 s after the first and 3.5 s after the second, so both are past their fade but well
    // short of the ten seconds.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Alpha(second), 0.0f);
    EXPECT_TRUE(first.activeSelf());  // faded, but not back in the pool before 10 s
}

TEST_F(TextPopupTest, WhilePausedThePopupFadesButReturnsOnlyAfterTenSecondsOfGameTime) {
    // A scale of 0 stops game time while Seconds still lets real time pass, which separates the
    // fade from the return to the pool.
    Time::timeScale = 0.0f;
    GameObject& popup = Show("79", false);
    Seconds(4.0f);
    EXPECT_FLOAT_EQ(Alpha(popup), 0.0f);
    Seconds(20.0f);
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_EQ(Idle(), 0u);

    Time::timeScale = 1.0f;
    // The 24 s spent paused do not count: 9.5 s of game time is still too short, and one more
    // second makes 10.5 s.
    Seconds(9.5f);
    EXPECT_TRUE(popup.activeSelf());
    Seconds(1.0f);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(Idle(), 1u);
}

TEST_F(TextPopupTest, ALaterPopupReusesThePooledOneWithItsAlphaReset) {
    GameObject& first = Show("66", false);
    EXPECT_EQ(canvas_->childCount(), 1);
    Seconds(10.5f);
    ASSERT_FALSE(first.activeSelf());
    EXPECT_FLOAT_EQ(Alpha(first), 0.0f);

    GameObject& again = Show("Ready", true);
    // The same address proves reuse. Since the popup went into the pool with alpha 0, showing it
    // again has to set alpha back to 1 or it would be invisible.
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.activeSelf());
    EXPECT_FLOAT_EQ(Alpha(again), 1.0f);
    EXPECT_EQ(Label(again), "Ready");
    EXPECT_EQ(Idle(), 0u);
    EXPECT_EQ(canvas_->childCount(), 1);
}

// Popups shown in quick succession (the tutorial's) overlap: the newest must be drawn on top,
// also when it is a pooled one that sat below the others.
TEST_F(TextPopupTest, TheNewestPopupIsDrawnOverTheOnesStillFadingEvenWhenReused) {
    Show("A", true);
    Show("B", true);
    Seconds(10.5f);  // both back in the pool, in their old drawing order
    // Two rounds use up both pooled popups. Whichever one "C" takes becomes the last child, so "D"
    // gets the one now below it and must move that to the end too.
    for (const char* text : {"C", "D"}) {
        popups_->GeneratePopup(text, true);
        EXPECT_EQ(Label(canvas_->GetChild(canvas_->childCount() - 1).gameObject()), text);
    }
    EXPECT_EQ(canvas_->childCount(), 2);
}

TEST_F(TextPopupTest, ASecondServiceDestroysItselfAndTheFirstSurvivesSceneLoads) {
    GameObject& later = GameObject::Create("PopupServiceOfALaterScene");
    // The Ref tests false once its object is destroyed, which a plain reference could not tell.
    Ref<GameObject> laterRef(later);
    later.AddComponent<TextPopup>();
    Frames(1);
    EXPECT_FALSE(laterRef);
    EXPECT_EQ(TextPopup::instance.get(), popups_);
    // Belonging to the persistent scene is what keeps the service alive when another scene is
    // loaded.
    EXPECT_EQ(&popups_->gameObject().scene(), &engine().persistentScene());
}

TEST(ObjectPoolsTest, AnIdleObjectDestroyedUnderThePoolIsSkipped) {
    Engine engine;
    GameObject& original = engine.CreateTemplate("Spark");
    ObjectPools pool;
    GameObject& kept = pool.ObjInstantiate(original);
    GameObject& lost = pool.ObjInstantiate(original);
    pool.DesObj(lost);
    pool.DesObj(kept);
    // Both objects are idle at this point, so the pool still holds an entry for the one destroyed
    // here.
    DestroyImmediate(lost);

    EXPECT_EQ(&pool.ObjInstantiate(original), &kept);
    // With kept handed out and lost gone, no live idle object is left, so this request has to make
    // a new one.
    GameObject& fresh = pool.ObjInstantiate(original);
    EXPECT_NE(&fresh, &kept);
    EXPECT_EQ(fresh.transform().parent(), nullptr);
    // The entry of the destroyed object must be dropped as well, not left behind in the pool.
    EXPECT_TRUE(pool.pools.empty());
}

}  // namespace
}  // namespace lk
