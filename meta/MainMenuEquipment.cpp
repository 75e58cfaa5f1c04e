/*
 * Drives the equipment screen, where the player browses owned turrets, buys upgrades, picks a
 * special power and fills the equip slots. The selector's index ties it together: ShownTurret
 * turns it into the owned turret that the display, the upgrades, the power choice and equipping
 * act on. UpdateEquipmentDisplay writes the upgrade prices to the labels and UpgradeTurretStats
 * charges what a label says, so the display has to be current before a purchase. Both an upgrade
 * and a new power end in another display pass, which also locks or opens the power slots. Equipped
 * turrets form a stack in which position i belongs to picture i of selectedTurrets.
 */
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "data/TextIds.h"
#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Debug.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/NumberText.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalSelector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LanguageManager.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"
#include "services/TextPopup.h"

namespace lk {

namespace {

constexpr float kPopInSeconds = 0.6f;
constexpr float kInfoFadeSeconds = 0.3f;
constexpr float kExpBarSeconds = 0.3f;
constexpr float kEquipSeconds = 0.5f;
constexpr float kUnequipSeconds = 0.3f;
// Serves two dimmed states in ShowPowerSlots: a slot that is still locked, and the mark of an open
// slot that is not the chosen one.
constexpr float kLockedSlotAlpha = 0.1f;
// Mastery at which each special-power slot opens.
constexpr float kSlotOpensAt[] = {0.333f, 0.666f, 0.998f};
// Mastery one upgrade gives: a base value, a growth rate.
constexpr float kValueUpgradeExp = 0.0333f;
constexpr float kRateUpgradeExp = 0.00333f;
// The tabs: "#16222E" for the open one, "#DCDDE1" for the other.
constexpr Color32 kDarkTab{0x16, 0x22, 0x2E};
constexpr Color32 kLightTab{0xDC, 0xDD, 0xE1};

void PlaySound(int index) {
    if (SFX::instance) SFX::instance->PlaySingleSoundClip(index);
}

void Refuse(std::string_view textId) {
    if (TextPopup::instance) TextPopup::instance->GeneratePopup(textId, false);
    PlaySound(ERROR_BTN);
}

// Stats 0 to 2 are speed, range and damage; 3 to 5 are their growth rates in the same order. The
// price labels and upgradeValue are indexed the same way, so a reordering has to reach all of
// them.
bool IsRate(int stat) {
    return stat >= 3;
}

// The default branch stands for stat 5 but takes any other number too, so the caller checks the
// range first.
float BaseValue(const Turret& t, int stat) {
    switch (stat) {
        case 0:
            return t.baseAttackSpeed;
        case 1:
            return t.baseAttackRange;
        case 2:
            return t.baseAttackDamage;
        case 3:
            return t.baseAtkSpeedRate;
        case 4:
            return t.baseAtkRangeRate;
        default:
            return t.baseAtkDamageRate;
    }
}

float CurrentValue(const Turret& t, int stat) {
    switch (stat) {
        case 0:
            return t.attackSpeed;
        case 1:
            return t.attackRange;
        case 2:
            return t.attackDamage;
        case 3:
            return t.atkSpeedRate;
        case 4:
            return t.atkRangeRate;
        default:
            return t.atkDamageRate;
    }
}

// Through the property setters, which keep two decimals.
void SetValue(Turret& t, int stat, float value) {
    switch (stat) {
        case 0:
            t.AttackSpeed(value);
            break;
        case 1:
            t.AttackRange(value);
            break;
        case 2:
            t.AttackDamage(value);
            break;
        case 3:
            t.AtkSpeedRate(value);
            break;
        case 4:
            t.AtkRangeRate(value);
            break;
        default:
            t.AtkDamageRate(value);
            break;
    }
}

void PopIn(Transform& t) {
    // A pop-in still running from the previous turret would go on writing the scale against the
    // new one, so it is ended before the scale drops to zero.
    Tween::Cancel(t.gameObject());
    t.SetLocalScale(Vector3::zero());
    Tween::Scale(t, Vector3::one(), kPopInSeconds).SetEase(Ease::InOutElastic);
}

void FadeIn(const Ref<Text>& label) {
    if (!label) return;
    CanvasGroup* found = label->GetComponent<CanvasGroup>();
    if (!found) return;
    // The tween's callbacks hold this reference and test it on each call, because the label can be
    // destroyed before the fade ends.
    const Ref<CanvasGroup> group(found);
    Tween::Cancel(found->gameObject());
    found->alpha = 0.0f;
    Tween::Property(
        *found, [group] { return group ? group->alpha : 0.0f; },
        [group](float alpha) {
            if (group) group->alpha = alpha;
        },
        1.0f, kInfoFadeSeconds)
        .SetEase(Ease::InBack);
}

// The growing indents, none, two and five spaces, shift each number further right than the one
// above it.
std::string Column(float first, float second, float third) {
    return NumberText::Shortest(first) + "\n\n  " + NumberText::Shortest(second) + "\n\n     " +
           NumberText::Shortest(third);
}

// The price label's number: "250g" reads 250.
std::optional<int> PriceOnLabel(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // The last character is dropped whatever it is, and what remains has to be a whole number to
    // its end. So "g" alone, "12.5g" and a number too large for an int all give no price.
    const std::string_view digits(text.data(), text.size() - 1);
    int price = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), price);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return price;
}

