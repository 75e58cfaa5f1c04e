/*
 * Times saving and loading a large player profile at two levels. In memory, PlayerDataCodec is
 * measured beside plain nlohmann::json conversions of the same data, which shows what the codec
 * adds to the library's own cost. On disk, SaveSystem writes and reads a temporary folder owned by
 * ScratchFolder, which has to outlive the save and load calls.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "data/PlayerDataCodec.h"
#include "data/SaveSystem.h"

namespace {

// A player far into the game: all 6 turrets owned and upgraded, 24 monsters seen, 14 gun part
// counts, 3 cards played.
lk::PlayerData FullProfile() {
    lk::PlayerData p;
    p.playerCash = 123456;
    p.playerEXP = 98765;
    p.playerLVL = 57;
    // 7 and 24 share no factor, so this gives each number from 0 to 23 once, out of order: 0, 7,
    // 14, 21, 4 and so on.
    for (int i = 0; i < 24; ++i)
        p.seenMonsters.push_back((i * 7) % 24);
    p.ownedTurrets = {3, 0, 1, 5, 2, 4};
    p.equippedTurrets = {5, 0, 2, 1, 3};
    for (int i = 0; i < 14; ++i)
        p.gunPartsOwned.push_back(i * 3 + 1);
    p.gunsUnlocked = {true, false, true};
    p.selectedGunIndex = 2;
    // Adds one entry to each per-turret list on every pass, so all eight end with six entries,
    // matching the six owned turrets.
    for (int k = 0; k < 6; ++k) {
        const float f = static_cast<float>(k);
        p.attackSpeeds.push_back(1.25f + 0.1f * f);
        p.attackRanges.push_back(30.5f + f);
        p.attackDamages.push_back(12.75f * (f + 1.0f));
        p.attackSpeedRates.push_back(0.05f + 0.01f * f);
        p.attackRangeRates.push_back(0.5f + 0.25f * f);
        p.attackDamageRates.push_back(1.5f + f);
        p.exps.push_back(0.37f + 0.1f * f);
        // Runs -1, 0, 1, 2, -1, 0, so the encoded data includes a negative number.
        p.specialPower.push_back(k % 4 - 1);
    }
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

void BM_PlayerDataEncode(benchmark::State& state) {
    const lk::PlayerData profile = FullProfile();
    for (auto _ : state)
        benchmark::DoNotOptimize(lk::PlayerDataCodec::Encode(profile));
    state.counters["bytes"] = static_cast<double>(lk::PlayerDataCodec::Encode(profile).size());
}
BENCHMARK(BM_PlayerDataEncode)->Unit(benchmark::kMicrosecond);

void BM_PlayerDataDecode(benchmark::State& state) {
    const auto bytes = lk::PlayerDataCodec::Encode(FullProfile());
    for (auto _ : state)
        benchmark::DoNotOptimize(lk::PlayerDataCodec::Decode(bytes));
}
BENCHMARK(BM_PlayerDataDecode)->Unit(benchmark::kMicrosecond);

// The baseline: the same value as a plain JSON tree, through the library alone.
void BM_PlainJsonToCbor(benchmark::State& state) {
    // The codec's output is itself CBOR, so parsing it yields a tree with the same content and
    // keeps the two encoders comparable.
    const auto value = nlohmann::json::from_cbor(lk::PlayerDataCodec::Encode(FullProfile()));
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::to_cbor(value));
}
BENCHMARK(BM_PlainJsonToCbor)->Unit(benchmark::kMicrosecond);

void BM_PlainJsonFromCbor(benchmark::State& state) {
    const auto bytes = lk::PlayerDataCodec::Encode(FullProfile());
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::from_cbor(bytes));
}
BENCHMARK(BM_PlainJsonFromCbor)->Unit(benchmark::kMicrosecond);

// A scratch data folder for the durable operations, removed afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lanekeep-bench-XXXXXX").string();
        // mkdtemp creates the folder and replaces the X characters in the string's own buffer, so
        // pattern then holds the real path. On failure it returns null, dir_ stays empty and ok()
        // is false.
        if (mkdtemp(pattern.data())) dir_ = pattern;
        lk::SaveSystem::UseFolder(dir_);
    }
    ~ScratchFolder() {
        // The save system is reset before its folder is deleted. Passing an error_code makes
        // remove_all report file system errors there instead of throwing from the destructor.
        lk::SaveSystem::ResetStatics();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return !dir_.empty(); }

  private:
    std::filesystem::path dir_;
};

// Write, fsync, keep the backup, rename, fsync the folder: the disk's flush dominates.
void BM_SaveInfoDurable(benchmark::State& state) {
    ScratchFolder scratch;
    if (!scratch.ok()) return state.SkipWithError("no scratch folder");
    lk::PlayerData profile = FullProfile();
    for (auto _ : state) {
        // Each save gets a profile that differs from the one before. The dereference relies on
        // FullProfile having set playerCash.
        profile.playerCash = *profile.playerCash + 1;
        if (!lk::SaveSystem::SaveInfo(profile)) return state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveInfoDurable)->Unit(benchmark::kMicrosecond);

void BM_LoadInfo(benchmark::State& state) {
    ScratchFolder scratch;
    // The save is tried only when the folder exists, because || stops at the first true operand;
    // it also provides the file that the loop reads.
    if (!scratch.ok() || !lk::SaveSystem::SaveInfo(FullProfile()))
        return state.SkipWithError("no saved profile");
    for (auto _ : state)
        benchmark::DoNotOptimize(lk::SaveSystem::LoadInfo());
}
BENCHMARK(BM_LoadInfo)->Unit(benchmark::kMicrosecond);

}  // namespace
