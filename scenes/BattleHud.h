#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace lk {

class Button;
class CanvasGroup;
class ParticleSystem;
class ProgressBar;
class RectTransform;
class Text;

// The battle's screen controls and world markers, as the scene builder made them, for the
// builders that hand them to the director, the placement tool, the gold manager and the hero.
// The paths are what a player's press (and the bot's) goes through.
struct BattleHud {
    static constexpr std::string_view kCanvas = "HudCanvas";
    // The mode buttons sit on the options bar (built with the pause controls).
    static constexpr std::string_view kPlacementButton = "HudCanvas/OptionsBar/PlacementButton";
    static constexpr std::string_view kHeroButton = "HudCanvas/OptionsBar/HeroButton";
    static constexpr std::string_view kRopeButton = "HudCanvas/OptionsBar/RopeButton";
    static constexpr std::string_view kRopeTips = "HudCanvas/RopeTips";
    static constexpr std::string_view kGoldText = "HudCanvas/Coins/GoldText";
    static constexpr std::string_view kRing = "HudCanvas/TurretRing";
    static constexpr std::string_view kPanel = "HudCanvas/TurretPanel";
    // What a wave slot shows until the director puts its wave's monster there.
    static constexpr std::string_view kUnknownWave = "UnknownWave";
    // The ring has a button for each turret that can be equipped.
    static constexpr int kRingButtons = 5;
    static constexpr int kWaveSlots = 5;
    static constexpr int kOptions = 4;

    static std::string RingButtonPath(int i);
    static std::string OptionPath(int type);
    static std::string ConfirmPath(int type);

    Ref<GameObject> canvas;
    std::vector<Ref<GameObject>> waveIcons;
    Ref<ProgressBar> timeline;
    Ref<RectTransform> stages;
    Ref<CanvasGroup> coinGroup;
    Ref<Text> goldText;
    Ref<GameObject> ring;
    std::vector<Ref<Button>> ringButtons;
    Ref<GameObject> panel;
    std::array<Ref<Button>, kOptions> options;
    std::array<Ref<Button>, kOptions> confirms;
    Ref<GameObject> statsWindow;
    Ref<Text> statsTitle;
    Ref<Text> statsDetail;
    Ref<Text> confirmCaption;
    Ref<GameObject> cross;
    Ref<GameObject> banner;
    Ref<Text> tipLine;
    // World markers of the placement tool.
    Ref<GameObject> rangeDisc;
    Ref<GameObject> indicator;
    Ref<ParticleSystem> levelUp;
};

}  // namespace lk
