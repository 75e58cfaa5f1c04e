// lanekeep script: the program driven from its start scene by a script, with what happens
// printed as JSON lines.
#include "app/ScriptCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/SaveSystem.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UiGeometry.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/ContentFolder.h"
#include "scenes/MenuScene.h"
#include "scenes/RegisterScenes.h"
#include "scenes/ResetAllStatics.h"
#include "services/Tutorial.h"
#include "support/TempDir.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace lk {
namespace {

struct ScriptRun {
    int status = -1;
    std::vector<nlohmann::json> events;
    std::string err;

    // The events of one kind, in order.
    std::vector<nlohmann::json> Of(const std::string& kind) const {
        std::vector<nlohmann::json> found;
        for (const auto& event : events) {
            if (event["event"] == kind) found.push_back(event);
        }
        return found;
    }
};

ScriptRun RunScript(const std::string& script, std::vector<std::string> options = {}) {
    options.push_back("-");
    std::istringstream in(script);
    std::ostringstream out, err;
    ScriptRun run;
    run.status = RunScriptCommand(options, in, out, err);
    run.err = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        run.events.push_back(nlohmann::json::parse(line));
    }
    return run;
}

TEST(ScriptCommand, ABadLineStopsTheScriptBeforeAnythingRunsNamingItsNumberAndText) {
    struct Case {
        const char* script;
        const char* line;  // as the message names it
        const char* reason;
    };
    const Case cases[] = {
        {"wait 1\nwiat 2\n", "line 2 (wiat 2)", "unknown command 'wiat'"},
        {"frames\n", "line 1 (frames)", "wrong number of arguments; it is frames N"},
        {"dump now\n", "line 1 (dump now)", "wrong number of arguments"},
        {"tap 10\n", "line 1 (tap 10)", "it is tap X Y"},
        {"tap ground 2\n", "line 1 (tap ground 2)", "it is tap ground"},
        {"tap turret first\n", "line 1 (tap turret first)", "'first' is not a whole number"},
        {"wait soon\n", "line 1 (wait soon)", "not 'soon'"},
        {"wait -1\n", "line 1 (wait -1)", "seconds must be a number from 0"},
        {"frames 1.5\n", "line 1 (frames 1.5)", "'1.5' is not a whole number"},
        {"choose Canvas/List first\n", "line 1 (choose Canvas/List first)",
         "'first' is not a whole number"},
        {"slide Canvas/Music loud\n", "line 1 (slide Canvas/Music loud)", "'loud' is not a number"},
        {"drag 0 0 10 x 1\n", "line 1 (drag 0 0 10 x 1)", "'x' is not a screen coordinate"},
        // Beyond a float's range a coordinate or a slider's value would become an infinity.
        {"tap 10 -4e38\n", "line 1 (tap 10 -4e38)", "'-4e38' is not a screen coordinate"},
        {"drag 0 0 1e39 0 1\n", "line 1 (drag 0 0 1e39 0 1)", "'1e39' is not a screen coordinate"},
        {"slide Canvas/Music 1e300\n", "line 1 (slide Canvas/Music 1e300)",
         "'1e300' is not a number"},
        {"key Esc\n", "line 1 (key Esc)", "no key is named 'Esc'"},
        {"bot clever\n", "line 1 (bot clever)", "idle or greedy, not 'clever'"},
        {"call PurchaseTurret\n", "line 1 (call PurchaseTurret)", "is not Class.Operation"},
        {"call GameManager.PauseMenuOptions\n", "line 1 (call GameManager.PauseMenuOptions)",
         "takes 1 argument, not 0"},
        {"call MainMenu.ExpandTurretShop\n", "line 1 (call MainMenu.ExpandTurretShop)",
         "takes 1 argument, not 0"},
        {"call GameManager.LoadMenu 1\n", "line 1 (call GameManager.LoadMenu 1)",
         "takes 0 arguments, not 1"},
        {"call GameManager.PauseMenuOptions two\n",
         "line 1 (call GameManager.PauseMenuOptions two)", "'two' is not a whole number"},
        {"screenshot lobby.png\n", "line 1 (screenshot lobby.png)", "needs --window"},
        {"win 3 5-10\n", "line 1 (win 3 5-10)", "the card is 0 to 2, not '3'"},
        {"win 0 6-1\n", "line 1 (win 0 6-1)", "the level is M-S (1-1 to 5-10), not '6-1'"},
        {"win 0\n", "line 1 (win 0)", "it is win CARD M-S"},
        // Comments and blank lines count as lines; a comment is not part of the text.
        {"# the lobby\n\nwait 1  # settle\n  dumpp # typo\n", "line 4 (dumpp)",
         "unknown command 'dumpp'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ScriptRun run = RunScript(c.script);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // Not even the start scene was loaded.
        EXPECT_TRUE(run.events.empty());
    }
}

TEST(ScriptCommand, BadOptionsGetTheUsage) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"--seed", "x", "-"},
                                                 {"--fast", "-"},
                                                 {"a", "b"},
                                                 {"/no/such/script"}}) {
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(RunScriptCommand(args, in, out, err), 2);
        EXPECT_NE(err.str().find("usage: lanekeep script"), std::string::npos) << err.str();
    }
}

