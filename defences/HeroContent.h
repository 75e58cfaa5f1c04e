#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentProblem.h"

namespace lk {

// The hero's designer values from content/hero.json: its hit points, its walking agent and the
// four guns (0..2 the workshop guns, 3 the basic weapon), in gun-index order.
//   {"hitPoints": 100, "agentSpeed": 8, "stoppingDistance": 0.5,
//    "guns": [{"name": "...", "targetTag": "Ground", "attackSpeed": 1, "attackRange": 12,
//              "damagePerAttack": 10, "muzzleFlash": true}, ... four entries]}
struct HeroContent {
    static constexpr std::string_view kFile = "hero.json";
    static constexpr std::size_t kGunCount = 4;

    struct Gun {
        std::string name;
        std::string targetTag;  // "Ground" or "Air": the monsters the gun can hit
        float attackSpeed = 1.0f;
        float attackRange = 1.0f;
        float damagePerAttack = 0.0f;
        bool muzzleFlash = true;  // without one the gun strikes at once, without a projectile
    };

    float hitPoints = 100.0f;
    float agentSpeed = 3.5f;
    float stoppingDistance = 0.5f;
    std::array<Gun, kGunCount> guns;

    // Every problem names the file, the entry and the field; the values of a bad field keep
    // their defaults.
    static HeroContent Load(std::string_view text, std::vector<ContentProblem>& problems);
    static HeroContent LoadFile(const std::filesystem::path& directory,
                                std::vector<ContentProblem>& problems);
};

}  // namespace lk
