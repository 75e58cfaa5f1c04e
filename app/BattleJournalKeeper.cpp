/*
 * Records the player's battles into a journal file and, after an interrupted one, offers it back
 * and replays it to where it stopped. An engine frame runs between BeforeFrame and AfterFrame, and
 * the wrapped input source reports its input through Polled in between. Scene loads drive the
 * rest: the battle scene starts a journal, leaving it closes the journal, and the menu makes the
 * offer. recorder_ is set while a battle is being recorded; closed or declined journals go to the
 * replays folder through Archive.
 */
#include "app/BattleJournalKeeper.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <regex>

#include "app/BattleReportFormat.h"
#include "data/Monster.h"
#include "data/Turret.h"
#include "journal/ContentHash.h"
#include "journal/Journal.h"
#include "journal/JournalHeader.h"
#include "journal/JournalPlayback.h"
#include "journal/JournalRecorder.h"
#include "journal/JournalWriter.h"
#include "meta/BattleResumeOffer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/host/HostAnswers.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleScenePause.h"
#include "scenes/MenuScene.h"

namespace lk {

namespace {

// The program's own replay files: battle-YYYYMMDD-HHMMSS.journal, with -N when the second
// already had one. Anything else in the folder is the player's and stays.
bool OwnReplay(const std::string& name) {
    static const std::regex pattern(R"(battle-\d{8}-\d{6}(-\d+)?\.journal)");
    return std::regex_match(name, pattern);
}

// UTC and fixed width, so that names sort by time and a change of time zone or daylight saving
// does not reorder them.
std::string Stamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

// Stands between the engine and the real input source. It may outlive the keeper: alive_ expires
// with the keeper, and from then on keeper_ is not touched and input just passes through.
class BattleJournalKeeper::Source : public InputSource {
  public:
    Source(std::unique_ptr<InputSource> inner, BattleJournalKeeper& keeper,
           std::weak_ptr<bool> alive)
        : inner_(std::move(inner)), keeper_(keeper), alive_(std::move(alive)) {}
    void Poll(InputFrame& frame) override {
        if (!alive_.expired() && keeper_.replaySource_) {
            // A resumed battle's replay: the journal plays, the player's input waits.
            InputFrame dropped;
            if (inner_) inner_->Poll(dropped);
            keeper_.replaySource_->Poll(frame);
        } else if (inner_) {
            inner_->Poll(frame);
        }
        if (!alive_.expired()) keeper_.Polled(frame);
    }

