#include "app/BattleRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "app/BattleReportFormat.h"

#include "battle/GameManager.h"
#include "battle/GameUtlits.h"
#include "battle/GoldManager.h"
#include "data/Monster.h"
#include "data/Turret.h"
#include "defences/TurretController.h"
#include "defences/TurretSpawn.h"
#include "journal/ContentHash.h"
#include "journal/JournalPlayback.h"
#include "journal/JournalRecorder.h"
#include "journal/JournalWriter.h"
#include "levelgen/ProceduralGeneration.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/host/HostAnswers.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/log/Debug.h"
#include "platform/math/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "publisher/StandInHost.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleSceneResults.h"
#include "scenes/RegisterScenes.h"
#include "scenes/ResetAllStatics.h"

namespace lk {

namespace {

void ChooseLevel(const BattleRunner::Request& request, const BattleSceneContent& content) {
    ModeDetails::currentCardOpen = request.card;
    ModeDetails::difficultySelected = request.difficulty;
    ModeDetails::mainLevel = request.mainLevel;
    ModeDetails::subLevel = request.subLevel;
    // A battle from the command line is the card's furthest level unless told otherwise.
    const bool furthest = request.furthestMain > 0 && request.furthestSub > 0;
    ModeDetails::maxMainLevel = furthest ? request.furthestMain : request.mainLevel;
    ModeDetails::maxSubLevel = furthest ? request.furthestSub : request.subLevel;
    ModeDetails::THEPLAYERLEVEL = request.playerLevel;
    ModeDetails::endless = request.endless;
    MainMenu::SELECTED_GUN_INDEX = request.gun;
    MainMenu::equippedTurrets.clear();
    for (const int index : request.turrets) {
        MainMenu::equippedTurrets.push_back(
            content.units.turrets[static_cast<std::size_t>(index)].turret);
    }
}

bool ManagerAwake() {
    const ProceduralGeneration* gen = ProceduralGeneration::instance.get();
    return gen && gen->manager && gen->manager->activeSelf();
}

// The director as the results would find it.
bool ResultsStarted() {
    return GameManager::instance && GameManager::instance->jiesuan;
}

// A battle has begun once its director is awake and not yet settling: the one before it is
// settled or gone.
bool BattleRunning() {
    return ManagerAwake() && GameManager::instance && !GameManager::instance->jiesuan;
}

bool ButtonsShown() {
    const GameManager* director = GameManager::instance.get();
    return director && director->canvButton && director->canvButton->interactable;
}

// What ConitLevelValue answers for the level in ModeDetails, asked before the results ask it.
bool WonBefore() {
    const std::string record =
        GameUtlits::LevelRecord(ModeDetails::currentCardOpen, ModeDetails::difficultySelected,
                                ModeDetails::mainLevel, ModeDetails::subLevel);
    const auto& won = GameUtlits::_instance().LevelData;
    return std::find(won.begin(), won.end(), record) != won.end();
}

void CollectKills(const GameManager& director, BattleRunner::Report& report) {
    report.currentLevel = director.currentLevel;
    report.waveCount = director.waveCount;
    report.monsterDifficultyMul = director.monsterDifficultyMul;
    report.expGained = director.EXPGained;
    report.cashGained = director.CashGained;
    // Every counted kill paid the same experience, so the experience counts the kills.
    const int perKill = GameManager::KillRewardFor(director.monsterDifficultyMul).exp;
    report.kills = perKill > 0 ? report.expGained / perKill : 0;
}

void CollectResults(const GameManager& director, BattleRunner::Report& report) {
    report.finalExp = director.EXPGained;
    report.finalCash = director.CashGained;
    report.bestWave = director.endless ? director.bestWave : 0;
    report.marks = GameManager::MarkCount(director.perc);
    report.nextMain = ModeDetails::mainLevel;
    report.nextSub = ModeDetails::subLevel;
    // changeLevel stays set from an earlier win of the same run until a menu start consumes
    // it, so only a level that these results moved on tells an advance.
    report.advanced = ModeDetails::changeLevel && (report.nextMain != report.request.mainLevel ||
                                                   report.nextSub != report.request.subLevel);
}

void RecordWaveStarts(const GameManager& director, std::vector<BattleRunner::Wave>& waves) {
    while (static_cast<int>(waves.size()) < director.currentWave) {
        const int w = static_cast<int>(waves.size()) + 1;
        // Only the latest wave's count is on the director; waves start one at a time.
        waves.push_back({director.monsterToSpawn[static_cast<std::size_t>(w - 1)],
                         w == director.currentWave ? director.monsterCount : 0,
                         director.IsSpecialWave(w)});
    }
}

int UpgradesBought(const TurretSpawn& spawn) {
    int bought = 0;
    for (const Ref<TurretController>& placed : spawn.turretControllers) {
        if (!placed) continue;
        bought +=
            (placed->SCost + placed->RCost + placed->DCost) / TurretController::kUpgradeStep - 3;
    }
    return bought;
}

void CollectEnd(const BattleSceneContent& content, BattleRunner::Report& report) {
    const GameManager& director = *GameManager::instance;
    // The results start either when the last wave is cleared or when the tower falls.
    report.victory = director.towerReading.currentHP > 0.0f;
    report.towerHP = director.towerReading.currentHP;
    report.towerMaxHP = director.towerReading.hitPoints;
    report.gunPartsDiscovered = director.gunPartsDiscovered;
    report.wavesSurvived = director.WavesSurvived();
    // The endless plan never ends: its waves are the ones that came.
    if (director.endless) report.waveCount = director.currentWave;
    if (GoldManager::instance) report.gold = GoldManager::instance->GoldCount();
    if (const TurretSpawn* spawn = director.turretSpawn.get()) {
        report.turretsPlaced = static_cast<int>(spawn->turretControllers.size());
        report.upgrades = UpgradesBought(*spawn);
    }
    for (const auto& seen : MainMenu::seenMonsters) {
        for (std::size_t i = 0; i < content.units.monsters.size(); ++i) {
            if (content.units.monsters[i].monster->name == seen->name) {
                report.seenMonsters.push_back(static_cast<int>(i));
                break;
            }
        }
    }
}

// Hands the engine's polls to a source that outlives the battles' journals, and tells each poll
// to whoever keeps the journal of the moment: a campaign's later journals begin inside the frame
// that loads their battle, after that frame's poll.
class Forward : public InputSource {
  public:
    Forward(InputSource& to, std::function<void(const InputFrame&)> tell)
        : to_(to), tell_(std::move(tell)) {}
    void Poll(InputFrame& frame) override {
        to_.Poll(frame);
        tell_(frame);
    }

