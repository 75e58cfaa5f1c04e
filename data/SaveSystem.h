#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/PlayerData.h"
#include "platform/core/Listeners.h"

namespace lk {

// The profile's file, player.save in the data folder, with its backup player.save.bak.
//
// Saving never leaves the player without a loadable profile: the new file is written beside the
// old one, flushed, and only then renamed over it; the old one becomes the backup.
//
// Loading takes player.save, else the backup. A file that is there but is no PlayerData (broken
// bytes, wrong shape) is damage: it is moved aside as player.save.corrupt-<UTC time> (never
// deleted, never overwritten) and the backup is tried. A file this user cannot open (no read
// permission, a folder, a symbolic link to nothing) is not damage: it is left alone, the run goes
// on without a record, and saving stays refused for the run so that nothing is written over it.
class SaveSystem {
  public:
    static constexpr std::string_view kFileName = "player.save";
    static constexpr std::string_view kBackupSuffix = ".bak";
    static constexpr std::string_view kCorruptSuffix = ".corrupt-";

    // Full path of player.save. Empty until UseFolder or the first operation, which takes the
    // data folder the platform resolves by default.
    static inline std::filesystem::path path;

    // How one of the two files looked to a load.
    struct FileCheck {
        enum class State {
            NotChecked,  // the load did not need it
            Missing,
            Empty,
            NotOpenable,  // left alone; `reason` says why
            Damaged,      // no PlayerData; `reason` says why
            Good,
        };
        std::filesystem::path file;
        State state = State::NotChecked;
        std::string reason;
    };

    // What a load found. LoadInfo keeps its report in lastLoad: the menu reads it to tell the
    // player that a damaged file was kept aside (PopupTextId).
    struct LoadReport {
        enum class Source { None, Main, Backup };
        std::optional<PlayerData> data;
        Source source = Source::None;
        FileCheck main;
        FileCheck backup;
        // The damaged files this load moved aside, by their new names (LoadInfo only).
        std::vector<std::filesystem::path> keptAside;
        // Members that did not read as written, from the file the record came from.
        std::vector<std::string> notes;

        // A file was damaged (whether or not it was moved aside).
        bool FoundDamage() const;
        // The text id of the popup for the player: damage found and the backup loaded, or damage
        // found and no good copy left. Nothing when there was no damage.
        std::optional<std::string_view> PopupTextId() const;
        // "player.save", "player.save.bak" or "" (no record).
        std::string SourceName() const;
    };

    static LoadReport lastLoad;

    // Each time the profile file has been written: its path.
    static inline Listeners<const std::filesystem::path&> onWritten;

    // Where the program keeps its data (the folder --data-dir or the platform chose).
    static void UseFolder(const std::filesystem::path& folder);

    // Writes the record; false, with the reason logged, when the file could not be replaced
    // safely. The previous file (or its backup) then still loads.
    static bool SaveInfo(const PlayerData& data);
    // The stored record, or nothing; see lastLoad for what was found on the way.
    static std::optional<PlayerData> LoadInfo();
    // Deletes player.save and its backup (and the scratch files a crashed save may have left).
    // The damaged copies kept aside stay.
    static void ResetInfo();

    // Reads player.save, else the backup, in `folder` and reports; moves, writes and deletes
    // nothing and logs nothing. For tools.
    static LoadReport Inspect(const std::filesystem::path& folder);

    // The file names beside `path`.
    static std::filesystem::path BackupPath();
    static std::filesystem::path CorruptPathFor(const std::filesystem::path& file,
                                                std::int64_t utcSeconds);

    // Back to program start: no folder chosen, no load made, saving allowed.
    static void ResetStatics();

  private:
    static bool EnsurePath();
    // Set when this run found a file it must not write over; SaveInfo refuses while it is set.
    static inline std::string saveRefusal_;
};

}  // namespace lk
