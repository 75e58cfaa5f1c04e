/*
 * Loads, saves and resets the profile file and its backup. Examine reads and classifies one file;
 * Loader tries the main file, then the backup, and either mends and logs what it finds or only
 * looks. What a load finds outlives it in static state: lastLoad holds the report, and
 * saveRefusal_ makes SaveInfo refuse until a later load, a full reset or ResetStatics lifts it. A
 * load should therefore come before the first save, because SaveInfo by itself does not examine
 * the existing file.
 */
#include "data/SaveSystem.h"

#include <ctime>
#include <utility>

#include "data/PlayerDataCodec.h"
#include "data/TextIds.h"
#include "platform/log/Debug.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SafeFile.h"
#include "platform/time/Clock.h"

namespace lk {

namespace {

using FileCheck = SaveSystem::FileCheck;
using State = FileCheck::State;
using LoadReport = SaveSystem::LoadReport;

// Appends to the file name itself: player.save with .bak gives player.save.bak.
std::filesystem::path WithSuffix(std::filesystem::path file, std::string_view suffix) {
    file += std::string(suffix);
    return file;
}

struct Examined {
    FileCheck check;
    std::optional<PlayerData> data;
    std::vector<std::string> notes;
};

// Classifies one file without changing it; `data` is set only when the state is Good.
Examined Examine(const std::filesystem::path& file) {
    Examined out;
    out.check.file = file;
    SafeFile::Contents contents = SafeFile::Read(file);
    switch (contents.state) {
        case SafeFile::State::Missing:
            out.check.state = State::Missing;
            return out;
        case SafeFile::State::NotOpenable:
            out.check.state = State::NotOpenable;
            out.check.reason = std::move(contents.reason);
            return out;
        case SafeFile::State::Readable:
            break;
    }
    if (contents.bytes.empty()) {
        // Kept apart from Damaged, so a zero-length file is neither moved aside nor counted as
        // damage.
        out.check.state = State::Empty;
        return out;
    }
    PlayerDataCodec::Decoded decoded = PlayerDataCodec::Decode(contents.bytes);
    if (!decoded.data) {
        out.check.state = State::Damaged;
        out.check.reason = std::move(decoded.error);
        return out;
    }
    out.check.state = State::Good;
    out.data = std::move(decoded.data);
    out.notes = std::move(decoded.notes);
    return out;
}

void Take(LoadReport& report, Examined& from, LoadReport::Source source) {
    report.data = std::move(from.data);
    report.notes = std::move(from.notes);
    report.source = source;
}

// One load, shared by the game's load (which logs and mends) and the tools' look (which does
// neither): the same files are chosen either way.
class Loader {
  public:
    Loader(std::filesystem::path mainFile, bool mend)
        : mainFile_(std::move(mainFile)), mend_(mend) {}

    // Meant for one call per Loader, since report_ is moved out on return.
    LoadReport Run() {
        Examined main = Examine(mainFile_);
        report_.main = main.check;
        if (main.check.state == State::Good) {
            Take(report_, main, LoadReport::Source::Main);
            LogNotes();
            return std::move(report_);
        }
        // Done before the backup is read. A damaged main file left in place would become the
        // backup on the next save and push out the good copy; once it is moved aside, or saving is
        // refused, that cannot happen.
        Mend(main.check);
        // An intact file that cannot be opened may be newer than the backup: going on from the
        // backup would have the next save rotate it away.
        if (main.check.state == State::NotOpenable) return std::move(report_);

        Examined backup = Examine(WithSuffix(mainFile_, SaveSystem::kBackupSuffix));
        report_.backup = backup.check;
        if (backup.check.state == State::Good) {
            Take(report_, backup, LoadReport::Source::Backup);
            if (mend_) {
                Debug::LogWarning("save file: loaded the backup " + backup.check.file.string() +
                                  " because " + mainFile_.string() + " " + Why(report_.main.state));
            }
            LogNotes();
        } else {
            // A damaged or unopenable backup is treated like the main file, so it can stop saving
            // even when the main file is merely missing.
            Mend(backup.check);
        }
        return std::move(report_);
    }

    // Why saving must wait for another run; empty when it may go ahead.
    const std::string& refusal() const { return refusal_; }

  private:
    static std::string Why(State state) {
        switch (state) {
            case State::Missing:
                return "is missing";
            case State::Empty:
                return "is empty";
            case State::Damaged:
                return "was damaged";
            default:
                return "could not be used";
        }
    }

    void Mend(FileCheck& check) {
        if (!mend_) return;
        switch (check.state) {
            case State::Missing:
                // A missing main file is what a first start finds, so it is no error; a missing
                // backup goes unlogged.
                if (check.file == mainFile_)
                    Debug::Log("Save Path not found in " + mainFile_.string());
                break;
            case State::NotOpenable:
                Debug::LogError("save file: cannot open " + check.file.string() + ": " +
                                check.reason + "; it is left as it is, and this run saves nothing");
                refusal_ = check.file.string() + " could not be opened (" + check.reason +
                           ") and is not written over";
                break;
            case State::Damaged:
                MoveAside(check);
                break;
            default:
                break;
        }
    }

