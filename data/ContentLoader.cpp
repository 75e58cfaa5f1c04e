/*
 * Builds the monster, turret and card records from their JSON texts and checks them on the way.
 * Each text goes through LoadList, which parses it, picks out the named array and hands one
 * ContentFieldReader per entry to the matching Read function. Checks on a whole list, such as its
 * length, follow once the list is built. Problems go into one shared vector and reading carries on
 * after them, so a single run can report many mistakes, and a returned record may hold substitute
 * values.
 */
#include "data/ContentLoader.h"

#include <nlohmann/json.hpp>
#include <set>

#include "data/ContentFieldReader.h"
#include "data/ContentJson.h"
#include "data/LevelData.h"
#include "platform/storage/Resources.h"

namespace lk {

using nlohmann::json;

namespace {
using Range = ContentRange;

// The ranges of docs/content.md; the upper bounds sit far above anything a level needs and keep
// every battle ending.
using namespace unitranges;
// An upgrade adds this much each time; a few hundred upgrades must stay in range.
constexpr Range kSpeedStep = Range::From(0.0, 10.0);
constexpr Range kReachStep = Range::From(0.0, 100.0);
constexpr Range kDamageStep = Range::From(0.0, 1e5);
// Gold is counted in an int: a long battle of kills and prices must not overflow it.
constexpr int kMaxGoldDrop = 100'000;
constexpr int kMaxCost = 1'000'000;
// Still well inside a 32-bit int, which ends at 2,147,483,647.
constexpr int kMaxPurchasePrice = 100'000'000;
constexpr int kMaxLevel = 1000;

// Cuts at the first dot, so "monsters.json" gives "monsters"; a name without a dot is returned
// whole, because substr accepts npos as a length.
std::string FileStem(std::string_view file) {
    return std::string(file.substr(0, file.find('.')));
}

// The entries of the root's `listName` array, or nothing (with a problem) when the file is not
// JSON of that shape.
std::vector<const json*> Entries(const json& root, std::string_view file, std::string_view listName,
                                 std::vector<ContentProblem>& problems) {
    // The parser has already recorded why the text failed, so a second problem here would only be
    // noise.
    if (root.is_discarded()) return {};
    ContentFieldReader reader(file, {}, root, problems);
    if (!root.is_object()) {
        problems.push_back({std::string(file), {}, {}, "expected a JSON object at the top"});
        return {};
    }
    // A stray member beside the list is reported, but the list is still read. The pointers
    // returned lead into `root`, which must outlive them.
    reader.RejectUnknownFields({listName});
    return reader.Array(listName);
}

// Uses the same wording as ContentJson::Parse, so a syntax error and a bad field name an entry
// alike: entry 2 "Stone Crawler". Indexes count from 0. An entry that is no object, or has no text
// as its name, gets the index alone.
std::string EntryLabel(std::size_t index, const json& entry) {
    std::string label = "entry " + std::to_string(index);
    if (entry.is_object()) {
        if (const auto name = entry.find("name"); name != entry.end() && name->is_string()) {
            label += " \"" + name->get<std::string>() + "\"";
        }
    }
    return label;
}

// The first entry to use a name keeps it and the later ones get the problem, though they stay in
// the list. Empty names are passed over, so that several nameless entries are not called
// duplicates of each other.
void RequireUniqueName(std::set<std::string>& seen, const std::string& name,
                       ContentFieldReader& reader) {
    if (!name.empty() && !seen.insert(name).second) {
        reader.Problem("name", "\"" + name + "\" is used by an earlier entry");
    }
}

// Writes through a reference into the Monster that a default-constructed MonsterKind must already
// hold. A field that fails its check gets a substitute value and reading goes on, so one pass
// covers the whole entry.
MonsterKind ReadMonster(ContentFieldReader& in) {
    MonsterKind kind;
    Monster& m = *kind.monster;
    m.name = in.String("name");
    m.langkey = in.String("langkey");
    m.templateObject = in.String("templateObject");
    m.attackType = in.Enum("attackType", Monster::ParseAttackType);
    m.targetType = in.Enum("targetType", Monster::ParseTargetType);
    m.unitType = in.Enum("unitType", Monster::ParseUnitType);
    m.icon = in.String("icon");
    // Attacks come every 1 / attackSpeed seconds, so a zero rate would never attack.
    m.attackSpeed = in.Number("attackSpeed", kRate);
    m.attackRange = in.Number("attackRange", kReach);
    m.attackDamage = in.Number("attackDamage", kDamage);
    m.hitPoints = in.Number("hitPoints", kHitPoints);
    m.speed = in.Number("speed", kSpeed);
    m.goldDrop = in.Integer("goldDrop", 0, kMaxGoldDrop);
    kind.specialWave = in.Boolean("specialWave");
    kind.look = in.Look("look");
    // Must list the same names as are read above: a field that is read but left out here would be
    // reported as unknown in every entry that has it.
    in.RejectUnknownFields({"name", "langkey", "templateObject", "attackType", "targetType",
                            "unitType", "icon", "attackSpeed", "attackRange", "attackDamage",
                            "hitPoints", "speed", "goldDrop", "specialWave", "look"});
    return kind;
}

// Every kind the level table closes a special wave with must be authored for that role.
void CheckSpecialKinds(const std::vector<MonsterKind>& kinds,
                       std::vector<ContentProblem>& problems) {
    // A set, so a kind that closes several special waves is reported once.
    std::set<int> special;
    for (std::size_t row = 0; row < LevelData::kLevelCount; ++row) {
        if (LevelData::EndsInSpecialWave(row)) special.insert(LevelData::level[row].back());
    }
    for (const int index : special) {
        const auto at = static_cast<std::size_t>(index);
        // An index past the end is skipped here; LoadMonsters reports a list that is too short. A
        // negative index would turn into a huge unsigned number and be skipped as well.
        if (at < kinds.size() && !kinds[at].specialWave) {
            problems.push_back({std::string(ContentLoader::kMonstersFile),
                                EntryLabel(at, json{{"name", kinds[at].monster->name}}),
                                "specialWave",
                                "the level table ends special waves with this kind; set it true"});
        }
    }
}

TurretKind ReadTurret(ContentFieldReader& in) {
    TurretKind kind;
    Turret& t = *kind.turret;
    t.name = in.String("name");
    t.LangKey = in.String("LangKey");
    t.templateObject = in.String("templateObject");
    // May be empty, which means the turret has no projectile; the checks further down depend on
    // it.
    t.bulletFire = in.OptionalString("bulletFire");
    t.impactParticle = in.String("impactParticle");
    t.targetType = in.Enum("targetType", Turret::ParseTargetType);
    t.icon = in.String("icon");
    t.arc = in.Boolean("arc");
    t.siege = in.Boolean("siege");
    t.tower = in.Boolean("tower");
    t.cost = in.Integer("cost", 1, kMaxCost);
    t.unlockableLevel = in.Integer("unlockableLevel", 1, kMaxLevel);
    t.purchasePrice = in.Integer("purchasePrice", 0, kMaxPurchasePrice);
    t.baseAttackSpeed = in.Number("baseAttackSpeed", kRate);
    t.baseAttackRange = in.Number("baseAttackRange", kReach);
    t.baseAttackDamage = in.Number("baseAttackDamage", kDamage);
    t.baseAtkSpeedRate = in.Number("baseAtkSpeedRate", kSpeedStep);
    t.baseAtkRangeRate = in.Number("baseAtkRangeRate", kReachStep);
    t.baseAtkDamageRate = in.Number("baseAtkDamageRate", kDamageStep);
    // A new profile owns the shipped values; the shop's upgrades start from them.
    t.attackSpeed = t.baseAttackSpeed;
    t.attackRange = t.baseAttackRange;
    t.attackDamage = t.baseAttackDamage;
    t.atkSpeedRate = t.baseAtkSpeedRate;
    t.atkRangeRate = t.baseAtkRangeRate;
    t.atkDamageRate = t.baseAtkDamageRate;
    kind.look = in.Look("look");
    kind.barrels = in.VectorList("barrels", ContentFieldReader::kPartOffset);
    // The projectile's shape is asked for only when a projectile is named, so a turret without one
    // may leave "bullet" out.
    if (!t.bulletFire.empty()) kind.bullet = in.Part("bullet");
    const std::string impact = in.String("impactColor");
    // Empty text gets no message about its format, as in.String deals with a missing or mistyped
    // field itself.
    if (const auto color = ModelLook::ParseColor(impact)) {
        kind.impactColor = *color;
    } else if (!impact.empty()) {
        in.Problem("impactColor", "\"" + impact + "\" is not #RRGGBB or #RRGGBBAA");
    }
    // Barrels fire projectiles; without one they would flash and hurt nobody.
    if (!kind.barrels.empty() && t.bulletFire.empty()) {
        in.Problem("bulletFire", "a turret with barrels needs a projectile");
    }
    // Both parts are needed. With barrels but no projectile, an arc turret gets two problems, one
    // for "bulletFire" and one for "arc"; with a projectile but no barrels it gets only the
    // second.
    if (t.arc && (kind.barrels.empty() || t.bulletFire.empty())) {
        in.Problem("arc",
                   "only projectiles fly on an arc; give the turret barrels and a projectile");
    }
    in.RejectUnknownFields({"name",
                            "LangKey",
                            "templateObject",
                            "bulletFire",
                            "impactParticle",
                            "targetType",
                            "icon",
                            "arc",
                            "siege",
                            "tower",
                            "cost",
                            "unlockableLevel",
                            "purchasePrice",
                            "baseAttackSpeed",
                            "baseAttackRange",
                            "baseAttackDamage",
                            "baseAtkSpeedRate",
                            "baseAtkRangeRate",
                            "baseAtkDamageRate",
                            "look",
                            "barrels",
                            "bullet",
                            "impactColor"});
    return kind;
}

std::shared_ptr<Card> ReadCard(ContentFieldReader& in) {
    auto card = std::make_shared<Card>();
    card->name = in.String("name");
    card->icon = in.String("icon");
    card->levelRequirement = in.Integer("levelRequirement", 1, kMaxLevel);
    in.RejectUnknownFields({"name", "icon", "levelRequirement"});
    return card;
}

// These overloads let LoadList ask any record for its name. A new record type needs its own,
// declared above LoadList so that the template can find it.
const std::string& NameOf(const MonsterKind& kind) {
    return kind.monster->name;
}
const std::string& NameOf(const TurretKind& kind) {
    return kind.turret->name;
}
const std::string& NameOf(const std::shared_ptr<Card>& card) {
    return card->name;
}

// `parsed` tells whether the text was JSON at all: if not, its one problem says all there is.
template <typename Kind, typename Read>
std::vector<Kind> LoadList(std::string_view text, std::string_view file, std::string_view listName,
                           Read read, std::vector<ContentProblem>& problems, bool& parsed) {
    // Has to live until the loop ends, since the entries point into it.
    const json root = ContentJson::Parse(text, file, problems, ContentJson::Entries{listName});
    parsed = !root.is_discarded();
    std::vector<Kind> kinds;
    std::set<std::string> names;
    const auto entries = Entries(root, file, listName, problems);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Labelled with the position in the file's array, which stays right even after an entry
        // was skipped.
        ContentFieldReader in(file, EntryLabel(i, *entries[i]), *entries[i], problems);
        if (!entries[i]->is_object()) {
            // The blank field makes the problem about the entry as a whole. The entry adds no
            // record, so the result can be shorter than the array.
            in.Problem({}, "expected an object");
            continue;
        }
        // The record is kept even if some of its fields had problems, so the length checks that
        // follow count it too.
        kinds.push_back(read(in));
        RequireUniqueName(names, NameOf(kinds.back()), in);
    }
    return kinds;
}
}  // namespace

