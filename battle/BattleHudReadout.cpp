/*
 * Each frame the battle's state is read from the director and turned into the texts of the HUD
 * labels. Update picks the numbers a label depends on and hands them to that label's Made cache,
 * which builds the text anew only when a number or the language table has changed; Show then
 * writes it to the label. The static text functions only read the director passed to them, so they
 * work without a HUD object. CallNextWave is the one path that acts on the battle.
 */
#include "battle/BattleHudReadout.h"

#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "data/Monster.h"
#include "platform/ui/Text.h"
#include "services/LanguageManager.h"

namespace lk {

namespace {
// A table text with {0} standing for the number, so each language puts it where it goes.
std::string Filled(std::string_view key, std::string_view fallback, int number) {
    std::string text = LanguageManager::TextOr(key, fallback);
    // Only the first {0} is replaced, and 3 is its length: "{0}s" with 7 gives "7s". A translation
    // without the slot still shows the number, at its end.
    const auto slot = text.find("{0}");
    if (slot == std::string::npos) return text + std::to_string(number);
    return text.replace(slot, 3, std::to_string(number));
}

void Show(const Ref<Text>& label, const std::string& text) {
    if (!label) return;
    if (label->text != text) label->text = text;
    // An empty text hides the label's whole object; this is how a stopped countdown or an
    // unrevealed wave leaves the screen.
    const bool shown = !text.empty();
    if (label->gameObject().activeSelf() != shown) label->gameObject().SetActive(shown);
}
}  // namespace

std::string BattleHudReadout::WaveText(const GameManager& director) {
    // The wave being fought, or between waves the one coming; the endless battle has no last.
    if (director.endless) return std::to_string(std::max(1, director.WavesRevealed()));
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs low <= high. With
    // nothing revealed and 9 waves the text is "1/9".
    const int wave = std::clamp(director.WavesRevealed(), 1, std::max(1, director.waveCount));
    return std::to_string(wave) + "/" + std::to_string(director.waveCount);
}

std::string BattleHudReadout::CountdownText(const GameManager& director) {
    if (director.STOP || director.jiesuan || director.timer <= 0.0f) return {};
    // Rounded up, so 0.2 seconds left still reads 1.
    return Filled("CountdownSeconds", "{0}s", static_cast<int>(std::ceil(director.timer)));
}

std::string BattleHudReadout::TowerText(const GameManager& director) {
    const auto whole = [](float v) { return std::to_string(static_cast<int>(std::ceil(v))); };
    return LanguageManager::TextOr("HP", "HP") + " " +
           whole(std::max(0.0f, director.towerReading.currentHP)) + "/" +
           whole(director.towerReading.hitPoints);
}

int BattleHudReadout::WaveInSlot(const GameManager& director, int slot) {
    const int revealed = director.WavesRevealed();
    if (revealed <= 0 || slot < 0 || slot >= GameManager::kIconSlots) return 0;
    // The latest revealed wave sits in the last slot once the strip has shifted.
    const int last = std::min(revealed - 1, GameManager::kIconSlots - 1);
    // With 2 waves revealed, last is 1: slot 0 gets wave 1, slot 1 wave 2, and slot 2 would get 3,
    // which is not revealed and becomes 0.
    const int wave = revealed - (last - slot);
    return wave >= 1 && wave <= revealed ? wave : 0;
}

std::string BattleHudReadout::PreviewText(const GameManager& director, int wave) {
    // Waves count from 1 but the list from 0, hence the wave - 1 below.
    if (wave < 1 || wave > static_cast<int>(director.monsterToSpawn.size())) return {};
    const int kind = director.monsterToSpawn[static_cast<std::size_t>(wave - 1)];
    if (kind < 0 || kind >= static_cast<int>(director.monsters.size())) return {};
    const Monster& monster = *director.monsters[static_cast<std::size_t>(kind)];
    std::string text = LanguageManager::TextOr(monster.name, monster.name) + " " +
                       Filled("MonsterCount", "x{0}", director.MonstersInWave(wave));
    if (monster.unitType == Monster::UnitType::Air) {
        const std::string_view air = Monster::Name(Monster::UnitType::Air);
        text += "\n" + LanguageManager::TextOr(air, air);
    }
    return text;
}

bool BattleHudReadout::CallNextWave() {
    GameManager* director = GameManager::instance.get();
    return director && director->CallNextWave(earlyCallGoldPerSecond);
}

// The numbers must cover everything make reads besides the language table, or the label keeps an
// old text. The valid flag is needed because the initial zeros can also be a real key. The
// returned reference is to the cached text, which the next rebuild overwrites.
template <class Make>
const std::string& BattleHudReadout::Made::Get(std::array<int, 3> numbers, Make make) {
    const std::uint64_t revision = LanguageManager::TableRevision();
    if (!valid || numbers != from || revision != words) {
        text = make();
        from = numbers;
        words = revision;
        valid = true;
    }
    return text;
}

void BattleHudReadout::Update() {
    const GameManager* director = GameManager::instance.get();
    if (!director) return;
    const GameManager& d = *director;
    Show(waveNumber, wave_.Get({d.endless ? 1 : 0, d.WavesRevealed(), d.waveCount},
                               [&] { return WaveText(d); }));
    // This must match the test in CountdownText. The key -1 cannot meet a running countdown, whose
    // rounded value is at least 1.
    const bool counting = !d.STOP && !d.jiesuan && d.timer > 0.0f;
    Show(countdown, countdown_.Get({counting ? static_cast<int>(std::ceil(d.timer)) : -1, 0, 0},
                                   [&] { return CountdownText(d); }));
    // Rounded as in TowerText, so the key changes exactly when the shown numbers do.
    Show(towerHP, tower_.Get({static_cast<int>(std::ceil(std::max(0.0f, d.towerReading.currentHP))),
                              static_cast<int>(std::ceil(d.towerReading.hitPoints)), 0},
                             [&] { return TowerText(d); }));
    const bool callable = director->CanCallNextWave();
    if (callButton && callButton->activeSelf() != callable) callButton->SetActive(callable);
    if (callable && callBonus) {
        const int bonus = director->EarlyCallBonus(earlyCallGoldPerSecond);
        const std::string text = ">> +" + std::to_string(bonus);
        if (callBonus->text != text) callBonus->text = text;
    }
    // One cache per slot; resizing to the same length keeps the texts already made.
    previewsMade_.resize(previews.size());
    for (std::size_t s = 0; s < previews.size(); ++s) {
        const int wave = WaveInSlot(*director, static_cast<int>(s));
        const bool shown = wave > 0 && wave <= director->waveCount;
        const int kind = wave > 0 && wave <= static_cast<int>(director->monsterToSpawn.size())
                             ? director->monsterToSpawn[static_cast<std::size_t>(wave - 1)]
                             : -1;
        const int count = shown ? director->MonstersInWave(wave) : 0;
        Show(previews[s], previewsMade_[s].Get({shown ? wave : 0, count, kind}, [&] {
            return shown ? PreviewText(*director, wave) : std::string();
        }));
        // Coloured by what the wave's monsters are: walkers or fliers.
        if (previews[s] && kind >= 0 && kind < static_cast<int>(director->monsters.size()))
            previews[s]->color =
                palette.MarkFor(director->monsters[static_cast<std::size_t>(kind)]->unitType);
    }
}

}  // namespace lk
