#pragma once

namespace lk {

struct BattleSceneContent;

// Registers every scene of the game with the scene manager: 0 the start scene (the scene
// loader), 1 the menu and 2 the battle built from the content. It also makes the localisation
// service load the won-level list when it is created. Call it once at program start, before
// the first scene is loaded.
void RegisterScenes(const BattleSceneContent& content);

}  // namespace lk
