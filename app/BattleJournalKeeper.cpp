#include "app/BattleJournalKeeper.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <regex>

#include "app/BattleReportFormat.h"
#include "journal/ContentHash.h"
#include "journal/JournalHeader.h"
#include "journal/JournalRecorder.h"
#include "journal/JournalWriter.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "scenes/BattleScene.h"

namespace lk {

namespace {

// The program's own replay files: battle-YYYYMMDD-HHMMSS.journal, with -N when the second
// already had one. Anything else in the folder is the player's and stays.
bool OwnReplay(const std::string& name) {
    static const std::regex pattern(R"(battle-\d{8}-\d{6}(-\d+)?\.journal)");
    return std::regex_match(name, pattern);
}

std::string Stamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

class BattleJournalKeeper::Source : public InputSource {
  public:
    Source(std::unique_ptr<InputSource> inner, BattleJournalKeeper& keeper,
           std::weak_ptr<bool> alive)
        : inner_(std::move(inner)), keeper_(keeper), alive_(std::move(alive)) {}
    void Poll(InputFrame& frame) override {
        if (inner_) inner_->Poll(frame);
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
    SceneManager::onSceneLoaded.Add([this, alive](int index, std::string_view) {
        if (alive.expired()) return;
        if (recorder_) Close(index == BattleScene::kBuildIndex ? "restarted" : "left");
        if (index == BattleScene::kBuildIndex) Start();
    });
}

std::unique_ptr<InputSource> BattleJournalKeeper::Wrap(std::unique_ptr<InputSource> inner) {
    return std::make_unique<Source>(std::move(inner), *this, alive_);
}

float BattleJournalKeeper::BeforeFrame(float deltaTime) {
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
    recorder_->BeginFrame(deltaTime_, timeScale_, polled_);
    report_.reset();
    waves_.clear();
    startTime_ = clock_.time;
    frames_ = 0;
}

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
