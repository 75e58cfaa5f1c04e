// --lang on every tool: taken the same way by each, refused the same way, never stored.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/BattleCommand.h"
#include "app/CampaignCommand.h"
#include "app/CommandLine.h"
#include "app/ContentCommand.h"
#include "app/MapCommand.h"
#include "app/PlayCommand.h"
#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqlitePrefsStore.h"
#include "services/LanguageChoice.h"
#include "support/TempDir.h"

namespace lk {
namespace {

using Tool = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// The status starts at -1, which is neither the 0 nor the 2 the tests expect, so only a value a
// tool returned can satisfy them.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

// Runs the tool in this process with its two output streams captured separately, so a test can
// tell a result from a complaint.
ToolRun RunTool(Tool tool, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    ToolRun run;
    run.status = tool(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Takes args by value, so a row of kTools is never altered by a test. What is passed first comes
// first, which lets a test put --lang before or after a tool's own arguments.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The name is more than a label: the refusal test looks for it in "lanekeep <name>: " and "usage:
// lanekeep <name>", so it must be the one the tool prints.
const struct {
    const char* name;
    Tool tool;
    std::vector<std::string> args;  // a run that succeeds
} kTools[] = {
    {"battle",
     RunBattleCommand,
     {"--card", "0", "--difficulty", "0", "--level", "1-1", "--seed", "5", "--json"}},
    {"campaign",
     RunCampaignCommand,
     {"--card", "0", "--difficulty", "0", "--from", "1-1", "--levels", "1", "--seed", "5",
      "--json"}},
    {"map", RunMapCommand, {"--card", "0", "--difficulty", "0", "--level", "1-1", "--seed", "5"}},
    {"content", RunContentCommand, {"--check"}},
};

// The record minus the one field that measures the machine.
std::string Record(std::string out) {
    std::istringstream lines(out);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        // With exceptions turned off, a line that is not JSON comes back as discarded and is kept
        // as it stands, so tools that print plain text go through the same comparison.
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (!json.is_discarded() && json.is_object()) {
            json.erase("wallSeconds");
            line = json.dump();
        }
        kept += line + "\n";
    }
    return kept;
}

TEST(LanguageOption, EveryToolTakesItAndItsOutputStaysTheSame) {
    for (const auto& t : kTools) {
        SCOPED_TRACE(t.name);
        // One run has the option after the tool's own arguments and the other before them, so this
        // also checks that its place does not matter.
        const ToolRun plain = RunTool(t.tool, With(t.args, {"--lang", "zh"}));
        const ToolRun english = RunTool(t.tool, With({"--lang", "en"}, t.args));
        ASSERT_EQ(plain.status, 0) << plain.err;
        ASSERT_EQ(english.status, 0) << english.err;
        EXPECT_EQ(Record(english.out), Record(plain.out));
        EXPECT_FALSE(LanguageChoice::commandLine);  // the run's language ends with the run
        const ToolRun help = RunTool(t.tool, {"--help"});
        EXPECT_NE(help.out.find("--lang zh|en"), std::string::npos) << help.out;
    }
    // play has no row in kTools, so its option parser and usage text are checked directly, as is
    // the usage of the program itself.
    std::string error;
    const auto play = PlayOptions::Parse(
        {"--card", "0", "--difficulty", "0", "--level", "1-1", "--lang", "en"}, error);
    ASSERT_TRUE(play) << error;
    EXPECT_EQ(play->language, Language::En);
    EXPECT_NE(std::string(PlayOptions::Usage()).find("--lang zh|en"), std::string::npos);
    EXPECT_NE(CommandLine::Usage().find("--lang zh|en"), std::string::npos);
}

TEST(LanguageOption, EveryToolRefusesABadValueNamingIt) {
    const struct {
        std::vector<std::string> lang;
        const char* message;
    } cases[] = {
        {{"--lang", "xx"}, "--lang must be zh or en, not 'xx'"},
        {{"--lang", "EN"}, "--lang must be zh or en, not 'EN'"},
        {{"--lang", "zh_CN"}, "--lang must be zh or en, not 'zh_CN'"},
        {{"--lang"}, "--lang needs a value"},
    };
    for (const auto& c : cases) {
        for (const auto& t : kTools) {
            // The bad option goes last, so that in the final case a bare --lang has nothing after
            // it. In front of the other arguments it would be followed by "--card".
            const ToolRun run = RunTool(t.tool, With(t.args, c.lang));
            EXPECT_EQ(run.status, 2) << t.name << " " << c.message;
            EXPECT_NE(run.err.find(std::string("lanekeep ") + t.name + ": " + c.message),
                      std::string::npos)
                << run.err;
            EXPECT_NE(run.err.find("usage: lanekeep " + std::string(t.name)), std::string::npos);
            EXPECT_TRUE(run.out.empty()) << run.out;
        }
        std::string error;
        EXPECT_FALSE(PlayOptions::Parse(
            With({"--card", "0", "--difficulty", "0", "--level", "1-1"}, c.lang), error));
        // The parsers hand back the bare message; the "lanekeep <name>: " prefix looked for above
        // is expected only in what a tool prints.
        EXPECT_EQ(error, c.message);
        // Without this the next comparison could pass on the text PlayOptions::Parse left behind.
        error.clear();
        EXPECT_FALSE(CommandLine::Parse(c.lang, error));
        EXPECT_EQ(error, c.message);
    }
}

// Parsing for the program ends at the first word that is not its option: "en" is taken, while
// "map" and the second --lang with "zh" stay in rest, in order and unchecked against each other.
TEST(LanguageOption, BeforeTheToolsNameItIsTheProgramsAndTheToolGetsTheRest) {
    std::string error;
    const auto parsed = CommandLine::Parse({"--lang", "en", "map", "--lang", "zh"}, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->language, Language::En);
    EXPECT_EQ(parsed->rest, (std::vector<std::string>{"map", "--lang", "zh"}));
}

// A battle with a data folder: which table it played in, from the log line the service writes
// when it fills, and whether anything was stored.
class BattleLanguage : public ::testing::Test {
  protected:
    // Runs before the members are destroyed, so the store a run may have left in use is replaced
    // while dir_ still exists, and the next test starts on a memory store.
    void TearDown() override { PlayerPrefs::UseMemoryStore(); }

    // Plays one battle on dir_ and returns the first matching log line, so this run's line has to
    // come before that of any earlier run. The fallback text contains none of the fragments the
    // tests look for, so a missing line fails them.
    std::string PlayedIn(const std::vector<std::string>& lang) {
        const ToolRun run =
            RunTool(RunBattleCommand, With({"--card", "0", "--difficulty", "0", "--level", "1-1",
                                            "--seed", "5", "--data-dir", dir_.path().string()},
                                           lang));
        EXPECT_EQ(run.status, 0) << run.err;
        for (const Debug::Line& line : Debug::Recent()) {
            if (line.text.starts_with("LanguageManager: ")) return line.text;
        }
        return "no table was filled";
    }
    // Opens the folder's store afresh instead of asking PlayerPrefs, so it reports what is really
    // on disk. A store that does not open and a key that is absent both give nullopt.
    std::optional<std::string> Stored() const {
        std::string error;
        const auto store = SqlitePrefsStore::Open(dir_.path(), error);
        if (!store || !store->HasKey(LanguageChoice::kPrefsKey)) return std::nullopt;
        return store->GetString(LanguageChoice::kPrefsKey);
    }
    // The store is local and closed on return, before the next battle opens the same folder. The
    // function returns void because the ASSERT macros need that.
    void Store(const std::string& value) const {
        std::string error;
        const auto store = SqlitePrefsStore::Open(dir_.path(), error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->SetString(LanguageChoice::kPrefsKey, value));
    }

    // Shared by all runs of one test, so a value written by Store is there for the next PlayedIn;
    // each test gets a new fixture and with it a new folder.
    test::TempDir dir_;
};

TEST_F(BattleLanguage, TheFlagIsNotStoredAndOutranksThePlayersStoredPick) {
    EXPECT_NE(PlayedIn({"--lang", "en"}).find("in en from 'textEn', chosen by --lang"),
              std::string::npos);
    // Must come before Store below, which writes the very key whose absence is checked here.
    EXPECT_FALSE(Stored());

    Store("en");
    EXPECT_NE(PlayedIn({}).find("in en from 'textEn', chosen by the stored setting"),
              std::string::npos);
    EXPECT_NE(PlayedIn({"--lang", "zh"}).find("in zh from 'textZh', chosen by --lang"),
              std::string::npos);
    EXPECT_EQ(Stored(), "en");
}

}  // namespace
}  // namespace lk
