/*
 * Fills the level cards, tracks which one is open and starts the battle picked on it. The choice
 * travels in statics: LoadLevel writes them before the scene changes, and the next
 * SetupModeDetails folds the outcome into the card and then clears the markers. SetupModeDetails
 * has to run before LoadLevel, because it builds the level lists and notes which of them begin
 * with the endless entry. The cards are shared objects, so what is written to them here is seen by
 * their other holders.
 */
#include "meta/ModeDetails.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "battle/GameUtlits.h"
#include "data/TextIds.h"
#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Debug.h"
#include "platform/math/NumberText.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "platform/visual/Animator.h"
#include "services/LanguageManager.h"
#include "services/LoadingScript.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"
#include "services/TextPopup.h"

namespace lk {

namespace {

constexpr Vector2 kOpenCardSize{400.0f, 350.0f};

void PlaySound(int index) {
    if (SFX::instance) SFX::instance->PlaySingleSoundClip(index);
}

void Refuse(std::string_view textId) {
    if (TextPopup::instance) TextPopup::instance->GeneratePopup(textId, false);
    PlaySound(ERROR_BTN);
}

// Lets the per-card lists be shorter than cards: a missing control comes back as null and is
// skipped.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

void PlayState(Animator* animator, std::string_view state) {
    if (animator) animator->Play(state);
}

std::optional<int> ParseLevelNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end is checked too: "3"
    // gives 3, while "3x" and an empty text give no value.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Counts the levels before this one out of 50. For 2-3 that is 3 + 20 - 11 = 12, which makes 24
// percent. The level reached is not counted itself, so even 5-10 stays below 100.
float ModeDetails::CardProgress(int mainLevel, int subLevel) {
    return static_cast<float>(subLevel + mainLevel * 10 - 11) / 50.0f * 100.0f;
}

std::vector<std::string> ModeDetails::LevelEntries(int furthestMain, int furthestSub) {
    std::vector<std::string> entries;
    for (int m = furthestMain; m >= 1; --m) {
        // Only the furthest main level is cut short; the ones before it are listed in full. For
        // 2-3 the list runs 2-3, 2-2, 2-1, then 1-10 down to 1-1, 13 entries in all.
        const int fromSub = m == furthestMain ? furthestSub : kSubLevels;
        for (int s = fromSub; s >= 1; --s)
            entries.push_back(std::to_string(m) + "-" + std::to_string(s));
    }
    return entries;
}

bool ModeDetails::EndlessOpen(int index, const Card& card) {
    // A card reset to its start offers it again only once 5-10 is won anew.
    if (card.mainLevel != kMainLevels || card.subLevel != kSubLevels) return false;
    const auto& won = GameUtlits::_instance().LevelData;
    for (int difficulty = 0; difficulty < kDifficulties; ++difficulty) {
        // The match is on the whole text, so the entries in LevelData must have exactly the form
        // LevelRecord gives.
        const std::string record =
            GameUtlits::LevelRecord(index, difficulty, kMainLevels, kSubLevels);
        if (std::find(won.begin(), won.end(), record) != won.end()) return true;
    }
    return false;
}

int ModeDetails::PlayerLevel() const {
    if (cashAndExp) return cashAndExp->playerLVL;
    Debug::LogError("ModeDetails: no CashAndExp set; the cards open as for a new player");
    return 1;
}

// The order matters: the last battle's outcome goes into its card first, then the cards are drawn
// from the updated values, and the statics are cleared at the end.
void ModeDetails::SetupModeDetails() {
    if (changeLevel && currentCardOpen >= 0 &&
        static_cast<std::size_t>(currentCardOpen) < cards.size() &&
        cards[static_cast<std::size_t>(currentCardOpen)]) {
        // The card takes over the level held in the statics, and its progress is worked out anew
        // from it so that the two cannot drift apart.
        Card& won = *cards[static_cast<std::size_t>(currentCardOpen)];
        won.mainLevel = mainLevel;
        won.subLevel = subLevel;
        won.progress = CardProgress(won.mainLevel, won.subLevel);
    }
    if (endless && currentCardOpen >= 0 &&
        static_cast<std::size_t>(currentCardOpen) < cards.size() &&
        cards[static_cast<std::size_t>(currentCardOpen)]) {
        Card& played = *cards[static_cast<std::size_t>(currentCardOpen)];
        // The larger value wins, so a worse run cannot lower the record: a best of 12 stays 12
        // after a run that ended at 9.
        played.endlessBestWave = std::max(played.endlessBestWave, endlessBestWave);
    }
    // Starts from false for each card, so those skipped below as locked count as having no endless
    // entry.
    endlessListed_.assign(cards.size(), false);
    const int level = PlayerLevel();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // A card above the player's level is left untouched, lock included. CardOpen later relies
        // on that lock still being visible.
        if (!cards[i] || level < cards[i]->levelRequirement) continue;
        const Card& card = *cards[i];
        const int index = static_cast<int>(i);
        if (GameObject* lock = At(locks, index)) lock->SetActive(false);
        if (Image* picture = At(types, index)) {
            picture->sprite = card.icon;
            if (auto* outline = picture->GetComponent<Outline>()) outline->SetEnabled(true);
            if (RectTransform* rect = picture->gameObject().rectTransform())
                rect->sizeDelta = kOpenCardSize;
        }
        if (Text* line = At(progress, index)) {
            line->text = LanguageManager::TextOr(TextIds::kCardProgress, TextIds::kCardProgress) +
                         NumberText::Shortest(card.progress) + "%";
        }
        const bool endlessOpen = EndlessOpen(index, card);
        endlessListed_[i] = endlessOpen;
        if (Text* best = At(endlessBest, index)) {
            best->text = EndlessBestLine(card.endlessBestWave);
            best->gameObject().SetActive(endlessOpen);
        }
        if (Dropdown* levels = At(levelSelector, index)) {
            // The lists are filled again on every run, so the old rows have to go first or they
            // would appear twice.
            levels->ClearOptions();
            std::vector<Dropdown::OptionData> entries;
            // Above the newest level: the endless battle once the last level was won. Without
            // the levels' icon it stands apart from them (and its word has the whole row).
            if (endlessOpen)
                entries.push_back({LanguageManager::TextOr(kEndlessKey, kEndlessKey), {}});
            for (std::string& entry : LevelEntries(card.mainLevel, card.subLevel))
                entries.push_back({std::move(entry), selectionIcon});
            levels->AddOptions(entries);
            // The newest level stays the one a start without a pick plays.
            if (endlessOpen) levels->SetValueWithoutNotify(1);
            // Once per list: the lists are filled again when a script marks a level won.
            if (std::find(soundConnected_.begin(), soundConnected_.end(), levels) ==
                soundConnected_.end()) {
                // The pointer is kept only to recognise the list again and is not followed.
                soundConnected_.push_back(levels);
                const Ref<ModeDetails> self(this);
                levels->onValueChanged.AddListener([self](int) {
                    if (self) self->PlayLevelSelectorSound();
                });
            }
        }
    }
    // The outcome has been used up. If these stayed set, another run would write it into the card
    // a second time.
    changeLevel = false;
    currentCardOpen = -1;
    difficultySelected = 0;
    endless = false;
    endlessBestWave = 0;
}

void ModeDetails::LoadSelectionScreen() {
    const auto& equipped = MainMenu::equippedTurrets;
    if (equipped.empty()) {
        Refuse(TextIds::kNoTurretEquipped);
        return;
    }
    for (int i = 0; i < MainMenu::kEquipSlots; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // A slot beyond the end of the list and an empty slot are treated alike: the icon is
        // hidden.
        const bool filled = slot < equipped.size() && equipped[slot];
        // All three cards show the same equipment, so each slot is written three times.
        for (const std::vector<Ref<Image>>* card : {&card1, &card2, &card3}) {
            Image* icon = At(*card, i);
            if (!icon) continue;
            if (filled) icon->sprite = equipped[slot]->icon;
            icon->gameObject().SetActive(filled);
        }
    }
    PlaySound(WINDOW_BTN);
    PlayState(selectionScreen.get(), "ScreenIn");
}

void ModeDetails::UnloadSelectionScreen() {
    PlayState(selectionScreen.get(), "ScreenOut");
    if (currentCardOpen != -1) PlayState(At(cardAnimators, currentCardOpen), "SelectClose");
    PlaySound(WINDOW_BTN);
}

void ModeDetails::CardOpen(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= cards.size()) return;
    // The visible lock is the only test, not the player's level, so SetupModeDetails must have run
    // first. A card without a lock object counts as open.
    if (const GameObject* lock = At(locks, index); lock && lock->activeSelf()) {
        Refuse(TextIds::kCardLocked);
        return;
    }
    // Closes the previous card before the index is overwritten, as the index is the only record of
    // which card that was.
    if (currentCardOpen != -1) PlayState(At(cardAnimators, currentCardOpen), "SelectClose");
    currentCardOpen = index;
    PlayState(At(cardAnimators, index), "SelectOpen");
    PlaySound(WINDOW_BTN);
}

