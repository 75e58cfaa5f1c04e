/*
 * Prints a stored player profile, as text or as one JSON object, with content names in place of
 * stored indices. The arguments are parsed first, then the data folder is chosen, the content
 * loaded and the save inspected; a step that fails writes its reason to err and ends the run
 * before anything is printed. Json and PrintText walk the same PlayerData, and both read its
 * per-turret and per-card lists through At, so lists of unequal length still print, with the gaps
 * marked. The kTurretStats table drives the float stats of both forms.
 */
#include "app/ProfileCommand.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <system_error>
#include <type_traits>

#include "app/ToolArguments.h"
#include "app/ToolUsage.h"
#include "data/ContentLoader.h"
#include "data/SaveSystem.h"
#include "platform/math/DecimalText.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/DateTime.h"
#include "scenes/ContentFolder.h"

namespace lk {

namespace {

using nlohmann::ordered_json;
using FileState = SaveSystem::FileCheck::State;

const char* const kUsage =
    "usage: lanekeep profile [--data-dir DIR] [--lang zh|en] [--json]\n"
    "  prints the stored profile: cash, experience, level, monsters seen, turrets owned and\n"
    "  equipped, gun parts and guns, each turret's stats and each card's progress, and the file\n"
    "  it came from (player.save, else player.save.bak); changes nothing\n"
    "  --data-dir DIR    the data folder (default: $XDG_DATA_HOME/lanekeep, else\n"
    "                    ~/.local/share/lanekeep)\n"
    "  --lang zh|en      taken as by every tool; the profile reads the same in either\n"
    "  --json            one JSON object instead of the text\n"
    "  exit status 0 when a profile was printed, 1 when there is none or it cannot be read\n";

// An empty dataDir means the flag was not given; it goes as it is to DataFolder::Choose, next to
// the environment's values.
struct Options {
    std::optional<std::string> dataDir;
    bool json = false;
};

// Matches this tool's own flags and passes the rest to ToolArguments::Shared. No branch here
// writes error: it was handed to ToolArguments, and the caller gives it to ToolUsage::Refuse when
// the result is empty.
std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) {
    Options options;
    ToolArguments in(args, error);
    while (in.More()) {
        const std::string& arg = in.Next();
        bool taken = true;
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--data-dir") {
            // Not ToolArguments::DataDir: that makes the folder, and this tool writes nothing.
            const std::string* dir = in.Value();
            // A flag without a value refuses the whole command. Leaving dataDir empty instead
            // would quietly read the default folder.
            taken = dir != nullptr;
            if (dir) options.dataDir = *dir;
        } else {
            taken = in.Shared();
        }
        if (!taken) return std::nullopt;
    }
    return options;
}

// getenv gives null for an unset variable, and a string_view must not be built from null, so unset
// and empty read the same here. The view points into the environment and holds only until that
// variable is changed.
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// ---- values as the player reads them ----

std::string Shortest(float value) {
    return DecimalText::Shortest(value);
}

// The float as JSON, printed as briefly as the float itself (0.1f as 0.1, not 0.10000000149).
ordered_json Number(float value) {
    // The detour through text is what drops the float's rounding error: strtod turns "0.1" into
    // the double nearest 0.1, which the JSON writer prints as 0.1, while widening the float
    // directly would carry the error along.
    return std::strtod(Shortest(value).c_str(), nullptr);
}

// An absent value becomes null and its key stays in the object, so a reader of the JSON can tell
// "not stored" from zero.
template <class T>
ordered_json Maybe(const std::optional<T>& value) {
    return value ? ordered_json(*value) : ordered_json(nullptr);
}

// "YYYY-MM-DDTHH:MM:SS", or nothing when a part is missing or the parts are no date.
std::optional<std::string> RewardTime(const PlayerData& p) {
    // The six parts are separate optionals, and the dereferences below need all of them.
    if (!p.year || !p.month || !p.day || !p.hour || !p.minute || !p.second) return std::nullopt;
    const DateTime when{*p.year, *p.month, *p.day, *p.hour, *p.minute, *p.second};
    if (!when.IsValid()) return std::nullopt;
    // A date with a four-digit year takes 19 characters and the terminator; snprintf cuts anything
    // longer instead of running past the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", when.year, when.month,
                  when.day, when.hour, when.minute, when.second);
    return text;
}

// No power is -1, so 0 is a real power and must not be treated as a default. A number outside -1
// to 2 reads "unknown", and PrintText shows the number beside it.
std::string_view SpecialPowerName(int power) {
    switch (power) {
        case -1:
            return "none";
        case 0:
            return "poison";
        case 1:
            return "slow";
        case 2:
            return "instant death";
        default:
            return "unknown";
    }
}

