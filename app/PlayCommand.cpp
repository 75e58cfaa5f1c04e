#include "app/PlayCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <random>

#include "app/BattleBot.h"
#include "app/ToolArguments.h"
#include "app/desktop/DesktopSession.h"
#include "app/desktop/FrameStats.h"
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
#include "scenes/BattleHud.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/ContentFolder.h"
#include "scenes/ResetAllStatics.h"

namespace lk {

namespace {

const char* const kUsage =
    "usage: lanekeep play --card C --difficulty D --level M-S [--seed N] [--turrets T1,T2,...]\n"
    "                     [--bot idle|greedy] [--screenshot FILE --after S] [--fullscreen]\n"
    "                     [--font FILE] [--size WxH] [--frame-stats]\n"
    "  --card C           level card, 0 to 2\n"
    "  --difficulty D     0 to 2 (2 is hard)\n"
    "  --level M-S        main level 1 to 5 and sub-level 1 to 10, for example 1-1\n"
    "  --seed N           seed of the shared random generator (default: random)\n"
    "  --turrets LIST     turrets to take into the battle, by template name, comma separated,\n"
    "                     at most 5 (default: the first turret of the content)\n"
    "  --bot B            let a bot play instead of the mouse: idle (the hero fights alone) or\n"
    "                     greedy (places turrets, then upgrades them)\n"
    "  --screenshot FILE  write a PNG of the frame after --after seconds of game time, then quit;\n"
    "                     frames are then 1/60 s of game time each, so a seed gives one picture\n"
    "  --after S          seconds of game time before the screenshot (default 0)\n"
    "  --fullscreen       fill the screen\n"
    "  --font FILE        the font for texts (default: WenQuanYi Micro Hei)\n"
    "  --size WxH         window size in pixels (default 1600x900)\n"
    "  --frame-stats      print frame rate and frame times on exit\n";

constexpr double kFrameCap = 1.0 / 60.0;
constexpr double kLongestFrame = 0.25;  // after a stall the game steps on, it does not race

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

}  // namespace

std::optional<std::vector<int>> EquippedTurrets(const std::vector<std::string>& names,
                                                const BattleSceneContent& content,
                                                std::string& error) {
    const auto& kinds = content.units.turrets;
    if (names.empty()) {
        if (kinds.empty()) {
            error = "no turret in " + std::string(ContentLoader::kTurretsFile);
            return std::nullopt;
        }
        return std::vector<int>{0};
    }
    if (names.size() > static_cast<std::size_t>(BattleHud::kRingButtons)) {
        error = "--turrets: at most " + std::to_string(BattleHud::kRingButtons) +
                " turrets go into a battle";
        return std::nullopt;
    }
    std::vector<int> indices;
    for (const std::string& name : names) {
        const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const TurretKind& k) {
            return k.turret->templateObject == name || k.turret->name == name;
        });
        if (kind == kinds.end()) {
            error = "--turrets: no turret '" + name + "' in " +
                    std::string(ContentLoader::kTurretsFile);
            return std::nullopt;
        }
        const int index = static_cast<int>(kind - kinds.begin());
        if (std::find(indices.begin(), indices.end(), index) != indices.end()) {
            error = "--turrets: '" + name + "' is named twice";
            return std::nullopt;
        }
        indices.push_back(index);
    }
    return indices;
}

void StartBattleScene(const PlayOptions& options, const std::vector<int>& turrets,
                      const BattleSceneContent& content) {
    Resources::SetContentDir(content.folder);
    ModeDetails::currentCardOpen = options.card;
    ModeDetails::difficultySelected = options.difficulty;
    ModeDetails::mainLevel = ModeDetails::maxMainLevel = options.mainLevel;
    ModeDetails::subLevel = ModeDetails::maxSubLevel = options.subLevel;
    MainMenu::equippedTurrets.clear();
    for (const int index : turrets) {
        MainMenu::equippedTurrets.push_back(
            content.units.turrets[static_cast<std::size_t>(index)].turret);
    }
    Random::InitState(options.seed.value_or(1));
    Engine::Current().GetSystem<EventSystem>();
    BattleSceneParts::Register(content);
    SceneManager::LoadScene(BattleScene::kBuildIndex);
}