// Turns the open card's picks into the statics and starts the battle. Each early return comes
// before StartBattle, so a failed start stays on the menu.
void ModeDetails::LoadLevel() {
    if (currentCardOpen == -1) {
        Refuse(TextIds::kNoCardOpen);
        return;
    }
    // currentCardOpen is static and can outlive the list it was set for, so it is checked against
    // the cards present now.
    const Card* card =
        currentCardOpen >= 0 && static_cast<std::size_t>(currentCardOpen) < cards.size()
            ? cards[static_cast<std::size_t>(currentCardOpen)].get()
            : nullptr;
    const Dropdown* levels = At(levelSelector, currentCardOpen);
    if (!card || !levels || levels->options.empty()) {
        Debug::LogError("ModeDetails: card " + std::to_string(currentCardOpen) +
                        " has no level list to start from");
        return;
    }
    // The row number in the difficulty list is used directly as the difficulty, so the order of
    // its rows matters.
    if (const Dropdown* difficulty = At(dropDowns, currentCardOpen))
        difficultySelected = difficulty->value();
    PlaySound(WINDOW_BTN);
    THEPLAYERLEVEL = PlayerLevel();

    const std::size_t chosen = static_cast<std::size_t>(levels->value());
    // Row 0 alone does not mean endless: on a card without that entry it is the newest level. The
    // flag noted while the list was filled decides.
    endless = chosen == 0 && static_cast<std::size_t>(currentCardOpen) < endlessListed_.size() &&
              endlessListed_[static_cast<std::size_t>(currentCardOpen)];
    if (endless) {
        // The endless battle is fought on the last level's map.
        mainLevel = kMainLevels;
        subLevel = kSubLevels;
        endlessBestWave = card->endlessBestWave;
        maxMainLevel = card->mainLevel;
        maxSubLevel = card->subLevel;
        StartBattle();
        return;
    }
    const std::string& entry = levels->options[chosen].text;
    // Splits the visible text of the entry, so "2-3" becomes 2 and 3. LevelEntries and this
    // parsing must agree on the format.
    const std::size_t dash = entry.find('-');
    const std::optional<int> main = dash == std::string::npos
                                        ? std::nullopt
                                        : ParseLevelNumber(std::string_view(entry).substr(0, dash));
    const std::optional<int> sub = dash == std::string::npos
                                       ? std::nullopt
                                       : ParseLevelNumber(std::string_view(entry).substr(dash + 1));
    if (!main || !sub) {
        Debug::LogError("ModeDetails: the level entry \"" + entry + "\" is not main-sub");
        return;
    }
    // Written only once both halves have been read, so a bad entry leaves the previous level in
    // place.
    mainLevel = *main;
    subLevel = *sub;
    // The furthest level comes from the card, not from the pick. Replaying 1-4 on a card that
    // stands at 2-3 gives level 1-4 with a maximum of 2-3.
    maxMainLevel = card->mainLevel;
    maxSubLevel = card->subLevel;
    StartBattle();
}

