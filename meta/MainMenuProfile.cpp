#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/PlayerSettings.h"
#include "data/SaveSystem.h"
#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "meta/PlayerDataFromMenu.h"
#include "platform/log/Debug.h"
#include "platform/ui/Slider.h"
#include "services/LoadingScript.h"
#include "services/TextPopup.h"
#include "services/Tutorial.h"

namespace lk {

namespace {

void LoadError(const std::string& what) {
    Debug::LogError("Error occured while loading " + what);
}

// A scalar the file does not hold keeps the value the menu has.
void TakeScalar(const std::optional<std::int32_t>& stored, int& into, const char* member) {
    if (stored) {
        into = *stored;
    } else {
        LoadError(member);
    }
}

void LoadRewardTime(const PlayerData& p, DateTime& into) {
    const std::optional<std::int32_t>* parts[] = {&p.year, &p.month,  &p.day,
                                                  &p.hour, &p.minute, &p.second};
    const bool complete = std::all_of(std::begin(parts), std::end(parts),
                                      [](const auto* part) { return part->has_value(); });
    DateTime stored;
    if (complete) {
        stored = {*p.year, *p.month, *p.day, *p.hour, *p.minute, *p.second};
    }
    if (!complete || !stored.IsValid()) {
        LoadError("RewardCollectedDateTime");
        into = DateTime::MinValue();
        return;
    }
    into = stored;
}

// Appends list[index] for each stored index; the first index the list does not have ends the
// reading (the entries before it stay). At most `limit` entries are taken.
template <class T>
void AppendByIndex(const std::vector<std::int32_t>& stored,
                   const std::vector<std::shared_ptr<T>>& list,
                   std::vector<std::shared_ptr<T>>& into, const char* what,
                   std::size_t limit = static_cast<std::size_t>(-1)) {
    for (const std::int32_t index : stored) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size() ||
            !list[static_cast<std::size_t>(index)] || into.size() >= limit) {
            LoadError(what);
            return;
        }
        into.push_back(list[static_cast<std::size_t>(index)]);
    }
}

// Entry k of a per-asset member, or nothing when the file's array is shorter.
template <class V>
std::optional<V> EntryAt(const std::vector<V>& stored, std::size_t k) {
    if (k >= stored.size()) return std::nullopt;
    return stored[k];
}

template <class V, class Apply>
void TakeEntry(const std::vector<V>& stored, std::size_t k, const char* what, Apply apply) {
    if (const std::optional<V> value = EntryAt(stored, k)) {
        apply(*value);
    } else {
        LoadError(what);
    }
}

void LoadTurretInfo(const PlayerData& p, const std::vector<std::shared_ptr<Turret>>& turrets) {
    constexpr const char* kWhat = "TurretInfo";
    for (std::size_t k = 0; k < turrets.size(); ++k) {
        if (!turrets[k]) continue;
        Turret& t = *turrets[k];
        TakeEntry(p.attackSpeeds, k, kWhat, [&t](float v) { t.AttackSpeed(v); });
        TakeEntry(p.attackRanges, k, kWhat, [&t](float v) { t.AttackRange(v); });
        TakeEntry(p.attackDamages, k, kWhat, [&t](float v) { t.AttackDamage(v); });
        TakeEntry(p.attackSpeedRates, k, kWhat, [&t](float v) { t.AtkSpeedRate(v); });
        TakeEntry(p.attackRangeRates, k, kWhat, [&t](float v) { t.AtkRangeRate(v); });
        TakeEntry(p.attackDamageRates, k, kWhat, [&t](float v) { t.AtkDamageRate(v); });
        TakeEntry(p.exps, k, kWhat, [&t](float v) { t.EXP(v); });
        if (const auto power = EntryAt(p.specialPower, k)) t.specialPower = *power;
    }
}

void LoadCards(const PlayerData& p, const std::vector<std::shared_ptr<Card>>& cards) {
    constexpr const char* kWhat = "ModeDetails";
    for (std::size_t k = 0; k < cards.size(); ++k) {
        if (!cards[k]) continue;
        Card& card = *cards[k];
        TakeEntry(p.difficultySelected, k, kWhat,
                  [&card](std::int32_t v) { card.difficultySelected = v; });
        TakeEntry(p.mainLevel, k, kWhat, [&card](std::int32_t v) { card.mainLevel = v; });
        TakeEntry(p.subLevel, k, kWhat, [&card](std::int32_t v) { card.subLevel = v; });
        TakeEntry(p.progress, k, kWhat, [&card](float v) { card.progress = v; });
        // Files from before the endless battle have none: those cards keep no best wave.
        if (const auto best = EntryAt(p.endlessBestWave, k))
            card.endlessBestWave = std::max(0, *best);
    }
}