  private:
    InputSource& to_;
    std::function<void(const InputFrame&)> tell_;
};

nlohmann::json ClosingRecord(const BattleRunner::Report& report) {
    return BattleReportFormat::Json(report);
}

}  // namespace

// Every frame of a battle goes through here: the journal's frame (its time step, time scale and
// presses) when one is played back, the recorder around the engine's tick when one is kept.
struct BattleRunner::Frames {
    Engine& engine;
    std::unique_ptr<JournalRecorder> recorder;
    std::shared_ptr<JournalPlayback> playback;
    // A bot at the controls makes the journal's presses itself, which are checked instead.
    bool botPresses = false;
    bool stopAtJournalEnd = false;
    std::vector<std::string> pressed;  // by the bot since the last frame
    bool loadAfterFirstTick = false;   // the journal's battle loaded at its first frame's end
    int divergedAt = -1;
    // How the frame under way began, for a journal that the frame's scene load begins.
    struct Start {
        float deltaTime = kFrame;
        float timeScale = 1.0f;
        Random::State random{};
        JournalHeader::Clock clock;
        InputFrame polled;
        int frameCount = 0;  // before the frame
        double time = 0.0;
    } start;
    bool noteStarts = false;
    std::filesystem::path journalAtLoad;  // a journal that waits for the battle's load
    std::optional<Start> battleLoaded;    // the start of the frame that loaded the battle

    explicit Frames(Engine& e) : engine(e) { StandInHost::documentsShown = false; }
    // Nobody watches presses for a battle that is over.
    ~Frames() { EventSystem::onPress.Clear(); }
    Frames(const Frames&) = delete;
    Frames& operator=(const Frames&) = delete;

    void WatchBotPresses() {
        EventSystem::onPress.Add([this](std::string_view path) {
            if (!engine.inFrame()) pressed.emplace_back(path);
        });
    }

    // The journal has nothing more and nobody goes on from it.
    bool Exhausted() const { return stopAtJournalEnd && playback && playback->over(); }
    // A bot that did not play the journal takes the controls only where it ends.
    bool BotWaits() const { return playback && !playback->over() && !botPresses; }

