#pragma once

namespace lk {

// Index into SFX::singleClips. Unscoped on purpose: callers pass the number, and both
// `SoundIndexes::ERROR_BTN` and a plain int reach PlaySingleSoundClip.
enum SoundIndexes : int {
    WINDOW_BTN = 0,
    PURCHASE_BTN = 1,
    UPGRADE_BTN = 2,
    ERROR_BTN = 3,
    TWEEN_OPEN_TURRET = 4,
    TWEEN_CLOSE_TURRET = 5,
    REVERSE_WINDOW = 6,
    MOVE_AROUND = 7,
    SURPRISE = 8,
    PLACE_TURRET = 9,
    INCOMING_WAVE = 10,
};

// singleClips holds at least this many clips, in the order above.
inline constexpr int kSoundIndexCount = 11;

}  // namespace lk