TEST(ScriptCommand, AStepThatCannotBeDoneStopsTheScriptNamingItsLine) {
    struct Case {
        const char* step;
        const char* reason;
    };
    const Case cases[] = {
        {"press Canvas/Nowhere", "there is no control at 'Canvas/Nowhere'"},
        // The shop and the settings panel are closed: hidden and faded out.
        {"press MenuCanvas/Shop/BackButton", "'MenuCanvas/Shop/BackButton' is hidden"},
        {"slide MenuCanvas/Settings/MusicSlider 20", "'MenuCanvas/Settings/MusicSlider' is hidden"},
        {"choose MenuCanvas/Lobby/PlayButton 0",
         "'MenuCanvas/Lobby/PlayButton' is neither a dropdown nor a horizontal selector"},
        {"choose MenuCanvas/Lobby/Carousel/InfoBar 3",
         "'MenuCanvas/Lobby/Carousel/InfoBar' has 3 entries; there is no entry 3"},
        {"call MainMenu.Fly", "there is no operation MainMenu.Fly"},
        {"call MainMenu.ExpandTurretShop 6", "MainMenu.ExpandTurretShop takes 0 to 5, not 6"},
        {"call GameManager.PlayOrSpeedUpGame", "there is no live GameManager"},
        {"bot greedy", "there is no battle to play"},
        {"tap ground", "there is no ground beside the road on the screen to tap"},
        {"tap turret 0", "there is no placed turret 0 on the screen to tap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const ScriptRun run =
            RunScript(std::string("wait 1\n") + c.step + "\ndump\n", {"--no-tutorial"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("line 2 (" + std::string(c.step) + "): " + c.reason),
                  std::string::npos)
            << run.err;
        // The program ran up to the failed line and no further.
        EXPECT_FALSE(run.Of("scene").empty());
        EXPECT_TRUE(run.Of("dump").empty());
    }
}

std::set<std::string> Keys(const nlohmann::json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.insert(key);
    return keys;
}
std::set<std::string> Keys(std::initializer_list<const char*> names) {
    return {names.begin(), names.end()};
}

// The level-up rule of the menu: level L needs L x 100 experience to reach L + 1, the surplus
// carries over.
struct Level {
    int level = 1;
    int exp = 0;
};
Level AfterWinning(Level at, int won) {
    at.exp += won;
    while (at.exp >= at.level * 100) {
        at.exp -= at.level * 100;
        ++at.level;
    }
    return at;
}

// A new player's first session: buy and equip the first turret, win 1-1 with the greedy bot,
// back to the menu.
const char* const kFirstSession = R"(
wait 1
dump
press MenuCanvas/Lobby/ShopButton
wait 0.5
press MenuCanvas/Shop/List/Viewport/Content/Entry0
wait 0.7
press MenuCanvas/Shop/List/Viewport/Content/Entry0/DetailPanel/BuyButton
wait 0.5
press MenuCanvas/Shop/BackButton
wait 0.5
press MenuCanvas/Lobby/EquipmentButton
wait 0.5
press MenuCanvas/Equipment/TurretsPage/Equipment/EquipButton
wait 0.6
press MenuCanvas/Equipment/BackButton
wait 0.5
press MenuCanvas/Lobby/PlayButton
wait 0.5
press MenuCanvas/Selection/Cards/Card0
wait 0.5
choose MenuCanvas/Selection/Cards/Card0/Options/DifficultyDropdown 0
press MenuCanvas/Selection/StartButton
bot greedy
dump
press HudCanvas/EndScreen/Buttons/Menu
wait 2
dump
)";

TEST(ScriptCommand, AFirstSessionBringsItsWinningsToTheMenuWhichSavesThemForTheNextRun) {
    const test::TempDir dir;
    const std::string folder = dir.path().string();
    const ScriptRun run = RunScript(kFirstSession, {"--data-dir", folder, "--no-tutorial"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = run.Of("dump");
    ASSERT_EQ(dumps.size(), 3u);
    const auto& lobby = dumps[0];
    const auto& results = dumps[1];
    const auto& back = dumps[2];
    for (const auto& dump : dumps) {
        EXPECT_EQ(Keys(dump), Keys({"frame", "event", "scene", "timeScale", "profile",
                                    "modeDetails", "pending", "book", "tutorial", "workshop",
                                    "publisher", "settings", "turretPanel", "controls"}));
        EXPECT_EQ(Keys(dump["tutorial"]), Keys({"tutorialOn", "dontPlayTutorial", "step"}));
        EXPECT_EQ(Keys(dump["profile"]),
                  Keys({"cash", "exp", "level", "seenMonsters", "ownedTurrets", "equippedTurrets",
                        "gunPartsOwned", "gunsUnlocked", "selectedGun", "turrets", "cards"}));
        EXPECT_EQ(Keys(dump["profile"]["turrets"][0]),
                  Keys({"name", "attackSpeed", "attackRange", "attackDamage", "atkSpeedRate",
                        "atkRangeRate", "atkDamageRate", "exp", "specialPower"}));
        EXPECT_EQ(
            Keys(dump["profile"]["cards"][0]),
            Keys({"difficultySelected", "mainLevel", "subLevel", "progress", "endlessBestWave"}));
        EXPECT_EQ(
            Keys(dump["modeDetails"]),
            Keys({"currentCardOpen", "difficultySelected", "mainLevel", "subLevel", "changeLevel",
                  "maxMainLevel", "maxSubLevel", "THEPLAYERLEVEL", "endless", "endlessBestWave"}));
        EXPECT_EQ(Keys(dump["controls"][0]), Keys({"path", "kind", "text", "interactable"}));
    }

    // A fresh profile in the lobby.
    EXPECT_EQ(lobby["scene"]["name"], "Menu");
    const int startCash = lobby["profile"]["cash"];
    EXPECT_EQ(lobby["profile"]["level"], 1);
    EXPECT_EQ(lobby["profile"]["exp"], 0);
    EXPECT_EQ(lobby["profile"]["ownedTurrets"], nlohmann::json::array());
    const std::string first = lobby["profile"]["turrets"][0]["name"];

    // The battle was won and its results wait as pending winnings; the profile there is what
    // the menu held when it was left: the turret bought, its price paid.
    const auto battles = run.Of("battle");
    ASSERT_EQ(battles.size(), 1u);
    const auto& battle = battles[0];
    EXPECT_TRUE(battle["victory"].get<bool>());
    EXPECT_EQ(battle["level"], "1-1");
    EXPECT_GT(battle["cash"].get<int>(), 0);
    EXPECT_EQ(results["scene"]["name"], "GenTest");
    EXPECT_EQ(results["pending"]["cash"], battle["cash"]);
    EXPECT_EQ(results["pending"]["exp"], battle["exp"]);
    EXPECT_EQ(results["profile"]["ownedTurrets"], nlohmann::json::array({first}));
    EXPECT_EQ(results["profile"]["equippedTurrets"], nlohmann::json::array({first}));
    const int paid = startCash - results["profile"]["cash"].get<int>();
    EXPECT_GT(paid, 0);
    EXPECT_EQ(results["modeDetails"]["currentCardOpen"], 0);

    // Back in the menu the winnings are applied: cash, experience and level as the battle's
    // final rewards say, the card moved on to 1-2.
    EXPECT_EQ(back["scene"]["name"], "Menu");
    EXPECT_EQ(back["profile"]["cash"], startCash - paid + battle["cash"].get<int>());
    const Level level = AfterWinning({}, battle["exp"]);
    EXPECT_EQ(back["profile"]["level"], level.level);
    EXPECT_EQ(back["profile"]["exp"], level.exp);
    EXPECT_EQ(back["pending"], (nlohmann::json{{"cash", 0}, {"exp", 0}}));
    EXPECT_EQ(back["profile"]["cards"][0]["subLevel"], 2);
    EXPECT_EQ(back["profile"]["seenMonsters"].size(), 1u);

    // The profile file was written: at the purchase, each menu start and at the quit, the last
    // one after the final dump.
    const auto saves = run.Of("save");
    ASSERT_GE(saves.size(), 3u);
    for (const auto& save : saves)
        EXPECT_EQ(save["path"], (dir.path() / "player.save").string());
    EXPECT_EQ(run.events.back()["event"], "save");  // the quit's
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "player.save"));

    // A second run on the same folder loads what the first one saved.
    const ScriptRun again = RunScript("wait 1\ndump\n", {"--data-dir", folder});
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(again.Of("dump").size(), 1u);
    EXPECT_EQ(again.Of("dump")[0]["profile"], back["profile"]);
}

// A screenshot's pixels, RGB rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    static Picture Load(const std::filesystem::path& file) {
        Picture picture;
        int channels = 0;
        unsigned char* data =
            stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
        if (data) {
            picture.rgb.assign(data,
                               data + static_cast<std::size_t>(picture.width) * picture.height * 3);
            stbi_image_free(data);
        }
        return picture;
    }
    // The pixels of a screen rectangle (screen pixels, origin lower left).
    std::vector<unsigned char> Region(const UiGeometry::Rect& r) const {
        std::vector<unsigned char> out;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            const int row = height - 1 - y;
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const auto at = (static_cast<std::size_t>(row) * width + x) * 3;
                out.insert(out.end(), rgb.begin() + at, rgb.begin() + at + 3);
            }
        }
        return out;
    }
    // The share of the pixels within 4 levels of a colour.
    double ShareOf(int r, int g, int b) const {
        std::size_t near = 0;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
            if (std::abs(rgb[i] - r) <= 4 && std::abs(rgb[i + 1] - g) <= 4 &&
                std::abs(rgb[i + 2] - b) <= 4)
                ++near;
        }
        return rgb.empty() ? 0.0 : static_cast<double>(near) / static_cast<double>(rgb.size() / 3);
    }
};

