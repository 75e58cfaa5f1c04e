// The workshop: part counts, turning a full set of parts into a gun, the workshop's tabs and the
// sneak peek; and the equipment screen's guns page, where an unlocked gun is chosen for battle.
#include <array>
#include <string>
#include <string_view>

#include "data/TextIds.h"
#include "meta/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/ui/ButtonWithCaption.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/visual/Animator.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"
#include "services/TextPopup.h"

namespace lk {

namespace {

// The three lists share no part, so building one gun does not use up parts of another.
constexpr std::array<int, 4> kGun0Parts{0, 1, 2, 3};
constexpr std::array<int, 4> kGun1Parts{4, 5, 6, 7};
constexpr std::array<int, 6> kGun2Parts{8, 9, 10, 11, 12, 13};

// The guns page marks the chosen gun by a brighter background.
constexpr float kGunBackgroundAlpha = 15.0f / 255.0f;
constexpr float kChosenGunBackgroundAlpha = 45.0f / 255.0f;
constexpr Color32 kDarkTab{0x16, 0x22, 0x2E};
constexpr Color32 kLightTab{0xDC, 0xDD, 0xE1};

constexpr std::string_view kUnlocked = "UNLOCKED";
constexpr std::string_view kSneakPeek = "SNEAK PEEK";
constexpr std::string_view kClose = "CLOSE";

void Sound(int index) {
    if (SFX::instance) SFX::instance->PlaySingleSoundClip(index);
}

void Popup(std::string_view textId) {
    if (TextPopup::instance) TextPopup::instance->GeneratePopup(textId, false);
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Null covers an index out of range as well as an empty reference, so lists shorter than expected
// are simply skipped by the callers.
template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(i)].get();
}

// Repaints the whole list, so the earlier choice dims without being remembered. A chosen value of
// -1 matches no index and leaves every background dim.
void Tint(const std::vector<Ref<Image>>& backgrounds, int chosen) {
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        if (!backgrounds[i]) continue;
        const bool bright = static_cast<int>(i) == chosen;
        backgrounds[i]->color =
            Color(1.0f, 1.0f, 1.0f, bright ? kChosenGunBackgroundAlpha : kGunBackgroundAlpha);
    }
}

// Expects the icon as child 0 and the caption as child 1; a tab with fewer children is painted as
// far as it goes.
void PaintWorkshopTab(const Ref<Image>& tab, bool open) {
    if (!tab) return;
    const Color face = open ? Color(kDarkTab) : Color(kLightTab);
    tab->color = face;
    Transform& t = tab->transform();
    if (t.childCount() > 0) {
        if (auto* icon = t.GetChild(0).GetComponent<Image>()) icon->color = face;
    }
    if (t.childCount() > 1) {
        if (auto* caption = t.GetChild(1).GetComponent<Text>())
            caption->color = open ? Color::white() : Color::black();
    }
}

}  // namespace

// The spans point at constant arrays that live as long as the program, so callers may keep them.
// An unlisted index gives an empty span, which the check in UnlockGun would take for a complete
// set: a new gun needs its own case here.
std::span<const int> MainMenu::PartsOfGun(int index) {
    switch (index) {
        case 0:
            return kGun0Parts;
        case 1:
            return kGun1Parts;
        case 2:
            return kGun2Parts;
        default:
            return {};
    }
}

// Redraws the workshop from the player's level, part counts and unlocked guns. It can be run again
// at any time, and UnlockGun does so after spending parts.
void MainMenu::InitializeWorkShopContent() {
    if (PlayerLevel() < kWorkshopLevel) {
        Show(noWorkshopContent, true);
        Show(workshopContent, false);
        return;
    }
    Show(noWorkshopContent, false);
    Show(workshopContent, true);
    // An empty list means no part was ever counted; it gets one zero per kind before anything
    // indexes it.
    if (gunPartsOwned.empty()) gunPartsOwned.assign(kGunPartKinds, 0);
    for (int i = 0; i < kGunPartKinds; ++i) {
        GameObject* part = At(gunPartsGO, i);
        if (!part) continue;
        // A list shorter than kGunPartKinds counts as zero for the kinds it lacks.
        const int count = static_cast<std::size_t>(i) < gunPartsOwned.size() ? gunPartsOwned[i] : 0;
        part->SetActive(count > 0);
        if (count <= 0) continue;
        if (Text* label = part->GetComponentInChildren<Text>(true))
            label->text = "x" + std::to_string(count);
    }
    // Only unlocked guns are touched; a locked one keeps the look it already has.
    for (int g = 0; g < kGuns; ++g) {
        if (!gunsUnlocked[static_cast<std::size_t>(g)]) continue;
        if (GameObject* gun = At(guns, g)) gun->SetActive(true);
        if (ButtonWithCaption* unlock = At(gunUnlockButtons, g)) {
            unlock->SetText(std::string(kUnlocked));
            unlock->interactable = false;
        }
    }
}

