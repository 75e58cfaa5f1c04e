// lanekeep profile reads the data folder as the game would, names what it finds by the content,
// and changes nothing — least of all a damaged file the player may want back.
#include "app/ProfileCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/ContentLoader.h"
#include "data/PlayerDataCodec.h"
#include "scenes/ContentFolder.h"
#include "support/TempDir.h"

namespace lk {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

ToolRun Profile(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    ToolRun run;
    run.status = RunProfileCommand(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// A profile with deliberate gaps: an id the content lacks, an empty slot of -1 and a list that is
// one short. Both the JSON and the text output are checked against these values, so a change here
// has to be followed in the first test.
PlayerData Stored() {
    PlayerData p;
    p.playerCash = 4321;
    p.playerEXP = 77;
    p.playerLVL = 5;
    p.seenMonsters = {2, 0, 999};  // the last one is not in the content
    p.ownedTurrets = {1, 0};
    p.equippedTurrets = {1, -1};
    p.gunPartsOwned = std::vector<std::int32_t>(14, 1);
    p.gunsUnlocked = {true, false, false};
    p.selectedGunIndex = 0;
    // The lists from here to specialPower go by the turret's index in the content, not by its
    // place in ownedTurrets: entry 1 belongs to turret 1, although that one is first among the
    // owned.
    p.attackSpeeds = {1.5f, 0.1f};
    p.attackRanges = {30.0f, 40.0f};
    p.attackDamages = {10.0f, 12.5f};
    p.attackSpeedRates = {0.05f, 0.1f};
    p.attackRangeRates = {1.0f, 2.0f};
    p.attackDamageRates = {2.0f, 3.0f};
    p.exps = {0.25f};  // the second turret's experience is missing
    p.specialPower = {-1, 2};
    // These four lists have one entry per card; the first card's 3 and 7 are printed as "furthest
    // level 3-7".
    p.difficultySelected = {2, 0, 0};
    p.mainLevel = {3, 1, 1};
    p.subLevel = {7, 1, 1};
    p.progress = {0.46f, 0.0f, 0.0f};
    p.year = 2026;
    p.month = 12;
    p.day = 25;
    p.hour = 10;
    p.minute = 45;
    // A single digit, so the expected "10:45:01" also checks the padding with zeros.
    p.second = 1;
    return p;
}

// Binary mode keeps the bytes as they are on every platform. The stream is a temporary, closed at
// the end of the statement, so the file is complete when the command reads it.
void WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Maps each file name to its full contents, so comparing two listings reveals a file that was
// added, removed, renamed or altered by a single byte.
std::map<std::string, std::string> Listing(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

TEST(ProfileCommand, PrintsAStoredProfileByContentNames) {
    test::TempDir dir;
    WriteFile(dir / "player.save", PlayerDataCodec::Encode(Stored()));
    std::vector<ContentProblem> problems;
    const GameContent content = ContentLoader::LoadAll(ContentFolder(), problems);
    ASSERT_TRUE(problems.empty());
    // The expected names are looked up in the content by index, so renaming a monster or turret
    // there does not break the test.
    const auto monster = [&](int i) { return content.monsters[i].monster->name; };
    const auto turret = [&](int i) { return content.turrets[i].turret->name; };

    const ToolRun run = Profile({"--data-dir", dir.path().string(), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json profile = json::parse(run.out);
    EXPECT_EQ(profile["source"], "player.save");
    EXPECT_EQ(profile["cash"], 4321);
    EXPECT_EQ(profile["exp"], 77);
    EXPECT_EQ(profile["level"], 5);
    // The unknown id 999 becomes null in its place and is not dropped, so the list keeps its
    // length and order.
    EXPECT_EQ(profile["seenMonsters"], json::array({monster(2), monster(0), nullptr}));
    EXPECT_EQ(profile["ownedTurrets"], json::array({turret(1), turret(0)}));
    EXPECT_EQ(profile["equippedTurrets"], json::array({turret(1), nullptr}));
    EXPECT_EQ(profile["gunPartsOwned"], json(std::vector<int>(14, 1)));
    EXPECT_EQ(profile["gunsUnlocked"], json::array({true, false, false}));
    EXPECT_EQ(profile["selectedGun"], 0);
    ASSERT_EQ(profile["turrets"].size(), 2u);
    // Parsed values are compared, so spacing and key order do not matter, but numbers do: the
    // stored float 0.1f has to be printed as 0.1, since its exact value widened to double would
    // not equal it. The missing experience is null, not 0.
    EXPECT_EQ(profile["turrets"][1],
              json::parse(R"({"name": ")" + turret(1) +
                          R"(", "attackSpeed": 0.1, "attackRange": 40.0, "attackDamage": 12.5,
                              "atkSpeedRate": 0.1, "atkRangeRate": 2.0, "atkDamageRate": 3.0,
                              "exp": null, "specialPower": 2})"));
    EXPECT_EQ(profile["cards"][0], json::parse(R"({"difficultySelected": 2, "mainLevel": 3,
                                                   "subLevel": 7, "progress": 0.46})"));
    EXPECT_EQ(profile["cards"].size(), 3u);
    EXPECT_EQ(profile["rewardCollected"], "2026-12-25T10:45:01");

    const ToolRun text = Profile({"--data-dir", dir.path().string()});
    ASSERT_EQ(text.status, 0) << text.err;
    // The text output names the unknown ids by number where the JSON has null. The plain literals
    // are wrapped in std::string because all elements of a braced list in a range-for must have
    // one type.
    for (const std::string& part :
         {std::string("profile from ") + (dir / "player.save").string(), std::string("cash 4321"),
          "seen monsters (3): " + monster(2) + ", " + monster(0) + ", #999 (not in the content)",
          "equipped turrets (2): " + turret(1) + ", #-1 (not in the content)",
          std::string("special power 2 (instant death)"), std::string("experience (not stored)"),
          std::string("furthest level 3-7, progress 0.46"),
          std::string("reward collected: 2026-12-25T10:45:01")}) {
        EXPECT_NE(text.out.find(part), std::string::npos) << part << "\n" << text.out;
    }
}

TEST(ProfileCommand, SaysWhenThereIsNoProfileOrItCannotBeReadAndTouchesNothing) {
    const std::vector<std::uint8_t> damaged = {'n', 'o', 't', ' ', 'c', 'b', 'o', 'r'};
    // A damaged main file is an error only when there is no backup to read instead. With a good
    // one the run succeeds, yet the damage must still be mentioned, then on the normal output.
    const struct {
        const char* what;
        bool damagedMain;
        bool goodBackup;
        int status;
        const char* said;  // on out (status 0) or err (status 1)
    } cases[] = {
        {"no file", false, false, 1, "player.save is missing"},
        {"damaged, no backup", true, false, 1, "player.save is damaged: not CBOR"},
        {"damaged, a good backup", true, true, 0, "player.save is damaged"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        if (c.damagedMain) WriteFile(dir / "player.save", damaged);
        if (c.goodBackup) WriteFile(dir / "player.save.bak", PlayerDataCodec::Encode(Stored()));
        // Taken after the files are written and before the command runs, so any later difference
        // is the command's doing.
        const auto before = Listing(dir.path());

        const ToolRun run = Profile({"--data-dir", dir.path().string()});
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
        EXPECT_NE((c.status == 0 ? run.out : run.err).find(c.said), std::string::npos)
            << c.what << ": " << run.out << run.err;
        EXPECT_EQ(Listing(dir.path()), before) << c.what;

        if (c.goodBackup) {
            const ToolRun asJson = Profile({"--json", "--data-dir", dir.path().string()});
            ASSERT_EQ(asJson.status, 0) << c.what;
            // The JSON names the file the values really came from, so a reader can tell the backup
            // from the main file.
            EXPECT_EQ(json::parse(asJson.out)["source"], "player.save.bak") << c.what;
            EXPECT_EQ(Listing(dir.path()), before) << c.what;
        }
    }

    // A data folder that does not exist is not made.
    test::TempDir dir;
    // A folder that is not there counts as a missing profile, status 1, and not as a bad argument,
    // which is status 2.
    EXPECT_EQ(Profile({"--data-dir", (dir / "none").string()}).status, 1);
    EXPECT_FALSE(fs::exists(dir / "none"));
}

TEST(ProfileCommand, TakesTheSharedOptionsAndRefusesBadArguments) {
    test::TempDir dir;
    WriteFile(dir / "player.save", PlayerDataCodec::Encode(Stored()));
    const ToolRun plain = Profile({"--data-dir", dir.path().string()});
    const ToolRun english = Profile({"--lang", "en", "--data-dir", dir.path().string()});
    EXPECT_EQ(english.status, 0) << english.err;
    // The language option is accepted like on the other tools, but the printed profile must be the
    // same to the letter.
    EXPECT_EQ(english.out, plain.out);

    // The last argument of each row labels a failure. Status 2 with the usage text is expected for
    // all of them, whether an option is unknown, lacks its value or has a wrong one, or a word is
    // left over.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--data-dir"},
                                                                  {"--bogus"},
                                                                  {"--data-dir", ""},
                                                                  {"--json", "extra"},
                                                                  {"--lang", "xx"}}) {
        const ToolRun run = Profile(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_NE(run.err.find("usage: lanekeep profile"), std::string::npos) << args.back();
    }
}

}  // namespace
}  // namespace lk
