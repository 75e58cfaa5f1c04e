// The monster book: one page per kind the player has met, in the order of first sighting. The
// battle appends to seenMonsters; the book only reads it, so a kind met in the last battle is
// the last page on the next visit.
#include <string>
#include <string_view>

#include "data/TextIds.h"
#include "meta/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/NumberText.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/visual/Animator.h"
#include "services/LanguageManager.h"

namespace lk {

namespace {

constexpr int kPagesChild = 1;
constexpr int kNoteChild = 2;

std::string L(std::string_view key) {
    return LanguageManager::TextOr(key, key);
}

std::string N(float value) {
    return NumberText::Shortest(value);
}

// One underlined caption and its value; `gap` is what follows the colon.
std::string Line(std::string_view caption, const std::string& value, std::string_view gap = " ") {
    return "<u>" + L(caption) + "</u>:" + std::string(gap) + value;
}

std::string AttackValues(const Monster& m) {
    return Line(TextIds::kAttackSpeed, N(m.attackSpeed)) + "\n" +
           Line(TextIds::kAttackRange, N(m.attackRange)) + "\n" +
           Line(TextIds::kAttackDamage, N(m.attackDamage));
}

std::string Kinds(const Monster& m) {
    return Line(TextIds::kAttackType, L(Monster::Name(m.attackType))) + "\n" +
           Line(TextIds::kTargetType, L(Monster::Name(m.targetType))) + "\n" +
           Line(TextIds::kUnitType, L(Monster::Name(m.unitType)));
}

std::string Survival(const Monster& m) {
    return Line(TextIds::kHitPoints, N(m.hitPoints), "  ") + "\n" +
           Line(TextIds::kMoveSpeed, N(m.speed)) + "\n" +
           Line(TextIds::kGoldDrop, std::to_string(m.goldDrop));
}

void SetText(const Ref<Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

void SetPicture(const Ref<Image>& image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

void ShowChild(const Transform& parent, int index, bool shown) {
    if (index < parent.childCount()) parent.GetChild(index).gameObject().SetActive(shown);
}

}  // namespace

void MainMenu::InitializeMonsterBook() {
    const bool anySeen = !seenMonsters.empty();
    if (monsterContent) {
        ShowChild(*monsterContent, kPagesChild, anySeen);
        ShowChild(*monsterContent, kNoteChild, !anySeen);
    }
    currentBookIndex = 0;
    if (anySeen) UpdateMonsterBook();
}

void MainMenu::UpdateMonsterBook() {
    if (currentBookIndex < 0 || currentBookIndex >= static_cast<int>(seenMonsters.size())) return;
    const Monster* m = seenMonsters[static_cast<std::size_t>(currentBookIndex)].get();
    if (!m) return;
    SetText(monsterName, L(m->name));
    if (monsterIcon) {
        monsterIcon->sprite = m->icon;
        monsterIcon->SetNativeSize();
    }
    SetText(stat1, AttackValues(*m));
    SetText(stat2, Kinds(*m));
    SetText(stat3, Survival(*m));
    SetText(desc, "\"" + m->description() + "\"");
    SetPicture(monsterPower1, m->icon);
    SetPicture(monsterPower2, m->icon);
}

void MainMenu::LeftBtnMonsterBook() {
    if (seenMonsters.empty() || currentBookIndex <= 0) return;
    --currentBookIndex;
    UpdateMonsterBook();
}

void MainMenu::RightBtnMonsterBook() {
    if (seenMonsters.empty() || currentBookIndex >= static_cast<int>(seenMonsters.size()) - 1)
        return;
    ++currentBookIndex;
    UpdateMonsterBook();
}

// Only the fully open (or fully closed) book refuses its button: one tapped again halfway
// through its animation starts the animation over.
void MainMenu::OpenMonsterBook() {
    if (monsterBookCG && monsterBookCG->alpha == 1.0f) return;
    if (bookAnimator) bookAnimator->Play("Book Open");
}

void MainMenu::CloseMonsterBook() {
    if (monsterBookCG && monsterBookCG->alpha == 0.0f) return;
    if (bookAnimator) bookAnimator->Play("Book Close");
}

}  // namespace lk
