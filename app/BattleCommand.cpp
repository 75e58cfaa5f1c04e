/*
 * Turns the arguments of the battle command into a BattleRunner request, has the runner play it
 * and prints the outcome, with an exit status for each way it can fail. Parse reads the options
 * and cross-checks them once all are known. RunBattleCommand then loads the runner and either runs
 * a new battle or hands over to Resume, which loads a journal, replays it and lets the bot play
 * on. Results go to out and errors to err.
 */
#include "app/BattleCommand.h"

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "app/BattleReportFormat.h"
#include "app/BattleRunner.h"
#include "app/BattleToolSetup.h"
#include "app/ReplayCommandJournal.h"
#include "app/ToolArguments.h"
#include "app/ToolUsage.h"

namespace lk {

namespace {

constexpr long long kMaxPlayerLevel = 10000;

// Ranges and defaults are written out by hand here: a change to kMaxPlayerLevel, or to the 0 to 3
// that Parse accepts for --gun, has to be repeated in this text.
const char* const kUsage =
    "usage: lanekeep battle --card C --difficulty D (--level M-S | --endless) [--seed N]\n"
    "                       [--bot idle|greedy] [--turrets I,J,...] [--gun G]\n"
    "                       [--player-level L] [--furthest M-S] [--data-dir DIR]\n"
    "                       [--journal FILE] [--lang zh|en] [--json]\n"
    "       lanekeep battle --resume FILE --bot idle|greedy [--data-dir DIR] [--json]\n"
    "  --card C          level card, 0 to 2\n"
    "  --difficulty D    0 to 2 (2 is hard)\n"
    "  --level M-S       main level 1 to 5 and sub-level 1 to 10, for example 2-3\n"
    "  --endless         the endless battle on the card's last level (5-10): waves without\n"
    "                    end, each bigger and stronger; the record adds the waves survived\n"
    "  --seed N          seed of the shared random generator, 0 to 4294967295 (default: random)\n"
    "  --bot B           idle (the hero fights alone) or greedy (places turrets, then upgrades);\n"
    "                    default idle\n"
    "  --turrets I,J,... the equipped turrets, 1 to 5 different indices into the turret content\n"
    "                    (default: 0)\n"
    "  --gun G           the hero's gun, 0 to 2, or 3 for the basic weapon (default 3)\n"
    "  --player-level L  the player level, 1 to 10000 (default 1); from 50 on gun parts drop\n"
    "  --furthest M-S    the card's furthest level (default: the level played)\n"
    "  --data-dir DIR    keep the won levels in DIR/prefs.sqlite3 (default: nothing is kept)\n"
    "  --lang zh|en      the battle's texts in Chinese or English (default: the language\n"
    "                    stored in DIR, else the locale's); not stored, the report is the same\n"
    "  --journal FILE    keep the battle's journal in FILE (its inputs frame by frame, closing\n"
    "                    with the record); `lanekeep replay FILE` plays it again\n"
    "  --resume FILE     go on with the unfinished battle of the journal FILE from its last\n"
    "                    frame, the bot at the controls, writing on in FILE; a finished\n"
    "                    journal just prints its record\n"
    "  --json            one JSON object instead of the summary\n";

// What one command line asks for. An empty resume means a new battle; with a journal to resume,
// only the bot and the data folder of the request are passed on to the replay.
struct Options {
    BattleRunner::Request request;
    std::optional<Language> language;
    bool json = false;
    std::filesystem::path resume;
};

// A resumed battle is the journal's: only who plays on and where the wins are kept are asked.
bool OnlyResumeOptions(const ToolArguments& in, std::string& error) {
    // The first match in this list is reported, not the first on the command line: with --seed 7
    // --card 1 the message names --card. --data-dir, --lang and --json are absent because they
    // stay allowed.
    for (const char* option : {"--card", "--difficulty", "--level", "--furthest", "--seed",
                               "--turrets", "--gun", "--player-level", "--journal", "--endless"}) {
        if (in.Given(option)) {
            error = std::string(option) + " cannot go with --resume: the journal says it";
            return false;
        }
    }
    if (!in.Given("--bot")) {
        error = "--resume needs --bot: who plays on";
        return false;
    }
    return true;
}

// Returns nothing on a refusal, with the reason in error, which ToolArguments fills too through
// the reference it gets. Each value is checked as it is read; rules between options wait until the
// loop is done, so their order on the command line does not matter.
std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) {
    Options options;
    BattleRunner::Request& r = options.request;
    ToolArguments in(args, error);
    while (in.More()) {
        const std::string& arg = in.Next();
        bool taken = true;
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--card") {
            taken = in.Card(r.card);
        } else if (arg == "--difficulty") {
            taken = in.Difficulty(r.difficulty);
        } else if (arg == "--endless") {
            r.endless = true;
        } else if (arg == "--level") {
            taken = in.Level(r.mainLevel, r.subLevel);
        } else if (arg == "--furthest") {
            taken = in.Level(r.furthestMain, r.furthestSub);
        } else if (arg == "--data-dir") {
            taken = in.DataDir(r.dataDir);
        } else if (arg == "--seed") {
            taken = in.Seed(r.seed);
        } else if (arg == "--bot") {
            taken = in.Bot(r.bot);
        } else if (arg == "--turrets") {
            const std::string* text = in.Value();
            taken = text && BattleReportFormat::ParseTurrets(*text, r.turrets, error);
        } else if (arg == "--gun") {
            taken = in.ChoiceFrom(0, 3, r.gun);
        } else if (arg == "--player-level") {
            taken = in.WholeNumber(1, kMaxPlayerLevel, r.playerLevel);
        } else if (arg == "--journal" || arg == "--resume") {
            const std::string* text = in.Value();
            taken = text != nullptr;
            if (text) (arg == "--journal" ? r.journal : options.resume) = *text;
        } else {
            // Options not named above, --lang among them, are left to the ones the tools share; a
            // refusal there ends parsing like a bad value does.
            taken = in.Shared();
        }
        if (!taken) return std::nullopt;
    }
    if (in.Given("--resume")) {
        if (!OnlyResumeOptions(in, error)) return std::nullopt;
        options.language = in.language();
        return options;
    }
    if (!in.Require({"--card", "--difficulty"})) return std::nullopt;
    // --level may be left out or repeat 5-10: --endless alone plays 5-10, while --endless --level
    // 2-3 is refused.
    if (r.endless) {
        // The endless battle is fought on the last level's map and multiplier only.
        if (in.Given("--level") && (r.mainLevel != 5 || r.subLevel != 10)) {
            error = "--endless plays level 5-10; leave out --level or give 5-10";
            return std::nullopt;
        }
        r.mainLevel = 5;
        r.subLevel = 10;
    } else if (!in.Require({"--level"})) {
        return std::nullopt;
    }
    // Asking whether the option was given, not whether the seed is zero, lets --seed 0 count as a
    // real choice.
    if (!in.Given("--seed")) r.seed = std::random_device{}();
    options.language = in.language();
    return options;
}