    void Tick() {
        float dt = kFrame;
        if (playback) {
            if (const auto frame = playback->Begin()) {
                if (botPresses) {
                    if (frame->presses != pressed && divergedAt < 0) divergedAt = frame->frame;
                } else {
                    for (const std::string& path : frame->presses)
                        EventSystem::Press(path);
                }
                if (frame->timeScale) Time::timeScale = *frame->timeScale;
                dt = frame->deltaTime;
            }
        }
        pressed.clear();
        if (noteStarts) {
            start =
                Start{dt, Time::timeScale, Random::state(), {}, {}, Time::frameCount, Time::time};
            if (!journalAtLoad.empty()) start.clock = JournalHeader::Clock::Now();
        }
        if (recorder) recorder->BeginFrame(dt);
        engine.Tick(dt);
        if (recorder) recorder->EndFrame();
        // Between frames, as the window does: a video's answer reaches the battle at the frame
        // it would in the game, and a replay hears it at the same one.
        HostAnswers::DeliverBetweenFrames();
        if (loadAfterFirstTick) {
            loadAfterFirstTick = false;
            SceneManager::LoadScene(BattleScene::kBuildIndex);
        }
    }

    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !Exhausted(); ++i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }
};

bool BattleRunner::StartBattle(const Request& request) const {
    Resources::SetContentDir(content_.folder);
    ChooseLevel(request, content_);
    Random::InitState(request.seed);
    Engine& engine = Engine::Current();
    engine.GetSystem<EventSystem>();
    RegisterScenes(content_);
    SceneManager::LoadScene(BattleScene::kBuildIndex);
    return engine.RunUntil(ManagerAwake, kFrameLimit, kFrame);
}

BattleRunner::Report BattleRunner::PlayOne(const Request& first, ScriptedInputSource& input,
                                           Frames& frames) const {
    Report report;
    report.request = first;
    const int startFrame = Time::frameCount;
    const double startTime = Time::time;
    if (frames.RunUntil(BattleRunning, kFrameLimit)) {
        report.request.mainLevel = ModeDetails::mainLevel;
        report.request.subLevel = ModeDetails::subLevel;
        BattleBot bot(first.bot, input);
        while (!ResultsStarted() && Time::frameCount - startFrame < kFrameLimit &&
               !frames.Exhausted()) {
            frames.Tick();
            if (GameManager::instance) RecordWaveStarts(*GameManager::instance, report.waves);
            if (!frames.BotWaits()) bot.Step();
        }
    }
    if (const GameManager* director = GameManager::instance.get(); director && director->jiesuan) {
        CollectKills(*director, report);
        CollectEnd(content_, report);
        report.wonBefore = report.victory && WonBefore();
        report.finished = frames.RunUntil(ButtonsShown, kFrameLimit);
        if (report.finished) lk::CollectResults(*GameManager::instance, report);
    }
    report.frames = Time::frameCount - startFrame;
    report.gameSeconds = Time::time - startTime;
    report.journalEnded = frames.Exhausted() && !report.finished;
    report.divergedAt = frames.divergedAt;
    return report;
}

namespace {

std::filesystem::path JournalFileOf(const BattleRunner::Request& request, int battle) {
    if (!request.journalDir.empty()) {
        char name[32];
        std::snprintf(name, sizeof name, "battle-%03d.journal", battle + 1);
        return request.journalDir / name;
    }
    return battle == 0 ? request.journal : std::filesystem::path();
}

// The journal of the battle about to start, its header taken from the statics as they are;
// none (and a log line) when the file cannot be written: the battle goes on without one.
std::unique_ptr<JournalRecorder> StartJournal(const std::filesystem::path& file,
                                              const BattleRunner::Request& request,
                                              const std::string& contentHash) {
    if (file.empty()) return nullptr;
    std::string error;
    const JournalHeader header = JournalHeader::Capture(
        LANEKEEP_VERSION, contentHash, std::string(BattleBot::Name(request.bot)), request.seed);
    auto writer = JournalWriter::Create(file, header, error);
    if (!writer) {
        Debug::LogError(error);
        return nullptr;
    }
    return std::make_unique<JournalRecorder>(std::move(writer));
}

// The journal of a battle that the frame under way has just loaded (a campaign's next level or
// its restart, after the results and the loading screen): its header as the frame began, and the
// frame itself its first, as the game's own journals are kept.
std::unique_ptr<JournalRecorder> StartJournalAtLoad(const std::filesystem::path& file,
                                                    const BattleRunner::Request& request,
                                                    const std::string& contentHash,
                                                    const BattleRunner::Frames& frames) {
    std::string error;
    JournalHeader header = JournalHeader::Capture(
        LANEKEEP_VERSION, contentHash, std::string(BattleBot::Name(request.bot)), request.seed);
    header.random = frames.start.random;
    header.clock = frames.start.clock;
    header.loadsAfterFirstFrame = true;
    auto writer = JournalWriter::Create(file, header, error);
    if (!writer) {
        Debug::LogError(error);
        return nullptr;
    }
    auto recorder = std::make_unique<JournalRecorder>(std::move(writer));
    recorder->BeginFrame(frames.start.deltaTime, frames.start.timeScale, frames.start.polled);
    return recorder;
}

}  // namespace

