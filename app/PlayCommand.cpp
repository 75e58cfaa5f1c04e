/*
 * Starts a single battle in a window from command line arguments, played by the user or by a bot.
 * RunPlayCommand parses the options, draws a seed if none was given, loads the content, resolves
 * turret names to indices and hands all of it to Play. Play sets up the window and gives it two
 * callbacks: one creates the bot and calls StartBattleScene, the other steps the bot. The scene
 * takes its settings from static state, so StartBattleScene fills that in before it loads the
 * scene.
 */
#include "app/PlayCommand.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <random>

#include "app/BattleBot.h"
#include "app/GameWindow.h"
#include "app/MergedInputSource.h"
#include "app/ToolArguments.h"
#include "app/desktop/IconLibrary.h"
#include "data/ContentLoader.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/math/Random.h"
#include "platform/storage/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "publisher/StandInHost.h"
#include "scenes/BattleHud.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/ContentFolder.h"
#include "scenes/RegisterScenes.h"

namespace lk {

namespace {

const char* const kUsage =
    "usage: lanekeep play --card C --difficulty D (--level M-S | --endless) [--seed N]\n"
    "                     [--turrets T1,T2,...]\n"
    "                     [--bot idle|greedy] [--screenshot FILE --after S] [--fullscreen]\n"
    "                     [--font FILE] [--size WxH] [--frame-stats] [--lang zh|en]\n"
    "  --card C           level card, 0 to 2\n"
    "  --difficulty D     0 to 2 (2 is hard)\n"
    "  --level M-S        main level 1 to 5 and sub-level 1 to 10, for example 1-1\n"
    "  --endless          the endless battle on the card's last level (5-10)\n"
    "  --seed N           seed of the shared random generator (default: random)\n"
    "  --turrets LIST     turrets to take into the battle, by template name, comma separated,\n"
    "                     at most 5 (default: the first turret of the content)\n"
    "  --bot B            let a bot play: idle (the hero fights alone) or greedy (places\n"
    "                     turrets, then upgrades them); the mouse still pauses, changes speed\n"
    "                     and presses the results buttons\n"
    "  --screenshot FILE  write a PNG of the frame after --after seconds of game time, then quit\n"
    "                     (a FILE that cannot be written is refused at the start);\n"
    "                     frames are then 1/60 s of game time each, so a seed gives one picture\n"
    "  --after S          seconds of game time before the screenshot (default 0)\n"
    "  --fullscreen       fill the screen\n"
    "  --font FILE        the font for texts (default: WenQuanYi Micro Hei)\n"
    "  --size WxH         window size in pixels (default 1600x900)\n"
    "  --frame-stats      print frame rate and frame times on exit\n"
    "  --lang zh|en       show the battle in Chinese or English (default: the locale's);\n"
    "                     not stored\n"
    "keys in the battle: Space pause/resume, 1/2/3 game speed, T placement mode, R rope,\n"
    "  H hero mode, Escape the pause menu (the phone's back key)\n";

// Keeps empty parts, which Parse relies on to refuse a stray comma: "a,,b" gives "a", "" and "b",
// "a," gives "a" and "", and an empty text gives one empty part.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // When no comma is left, find returns npos and min turns it into the end of the text. The
        // last part then runs to the end, and start moves one past the size, which ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

}  // namespace

// Translates names into positions in content.units.turrets, in the order they were given. The
// indices are meaningful just for this content, so StartBattleScene must receive the same one. On
// failure error holds the reason and nothing is returned.
std::optional<std::vector<int>> EquippedTurrets(const std::vector<std::string>& names,
                                                const BattleSceneContent& content,
                                                std::string& error) {
    const auto& kinds = content.units.turrets;
    if (names.empty()) {
        if (kinds.empty()) {
            error = "no turret in " + std::string(ContentLoader::kTurretsFile);
            return std::nullopt;
        }
        // Without names the battle gets the first turret of the content, so the list handed on is
        // not empty.
        return std::vector<int>{0};
    }
    if (names.size() > static_cast<std::size_t>(BattleHud::kRingButtons)) {
        error = "--turrets: at most " + std::to_string(BattleHud::kRingButtons) +
                " turrets go into a battle";
        return std::nullopt;
    }
    std::vector<int> indices;
    for (const std::string& name : names) {
        // A turret can be named by its template object or by its own name; the first entry that
        // fits either is taken.
        const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const TurretKind& k) {
            return k.turret->templateObject == name || k.turret->name == name;
        });
        if (kind == kinds.end()) {
            error = "--turrets: no turret '" + name + "' in " +
                    std::string(ContentLoader::kTurretsFile);
            return std::nullopt;
        }
        const int index = static_cast<int>(kind - kinds.begin());
        // Compares indices and not texts, so the same turret is also caught when it is given once
        // by template name and once by its own name.
        if (std::find(indices.begin(), indices.end(), index) != indices.end()) {
            error = "--turrets: '" + name + "' is named twice";
            return std::nullopt;
        }
        indices.push_back(index);
    }
    return indices;
}

