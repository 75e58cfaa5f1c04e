#pragma once

#include <string_view>

#include "platform/core/Ref.h"

namespace lk {

class Button;
class CanvasGroup;
class GameManager;
class Transform;
struct BattleContent;

// The results screen on the HUD canvas, hidden until the battle is settled: the title, the
// tower-health gauge with its percentage and sound, three rating marks, the cash, experience
// and gun-part counters, and the button grid (next level, restart, menu). Build hands every
// control to the director; call it after BattleScenePause::Build so the screen draws above the
// blur.
class BattleSceneResults {
  public:
    static constexpr std::string_view kEndScreen = "HudCanvas/EndScreen";
    static constexpr std::string_view kTitle = "HudCanvas/EndScreen/Title";
    static constexpr std::string_view kHealthText = "HudCanvas/EndScreen/Gauge/Percent";
    static constexpr std::string_view kContinueButton = "HudCanvas/EndScreen/Buttons/Continue";
    static constexpr std::string_view kRestartButton = "HudCanvas/EndScreen/Buttons/Restart";
    static constexpr std::string_view kMenuButton = "HudCanvas/EndScreen/Buttons/Menu";
    // Full health shows as this much of the gauge picture.
    static constexpr float kGaugeFullFill = 0.42f;

    struct Controls {
        Ref<CanvasGroup> endScreen;
        Ref<CanvasGroup> buttons;
        Ref<Button> continueButton;
        Ref<Button> restartButton;
        Ref<Button> menuButton;
    };

    static Controls Build(Transform& canvas, GameManager& director, const BattleContent& content);
};

}  // namespace lk