// Goes by child order: child 0 is expected to hold the icon, child 1 the caption. A tab with fewer
// children, or other components on them, is painted as far as it goes.
void PaintTab(const Ref<Image>& tab, bool open) {
    if (!tab) return;
    const Color background = open ? Color(kDarkTab) : Color(kLightTab);
    tab->color = background;
    if (tab->transform().childCount() > 0) {
        if (auto* icon = tab->transform().GetChild(0).GetComponent<Image>())
            icon->color = background;
    }
    if (tab->transform().childCount() > 1) {
        if (auto* caption = tab->transform().GetChild(1).GetComponent<Text>())
            caption->color = open ? Color::white() : Color::black();
    }
}

}  // namespace

// The price climbs by a fixed amount with each upgrade already bought: 250, 500, 750 for a base
// value, 100, 175, 250 for a growth rate.
int MainMenu::UpgradePrice(int stat, int bought) {
    return IsRate(stat) ? 75 * bought + 100 : 250 * bought + 250;
}

int MainMenu::UpgradesBought(const Turret& turret, int stat) {
    // Counts with the fixed step table, whereas the display passes the menu's own upgradeValue.
    // The stat is not range-checked here.
    return UpgradesBought(turret, stat, kUpgradeSteps[static_cast<std::size_t>(stat)]);
}

// Not stored: read back from the value, so two-decimal rounding can make it lag or jump.
int MainMenu::UpgradesBought(const Turret& turret, int stat, float step) {
    // Rounds to the nearest count instead of cutting off, so a small float error does not lose an
    // upgrade: base 10, value 10.6 and step 0.2 give 3 even if the division comes out at 2.9999.
    return Mathf::RoundToInt((CurrentValue(turret, stat) - BaseValue(turret, stat)) / step);
}

// Null when there is no selector, when its index lies outside the owned turrets, or when that
// entry is empty; callers test for it before use.
Turret* MainMenu::ShownTurret() const {
    if (!turretSelector || turretSelector->index < 0 ||
        static_cast<std::size_t>(turretSelector->index) >= ownedTurrets.size()) {
        return nullptr;
    }
    return ownedTurrets[static_cast<std::size_t>(turretSelector->index)].get();
}

// Prefers the group assigned to the menu and falls back to the one on the slot object itself. The
// result may be null, and k must be 0 to 2.
CanvasGroup* MainMenu::SlotGroup(int k) const {
    const Ref<CanvasGroup>* groups[] = {&power1CG, &power2CG, &power3CG};
    const Ref<RectTransform>* slots[] = {&power1, &power2, &power3};
    if (*groups[k]) return groups[k]->get();
    return *slots[k] ? (*slots[k])->GetComponent<CanvasGroup>() : nullptr;
}

void MainMenu::InitializeTurretEquipment() {
    const bool anyOwned = !ownedTurrets.empty();
    if (turretsContent && turretsContent->childCount() > 1) {
        // Child 0 is shown with at least one turret owned, child 1 with none.
        turretsContent->GetChild(0).gameObject().SetActive(anyOwned);
        turretsContent->GetChild(1).gameObject().SetActive(!anyOwned);
    }
    if (!anyOwned) return;
    for (const std::shared_ptr<Turret>& turret : ownedTurrets) {
        if (turret) AddSelectorEntry(LanguageManager::TextOr(turret->name, turret->name));
    }
    if (turretSelector) turretSelector->UpdateUI();
}

