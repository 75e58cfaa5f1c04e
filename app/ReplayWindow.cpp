/*
 * Replays a journal in the game's window, with the journal in place of the player's input and the
 * clock. BeforeFrame readies the next recorded frame and returns its time step; AfterFrame gathers
 * the waves and, once the results begin, the report. Both work on one Replaying object that lives
 * in Run, so the window's callbacks can refer to it until the window closes. Setup applies the
 * journal's header before the battle scene is asked for.
 */
#include "app/ReplayWindow.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "app/GameWindow.h"
#include "app/desktop/IconLibrary.h"
#include "data/Monster.h"
#include "data/Turret.h"
#include "journal/JournalPlayback.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/host/HostAnswers.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "publisher/StandInHost.h"
#include "scenes/BattleScene.h"
#include "scenes/RegisterScenes.h"

namespace lk {

namespace {

// One window replay's state, shared by the window's callbacks.
struct Replaying {
    const BattleRunner& runner;
    std::shared_ptr<JournalPlayback> playback;
    BattleRunner::Request request;
    std::optional<BattleRunner::Report> report;
    std::vector<BattleRunner::Wave> waves;
    double speed = 1.0;
    double owed = 0.0;    // frames of the journal due beyond the window's one per frame
    bool loaded = false;  // the battle scene asked for

    // The journal's next frame made ready to run; its time step (0 once it is over).
    float Next() {
        const auto frame = playback->Begin();
        if (!frame) return 0.0f;
        for (const std::string& path : frame->presses)
            EventSystem::Press(path);
        // A frame that records no time scale leaves the current one in force.
        if (frame->timeScale) Time::timeScale = *frame->timeScale;
        return frame->deltaTime;
    }

    // Has to follow each frame, including those run without a picture, or waves would be missed.
    // The report is collected once, when the results begin; later calls try to complete it, and
    // the frame and time counters are read at the moment that succeeds.
    void AfterFrame() {
        BattleRunner::RecordWaves(waves);
        if (!report && BattleRunner::ResultsBegun()) report = runner.Collect(request, waves);
        if (report && !report->finished && BattleRunner::CollectResults(*report)) {
            report->frames = Time::frameCount;
            report->gameSeconds = Time::time;
        }
    }

    // Returns the time step for the window's frame. The window's own step, real, is used only when
    // the journal has none left to give.
    float BeforeFrame(float real) {
        if (playback->over() || (report && report->finished)) {
            Application::Quit();
            return real;
        }
        // Faster than played: the frames in between run without a picture.
        owed += speed - 1.0;
        // At speed 2.5, owed grows by 1.5 a frame: the first window frame runs one extra and keeps
        // 0.5, the second has 2.0 and runs two, so five recorded frames pass in two. Until loaded
        // is set the debt just builds up, and below speed 1 it never reaches a whole frame.
        while (loaded && owed >= 1.0 && !playback->over()) {
            owed -= 1.0;
            const float dt = Next();
            Engine::Current().Tick(dt);
            HostAnswers::DeliverBetweenFrames();
            AfterFrame();
        }
        // For slow replays the wait grows with this step: 0.02 s at speed 0.5 waits 0.02 s more,
        // at 0.25 it waits 0.06 s more.
        const float dt = Next();
        // Slower than played: the frame waits.
        if (speed < 1.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(dt * (1.0 / speed - 1.0)));
        // A recorded step of 0 is kept while the journal goes on; after its end 0 means "no
        // frame", and real time takes over.
        return playback->over() && dt == 0.0f ? real : dt;
    }
};

}  // namespace

std::optional<BattleRunner::Report> ReplayWindow::Run(const BattleRunner& runner,
                                                      std::shared_ptr<const Journal> journal,
                                                      double speed, std::string& error) {
    auto request = runner.RequestOf(journal->header, error);
    if (!request) return std::nullopt;
    Replaying replaying{runner, std::make_shared<JournalPlayback>(journal), *request, {}, {}};
    replaying.speed = speed;
    StandInHost::documentsShown = false;  // a battle on its own
    const BattleSceneContent& content = runner.content();
    GameWindow::Options window;
    // At the size the battle was played at: the canvas and the taps follow the screen's size.
    for (const JournalFrame& frame : journal->frames) {
        // The first frame that carries a size decides; later changes of size do not alter the
        // window's options.
        if (!frame.screen) continue;
        window.width = (*frame.screen)[0];
        window.height = (*frame.screen)[1];
        break;
    }
    window.wrapInput = [&](std::unique_ptr<InputSource>) {
        // The player watches; the journal plays.
        return JournalPlayback::Source(replaying.playback, nullptr);
    };
    window.beforeFrame = [&](float real) { return replaying.BeforeFrame(real); };
    // Lets the setup callback, which returns nothing, tell the code after the window whether the
    // header was applied.
    bool applied = false;
    IconLibrary icons;
    icons.Add(content.units);
    const auto wallStart = std::chrono::steady_clock::now();
    const int status = GameWindow::Run(
        window, icons, "replay",
        [&] {
            // Comes before StoreWonLevels, so that the journal's won levels go to memory and not
            // into the player's own preferences.
            PlayerPrefs::UseMemoryStore();
            journal->header.StoreWonLevels();
            Resources::SetContentDir(content.folder);
            // Hands out a new copy of the turret, so that changes to its fields leave the
            // content's turret as it was; monsters below are shared with the content. An unknown
            // name gives null.
            const auto turret = [&](std::string_view name) -> std::shared_ptr<Turret> {
                for (const auto& kind : content.units.turrets) {
                    if (kind.turret->name == name) return std::make_shared<Turret>(*kind.turret);
                }
                return nullptr;
            };
            const auto monster = [&](std::string_view name) -> std::shared_ptr<Monster> {
                for (const auto& kind : content.units.monsters) {
                    if (kind.monster->name == name) return kind.monster;
                }
                return nullptr;
            };
            applied = journal->header.Apply(turret, monster, error);
            Engine::Current().GetSystem<EventSystem>();
            RegisterScenes(content);
            if (!applied) {
                Application::Quit();
            } else if (!journal->header.loadsAfterFirstFrame) {
                SceneManager::LoadScene(BattleScene::kBuildIndex);
            }
        },
        [&] {
            // Some journals ask for the scene only after their first frame, and the replay has to
            // do so at the same point. Setting loaded below keeps this from happening twice and
            // allows the extra frames in BeforeFrame.
            if (replaying.playback->framesPlayed() == 1 && !replaying.loaded &&
                journal->header.loadsAfterFirstFrame) {
                SceneManager::LoadScene(BattleScene::kBuildIndex);
            }
            replaying.loaded = true;
            replaying.AfterFrame();
        });
    PlayerPrefs::UseMemoryStore();
    if (status != 0) {
        error = "the window did not open";
        return std::nullopt;
    }
    if (!applied) return std::nullopt;
    // The window closed before the results began. That is no error: the caller gets a report
    // holding little more than the request and the mark that the journal ended.
    if (!replaying.report) {
        BattleRunner::Report partial;
        partial.request = *request;
        partial.journalEnded = true;
        return partial;
    }
    // Counted from just before the window was opened, so setup is included.
    replaying.report->wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return replaying.report;
}

}  // namespace lk
