/*
 * Runs the content checker against the shipped JSON files and against copies with one fault put
 * in. The shipped directory must give no problems and load with the expected number of kinds. For
 * the faults, the fixture copies that directory to a temporary one, a case edits, replaces or
 * deletes one file there, and the check must give at least one problem line that names both place
 * and cause. The last test leads the command entry point to a damaged copy through an environment
 * variable and expects a failing status.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/ContentCheck.h"
#include "data/ContentLoader.h"
#include "data/LevelData.h"
#include "platform/storage/Resources.h"

namespace lk {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Puts each problem on a line of its own, so a failed expectation shows the whole list and not
// just that there was one.
std::string Joined(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (const auto& problem : problems)
        text += problem.ToString() + "\n";
    return text;
}

TEST(ContentCheck, ShippedContentHasNoProblem) {
    const auto problems = ContentCheck(Resources::ContentDir());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    std::ostringstream out;
    EXPECT_EQ(RunContentCheck(out), 0) << out.str();
}

TEST(ContentCheck, ShippedKindsAreReadAsAuthored) {
    std::vector<ContentProblem> problems;
    const auto content = ContentLoader::LoadAll(Resources::ContentDir(), problems);
    ASSERT_TRUE(problems.empty()) << Joined(problems);
    // These are ASSERTs because the indexing below relies on them: monsters[23] needs at least 24
    // entries and cards[0] needs one.
    ASSERT_GE(content.monsters.size(), 24u);
    ASSERT_EQ(content.cards.size(), 3u);
    EXPECT_EQ(content.cards[0]->levelRequirement, 1);
    // Later kinds are stronger; a fresh profile owns each turret's shipped values.
    EXPECT_LT(content.monsters[0].monster->hitPoints, content.monsters[23].monster->hitPoints);
    for (const auto& kind : content.turrets) {
        EXPECT_EQ(kind.turret->attackDamage, kind.turret->baseAttackDamage) << kind.turret->name;
        EXPECT_EQ(kind.turret->specialPower, -1) << kind.turret->name;
    }
}

// A copy of the shipped content that one case at a time breaks.
class BrokenContent : public ::testing::Test {
  public:
    void SetUp() override { Reset(); }
    void TearDown() override { fs::remove_all(dir_); }

    // Builds the copy anew, dropping whatever an earlier case left there. The test name in the
    // path keeps the tests of this fixture out of each other's directory. Only the top level is
    // copied, and copy_file throws on a subdirectory, so these tests need the content to stay
    // flat.
    void Reset() {
        dir_ = fs::temp_directory_path() /
               ("lanekeep_content_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& file : fs::directory_iterator(Resources::ContentDir())) {
            fs::copy_file(file.path(), dir_ / file.path().filename());
        }
    }

    json Read(const std::string& file) const {
        std::ifstream in(dir_ / file);
        return json::parse(in);
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // check reads the file.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(dir_ / file, std::ios::trunc) << text;
    }
    // Works only while the file still parses, since json::parse throws on broken text; the case
    // for invalid JSON therefore uses Write. It is const because just the files change, which lets
    // the cases take the fixture by const reference.
    void Edit(const std::string& file, const std::function<void(json&)>& edit) const {
        json root = Read(file);
        edit(root);
        Write(file, root.dump(2));
    }
    // Removes the first entry with this key and returns at once, because erase invalidates the
    // iterator. A key that is not there fails the test, so a case cannot go on unnoticed with an
    // undamaged table. FAIL returns from the function, which is why the return type must be void.
    static void DropKey(json& table, const std::string& key) {
        auto& list = table["GameLanguages"];
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)["Key"] == key) {
                list.erase(it);
                return;
            }
        }
        FAIL() << "no key " << key;
    }

    fs::path dir_;
};

// Each case holds one fault and the pieces of text that must all appear in the line of a single
// problem. Further problems are allowed, since one fault may bring others with it.
TEST_F(BrokenContent, EachFaultIsNamedByFileEntryAndField) {
    const struct {
        const char* what;
        std::function<void(const BrokenContent&)> breakIt;
        std::vector<std::string> fragments;
    } cases[] = {
        {"missing field",
         [](const BrokenContent& c) {
             c.Edit("monsters.json", [](json& j) { j["monsters"][2].erase("hitPoints"); });
         },
         {"monsters.json", "entry 2 \"Stone Crawler\"", "\"hitPoints\"", "missing"}},
        {"mistyped field",
         [](const BrokenContent& c) {
             c.Edit("monsters.json", [](json& j) { j["monsters"][0]["speed"] = "fast"; });
         },
         {"monsters.json", "entry 0", "\"speed\"", "expected a number"}},
        {"unknown enumerator",
         [](const BrokenContent& c) {
             c.Edit("monsters.json", [](json& j) { j["monsters"][3]["unitType"] = "Water"; });
         },
         {"entry 3", "\"unitType\"", "\"Water\" is not a known value"}},
        {"too few kinds",
         [](const BrokenContent& c) {
             // Index 23 is the last of 24 kinds, so 23 remain, one below the required number.
             c.Edit("monsters.json", [](json& j) { j["monsters"].erase(23); });
         },
         {"monsters.json", "\"monsters\"", "holds 23 kinds", "needs 24"}},
        {"special kind not marked",
         [](const BrokenContent& c) {
             c.Edit("monsters.json", [](json& j) { j["monsters"][8]["specialWave"] = false; });
         },
         {"entry 8", "\"specialWave\""}},
        {"fraction where a whole number belongs",
         [](const BrokenContent& c) {
             c.Edit("turrets.json", [](json& j) { j["turrets"][1]["cost"] = 2.5; });
         },
         {"turrets.json", "entry 1", "\"cost\"", "whole number"}},
        {"misspelt field",
         [](const BrokenContent& c) {
             c.Edit("turrets.json", [](json& j) {
                 j["turrets"][0]["baseAtackSpeed"] = j["turrets"][0]["baseAttackSpeed"];
                 j["turrets"][0].erase("baseAttackSpeed");
             });
         },
         {"turrets.json", "entry 0", "\"baseAtackSpeed\"", "unknown field"}},
        {"bad colour deep in the look",
         [](const BrokenContent& c) {
             // The expected field is a path from the entry down, with array positions in brackets.
             c.Edit("turrets.json",
                    [](json& j) { j["turrets"][2]["look"]["parts"][1]["color"] = "red"; });
         },
         {"turrets.json", "entry 2", "\"look.parts[1].color\""}},
        {"barrels without a projectile",
         [](const BrokenContent& c) {
             c.Edit("turrets.json", [](json& j) { j["turrets"][0]["bulletFire"] = ""; });
         },
         {"turrets.json", "entry 0", "\"bulletFire\""}},
        {"a card too few",
         [](const BrokenContent& c) { c.Edit("cards.json", [](json& j) { j["cards"].erase(2); }); },
         {"cards.json", "holds 2 cards"}},
        {"text id the code reads",
         [](const BrokenContent& c) { c.Edit("textZh.json", [](json& j) { DropKey(j, "84a"); }); },
         {"textZh.json", "no text for the key \"84a\""}},
        {"turret's in-battle name",
         [](const BrokenContent& c) {
             c.Edit("textEn.json", [](json& j) { DropKey(j, "TwinBlasterTurret"); });
         },
         {"textEn.json", "\"TwinBlasterTurret\""}},
        {"text id the code reads, in English",
         [](const BrokenContent& c) { c.Edit("textEn.json", [](json& j) { DropKey(j, "147"); }); },
         {"textEn.json", "no text for the key \"147\""}},
        {"English table missing",
         [](const BrokenContent& c) { fs::remove(c.dir_ / "textEn.json"); },
         {"textEn.json", "missing or unreadable"}},
        {"a text only one language has",
         [](const BrokenContent& c) {
             // The key is added to textZh.json, but the problem is expected under textEn.json, the
             // table that lacks it.
             c.Edit("textZh.json", [](json& j) {
                 j["GameLanguages"].push_back({{"Key", "Loading"}, {"Content", "加载中"}});
             });
         },
         {"textEn.json", "no text for the key \"Loading\", which textZh.json has"}},
        {"repeated text key",
         [](const BrokenContent& c) {
             c.Edit("textZh.json", [](json& j) {
                 j["GameLanguages"].push_back({{"Key", "79"}, {"Content", "again"}});
             });
         },
         {"textZh.json", "\"Key\"", "\"79\" repeats"}},
        {"not JSON",
         [](const BrokenContent& c) { c.Write("monsters.json", "{\"monsters\": [ {"); },
         {"monsters.json", "not valid JSON"}},
        {"missing file",
         [](const BrokenContent& c) { fs::remove(c.dir_ / "turrets.json"); },
         {"turrets.json", "missing or unreadable"}},
    };
    for (const auto& c : cases) {
        // Without a new copy the faults would add up, and an earlier one could hide a later one or
        // be reported in its place.
        Reset();
        c.breakIt(*this);
        const auto problems = ContentCheck(dir_);
        const auto text = Joined(problems);
        bool named = false;
        for (const auto& problem : problems) {
            const auto line = problem.ToString();
            bool all = true;
            for (const auto& fragment : c.fragments)
                all = all && line.find(fragment) != std::string::npos;
            named = named || all;
        }
        EXPECT_TRUE(named) << c.what << ":\n" << text;
    }
}

TEST_F(BrokenContent, CheckCommandReportsFailure) {
    Edit("cards.json", [](json& j) { j["cards"][0]["levelRequirement"] = "one"; });
    const char* shipped = std::getenv("LANEKEEP_CONTENT_DIR");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string previous = shipped != nullptr ? shipped : "";
    ::setenv("LANEKEEP_CONTENT_DIR", dir_.c_str(), 1);
    std::ostringstream out;
    // RunContentCheck takes no directory argument, so the variable set above is what leads it to
    // the copy. The old value goes back before the expectations.
    const int status = RunContentCheck(out);
    ::setenv("LANEKEEP_CONTENT_DIR", previous.c_str(), 1);
    EXPECT_EQ(status, 1);
    EXPECT_NE(
        out.str().find("cards.json: entry 0 \"Verdant Frontier\": field \"levelRequirement\""),
        std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace lk
