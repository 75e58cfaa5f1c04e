/*
 * Runs the career command: turns the arguments into options, sets up the language, content and
 * profile folder, then has one CareerBot play battle after battle. Each finished battle goes to
 * the Summary, is printed as a JSON object or a text line, and is compared with the --until
 * target, which can end the loop early. The summary is written last, after the bot has stopped,
 * and joins this run's counts with the bot's notes. Results go to one stream and complaints to the
 * other, so JSON output stays free of error text.
 */
#include "app/CareerCommand.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "app/CareerBot.h"
#include "app/ScratchFolder.h"
#include "app/ToolArguments.h"
#include "app/ToolUsage.h"
#include "platform/log/Debug.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/ContentFolder.h"

namespace lk {

namespace {

// This bound is also written out in kUsage, as is kUntilBattles, so a change to either needs the
// text changed too. It must stay within int, because Options::battles is one.
constexpr long long kMaxBattles = 10000;
// --until alone plays at most this many battles.
constexpr int kUntilBattles = 1000;

const char* const kUsage =
    "usage: lanekeep career [--data-dir DIR] [--seed N] [--battles K] [--until C-D-M-S]\n"
    "                       [--videos] [--json] [--lang zh|en]\n"
    "  Plays a career from the start scene as a player would: the menu's tutorial when one\n"
    "  runs, the turret shop, permanent upgrades, special powers, the five turrets equipped,\n"
    "  guns when the parts allow, the furthest level of the first card not cleared (card 0\n"
    "  easy, card 1 normal, card 2 hard; after three defeats in a row on it, an earlier level\n"
    "  between attempts), each battle played by the greedy bot. Headless, at full speed.\n"
    "  --data-dir DIR    the profile to play on and keep (a new folder starts a fresh one);\n"
    "                    the menu saves it as a player's visit does, so a career stopped\n"
    "                    can be continued (default: a fresh profile that is not kept)\n"
    "  --seed N          seed of the shared random generator, 0 to 4294967295 (default 1)\n"
    "  --battles K       battles to play, 1 to 10000\n"
    "  --until C-D-M-S   stop once level M-S of card C (0 to 2) is won on difficulty D (the\n"
    "                    card's own: 0, 1, 2); without --battles at most 1000 battles\n"
    "  --videos          take the rewarded-video offers (the shop's videos, the daily gift,\n"
    "                    the results' bonus); the stand-in host completes them\n"
    "  --json            one JSON object per battle and {\"summary\": ...} at the end\n"
    "  --lang zh|en      the texts in Chinese or English; not stored\n"
    "Exit status: 0 done; 1 a step could not be done (the battles before it are printed);\n"
    "2 bad arguments.\n";

// A parsed --until value. For 1-1-3-10 it holds card 1, difficulty 1, main level 3 and sub level
// 10.
struct Target {
    int card = 0, difficulty = 0, mainLevel = 0, subLevel = 0;
};

// Two defaults carry meaning: an empty dataDir asks for a scratch folder, and battles at 0 means
// the count was not given. Zero can serve for that because --battles accepts nothing below 1.
struct Options {
    std::filesystem::path dataDir;
    std::uint32_t seed = 1;
    int battles = 0;
    std::optional<Target> until;
    bool json = false;
    bool videos = false;
    std::optional<Language> language;
};

// Splits at the first two dashes only, since the level has a dash of its own. In 1-1-3-10 they sit
// at positions 1 and 3, which gives "1", "1" and "3-10". With fewer than two dashes it fails at
// once. Card and difficulty are parsed as long long and copied into target by the comma expression
// at the end, which runs only when all three parts were accepted.
bool ParseTarget(const std::string& text, Target& target) {
    const std::size_t first = text.find('-');
    const std::size_t second = first == std::string::npos ? first : text.find('-', first + 1);
    if (second == std::string::npos) return false;
    long long card = 0, difficulty = 0;
    return ToolArguments::ParseWhole(text.substr(0, first), 0, 2, card) &&
           ToolArguments::ParseWhole(text.substr(first + 1, second - first - 1), 0, 2,
                                     difficulty) &&
           ToolArguments::ParseLevel(text.substr(second + 1), target.mainLevel, target.subLevel) &&
           (target.card = static_cast<int>(card), target.difficulty = static_cast<int>(difficulty),
            true);
}

// Returns nothing when an argument is refused. The reader is built on the same error string, so
// its messages and the ones written here reach the caller the same way.
std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) {
    Options options;
    ToolArguments in(args, error);
    while (in.More()) {
        const std::string& arg = in.Next();
        bool taken = true;
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--videos") {
            options.videos = true;
        } else if (arg == "--data-dir") {
            taken = in.DataDir(options.dataDir);
        } else if (arg == "--seed") {
            taken = in.Seed(options.seed);
        } else if (arg == "--battles") {
            taken = in.WholeNumber(1, kMaxBattles, options.battles);
        } else if (arg == "--until") {
            const std::string* text = in.Value();
            Target target;
            if (!text) return std::nullopt;
            if (!ParseTarget(*text, target)) {
                error = "--until: '" + *text +
                        "' is not C-D-M-S (card 0 to 2, difficulty 0 to 2, level 1-1 to 5-10)";
                return std::nullopt;
            }
            // The bot plays each card on one difficulty only; another pair would never come.
            if (target.difficulty != target.card) {
                // For example, 0-2-1-1 parses well but is refused here, before any battle, instead
                // of using up the whole battle count without a match.
                error = "--until: the career plays card " + std::to_string(target.card) +
                        " on difficulty " + std::to_string(target.card) + " only, not " +
                        std::to_string(target.difficulty);
                return std::nullopt;
            }
            options.until = target;
        } else {
            // Every argument not matched above goes to the shared reader, --lang among them; that
            // is why the language is fetched from it once the loop is over.
            taken = in.Shared();
        }
        if (!taken) return std::nullopt;
    }
    // A run needs an end, so at least one of the two limits must be there. With both, whichever
    // comes first stops it.
    if (!options.battles && !options.until) {
        error = "give --battles K, --until C-D-M-S or both";
        return std::nullopt;
    }
    if (!options.battles) options.battles = kUntilBattles;
    options.language = in.language();
    return options;
}