// Takes no arguments, so the statics have to be complete before the call.
void ModeDetails::StartBattle() {
    if (SFX::instance) SFX::instance->ReduceMusicOverTime(1.0f, 0.0f);
    if (LoadingScript::instance) {
        LoadingScript::instance->LoadGame();
    } else {
        Debug::LogError("ModeDetails: no scene loader; the battle is not started");
    }
}

void ModeDetails::PlayLevelSelectorSound() {
    PlaySound(TWEEN_OPEN_TURRET);
}

// Unlike ResetStatics this also puts every card back to 1-1 and clears its records. It redraws
// nothing; the screen shows the change after the next SetupModeDetails.
void ModeDetails::ResetModeDetails() {
    currentCardOpen = -1;
    difficultySelected = 0;
    mainLevel = 1;
    subLevel = 1;
    changeLevel = false;
    maxMainLevel = 1;
    maxSubLevel = 1;
    for (const std::shared_ptr<Card>& card : cards) {
        if (!card) continue;
        card->progress = 0.0f;
        card->difficultySelected = 0;
        card->mainLevel = 1;
        card->subLevel = 1;
        card->endlessBestWave = 0;
    }
    endless = false;
    endlessBestWave = 0;
}

std::string ModeDetails::EndlessBestLine(int bestWave) {
    std::string text = LanguageManager::TextOr(kEndlessBestKey, "{0}");
    const auto slot = text.find("{0}");
    const std::string number = std::to_string(bestWave);
    // The 3 is the length of "{0}". A translation without that slot gets the number added at its
    // end, so "Best wave" becomes "Best wave 12".
    return slot == std::string::npos ? text + " " + number : text.replace(slot, 3, number);
}

// Static, so it cannot reach the cards: their progress stays as it is.
void ModeDetails::ResetStatics() {
    currentCardOpen = -1;
    difficultySelected = 0;
    mainLevel = 1;
    subLevel = 1;
    changeLevel = false;
    maxMainLevel = 1;
    maxSubLevel = 1;
    THEPLAYERLEVEL = 1;
    endless = false;
    endlessBestWave = 0;
}

}  // namespace lk
