// Every content loader on arbitrary text. The first byte picks the loader, the rest is the file.
// Besides not crashing, a file a loader accepts must hold only values a battle can use.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleContentLoader.h"
#include "data/ContentCheck.h"
#include "data/ContentLoader.h"
#include "defences/HeroContent.h"
#include "platform/log/Debug.h"
#include "scenes/LookContent.h"
#include "scenes/TileCatalog.h"

namespace {

using namespace lk;

// A finding the sanitizers would not see: an accepted file with a value out of every range.
void Require(bool holds) {
    // The trap ends the process even in builds where assert is compiled out, so the fuzzer records
    // the input as a crash.
    if (!holds) __builtin_trap();
}

// One NaN or infinite component is enough to fail the whole vector.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void CheckLook(const ModelLook& look) {
    // The finite test is needed for infinity, which would pass the comparison; NaN fails both.
    Require(std::isfinite(look.scale) && look.scale > 0.0f);
    for (const auto& part : look.parts)
        Require(Finite(part.size) && Finite(part.offset));
}

// A file counts as accepted when the loader reported no problem. What it returns beside a problem
// is not checked, and the other loader functions here follow the same rule.
void Monsters(std::string_view text, std::vector<ContentProblem>& problems) {
    const auto kinds = ContentLoader::LoadMonsters(text, problems);
    if (!problems.empty()) return;
    for (const auto& kind : kinds) {
        const Monster& m = *kind.monster;
        // Comparisons with NaN are false, so these bounds also refuse NaN, and the upper one
        // refuses infinity.
        Require(m.attackSpeed > 0.0f && m.attackSpeed <= 100.0f);
        Require(m.hitPoints > 0.0f && m.hitPoints <= 1e6f && m.speed > 0.0f);
        Require(std::isfinite(m.attackRange) && std::isfinite(m.attackDamage));
        CheckLook(kind.look);
    }
}

// Cost and attack speed must be positive, while the other numbers only have to be finite, so zero
// or a negative rate passes here.
void Turrets(std::string_view text, std::vector<ContentProblem>& problems) {
    const auto kinds = ContentLoader::LoadTurrets(text, problems);
    if (!problems.empty()) return;
    for (const auto& kind : kinds) {
        const Turret& t = *kind.turret;
        Require(t.cost >= 1 && t.baseAttackSpeed > 0.0f && std::isfinite(t.baseAttackRange));
        Require(std::isfinite(t.baseAtkDamageRate) && std::isfinite(t.baseAttackDamage));
        CheckLook(kind.look);
        for (const Vector3 barrel : kind.barrels)
            Require(Finite(barrel));
    }
}

void Battle(std::string_view text, std::vector<ContentProblem>& problems) {
    const BattleContent battle = BattleContentLoader::Load(text, problems);
    if (!problems.empty()) return;
    // The starting gold needs exactly one entry per card, neither fewer nor more.
    Require(battle.startGoldCount.size() == BattleContentLoader::kCardCount);
    Require(battle.towerHitPoints > 0.0f && battle.towerHitPoints <= 1e5f);
    Require(battle.timeUntilNextWave > 0.0f && battle.timeUntilNextWave <= 600.0f);
    Require(battle.spawnTimeInterval > 0.0f && std::isfinite(battle.ropePointSpacing));
}

void Hero(std::string_view text, std::vector<ContentProblem>& problems) {
    const HeroContent hero = HeroContent::Load(text, problems);
    if (!problems.empty()) return;
    // These three must be strictly above zero; a file that sets one of them to 0 has to be refused
    // by the loader.
    Require(hero.hitPoints > 0.0f && hero.agentSpeed > 0.0f && hero.stoppingDistance > 0.0f);
    for (const auto& gun : hero.guns)
        Require(gun.attackSpeed > 0.0f && std::isfinite(gun.attackRange));
}

void Looks(std::string_view text, std::vector<ContentProblem>& problems) {
    const LookContent looks = LookContent::Load(text, problems);
    if (!problems.empty()) return;
    // Every clip needs a real length: 0 seconds fails, and exactly 60 still passes.
    for (const auto& [name, seconds] : looks.clips)
        Require(seconds > 0.0f && seconds <= 60.0f);
    CheckLook(looks.hero.look);
    Require(Finite(looks.hero.muzzle));
}

// This parser reports through its own error string, so the caller's problem list stays empty for
// it.
void Tiles(std::string_view text) {
    std::string error;
    const auto tiles = TileCatalog::Parse(text, "tiles.json", error);
    // Exactly one of the two must be there: a catalogue together with an error fails, and so does
    // a refusal without a reason.
    Require(tiles.has_value() == error.empty());
    if (!tiles) return;
    Require(tiles->populated >= 0.0f && tiles->populated <= 1.0f);
    for (const auto& card : tiles->cards) {
        Require(card.fillers.size() >= TileCatalog::kMinFillers);
        for (const auto& shape : card.cross.look)
            Require(Finite(shape.size) && Finite(shape.centre));
    }
}

}  // namespace

// An empty input has no byte to pick a loader with and is skipped. A single byte is a valid case:
// it hands the chosen loader an empty file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static is initialised once, so the echo is switched off on the first input and stays off
    // for the whole run. The comma expression only gives the variable a value.
    static const bool quiet = (Debug::SetEchoToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<ContentProblem> problems;
    // A first byte of 10 leaves 2 and so picks the cards. Reordering the cases or changing the
    // divisor would send stored inputs to other loaders.
    switch (data[0] % 8) {
        case 0:
            Monsters(text, problems);
            break;
        case 1:
            Turrets(text, problems);
            break;
        case 2:
            // The returned cards are not examined; this case looks for crashes and for incomplete
            // problem reports.
            ContentLoader::LoadCards(text, problems);
            break;
        case 3:
            Battle(text, problems);
            break;
        case 4:
            Hero(text, problems);
            break;
        case 5:
            Looks(text, problems);
            break;
        case 6:
            Tiles(text);
            break;
        default:
            CheckTextTable("textZh.json", text, {"52", "84a"}, problems);
            break;
    }
    // Every problem names its file: the message a designer gets must say where to look.
    for (const ContentProblem& problem : problems)
        Require(!problem.file.empty() && !problem.ToString().empty());
    // Reached by accepted and refused files alike, since a refusal is a normal result here and
    // only a trap or a crash counts as a finding.
    return 0;
}
