/*
 * Turns the command line into one battle request and a battle count, plays the battles and prints
 * their reports. Parse fills Options through Take, one option at a time, and the content is loaded
 * only once the arguments hold. Nothing is printed while the battles run: the finished reports
 * come out together afterwards, followed by an error and status 1 if the campaign ended short.
 */
#include "app/CampaignCommand.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>

#include "app/BattleReportFormat.h"
#include "app/BattleRunner.h"
#include "app/BattleToolSetup.h"
#include "app/ToolArguments.h"
#include "app/ToolUsage.h"

namespace lk {

namespace {

constexpr long long kMaxBattles = 1000;

const char* const kUsage =
    "usage: lanekeep campaign --card C --difficulty D --from M-S --levels K [--bot idle|greedy]\n"
    "                         [--turrets I,J,...] [--seed N] [--data-dir DIR] [--lang zh|en]\n"
    "                         [--journal-dir DIR] [--json]\n"
    "  --card C          level card, 0 to 2\n"
    "  --difficulty D    0 to 2 (2 is hard)\n"
    "  --from M-S        the first level, also the card's furthest, for example 1-1\n"
    "  --levels K        battles to play, 1 to 1000; a lost level is played again\n"
    "  --bot B           idle or greedy (default greedy)\n"
    "  --turrets I,J,... the equipped turrets, 1 to 5 different indices into the turret content\n"
    "                    (default: 0)\n"
    "  --seed N          seed of the shared random generator, 0 to 4294967295 (default: random)\n"
    "  --data-dir DIR    keep the won levels in DIR/prefs.sqlite3 (default: nothing is kept)\n"
    "  --lang zh|en      the battles' texts in Chinese or English (default: the language\n"
    "                    stored in DIR, else the locale's); not stored, the lines are the same\n"
    "  --journal-dir DIR one battle journal per battle in DIR (battle-001.journal, ...; made\n"
    "                    if missing); `lanekeep replay` plays each one again exactly\n"
    "  --json            one JSON object per battle instead of a line\n";

struct Options {
    BattleRunner::Request request;
    std::optional<Language> language;
    int battles = 0;
    bool json = false;
};

// Reads the value of one option; false, and error names it, on a bad one.
bool Take(const std::string& arg, ToolArguments& in, Options& options, std::string& error) {
    BattleRunner::Request& r = options.request;
    if (arg == "--card") return in.Card(r.card);
    if (arg == "--difficulty") return in.Difficulty(r.difficulty);
    if (arg == "--from") return in.Level(r.mainLevel, r.subLevel);
    if (arg == "--levels") return in.WholeNumber(1, kMaxBattles, options.battles);
    if (arg == "--bot") return in.Bot(r.bot);
    if (arg == "--seed") return in.Seed(r.seed);
    if (arg == "--data-dir") return in.DataDir(r.dataDir);
    if (arg == "--journal-dir") {
        const std::string* text = in.Value();
        if (!text) return false;
        std::error_code ec;
        // Errors go into ec instead of being thrown, and the result is left to is_directory: a
        // folder that already exists passes, while a plain file of that name is refused.
        std::filesystem::create_directories(*text, ec);
        if (!std::filesystem::is_directory(*text, ec)) {
            error = "--journal-dir '" + *text + "' is not a folder that can be made";
            return false;
        }
        r.journalDir = *text;
        return true;
    }
    if (arg == "--turrets") {
        const std::string* text = in.Value();
        return text && BattleReportFormat::ParseTurrets(*text, r.turrets, error);
    }
    return in.Shared();
}

std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) {
    Options options;
    // The request's own default is Idle, so this has to be set before the loop, where --bot may
    // replace it.
    options.request.bot = BattleBot::Kind::Greedy;
    ToolArguments in(args, error);
    while (in.More()) {
        const std::string& arg = in.Next();
        if (arg == "--json") {
            options.json = true;
            continue;
        }
        // Searching from position 0 backwards matches only at the front, so this is a starts-with
        // test: a lone `1-1` is refused here, before a value is looked for.
        if (arg.rfind("--", 0) != 0) {
            in.Unknown();
            return std::nullopt;
        }
        // Every other option takes a value, so a missing one is named before an unknown one.
        if (!in.ExpectValue() || !Take(arg, in, options, error)) return std::nullopt;
    }
    if (!in.Require({"--card", "--difficulty", "--from", "--levels"})) return std::nullopt;
    // The test is on the option's presence and not on its value, so `--seed 0` stays 0 and is not
    // replaced by a random seed.
    if (!in.Given("--seed")) options.request.seed = std::random_device{}();
    options.language = in.language();
    return options;
}

}  // namespace

int RunCampaignCommand(const std::vector<std::string>& args) {
    return RunCampaignCommand(args, std::cout, std::cerr);
}

int RunCampaignCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ToolUsage usage("campaign", kUsage);
    if (usage.AnswerHelp(args, out)) return 0;
    std::string error;
    const auto options = Parse(args, error);
    if (!options) return usage.Refuse(error, err);
    const LanguageChoice::Given language(options->language);
    int status = 0;
    const auto runner = battletool::LoadRunner(usage, options->request.turrets, err, status);
    if (!runner) return status;
    // The lambda bounds the quiet time: quiet is destroyed when RunCampaign has returned, so the
    // battles' logged errors reach err before the first report is written to out.
    const auto reports = [&] {
        const battletool::QuietLog quiet(usage, err);
        return runner->RunCampaign(options->request, options->battles);
    }();
    // A campaign stops at the first battle that does not finish, so an unfinished report is the
    // last one. With three reports and the third unfinished, two lines are printed and the error
    // below names battle 3.
    for (const BattleRunner::Report& report : reports) {
        if (!report.finished) break;
        if (options->json) {
            out << BattleReportFormat::Json(report).dump() << "\n";
        } else {
            BattleReportFormat::Line(report, out);
        }
    }
    if (reports.empty() || !reports.back().finished) {
        err << "lanekeep campaign: battle " << reports.size() << " did not end within "
            << BattleRunner::kFrameLimit << " frames\n";
        return 1;
    }
    // The battles played have all finished here, so a short count means the results screen had no
    // button to go on with: 3 reports for `--levels 5` end with status 1 after their three lines.
    if (static_cast<int>(reports.size()) < options->battles) {
        err << "lanekeep campaign: stopped after " << reports.size()
            << " battles: the results offered neither a next level nor a restart\n";
        return 1;
    }
    return 0;
}

}  // namespace lk