// Everything up to the seeding must come before LoadScene, so that the scene starts from these
// settings. The turret indices are used without a range check and have to come from
// EquippedTurrets with the same content.
void StartBattleScene(const PlayOptions& options, const std::vector<int>& turrets,
                      const BattleSceneContent& content) {
    Resources::SetContentDir(content.folder);
    StandInHost::documentsShown = false;  // a battle on its own
    ModeDetails::currentCardOpen = options.card;
    ModeDetails::difficultySelected = options.difficulty;
    // The highest level reached is set to the chosen one, so both pairs agree whatever was in
    // these statics before.
    ModeDetails::mainLevel = ModeDetails::maxMainLevel = options.mainLevel;
    ModeDetails::subLevel = ModeDetails::maxSubLevel = options.subLevel;
    ModeDetails::endless = options.endless;
    // The list is static, so turrets from an earlier start would otherwise stay in it beside the
    // new ones.
    MainMenu::equippedTurrets.clear();
    for (const int index : turrets) {
        MainMenu::equippedTurrets.push_back(
            content.units.turrets[static_cast<std::size_t>(index)].turret);
    }
    // RunPlayCommand fills in a seed before it comes here. The fallback of 1 gives other callers a
    // repeatable battle when they leave the seed out.
    Random::InitState(options.seed.value_or(1));
    Engine::Current().GetSystem<EventSystem>();
    // Every scene: the results screen's and the pause menu's way back lead to the menu.
    RegisterScenes(content);
    SceneManager::LoadScene(BattleScene::kBuildIndex);
}

namespace {

// The callbacks capture the local variables and parameters by reference. That holds because
// GameWindow::Run is called from this frame, and its result is returned after the window is done.
int Play(const PlayOptions& options, const std::vector<int>& turrets,
         const BattleSceneContent& content, const IconLibrary& icons) {
    GameWindow::Options window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.font = options.font;
    window.screenshot = options.screenshot;
    window.after = options.after;
    window.frameStats = options.frameStats;
    std::optional<BattleBot> bot;
    // Does not own the source. The pointer is set when the window calls wrapInput, and the source
    // itself belongs to the merged input.
    ScriptedInputSource* botInput = nullptr;
    if (options.bot) {
        // The bot plays through touches of its own; the player's still pause, change speed,
        // press the results buttons.
        window.wrapInput = [&botInput](std::unique_ptr<InputSource> player) {
            // The address is taken before the unique_ptr is moved. Moving hands over ownership but
            // leaves the object where it is, so botInput stays valid for as long as the merged
            // source lives.
            auto touches = std::make_unique<ScriptedInputSource>();
            botInput = touches.get();
            return std::make_unique<MergedInputSource>(std::move(touches), std::move(player));
        };
    }
    return GameWindow::Run(
        window, icons, "play",
        [&] {
            // The bot needs the touch source that wrapInput creates, so it can be built no earlier
            // than here. If wrapInput has not run by then, the battle starts without a bot.
            if (options.bot && botInput) bot.emplace(*options.bot, *botInput);
            StartBattleScene(options, turrets, content);
        },
        [&] {
            if (bot) bot->Step();
        });
}

}  // namespace

