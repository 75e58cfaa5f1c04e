/*
 * Polls the battle's shortcut keys on each Update and passes them on to the game manager or to a
 * HUD button. The checks form a ladder: Escape comes first, then a stop for results and tutorial,
 * then Space, then a stop for the open menu, and last the speed and mode keys. A key placed higher
 * therefore works in more situations.
 */
#include "scenes/BattleKeyboard.h"

#include <string_view>

#include "battle/GameManager.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "scenes/BattleHud.h"
#include "services/Tutorial.h"

namespace lk {

namespace {
void PressIfShown(std::string_view path) {
    if (EventSystem::CanPress(path)) EventSystem::Press(path);
}

// Through the speed button, so its label and sound follow: x0 -> x1 -> x2 -> x3 -> x1.
void SpeedTo(GameManager& director, float speed) {
    // From x3, a request for x2 takes two presses: x3 -> x1 -> x2. The limit of four ends the loop
    // even if the wanted speed never comes up.
    for (int presses = 0; presses < 4 && Time::timeScale != speed; ++presses)
        director.PlayOrSpeedUpGame();
}
}  // namespace

void BattleKeyboard::Update() {
    GameManager* director = GameManager::instance.get();
    if (!director) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        if (!director->jiesuan) director->PauseMenuOptions(1);
        return;
    }
    if (director->jiesuan || Tutorial::tutorialOn) return;
    if (Input::GetKeyDown(KeyCode::Space)) {
        if (director->menuOpen) {
            director->PauseMenuOptions(1);
        } else if (Time::timeScale > 0.0f) {
            director->PauseGame();
        } else {
            director->PlayOrSpeedUpGame();
        }
        return;
    }
    if (director->menuOpen) return;
    const struct {
        KeyCode key;
        float speed;
    } speeds[] = {{KeyCode::Alpha1, 1.0f}, {KeyCode::Alpha2, 2.0f}, {KeyCode::Alpha3, 3.0f}};
    for (const auto& s : speeds) {
        if (Input::GetKeyDown(s.key)) SpeedTo(*director, s.speed);
    }
    if (Input::GetKeyDown(KeyCode::T)) PressIfShown(BattleHud::kPlacementButton);
    if (Input::GetKeyDown(KeyCode::R)) PressIfShown(BattleHud::kRopeButton);
    if (Input::GetKeyDown(KeyCode::H)) PressIfShown(BattleHud::kHeroButton);
}

}  // namespace lk