// Gives "a, b" for two names and "-" for an empty list, so that a text line never has a blank
// where a list belongs.
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "-" : text;
}

// The ordered type prints the keys in the order they are assigned here. Unlike the text line, the
// object keeps the seconds unrounded and has the videos key even when the list is empty.
nlohmann::ordered_json BattleJson(const CareerBot::Battle& b) {
    nlohmann::ordered_json j;
    j["card"] = b.card;
    j["difficulty"] = b.difficulty;
    j["level"] = b.level;
    j["result"] = b.victory ? "victory" : "defeat";
    j["gameSeconds"] = b.gameSeconds;
    j["finalExp"] = b.finalExp;
    j["finalCash"] = b.finalCash;
    j["playerLevel"] = b.playerLevel;
    j["cash"] = b.cash;
    j["owned"] = b.owned;
    j["equipped"] = b.equipped;
    j["placed"] = b.placed;
    j["purchases"] = b.purchases;
    j["videos"] = b.videos;
    return j;
}

void BattleLine(int number, const CareerBot::Battle& b, std::ostream& out) {
    out << "battle " << number << ": card " << b.card << " difficulty " << b.difficulty << " "
        << b.level << " " << (b.victory ? "victory" : "defeat") << " in " << std::fixed
        << std::setprecision(1) << b.gameSeconds << " s; won " << b.finalExp << " exp, "
        << b.finalCash << " cash; player level " << b.playerLevel << ", cash " << b.cash
        << "; equipped " << Joined(b.equipped) << "; menu: " << Joined(b.purchases);
    if (!b.videos.empty()) out << "; videos: " << Joined(b.videos);
    out << "\n";
    // std::fixed stays set on a stream, and this one belongs to the caller, so the flag is cleared
    // again after the line.
    out.unsetf(std::ios::floatfield);
}

// What a run played: the battles, the wins, the levels won per card and difficulty, the
// longest run of defeats.
class Summary {
  public:
    void Add(const CareerBot::Battle& b) {
        ++battles_;
        if (b.victory) {
            ++wins_;
            // A set, so winning the same level again, as can happen when an earlier level is
            // replayed, raises wins_ but not the number of levels won.
            won_[{b.card, b.difficulty}].insert(b.level);
            run_ = 0;
        } else {
            // The run is raised before it is compared, so the defeat just added counts. Defeat,
            // defeat, victory, defeat takes run_ through 1, 2, 0, 1 and leaves longest_ at 2.
            longest_ = std::max(longest_, ++run_);
        }
    }
    // Both formats are fed from the one cleared array, built first. A card and difficulty pair
    // appears in it only if this run won a battle there.
    void Write(bool json, bool reached, const CareerNotes& notes, std::ostream& out) const {
        nlohmann::ordered_json cleared = nlohmann::ordered_json::array();
        for (const auto& [key, levels] : won_) {
            nlohmann::ordered_json entry;
            entry["card"] = key.first;
            entry["difficulty"] = key.second;
            entry["levelsWon"] = levels.size();
            // Taken from the bot's notes, which are kept beside the profile, while levelsWon
            // counts this run alone. A continued career can therefore show a cleared card with
            // only a few levels won.
            entry["cardCleared"] = notes.cleared.contains(key);
            cleared.push_back(entry);
        }
        if (json) {
            nlohmann::ordered_json summary;
            summary["battles"] = battles_;
            summary["wins"] = wins_;
            summary["cleared"] = cleared;
            summary["longestDefeatRun"] = longest_;
            summary["untilReached"] = reached;
            out << nlohmann::ordered_json{{"summary", summary}}.dump() << "\n";
            return;
        }
        out << "summary: " << battles_ << " battles, " << wins_ << " won; longest run of defeats "
            << longest_ << (reached ? "; the --until level was won" : "") << "\n";
        for (const auto& entry : cleared) {
            out << "  card " << entry["card"] << " difficulty " << entry["difficulty"] << ": "
                << entry["levelsWon"] << " levels won"
                << (entry["cardCleared"].get<bool>() ? ", card cleared" : "") << "\n";
        }
    }