// Reads the arguments one by one, then checks how they fit together. The rules that span several
// options wait until the loop is done, so the order of the arguments does not matter to them.
std::optional<PlayOptions> PlayOptions::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    PlayOptions options;
    // These record which options were given. The fields in options cannot tell, since a value such
    // as card 0 may have been typed or may be the default.
    bool card = false, difficulty = false, level = false, after = false;
    ToolArguments in(args, error);
    while (in.More()) {
        const std::string& arg = in.Next();
        bool taken = true;
        std::uint32_t seed = 0;
        if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--frame-stats") {
            options.frameStats = true;
        } else if (arg == "--bot") {
            // Read into a local first, so options.bot stays empty unless the value was accepted.
            // The seed is handled the same way.
            BattleBot::Kind bot{};
            taken = in.Bot(bot);
            if (taken) options.bot = bot;
        } else if (arg == "--card") {
            // One statement both stores whether the card was accepted and decides whether parsing
            // goes on; --difficulty and --level follow the same pattern.
            taken = card = in.Card(options.card);
        } else if (arg == "--difficulty") {
            taken = difficulty = in.Difficulty(options.difficulty);
        } else if (arg == "--level") {
            taken = level = in.Level(options.mainLevel, options.subLevel);
        } else if (arg == "--endless") {
            options.endless = true;
        } else if (arg == "--seed") {
            taken = in.Seed(seed);
            if (taken) options.seed = seed;
        } else if (arg == "--turrets") {
            const std::string* text = in.Value();
            if (!text) return std::nullopt;
            options.turrets = SplitCommas(*text);
            // Refuses "a,,b", a comma at either end and an empty value, as each of them leaves an
            // empty part.
            if (std::any_of(options.turrets.begin(), options.turrets.end(),
                            [](const std::string& t) { return t.empty(); })) {
                error = "--turrets must be names separated by commas, not '" + *text + "'";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            const std::string* text = in.Value();
            if (!text) return std::nullopt;
            if (text->empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            options.screenshot = *text;
        } else if (arg == "--after") {
            const std::string* text = in.Value();
            if (!text) return std::nullopt;
            if (!ToolArguments::ParseSeconds(*text, options.after)) {
                error = std::string("--after must be ") + ToolArguments::kSecondsExpected +
                        ", not '" + *text + "'";
                return std::nullopt;
            }
            after = true;
        } else if (arg == "--font") {
            const std::string* text = in.Value();
            if (!text) return std::nullopt;
            options.font = *text;
        } else if (arg == "--size") {
            const std::string* text = in.Value();
            if (!text) return std::nullopt;
            if (!ToolArguments::ParseSize(*text, options.width, options.height)) {
                error = std::string("--size must be ") + ToolArguments::kSizeExpected + ", not '" +
                        *text + "'";
                return std::nullopt;
            }
        } else {
            taken = in.Shared();
        }
        if (!taken) return std::nullopt;
    }
    // The checks form one chain, so just the first problem is reported: with neither card nor
    // difficulty given, the message names the card.
    if (!card) {
        error = "--card is missing";
    } else if (!difficulty) {
        error = "--difficulty is missing";
    } else if (options.endless && level && (options.mainLevel != 5 || options.subLevel != 10)) {
        // Reached by --endless with --level 2-3, for example, while --endless with --level 5-10
        // passes.
        error = "--endless plays level 5-10; leave out --level or give 5-10";
    } else if (!level && !options.endless) {
        error = "--level is missing";
    } else if (after && !options.screenshot) {
        error = "--after goes with --screenshot";
    }
    // Here error decides the outcome as well as holding the message, so the caller must pass it in
    // empty; text left from before would refuse good arguments.
    if (!error.empty()) return std::nullopt;
    // Filled in here because --level may be left out with --endless, and the fields would then
    // still hold their defaults.
    if (options.endless) {
        options.mainLevel = 5;
        options.subLevel = 10;
    }
    options.language = in.language();
    return options;
}

const char* PlayOptions::Usage() {
    return kUsage;
}

int RunPlayCommand(const std::vector<std::string>& args) {
    // Looks through the raw arguments before parsing, so --help works in any position and even
    // beside arguments that would be refused.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::cout << kUsage;
        return 0;
    }
    std::string error;
    auto options = PlayOptions::Parse(args, error);
    if (!options) {
        std::cerr << "lanekeep play: " << error << "\n" << kUsage;
        // Exit code 2 stands for bad arguments, an unknown turret included, and 1 for content that
        // does not load. Otherwise the code comes from Play.
        return 2;
    }
    // Drawn here and not in Parse, so that parsing the same arguments gives the same options.
    if (!options->seed) options->seed = std::random_device{}();
    const LanguageChoice::Given language(options->language);
    auto content = BattleSceneContent::Load(ContentFolder(), error);
    if (!content) {
        std::cerr << "lanekeep play: the content has problems ('lanekeep content --check' lists "
                     "them):\n"
                  << error;
        return 1;
    }
    // Has to wait for the content, since the names are looked up among its turrets.
    const auto turrets = EquippedTurrets(options->turrets, *content, error);
    if (!turrets) {
        std::cerr << "lanekeep play: " << error << "\n";
        return 2;
    }
    // Filled before the window opens and kept in this frame, because Play takes the library by
    // reference.
    IconLibrary icons;
    icons.Add(content->units);
    return Play(*options, *turrets, *content, icons);
}

}  // namespace lk