// Where a menu control lies on a screen of the given size: the menu built once more in an
// engine of the test's own.
UiGeometry::Rect MenuControlRect(std::string_view path, int width, int height) {
    std::string error;
    const auto content = BattleSceneContent::Load(ContentFolder(), error);
    EXPECT_TRUE(content) << error;
    const test::TempDir profile;
    ResetAllStatics();
    Tutorial::dontPlayTutorial = true;  // where the lobby's controls are without the tutorial
    PlayerPrefs::UseMemoryStore();
    SaveSystem::UseFolder(profile.path());
    Screen::width = width;
    Screen::height = height;
    UiGeometry::Rect rect;
    {
        Engine engine;
        Resources::SetContentDir(content->folder);
        RegisterScenes(*content);
        SceneManager::LoadScene(MenuScene::kBuildIndex);
        engine.RunFrames(30);
        const GameObject* control = GameObject::Find(path);
        EXPECT_NE(control, nullptr) << path;
        if (control) rect = UiGeometry::ScreenRect(*control);
    }
    ResetAllStatics();
    PlayerPrefs::UseMemoryStore();
    return rect;
}

std::string Point(float x, float y) {
    return std::to_string(x) + " " + std::to_string(y);
}

const nlohmann::json* Control(const nlohmann::json& dump, std::string_view path) {
    for (const auto& control : dump["controls"]) {
        if (control["path"] == path) return &control;
    }
    return nullptr;
}

