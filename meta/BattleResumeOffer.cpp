/*
 * Shows a yes-or-no prompt for the battle left in the static `pending` and passes the choice to
 * the static `answer`. Start reads `pending` once to show or hide the group, so it must be set
 * before then.
 */
#include "meta/BattleResumeOffer.h"

#include "data/TextIds.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/LanguageManager.h"

namespace lk {

namespace {

// The table's text with {0}, {1}, ... replaced by the values.
std::string Fill(std::string text, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes after the inserted value, so a value containing its own mark cannot
        // loop for ever.
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + values[i].size()))
            text.replace(at, mark.size(), values[i]);
    }
    return text;
}

}  // namespace

void BattleResumeOffer::Start() {
    Show(pending.has_value());
    if (pending && question) question->text = Question(*pending);
}

void BattleResumeOffer::Answer(bool resume) {
    if (!pending) return;
    // Cleared before the callback runs, so a second tap stops at the check above.
    pending.reset();
    Show(false);
    if (answer) answer(resume);
}

std::string BattleResumeOffer::Question(const Battle& battle) const {
    // A negative difficulty wraps to a huge index and, like one past the end, is shown as its
    // number.
    const std::size_t d = static_cast<std::size_t>(battle.difficulty);
    const std::string difficulty =
        d < difficultyKeys.size() ? LanguageManager::TextOr(difficultyKeys[d], difficultyKeys[d])
                                  : std::to_string(battle.difficulty);
    // Card 2 on level 1-3 fills {0} with "3" and {1} with "1-3".
    return Fill(
        LanguageManager::TextOr(TextIds::kResumeBattle, TextIds::kResumeBattle),
        {std::to_string(battle.card + 1),
         std::to_string(battle.mainLevel) + "-" + std::to_string(battle.subLevel), difficulty});
}

void BattleResumeOffer::Show(bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = group->blocksRaycasts = shown;
}

void BattleResumeOffer::ResetStatics() {
    pending.reset();
    answer = nullptr;
}

}  // namespace lk