// ---- the profile with content names ----

class Named {
  public:
    // Keeps a reference, so the content must outlive this object. RunProfileCommand declares the
    // content first, which makes it the last of the two to go.
    explicit Named(const GameContent& content) : content_(content) {}

    // The index comes from the save and may be negative or past the content's list. Either gives
    // no name, which Json writes as null and PrintNames as, for 42, "#42 (not in the content)".
    std::optional<std::string> Monster(std::int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= content_.monsters.size()) return {};
        return content_.monsters[static_cast<std::size_t>(index)].monster->name;
    }
    std::optional<std::string> Turret(std::size_t index) const {
        if (index >= content_.turrets.size()) return {};
        return content_.turrets[index].turret->name;
    }
    // For the signed indices in the owned and equipped lists; the overload above takes positions
    // in the per-turret lists. The sign is tested before the cast, which would turn -1 into a huge
    // position.
    std::optional<std::string> Turret(std::int32_t index) const {
        if (index < 0) return {};
        return Turret(static_cast<std::size_t>(index));
    }
    std::optional<std::string> Card(std::size_t index) const {
        if (index >= content_.cards.size()) return {};
        return content_.cards[index]->name;
    }

  private:
    const GameContent& content_;
};

// Guards reads from lists that may be shorter than the longest one: with two values, k = 1 gives
// the second and k = 2 gives nothing.
template <class T>
std::optional<T> At(const std::vector<T>& values, std::size_t k) {
    return k < values.size() ? std::optional<T>(values[k]) : std::nullopt;
}

// The fold runs the assignment once for each list, so n ends as the largest size: lengths 3, 5 and
// 4 give 5. With no lists it stays 0.
template <class... V>
std::size_t Longest(const V&... lists) {
    std::size_t n = 0;
    ((n = std::max(n, lists.size())), ...);
    return n;
}

// A turret gets an entry if at least one of these lists reaches it: six attack speeds and four
// experience values make six entries, the last two without experience. A list added to
// kTurretStats belongs here too, or values past the other lists' end would not be shown.
std::size_t TurretEntries(const PlayerData& p) {
    return Longest(p.attackSpeeds, p.attackRanges, p.attackDamages, p.attackSpeedRates,
                   p.attackRangeRates, p.attackDamageRates, p.exps, p.specialPower);
}

// The same rule for cards: the longest of the four lists decides, and the shorter ones leave their
// fields absent.
std::size_t CardEntries(const PlayerData& p) {
    return Longest(p.difficultySelected, p.mainLevel, p.subLevel, p.progress);
}

// values is a pointer to a member, not to a list, so one constant table serves whatever profile it
// is applied to with p.*stat.values.
struct TurretStat {
    const char* key;      // JSON key
    const char* caption;  // text
    const std::vector<float> PlayerData::*values;
};
// The order here is the order of the JSON keys and of the text columns. The special power is
// written after these by separate code, because the text adds a name to its number.
constexpr TurretStat kTurretStats[] = {
    {"attackSpeed", "speed", &PlayerData::attackSpeeds},
    {"attackRange", "range", &PlayerData::attackRanges},
    {"attackDamage", "damage", &PlayerData::attackDamages},
    {"atkSpeedRate", "speed rate", &PlayerData::attackSpeedRates},
    {"atkRangeRate", "range rate", &PlayerData::attackRangeRates},
    {"atkDamageRate", "damage rate", &PlayerData::attackDamageRates},
    {"exp", "experience", &PlayerData::exps},
};

