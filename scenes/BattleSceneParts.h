#pragma once

#include "scenes/BattleHud.h"
#include "scenes/BattleSceneContent.h"

namespace lk {

struct BattlePalette;
class GameManager;
class GameObject;
class ProceduralGeneration;
class RectTransform;
class Scene;
class Transform;

// Builds the battle scene (SceneIndexes.GEN_TEST) around the map generator: the services (sound,
// popups, localisation, battle gold), every template a battle copies (monsters, turrets, shots,
// impacts, status effects, the tower), the HUD, the battle manager (director and placement tool)
// and the hero, the last two on the generator's inactive objects so the intro wakes them, then
// the pause controls, the rope tool with the options bar's mode buttons and, over all of it,
// the results screen.
// The scene loader (with its loading screen) is made here when no earlier scene made it, so
// that restart, next level and menu work from a battle loaded directly.
//
// Split by concern: BattleSceneParts.cpp (registration, order), BattleSceneServices.cpp,
// BattleTemplates.cpp, BattleSceneHud.cpp, BattleSceneManager.cpp, BattleSceneHero.cpp,
// BattleSceneRope.cpp, BattleSceneLayers.cpp.
class BattleSceneParts {
  public:
    // Names of the templates the builders make besides the unit records' own.
    static constexpr const char* kPoisonEffect = "Effects/Poison";
    static constexpr const char* kFreezeEffect = "Effects/Freeze";
    static constexpr const char* kDeathEffect = "Effects/InstantDeath";
    static constexpr const char* kHeroShot = "Shots/HeroShot";
    static constexpr const char* kHeroImpact = "Impacts/HeroImpact";
    static constexpr const char* kRopeNearEnd = "Rope/NearEnd";
    static constexpr const char* kRopeFarEnd = "Rope/FarEnd";
    static constexpr const char* kRopeLightning = "Rope/Lightning";
    // The turrets' models: seen by taps, meeting no other layer (see SetLayerMatrix).
    static constexpr int kTurretModelLayer = 12;

    // Registers the whole battle scene with the scene manager; the builder keeps a copy.
    static void Register(const BattleSceneContent& content);
    static void Build(Scene& scene, const BattleSceneContent& content);
    // Everything but the generator part, on an already built generator.
    static void BuildAround(ProceduralGeneration& gen, const BattleSceneContent& content);

    static void BuildServices(const BattleSceneContent& content);
    // The colours the player chose in the settings (Accessibility), for everything built.
    static BattlePalette Palette();
    // The physics layers' collision matrix of a battle (it belongs to the engine, so a battle
    // after another sets the same again).
    static void SetLayerMatrix();
    // Templates outlive scenes, so a second battle reuses the ones the first one made.
    static void BuildTemplates(const BattleSceneContent& content);
    static BattleHud BuildHud(const BattleSceneContent& content);
    static void BuildManager(GameObject& manager, const BattleHud& hud,
                             const BattleSceneContent& content);
    static void BuildHero(GameObject& player, const BattleHud& hud,
                          const BattleSceneContent& content);
    // Pause controls, results screen and rope tool, on the HUD canvas, for the director.
    static void BuildScreens(GameObject& manager, Transform& canvas,
                             const BattleSceneContent& content);
    // The rope tool on the manager, its templates and confirmation tip, and the options bar's
    // rope, hero and placement buttons (the bar is BattleScenePause's).
    static void BuildRopeTool(GameObject& manager, Transform& canvas, RectTransform& optionsBar,
                              const BattleSceneContent& content);
    // The tutorial's pointer, areas and reporting presses (BattleSceneTutorial.cpp), on the
    // built HUD, pause controls and tool bar.
    static void BuildTutorial(GameObject& manager, Transform& canvas);
    // Connects the generator's hooks to the sound service and the placement tool's dust.
    static void ConnectHooks(ProceduralGeneration& gen);
    // BattleScenePublisher.cpp: the video panel for gold with its HUD button, and the results
    // screen's video bonus.
    static void BuildVideoOffers(Transform& canvas, GameManager& director);
    static void BuildResultsVideo(GameManager& director);
};

}  // namespace lk