// A player whose file was damaged or cannot be opened has played before: only a folder with
// no profile file at all (nor its backup) is a new player's.
bool NoSaveFile(const SaveSystem::LoadReport& load) {
    using State = SaveSystem::FileCheck::State;
    const auto absent = [](State state) {
        return state == State::Missing || state == State::NotChecked;
    };
    return load.main.state == State::Missing && absent(load.backup.state);
}

void ShowPopup(std::string_view textId) {
    if (TextPopup::instance) TextPopup::instance->GeneratePopup(textId, false);
}

}  // namespace

void MainMenu::SaveInfo() {
    if (const std::optional<PlayerData> record = PlayerDataFromMenu(*this))
        SaveSystem::SaveInfo(*record);
}

void MainMenu::LoadInfo() {
    const std::optional<PlayerData> loaded = SaveSystem::LoadInfo();
    // A damaged file was kept aside: the player learns whether the last good copy came back.
    if (const auto popup = SaveSystem::lastLoad.PopupTextId()) ShowPopup(*popup);
    if (!loaded) {
        // A new profile: there is nothing to load, and a new player is led through the menu
        // and the first battle (unless a reset in this run asked for no tutorial).
        if (NoSaveFile(SaveSystem::lastLoad) && !Tutorial::dontPlayTutorial) {
            Tutorial::tutorialOn = true;
            Tutorial::dontPlayTutorial = false;
            if (tutorialManager) tutorialManager->PlayTutorial(1);
        }
        return;
    }
    const PlayerData& p = *loaded;

    LoadRewardTime(p, rewardCollectedDateTime);
    if (CashAndExp* wallet = Wallet()) {
        TakeScalar(p.playerCash, wallet->playerCash, "PlayerCash");
        TakeScalar(p.playerEXP, wallet->playerEXP, "PlayerEXP");
        TakeScalar(p.playerLVL, wallet->playerLVL, "PlayerLVL");
    } else {
        Debug::LogError(
            "MainMenu: no CashAndExp in the scene; cash, experience and level not loaded");
    }
    TakeScalar(p.selectedGunIndex, SELECTED_GUN_INDEX, "SelectedGunIndex");

    // What the battles of this run added stays: the lists in memory are newer than the file.
    if (seenMonsters.empty()) AppendByIndex(p.seenMonsters, monsters, seenMonsters, "SeenMonsters");
    AppendByIndex(p.ownedTurrets, purchasableTurrets, ownedTurrets, "OwnedTurrets");
    AppendByIndex(p.equippedTurrets, purchasableTurrets, equippedTurrets, "EquippedTurrets",
                  static_cast<std::size_t>(kEquipSlots));
    if (gunPartsOwned.empty()) {
        gunPartsOwned.assign(kGunPartKinds, 0);
        const std::size_t stored = std::min(p.gunPartsOwned.size(), gunPartsOwned.size());
        std::copy_n(p.gunPartsOwned.begin(), stored, gunPartsOwned.begin());
    }
    const std::size_t flags = std::min(p.gunsUnlocked.size(), gunsUnlocked.size());
    std::copy_n(p.gunsUnlocked.begin(), flags, gunsUnlocked.begin());

    LoadTurretInfo(p, purchasableTurrets);
    if (modeDetails) {
        LoadCards(p, modeDetails->cards);
    } else {
        Debug::LogError("MainMenu: no ModeDetails; the cards' progress is not loaded");
    }
}

void MainMenu::SaveSettings() {
    if (musicManager) PlayerSettings::music = musicManager->value();
    if (sfxManager) PlayerSettings::sfx = sfxManager->value();
}

void MainMenu::LoadSettings() {
    if (musicManager) musicManager->SetValue(PlayerSettings::music);
    if (sfxManager) sfxManager->SetValue(PlayerSettings::sfx);
}

void MainMenu::ResetEntireProgress() {
    SaveSystem::ResetInfo();
    SAVE_FILE = false;  // leaving the menu must not write the erased profile back
    Tutorial::dontPlayTutorial = true;
    if (modeDetails) modeDetails->ResetModeDetails();
    if (LoadingScript::instance) {
        LoadingScript::instance->LoadMenu();
    } else {
        Debug::LogError("MainMenu: no scene loader; the menu is not reloaded after the reset");
    }
}

}  // namespace lk