std::vector<BattleRunner::Report> BattleRunner::RunCampaign(const Request& request,
                                                            int battles) const {
    std::vector<Report> reports;
    ResetAllStatics();
    if (request.dataDir.empty()) {
        PlayerPrefs::UseMemoryStore();
    } else {
        PlayerPrefs::Open(request.dataDir);
    }
    std::string contentHash;
    if (!request.journal.empty() || !request.journalDir.empty()) {
        std::string error;
        contentHash = ContentHash::Of(content_.folder, error);
        if (contentHash.empty()) Debug::LogError(error);
    }
    {
        ScriptedInputSource input;
        Engine engine;
        Frames frames(engine);
        Resources::SetContentDir(content_.folder);
        ChooseLevel(request, content_);
        Random::InitState(request.seed);
        engine.GetSystem<EventSystem>();
        RegisterScenes(content_);
        SceneManager::LoadScene(BattleScene::kBuildIndex);
        Input::SetSource(std::make_unique<Forward>(input, [&frames](const InputFrame& f) {
            frames.start.polled = f;
            if (frames.recorder) frames.recorder->Polled(f);
        }));
        SceneManager::onSceneLoaded.Add([&](int index, std::string_view) {
            if (index != BattleScene::kBuildIndex || !frames.noteStarts) return;
            frames.battleLoaded = frames.start;
            frames.noteStarts = false;
            if (frames.journalAtLoad.empty()) return;
            frames.recorder =
                StartJournalAtLoad(frames.journalAtLoad, request, contentHash, frames);
            frames.journalAtLoad.clear();
        });
        for (int b = 0; b < battles; ++b) {
            // The first battle loads before its first frame; the later ones in a frame of their
            // own, once the last one's results and the loading screen have gone.
            if (b == 0) {
                frames.recorder = StartJournal(JournalFileOf(request, b), request, contentHash);
            } else {
                frames.recorder.reset();
                frames.journalAtLoad = JournalFileOf(request, b);
                frames.noteStarts = true;
                frames.battleLoaded.reset();
            }
            auto wallStart = std::chrono::steady_clock::now();
            reports.push_back(PlayOne(request, input, frames));
            Report& report = reports.back();
            // A battle's frames and time count from the frame that loaded it, as its journal's.
            if (frames.battleLoaded) {
                report.frames = Time::frameCount - frames.battleLoaded->frameCount;
                report.gameSeconds = Time::time - frames.battleLoaded->time;
            }
            report.wallSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            if (frames.recorder) {
                frames.recorder->Close(report.finished ? "finished" : "abandoned",
                                       ClosingRecord(report));
            }
            if (!report.finished || b + 1 == battles) break;
            // A won level goes on; a lost one (or a won last level of the card, which has no
            // next) is played again.
            const GameManager* director = GameManager::instance.get();
            const bool hasNext =
                director && director->continueButton && director->continueButton->activeSelf();
            const bool onward = report.victory && hasNext &&
                                EventSystem::Press(BattleSceneResults::kContinueButton);
            if (!onward && !EventSystem::Press(BattleSceneResults::kRestartButton)) break;
        }
        SceneManager::onSceneLoaded.Clear();
        frames.recorder.reset();
        Input::SetSource(nullptr);
    }
    ResetAllStatics();
    // The store of a data folder stays closed once the battles are done.
    PlayerPrefs::UseMemoryStore();
    return reports;
}

std::optional<BattleRunner::Request> BattleRunner::RequestOf(const JournalHeader& header,
                                                             std::string& error) const {
    Request r;
    r.card = header.card;
    r.difficulty = header.difficulty;
    r.mainLevel = header.mainLevel;
    r.subLevel = header.subLevel;
    r.seed = header.seed;
    r.bot = BattleBot::Parse(header.controls).value_or(BattleBot::Kind::Idle);
    r.gun = header.gun;
    r.playerLevel = header.playerLevel;
    r.furthestMain = header.furthestMain;
    r.furthestSub = header.furthestSub;
    r.endless = header.endless;
    r.turrets.clear();
    const auto& kinds = content_.units.turrets;
    for (const auto& values : header.turrets) {
        const auto it = std::find_if(kinds.begin(), kinds.end(),
                                     [&](const auto& k) { return k.turret->name == values.name; });
        if (it == kinds.end()) {
            error = "the journal's turret '" + values.name + "' is not in the content";
            return std::nullopt;
        }
        r.turrets.push_back(static_cast<int>(it - kinds.begin()));
    }
    return r;
}

