/*
 * Follows the loader from program start through loads of the menu and the battle. The start scene
 * creates it and hands over to the menu; after that, one persistent instance serves every load,
 * found through a static pointer. A load is asked for by LoadGame or LoadMenu and completes over
 * later frames, so the tests check some effects right after the call and others after running
 * frames up to a limit. The open card, also static, decides which picture is shown during a battle
 * load.
 */
#include "services/LoadingScript.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "meta/ModeDetails.h"
#include "platform/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ProgressBar.h"
#include "scenes/LoadingScreen.h"
#include "scenes/MenuScene.h"
#include "scenes/StartScene.h"

namespace lk {
namespace {

constexpr int kBattle = static_cast<int>(SceneIndexes::GEN_TEST);
// An upper limit, so a load that never finishes fails the test instead of hanging it.
constexpr int kMaxLoadFrames = 30;
constexpr const char* kMenuStandIn = "MenuStandIn";

// The program's scenes, with empty stand-ins for the menu and the battle (their real builders
// need content), started the way the program starts: scene 0.
class LoadingTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadingScript::ResetStatics();
        ModeDetails::ResetStatics();
        StartScene::Register();
        SceneManager::Register(MenuScene::kBuildIndex, MenuScene::kName,
                               [](Scene&) { GameObject::Create(kMenuStandIn); });
        SceneManager::Register(kBattle, "GenTest",
                               [](Scene&) { GameObject::Create("BattleStandIn"); });
        SceneManager::LoadScene(StartScene::kBuildIndex);
        Frames(1);
    }
    void TearDown() override {
        LoadingScript::ResetStatics();
        ModeDetails::ResetStatics();
        EngineTest::TearDown();
    }

    // Valid only after SetUp has run the start scene, which creates the instance.
    LoadingScript& loader() { return *LoadingScript::instance; }
    int activeIndex() { return SceneManager::GetActiveScene().buildIndex(); }
    bool RunUntilLoaded(int index) {
        return engine().RunUntil([&] { return activeIndex() == index; }, kMaxLoadFrames);
    }
};

TEST_F(LoadingTest, StartSceneHandsOverToTheMenuInItsFirstFrame) {
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    // The start scene and the menu.
    EXPECT_EQ(SceneManager::loadCount(), 2);
    EXPECT_NE(GameObject::Find(kMenuStandIn), nullptr);
    ASSERT_TRUE(LoadingScript::instance);
    EXPECT_FALSE(loader().loadingScreen->activeSelf());
}

TEST_F(LoadingTest, LoaderSurvivesLoadsAndALaterCopyRemovesItself) {
    LoadingScript* first = LoadingScript::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().scene().kind(), Scene::Kind::Persistent);

    // Loading the start scene again brings a second loader with it.
    SceneManager::LoadScene(StartScene::kBuildIndex);
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    // The later copy gives way to the first loader, so the pointer taken above stays good.
    EXPECT_EQ(LoadingScript::instance.get(), first);
    EXPECT_EQ(FindObjectsOfType<LoadingScript>(true).size(), 1u);

    first->LoadGame();
    ASSERT_TRUE(RunUntilLoaded(kBattle));
    first->LoadMenu();
    ASSERT_TRUE(RunUntilLoaded(MenuScene::kBuildIndex));
    EXPECT_EQ(LoadingScript::instance.get(), first);
    EXPECT_EQ(FindObjectsOfType<LoadingScript>(true).size(), 1u);
}

TEST_F(LoadingTest, BattleStartedWhilePausedLoadsAtNormalSpeed) {
    Time::timeScale = 0.0f;
    loader().LoadGame();
    // Checked before any frame runs, so the call itself restores the speed and does not leave it
    // to the loading routine.
    EXPECT_EQ(Time::timeScale, 1.0f);
    ASSERT_TRUE(RunUntilLoaded(kBattle));

    Time::timeScale = 0.0f;
    loader().LoadMenu();
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(LoadingTest, OnlyTheOpenCardsPictureShows) {
    for (const int card : {0, 1, 2}) {
        ModeDetails::currentCardOpen = card;
        loader().LoadGame();
        for (int i = 0; i < LoadingScreen::kCardPictures; ++i) {
            // For card 1, pictures 0, 1 and 2 must have alpha 0, 1 and 0.
            EXPECT_EQ(loader().screens[i]->alpha, i == card ? 1.0f : 0.0f)
                << "card " << card << ", picture " << i;
        }
        ASSERT_TRUE(RunUntilLoaded(kBattle));
        // Back to the menu, so that the next card's battle load is again a change of the active
        // scene.
        SceneManager::LoadScene(MenuScene::kBuildIndex);
    }
}

TEST_F(LoadingTest, NoOpenCardHidesEveryPictureAndSaysSo) {
    // A load with card 2 comes first, so there is a visible picture for the second load to hide.
    ModeDetails::currentCardOpen = 2;
    loader().LoadGame();
    ASSERT_TRUE(RunUntilLoaded(kBattle));
    Debug::ClearRecent();
    // The battle is already the active scene, so its index could not show that it loaded again.
    // The count can.
    const int loads = SceneManager::loadCount();

    ModeDetails::currentCardOpen = -1;
    loader().LoadGame();
    for (const auto& picture : loader().screens)
        EXPECT_EQ(picture->alpha, 0.0f);
    EXPECT_TRUE(Debug::RecentContains("no picture for card -1"));
    EXPECT_TRUE(
        engine().RunUntil([&] { return SceneManager::loadCount() > loads; }, kMaxLoadFrames));
}

// The battle load hides its screen in the step that shows it, so no progress is seen.
TEST_F(LoadingTest, BattleLoadShowsNoProgress) {
    ModeDetails::currentCardOpen = 0;
    loader().LoadGame();
    EXPECT_FALSE(loader().loadingScreen->activeSelf());
    EXPECT_EQ(loader().bar->currentPercent, 0.0f);
    ASSERT_TRUE(RunUntilLoaded(kBattle));
}

TEST_F(LoadingTest, MenuLoadBarFollowsTheLoadFromZeroToFull) {
    loader().LoadMenu();
    const ProgressBar& bar = *loader().bar;
    EXPECT_TRUE(loader().loadingScreen->activeSelf());
    EXPECT_EQ(bar.currentPercent, 0.0f);

    // A shared pointer of the test's own, so the load can still be read once the loader is done
    // with it.
    const std::shared_ptr<const AsyncOperation> load = loader().operation;
    std::vector<float> shown;
    for (int frame = 0; frame < kMaxLoadFrames && !load->isDone; ++frame) {
        // The routine reads the progress the load had at the end of the previous frame.
        const float progress = load->progress;
        Frames(1);
        // A progress of 0.9 counts as full: 0.45 gives 50 percent and 0.9 gives 100.
        EXPECT_EQ(bar.currentPercent, Mathf::Round(progress / 0.9f * 100.0f));
        shown.push_back(bar.currentPercent);
    }
    ASSERT_TRUE(load->isDone);
    // front() and back() below need at least one element.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0.0f);
    EXPECT_EQ(shown.back(), 100.0f);  // the frame the menu takes over still shows it full
    EXPECT_TRUE(loader().loadingScreen->activeSelf());

    Frames(1);  // the routine sees the finished load
    EXPECT_EQ(activeIndex(), MenuScene::kBuildIndex);
    EXPECT_FALSE(loader().loadingScreen->activeSelf());
    // The bar is back at zero once the screen is hidden, ready for another load.
    EXPECT_EQ(bar.currentPercent, 0.0f);
}

}  // namespace
}  // namespace lk