  private:
    int battles_ = 0, wins_ = 0, run_ = 0, longest_ = 0;
    std::map<std::pair<int, int>, std::set<std::string>> won_;
};

// The level is compared as text, so the target's numbers are joined into the same "M-S" form the
// battle carries: 3 and 10 become "3-10". A defeat on the target level does not count.
bool Reached(const Target& t, const CareerBot::Battle& b) {
    return b.victory && b.card == t.card && b.difficulty == t.difficulty &&
           b.level == std::to_string(t.mainLevel) + "-" + std::to_string(t.subLevel);
}

// While it lives the log's lines are not echoed: the career prints its own.
class QuietLog {
  public:
    // The echo is a setting of the whole program, not of one object, and the destructor switches
    // it on whatever it was before. Only one of these should live at a time.
    QuietLog() { Debug::SetEchoToStderr(false); }
    ~QuietLog() { Debug::SetEchoToStderr(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace

int RunCareerCommand(const std::vector<std::string>& args) {
    return RunCareerCommand(args, std::cout, std::cerr);
}

int RunCareerCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ToolUsage usage("career", kUsage);
    // Help is answered before parsing, because a call with no limits would otherwise be refused.
    if (usage.AnswerHelp(args, out)) return 0;
    std::string error;
    const auto options = Parse(args, error);
    if (!options) return usage.Refuse(error, err);
    const LanguageChoice::Given language(options->language);
    auto content = BattleSceneContent::Load(ContentFolder(), error);
    if (!content) {
        err << "lanekeep career: the content has problems ('lanekeep content --check' lists "
               "them):\n"
            << error;
        return 1;
    }
    // Declared outside the bot's block so that it outlives the bot, which still saves the profile
    // into the folder when it stops. It stays empty when --data-dir was given.
    std::optional<ScratchFolder> scratch;
    std::filesystem::path folder = options->dataDir;
    if (folder.empty()) {
        scratch.emplace("lanekeep-career");
        folder = scratch->path();
        if (folder.empty()) {
            err << "lanekeep career: no folder for the profile could be made\n";
            return 1;
        }
    }
    // Placed after the content is loaded, so log lines from loading are still echoed, and before
    // the bot, so the echo stays off until the bot has been destroyed.
    const QuietLog quiet;
    Summary summary;
    bool reached = false;
    int status = 0;
    {
        CareerBot bot(*content, folder, options->seed);
        bot.videos = options->videos;
        // A failed start returns with no summary, since nothing has been played.
        if (!bot.Start(error)) {
            err << "lanekeep career: " << error << "\n";
            return 1;
        }
        for (int n = 1; n <= options->battles && !reached; ++n) {
            const auto battle = bot.PlayBattle(error);
            if (!battle) {
                err << "lanekeep career: battle " << n << ": " << error << "\n";
                status = 1;
                // Leaves the loop instead of returning, so the bot is still stopped and the
                // summary still covers the battles played before the failure.
                break;
            }
            summary.Add(*battle);
            if (options->json) {
                out << BattleJson(*battle).dump() << "\n";
            } else {
                BattleLine(n, *battle, out);
            }
            // Battles can follow one another for a long time; flushing lets a reader of the output
            // see each as it ends.
            out.flush();
            // Without --until this stays false and the count alone ends the loop. Running out of
            // battles before the target is won still gives status 0; the summary's untilReached
            // tells the difference.
            reached = options->until && Reached(*options->until, *battle);
        }
        bot.Stop();
        summary.Write(options->json, reached, bot.notes(), out);
    }
    return status;
}

}  // namespace lk