// The workshop through the script tool: hidden for a new player; at level 50 a full set of parts
// becomes a gun by the unlock button, and the sneak peek opens and closes by its button.
TEST(ScriptCommand, TheWorkshopShowsFromLevelFiftyAndUnlocksAGunFromItsParts) {
    const ScriptRun fresh =
        RunScript("wait 1\ndump\n", {"--data-dir", test::TempDir().path().string()});
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(fresh.Of("dump").at(0)["workshop"],
              (nlohmann::json{{"shown", false}, {"sneakPeek", "SNEAK PEEK"}}));

    const test::TempDir dir;
    PlayerData p;
    p.playerCash = 1000;
    p.playerEXP = 0;
    p.playerLVL = 50;
    p.gunPartsOwned = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    SaveSystem::UseFolder(dir.path());
    ASSERT_TRUE(SaveSystem::SaveInfo(p));
    SaveSystem::ResetStatics();
    const std::string unlock = MenuScene::WorkshopUnlockPath(0);
    const ScriptRun run =
        RunScript("wait 1\npress " + std::string(MenuScene::kWorkshopButton) +
                      "\nwait 0.5\npress " + std::string(MenuScene::kSneakPeekButton) +
                      "\nwait 0.5\npress " + unlock + "\nwait 0.5\ndump\n",
                  {"--data-dir", dir.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json dump = run.Of("dump").at(0);
    EXPECT_EQ(dump["workshop"], (nlohmann::json{{"shown", true}, {"sneakPeek", "CLOSE"}}));
    EXPECT_EQ(dump["profile"]["gunsUnlocked"], (nlohmann::json{true, false, false}));
    EXPECT_EQ(dump["profile"]["gunPartsOwned"],
              (nlohmann::json{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    const nlohmann::json* button = Control(dump, unlock);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["text"], "UNLOCKED");
    EXPECT_EQ((*button)["interactable"], false);
    // The unlock popup; the button takes no more taps (the script tool refuses to press it).
    std::vector<std::string> popups;
    for (const auto& popup : run.Of("popup"))
        popups.push_back(popup.value("id", ""));
    EXPECT_EQ(popups, std::vector<std::string>{"74"});
}

TEST(ScriptCommand, AWonLastLevelOpensTheEndlessBattleWhoseBestWaveTheMenuSaves) {
    const test::TempDir dir;
    PlayerData p;
    p.playerCash = 1000;
    p.playerEXP = 0;
    p.playerLVL = 1;
    p.ownedTurrets = {0, 1, 2, 3, 4};
    p.equippedTurrets = {0, 1, 2, 3, 4};
    p.gunsUnlocked = {false, true, false};
    p.selectedGunIndex = 1;
    SaveSystem::UseFolder(dir.path());
    ASSERT_TRUE(SaveSystem::SaveInfo(p));
    SaveSystem::ResetStatics();
    const char* const script = R"(
wait 1
win 0 5-10
press MenuCanvas/Lobby/PlayButton
wait 0.5
press MenuCanvas/Selection/Cards/Card0
wait 0.5
choose MenuCanvas/Selection/Cards/Card0/Options/LevelDropdown 0
press MenuCanvas/Selection/StartButton
bot greedy
dump
press HudCanvas/EndScreen/Buttons/Menu
wait 2
dump
)";
    const ScriptRun run = RunScript(script, {"--data-dir", dir.path().string(), "--seed", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto battles = run.Of("battle");
    ASSERT_EQ(battles.size(), 1u);
    const auto& battle = battles[0];
    EXPECT_EQ(battle["endless"], true);
    EXPECT_EQ(battle["level"], "5-10");
    EXPECT_EQ(battle["victory"], false);
    const int survived = battle["wavesSurvived"].get<int>();
    ASSERT_GE(survived, 1) << "the bot should outlast the first endless wave";
    EXPECT_EQ(battle["bestWave"], survived);

    const auto dumps = run.Of("dump");
    ASSERT_EQ(dumps.size(), 2u);
    const nlohmann::json* title = Control(dumps[0], "HudCanvas/EndScreen/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_NE((*title)["text"].get<std::string>().find(std::to_string(survived)),
              std::string::npos);
    ASSERT_NE(Control(dumps[0], "HudCanvas/EndScreen/BestWave"), nullptr);
    EXPECT_EQ(Control(dumps[0], "HudCanvas/EndScreen/Buttons/Continue"), nullptr);
    // Back in the menu the card holds it, shows it, and the save file keeps it.
    const auto& menu = dumps[1];
    EXPECT_EQ(menu["profile"]["cards"][0]["endlessBestWave"], survived);
    EXPECT_EQ(menu["modeDetails"]["endless"], false);
    SaveSystem::UseFolder(dir.path());
    const auto stored = SaveSystem::LoadInfo();
    SaveSystem::ResetStatics();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->endlessBestWave, (std::vector<std::int32_t>{survived, 0, 0}));
}

TEST(ScriptCommand, TapsAndDragsReachTheControlsUnderThemAndTheBackKeyQuits) {
    const auto settings = MenuControlRect(MenuScene::kSettingsButton, 1920, 1080).center();
    const auto music = MenuControlRect(MenuScene::kMusicSlider, 1920, 1080);
    const float y = music.center().y;
    const ScriptRun run =
        // A first run: the advisory, then the consent dialog over the lobby until agreed.
        RunScript("wait 2.5\ncall HeaiUI.PrivacyBtnInfo 0\ncall HeaiUI.PrivacyBtnInfo 4\ntap " +
                      Point(settings.x, settings.y) + "\nwait 0.5\ndrag " +
                      Point(music.x + 2.0f, y) + " " + Point(music.x + music.width + 40.0f, y) +
                      " 0.5\ndump\nkey Escape\ndump\n",
                  {"--no-tutorial"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = run.Of("dump");
    ASSERT_EQ(dumps.size(), 1u);
    const auto& dump = dumps[0];
    // The tap opened the settings panel, the drag (on past its end) moved its music slider to
    // the top.
    const nlohmann::json* slider = Control(dump, MenuScene::kMusicSlider);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ((*slider)["text"], "100");
    // The back key left the program: the lines after it did not run, and the menu saved as it
    // was left.
    EXPECT_NE(run.err.find("the game quit during line 8"), std::string::npos) << run.err;
    EXPECT_EQ(run.events.back()["event"], "save");
}

// The English text of a key, from the shipped table.
std::string EnglishText(const std::string& key) {
    std::ifstream in(ContentFolder() / "textEn.json");
    const auto table = nlohmann::json::parse(in);
    for (const auto& entry : table["GameLanguages"]) {
        if (entry["Key"] == key) return entry["Content"];
    }
    return key;
}

// The book from the lobby's button: on a fresh profile its note, on one that met three kinds
// their pages in the order met, turned to the last and no further, one back, then closed.
TEST(ScriptCommand, TheMonsterBookOpensFromTheLobbyAndTurnsItsPagesInTheOrderMet) {
    const std::string script = R"(wait 1
dump
press MenuCanvas/Lobby/MonsterBookButton
wait 0.5
dump
press MenuCanvas/MonsterBook/Page/NextButton
press MenuCanvas/MonsterBook/Page/NextButton
press MenuCanvas/MonsterBook/Page/NextButton
dump
call MainMenu.LeftBtnMonsterBook
press MenuCanvas/MonsterBook/Heading/BackButton
wait 0.5
dump
)";
    const ScriptRun fresh = RunScript(
        "wait 1\npress MenuCanvas/Lobby/MonsterBookButton\n"
        "wait 0.5\ndump\n",
        {"--lang", "en"});
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    const auto freshDumps = fresh.Of("dump");
    ASSERT_EQ(freshDumps.size(), 1u);
    const auto& none = freshDumps[0];
    EXPECT_EQ(none["book"], (nlohmann::json{{"currentBookIndex", 0}, {"monsterName", ""}}));
    const nlohmann::json* note = Control(none, MenuScene::kBookNote);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ((*note)["text"], EnglishText("NoMonsterSeen"));
    EXPECT_EQ(Control(none, MenuScene::kBookRight), nullptr);

    std::string error;
    const auto content = BattleSceneContent::Load(ContentFolder(), error);
    ASSERT_TRUE(content) << error;
    const std::vector<int> met = {3, 0, 5};
    const test::TempDir dir;
    ResetAllStatics();
    SaveSystem::UseFolder(dir.path());
    PlayerData profile;
    profile.seenMonsters = {met.begin(), met.end()};
    ASSERT_TRUE(SaveSystem::SaveInfo(profile));
    ResetAllStatics();
    const ScriptRun run = RunScript(script, {"--lang", "en", "--data-dir", dir.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = run.Of("dump");
    ASSERT_EQ(dumps.size(), 4u);
    const auto name = [&](int page) {
        return EnglishText(
            content->units.monsters[static_cast<std::size_t>(met[page])].monster->name);
    };
    // Closed, the book shows nothing but its page is filled.
    EXPECT_EQ(dumps[0]["book"]["monsterName"], name(0));
    EXPECT_EQ(Control(dumps[0], MenuScene::kBookClose), nullptr);
    ASSERT_NE(Control(dumps[0], MenuScene::kBookButton), nullptr);
    // Open on the first page; the third press on the last page changed nothing.
    EXPECT_NE(Control(dumps[1], MenuScene::kBookClose), nullptr);
    EXPECT_EQ(Control(dumps[1], MenuScene::kBookNote), nullptr);
    EXPECT_EQ(dumps[1]["book"],
              (nlohmann::json{{"currentBookIndex", 0}, {"monsterName", name(0)}}));
    EXPECT_EQ(dumps[2]["book"],
              (nlohmann::json{{"currentBookIndex", 2}, {"monsterName", name(2)}}));
    EXPECT_EQ(Control(dumps[3], MenuScene::kBookClose), nullptr);
    // The bound operation turns back a page as the arrow does; closing keeps the page.
    EXPECT_EQ(dumps[3]["book"],
              (nlohmann::json{{"currentBookIndex", 1}, {"monsterName", name(1)}}));
}

// A new player on a fresh data folder follows the pointer: every menu step, then every battle
// step, each reached by pressing the control it points at (a press of a locked or hidden
// control would stop the script), and the battle's first wave only once the tutorial is over.
const char* const kFollowThePointer = R"(
wait 1
dump
press MenuCanvas/TutorialPanel/PlayButton
wait 0.5
press MenuCanvas/Lobby/ShopButton
wait 0.5
press MenuCanvas/Shop/List/Viewport/Content/Entry0
wait 0.7
press MenuCanvas/Shop/List/Viewport/Content/Entry0/DetailPanel/BuyButton
wait 0.5
press MenuCanvas/Shop/BackButton
wait 0.5
press MenuCanvas/Lobby/EquipmentButton
wait 0.5
press MenuCanvas/Equipment/TurretsPage/Equipment/EquipButton
wait 0.6
press MenuCanvas/Equipment/BackButton
wait 0.5
dump
press MenuCanvas/TutorialPanel/PlayButton
wait 0.5
press MenuCanvas/Selection/Cards/Card0
wait 0.5
press MenuCanvas/Selection/StartButton
wait 8
dump
wait 15
press HudCanvas/OptionsBar/Handle
wait 1
press HudCanvas/OptionsBar/PlacementButton
wait 0.5
tap ground
wait 0.5
press HudCanvas/TurretRing/RingButton0
wait 0.5
tap turret 0
wait 0.5
press HudCanvas/TurretPanel/Option2
wait 0.5
press HudCanvas/TurretPanel/Confirm2
wait 0.5
dump
wait 15
)";

TEST(ScriptCommand, ANewPlayerWhoFollowsThePointerGoesThroughBothTutorialsBeforeTheFirstWave) {
    const ScriptRun run = RunScript(kFollowThePointer, {"--lang", "en"});
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<std::string> steps;
    int ended = -1;
    for (const auto& event : run.Of("tutorial")) {
        steps.push_back(event["scene"].get<std::string>() + " " +
                        std::to_string(event["step"].get<int>()) + " " +
                        event["runs"].get<std::string>());
        if (event["runs"] == "TutorialVEnd") ended = event["frame"];
    }
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "menu 1 Tutorial1", "menu 2 Tutorial2", "menu 3 Tutorial3",
                         "menu 4 Tutorial4", "menu 5 Tutorial5", "menu 6 Tutorial6",
                         "menu 7 Tutorial7", "menu 8 Tutorial8", "menu 9 TutorialEnd",
                         "battle 1 TutorialV1", "battle 2 TutorialV3", "battle 4 TutorialV4",
                         "battle 5 TutorialV5", "battle 6 TutorialV6", "battle 7 TutorialV7",
                         "battle 8 TutorialV8", "battle 9 TutorialV9", "battle 10 TutorialVEnd"}));
    std::vector<std::string> popups;
    for (const auto& popup : run.Of("popup")) {
        if (popup.contains("id")) popups.push_back(popup["id"]);
    }
    // 78: the first press of play, with no turret equipped yet, is refused as it always is.
    EXPECT_EQ(popups,
              (std::vector<std::string>{"91", "78", "92", "93", "94", "95", "96", "97", "82", "84a",
                                        "84", "85", "86", "87", "88", "89", "90"}));

    const auto dumps = run.Of("dump");
    ASSERT_EQ(dumps.size(), 4u);
    const auto tutorial = [](bool on, int step) {
        return nlohmann::json{{"tutorialOn", on}, {"dontPlayTutorial", false}, {"step", step}};
    };
    EXPECT_EQ(dumps[0]["tutorial"], tutorial(true, 2));
    EXPECT_EQ(dumps[1]["tutorial"], tutorial(true, 9));
    EXPECT_EQ(dumps[2]["scene"]["name"], "GenTest");
    EXPECT_EQ(dumps[2]["tutorial"], tutorial(true, 4));
    EXPECT_EQ(dumps[3]["tutorial"], tutorial(false, 1));
    // At battle step 4 only the tool bar's handle takes a press: the build button is hidden and
    // the pause button too (so no dump lists them as pressable).
    const nlohmann::json* handle = Control(dumps[2], "HudCanvas/OptionsBar/Handle");
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE((*handle)["interactable"].get<bool>());
    for (const char* locked :
         {"HudCanvas/OptionsBar/PlacementButton", "HudCanvas/OptionsBar/RopeButton",
          "HudCanvas/PauseGroup/PauseButton"}) {
        const nlohmann::json* control = Control(dumps[2], locked);
        EXPECT_TRUE(control == nullptr || !(*control)["interactable"].get<bool>()) << locked;
    }
    // The turret's panel stays open after the upgrade; its sale, hidden from battle step 8, is
    // back once the tutorial is over, and so is the pause button.
    for (const char* back : {"HudCanvas/TurretPanel/Option3", "HudCanvas/PauseGroup/PauseButton"}) {
        const nlohmann::json* control = Control(dumps[3], back);
        ASSERT_NE(control, nullptr) << back;
        EXPECT_TRUE((*control)["interactable"].get<bool>()) << back;
    }

    // 15 s at step 4, longer than the wave timer, and no wave came; after the end one does.
    ASSERT_GT(ended, 0);
    std::vector<int> waves;
    for (const auto& sound : run.Of("sound")) {
        if (sound["index"] == 10) waves.push_back(sound["frame"]);
    }
    ASSERT_FALSE(waves.empty());
    EXPECT_GT(waves.front(), ended);
}

// lanekeep --headless on one data folder twice: first a new player's session, led by the
// tutorial, then a returning player's, with none; both win their level and end well.
TEST(ScriptCommand, TheHeadlessSessionFollowsTheTutorialOnANewProfileOnlyAndPlaysOnAfterwards) {
    const test::TempDir dir;
    const auto session = [&] {
        std::ostringstream out;
        std::streambuf* const was = std::cout.rdbuf(out.rdbuf());
        ScriptRun run;
        run.status = RunHeadlessSession(dir.path().string(), std::nullopt);
        std::cout.rdbuf(was);
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            run.events.push_back(nlohmann::json::parse(line));
        return run;
    };
    const ScriptRun first = session();
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.Of("tutorial").size(), 18u);
    const ScriptRun again = session();
    ASSERT_EQ(again.status, 0);
    EXPECT_TRUE(again.Of("tutorial").empty());
    std::vector<std::string> levels;
    for (const ScriptRun* run : {&first, &again}) {
        ASSERT_EQ(run->Of("battle").size(), 1u);
        EXPECT_TRUE(run->Of("battle")[0]["victory"].get<bool>());
        levels.push_back(run->Of("battle")[0]["level"]);
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"1-1", "1-2"}));
}