// ordered_json keeps the order of insertion, so the keys come out as they are written here. An
// index the content lacks becomes null in its place, which keeps each name list as long as the
// stored one.
ordered_json Json(const PlayerData& p, const Named& named, std::string_view source) {
    const auto names = [](const std::vector<std::int32_t>& indices, auto lookup) {
        // Made an array explicitly, as are the lists below: a default JSON value is null, and an
        // empty list has to print as [].
        ordered_json list = ordered_json::array();
        for (const std::int32_t i : indices)
            list.push_back(Maybe(lookup(i)));
        return list;
    };
    ordered_json turrets = ordered_json::array();
    for (std::size_t k = 0; k < TurretEntries(p); ++k) {
        // The doubled braces make an object with one key, since the JSON library reads a list of
        // string and value pairs as an object.
        ordered_json t = {{"name", Maybe(named.Turret(k))}};
        for (const TurretStat& stat : kTurretStats) {
            const auto value = At(p.*stat.values, k);
            t[stat.key] = value ? Number(*value) : ordered_json(nullptr);
        }
        t["specialPower"] = Maybe(At(p.specialPower, k));
        turrets.push_back(std::move(t));
    }
    ordered_json cards = ordered_json::array();
    // Cards carry no name here; a card is known by its position in the array.
    for (std::size_t k = 0; k < CardEntries(p); ++k) {
        const auto progress = At(p.progress, k);
        cards.push_back({{"difficultySelected", Maybe(At(p.difficultySelected, k))},
                         {"mainLevel", Maybe(At(p.mainLevel, k))},
                         {"subLevel", Maybe(At(p.subLevel, k))},
                         {"progress", progress ? Number(*progress) : ordered_json(nullptr)}});
    }
    ordered_json guns = ordered_json::array();
    for (const bool unlocked : p.gunsUnlocked)
        guns.push_back(unlocked);
    return {
        {"cash", Maybe(p.playerCash)},
        {"exp", Maybe(p.playerEXP)},
        {"level", Maybe(p.playerLVL)},
        {"seenMonsters", names(p.seenMonsters, [&](std::int32_t i) { return named.Monster(i); })},
        {"ownedTurrets", names(p.ownedTurrets, [&](std::int32_t i) { return named.Turret(i); })},
        {"equippedTurrets",
         names(p.equippedTurrets, [&](std::int32_t i) { return named.Turret(i); })},
        {"gunPartsOwned", p.gunPartsOwned},
        {"gunsUnlocked", std::move(guns)},
        {"selectedGun", Maybe(p.selectedGunIndex)},
        {"turrets", std::move(turrets)},
        {"cards", std::move(cards)},
        {"rewardCollected", Maybe(RewardTime(p))},
        {"source", source},
    };
}

// The branch is chosen at compile time by the value's type. Floats take the short form because
// std::to_string would print 0.5 as 0.500000.
template <class T>
std::string Text(const std::optional<T>& value) {
    if (!value) return "(not stored)";
    if constexpr (std::is_same_v<T, float>) {
        return Shortest(*value);
    } else {
        return std::to_string(*value);
    }
}

// The count in brackets is that of the stored indices, including those that have no name in the
// content.
void PrintNames(std::ostream& out, const char* caption, const std::vector<std::int32_t>& indices,
                const std::function<std::optional<std::string>(std::int32_t)>& lookup) {
    out << caption << " (" << indices.size() << "):";
    if (indices.empty()) out << " none";
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const auto name = lookup(indices[i]);
        out << (i ? ", " : " ")
            << (name ? *name : "#" + std::to_string(indices[i]) + " (not in the content)");
    }
    out << "\n";
}

// Gives the fields of Json as lines for a reader, with "(not stored)" where the JSON has null for
// a single value. It does not name the source file; the caller prints that line first.
void PrintText(std::ostream& out, const PlayerData& p, const Named& named) {
    out << "cash " << Text(p.playerCash) << ", experience " << Text(p.playerEXP) << ", level "
        << Text(p.playerLVL) << "\n";
    PrintNames(out, "seen monsters", p.seenMonsters,
               [&](std::int32_t i) { return named.Monster(i); });
    PrintNames(out, "owned turrets", p.ownedTurrets,
               [&](std::int32_t i) { return named.Turret(i); });
    PrintNames(out, "equipped turrets", p.equippedTurrets,
               [&](std::int32_t i) { return named.Turret(i); });
    out << "gun parts:";
    if (p.gunPartsOwned.empty()) out << " none yet";
    for (const std::int32_t count : p.gunPartsOwned)
        out << " " << count;
    out << "\nguns unlocked:";
    if (p.gunsUnlocked.empty()) out << " none stored";
    for (std::size_t g = 0; g < p.gunsUnlocked.size(); ++g) {
        out << (g ? ", " : " ") << g << (p.gunsUnlocked[g] ? " yes" : " no");
    }
    // An empty optional never equals 3, so a gun that is not stored gets no remark after "(not
    // stored)".
    out << "\nselected gun: " << Text(p.selectedGunIndex)
        << (p.selectedGunIndex == 3 ? " (the basic weapon)" : "") << "\n";
    out << "turrets (" << TurretEntries(p) << "):\n";
    for (std::size_t k = 0; k < TurretEntries(p); ++k) {
        out << "  " << named.Turret(k).value_or("#" + std::to_string(k) + " (not in the content)")
            << ":";
        for (const TurretStat& stat : kTurretStats) {
            out << " " << stat.caption << " " << Text(At(p.*stat.values, k)) << ",";
        }
        // The name follows a stored power alone; for a missing one Text has already said so, and
        // there is nothing to dereference.
        const auto power = At(p.specialPower, k);
        out << " special power " << Text(power);
        if (power) out << " (" << SpecialPowerName(*power) << ")";
        out << "\n";
    }
    out << "cards (" << CardEntries(p) << "):\n";
    // The two levels are joined by a dash, so main level 5 and sub level 10 read "5-10". If one is
    // missing, that half reads "(not stored)".
    for (std::size_t k = 0; k < CardEntries(p); ++k) {
        out << "  " << k << " " << named.Card(k).value_or("(not in the content)") << ": difficulty "
            << Text(At(p.difficultySelected, k)) << ", furthest level " << Text(At(p.mainLevel, k))
            << "-" << Text(At(p.subLevel, k)) << ", progress " << Text(At(p.progress, k)) << "\n";
    }
    const auto reward = RewardTime(p);
    out << "reward collected: " << (reward ? *reward : "(no valid date stored)") << "\n";
}

