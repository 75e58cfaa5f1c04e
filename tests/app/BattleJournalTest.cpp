// Battles kept in journals by the battle and campaign tools: played again they give the record
// they closed with, cut short by a kill they go on to the same record, and a file that is not
// a journal of this content is refused with a message and left where it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/BattleCommand.h"
#include "app/CampaignCommand.h"
#include "app/ReplayCommand.h"
#include "support/TempDir.h"

namespace lk {
namespace {

using Tool = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// The status starts at -1, a value none of these tests expects, so an outcome that was never
// filled in cannot pass. Records are read from out and messages from err.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool inside the test process, with string streams in place of the console. The texts
// are taken only after the tool has returned, so they hold everything it wrote.
Outcome Call(Tool tool, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome run;
    run.status = tool(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The time a battle took on the clock differs from run to run, so it is dropped before two records
// are compared. The parser throws on text that is not JSON, so callers look at the status first.
nlohmann::json Record(const std::string& line) {
    nlohmann::json record = nlohmann::json::parse(line);
    record.erase("wallSeconds");
    return record;
}

// A last line without a newline is returned like any other, and a file that cannot be opened gives
// an empty list.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Replaces what the file held. Each of the lines is closed with a newline but the tail is not, so
// a tail stands for a line whose writing was broken off.
void Write(const std::filesystem::path& file, const std::vector<std::string>& lines,
           const std::string& tail = "") {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines)
        out << line << "\n";
    out << tail;
}

// One battle as the words of its command line; numbers stay text because they are only passed on
// as arguments.
struct Battle {
    const char* card;
    const char* difficulty;
    const char* level;
    const char* seed;
    const char* bot;
    // level "endless": the endless battle, whose statics the journal must carry as well.
    std::vector<std::string> Args(const std::filesystem::path& journal) const {
        std::vector<std::string> args = {
            "--card", card, "--difficulty", difficulty,       "--seed", seed,
            "--bot",  bot,  "--journal",    journal.string(), "--json"};
        // Compared as a string: comparing the two char pointers would compare addresses, not
        // letters.
        if (std::string(level) == "endless") {
            args.push_back("--endless");
        } else {
            args.insert(args.end(), {"--level", level});
        }
        return args;
    }
};

// The tests below pick battles by index: 0 and 1 must stay greedy battles, and 1 must be long
// enough to give a journal of more than 20 lines.
const Battle kBattles[] = {
    {"0", "0", "1-1", "7", "greedy"},
    {"1", "1", "2-3", "11", "greedy"},
    {"2", "2", "3-5", "99", "idle"},
    {"0", "0", "endless", "3", "greedy"},
};

// All battles use the same file name in one folder, so from the second one on the journal is
// written where an earlier battle's journal stood.
TEST(BattleJournal, ReplayedBattleGivesTheRecordItClosedWith) {
    const test::TempDir dir;
    for (const Battle& b : kBattles) {
        SCOPED_TRACE(std::string(b.level) + " seed " + b.seed);
        const auto file = dir / "battle.journal";
        const Outcome played = Call(RunBattleCommand, b.Args(file));
        ASSERT_EQ(played.status, 0) << played.err;
        const Outcome replayed = Call(RunReplayCommand, {file.string(), "--json", "--verify"});
        ASSERT_EQ(replayed.status, 0) << replayed.err;
        EXPECT_EQ(Record(replayed.out), Record(played.out));
        // A finished journal resumed is its record, nothing played.
        const Outcome resumed =
            Call(RunBattleCommand, {"--resume", file.string(), "--bot", b.bot, "--json"});
        ASSERT_EQ(resumed.status, 0) << resumed.err;
        EXPECT_EQ(Record(resumed.out), Record(played.out));
    }
}

// Cuts one finished journal at three places, and each cut must be resumed to the record of the
// uncut battle.
TEST(BattleJournal, CutJournalGoesOnToTheSameRecord) {
    const test::TempDir dir;
    const Battle& b = kBattles[1];
    const auto whole = dir / "whole.journal";
    const Outcome played = Call(RunBattleCommand, b.Args(whole));
    ASSERT_EQ(played.status, 0) << played.err;
    const auto lines = Lines(whole);
    ASSERT_GT(lines.size(), 20u);
    // With 21 lines, the fewest allowed above, this keeps 1, 10 and 19: the header alone, half the
    // battle, and all but the last two lines. In the last case line index 19 is written halfway
    // and the closing line, index 20, is absent.
    for (const std::size_t keep : {std::size_t{1}, lines.size() / 2, lines.size() - 2}) {
        SCOPED_TRACE("lines kept: " + std::to_string(keep));
        const auto cut = dir / "cut.journal";
        // The kill came in the middle of the next line.
        Write(cut, {lines.begin(), lines.begin() + static_cast<long>(keep)},
              lines[keep].substr(0, lines[keep].size() / 2));
        // The replay has to come before the resume, which completes this same file; afterwards
        // there would be no early end to report.
        const Outcome early = Call(RunReplayCommand, {cut.string()});
        EXPECT_EQ(early.status, 1);
        EXPECT_NE(early.err.find("before its battle did"), std::string::npos) << early.err;

        // Only the bot is named again; card, difficulty, level and seed have to come from the
        // journal's own header.
        const Outcome resumed =
            Call(RunBattleCommand, {"--resume", cut.string(), "--bot", b.bot, "--json"});
        ASSERT_EQ(resumed.status, 0) << resumed.err;
        EXPECT_EQ(Record(resumed.out), Record(played.out));
        // The journal now holds the whole battle, the cut line gone.
        const Outcome check = Call(RunReplayCommand, {cut.string(), "--verify"});
        EXPECT_EQ(check.status, 0) << check.err;
    }
}

TEST(BattleJournal, ABotThatWouldPlayOtherwiseIsCaught) {
    const test::TempDir dir;
    const auto file = dir / "greedy.journal";
    ASSERT_EQ(Call(RunBattleCommand, kBattles[0].Args(file)).status, 0);
    auto lines = Lines(file);
    // Half the lines are dropped so that the battle is unfinished. A finished journal would just
    // give back its record, and the bot would never be compared with it.
    lines.resize(lines.size() / 2);
    // The journal says the bot pressed another control than it does.
    for (auto& line : lines) {
        const auto at = line.find("HudCanvas/OptionsBar/PlacementButton");
        if (at == std::string::npos) continue;
        // Only the first press found is changed. The length replaced is that of the old name, as
        // the new one is not equally long. If the half kept held no such press, the journal would
        // stay true and the resume would succeed, failing the checks below.
        line.replace(at, std::string("HudCanvas/OptionsBar/PlacementButton").size(),
                     "HudCanvas/PauseGroup/SpeedButton");
        break;
    }
    Write(file, lines);
    const Outcome resumed = Call(RunBattleCommand, {"--resume", file.string(), "--bot", "greedy"});
    EXPECT_EQ(resumed.status, 1);
    EXPECT_NE(resumed.err.find("does not play the journal's battle"), std::string::npos)
        << resumed.err;
}

// Refusals of a file's content end with status 1, unlike bad arguments, which give 2.
TEST(BattleJournal, WhatIsNotAJournalOfThisContentIsRefusedAndKept) {
    const test::TempDir dir;
    const auto file = dir / "battle.journal";
    ASSERT_EQ(Call(RunBattleCommand, kBattles[0].Args(file)).status, 0);
    auto lines = Lines(file);
    auto header = nlohmann::json::parse(lines.front());
    header["contentHash"] = "0123456789abcdef";
    // Called without an indent, dump gives a single line, so the header still takes exactly one
    // line of the journal and only its hash is foreign.
    lines.front() = header.dump();
    const auto foreign = dir / "foreign.journal";
    Write(foreign, lines);
    const auto garbage = dir / "garbage.journal";
    Write(garbage, {"this is not json"});
    const struct {
        Tool tool;
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {RunReplayCommand, {foreign.string()}, "other content"},
        {RunBattleCommand, {"--resume", foreign.string(), "--bot", "greedy"}, "other content"},
        {RunReplayCommand, {garbage.string()}, "line 1: not a JSON object"},
        {RunReplayCommand, {(dir / "none.journal").string()}, "cannot read"},
    };
    for (const auto& c : cases) {
        const Outcome run = Call(c.tool, c.args);
        EXPECT_EQ(run.status, 1) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // Looked at after all the cases, so the foreign journal has by now been through both a replay
    // and a resume, and neither may have added or removed a line.
    EXPECT_EQ(Lines(foreign), lines);
    EXPECT_EQ(Lines(garbage), std::vector<std::string>{"this is not json"});
}

// No test creates a.journal. A file that cannot be read gives status 1, so the 2 expected here
// shows that the arguments are judged before the file is opened.
TEST(BattleJournal, RefusesArgumentsThatDoNotFit) {
    const struct {
        Tool tool;
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {RunReplayCommand, {}, "FILE is missing"},
        {RunReplayCommand, {"a.journal", "--speed", "2"}, "--speed is for --window"},
        {RunReplayCommand, {"a.journal", "--window", "--speed", "100"}, "'100'"},
        {RunReplayCommand, {"a.journal", "--fast"}, "'--fast'"},
        {RunBattleCommand, {"--resume", "a.journal"}, "--resume needs --bot"},
        {RunBattleCommand,
         {"--resume", "a.journal", "--bot", "idle", "--card", "1"},
         "--card cannot go with --resume"},
        {RunBattleCommand, {"--resume"}, "--resume needs a value"},
        {RunCampaignCommand, {"--card", "0", "--journal-dir"}, "--journal-dir needs a value"},
    };
    for (const auto& c : cases) {
        const Outcome run = Call(c.tool, c.args);
        EXPECT_EQ(run.status, 2) << c.says;
        // The message must name the argument at fault, not merely print the usage.
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    }
}

// Every battle of a campaign replays from its own journal to the record the campaign printed,
// whether it followed a won level (the next one) or a lost one (played again); the later ones
// begin after the results and the loading screen, in the frame that loads them.
TEST(BattleJournal, CampaignKeepsOneJournalPerBattle) {
    struct Case {
        const char* bot;
        const char* from;
    };
    for (const Case c : {Case{"greedy", "1-1"}, Case{"idle", "2-3"}}) {
        // A fresh folder for each bot, so a journal left by the first campaign cannot stand in for
        // one the second failed to write.
        const test::TempDir dir;
        const auto folder = dir / "journals";
        const std::vector<std::string> args{"--card",   "0", "--difficulty", "0", "--from", c.from,
                                            "--levels", "3", "--seed",       "5", "--bot",  c.bot,
                                            "--json"};
        // The same arguments with and without the journal folder, so any difference between the
        // two runs' records comes from keeping journals.
        std::vector<std::string> journalled = args;
        journalled.insert(journalled.end(), {"--journal-dir", folder.string()});
        const Outcome campaign = Call(RunCampaignCommand, journalled);
        ASSERT_EQ(campaign.status, 0) << campaign.err;
        std::istringstream records(campaign.out);
        std::istringstream unjournalled(Call(RunCampaignCommand, args).out);
        // Files are numbered from 001 in the order played, and each pass takes one line from both
        // outputs, so name and records stay in step.
        for (const char* name :
             {"battle-001.journal", "battle-002.journal", "battle-003.journal"}) {
            std::string played, without;
            std::getline(records, played);
            std::getline(unjournalled, without);
            // Keeping journals changes no battle.
            EXPECT_EQ(Record(played), Record(without)) << c.bot << " " << name;
            const auto lines = Lines(folder / name);
            // At least a header and a closing line. This must stop the test before back() is
            // called, which is undefined on an empty list.
            ASSERT_GE(lines.size(), 2u) << name;
            EXPECT_NE(lines.back().find("\"end\":\"finished\""), std::string::npos) << name;
            const Outcome replayed =
                Call(RunReplayCommand, {(folder / name).string(), "--json", "--verify"});
            EXPECT_EQ(replayed.status, 0) << c.bot << " " << name << ": " << replayed.err;
            EXPECT_EQ(Record(replayed.out), Record(played)) << c.bot << " " << name;
        }
    }
}

}  // namespace
}  // namespace lk
