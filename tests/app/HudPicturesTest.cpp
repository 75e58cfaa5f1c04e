// The battle scene names its screen pictures; the window draws a name it does not know as a
// blank rounded panel. Every picture of the battle's screens must therefore be one the window
// draws: a symbol or a monster's or turret's icon.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/desktop/IconLibrary.h"
#include "app/desktop/SymbolShapes.h"
#include "app/desktop/UiPainter.h"
#include "levelgen/ProceduralGeneration.h"
#include "meta/ModeDetails.h"
#include "platform/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "scenes/BattleHud.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/ContentFolder.h"
#include "scenes/ResetAllStatics.h"
#include "tests/scenes/StartedBattle.h"

namespace lk {
namespace {

class HudPictures : public EngineTest {
  protected:
    void SetUp() override {
        ResetAllStatics();
        EngineTest::SetUp();
        std::string error;
        auto content = BattleSceneContent::Load(ContentFolder(), error);
        ASSERT_TRUE(content) << error;
        icons.Add(content->units);
        ASSERT_TRUE(StartBattleScene(engine(), *content));
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetAllStatics();
    }

    IconLibrary icons;
};

TEST_F(HudPictures, EveryNamedPictureOfTheBattleScreensIsDrawn) {
    std::set<std::string> seen;
    for (const Image* image : FindObjectsOfType<Image>(true)) {
        // A filled picture is drawn as its fill (or its bar's), whatever its name.
        if (image->sprite.empty() || image->type == Image::Type::Filled) continue;
        seen.insert(image->sprite);
        EXPECT_TRUE(SymbolShapes::Find(image->sprite) || icons.Find(image->sprite) ||
                    image->sprite == UiPainter::kTextPlate)
            << "'" << image->sprite << "' on " << image->gameObject().name;
    }
    // The look-ups above ran over the HUD, the pause menu and the results screen.
    for (const char* picture : {"Coin", "PauseIcon", "RatingMark", "Confirm", "RopeMode"}) {
        EXPECT_TRUE(seen.count(picture)) << picture;
    }
    EXPECT_TRUE(seen.count(std::string(BattleHud::kUnknownWave)));
}

}  // namespace
}  // namespace lk
