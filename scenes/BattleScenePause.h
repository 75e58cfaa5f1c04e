#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"

namespace lk {

class Button;
class CanvasGroup;
class GameManager;
class RectTransform;
class Slider;
class Text;
class Transform;
struct BattleContent;

// The battle's pause controls on the HUD canvas: the pause button with its animated icon, the
// speed button and its label, the sliding options bar with its handle, the blur behind menus,
// and the pause menu with its four buttons and the options section holding the two volume
// sliders. Build hands them to the director and the sliders to the sound service
// (SFX::instance, built before); call it after the HUD (the blur and the menu draw above it) and
// before BattleSceneResults::Build.
class BattleScenePause {
  public:
    static constexpr std::string_view kPauseButton = "HudCanvas/PauseGroup/PauseButton";
    static constexpr std::string_view kSpeedButton = "HudCanvas/PauseGroup/SpeedButton";
    static constexpr std::string_view kSpeedLabel = "HudCanvas/PauseGroup/SpeedButton/Label";
    static constexpr std::string_view kOptionsBar = "HudCanvas/OptionsBar";
    static constexpr std::string_view kBarHandle = "HudCanvas/OptionsBar/Handle";
    static constexpr std::string_view kBlur = "HudCanvas/Blur";
    static constexpr std::string_view kPauseMenu = "HudCanvas/PauseMenu";
    static constexpr std::string_view kMusicSlider = "HudCanvas/PauseMenu/Options/MusicSlider";
    static constexpr std::string_view kSfxSlider = "HudCanvas/PauseMenu/Options/SfxSlider";
    static constexpr int kMenuButtons = 4;
    // Button index (1 resume, 2 options, 3 restart, 4 menu) of the pause menu.
    static std::string MenuButtonPath(int index);

    struct Controls {
        Ref<Button> pauseButton;
        Ref<Button> speedButton;
        Ref<RectTransform> optionsBar;  // the bar's own buttons go under it
        Ref<Button> barHandle;
        Ref<CanvasGroup> blur;
        Ref<CanvasGroup> pauseMenu;
        std::array<Ref<Button>, kMenuButtons> menuButtons;
        Ref<Slider> musicSlider;
        Ref<Slider> sfxSlider;
    };

    static Controls Build(Transform& canvas, GameManager& director, const BattleContent& content);
};

}  // namespace lk