  private:
    std::unique_ptr<InputSource> inner_;
    BattleJournalKeeper& keeper_;
    std::weak_ptr<bool> alive_;
};

BattleJournalKeeper::BattleJournalKeeper(const BattleSceneContent& content,
                                         std::filesystem::path dataDir)
    : runner_(content), dataDir_(std::move(dataDir)) {
    std::string error;
    contentHash_ = ContentHash::Of(content.folder, error);
    if (contentHash_.empty()) Debug::LogError("battle journal: " + error);
}

BattleJournalKeeper::~BattleJournalKeeper() = default;

void BattleJournalKeeper::Attach() {
    std::weak_ptr<bool> alive = alive_;
    // Close comes before Start and Offer: a restart archives the old journal before the new one is
    // created, and a battle left for the menu is already moved away and not offered back.
    // resuming_ keeps the scene load inside Resume from ending its recording.
    SceneManager::onSceneLoaded.Add([this, alive](int index, std::string_view) {
        if (alive.expired() || resuming_) return;
        if (recorder_) Close(index == BattleScene::kBuildIndex ? "restarted" : "left");
        if (index == BattleScene::kBuildIndex) Start();
        if (index == MenuScene::kBuildIndex) Offer();
    });
    BattleResumeOffer::answer = [this, alive](bool resume) {
        if (!alive.expired()) Answer(resume);
    };
}

std::unique_ptr<InputSource> BattleJournalKeeper::Wrap(std::unique_ptr<InputSource> inner) {
    return std::make_unique<Source>(std::move(inner), *this, alive_);
}

// Snapshots the state the frame starts from even with no recorder, because Start may run in the
// middle of this frame and needs it. A pending Resume goes first, since it runs many frames that
// change time and random state.
float BattleJournalKeeper::BeforeFrame(float deltaTime) {
    if (resumeAsked_) Resume();
    deltaTime_ = deltaTime;
    timeScale_ = Time::timeScale;
    random_ = Random::state();
    clock_ = JournalHeader::Clock::Now();
    polled_ = InputFrame{};
    if (recorder_) recorder_->BeginFrame(deltaTime);
    return deltaTime;
}

void BattleJournalKeeper::Polled(const InputFrame& frame) {
    polled_ = frame;
    if (recorder_) recorder_->Polled(frame);
}

// The report is collected once, when the results begin; CollectResults is then asked each frame
// until it returns true, which closes the journal.
void BattleJournalKeeper::AfterFrame() {
    if (!recorder_) return;
    recorder_->EndFrame();
    ++frames_;
    BattleRunner::RecordWaves(waves_);
    if (!report_ && BattleRunner::ResultsBegun()) report_ = runner_.Collect(request_, waves_);
    if (report_ && BattleRunner::CollectResults(*report_)) Close("finished");
}

void BattleJournalKeeper::Start() {
    std::error_code ec;
    // A journal nobody decided on (the menu offers it at its start) is kept, not overwritten.
    if (std::filesystem::exists(file(), ec)) Archive(file(), dataDir_);
    JournalHeader header = JournalHeader::Capture(LANEKEEP_VERSION, contentHash_, "player", 0);
    // As the frame that loads the battle began.
    header.random = random_;
    header.clock = clock_;
    // Says that the battle scene loads at the end of the first frame, which is how Resume replays
    // it; Offer refuses a journal without this flag.
    header.loadsAfterFirstFrame = true;
    std::string error;
    auto writer = JournalWriter::Create(file(), header, error);
    if (!writer) {
        Debug::LogError(error + "; the battle is played without one");
        return;
    }
    request_ = runner_.RequestOf(header, error).value_or(BattleRunner::Request{});
    request_.bot = BattleBot::Kind::Idle;
    recorder_ = std::make_unique<JournalRecorder>(std::move(writer));
    // The frame is already under way and its BeforeFrame could not reach this recorder, so the
    // saved step, time scale and input are handed over now.
    recorder_->BeginFrame(deltaTime_, timeScale_, polled_);
    report_.reset();
    waves_.clear();
    startTime_ = clock_.time;
    frames_ = 0;
}

// Needs a recorder_. A battle left before its results has no report yet, so one is collected from
// the present state. The recorder is released before Archive moves its file.
void BattleJournalKeeper::Close(const std::string& how) {
    BattleRunner::Report report = report_ ? *report_ : runner_.Collect(request_, waves_);
    report.frames = frames_;
    report.gameSeconds = Time::time - startTime_;
    recorder_->Close(how, BattleReportFormat::Json(report));
    recorder_.reset();
    report_.reset();
    Archive(file(), dataDir_);
}

bool BattleJournalKeeper::ScriptFrames::Advance(Engine& engine) {
    keeper_.BeforeFrame(kFrame);
    const bool open = inner_.Advance(engine);
    keeper_.AfterFrame();
    return open;
}

// The new name lies beside the journal and not in the replays folder, so Archive's clearing out
// does not reach it.
void BattleJournalKeeper::MoveAside(const std::string& why) {
    std::error_code ec;
    const auto aside = dataDir_ / (std::string(kFileName) + ".refused-" + Stamp());
    std::filesystem::rename(file(), aside, ec);
    Debug::LogWarning("battle journal: the battle in '" + file().string() +
                      "' cannot be offered back (" + why + "); it is kept as '" + aside.string() +
                      "'");
}

// Decides what becomes of a journal found in the data folder: archived if it has ended or holds no
// frames, moved aside if it cannot be replayed here, otherwise offered.
void BattleJournalKeeper::Offer() {
    offered_.reset();
    BattleResumeOffer::pending.reset();
    std::error_code ec;
    if (recorder_ || !std::filesystem::exists(file(), ec)) return;
    std::string error;
    auto journal = Journal::Load(file(), error);
    if (!journal) return MoveAside(error);
    if (journal->finished()) {
        Archive(file(), dataDir_);  // ended; the move was cut short
        return;
    }
    // A replay computes the battle anew from its inputs, so another program version or other
    // content could lead to a different battle.
    if (journal->header.program != LANEKEEP_VERSION)
        return MoveAside("it was played by version " + journal->header.program);
    if (journal->header.contentHash != contentHash_)
        return MoveAside("it was played with other content");
    if (!journal->header.loadsAfterFirstFrame)
        return MoveAside("it is not a battle the game played");
    if (journal->lastFrame < 0) {
        // Killed before its first second was written: the battle had not begun, nothing to offer.
        Archive(file(), dataDir_);
        return;
    }
    // h refers into journal, so the offer has to be filled in before the move below empties it.
    const JournalHeader& h = journal->header;
    BattleResumeOffer::pending =
        BattleResumeOffer::Battle{h.card, h.difficulty, h.mainLevel, h.subLevel};
    offered_ = std::make_shared<const Journal>(std::move(*journal));
}

// Does nothing without an offer. Declining writes an abandoned closing with an empty record, then
// archives the file even if that could not be written.
void BattleJournalKeeper::Answer(bool resume) {
    if (!offered_) return;
    if (resume) {
        resumeAsked_ = true;  // at the start of the next frame, outside this one
        return;
    }
    std::string error;
    if (auto writer = JournalWriter::Continue(file(), *offered_, error)) {
        writer->Close("abandoned", nlohmann::json::object());
    } else {
        Debug::LogError(error);
    }
    offered_.reset();
    Archive(file(), dataDir_);
}

// Rebuilds the battle by running its whole journal through the engine within one BeforeFrame call,
// then leaves recorder_ writing on in the same file.
void BattleJournalKeeper::Resume() {
    resumeAsked_ = false;
    const std::shared_ptr<const Journal> journal = std::move(offered_);
    if (!journal) return;
    std::string error;
    auto writer = JournalWriter::Continue(file(), *journal, error);
    const auto turret = [this](std::string_view name) -> std::shared_ptr<Turret> {
        for (const auto& kind : runner_.content().units.turrets)
            if (kind.turret->name == name) return kind.turret;
        return nullptr;
    };
    const auto monster = [this](std::string_view name) -> std::shared_ptr<Monster> {
        for (const auto& kind : runner_.content().units.monsters)
            if (kind.monster->name == name) return kind.monster;
        return nullptr;
    };
    // Without a writer Apply is not run, so error still says why the file could not be continued.
    if (!writer || !journal->header.Apply(turret, monster, error)) {
        MoveAside(error);
        return;
    }
    request_ = runner_.RequestOf(journal->header, error).value_or(BattleRunner::Request{});
    request_.bot = BattleBot::Kind::Idle;
    report_.reset();
    waves_.clear();
    // Time and frames count from the battle's own beginning, so the replayed part is included in
    // the final report.
    startTime_ = journal->header.clock.time;
    frames_ = 0;
    recorder_ = std::make_unique<JournalRecorder>(std::move(writer));
    // The replayed frames are already in the file: with a lastFrame of 99, recording takes up
    // again at frame 100.
    recorder_->SkipUntil(journal->lastFrame + 1);
    playback_ = std::make_shared<JournalPlayback>(journal);
    replaySource_ = JournalPlayback::Source(playback_, nullptr);
    // Every frame of the journal again, undrawn; the battle scene loads at the first one's end.
    resuming_ = true;
    Engine& engine = Engine::Current();
    while (const auto frame = playback_->Begin()) {
        for (const std::string& path : frame->presses)
            EventSystem::Press(path);
        if (frame->timeScale) Time::timeScale = *frame->timeScale;
        recorder_->BeginFrame(frame->deltaTime);
        engine.Tick(frame->deltaTime);
        recorder_->EndFrame();
        HostAnswers::DeliverBetweenFrames();
        if (frames_++ == 0) SceneManager::LoadScene(BattleScene::kBuildIndex);
        BattleRunner::RecordWaves(waves_);
        // The same steps as in AfterFrame but without closing: if the results are already showing,
        // a later AfterFrame closes the journal.
        if (!report_ && BattleRunner::ResultsBegun()) report_ = runner_.Collect(request_, waves_);
    }
    resuming_ = false;
    replaySource_.reset();
    playback_.reset();
    // The player takes over where the journal ends, paused, with the pause menu open; the
    // press is the journal's too.
    if (EventSystem::CanPress(BattleScenePause::kPauseButton))
        EventSystem::Press(BattleScenePause::kPauseButton);
}

// Moves a journal into the replays folder, then deletes the oldest ones beyond kBattlesKept, the
// new one counting too. If the move fails, it returns nothing, the journal stays where it was and
// no replay is deleted.
std::optional<std::filesystem::path> BattleJournalKeeper::Archive(
    const std::filesystem::path& journal, const std::filesystem::path& dataDir) {
    std::error_code ec;
    const std::filesystem::path folder = dataDir / kReplaysFolder;
    std::filesystem::create_directories(folder, ec);
    const std::string stamp = Stamp();
    std::filesystem::path target = folder / ("battle-" + stamp + ".journal");
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = folder / ("battle-" + stamp + "-" + std::to_string(n) + ".journal");
    std::filesystem::rename(journal, target, ec);
    if (ec) {
        Debug::LogError("battle journal: '" + journal.string() + "' could not be moved to '" +
                        folder.string() + "' (" + ec.message() + ")");
        return std::nullopt;
    }
    std::vector<std::filesystem::path> own;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && OwnReplay(entry.path().filename().string()))
            own.push_back(entry.path());
    }
    // Names sort by time; within a second by the number after it.
    std::sort(own.begin(), own.end(), [](const auto& a, const auto& b) {
        const auto key = [](const std::filesystem::path& p) {
            const std::string name = p.stem().string();
            // The fixed part of the name has 22 characters with its last dash at index 15, so a
            // search from 16 finds only the dash of a suffix. No suffix counts as 1, and comparing
            // numbers puts -10 after -2, which text order would not.
            const std::size_t dash = name.find('-', 16);
            const int n = dash == std::string::npos ? 1 : std::stoi(name.substr(dash + 1));
            return std::make_pair(name.substr(0, 22), n);
        };
        return key(a) < key(b);
    });
    while (own.size() > static_cast<std::size_t>(kBattlesKept)) {
        std::filesystem::remove(own.front(), ec);
        own.erase(own.begin());
    }
    return target;
}

}  // namespace lk
