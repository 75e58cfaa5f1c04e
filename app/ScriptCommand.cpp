/*
 * Runs a script against the whole program: the arguments become Options, the script text becomes
 * steps, the content is loaded, and Run prepares the process-wide state before Follow builds the
 * engine and plays the steps. Arguments and script lines are checked first, so a bad one ends the
 * command before a window or a scratch folder is made. The game keeps much of its state in
 * statics, so Run resets them both before and after the session. RunHeadlessSession takes the same
 * route with arguments it composes itself.
 */
#include "app/ScriptCommand.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "app/BattleJournalKeeper.h"
#include "app/ScratchFolder.h"
#include "app/ScriptCommandDump.h"
#include "app/ScriptCommandEvents.h"
#include "app/ScriptCommandFrames.h"
#include "app/ScriptCommandParser.h"
#include "app/ScriptCommandRunner.h"
#include "app/ScriptCommandWindow.h"
#include "app/ToolArguments.h"
#include "app/ToolUsage.h"
#include "app/desktop/IconLibrary.h"
#include "data/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/log/Debug.h"
#include "platform/math/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "publisher/StandInVideo.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/ContentFolder.h"
#include "scenes/RegisterScenes.h"
#include "scenes/ResetAllStatics.h"
#include "scenes/StartScene.h"
#include "services/LanguageChoice.h"
#include "services/Tutorial.h"

