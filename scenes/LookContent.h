#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentProblem.h"
#include "data/ModelLook.h"
#include "platform/math/Vector3.h"

namespace lk {

// How the battle's moving pieces look and animate, from content/looks.json: the lengths of the
// animation clips the animators play, the hero's model with its four guns and its shot, and the
// timing and colours of the effects. None of it changes a battle's outcome.
struct LookContent {
    static constexpr std::string_view kFile = "looks.json";
    static constexpr std::size_t kGunCount = 4;
    // Every clip the battle's animators name; the file must give each a length.
    static constexpr std::array<std::string_view, 10> kClips = {
        "MonsterIdle", "MonsterMove", "MonsterAttack", "MonsterDead",  "HeroIdle",
        "HeroMove",    "HeroAttack",  "TurretIdle",    "TurretAttack", "MonsterDiscovered"};

    struct Hero {
        ModelLook look;
        std::array<ModelLook::Part, kGunCount> guns;
        Vector3 muzzle;
        ModelLook::Part bullet;
        Color32 impactColor{255, 255, 255, 255};
    };
    struct Effects {
        float muzzleFlashSeconds = 0.1f;
        float impactSeconds = 0.4f;
        float statusSeconds = 1.0f;
        float dustSeconds = 1.0f;
        float levelUpSeconds = 0.8f;
        Color32 poisonColor{39, 174, 96, 255};
        Color32 freezeColor{69, 214, 212, 255};
        Color32 deathColor{255, 255, 255, 255};
    };

    // The effect sounds in SoundIndexes order, named like their index.
    static constexpr std::array<std::string_view, 11> kSounds = {
        "WINDOW_BTN",        "PURCHASE_BTN",       "UPGRADE_BTN",    "ERROR_BTN",
        "TWEEN_OPEN_TURRET", "TWEEN_CLOSE_TURRET", "REVERSE_WINDOW", "MOVE_AROUND",
        "SURPRISE",          "PLACE_TURRET",       "INCOMING_WAVE"};

    std::map<std::string, float, std::less<>> clips;
    std::array<float, kSounds.size()> soundLengths{};
    Hero hero;
    Effects effects;

    // Every problem names the file, the entry and the field.
    static LookContent Load(std::string_view text, std::vector<ContentProblem>& problems);
    static LookContent LoadFile(const std::filesystem::path& directory,
                                std::vector<ContentProblem>& problems);
};

}  // namespace lk
