#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lk {

// Whole-file reads and writes that a crash, a full disk or a failed call cannot turn into a lost
// file: a new version is written next to the old one and renamed over it only once it is on the
// disk, and the old one is kept as a backup. POSIX only (fsync, rename, link).
class SafeFile {
  public:
    enum class State {
        Missing,      // nothing of that name
        Readable,     // a regular file, read whole (it may be empty)
        NotOpenable,  // something is there, but this user cannot read it as a file
    };
    struct Contents {
        State state = State::Missing;
        std::vector<std::uint8_t> bytes;
        // Why it is not readable: "no permission to read it", "it is a folder" …
        std::string reason;
    };

    // Reads `file` whole. Something that exists but cannot be read — a folder, a symbolic link
    // to nothing, a file without read permission, a device — is NotOpenable with the reason, and
    // is never opened in a way that could block (a FIFO is refused before it is opened).
    static Contents Read(const std::filesystem::path& file);

    // Makes `bytes` the content of `target`, keeping the current target as `backup`:
    //   1. writes target + ".tmp" in the same folder, flushes and fsyncs it;
    //   2. gives the current target (if any) a second name, backup + ".new" (a hard link, so
    //      that there is never a moment without a target; where the file system has no hard
    //      links, a rename);
    //   3. renames the new file over target, then backup + ".new" over backup, and fsyncs the
    //      folder.
    // A failure in steps 1 to 3 is reported in error and leaves target and backup as they were;
    // the scratch files are removed. A crash leaves at worst a scratch file beside them (without
    // hard links: a crash between the two renames leaves the old target as backup + ".new").
    static bool Replace(const std::filesystem::path& target, const std::filesystem::path& backup,
                        std::span<const std::uint8_t> bytes, std::string& error);

    // Renames `file` to `wanted`, or to wanted + "-1", "-2" … when that name is taken: an
    // existing file is never replaced. Returns the name it now has.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                          const std::filesystem::path& wanted,
                                                          std::string& error);

    // Deletes a file (never a folder). True when nothing of that name is left; a name that was
    // not there is fine.
    static bool Remove(const std::filesystem::path& file, std::string& error);

    // The scratch names Replace uses beside target and backup.
    static std::filesystem::path TemporaryFor(const std::filesystem::path& target);
    static std::filesystem::path NewBackupFor(const std::filesystem::path& backup);

    // Test seam: failures Replace meets as if the disk or the system had made them.
    struct Faults {
        // The write of the temporary file stops with "no space left" after this many bytes.
        std::optional<std::size_t> writeFailsAfter;
        // Renaming the temporary file over the target fails.
        bool renameFails = false;
    };
    // Holds the faults for its scope.
    class InjectedFaults {
      public:
        explicit InjectedFaults(const Faults& faults);
        ~InjectedFaults();
        InjectedFaults(const InjectedFaults&) = delete;
        InjectedFaults& operator=(const InjectedFaults&) = delete;
    };

  private:
    static Faults& ActiveFaults();
};

}  // namespace lk