// Names the file without its folder and adds check.reason for the two states that print one. Good
// leaves the switch for the last return, and with no default case a compiler can warn about a
// state added later.
std::string Describe(const SaveSystem::FileCheck& check) {
    const std::string name = check.file.filename().string();
    switch (check.state) {
        case FileState::NotChecked:
            return name + " not needed";
        case FileState::Missing:
            return name + " is missing";
        case FileState::Empty:
            return name + " is empty";
        case FileState::NotOpenable:
            return name + " cannot be opened: " + check.reason +
                   " (the game leaves it alone and saves nothing)";
        case FileState::Damaged:
            return name + " is damaged: " + check.reason + " (the game will keep it aside as " +
                   name + ".corrupt-<time>)";
        case FileState::Good:
            break;
    }
    return name + " is good";
}

}  // namespace

int RunProfileCommand(const std::vector<std::string>& args) {
    return RunProfileCommand(args, std::cout, std::cerr);
}

// Bad arguments return what ToolUsage::Refuse gives; failures after that return 1. The content is
// loaded before the save is looked at, so a content problem is reported even when there is no
// profile.
int RunProfileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ToolUsage usage("profile", kUsage);
    if (usage.AnswerHelp(args, out)) return 0;
    std::string error;
    const auto options = Parse(args, error);
    if (!options) return usage.Refuse(error, err);
    const auto folder =
        DataFolder::Choose(options->dataDir, Env("XDG_DATA_HOME"), Env("HOME"), error);
    if (!folder) return usage.Refuse(error, err);

    std::vector<ContentProblem> problems;
    const GameContent content = ContentLoader::LoadAll(ContentFolder(), problems);
    // A single problem stops the tool, since the save's indices mean something only against
    // complete content lists.
    if (!problems.empty()) {
        err << "lanekeep profile: the content does not load:\n";
        for (const auto& problem : problems)
            err << "  " << problem.ToString() << "\n";
        return 1;
    }

    // The error_code form does not throw, so a path that cannot be examined is reported like a
    // missing folder.
    std::error_code ec;
    if (!std::filesystem::is_directory(*folder, ec)) {
        err << "lanekeep profile: no profile: there is no data folder " << folder->string() << "\n";
        return 1;
    }
    const SaveSystem::LoadReport report = SaveSystem::Inspect(*folder);
    if (!report.data) {
        err << "lanekeep profile: no profile in " << folder->string() << ": "
            << Describe(report.main);
        // The backup is mentioned only if it was looked at. With both files missing, the line
        // names the two, parted by a semicolon.
        if (report.backup.state != FileState::NotChecked) err << "; " << Describe(report.backup);
        err << "\n";
        return 1;
    }
    const Named named(content);
    const bool fromBackup = report.source == SaveSystem::LoadReport::Source::Backup;
    // In this form the remarks about the source and the notes go to err, so that out holds nothing
    // but the object and a newline and can be piped into a parser.
    if (options->json) {
        out << Json(*report.data, named, report.SourceName()).dump() << "\n";
        if (fromBackup) err << "lanekeep profile: " << Describe(report.main) << "\n";
        for (const auto& note : report.notes)
            err << "lanekeep profile: note: " << note << "\n";
        return 0;
    }
    // Text output keeps the remarks on out with the profile. When the backup was used, the line
    // after this one tells what was wrong with the main file.
    out << "profile from " << (fromBackup ? report.backup.file : report.main.file).string() << "\n";
    if (fromBackup) out << "  (" << Describe(report.main) << ")\n";
    for (const auto& note : report.notes)
        out << "  note: " << note << "\n";
    PrintText(out, *report.data, named);
    return 0;
}

}  // namespace lk
