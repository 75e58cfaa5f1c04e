/*
 * Turns the live menu into a save record, or gives nothing when a piece it needs is absent. The
 * checks run first, so the copying after them can dereference the wallet, turrets and cards
 * freely. Assets are stored as positions in the menu's content lists, which Indices looks up one
 * by one through IndexIn. Those positions hold only while the lists keep their order.
 */
#include "meta/PlayerDataFromMenu.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/log/Debug.h"

namespace lk {

namespace {

// The asset's place in the content list, -1 when the list does not hold it. Lists share the
// run's assets, so the pointer is the identity; a copy is still found by its name.
template <class T>
std::int32_t IndexIn(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& asset) {
    // A null asset leaves here because the name search below dereferences it.
    if (!asset) return -1;
    auto at = std::find(list.begin(), list.end(), asset);
    if (at == list.end()) {
        // Reached only when no pointer matches, so the identical entry wins over an earlier one of
        // the same name. Null list entries are skipped.
        at = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<T>& entry) {
            return entry && entry->name == asset->name;
        });
    }
    return at == list.end() ? -1 : static_cast<std::int32_t>(at - list.begin());
}

// The result runs parallel to entries, duplicates and misses included: with a list of A, B, C, the
// entries C, A, X give 2, 0, -1.
template <class T>
std::vector<std::int32_t> Indices(const std::vector<std::shared_ptr<T>>& list,
                                  const std::vector<std::shared_ptr<T>>& entries) {
    std::vector<std::int32_t> out;
    out.reserve(entries.size());
    for (const std::shared_ptr<T>& entry : entries)
        out.push_back(IndexIn(list, entry));
    return out;
}

// Returns nullopt so that a caller can log and leave in one return statement.
std::nullopt_t Failed(const char* why) {
    Debug::LogError(std::string("Error occured while saving PlayerData (") + why + ")");
    return std::nullopt;
}

}  // namespace

std::optional<PlayerData> PlayerDataFromMenu(const MainMenu& menu) {
    if (!menu.cashAndExp) return Failed("no CashAndExp");
    if (!menu.modeDetails) return Failed("no ModeDetails");
    const auto missing = [](const auto& asset) { return !asset; };
    // The loops below read through each turret and card without a check, so a single null entry
    // ends the save here.
    if (std::any_of(menu.purchasableTurrets.begin(), menu.purchasableTurrets.end(), missing))
        return Failed("an empty turret entry");
    if (std::any_of(menu.modeDetails->cards.begin(), menu.modeDetails->cards.end(), missing))
        return Failed("an empty card entry");

    PlayerData p;
    const CashAndExp& wallet = *menu.cashAndExp;
    p.playerCash = wallet.playerCash;
    p.playerEXP = wallet.playerEXP;
    p.playerLVL = wallet.playerLVL;
    p.seenMonsters = Indices(menu.monsters, MainMenu::seenMonsters);
    p.ownedTurrets = Indices(menu.purchasableTurrets, menu.ownedTurrets);
    p.equippedTurrets = Indices(menu.purchasableTurrets, MainMenu::equippedTurrets);
    // Empty until the profile has created the counts.
    p.gunPartsOwned.assign(MainMenu::gunPartsOwned.begin(), MainMenu::gunPartsOwned.end());
    p.gunsUnlocked.assign(menu.gunsUnlocked.begin(), menu.gunsUnlocked.end());
    p.selectedGunIndex = MainMenu::SELECTED_GUN_INDEX;
    // One pass fills all eight vectors, so an index means the same turret in each of them and
    // matches the indices in ownedTurrets and equippedTurrets.
    for (const std::shared_ptr<Turret>& t : menu.purchasableTurrets) {
        p.attackSpeeds.push_back(t->attackSpeed);
        p.attackRanges.push_back(t->attackRange);
        p.attackDamages.push_back(t->attackDamage);
        p.attackSpeedRates.push_back(t->atkSpeedRate);
        p.attackRangeRates.push_back(t->atkRangeRate);
        p.attackDamageRates.push_back(t->atkDamageRate);
        p.exps.push_back(t->exp);
        p.specialPower.push_back(t->specialPower);
    }
    for (const std::shared_ptr<Card>& card : menu.modeDetails->cards) {
        p.difficultySelected.push_back(card->difficultySelected);
        p.mainLevel.push_back(card->mainLevel);
        p.subLevel.push_back(card->subLevel);
        p.progress.push_back(card->progress);
    }
    // Left empty until a card has a best wave, as the file leaves it out until then.
    const auto& cards = menu.modeDetails->cards;
    if (std::any_of(cards.begin(), cards.end(),
                    [](const auto& c) { return c && c->endlessBestWave != 0; })) {
        // All cards or none: best waves 0, 12, 0 are written in full to stay in step with
        // mainLevel and the others, while 0, 0, 0 leaves the vector empty.
        for (const std::shared_ptr<Card>& card : cards)
            p.endlessBestWave.push_back(card->endlessBestWave);
    }
    const DateTime& when = menu.rewardCollectedDateTime;
    p.year = when.year;
    p.month = when.month;
    p.day = when.day;
    p.hour = when.hour;
    p.minute = when.minute;
    p.second = when.second;
    return p;
}

}  // namespace lk
