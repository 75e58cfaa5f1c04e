#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "battle/GameUtlits.h"
#include "data/PlayerData.h"
#include "data/SaveSystem.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "meta/PlayerDataFromMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/LanguageManager.h"
#include "services/LoadingScript.h"
#include "services/SFX.h"
#include "services/TextPopup.h"
#include "tests/meta/TestMenu.h"
#include "tests/support/TempDir.h"

namespace {

// A player far into the game: every turret owned and upgraded, five equipped, every monster
// seen, gun parts counted, the cards played far.
lk::PlayerData FullProfile(const lk::menutest::TestMenu& content) {
    lk::PlayerData p;
    p.playerCash = 250000;
    p.playerEXP = 1200;
    p.playerLVL = 40;
    for (std::size_t i = 0; i < content.monsters.size(); ++i)
        p.seenMonsters.push_back(static_cast<int>(i));
    for (std::size_t i = 0; i < content.turrets.size(); ++i) {
        const auto k = static_cast<std::int32_t>(i);
        p.ownedTurrets.push_back(k);
        if (i < 5) p.equippedTurrets.push_back(k);
        p.attackSpeeds.push_back(2.5f);
        p.attackRanges.push_back(40.0f);
        p.attackDamages.push_back(25.0f);
        p.attackSpeedRates.push_back(0.35f);
        p.attackRangeRates.push_back(1.5f);
        p.attackDamageRates.push_back(2.75f);
        p.exps.push_back(1.0f);
        p.specialPower.push_back(k % 3);
    }
    p.gunPartsOwned.assign(lk::MainMenu::kGunPartKinds, 4);
    p.gunsUnlocked = {true, true, false};
    p.selectedGunIndex = 1;
    p.difficultySelected = {2, 1, 0};
    p.mainLevel = {5, 3, 2};
    p.subLevel = {10, 4, 7};
    p.progress = {98.0f, 46.0f, 32.0f};
    p.year = 2026;
    p.month = 5;
    p.day = 17;
    p.hour = 9;
    p.minute = 30;
    p.second = 0;
    return p;
}

// The menu's start sequence and first frame on a full profile: loading the file, applying the
// profile, saving it again (the zero winnings) with a durable write, and setting up the shop,
// the equipment and the level lists. Six turret kinds and 24 monster kinds, as the content has.
void BM_MenuStartOnAFullProfile(benchmark::State& state) {
    lk::Debug::SetEchoToStderr(false);
    lk::test::TempDir folder;
    lk::menutest::TestMenu menu;
    for (int i = static_cast<int>(menu.turrets.size()); i < 6; ++i)
        menu.turrets.push_back(lk::menutest::TurretKind("Kind" + std::to_string(i), 1, 100));
    for (int i = static_cast<int>(menu.monsters.size()); i < 24; ++i)
        menu.monsters.push_back(lk::menutest::MonsterKind("Monster" + std::to_string(i)));
    const lk::PlayerData profile = FullProfile(menu);

    lk::Engine engine;
    lk::PlayerPrefs::UseMemoryStore();
    lk::LanguageManager::_instance();
    menu.BuildServices(engine);
    menu.RegisterScenes();
    lk::SaveSystem::UseFolder(folder.path());
    for (auto _ : state) {
        state.PauseTiming();
        // Leaving the last start's menu saves too; that is not part of a start.
        lk::SceneManager::LoadScene(static_cast<int>(lk::SceneIndexes::GEN_TEST));
        lk::MainMenu::ResetStatics();
        lk::ModeDetails::ResetStatics();
        lk::SaveSystem::SaveInfo(profile);
        state.ResumeTiming();
        lk::SceneManager::LoadScene(static_cast<int>(lk::SceneIndexes::MAIN_MENU));
        engine.Tick(1.0f / 60.0f);
    }
    if (lk::MainMenu* started = lk::FindObjectOfType<lk::MainMenu>()) {
        state.counters["owned"] = static_cast<double>(started->ownedTurrets.size());
        state.counters["upgradeLabels"] = static_cast<double>(started->upgradeAmounts.size());
    }
    lk::SaveSystem::ResetStatics();
    lk::MainMenu::ResetStatics();
    lk::ModeDetails::ResetStatics();
    lk::GameUtlits::ResetStatics();
    lk::SFX::ResetStatics();
    lk::TextPopup::ResetStatics();
    lk::LoadingScript::ResetStatics();
    lk::LanguageManager::ResetStatics();
}
BENCHMARK(BM_MenuStartOnAFullProfile)->Unit(benchmark::kMillisecond);

}  // namespace