// The game's window under Xvfb (the script_window test runs it there): the whole round from the
// lobby through the shop, the equipment, level selection and a battle to its results and back,
// its screenshots checked.
TEST(ScriptWindow, ARoundFromTheLobbyToABattleAndBackShowsInTheScreenshots) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; the suite runs this under Xvfb";
    const test::TempDir dir;
    auto shot = [&](const char* name) { return (dir.path() / name).string(); };
    const std::string script = std::string(R"(
wait 1
screenshot )") + shot("lobby.png") +
                               R"(
wait 0.5
screenshot )" + shot("lobby-again.png") +
                               R"(
press MenuCanvas/Lobby/ShopButton
wait 0.5
press MenuCanvas/Shop/List/Viewport/Content/Entry0
wait 0.7
press MenuCanvas/Shop/List/Viewport/Content/Entry0/DetailPanel/BuyButton
wait 1.2
press MenuCanvas/Shop/BackButton
wait 0.5
press MenuCanvas/Lobby/EquipmentButton
wait 0.5
press MenuCanvas/Equipment/TurretsPage/Equipment/EquipButton
wait 0.6
press MenuCanvas/Equipment/BackButton
wait 0.5
press MenuCanvas/Lobby/PlayButton
wait 0.5
press MenuCanvas/Selection/Cards/Card0
wait 0.5
press MenuCanvas/Selection/StartButton
wait 8
screenshot )" + shot("battle.png") +
                               R"(