void MainMenu::InitializeSelectedTurrets() {
    // The two lists may differ in length, so only positions present in both are filled.
    const std::size_t count = std::min(equippedTurrets.size(), selectedTurrets.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!selectedTurrets[i] || !equippedTurrets[i]) continue;
        selectedTurrets[i]->sprite = equippedTurrets[i]->icon;
        selectedTurrets[i]->gameObject().SetActive(true);
    }
}

void MainMenu::UpdateEquipmentDisplay() {
    // The selector's index is used directly on ownedTurrets, so nothing is drawn unless the two
    // lists have the same length.
    if (!turretSelector || turretSelector->itemList.empty() ||
        turretSelector->itemList.size() != ownedTurrets.size()) {
        return;
    }
    Turret* shown = ShownTurret();
    if (!shown) return;
    const Turret& t = *shown;

    if (displayImage) PopIn(displayImage->transform());
    for (const Ref<RectTransform>* slot : {&power1, &power2, &power3}) {
        if (*slot) PopIn(**slot);
    }
    FadeIn(info1);
    FadeIn(info2);

    if (displayImage) {
        displayImage->sprite = t.icon;
        displayImage->SetNativeSize();
    }
    if (DisplayText)
        DisplayText->text =
            LanguageManager::TextOr(Turret::Name(t.targetType), Turret::Name(t.targetType));
    if (info1) info1->text = Column(t.attackSpeed, t.attackRange, t.attackDamage);
    if (info2) info2->text = Column(t.atkSpeedRate, t.atkRangeRate, t.atkDamageRate);

    if (turretExp) {
        // The bar slides from the fill it has now to this turret's mastery, so switching turrets
        // moves it up or down without a reset to zero.
        const Ref<Image> bar = turretExp;
        Tween::Cancel(turretExp->gameObject());
        Tween::Property(
            *turretExp, [bar] { return bar ? bar->fillAmount : 0.0f; },
            [bar](float fill) {
                if (bar) bar->SetFillAmount(fill);
            },
            t.exp, kExpBarSeconds);
    }

    const std::size_t labels = std::min<std::size_t>(upgradeAmounts.size(), kUpgradeableStats);
    for (std::size_t i = 0; i < labels; ++i) {
        if (!upgradeAmounts[i]) continue;
        const int stat = static_cast<int>(i);
        // Uses the same step that UpgradeTurretStats adds, so each purchase raises the count by
        // about one. A growth rate bought twice reads 75 * 2 + 100, "250g".
        const int bought = UpgradesBought(t, stat, upgradeValue[i]);
        upgradeAmounts[i]->text = std::to_string(UpgradePrice(stat, bought)) + "g";
    }
    ShowPowerSlots(t);
}

void MainMenu::ShowPowerSlots(const Turret& turret) {
    const Ref<CanvasGroup>* marks[] = {&powerIcon1CG, &powerIcon2CG, &powerIcon3CG};
    for (int k = 0; k < 3; ++k) {
        // At mastery 0.5 only the first slot is open: it is fully visible, takes taps and has a
        // faint mark, while the other two are faint, ignore taps and show their marks in full.
        const bool open = turret.exp >= kSlotOpensAt[k];
        if (CanvasGroup* slot = SlotGroup(k)) {
            slot->alpha = open ? 1.0f : kLockedSlotAlpha;
            slot->interactable = open;
            slot->blocksRaycasts = open;
        }
        if (*marks[k]) (*marks[k])->alpha = open ? kLockedSlotAlpha : 1.0f;
    }
    // Has to follow the loop, which has just dimmed the marks of all open slots. A specialPower
    // outside 0 to 2 highlights nothing.
    const int chosen = turret.specialPower;
    if (chosen >= 0 && chosen < 3 && *marks[chosen]) (*marks[chosen])->alpha = 1.0f;
}

void MainMenu::UpgradeTurretStats(int stat) {
    const auto s = static_cast<std::size_t>(stat);
    if (stat < 0 || stat >= kUpgradeableStats || s >= upgradeAmounts.size() || !upgradeAmounts[s])
        return;
    Turret* t = ShownTurret();
    CashAndExp* wallet = Wallet();
    if (!t || !wallet) return;
    // The label is the source of the price, so the player pays exactly the number on screen.
    const std::optional<int> price = PriceOnLabel(upgradeAmounts[s]->text);
    if (!price) {
        Debug::LogError("MainMenu: the price label of upgrade " + std::to_string(stat) +
                        " reads \"" + upgradeAmounts[s]->text + "\", not a price");
        return;
    }
    // Cash equal to the price is enough. A refusal leaves turret and wallet untouched.
    if (wallet->playerCash < *price) {
        Refuse(TextIds::kNoCashToUpgrade);
        return;
    }
    // Upgraded before the cash change saves, so the file never holds the price without what it
    // bought.
    SetValue(*t, stat, CurrentValue(*t, stat) + upgradeValue[s]);
    // A base value earns ten times the mastery of a growth rate. The display pass at the end then
    // shows the new price and opens a slot whose threshold has been reached.
    t->EXP(t->exp + (IsRate(stat) ? kRateUpgradeExp : kValueUpgradeExp));
    wallet->ChangeInCashAmount(-*price);
    PlaySound(UPGRADE_BTN);
    UpdateEquipmentDisplay();
}