std::optional<BattleRunner::Report> BattleRunner::Replay(const ReplayRequest& replay,
                                                         std::string& error) const {
    const Journal& journal = *replay.journal;
    auto request = RequestOf(journal.header, error);
    if (!request) return std::nullopt;
    ResetAllStatics();
    if (replay.dataDir.empty()) {
        PlayerPrefs::UseMemoryStore();
        journal.header.StoreWonLevels();
    } else {
        PlayerPrefs::Open(replay.dataDir);
    }
    std::optional<Report> report;
    {
        auto input = std::make_unique<ScriptedInputSource>();
        ScriptedInputSource& bot = *input;
        Engine engine;
        Frames frames(engine);
        Resources::SetContentDir(content_.folder);
        // The records the battle reads are fresh copies for this run: a turret's values are
        // the journal's.
        const auto turret = [&](std::string_view name) -> std::shared_ptr<Turret> {
            for (const auto& kind : content_.units.turrets) {
                if (kind.turret->name == name) return std::make_shared<Turret>(*kind.turret);
            }
            return nullptr;
        };
        const auto monster = [&](std::string_view name) -> std::shared_ptr<Monster> {
            for (const auto& kind : content_.units.monsters) {
                if (kind.monster->name == name) return kind.monster;
            }
            return nullptr;
        };
        std::unique_ptr<JournalWriter> writer;
        if (!replay.continueFile.empty()) {
            writer = JournalWriter::Continue(replay.continueFile, journal, error);
        }
        const bool ready =
            (replay.continueFile.empty() || writer) && journal.header.Apply(turret, monster, error);
        if (ready) {
            frames.playback = std::make_shared<JournalPlayback>(replay.journal);
            frames.stopAtJournalEnd = !replay.bot;
            // The bot that played the journal makes its presses again (and they are checked);
            // any other controls' presses (a player's, another bot's) come from the journal.
            frames.botPresses =
                replay.bot && BattleBot::Parse(journal.header.controls) == replay.bot;
            if (frames.botPresses) frames.WatchBotPresses();
            if (writer) {
                frames.recorder = std::make_unique<JournalRecorder>(std::move(writer));
                frames.recorder->SkipUntil(journal.lastFrame + 1);
            }
            auto source =
                JournalPlayback::Source(frames.playback, replay.bot ? std::move(input) : nullptr);
            Input::SetSource(frames.recorder ? frames.recorder->Wrap(std::move(source))
                                             : std::move(source));
            engine.GetSystem<EventSystem>();
            RegisterScenes(content_);
            frames.loadAfterFirstTick = journal.header.loadsAfterFirstFrame;
            if (!frames.loadAfterFirstTick) SceneManager::LoadScene(BattleScene::kBuildIndex);
            // Without a bot the journal's presses are the only ones.
            Request played = *request;
            played.bot = replay.bot.value_or(BattleBot::Kind::Idle);
            const auto wallStart = std::chrono::steady_clock::now();
            report = PlayOne(played, bot, frames);
            report->request.bot = request->bot;
            report->wallSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            if (frames.recorder) {
                frames.recorder->Close(report->finished ? "finished" : "abandoned",
                                       ClosingRecord(*report));
            }
        }
        frames.recorder.reset();
        Input::SetSource(nullptr);
    }
    ResetAllStatics();
    PlayerPrefs::UseMemoryStore();
    return report;
}

void BattleRunner::RecordWaves(std::vector<Wave>& waves) {
    if (GameManager::instance) RecordWaveStarts(*GameManager::instance, waves);
}

BattleRunner::Report BattleRunner::Collect(const Request& request, std::vector<Wave> waves) const {
    Report report;
    report.request = request;
    report.request.mainLevel = ModeDetails::mainLevel;
    report.request.subLevel = ModeDetails::subLevel;
    report.waves = std::move(waves);
    const GameManager* director = GameManager::instance.get();
    if (director == nullptr || !director->jiesuan) return report;
    CollectKills(*director, report);
    CollectEnd(content_, report);
    report.wonBefore = report.victory && WonBefore();
    return report;
}

bool BattleRunner::ResultsBegun() {
    return ResultsStarted();
}

bool BattleRunner::CollectResults(Report& report) {
    report.finished = ButtonsShown();
    if (report.finished) lk::CollectResults(*GameManager::instance, report);
    return report.finished;
}

BattleRunner::Report BattleRunner::Run(const Request& request) const {
    return RunCampaign(request, 1).front();
}

}  // namespace lk
