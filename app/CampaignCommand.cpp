#include "app/CampaignCommand.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <random>

#include "app/BattleReportFormat.h"
#include "app/BattleRunner.h"
#include "platform/log/Debug.h"
#include "platform/storage/DataFolder.h"
#include "scenes/ContentFolder.h"

namespace lk {

namespace {

constexpr long long kMaxBattles = 1000;

const char* const kUsage =
    "usage: lanekeep campaign --card C --difficulty D --from M-S --levels K [--bot idle|greedy]\n"
    "                         [--turrets I,J,...] [--seed N] [--data-dir DIR] [--json]\n"
    "  --card C          level card, 0 to 2\n"
    "  --difficulty D    0 to 2 (2 is hard)\n"
    "  --from M-S        the first level, also the card's furthest, for example 1-1\n"
    "  --levels K        battles to play, 1 to 1000; a lost level is played again\n"
    "  --bot B           idle or greedy (default greedy)\n"
    "  --turrets I,J,... the equipped turrets, 1 to 5 different indices into the turret content\n"
    "                    (default: 0)\n"
    "  --seed N          seed of the shared random generator, 0 to 4294967295 (default: random)\n"
    "  --data-dir DIR    keep the won levels in DIR/prefs.sqlite3 (default: nothing is kept)\n"
    "  --json            one JSON object per battle instead of a line\n";

struct Options {
    BattleRunner::Request request;
    int battles = 0;
    bool json = false;
};

// Checks one value; an empty error means it was taken.
void Take(const std::string& arg, const std::string& text, Options& options, std::string& error) {
    BattleRunner::Request& r = options.request;
    const std::string quoted = "'" + text + "'";
    long long n = 0;
    if (arg == "--card" || arg == "--difficulty") {
        if (!BattleReportFormat::ParseInt(text, 0, 2, n)) {
            error = arg + " must be 0, 1 or 2, not " + quoted;
            return;
        }
        (arg == "--card" ? r.card : r.difficulty) = static_cast<int>(n);
    } else if (arg == "--from") {
        if (!BattleReportFormat::ParseLevel(text, r.mainLevel, r.subLevel))
            error = "--from must be M-S with M from 1 to 5 and S from 1 to 10, not " + quoted;
    } else if (arg == "--levels") {
        if (!BattleReportFormat::ParseInt(text, 1, kMaxBattles, n)) {
            error = "--levels must be a whole number from 1 to 1000, not " + quoted;
            return;
        }
        options.battles = static_cast<int>(n);
    } else if (arg == "--bot") {
        const auto bot = BattleBot::Parse(text);
        if (!bot) {
            error = "--bot must be idle or greedy, not " + quoted;
            return;
        }
        r.bot = *bot;
    } else if (arg == "--turrets") {
        BattleReportFormat::ParseTurrets(text, r.turrets, error);
    } else if (arg == "--seed") {
        if (!BattleReportFormat::ParseInt(text, 0, 4294967295LL, n)) {
            error = "--seed must be a whole number from 0 to 4294967295, not " + quoted;
            return;
        }
        r.seed = static_cast<std::uint32_t>(n);
    } else if (arg == "--data-dir") {
        std::string folderError;
        const auto dir = DataFolder::Resolve(std::string_view(text), folderError);
        if (!dir) {
            error = "--data-dir: " + folderError;
            return;
        }
        r.dataDir = *dir;
    } else {
        error = "unknown argument '" + arg + "'";
    }
}

std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) {
    Options options;
    options.request.bot = BattleBot::Kind::Greedy;
    bool seeded = false;
    std::vector<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            options.json = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        Take(arg, args[++i], options, error);
        if (!error.empty()) return std::nullopt;
        given.push_back(arg);
        seeded = seeded || arg == "--seed";
    }
    for (const char* required : {"--card", "--difficulty", "--from", "--levels"}) {
        if (std::find(given.begin(), given.end(), required) == given.end()) {
            error = std::string(required) + " is missing";
            return std::nullopt;
        }
    }
    if (!seeded) options.request.seed = std::random_device{}();
    return options;
}

}  // namespace

int RunCampaignCommand(const std::vector<std::string>& args) {
    return RunCampaignCommand(args, std::cout, std::cerr);
}

int RunCampaignCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << kUsage;
        return 0;
    }
    std::string error;
    const auto options = Parse(args, error);
    if (!options) {
        err << "lanekeep campaign: " << error << "\n" << kUsage;
        return 2;
    }
    auto content = BattleSceneContent::Load(ContentFolder(), error);
    if (!content) {
        err << "lanekeep campaign: the content does not load:\n" << error;
        return 1;
    }
    if (!BattleReportFormat::TurretsInContent(options->request.turrets, *content, error)) {
        err << "lanekeep campaign: " << error << "\n" << kUsage;
        return 2;
    }
    Debug::SetEchoToStderr(false);
    Debug::ClearRecent();
    const BattleRunner runner(std::move(*content));
    const auto reports = runner.RunCampaign(options->request, options->battles);
    Debug::SetEchoToStderr(true);
    for (const Debug::Line& line : Debug::Recent()) {
        if (line.level == Debug::Level::Error)
            err << "lanekeep campaign: logged: " << line.text << "\n";
    }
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
    if (static_cast<int>(reports.size()) < options->battles) {
        err << "lanekeep campaign: stopped after " << reports.size()
            << " battles: the results offered neither a next level nor a restart\n";
        return 1;
    }
    return 0;
}

}  // namespace lk
