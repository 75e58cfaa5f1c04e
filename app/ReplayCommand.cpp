/*
 * Plays a recorded battle again and prints its record, with an optional comparison against the
 * record the journal closes with. The runner is loaded before the journal, because the journal is
 * checked against the runner's content. The replay then goes through BattleRunner::Replay or
 * ReplayWindow::Run, which give the same kind of report: an empty one means the replay failed, an
 * unfinished one that the journal stopped before the battle did. The record is printed first and
 * verified after.
 */
#include "app/ReplayCommand.h"

#include <iostream>
#include <optional>

#include "app/BattleReportFormat.h"
#include "app/BattleRunner.h"
#include "app/BattleToolSetup.h"
#include "app/ReplayCommandJournal.h"
#include "app/ReplayWindow.h"
#include "app/ToolArguments.h"
#include "app/ToolUsage.h"

namespace lk {

namespace {

const char* const kUsage =
    "usage: lanekeep replay FILE [--json] [--verify] [--window] [--speed N] [--lang zh|en]\n"
    "  FILE        a battle journal (written by `battle --journal`, `campaign --journal-dir`,\n"
    "              or the game: DATA/battle.journal, DATA/replays/)\n"
    "  --json      the battle record as one JSON object (the keys of `battle --json`)\n"
    "  --verify    compare the record with the journal's closing record; exit status 1 on\n"
    "              any difference (wall time aside) or when the journal has none\n"
    "  --window    play it in a window of the size it was played at, at the journal's own\n"
    "              time steps\n"
    "  --speed N   with --window: N times as fast as it was played, 0.25 to 16 (default 1)\n"
    "  --lang zh|en  the battle's texts (the record is the same)\n";

struct Options {
    std::string file;
    bool json = false;
    bool verify = false;
    bool window = false;
    double speed = 1.0;
    std::optional<Language> language;
};

// stod stops at the first character it cannot use, so the whole text must have been consumed: "2x"
// gives 2 with one of two characters used and is refused. Text with no number, or one too large
// for a double, makes stod throw, which also counts as false. NaN fails the range test. out may
// have been overwritten even when the result is false.
bool ParseSpeed(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 0.25 && out <= 16.0;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) {
    Options options;
    ToolArguments in(args, error);
    while (in.More()) {
        const std::string& arg = in.Next();
        bool taken = true;
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--verify") {
            options.verify = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--speed") {
            const std::string* text = in.Value();
            taken = text && ParseSpeed(*text, options.speed);
            // Written only when a value was there and did not pass; with no value, error stays as
            // in.Value() left it.
            if (text && !taken)
                error = "--speed '" + *text + "': expected a number from 0.25 to 16";
        } else if (arg.rfind("--", 0) != 0 && options.file.empty()) {
            // The first argument without leading dashes is the file. A second one no longer
            // matches this branch and goes to Shared() like an unknown flag.
            options.file = arg;
        } else {
            taken = in.Shared();
        }
        if (!taken) return std::nullopt;
    }
    if (options.file.empty()) {
        error = "the journal FILE is missing";
        return std::nullopt;
    }
    // Tested after the loop, so --speed may stand before or after --window.
    if (in.Given("--speed") && !options.window) {
        error = "--speed is for --window (headless, a replay runs as fast as it can)";
        return std::nullopt;
    }
    options.language = in.language();
    return options;
}

}  // namespace

int RunReplayCommand(const std::vector<std::string>& args) {
    return RunReplayCommand(args, std::cout, std::cerr);
}

int RunReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ToolUsage usage("replay", kUsage);
    if (usage.AnswerHelp(args, out)) return 0;
    std::string error;
    const auto options = Parse(args, error);
    if (!options) return usage.Refuse(error, err);
    // A named local, so it lasts through loading, replay and printing.
    const LanguageChoice::Given language(options->language);
    int status = 0;
    const auto runner = battletool::LoadRunner(usage, {0}, err, status);
    if (!runner) return status;
    const auto journal = journaltool::Load(options->file, *runner, error);
    if (!journal) {
        err << "lanekeep replay: " << error << "\n";
        return 1;
    }
    std::optional<BattleRunner::Report> report;
    if (options->window) {
        report = ReplayWindow::Run(*runner, journal, options->speed, error);
    } else {
        // Limited to this block, so it is gone before the record is printed.
        const battletool::QuietLog quiet(usage, err);
        report = runner->Replay({journal, std::nullopt, {}, {}}, error);
    }
    if (!report) {
        err << "lanekeep replay: " << error << "\n";
        return 1;
    }
    // An unfinished battle prints no record, even without --verify. The frame is shown counting
    // from one: a lastFrame of 99 reads as 100.
    if (!report->finished) {
        err << "lanekeep replay: the journal ends at frame " << journal->lastFrame + 1
            << ", before its battle did (it goes on with `lanekeep battle --resume "
            << options->file << " --bot greedy|idle`)\n";
        return 1;
    }
    const auto record = BattleReportFormat::Json(*report);
    if (options->json) {
        out << record.dump() << "\n";
    } else {
        BattleReportFormat::Summary(*report, out);
    }
    // The record is already on out by now, so a failed comparison still leaves it there and
    // changes just the exit status.
    if (!options->verify) return 0;
    if (!journal->closing || !(*journal->closing)["record"].is_object()) {
        err << "lanekeep replay: '" << options->file << "' has no closing record to verify\n";
        return 1;
    }
    // Both sides are plain JSON objects compared key by key, so the order in which the record was
    // written does not matter.
    const auto differ =
        journaltool::Differences(nlohmann::json(record), (*journal->closing)["record"]);
    if (differ.empty()) return 0;
    err << "lanekeep replay: the replay differs from the journal's record in:";
    for (const std::string& key : differ)
        err << " " << key;
    err << "\n";
    return 1;
}

}  // namespace lk