void MainMenu::UnlockGun(int index) {
    if (index < 0 || index >= kGuns) return;
    const auto g = static_cast<std::size_t>(index);
    if (gunsUnlocked[g]) {
        Popup(TextIds::kGunAlreadyUnlocked);
        Sound(ERROR_BTN);
        return;
    }
    const std::span<const int> needed = PartsOfGun(index);
    // All parts are checked before any is taken. With parts 4, 5 and 6 but no 7, gun 1 is refused
    // and the three parts stay in stock.
    for (const int part : needed) {
        if (static_cast<std::size_t>(part) >= gunPartsOwned.size() || gunPartsOwned[part] < 1) {
            Popup(TextIds::kGunPartMissing);
            Sound(ERROR_BTN);
            return;
        }
    }
    // The loop above has proved each index in range and each count at least 1, so no count can
    // fall below zero.
    for (const int part : needed)
        --gunPartsOwned[static_cast<std::size_t>(part)];
    if (GameObject* gun = At(guns, index)) gun->SetActive(true);
    // Has to be set before the two redraws below, which both read it.
    gunsUnlocked[g] = true;
    Popup(TextIds::kGunUnlocked);
    Sound(SURPRISE);
    InitializeWorkShopContent();
    UpdateGunDisplay();
}

// Shows the items of unlocked guns, then picks the page: child 0 when at least one gun is
// unlocked, child 1 when none is.
void MainMenu::UpdateGunDisplay() {
    bool anyUnlocked = false;
    for (int g = 0; g < kGuns; ++g) {
        if (!gunsUnlocked[static_cast<std::size_t>(g)]) continue;
        anyUnlocked = true;
        if (GameObject* item = At(gunItems, g)) item->SetActive(true);
    }
    if (gunsContent && gunsContent->transform().childCount() > 1) {
        gunsContent->transform().GetChild(0).gameObject().SetActive(anyUnlocked);
        gunsContent->transform().GetChild(1).gameObject().SetActive(!anyUnlocked);
    }
    // kNoGun is turned into -1, the value for which Tint brightens nothing.
    Tint(gunItemBackground, SELECTED_GUN_INDEX == kNoGun ? -1 : SELECTED_GUN_INDEX);
}

// Choosing the same gun again keeps it chosen; there is no toggling off here.
void MainMenu::EquipGun(int index) {
    if (index < 0 || index >= kGuns) return;
    SELECTED_GUN_INDEX = index;
    Sound(TWEEN_OPEN_TURRET);
    Tint(gunItemBackground, index);
}

// 0 opens the guns and 1 the towers. Any other value hides both and paints both tabs as closed.
void MainMenu::SwapBetweenGunAndTower(int i) {
    Show(gunsWorkshop, i == 0);
    Show(towerWorkshop, i == 1);
    PaintWorkshopTab(gunSwapWorkshopButton, i == 0);
    PaintWorkshopTab(towerSwapWorkshopButton, i == 1);
}

// SetText redraws the caption.
void MainMenu::OnSneakPeekButtonClick(bool OG) {
    if (!button) return;
    // The caption itself is the state: one text means closed, the other open, so it must be
    // exactly one of the two constants for a click to work. OG only guards opening; with false, a
    // click can close the peek but not open it.
    if (OG && button->buttonText == kSneakPeek) {
        Sound(TWEEN_OPEN_TURRET);
        Sound(SURPRISE);
        if (unlockables) unlockables->Play("OpenAnim");
        button->SetText(std::string(kClose));
    } else if (button->buttonText == kClose) {
        Sound(TWEEN_CLOSE_TURRET);
        if (unlockables) unlockables->Play("CloseAnim");
        button->SetText(std::string(kSneakPeek));
    }
}

}  // namespace lk
