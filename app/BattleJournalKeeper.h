#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BattleRunner.h"
#include "app/ScriptCommandFrames.h"
#include "journal/JournalHeader.h"
#include "platform/input/InputFrame.h"
#include "platform/input/InputSource.h"
#include "platform/math/Random.h"

namespace lk {

class JournalPlayback;
class JournalRecorder;
struct Journal;

// The journal of the battles the game itself plays (in the window, or a script's run): while a
// battle runs, DATA/battle.journal holds it; when the battle ends (its results, a restart,
// leaving the scene) it gets its closing line and moves to DATA/replays/, where the newest
// kBattlesKept of the program's own replay files stay. The journal begins with the frame that
// loads the battle scene, its header taken as that frame began, so that a replay loading the
// scene in a fresh engine runs the same frames.
// When the menu loads and DATA/battle.journal holds a battle that did not end (the program was
// killed, or closed mid-battle), the menu offers it back (BattleResumeOffer): "yes" replays it
// without drawing, as fast as it goes, and hands it over paused with the pause menu open, the
// journal going on in the same file; "no" closes it as abandoned into the replays. A journal
// of another program version or other content, or one that cannot be read, is moved aside
// (battle.journal.refused-<UTC time>) with a log line saying why.
// The front end brackets every frame with BeforeFrame and AfterFrame and hands it the input.
class BattleJournalKeeper {
  public:
    static constexpr const char* kFileName = "battle.journal";
    static constexpr const char* kReplaysFolder = "replays";
    static constexpr int kBattlesKept = 20;

    BattleJournalKeeper(const BattleSceneContent& content, std::filesystem::path dataDir);
    ~BattleJournalKeeper();
    BattleJournalKeeper(const BattleJournalKeeper&) = delete;
    BattleJournalKeeper& operator=(const BattleJournalKeeper&) = delete;

    // Watches the scene loads from now on (call it on the run's fresh statics).
    void Attach();
    std::unique_ptr<InputSource> Wrap(std::unique_ptr<InputSource> inner);
    float BeforeFrame(float deltaTime);
    void AfterFrame();

    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::filesystem::path file() const { return dataDir_ / kFileName; }
    bool recording() const { return recorder_ != nullptr; }

    // Moves `journal` into the replays folder (named by the time it is moved) and lets go of
    // the oldest of the program's replay files beyond the kept number; the new path, or
    // nothing (and a log line) when it could not be moved.
    static std::optional<std::filesystem::path> Archive(const std::filesystem::path& journal,
                                                        const std::filesystem::path& dataDir);

    // A script's frames with the keeper around each.
    class ScriptFrames : public ScriptCommandFrames {
      public:
        ScriptFrames(ScriptCommandFrames& inner, BattleJournalKeeper& keeper)
            : inner_(inner), keeper_(keeper) {}
        bool Advance(Engine& engine) override;
        bool Screenshot(const std::string& file, std::string& error) override {
            return inner_.Screenshot(file, error);
        }

      private:
        ScriptCommandFrames& inner_;
        BattleJournalKeeper& keeper_;
    };

  private:
    class Source;

    void Start();
    void Close(const std::string& how);
    void Polled(const InputFrame& frame);
    // At the menu's load: what battle.journal holds decides the offer.
    void Offer();
    void Answer(bool resume);
    void Resume();
    void MoveAside(const std::string& why);

    BattleRunner runner_;
    std::string contentHash_;
    std::filesystem::path dataDir_;
    std::unique_ptr<JournalRecorder> recorder_;
    std::optional<BattleRunner::Report> report_;  // once the results began
    BattleRunner::Request request_;
    std::vector<BattleRunner::Wave> waves_;
    // The frame under way, as it began.
    float deltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    Random::State random_{};
    JournalHeader::Clock clock_;
    InputFrame polled_;
    // The battle's journal began at.
    double startTime_ = 0.0;
    int frames_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The unfinished battle offered, and its replay while it runs.
    std::shared_ptr<const Journal> offered_;
    bool resumeAsked_ = false;
    bool resuming_ = false;
    std::shared_ptr<JournalPlayback> playback_;
    std::unique_ptr<InputSource> replaySource_;
};

}  // namespace lk