void Print(const BattleRunner::Report& report, bool json, std::ostream& out) {
    if (json) {
        out << BattleReportFormat::Json(report).dump() << "\n";
    } else {
        BattleReportFormat::Summary(report, out);
    }
}

// Returns the exit status: 0 when the battle was already over or is now played to its end, 1 when
// the journal does not load, the replay fails, the bot diverges or the frame limit is reached.
int Resume(const ToolUsage& usage, const Options& options, const BattleRunner& runner,
           std::ostream& out, std::ostream& err) {
    std::string error;
    const auto journal = journaltool::Load(options.resume, runner, error);
    if (!journal) {
        err << "lanekeep battle: " << error << "\n";
        return 1;
    }
    // A finished journal is answered from its closing record without running a frame, so the bot
    // named on the command line has no effect.
    if (journal->finished()) {
        const auto& record = (*journal->closing)["record"];
        if (options.json) {
            out << record.dump() << "\n";
        } else {
            out << "the battle of " << options.resume.string() << " is over ("
                << (*journal->closing)["end"].get<std::string>() << "): " << record.dump() << "\n";
        }
        return 0;
    }
    // The lambda limits the QuietLog to the replay: it is destroyed on return, before the messages
    // below are written to err.
    const auto report = [&] {
        const battletool::QuietLog quiet(usage, err);
        return runner.Replay(
            {journal, options.request.bot, options.resume, options.request.dataDir}, error);
    }();
    if (!report) {
        err << "lanekeep battle: " << error << "\n";
        return 1;
    }
    // Negative means no divergence, so 0 is one in the very first frame. Tested before finished,
    // so that a diverged battle gets this message and not the one about the frame limit.
    if (report->divergedAt >= 0) {
        err << "lanekeep battle: the " << BattleBot::Name(options.request.bot)
            << " bot does not play the journal's battle: at frame " << report->divergedAt
            << " it pressed other controls than the journal says\n";
        return 1;
    }
    if (!report->finished) {
        err << "lanekeep battle: the battle did not end within " << BattleRunner::kFrameLimit
            << " frames\n";
        return 1;
    }
    Print(*report, options.json, out);
    return 0;
}

}  // namespace

int RunBattleCommand(const std::vector<std::string>& args) {
    return RunBattleCommand(args, std::cout, std::cerr);
}

// Help is answered before anything is checked, and bad arguments are refused before any content is
// loaded.
int RunBattleCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ToolUsage usage("battle", kUsage);
    if (usage.AnswerHelp(args, out)) return 0;
    std::string error;
    auto options = Parse(args, error);
    if (!options) return usage.Refuse(error, err);
    // A named local, so that it lives until the command returns and spans loading, battle and
    // printing.
    const LanguageChoice::Given language(options->language);
    int status = 0;
    const auto runner = battletool::LoadRunner(usage, options->request.turrets, err, status);
    if (!runner) return status;
    if (!options->resume.empty()) return Resume(usage, *options, *runner, out, err);
    const BattleRunner::Report report = [&] {
        const battletool::QuietLog quiet(usage, err);
        return runner->Run(options->request);
    }();
    if (!report.finished) {
        err << "lanekeep battle: the battle did not end within " << BattleRunner::kFrameLimit
            << " frames\n";
        return 1;
    }
    Print(report, options->json, out);
    return 0;
}

}  // namespace lk
