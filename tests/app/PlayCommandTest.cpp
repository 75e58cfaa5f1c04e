// A battle opened by `lanekeep play` is one of the program's scenes like any other: the results
// screen's way back leads to the real menu.
#include <gtest/gtest.h>

#include "app/PlayCommand.h"
#include "battle/GameManager.h"
#include "data/SaveSystem.h"
#include "levelgen/ProceduralGeneration.h"
#include "meta/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/BattleSceneResults.h"
#include "scenes/ContentFolder.h"
#include "scenes/MenuScene.h"
#include "scenes/ResetAllStatics.h"
#include "support/TempDir.h"

namespace lk {
namespace {

TEST(PlayCommand, ResultsScreensMenuButtonLeadsToTheMenu) {
    std::string error;
    const auto content = BattleSceneContent::Load(ContentFolder(), error);
    ASSERT_TRUE(content) << error;
    test::TempDir data;
    // Clears what earlier tests left in the statics before an engine exists, then points settings
    // and saves at throwaway places, so the battle neither reads nor changes a real profile.
    ResetAllStatics();
    PlayerPrefs::UseMemoryStore();
    SaveSystem::UseFolder(data.path());
    {
        // The inner block destroys the engine before the statics are reset at the end.
        Engine engine;
        PlayOptions options;
        options.seed = 7;
        StartBattleScene(options, {0}, *content);
        ASSERT_TRUE(EventSystem::Press(BattleScene::kSkipButtonPath));
        // The battle's objects do not exist at once, so each pointer is tested before use;
        // GameOver below needs GameManager::instance to be set.
        ASSERT_TRUE(engine.RunUntil(
            [] {
                const auto* gen = ProceduralGeneration::instance.get();
                return gen && gen->manager && gen->manager->activeSelf() && GameManager::instance;
            },
            100000));
        GameManager::instance->GameOver();
        // The results screen takes input only once its button group is interactable, so the menu
        // button is pressed after that and not straight after GameOver.
        ASSERT_TRUE(engine.RunUntil(
            [] {
                const GameManager* director = GameManager::instance.get();
                return director && director->canvButton && director->canvButton->interactable;
            },
            60 * 60));
        ASSERT_TRUE(EventSystem::Press(BattleSceneResults::kMenuButton));
        EXPECT_TRUE(engine.RunUntil(
            [] {
                // Both are needed: the scene's index shows where the button led, and the MainMenu
                // object shows that the scene was really built.
                return SceneManager::GetActiveScene().buildIndex() == MenuScene::kBuildIndex &&
                       FindObjectOfType<MainMenu>() != nullptr;
            },
            600));
    }
    ResetAllStatics();
    PlayerPrefs::UseMemoryStore();
}

}  // namespace
}  // namespace lk
