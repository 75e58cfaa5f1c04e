// lanekeep content --check reads every content file through its own checked loader: a broken
// copy of any one of them is reported with its file, entry and field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ContentCommand.h"
#include "scenes/ContentFolder.h"
#include "support/TempDir.h"

namespace lk {
namespace {

using nlohmann::json;

// A copy of the shipped content with one file's JSON changed by `edit`.
void CopyContent(const std::filesystem::path& to) {
    std::filesystem::copy(ContentFolder(), to, std::filesystem::copy_options::recursive);
}

void Edit(const std::filesystem::path& file, const std::function<void(json&)>& edit) {
    json root;
    {
        std::ifstream in(file);
        root = json::parse(in);
    }
    edit(root);
    std::ofstream(file) << root.dump(2);
}

TEST(ContentCommand, TheShippedContentHasNoProblem) {
    std::ostringstream out;
    EXPECT_EQ(ReportContent(ContentFolder(), out), 0) << out.str();
    EXPECT_NE(out.str().find("no problems"), std::string::npos);
}

TEST(ContentCommand, ReportsABrokenCopyOfEachFileWithItsEntryAndField) {
    const struct {
        const char* file;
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
            bool all = true;
            for (const char* word : c.named)
                all = all && line.find(word) != std::string::npos;
            found = found || all;
        }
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
        EXPECT_EQ(ReportContent(folder, out), 1) << file;
        EXPECT_NE(out.str().find(file), std::string::npos) << out.str();
    }
}

}  // namespace
}  // namespace lk
