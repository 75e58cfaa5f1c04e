#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lk {

// The profile as the save file holds it: one snapshot of the menu's state, members in the
// file's order. Indices point into the content lists (monsters, turrets, cards), which are only
// ever appended to.
//
// A file from another version or another tool may lack a member or hold it with the wrong type;
// such a member reads as nothing (a scalar) or as an empty array, and whoever applies the record
// keeps the value it already has. An array whose entry has the wrong type is cut before that
// entry. A scalar left empty when saving is left out of the file.
class PlayerData {
  public:
    std::optional<std::int32_t> playerCash;
    std::optional<std::int32_t> playerEXP;
    std::optional<std::int32_t> playerLVL;
    // Content indices; -1 stands for a record the content lists no longer held.
    std::vector<std::int32_t> seenMonsters;
    std::vector<std::int32_t> ownedTurrets;
    std::vector<std::int32_t> equippedTurrets;
    // Count per gun part (14); empty while the profile has not created them yet.
    std::vector<std::int32_t> gunPartsOwned;
    std::vector<bool> gunsUnlocked;
    // 0 to 2 a gun, 3 none of them.
    std::optional<std::int32_t> selectedGunIndex;
    // Per turret of the content, in its order.
    std::vector<float> attackSpeeds;
    std::vector<float> attackRanges;
    std::vector<float> attackDamages;
    std::vector<float> attackSpeedRates;
    std::vector<float> attackRangeRates;
    std::vector<float> attackDamageRates;
    std::vector<float> exps;
    std::vector<std::int32_t> specialPower;
    // Per card of the content, in its order.
    std::vector<std::int32_t> difficultySelected;
    std::vector<std::int32_t> mainLevel;
    std::vector<std::int32_t> subLevel;
    std::vector<float> progress;
    // Per card: the most waves survived in its endless battle. A later member: empty when the
    // file has none (written only once a card has a best wave).
    std::vector<std::int32_t> endlessBestWave;
    // When the daily reward was last collected.
    std::optional<std::int32_t> year;
    std::optional<std::int32_t> month;
    std::optional<std::int32_t> day;
    std::optional<std::int32_t> hour;
    std::optional<std::int32_t> minute;
    std::optional<std::int32_t> second;

    bool operator==(const PlayerData&) const = default;
};

}  // namespace lk
