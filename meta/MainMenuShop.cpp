/*
 * Runs the shop list of the menu: it fills the entries, opens one at a time and sells the turret
 * shown in it. Entries and turrets are paired by index, so turrets[i] stands for
 * purchasableTurrets[i]. The open entry is held in currentSelected: expanding sets it, the tweens
 * animate it, and a purchase looks up its position to learn what is being bought. A single details
 * panel is moved into whichever entry opens and fades in once that entry has grown. A purchase
 * ends by adding the turret to the equipment selector.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "data/TextIds.h"
#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/NumberText.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalSelector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "publisher/UtlisManager.h"
#include "services/LanguageManager.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"
#include "services/TextPopup.h"

namespace lk {

namespace {

constexpr float kEntryTweenSeconds = 0.3f;
constexpr float kOpenEntryHeight = 1050.0f;
constexpr float kClosedEntryHeight = 150.0f;
constexpr float kOpenIconScale = 0.75f;
constexpr float kOpenIconHeight = 300.0f;
constexpr float kDetailFadeSeconds = 0.3f;
constexpr float kBuyButtonShrinkSeconds = 0.3f;

// The key is passed as its own fallback, so a text the language lacks shows up as its key.
std::string L(std::string_view key) {
    return LanguageManager::TextOr(key, key);
}

void PlaySound(int index) {
    if (SFX::instance) SFX::instance->PlaySingleSoundClip(index);
}

void Refuse(std::string_view textId) {
    if (TextPopup::instance) TextPopup::instance->GeneratePopup(textId, false);
    PlaySound(ERROR_BTN);
}

// Null stands for both an empty reference and an object without a CanvasGroup, so callers need
// only one check.
CanvasGroup* GroupOf(const Ref<RectTransform>& rect) {
    return rect ? rect->GetComponent<CanvasGroup>() : nullptr;
}

// The icon of an entry rides up inside it: on a screen control that is its anchored height.
void TweenLocalHeight(Transform& t, float to, float duration) {
    if (RectTransform* rect = t.gameObject().rectTransform()) {
        const float from = rect->anchoredPosition.y;
        // Only y is written, so the x position stays as laid out. The start is read just before,
        // so an icon caught halfway moves on from where it is.
        Tween::Value(*rect, from, to, duration, [rect](float y) { rect->anchoredPosition.y = y; });
        return;
    }
    // Axis 1 is y. Only an object without a RectTransform gets here.
    Tween::MoveLocalAxis(t, 1, to, duration);
}

std::string BaseValues(const Turret& t) {
    const auto n = [](float v) { return NumberText::Shortest(v); };
    return "<u>" + L(TextIds::kAttackSpeed) + "</u>: " + n(t.baseAttackSpeed) + "\n<u>" +
           L(TextIds::kAttackRange) + "</u>: " + n(t.baseAttackRange) + "\n<u>" +
           L(TextIds::kAttackDamage) + "</u>: " + n(t.baseAttackDamage) + "\n\n<u>" +
           L(TextIds::kTargetType) + "</u>:   " + L(Turret::Name(t.targetType)) + "\n<u>" +
           L(TextIds::kBuildCost) + "</u>:   " + std::to_string(t.cost) +
           "\n\n<color=red><size=125%>" + L(TextIds::kShopPrice) + std::to_string(t.purchasePrice);
}

// The three lines follow the order speed, range, damage, like the first three of BaseValues. All
// carry the same caption, so the order alone tells them apart: change it in both functions or in
// neither.
std::string BaseRates(const Turret& t) {
    const std::string caption = "<u>" + L(TextIds::kGrowthPerUpgrade) + "</u>: ";
    return caption + NumberText::Shortest(t.baseAtkSpeedRate) + "\n" + caption +
           NumberText::Shortest(t.baseAtkRangeRate) + "\n" + caption +
           NumberText::Shortest(t.baseAtkDamageRate);
}

}  // namespace

void MainMenu::InitializeShop() {
    const int level = PlayerLevel();
    // Stops at the shorter list: with 6 entries and 4 turrets only the first 4 entries are filled.
    const std::size_t count = std::min(turrets.size(), purchasableTurrets.size());
    for (std::size_t i = 0; i < count; ++i) {
        RectTransform* entry = turrets[i].get();
        const Turret* turret = purchasableTurrets[i].get();
        if (!entry || !turret) continue;
        if (entry->childCount() > 0) {
            if (auto* icon = entry->GetChild(0).GetComponent<Image>()) icon->sprite = turret->icon;
        }
        if (entry->childCount() > 1) {
            GameObject& lock = entry->GetChild(1).gameObject();
            // The argument true includes inactive objects in the search, so the label is found
            // even when an earlier pass has hidden the lock.
            if (Text* label = lock.GetComponentInChildren<Text>(true))
                label->text = std::to_string(turret->unlockableLevel);
            // Set in both directions, so another run after a level-up clears the lock. With an
            // unlock level of 5, level 4 keeps it shown and level 5 hides it.
            lock.SetActive(level < turret->unlockableLevel);
        }
    }
}

// Handles a click on an entry: the open one closes, a different one replaces it. The panel texts
// are written before the entry starts to grow, while the panel is still to be faded in.
void MainMenu::ExpandTurretShop(int turret) {
    if (turret < 0 || static_cast<std::size_t>(turret) >= turrets.size() ||
        static_cast<std::size_t>(turret) >= purchasableTurrets.size()) {
        return;
    }
    const Ref<RectTransform> entry = turrets[static_cast<std::size_t>(turret)];
    const std::shared_ptr<Turret>& asset = purchasableTurrets[static_cast<std::size_t>(turret)];
    if (!entry || !asset) return;
    // The selection is cleared only after the closing tweens have started, because they read
    // currentSelected to find the entry to collapse.
    if (currentSelected && currentSelected == entry) {
        TweenPositionsWhenClosed();
        currentSelected.Reset();
        return;
    }
    if (PlayerLevel() < asset->unlockableLevel) {
        PlaySound(ERROR_BTN);
        return;
    }

    if (purchaseButton) {
        // Comparing shared_ptr values compares addresses, so ownedTurrets must hold the very same
        // asset objects as purchasableTurrets; an equal copy would count as not owned.
        const bool owned =
            std::find(ownedTurrets.begin(), ownedTurrets.end(), asset) != ownedTurrets.end();
        Tween::Cancel(*purchaseButton);  // a shrink still running must not hide it again
        purchaseButton->SetActive(!owned);
        // A purchase shrinks the button to zero scale. Without this reset it would be active but
        // invisible for the next turret on sale.
        if (!owned) purchaseButton->transform().SetLocalScale(Vector3::one());
    }
    if (nameText) nameText->text = L(asset->name);
    if (baseText) baseText->text = BaseValues(*asset);
    if (rateText) rateText->text = BaseRates(*asset);
    if (descText) descText->text = asset->description();
    // With false the panel keeps its local placement, so it sits at the same spot in whichever
    // entry it is moved to.
    if (displayInfo) displayInfo->SetParent(entry.get(), false);

    // Has to come before currentSelected changes, since the old entry is the one to collapse. It
    // also cancels the tweens of the whole list, so the opening tweens must start after it.
    if (currentSelected) TweenPositionsWhenClosed();
    currentSelected = entry;
    TweenPositionsWhenOpened();
}

void MainMenu::TweenPositionsWhenOpened() {
    PlaySound(TWEEN_OPEN_TURRET);
    if (!currentSelected) return;
    RectTransform& entry = *currentSelected;
    const Ref<MainMenu> self(this);
    // Only the height changes; the width is passed through. The details fade waits for this tween
    // to finish, so cancelling it also keeps the panel hidden.
    Tween::Size(entry, {entry.sizeDelta.x, kOpenEntryHeight}, kEntryTweenSeconds)
        .OnComplete([self] {
            if (self) self->TurnOnDisplayInfo();
        });
    if (entry.childCount() > 0) {
        Transform& icon = entry.GetChild(0);
        Tween::Scale(icon, Vector3::one() * kOpenIconScale, kEntryTweenSeconds);
        TweenLocalHeight(icon, kOpenIconHeight, kEntryTweenSeconds);
    }
}

void MainMenu::TweenPositionsWhenClosed() {
    PlaySound(TWEEN_CLOSE_TURRET);
    // Every tween the shop list has running: an entry still opening (with the detail fade it
    // would start) must not open again under the collapse. Only the shop's own: the cash
    // counter and the carousel keep going.
    for (const Ref<RectTransform>& entry : turrets) {
        if (!entry) continue;
        Tween::Cancel(entry->gameObject());
        // The icon is scaled and moved by tweens of its own, so it is cancelled separately from
        // its entry.
        if (entry->childCount() > 0) Tween::Cancel(entry->GetChild(0).gameObject());
    }
    if (displayInfo) Tween::Cancel(displayInfo->gameObject());
    if (!currentSelected) return;
    RectTransform& entry = *currentSelected;
    Tween::Size(entry, {entry.sizeDelta.x, kClosedEntryHeight}, kEntryTweenSeconds);
    if (entry.childCount() > 0) {
        Transform& icon = entry.GetChild(0);
        Tween::Scale(icon, Vector3::one(), kEntryTweenSeconds);
        TweenLocalHeight(icon, 0.0f, kEntryTweenSeconds);
    }
    // Hidden at once instead of faded. A fade cancelled above may have stopped at any alpha, and
    // the next opening has to start from zero.
    if (CanvasGroup* details = GroupOf(displayInfo)) details->alpha = 0.0f;
}

// Fades from the current alpha, which closing leaves at zero, up to full. Both lambdas check the
// group again because they run on later frames.
void MainMenu::TurnOnDisplayInfo() {
    CanvasGroup* details = GroupOf(displayInfo);
    if (!details) return;
    const Ref<CanvasGroup> group(details);
    Tween::Property(
        *details, [group] { return group ? group->alpha : 0.0f; },
        [group](float alpha) {
            if (group) group->alpha = alpha;
        },
        1.0f, kDetailFadeSeconds);
}

void MainMenu::PurchaseTurret() {
    if (!currentSelected) return;
    // The selection is stored as an entry, not an index, so its position in turrets is searched
    // for and then used on purchasableTurrets.
    const auto at = std::find(turrets.begin(), turrets.end(), currentSelected);
    const auto index = static_cast<std::size_t>(at - turrets.begin());
    if (at == turrets.end() || index >= purchasableTurrets.size()) return;
    const std::shared_ptr<Turret> turret = purchasableTurrets[index];
    CashAndExp* wallet = Wallet();
    if (!turret || !wallet) return;
    // A second click while the button is still shrinking stops here, so the turret is not charged
    // twice.
    if (std::find(ownedTurrets.begin(), ownedTurrets.end(), turret) != ownedTurrets.end()) return;
    const int price = turret->purchasePrice;
    // Cash equal to the price is enough: 300 cash buys a turret for 300 and leaves 0.
    if (wallet->playerCash < price) {
        // While the shop video count is above zero the video offer takes the place of the refusal.
        // Neither path buys anything, so the player has to press the button again.
        if (UtlisManager::_instance().GetVideoNumInt(VideoEumType::shopVideo) > 0) {
            NoGoldVideo();
            return;
        }
        Refuse(TextIds::kNoCashToBuy);
        return;
    }
    // Owned before the cash change saves, so the file never holds the price paid without the
    // turret bought with it.
    ownedTurrets.push_back(turret);
    wallet->ChangeInCashAmount(-price);
    RefreshTurretEquipment(turret->name);
    if (purchaseButton) {
        Tween::Scale(purchaseButton->transform(), Vector3::zero(), kBuyButtonShrinkSeconds);
    }
    PlaySound(PURCHASE_BTN);
}

// Child 0 and child 1 of the content take turns: if child 0 is hidden it is shown and child 1 goes
// away. Later purchases find it active and only add their entry.
void MainMenu::RefreshTurretEquipment(const std::string& name) {
    if (turretsContent && turretsContent->childCount() > 1) {
        GameObject& page = turretsContent->GetChild(0).gameObject();
        if (!page.activeSelf()) {
            page.SetActive(true);
            turretsContent->GetChild(1).gameObject().SetActive(false);
        }
    }
    AddSelectorEntry(name);
    // Comes after the new item is added, so that the redraw takes it into account.
    if (turretSelector) turretSelector->UpdateUI();
}

// Adds one item per call without looking for an existing one, so call it once per turret. Picking
// the item refreshes the equipment display.
void MainMenu::AddSelectorEntry(const std::string& label) {
    if (!turretSelector) return;
    const Ref<MainMenu> self(this);
    turretSelector->CreateNewItem(label).onItemSelect.AddListener([self] {
        if (self) self->UpdateEquipmentDisplay();
    });
}

}  // namespace lk
