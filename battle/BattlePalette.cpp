#include "battle/BattlePalette.h"

namespace lk {

namespace {

constexpr Color Bytes(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

// The disc lies under everything on the ground, so it stays faint in every set.
constexpr float kDiscAlpha = 0.3f;
// The lost part of a bar, as the window always drew it (bytes 70, 30, 30, 230).
constexpr float kBackAlpha = 230.0f / 255.0f;

constexpr BattlePalette kStandard{
    .healthFill = {0.2f, 0.85f, 0.2f, 1.0f},
    .heroFill = {0.2f, 0.6f, 1.0f, 1.0f},
    .healthBack = Bytes(70, 30, 30, kBackAlpha),
    .groundDisc = {1.0f, 1.0f, 1.0f, kDiscAlpha},
    .airDisc = {1.0f, 1.0f, 1.0f, kDiscAlpha},
    .bothDisc = {1.0f, 1.0f, 1.0f, kDiscAlpha},
    .groundMark = Color::white(),
    .airMark = Color::white(),
    .bothMark = Color::white(),
};

// Okabe-Ito: sky blue 86,180,233; orange 230,159,0; vermilion 213,94,0; yellow 240,228,66.
// The lost part is a dark vermilion, so a bar reads blue over orange-brown, never green over
// red; the hero's bar is yellow to stand apart from the monsters' blue.
constexpr BattlePalette kColourBlind{
    .healthFill = Bytes(86, 180, 233),
    .heroFill = Bytes(240, 228, 66),
    .healthBack = Bytes(110, 48, 0, kBackAlpha),
    .groundDisc = Bytes(230, 159, 0, kDiscAlpha),
    .airDisc = Bytes(86, 180, 233, kDiscAlpha),
    .bothDisc = Bytes(240, 228, 66, kDiscAlpha),
    .groundMark = Bytes(230, 159, 0),
    .airMark = Bytes(86, 180, 233),
    .bothMark = Bytes(240, 228, 66),
};

}  // namespace

BattlePalette BattlePalette::Of(Kind kind) {
    return kind == Kind::ColourBlind ? kColourBlind : kStandard;
}

Color BattlePalette::DiscFor(Turret::TargetType type) const {
    switch (type) {
        case Turret::TargetType::Air:
            return airDisc;
        case Turret::TargetType::Both:
            return bothDisc;
        case Turret::TargetType::Ground:
            break;
    }
    return groundDisc;
}

Color BattlePalette::MarkFor(Turret::TargetType type) const {
    switch (type) {
        case Turret::TargetType::Air:
            return airMark;
        case Turret::TargetType::Both:
            return bothMark;
        case Turret::TargetType::Ground:
            break;
    }
    return groundMark;
}

Color BattlePalette::MarkFor(Monster::UnitType type) const {
    return type == Monster::UnitType::Air ? airMark : groundMark;
}

}  // namespace lk