namespace lk {

namespace {

// The defaults quoted in this text are set elsewhere: the seed and the window size in Options, the
// video mode and the unkept profile in Run. A change to one of them has to be made in both places.
const char* const kUsage =
    "usage: lanekeep script [--data-dir DIR] [--seed N] [--lang zh|en] [--window]\n"
    "                       [--size WxH] [--no-tutorial] [--host-video MODE] FILE|-\n"
    "  Runs the program from its start scene and follows the script FILE (- reads standard\n"
    "  input), one command a line ('#' starts a comment):\n"
    "    wait SECONDS            let game time pass (frames are 1/60 s)\n"
    "    frames N                run N frames\n"
    "    press PATH              tap the screen control at PATH (MenuCanvas/Lobby/PlayButton;\n"
    "                            docs/menu-controls.md lists the menu's; in a battle\n"
    "                            HudCanvas/Coins/WaveInfo/CallWave calls the next wave,\n"
    "                            HudCanvas/TurretPanel/Priority a turret's next priority)\n"
    "    choose PATH INDEX       choose entry INDEX of a dropdown or horizontal selector\n"
    "    slide PATH VALUE        move a slider to VALUE\n"
    "    tap X Y                 touch the screen at a point (pixels, origin lower left)\n"
    "    tap ground              touch the battle's ground beside the road (where the greedy\n"
    "                            bot builds first)\n"
    "    tap turret N            touch placed turret N of the battle (0 the first placed)\n"
    "    drag X1 Y1 X2 Y2 SECONDS  one finger from X1 Y1 to X2 Y2\n"
    "    key NAME                press a key (Escape is the back key; in a battle Space,\n"
    "                            Alpha1-Alpha3, T, R, H as in README \"Controls\")\n"
    "    call Class.Operation [ARG...]  run an operation a control is bound to\n"
    "                            (MainMenu.PurchaseTurret, GameManager.PauseMenuOptions 4)\n"
    "    bot idle|greedy         the battle bot plays the battle until its results show\n"
    "    screenshot FILE         a PNG of the window (only with --window)\n"
    "    dump                    the scene, profile, level choice, publisher state, the\n"
    "                            accessibility settings, the open turret panel's figures\n"
    "                            and the visible controls\n"
    "    host CALLBACK [TEXT]    the host application calls back (age 16, QXADCallBack Reward)\n"
    "    host-video MODE         how the stand-in videos end: complete, skip, fail, double\n"
    "                            (two completion messages for one video) or window\n"
    "    clock +SECONDS          move the wall clock on (game time stays)\n"
    "    clock set YYYY-MM-DDTHH:MM:SS  set the wall clock to a local time (TZ's zone)\n"
    "    win CARD M-S            mark level M-S of card CARD (0 to 2) won at difficulty 0, as\n"
    "                            a first win would (the menu only; 5-10 opens the endless\n"
    "                            battle at the top of that card's level list)\n"
    "  The wall clock starts at the real time and moves on 1/60 s with every frame.\n"
    "  Prints one JSON object a line: popup, sound, scene, save, log, battle, host, ad and dump\n"
    "  events\n"
    "  (README.md, \"Scripts\", lists their keys).\n"
    "  --data-dir DIR   play on the profile and stored settings in DIR (default: a fresh\n"
    "                   profile that is not kept)\n"
    "  --seed N         seed of the shared random generator, 0 to 4294967295 (default 1)\n"
    "  --lang zh|en     the texts in Chinese or English (default: the language stored in\n"
    "                   DIR, else the locale's); not stored\n"
    "  --window         run in the game's window instead of headless\n"
    "  --size WxH       the window's size in pixels (default 1600x900; with --window)\n"
    "  --no-tutorial    a new profile is not led through the menu and the first battle (as\n"
    "                   after a full progress reset); for scripts that are not about it\n"
    "  --host-video MODE  how the stand-in host's videos end (default: complete, or window\n"
    "                   with --window)\n"
    "Exit status: 0 the script ran to its end (or the game quit); 1 a step could not be done,\n"
    "or the content or the window failed; 2 a bad line (nothing ran) or bad arguments.\n";

// What the arguments asked for. An empty dataDir stands for a profile that is not kept, and an
// empty hostVideo leaves the mode to Run, which picks it by whether there is a window.
struct Options {
    std::optional<StandInVideo::Mode> hostVideo;
    std::optional<Language> language;
    std::filesystem::path dataDir;
    std::uint32_t seed = 1;
    bool window = false;
    int width = 1600;
    int height = 900;
    bool noTutorial = false;
    std::string file;
};

// Reads the arguments from left to right, so a repeated option overwrites the earlier value, while
// a second script name is refused. On failure the result is empty and error holds the text for the
// user; for the options read through ToolArguments that text is left to the helper, which was
// given the same string.
std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) {
    Options options;
    // Tells whether a script was named apart from options.file, so that an empty name given as an
    // argument still counts as one.
    bool file = false;
    ToolArguments in(args, error);
    while (in.More()) {
        const std::string& arg = in.Next();
        bool taken = true;
        if (arg == "--window") {
            options.window = true;
        } else if (arg == "--size") {
            const std::string* text = in.Value();
            if (!text) return std::nullopt;
            if (!ToolArguments::ParseSize(*text, options.width, options.height)) {
                error = std::string("--size must be ") + ToolArguments::kSizeExpected + ", not '" +
                        *text + "'";
                return std::nullopt;
            }
        } else if (arg == "--no-tutorial") {
            options.noTutorial = true;
        } else if (arg == "--data-dir") {
            taken = in.DataDir(options.dataDir);
        } else if (arg == "--seed") {
            taken = in.Seed(options.seed);
        } else if (arg == "--host-video") {
            // The missing value is caught here and not by in.Value(), so that the message can list
            // the modes.
            if (!in.More()) {
                error = "--host-video needs complete, skip, fail, double or window";
                return std::nullopt;
            }
            const std::string& mode = in.Next();
            options.hostVideo = StandInVideo::Parse(mode);
            if (!options.hostVideo) {
                error =
                    "--host-video is complete, skip, fail, double or window, not '" + mode + "'";
                return std::nullopt;
            }
        } else if (arg == "-" || !arg.starts_with("-")) {
            // A lone "-" is the script on standard input and has to be let through before the dash
            // test: "-" and "battle.script" are taken as the script, while "--lang" falls through
            // to the shared options.
            if (file) {
                error = "one script at a time: '" + options.file + "' and '" + arg + "'";
                return std::nullopt;
            }
            options.file = arg;
            file = true;
        } else {
            taken = in.Shared();
        }
        // The helpers report a refused option by returning false, so this one test ends the parse
        // for all the branches that set taken.
        if (!taken) return std::nullopt;
    }
    // Read once the loop is over, because the language is gathered by the shared options while the
    // arguments are being walked.
    options.language = in.language();
    if (!file) {
        error = "the script is missing (FILE, or - for standard input)";
        return std::nullopt;
    }
    return options;
}

// Returns the whole script as one string, since the parser checks all its lines before the first
// step runs. The stream in is touched only for "-"; a file is opened in binary mode, so its bytes
// arrive unchanged. An empty script is an empty string, not a failure.
std::optional<std::string> ReadScript(const std::string& file, std::istream& in,
                                      std::string& error) {
    if (file == "-") return std::string(std::istreambuf_iterator<char>(in), {});
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = "the script '" + file + "' cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// While it lives the log's lines are not echoed to stderr: its warnings and errors are
// events on stdout already.
class LogAsEvents {
  public:
    // The pair switches the echo off and then on, without remembering what it was before. Objects
    // of this class must therefore not be nested: the inner one would bring the echo back while
    // the outer one still lives.
    LogAsEvents() { Debug::SetEchoToStderr(false); }
    ~LogAsEvents() { Debug::SetEchoToStderr(true); }
    LogAsEvents(const LogAsEvents&) = delete;
    LogAsEvents& operator=(const LogAsEvents&) = delete;
};

// Plays the steps in an engine that lives just as long as this call. Statics, stored settings and
// the save folder must be set up by then, because the keeper takes its folder from
// SaveSystem::path and the first scene loads here. The outcome is returned; stoppedAt and error
// carry the details Run prints.
ScriptCommandRunner::Outcome Follow(const Options& options,
                                    const std::vector<ScriptCommandStep>& steps,
                                    const BattleSceneContent& content, ScriptCommandFrames& frames,
                                    ScriptCommandWindow* window, ScriptCommandEvents& events,
                                    int& stoppedAt, std::string& error) {
    // Declared first so that it is destroyed last, after the runner, the dump and the keeper that
    // work with it.
    Engine engine;
    if (window) window->Attach(engine);
    // Battles keep their journal in the profile's folder, as in the game.
    BattleJournalKeeper keeper(content, SaveSystem::path.parent_path());
    keeper.Attach();
    auto scripted = std::make_unique<ScriptedInputSource>();
    // Taken before the move below, which leaves the pointer empty. The input source then belongs
    // to the wrapped source given to Input, while the runner still reaches the scripted one
    // through this reference.
    ScriptedInputSource& input = *scripted;
    Input::SetSource(keeper.Wrap(std::move(scripted)));
    BattleJournalKeeper::ScriptFrames journaled(frames, keeper);
    Resources::SetContentDir(content.folder);
    // Seeded before the first scene is loaded, so that random draws made while it starts already
    // follow the seed and a script can be repeated.
    Random::InitState(options.seed);
    ScriptCommandDump dump(content.units);
    ScriptCommandRunner runner(engine, journaled, input, events, dump);
    RegisterScenes(content);
    // The scenes have to be registered before this, as the start scene is asked for by its build
    // index alone.
    SceneManager::LoadScene(StartScene::kBuildIndex);
    const auto outcome = runner.Run(steps, error);
    // Copied out while the runner still exists; Run needs the line for its messages after this
    // function has returned.
    stoppedAt = runner.stoppedAt();
    return outcome;
    // The engine ends here as on a player's quit: the open scene is left (the menu saves).
}

// Sets up one session, follows the steps and turns the outcome into the exit status. The order
// matters: the window is opened first, so a failure there leaves statics and profile untouched;
// then statics are reset, the options written over them and the profile's place chosen, all before
// Follow loads a scene.
int Run(const Options& options, const std::vector<ScriptCommandStep>& steps,
        const BattleSceneContent& content, std::ostream& out, std::ostream& err) {
    // Declared ahead of the window opened with it, so that it outlives the window. A headless run
    // leaves it empty.
    IconLibrary icons;
    std::unique_ptr<ScriptCommandWindow> window;
    if (options.window) {
        icons.Add(content.units);
        std::string error;
        window = ScriptCommandWindow::Open(icons, options.width, options.height, error);
        if (!window) {
            err << "lanekeep script: " << error << "\n";
            return 1;
        }
    }
    ScriptCommandHeadless headless;
    // The cast gives both arms of the conditional the same base type; the two frame sources are
    // otherwise different classes that could not share one expression.
    ScriptCommandFrames& frames = window ? static_cast<ScriptCommandFrames&>(*window) : headless;

    // Must come before the option values below are written, or the reset could wipe them out
    // again.
    ResetAllStatics();
    // Set before the menu loads the profile, as the reset sets it.
    Tutorial::dontPlayTutorial = options.noTutorial;
    // The stand-in host's videos play in the window unless the run says how they end.
    StandInVideo::mode = options.hostVideo.value_or(options.window ? StandInVideo::Mode::Window
                                                                   : StandInVideo::Mode::Complete);
    // Holds until this function returns, so it also covers the closing reset. The messages written
    // to err here are not affected, as they do not go through the log.
    const LogAsEvents quiet;
    // Lives to the end of the function, because the engine still saves as it shuts down inside
    // Follow. The folder is deleted on return, and with --data-dir it is never made.
    std::optional<ScratchFolder> scratch;
    if (options.dataDir.empty()) {
        scratch.emplace("lanekeep-script");
        if (scratch->path().empty()) {
            err << "lanekeep script: no folder for the profile could be made under "
                << std::filesystem::temp_directory_path().string() << "\n";
            return 1;
        }
        // Without a data folder the settings stay in memory and the profile goes to the scratch
        // folder, so neither touches what the player has stored.
        PlayerPrefs::UseMemoryStore();
        SaveSystem::UseFolder(scratch->path());
    } else if (!PlayerPrefs::Open(options.dataDir)) {
        err << "lanekeep script: the stored settings in '" << options.dataDir.string()
            << "' cannot be opened\n";
        return 1;
    } else {
        // Reached once the settings in the same folder have opened, so a folder that fails there
        // is not taken for the profile either.
        SaveSystem::UseFolder(options.dataDir);
    }
    auto outcome = ScriptCommandRunner::Outcome::Done;
    int stoppedAt = 0;
    std::string error;
    {
        // The inner scope ends the event printer before the statics are reset, so what the reset
        // does is not reported as part of the script.
        ScriptCommandEvents events(out);
        outcome = Follow(options, steps, content, frames, window.get(), events, stoppedAt, error);
    }
    // Leaves the process as a new session expects it: tests may run several commands in one
    // process, and the next must not see this one's statics or go on using its settings folder.
    ResetAllStatics();
    PlayerPrefs::UseMemoryStore();

    const bool more = !steps.empty() && stoppedAt != steps.back().line;
    switch (outcome) {
        case ScriptCommandRunner::Outcome::Done:
            return 0;
        case ScriptCommandRunner::Outcome::Failed:
            err << "lanekeep script: " << error << "\n";
            return 1;
        // A quit is a regular end and gives status 0 even with steps left over; closing the
        // window, below, cuts the script short and gives 1.
        case ScriptCommandRunner::Outcome::Quit:
            if (more)
                err << "lanekeep script: the game quit during line " << stoppedAt
                    << "; the lines after it did not run\n";
            return 0;
        case ScriptCommandRunner::Outcome::WindowClosed:
            err << "lanekeep script: the window was closed during line " << stoppedAt << "\n";
            return 1;
    }
    return 1;
}

// The menu's rule for a new player: no profile file, nor its backup, in the folder.
bool PlayedBefore(const std::filesystem::path& folder) {
    // Built from the folder the caller names and not from SaveSystem::path, since the question is
    // asked before the save system is pointed at that folder.
    const std::filesystem::path file = folder / SaveSystem::kFileName;
    std::filesystem::path backup = file;
    backup += SaveSystem::kBackupSuffix;
    // Asks about the entry itself and does not follow links, so a dangling link counts as there.
    // So does an entry whose status cannot be read: only a clear "not found" makes the player new.
    const auto there = [](const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::symlink_status(p, ec).type() !=
               std::filesystem::file_type::not_found;
    };
    return there(file) || there(backup);
}

}  // namespace

int RunScriptCommand(const std::vector<std::string>& args) {
    return RunScriptCommand(args, std::cin, std::cout, std::cerr);
}

// Checks in order of cost: help, arguments, script text, script lines, then the content. A script
// with a bad line is thus refused with status 2 even when the content would not load, and none of
// its steps has run.
int RunScriptCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                     std::ostream& err) {
    const ToolUsage usage("script", kUsage);
    if (usage.AnswerHelp(args, out)) return 0;
    std::string error;
    const auto options = Parse(args, error);
    if (!options) return usage.Refuse(error, err);
    // A named object, so that the language given stays in force until the command returns; as a
    // temporary it would be gone by the next line.
    const LanguageChoice::Given language(options->language);
    const auto text = ReadScript(options->file, in, error);
    if (!text) return usage.Refuse(error, err);
    // The parser is told whether there is a window, because screenshot is a valid command only
    // with one.
    const auto steps = ScriptCommandParser::Parse(*text, options->window, error);
    if (!steps) {
        err << "lanekeep script: " << error << "\n";
        return 2;
    }
    auto content = BattleSceneContent::Load(ContentFolder(), error);
    if (!content) {
        err << "lanekeep script: the content has problems ('lanekeep content --check' lists "
               "them):\n"
            << error;
        return 1;
    }
    return Run(*options, *steps, *content, out, err);
}

// Writes the request as an ordinary argument list, so it gets the same checks as a typed command.
// A seed of 7 with folder "d" becomes --data-dir d --seed 7 and the script's path; values that are
// absent add nothing and leave the defaults to Parse.
int RunHeadlessSession(const std::optional<std::string>& dataDir,
                       std::optional<std::uint32_t> seed) {
    std::vector<std::string> args;
    if (dataDir) args.insert(args.end(), {"--data-dir", *dataDir});
    if (seed) args.insert(args.end(), {"--seed", std::to_string(*seed)});
    // Without a data folder the profile is new, so PlayedBefore is not asked and the first-session
    // script is used. The test has to happen here, before the run itself writes a profile into the
    // folder.
    args.push_back((ContentFolder() /
                    (dataDir && PlayedBefore(*dataDir) ? kHeadlessReplayScript : kHeadlessScript))
                       .string());
    return RunScriptCommand(args);
}

}  // namespace lk