void MainMenu::SelectTurretSpecialPower(int index) {
    if (index < 0 || index >= 3) return;
    Turret* t = ShownTurret();
    // Tapping the power already chosen stops here, so the pop-in animations do not replay.
    if (!t || index == t->specialPower) return;
    // A locked slot takes no taps, whichever way the tap came.
    if (const CanvasGroup* slot = SlotGroup(index); slot && !slot->interactable) return;
    t->SpecialPower(index);
    UpdateEquipmentDisplay();
}

// Tab 0 is the turrets, tab 1 the guns; any other number hides both and paints both tabs as
// closed.
void MainMenu::ButtonColorChangeOnClick(int i) {
    if (turretsContent) turretsContent->gameObject().SetActive(i == 0);
    if (gunsContent) gunsContent->SetActive(i == 1);
    PaintTab(turretSwapButton, i == 0);
    PaintTab(gunSwapButton, i == 1);
}

void MainMenu::EquipTurret() {
    if (!turretSelector || turretSelector->itemList.empty() ||
        equippedTurrets.size() >= static_cast<std::size_t>(kEquipSlots)) {
        return;
    }
    Turret* shown = ShownTurret();
    if (!shown) return;
    // The search cannot fail, since ShownTurret took the pointer from this same list. It is needed
    // to get the shared pointer that equippedTurrets stores.
    const auto owned = std::find_if(ownedTurrets.begin(), ownedTurrets.end(),
                                    [shown](const auto& t) { return t.get() == shown; });
    if (std::find(equippedTurrets.begin(), equippedTurrets.end(), *owned) !=
        equippedTurrets.end()) {
        Refuse(TextIds::kAlreadyEquipped);
        return;
    }
    PlaySound(TWEEN_OPEN_TURRET);
    equippedTurrets.push_back(*owned);
    const std::size_t slotIndex = equippedTurrets.size() - 1;
    // The turret is already equipped at this point; without a picture for its slot only the
    // animation is skipped.
    if (slotIndex >= selectedTurrets.size() || !selectedTurrets[slotIndex]) return;
    Image& slot = *selectedTurrets[slotIndex];
    Tween::Cancel(slot.gameObject());  // an unequip still shrinking it would hide it at its end
    slot.sprite = shown->icon;
    slot.gameObject().SetActive(true);
    slot.transform().SetLocalScale(Vector3::zero());
    Tween::Scale(slot.transform(), Vector3::one(), kEquipSeconds).SetEase(Ease::InOutElastic);
}

void MainMenu::UnequipTurret() {
    if (!turretSelector || turretSelector->itemList.empty() || equippedTurrets.empty()) return;
    PlaySound(TWEEN_CLOSE_TURRET);
    equippedTurrets.pop_back();
    // Taken after the pop, so it is the index of the slot just emptied: from three equipped
    // turrets, the size is now 2 and the third picture shrinks.
    const std::size_t slotIndex = equippedTurrets.size();
    if (slotIndex >= selectedTurrets.size() || !selectedTurrets[slotIndex]) return;
    Image& slot = *selectedTurrets[slotIndex];
    const Ref<Image> emptied(slot);
    Tween::Cancel(slot.gameObject());
    // A pop-in cancelled halfway leaves a partial scale, so the shrink starts from full size.
    slot.transform().SetLocalScale(Vector3::one());
    Tween::Scale(slot.transform(), Vector3::zero(), kUnequipSeconds)
        .SetEase(Ease::InOutElastic)
        .OnComplete([emptied] {
            if (!emptied) return;
            // Hidden only once the shrink has ended, so the icon stays visible while it gets
            // smaller.
            emptied->gameObject().SetActive(false);
            emptied->sprite.clear();
        });
}

}  // namespace lk