std::vector<MonsterKind> ContentLoader::LoadMonsters(std::string_view text,
                                                     std::vector<ContentProblem>& problems) {
    bool parsed = false;
    auto kinds =
        LoadList<MonsterKind>(text, kMonstersFile, "monsters", ReadMonster, problems, parsed);
    // Without this, a syntax error would also bring a misleading complaint about 0 kinds.
    if (!parsed) return kinds;
    // Only too few is a problem; kinds beyond the level table's number are accepted. Valid JSON of
    // the wrong shape, such as a bare array, gets here with no kinds and so yields two problems.
    if (kinds.size() < static_cast<std::size_t>(LevelData::kMonsterKinds)) {
        problems.push_back({std::string(kMonstersFile),
                            {},
                            "monsters",
                            "holds " + std::to_string(kinds.size()) +
                                " kinds; the level table needs " +
                                std::to_string(LevelData::kMonsterKinds)});
    }
    CheckSpecialKinds(kinds, problems);
    return kinds;
}

std::vector<TurretKind> ContentLoader::LoadTurrets(std::string_view text,
                                                   std::vector<ContentProblem>& problems) {
    bool parsed = false;
    auto kinds = LoadList<TurretKind>(text, kTurretsFile, "turrets", ReadTurret, problems, parsed);
    if (parsed && kinds.empty()) {
        problems.push_back({std::string(kTurretsFile), {}, "turrets", "holds no turret"});
    }
    return kinds;
}