bot greedy
screenshot )" + shot("results.png") +
                               R"(
press HudCanvas/EndScreen/Buttons/Menu
wait 3
screenshot )" + shot("lobby-after.png") +
                               "\n";
    const ScriptRun run = RunScript(script, {"--window", "--no-tutorial"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.Of("battle").size(), 1u);

    const Picture before = Picture::Load(shot("lobby.png"));
    const Picture again = Picture::Load(shot("lobby-again.png"));
    const Picture battle = Picture::Load(shot("battle.png"));
    const Picture results = Picture::Load(shot("results.png"));
    const Picture after = Picture::Load(shot("lobby-after.png"));
    for (const Picture* picture : {&before, &again, &battle, &results, &after})
        ASSERT_FALSE(picture->rgb.empty());

    // The cash label shows the same cash while nothing is bought, and other cash after the
    // purchase and the battle's winnings.
    const UiGeometry::Rect cash =
        MenuControlRect(MenuScene::kCashLabel, before.width, before.height);
    ASSERT_GT(cash.width * cash.height, 100.0f);
    EXPECT_EQ(before.Region(cash), again.Region(cash));
    EXPECT_NE(before.Region(cash), after.Region(cash));

    // The results screen is opaque in its own dark colour (0.1, 0.1, 0.15); the battle under
    // it had none of that colour.
    EXPECT_GT(results.ShareOf(26, 26, 38), 0.5);
    EXPECT_LT(battle.ShareOf(26, 26, 38), 0.05);
}

