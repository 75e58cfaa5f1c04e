#pragma once

#include <string_view>

namespace lk {

// The player's accessibility settings, kept in the stored settings: the colours of the battle
// (the standard ones, or a set that colour-blind players tell apart) and the size of the
// screen controls. Nothing stored means today's look: the standard colours at 100 %.
class Accessibility {
  public:
    enum class Palette { Standard = 0, ColourBlind = 1 };

    // Stored settings keys: an int 0 (standard) or 1 (colour-blind), and an int percent.
    static constexpr std::string_view kPaletteKey = "ColourBlindPalette";
    static constexpr std::string_view kUiScaleKey = "UiScalePercent";
    static constexpr int kMinUiScalePercent = 100;
    static constexpr int kMaxUiScalePercent = 150;
    static constexpr int kUiScaleStep = 10;  // the settings panel's - and + buttons

    // What is stored; a value of the wrong kind or outside its range is logged and reads as
    // the default (the stored row is left as it is).
    static Palette palette();
    static int uiScalePercent();

    // Store the setting (false, logged by the store, when it could not be written) and apply
    // it at once; a scale outside the range is brought into it.
    static bool SetPalette(Palette palette);
    static bool SetUiScalePercent(int percent);

    // The stored UI scale put on the canvases that follow it (Canvas::uiScale); each scene
    // that has such canvases calls it when it is built.
    static void Apply();

    static std::string_view Name(Palette palette);  // "standard" or "colourBlind"
};

}  // namespace lk