    void MoveAside(const FileCheck& check) {
        std::string error;
        const auto kept = SafeFile::MoveAside(
            check.file, SaveSystem::CorruptPathFor(check.file, Clock::Current().NowUtcSeconds()),
            error);
        if (kept) {
            Debug::LogError("save file: " + check.file.string() + " is damaged (" + check.reason +
                            "); kept aside as " + kept->string());
            report_.keptAside.push_back(*kept);
            return;
        }
        Debug::LogError("save file: " + check.file.string() + " is damaged (" + check.reason +
                        ") and could not be kept aside: " + error);
        // The damaged copy is still in place, so saving is refused rather than writing over it.
        refusal_ = check.file.string() + " is damaged and could not be kept aside";
    }

    void LogNotes() const {
        if (!mend_) return;
        // Needs Take to have run first, since the name depends on report_.source.
        const std::string file = report_.SourceName();
        for (const std::string& note : report_.notes)
            Debug::LogWarning(file + ": " + note);
    }

    const std::filesystem::path mainFile_;
    const bool mend_;
    LoadReport report_;
    std::string refusal_;
};

}  // namespace

SaveSystem::LoadReport SaveSystem::lastLoad;

bool SaveSystem::LoadReport::FoundDamage() const {
    // The states are taken before any file is moved, so a damaged file still counts after being
    // kept aside.
    return main.state == State::Damaged || backup.state == State::Damaged;
}

std::optional<std::string_view> SaveSystem::LoadReport::PopupTextId() const {
    if (!FoundDamage()) return std::nullopt;
    return data ? TextIds::kSaveDamagedBackupLoaded : TextIds::kSaveDamagedNewProfile;
}

std::string SaveSystem::LoadReport::SourceName() const {
    switch (source) {
        case Source::Main:
            return main.file.filename().string();
        case Source::Backup:
            return backup.file.filename().string();
        case Source::None:
            break;
    }
    return {};
}

void SaveSystem::UseFolder(const std::filesystem::path& folder) {
    path = folder / kFileName;
}

bool SaveSystem::EnsurePath() {
    // A path set earlier wins. When the folder cannot be resolved, path stays empty and the next
    // operation tries again.
    if (!path.empty()) return true;
    std::string error;
    const auto folder = DataFolder::Resolve(std::nullopt, error);
    if (!folder) {
        Debug::LogError("save file: " + error);
        return false;
    }
    UseFolder(*folder);
    return true;
}

std::filesystem::path SaveSystem::BackupPath() {
    return WithSuffix(path, kBackupSuffix);
}

std::filesystem::path SaveSystem::CorruptPathFor(const std::filesystem::path& file,
                                                 std::int64_t utcSeconds) {
    // The stamp is in UTC and sorts by time: for player.save and 0 seconds the result is
    // player.save.corrupt-19700101T000000Z.
    const std::time_t when = static_cast<std::time_t>(utcSeconds);
    std::tm utc{};
    gmtime_r(&when, &utc);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return WithSuffix(file, std::string(kCorruptSuffix) + stamp);
}

bool SaveSystem::SaveInfo(const PlayerData& data) {
    if (!EnsurePath()) return false;
    if (!saveRefusal_.empty()) {
        Debug::LogError("save file: not saved: " + saveRefusal_);
        return false;
    }
    std::string error;
    if (!SafeFile::Replace(path, BackupPath(), PlayerDataCodec::Encode(data), error)) {
        Debug::LogError("save file: not saved: " + error + "; the previous profile stays");
        return false;
    }
    // Reached only after the file was replaced, so listeners never hear of a failed save.
    onWritten.Notify(path);
    return true;
}

std::optional<PlayerData> SaveSystem::LoadInfo() {
    // Cleared first so that a load without a folder does not leave the previous report standing.
    lastLoad = {};
    if (!EnsurePath()) return std::nullopt;
    Loader loader(path, true);
    lastLoad = loader.Run();
    // Assigned even when empty, so a load that finds nothing to protect lifts an earlier refusal.
    saveRefusal_ = loader.refusal();
    return lastLoad.data;
}

void SaveSystem::ResetInfo() {
    if (!EnsurePath()) return;
    // One failed removal does not stop the others, but it keeps any refusal in force.
    bool removed = true;
    for (const auto& file :
         {path, BackupPath(), SafeFile::TemporaryFor(path), SafeFile::NewBackupFor(BackupPath())}) {
        std::string error;
        if (!SafeFile::Remove(file, error)) {
            Debug::LogError("save file: reset: " + error);
            removed = false;
        }
    }
    // What this run refused to write over is gone.
    if (removed) saveRefusal_.clear();
}

// Works on its own Loader and leaves path, lastLoad and saveRefusal_ untouched, so a tool's look
// does not affect saving.
SaveSystem::LoadReport SaveSystem::Inspect(const std::filesystem::path& folder) {
    return Loader(folder / kFileName, false).Run();
}

void SaveSystem::ResetStatics() {
    // With path empty, the next operation resolves the folder again. Listeners on onWritten stay
    // registered.
    path.clear();
    lastLoad = {};
    saveRefusal_.clear();
}

}  // namespace lk