// The settings panel's accessibility controls pressed in a script: stored in the data folder,
// in the dump at once and again in the next run; the control size stops at its ends, and a
// value no setting can hold is reported and read as the default.
TEST(ScriptCommand, AccessibilitySettingsAreStoredAndComeBackInTheNextRun) {
    const test::TempDir dir;
    const std::string folder = dir.path().string();
    std::string presses =
        "wait 1\ndump\npress MenuCanvas/TopBar/SettingsButton\nwait 0.5\n"
        "press MenuCanvas/Settings/PaletteToggle\n";
    for (int i = 0; i < 7; ++i)
        presses += "press MenuCanvas/Settings/ScaleUp\n";
    presses += "press MenuCanvas/Settings/ScaleDown\nwait 0.2\ndump\n";
    const ScriptRun first = RunScript(presses, {"--data-dir", folder, "--no-tutorial"});
    ASSERT_EQ(first.status, 0) << first.err;
    const auto dumps = first.Of("dump");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["settings"], nlohmann::json({{"palette", "standard"}, {"uiScale", 100}}));
    EXPECT_EQ(dumps[1]["settings"], nlohmann::json({{"palette", "colourBlind"}, {"uiScale", 140}}));
    bool shown = false;
    for (const auto& control : dumps[1]["controls"])
        shown = shown ||
                (control["path"] == "MenuCanvas/Settings/ScaleValue" && control["text"] == "140%");
    EXPECT_TRUE(shown) << "the panel shows the size it stored";

    const ScriptRun again = RunScript("wait 1\ndump\n", {"--data-dir", folder, "--no-tutorial"});
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(again.Of("dump").size(), 1u);
    EXPECT_EQ(again.Of("dump")[0]["settings"],
              nlohmann::json({{"palette", "colourBlind"}, {"uiScale", 140}}));

    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    ASSERT_TRUE(PlayerPrefs::SetInt("UiScalePercent", 400));
    ASSERT_TRUE(PlayerPrefs::SetString("ColourBlindPalette", "yes"));
    PlayerPrefs::UseMemoryStore();
    const ScriptRun damaged = RunScript("wait 1\ndump\n", {"--data-dir", folder, "--no-tutorial"});
    ASSERT_EQ(damaged.status, 0) << damaged.err;
    EXPECT_EQ(damaged.Of("dump").at(0)["settings"],
              nlohmann::json({{"palette", "standard"}, {"uiScale", 100}}));
    std::set<std::string> warned;
    for (const auto& log : damaged.Of("log")) {
        const std::string text = log["text"];
        for (const char* key : {"UiScalePercent", "ColourBlindPalette"})
            if (text.find(key) != std::string::npos) warned.insert(key);
    }
    EXPECT_EQ(warned.size(), 2u);
}