namespace {

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

int Play(const PlayOptions& options, const std::vector<int>& turrets,
         const BattleSceneContent& content, const IconLibrary& icons) {
    DesktopSession::Options window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.allowOffscreen = options.screenshot.has_value();
    if (options.font) window.fontFile = *options.font;
    DesktopSession::Failure failure = DesktopSession::Failure::None;
    std::string error;
    auto session = DesktopSession::Open(window, icons, failure, error);
    if (!session) {
        std::cerr << "lanekeep play: " << error << "\n";
        if (failure == DesktopSession::Failure::BadFont) return 2;
        std::cerr << "The game needs a display here; to run it without a window use "
                     "'lanekeep --headless'.\n";
        return 1;
    }

    int status = 0;
    FrameStats stats;
    ResetAllStatics();
    {
        Engine engine;
        session->Attach(engine);
        // The bot's touches take the place of the window's mouse and touches.
        std::optional<BattleBot> bot;
        if (options.bot) bot.emplace(*options.bot, Input::UseSource<ScriptedInputSource>());
        StartBattleScene(options, turrets, content);
        // A screenshot is of a given moment of a given battle: fixed frames, as the battle tool
        // plays, whatever the machine's pace.
        const bool fixedFrames = options.screenshot.has_value();
        double last = Now();
        bool first = true;
        while (true) {
            const double frameStart = Now();
            const double real = first ? kFrameCap : std::min(frameStart - last, kLongestFrame);
            const double dt = fixedFrames ? kFrameCap : real;
            first = false;
            last = frameStart;
            const bool open = session->Advance(engine, static_cast<float>(dt));
            if (bot) bot->Step();
            if (options.screenshot && Time::time >= options.after) {
                if (!session->WriteScreenshot(*options.screenshot, error)) {
                    std::cerr << "lanekeep play: " << error << "\n";
                    status = 1;
                }
                break;
            }
            session->Present();
            stats.Add(session->lastSimulationSeconds(), session->lastDrawSeconds(), real,
                      session->lastBuildSeconds(), session->lastWorldSeconds());
            if (!open) break;
            // Vsync usually holds the frame already; where it does not (Xvfb), wait here.
            const double spare = kFrameCap - (Now() - frameStart);
            if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
        }
    }
    ResetAllStatics();
    if (options.frameStats) std::cout << stats.Report();
    return status;
}

}  // namespace

std::optional<PlayOptions> PlayOptions::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    PlayOptions options;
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
            BattleBot::Kind bot{};
            taken = in.Bot(bot);
            if (taken) options.bot = bot;
        } else if (arg == "--card") {
            taken = card = in.Card(options.card);
        } else if (arg == "--difficulty") {
            taken = difficulty = in.Difficulty(options.difficulty);
        } else if (arg == "--level") {
            taken = level = in.Level(options.mainLevel, options.subLevel);
        } else if (arg == "--seed") {
            taken = in.Seed(seed);
            if (taken) options.seed = seed;
        } else if (arg == "--turrets") {
            const std::string* text = in.Value();
            if (!text) return std::nullopt;
            options.turrets = SplitCommas(*text);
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
            double seconds = 0.0;
            const char* end = text->data() + text->size();
            auto [ptr, ec] = std::from_chars(text->data(), end, seconds);
            if (text->empty() || ec != std::errc() || ptr != end || !std::isfinite(seconds) ||
                seconds < 0.0 || seconds > 86400.0) {
                error = "--after must be seconds from 0 to 86400, not '" + *text + "'";
                return std::nullopt;
            }
            options.after = seconds;
            after = true;
        } else if (arg == "--font") {
            const std::string* text = in.Value();
            if (!text) return std::nullopt;
            options.font = *text;
        } else if (arg == "--size") {
            const std::string* text = in.Value();
            if (!text) return std::nullopt;
            const auto x = text->find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos ||
                !ToolArguments::ParseWhole(text->substr(0, x), 160, 16384, w) ||
                !ToolArguments::ParseWhole(text->substr(x + 1), 90, 16384, h)) {
                error = "--size must be WxH in pixels (at least 160x90), not '" + *text + "'";
                return std::nullopt;
            }
            options.width = static_cast<int>(w);
            options.height = static_cast<int>(h);
        } else {
            taken = in.Unknown();
        }
        if (!taken) return std::nullopt;
    }
    if (!card) {
        error = "--card is missing";
    } else if (!difficulty) {
        error = "--difficulty is missing";
    } else if (!level) {
        error = "--level is missing";
    } else if (after && !options.screenshot) {
        error = "--after goes with --screenshot";
    }
    if (!error.empty()) return std::nullopt;
    return options;
}

const char* PlayOptions::Usage() {
    return kUsage;
}

int RunPlayCommand(const std::vector<std::string>& args) {
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::cout << kUsage;
        return 0;
    }
    std::string error;
    auto options = PlayOptions::Parse(args, error);
    if (!options) {
        std::cerr << "lanekeep play: " << error << "\n" << kUsage;
        return 2;
    }
    if (!options->seed) options->seed = std::random_device{}();
    auto content = BattleSceneContent::Load(ContentFolder(), error);
    if (!content) {
        std::cerr << "lanekeep play: the content has problems ('lanekeep content --check' lists "
                     "them):\n"
                  << error;
        return 1;
    }
    const auto turrets = EquippedTurrets(options->turrets, *content, error);
    if (!turrets) {
        std::cerr << "lanekeep play: " << error << "\n";
        return 2;
    }
    IconLibrary icons;
    icons.Add(content->units);
    return Play(*options, *turrets, *content, icons);
}

}  // namespace lk
