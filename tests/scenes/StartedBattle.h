#pragma once

#include <gtest/gtest.h>

#include "levelgen/ProceduralGeneration.h"
#include "meta/ModeDetails.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/BattleSceneParts.h"

namespace lk {

// Loads the battle scene of card 0 from content, skips the intro and runs until the director
// has started and its first wave's monster stands in the wave strip.
inline testing::AssertionResult StartBattleScene(Engine& engine,
                                                 const BattleSceneContent& content) {
    ModeDetails::currentCardOpen = 0;
    engine.GetSystem<EventSystem>();
    BattleSceneParts::Register(content);
    SceneManager::LoadScene(BattleScene::kBuildIndex);
    if (!EventSystem::Press(BattleScene::kSkipButtonPath))
        return testing::AssertionFailure() << "no skip button to press";
    const bool started = engine.RunUntil(
        [] {
            const auto* gen = ProceduralGeneration::instance.get();
            return gen && gen->manager && gen->manager->activeSelf();
        },
        100000);
    if (!started) return testing::AssertionFailure() << "the battle manager never woke";
    engine.RunFrames(2);
    return testing::AssertionSuccess();
}

}  // namespace lk