// After a scripted fight the dump reads the open turret panel as its readout does.
TEST(ScriptCommand, DumpReadsTheOpenTurretPanelAfterAFight) {
    const std::string script = R"(
wait 1
press MenuCanvas/Lobby/ShopButton
wait 0.5
press MenuCanvas/Shop/List/Viewport/Content/Entry0
wait 0.7
press MenuCanvas/Shop/List/Viewport/Content/Entry0/DetailPanel/BuyButton
wait 0.5
press MenuCanvas/Shop/BackButton
wait 0.5
press MenuCanvas/Lobby/EquipmentButton
wait 0.5
press MenuCanvas/Equipment/TurretsPage/Equipment/EquipButton
wait 0.6
press MenuCanvas/Equipment/BackButton
wait 0.5
press MenuCanvas/Lobby/PlayButton
wait 0.5
press MenuCanvas/Selection/Cards/Card0
wait 0.5
choose MenuCanvas/Selection/Cards/Card0/Options/DifficultyDropdown 0
press MenuCanvas/Selection/StartButton
wait 8
dump
press HudCanvas/OptionsBar/Handle
wait 1
press HudCanvas/OptionsBar/PlacementButton
wait 0.5
tap ground
wait 0.5
press HudCanvas/TurretRing/RingButton0
key H
wait 0.5
tap turret 0
wait 20
dump
)";
    const ScriptRun run = RunScript(script, {"--no-tutorial"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = run.Of("dump");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(dumps[0]["turretPanel"].is_null()) << "no panel open yet";
    const auto& panel = dumps[1]["turretPanel"];
    ASSERT_TRUE(panel.is_object()) << dumps[1].dump();
    EXPECT_EQ(panel["index"], 0);
    EXPECT_EQ(panel["priority"], "First in");
    const double damage = panel["damage"];
    const int kills = panel["kills"];
    const int sell = panel["sellValue"];
    EXPECT_GT(damage, 0.0) << "the turret fought";
    EXPECT_GE(kills, 1);
    EXPECT_GT(sell, 0);
    std::string readout;
    for (const auto& control : dumps[1]["controls"])
        if (control["path"] == "HudCanvas/TurretPanel/ReadoutPlate/Readout")
            readout = control["text"];
    for (const std::string& figure :
         {std::to_string(static_cast<int>(damage)), std::to_string(kills), std::to_string(sell)})
        EXPECT_NE(readout.find(figure), std::string::npos) << figure << " in " << readout;
}

}  // namespace
}  // namespace lk