std::vector<std::shared_ptr<Card>> ContentLoader::LoadCards(std::string_view text,
                                                            std::vector<ContentProblem>& problems) {
    bool parsed = false;
    auto cards =
        LoadList<std::shared_ptr<Card>>(text, kCardsFile, "cards", ReadCard, problems, parsed);
    // The count must match exactly: 2 cards are refused just as 4 are.
    if (parsed && cards.size() != kCardCount) {
        problems.push_back({std::string(kCardsFile),
                            {},
                            "cards",
                            "holds " + std::to_string(cards.size()) +
                                " cards; level selection shows " + std::to_string(kCardCount)});
    }
    return cards;
}

// A file that can't be read leaves its list empty and the others are still loaded, so their
// problems show up in the same run. The caller has to look at `problems`, as the returned content
// doesn't tell whether anything failed.
GameContent ContentLoader::LoadAll(const std::filesystem::path& directory,
                                   std::vector<ContentProblem>& problems) {
    GameContent content;
    const auto read = [&](std::string_view file) {
        auto text = Resources::LoadText(directory, FileStem(file));
        if (!text) {
            problems.push_back(
                {std::string(file), {}, {}, "missing or unreadable in " + directory.string()});
        }
        return text;
    };
    if (const auto text = read(kMonstersFile)) content.monsters = LoadMonsters(*text, problems);
    if (const auto text = read(kTurretsFile)) content.turrets = LoadTurrets(*text, problems);
    if (const auto text = read(kCardsFile)) content.cards = LoadCards(*text, problems);
    return content;
}

}  // namespace lk
