// lanekeep content --check reads every content file through its own checked loader: a broken
// copy of any one of them is reported with its file, entry and field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/BattleCommand.h"
#include "app/ContentCommand.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/ContentFolder.h"
#include "support/TempDir.h"

namespace lk {
namespace {

using nlohmann::json;

// A copy of the shipped content with one file's JSON changed by `edit`.
void CopyContent(const std::filesystem::path& to) {
    // The recursive option brings subfolders along. The copy creates `to` itself, but not its
    // parents, so callers pass a name directly inside a folder that already exists.
    std::filesystem::copy(ContentFolder(), to, std::filesystem::copy_options::recursive);
}

// Changes a file through its parsed tree: read, let `edit` alter the root in place, write back.
// The rewritten text has its object keys in sorted order and new spacing, while array positions
// stay, so entry numbers in a report still match. Only values a json object can hold can be
// planted this way; Apply below works on the raw text instead.
void Edit(const std::filesystem::path& file, const std::function<void(json&)>& edit) {
    json root;
    {
        // The inner scope closes the reader before the same file is opened for writing.
        std::ifstream in(file);
        root = json::parse(in);
    }
    edit(root);
    // The stream is a temporary: it truncates the file on opening, then flushes and closes at the
    // end of this statement, so the loader that runs next reads the whole text.
    std::ofstream(file) << root.dump(2);
}

TEST(ContentCommand, TheShippedContentHasNoProblem) {
    std::ostringstream out;
    EXPECT_EQ(ReportContent(ContentFolder(), out), 0) << out.str();
    // The status alone would not show that the report says so in words; an empty report with
    // status 0 fails here.
    EXPECT_NE(out.str().find("no problems"), std::string::npos);
}

TEST(ContentCommand, ReportsABrokenCopyOfEachFileWithItsEntryAndField) {
    const struct {
        const char* file;
        // Gets the root by reference. On an object, operator[] with an absent key adds that key
        // and erase of an absent key does nothing, so a misspelt key raises no error here and
        // shows only in the checks after ReportContent.
        std::function<void(json&)> edit;
        std::vector<const char*> named;  // what the problem's line must name
    } cases[] = {
        {"tiles.json",
         [](json& j) { j["cards"][1]["straight"]["roads"] = "wide"; },
         {"tiles.json", "roads"}},
        {"tiles.json", [](json& j) { j.erase("fog"); }, {"tiles.json", "fog"}},
        {"battle.json",
         [](json& j) { j["towerHitPoints"] = "many"; },
         {"battle.json", "towerHitPoints"}},
        {"hero.json", [](json& j) { j["agentSpeed"] = -8; }, {"hero.json", "agentSpeed"}},
        {"looks.json",
         [](json& j) { j["effects"]["poisonColor"] = "green"; },
         {"looks.json", "poisonColor"}},
        {"looks.json",
         [](json& j) { j["clips"].erase("MonsterMove"); },
         {"looks.json", "MonsterMove"}},
        {"menu.json",
         [](json& j) { j["start"]["EXPMultiplier"] = 0; },
         {"menu.json", "start", "EXPMultiplier"}},
        {"menu.json",
         [](json& j) { j["carousel"][1]["text"] = "NoSuchTip"; },
         {"menu.json", "carousel[1].text", "NoSuchTip", "textEn.json"}},
        {"menu.json",
         [](json& j) { j["difficulties"].erase(2); },
         {"menu.json", "difficulties", "3 entries"}},
        {"menu.json", [](json& j) { j["colours"]["dim"] = "grey"; }, {"menu.json", "dim"}},
        {"menu.json", [](json& j) { j["clips"].erase("SelectOpen"); }, {"menu.json", "SelectOpen"}},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so exactly one edit is present and status 1 cannot
        // come from an earlier case.
        test::TempDir dir;
        const auto folder = dir / "content";
        CopyContent(folder);
        Edit(folder / c.file, c.edit);
        std::ostringstream out;
        EXPECT_EQ(ReportContent(folder, out), 1) << c.file << ": " << out.str();
        std::istringstream lines(out.str());
        std::string line;
        bool found = false;
        while (std::getline(lines, line)) {
            // All the words must stand on one line. For {"menu.json", "start", "EXPMultiplier"}, a
            // line with the file and another with the field do not add up to a match.
            bool all = true;
            for (const char* word : c.named)
                all = all && line.find(word) != std::string::npos;
            // One matching line is enough; the report may hold further lines about the same edit.
            found = found || all;
        }
        // back() needs a non-empty `named`, and an empty list would also make every line match, so
        // each case lists at least one word.
        EXPECT_TRUE(found) << c.named.back() << " not named in:\n" << out.str();
    }
}

TEST(ContentCommand, ReportsAMissingFile) {
    for (const char* file : {"tiles.json", "battle.json", "hero.json", "looks.json", "menu.json"}) {
        test::TempDir dir;
        const auto folder = dir / "content";
        CopyContent(folder);
        std::filesystem::remove(folder / file);
        std::ostringstream out;
        // A file that is not there is an ordinary problem, with status 1 and its name in the
        // report, just like a bad value.
        EXPECT_EQ(ReportContent(folder, out), 1) << file;
        EXPECT_NE(out.str().find(file), std::string::npos) << out.str();
    }
}

// One change to a shipped file's text, so that numbers no JSON value holds (1e400) can be
// written: the first `from` becomes `to`.
struct Spoil {
    const char* file;
    // Must match the shipped text exactly, spacing included. The comma in `"hitPoints": 17,`
    // matters: without it the text would also match the start of a 170.
    const char* from;
    const char* to;
    std::vector<const char*> named;  // what the problem's line must name
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Spoil;
// otherwise a parameter is printed as raw bytes.
void PrintTo(const Spoil& spoil, std::ostream* os) {
    *os << spoil.file << ": " << spoil.to;
}

// Replaces text without parsing it, so the result may be something the json type could not write.
// ASSERT_NE returns from this function only, which is why it returns void: after a failed search
// the test is marked failed, but the caller carries on with the unchanged copy.
void Apply(const Spoil& spoil, const std::filesystem::path& folder) {
    const auto file = folder / spoil.file;
    std::string text;
    {
        std::ifstream in(file);
        // Stream buffer iterators keep whitespace, which formatted reading with >> would skip, and
        // `from` contains spaces.
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto at = text.find(spoil.from);
    ASSERT_NE(at, std::string::npos) << spoil.from << " not in " << spoil.file;
    // Only the matched characters go. For `"hitPoints": 17,` that is 16 characters, replaced by
    // the longer `"hitPoints": 1e400,`, and the rest of the file moves along.
    text.replace(at, std::string_view(spoil.from).size(), spoil.to);
    std::ofstream(file, std::ios::trunc) << text;
}

// The check refuses the spoilt copy with a line naming file, entry and field, and the game
// refuses to start on it with that same line: the check and the game never disagree.
class SpoiltContent : public ::testing::TestWithParam<Spoil> {};

// Runs once for each Spoil of the two suites below. The line picked from the check's report
// becomes the text expected in the loader's error, so the wording is compared between the two and
// not fixed here.
TEST_P(SpoiltContent, IsRefusedByTheCheckAndTheGameAlike) {
    const Spoil& spoil = GetParam();
    test::TempDir dir;
    const auto folder = dir / "content";
    CopyContent(folder);
    Apply(spoil, folder);

    std::ostringstream out;
    ASSERT_EQ(ReportContent(folder, out), 1) << out.str();
    std::istringstream lines(out.str());
    std::string named;
    for (std::string line; std::getline(lines, line);) {
        bool all = true;
        for (const char* word : spoil.named)
            all = all && line.find(word) != std::string::npos;
        // If several lines match, the last one is kept for the comparison with the loader.
        if (all) named = line;
    }
    // Has to be fatal: searching for an empty string succeeds at position 0, so the last
    // expectation would pass without having compared anything.
    ASSERT_FALSE(named.empty()) << "not named in:\n" << out.str();

    std::string error;
    EXPECT_FALSE(BattleSceneContent::Load(folder, error));
    // A substring search, because the loader's error may hold more than this one line.
    EXPECT_NE(error.find(named), std::string::npos) << named << "\nnot in:\n" << error;
}

// The largest double is about 1.8e308, so 1e400 and -1e400 have no finite value, though both are
// valid JSON number syntax. In the two text files the number is added as a Width beside a matched
// Key; in the others it takes the place of a shipped number.
INSTANTIATE_TEST_SUITE_P(BeyondADouble, SpoiltContent,
                         ::testing::Values(Spoil{"monsters.json",
                                                 "\"hitPoints\": 17,",
                                                 "\"hitPoints\": 1e400,",
                                                 {"monsters.json", "entry 0 \"Scrapling\"",
                                                  "\"hitPoints\"", "1e400"}},
                                           Spoil{"turrets.json",
                                                 "\"cost\": 150,",
                                                 "\"cost\": -1e400,",
                                                 {"turrets.json", "entry 0", "\"cost\""}},
                                           Spoil{"cards.json",
                                                 "\"levelRequirement\": 10",
                                                 "\"levelRequirement\": 1e400",
                                                 {"cards.json", "entry 1", "\"levelRequirement\""}},
                                           Spoil{"battle.json",
                                                 "\"towerHitPoints\": 1500",
                                                 "\"towerHitPoints\": 1e400",
                                                 {"battle.json", "\"towerHitPoints\""}},
                                           Spoil{"hero.json",
                                                 "\"attackRange\": 18",
                                                 "\"attackRange\": 1e400",
                                                 {"hero.json", "gun 1", "\"attackRange\""}},
                                           Spoil{"looks.json",
                                                 "\"MonsterMove\": 0.8",
                                                 "\"MonsterMove\": 1e400",
                                                 {"looks.json", "\"clips.MonsterMove\""}},
                                           Spoil{"tiles.json",
                                                 "\"populated\": 0.8",
                                                 "\"populated\": 1e400",
                                                 {"tiles.json", "generator", "populated"}},
                                           Spoil{"textZh.json",
                                                 "\"Key\": \"55\",",
                                                 "\"Key\": \"55\", \"Width\": 1e400,",
                                                 {"textZh.json", "entry 1", "\"Width\""}},
                                           Spoil{"textEn.json",
                                                 "\"Key\": \"56\",",
                                                 "\"Key\": \"56\", \"Width\": 1e400,",
                                                 {"textEn.json", "entry 2", "\"Width\""}}));

// Values a JSON reader takes but a battle cannot use: each field has a documented range.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, SpoiltContent,
    ::testing::Values(
        Spoil{"battle.json", "[700, 1100, 1600]", "[]", {"battle.json", "\"startGoldCount\""}},
        Spoil{"battle.json",
              "\"towerHitPoints\": 1500",
              "\"towerHitPoints\": 3e38",
              {"battle.json", "\"towerHitPoints\""}},
        Spoil{"battle.json",
              "\"timeUntilNextWave\": 10",
              "\"timeUntilNextWave\": 3e38",
              {"battle.json", "\"timeUntilNextWave\""}},
        Spoil{"monsters.json",
              "\"hitPoints\": 17,",
              "\"hitPoints\": 3e38,",
              {"monsters.json", "entry 0", "\"hitPoints\""}},
        Spoil{"monsters.json",
              "\"size\": [1.0, 0.9, 1.0]",
              "\"size\": [1e300, 0.9, 1.0]",
              {"monsters.json", "entry 0", "\"look.parts[0].size\""}},
        Spoil{"turrets.json",
              "\"baseAttackRange\": 20,",
              "\"baseAttackRange\": 2147483648,",
              {"turrets.json", "entry 0", "\"baseAttackRange\""}},
        Spoil{"hero.json",
              "\"hitPoints\": 100",
              "\"hitPoints\": 3e38",
              {"hero.json", "\"hitPoints\""}},
        Spoil{"looks.json",
              "\"muzzle\": [0.35, 1.1, 0.95]",
              "\"muzzle\": [0.35, 1e300, 0.95]",
              {"looks.json", "\"hero.muzzle\""}},
        Spoil{"tiles.json",
              "\"size\": [5, 6, 5]",
              "\"size\": [2147483648, 6, 5]",
              {"tiles.json", "tower.look[0]", "size"}},
        Spoil{"tiles.json",
              "\"size\": [20, 1, 5]",
              "\"size\": [20, 1e300, 5]",
              {"tiles.json", "fog.sprites[0]", "size"}},
        Spoil{"textZh.json",
              "\"Key\": \"52\"",
              "\"Key\": 52",
              {"textZh.json", "entry 0", "\"Key\""}}));

// The battle tool stops on such a file with the check's own line and status 1.
TEST(ContentCommand, TheBattleToolStopsOnContentTheCheckRefuses) {
    test::TempDir dir;
    const auto folder = dir / "content";
    CopyContent(folder);
    // `named` stays empty because Apply does not read it; the expected text comes from the check's
    // own report below.
    Apply({"battle.json", "\"towerHitPoints\": 1500", "\"towerHitPoints\": 1e400", {}}, folder);
    std::ostringstream check;
    ASSERT_EQ(ReportContent(folder, check), 1);
    // Takes the first line without its newline. If there were no newline, find would give npos and
    // substr would take the whole report.
    const std::string line = check.str().substr(0, check.str().find('\n'));

    // Read before the variable changes, so that this folder can be put back afterwards. The
    // environment belongs to the whole process, and later tests would otherwise run on the spoilt
    // copy. The variable ends up set to this path even if it was unset before.
    const std::string shipped = ContentFolder().string();
    ::setenv("LANEKEEP_CONTENT_DIR", folder.c_str(), 1);
    std::ostringstream out, err;
    const int status = RunBattleCommand(
        {"--card", "0", "--difficulty", "0", "--level", "1-1", "--seed", "1"}, out, err);
    ::setenv("LANEKEEP_CONTENT_DIR", shipped.c_str(), 1);
    // Checked only after the variable is restored, so a failed expectation cannot leave the spoilt
    // folder in force.
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find(line), std::string::npos) << line << "\nnot in:\n" << err.str();
}

}  // namespace
}  // namespace lk
