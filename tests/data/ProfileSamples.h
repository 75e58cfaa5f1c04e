#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "data/PlayerData.h"
#include "data/PlayerDataCodec.h"

namespace lk {

// Test failures show the record by member name instead of as raw bytes.
inline void PrintTo(const PlayerData& data, std::ostream* out) {
    *out << nlohmann::json::from_cbor(PlayerDataCodec::Encode(data))["members"].dump();
}

}  // namespace lk

namespace lk::test {

// A player far into the game: every one of the 6 turrets owned and upgraded, 24 monsters seen,
// 14 gun part counts, 3 cards played, a reward collected. Values are chosen so that a mix-up of
// two members or two entries would show.
inline PlayerData FullProfile() {
    PlayerData p;
    p.playerCash = 123456;
    p.playerEXP = 98765;
    p.playerLVL = 57;
    for (int i = 0; i < 24; ++i)
        p.seenMonsters.push_back((i * 7) % 24);
    p.ownedTurrets = {3, 0, 1, 5, 2, 4};
    p.equippedTurrets = {5, 0, 2, 1, 3};
    for (int i = 0; i < 14; ++i)
        p.gunPartsOwned.push_back(i * 3 + 1);
    p.gunsUnlocked = {true, false, true};
    p.selectedGunIndex = 2;
    for (int k = 0; k < 6; ++k) {
        const float f = static_cast<float>(k);
        p.attackSpeeds.push_back(1.25f + 0.1f * f);
        p.attackRanges.push_back(30.5f + f);
        p.attackDamages.push_back(12.75f * (f + 1.0f));
        p.attackSpeedRates.push_back(0.05f + 0.01f * f);
        p.attackRangeRates.push_back(0.5f + 0.25f * f);
        p.attackDamageRates.push_back(1.5f + f);
        p.exps.push_back(0.37f + 0.1f * f);
    }
    p.specialPower = {-1, 0, 1, 2, -1, 0};
    p.difficultySelected = {2, 1, 0};
    p.mainLevel = {5, 3, 1};
    p.subLevel = {10, 4, 1};
    p.progress = {1.0f, 0.46f, 0.0f};
    p.year = 2026;
    p.month = 12;
    p.day = 25;
    p.hour = 10;
    p.minute = 45;
    p.second = 1;
    return p;
}

}  // namespace lk::test
