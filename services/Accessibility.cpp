/*
 * Keeps two player settings in PlayerPrefs and checks them on each read, so callers get either a
 * valid value or the default. The getters go through StoredInt; the setters write, and the scale
 * setter then calls Apply, which reads the value back and hands it to Canvas. No copy is held
 * here, so the store is the only source.
 */
#include "services/Accessibility.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"

namespace lk {

namespace {

// The stored int under key, or nothing when there is none or it is not an int.
std::optional<int> StoredInt(std::string_view key) {
    const PrefsValue value = PlayerPrefs::Store().Read(key);
    // An unset key is normal and stays silent; only a value of another type is worth a warning.
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
    Debug::LogWarning("stored setting \"" + std::string(key) +
                      "\" is not a whole number; the default is used");
    return std::nullopt;
}

void Ignored(std::string_view key, int value, std::string_view expected) {
    Debug::LogWarning("stored setting \"" + std::string(key) + "\" holds " + std::to_string(value) +
                      ", not " + std::string(expected) + "; the default is used");
}

}  // namespace

Accessibility::Palette Accessibility::palette() {
    const auto stored = StoredInt(kPaletteKey);
    if (!stored) return Palette::Standard;
    // The range is checked before the cast, since a stored 2 would become a Palette value that has
    // no name.
    if (*stored == 0 || *stored == 1) return static_cast<Palette>(*stored);
    Ignored(kPaletteKey, *stored, "0 or 1");
    return Palette::Standard;
}

int Accessibility::uiScalePercent() {
    const auto stored = StoredInt(kUiScaleKey);
    if (!stored) return kMinUiScalePercent;
    // Both ends count. A stored 160 reads as 100, not as the nearest limit, while
    // SetUiScalePercent(160) stores 150.
    if (*stored >= kMinUiScalePercent && *stored <= kMaxUiScalePercent) return *stored;
    Ignored(kUiScaleKey, *stored,
            std::to_string(kMinUiScalePercent) + " to " + std::to_string(kMaxUiScalePercent));
    return kMinUiScalePercent;
}

bool Accessibility::SetPalette(Palette chosen) {
    return PlayerPrefs::SetInt(kPaletteKey, static_cast<int>(chosen));
}

bool Accessibility::SetUiScalePercent(int percent) {
    const int kept = std::clamp(percent, kMinUiScalePercent, kMaxUiScalePercent);
    const bool stored = PlayerPrefs::SetInt(kUiScaleKey, kept);
    // A write the store holds for later still reads back, so the scale follows either way.
    Apply();
    return stored;
}

void Accessibility::Apply() {
    // The division is in float: 125 gives 1.25, where whole numbers would give 1.
    Canvas::SetUiScale(static_cast<float>(uiScalePercent()) / 100.0f);
}

std::string_view Accessibility::Name(Palette value) {
    return value == Palette::ColourBlind ? "colourBlind" : "standard";
}

}  // namespace lk
