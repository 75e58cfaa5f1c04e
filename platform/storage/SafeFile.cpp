/*
 * Reads, replaces, moves and deletes whole files through POSIX calls, reporting failures as text
 * instead of throwing on a failed call. Replace runs WriteTemporary, then KeepCurrent, then the
 * renames; that order matters, because the target's name may only pass to bytes already flushed,
 * and the old backup may only go once the new target stands. KeepCurrent reports through Kept how
 * the old target was saved, which decides how Replace undoes it. The one piece of shared state is
 * the set of test faults, which Replace copies when it starts.
 */
#include "platform/storage/SafeFile.h"

#include "platform/storage/RenameNoReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace lk {

namespace {

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string Failed(std::string_view what, const std::filesystem::path& file, int error) {
    return std::string(what) + " " + file.string() + ": " + Reason(error);
}

// Closes on every path out; a close error after fsync is still reported by Close().
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor number twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int Close() {
        const int result = ::close(fd_);
        // Forgotten even when close fails: Linux has released the number by then, and closing it
        // again in the destructor could hit a file opened since.
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// A bare name such as "save.dat" has an empty parent, which open would refuse, so it becomes ".".
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    const auto parent = file.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// A rename or a new name only survives a power cut once the folder itself is on the disk.
bool SyncFolder(const std::filesystem::path& file, std::string& error) {
    const auto folder = FolderOf(file);
    // fsync needs a descriptor, and a folder can only be opened for reading.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) {
        error = Failed("cannot open folder", folder, errno);
        return false;
    }
    if (::fsync(dir.get()) != 0) {
        error = Failed("cannot flush folder", folder, errno);
        return false;
    }
    return true;
}

// The move or delete has happened either way; a folder that cannot be flushed only makes it
// less certain to outlive a power cut, which is no reason to report it as not done.
void SyncFolderIfItCan(const std::filesystem::path& file) {
    std::string ignored;
    SyncFolder(file, ignored);
}

bool Exists(const std::filesystem::path& file) {
    struct stat st {};
    // lstat looks at the name itself, so a symbolic link to nothing still exists and can be
    // deleted.
    return ::lstat(file.c_str(), &st) == 0;
}

// A hard link cannot be made here, but a rename may still work.
bool NoHardLinks(int error) {
    return error == EPERM || error == EXDEV || error == ENOTSUP || error == EOPNOTSUPP ||
           error == EMLINK || error == ENOSYS;
}

}  // namespace

SafeFile::Faults& SafeFile::ActiveFaults() {
    static Faults faults;
    return faults;
}

// The faults are process-wide and the destructor clears them instead of restoring earlier ones, so
// an inner scope would also end the outer one's faults.
SafeFile::InjectedFaults::InjectedFaults(const Faults& faults) {
    ActiveFaults() = faults;
}

SafeFile::InjectedFaults::~InjectedFaults() {
    ActiveFaults() = {};
}

std::filesystem::path SafeFile::TemporaryFor(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    // += appends to the name, where /= would add a path component: "a/save.dat" becomes
    // "a/save.dat.tmp". Staying in the same folder keeps the later rename within one file system.
    temporary += ".tmp";
    return temporary;
}

std::filesystem::path SafeFile::NewBackupFor(const std::filesystem::path& backup) {
    std::filesystem::path next = backup;
    next += ".new";
    return next;
}

SafeFile::Contents SafeFile::Read(const std::filesystem::path& file) {
    Contents out;
    struct stat st {};
    // lstat comes first so that a dangling link is not taken for a missing file. ENOTDIR means
    // that a parent in the path is no folder, so nothing of this name can exist.
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return out;
        out.state = State::NotOpenable;
        out.reason = Reason(errno);
        return out;
    }
    // Assumed from here on; only reaching the end of the file changes it to Readable, so each
    // early return needs to set just the reason.
    out.state = State::NotOpenable;
    // For a link, stat overwrites st, so the type checks below judge what the link points to.
    if (S_ISLNK(st.st_mode) && ::stat(file.c_str(), &st) != 0) {
        // Saved because read_symlink makes system calls that may change errno.
        const int linkError = errno;
        std::error_code ec;
        const auto target = std::filesystem::read_symlink(file, ec);
        out.reason = linkError == ENOENT
                         ? "it is a symbolic link to " + target.string() + ", which does not exist"
                         : "it is a symbolic link that cannot be followed: " + Reason(linkError);
        return out;
    }
    if (S_ISDIR(st.st_mode)) {
        out.reason = "it is a folder";
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.reason = "it is not a regular file";
        return out;
    }
    // O_NONBLOCK keeps the open from hanging if a FIFO has taken the name since the check; it does
    // not change reads of a regular file.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) {
        out.reason = errno == EACCES ? "no permission to read it" : Reason(errno);
        return out;
    }
    // The name may have been replaced between the look and the open.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        out.reason = "it is not a regular file";
        return out;
    }
    // The size is only a hint for the allocation. The loop reads until read returns 0, so a file
    // that grows or shrinks meanwhile still fits.
    out.bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // A half-read file must not reach the caller as content.
            out.bytes.clear();
            out.reason = "reading it failed: " + Reason(errno);
            return out;
        }
        out.bytes.insert(out.bytes.end(), buffer, buffer + n);
    }
    out.state = State::Readable;
    return out;
}

namespace {

// write may take fewer bytes than asked, so the loop goes on from done. With failAfter 10 and 25
// bytes, the first chunk is cut to 10 and the next pass fails with ENOSPC; a limit of 25 or more
// never triggers, as the loop ends first.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes, std::optional<std::size_t> failAfter,
              int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t chunk = bytes.size() - done;
        if (failAfter) {
            if (done >= *failAfter) {
                error = ENOSPC;
                return false;
            }
            chunk = std::min(chunk, *failAfter - done);
        }
        const ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteTemporary(const std::filesystem::path& temporary, std::span<const std::uint8_t> bytes,
                    std::optional<std::size_t> failAfter, std::string& error) {
    // O_TRUNC reuses a temporary left by a crash. The umask narrows the 0666.
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd) {
        error = Failed("cannot create", temporary, errno);
        return false;
    }
    int writeError = 0;
    if (!WriteAll(fd.get(), bytes, failAfter, writeError)) {
        error = Failed("cannot write", temporary, writeError);
        return false;
    }
    // Without this flush, a power cut after the rename could leave the target's name on a file
    // whose data never reached the disk.
    if (::fsync(fd.get()) != 0) {
        error = Failed("cannot flush", temporary, errno);
        return false;
    }
    // Closed explicitly because the destructor has no way to report an error.
    if (fd.Close() != 0) {
        error = Failed("cannot close", temporary, errno);
        return false;
    }
    return true;
}

// How the current target was kept under the new backup's name.
enum class Kept { Nothing, Linked, Renamed };

bool KeepCurrent(const std::filesystem::path& target, const std::filesystem::path& newBackup,
                 Kept& kept, std::string& error) {
    kept = Kept::Nothing;
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        // On a first save there is nothing to keep, and kept stays Nothing.
        if (errno == ENOENT) return true;
        error = Failed("cannot look at", target, errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = target.string() + " is a folder";
        return false;
    }
    // link refuses a name that exists, so a leftover from an earlier run has to go first.
    if (::unlink(newBackup.c_str()) != 0 && errno != ENOENT) {
        error = Failed("cannot replace", newBackup, errno);
        return false;
    }
    if (::link(target.c_str(), newBackup.c_str()) == 0) {
        kept = Kept::Linked;
        return true;
    }
    // The rename is tried only when hard links are unavailable. errno then belongs to whichever
    // call failed last, and that is the one reported.
    if (!NoHardLinks(errno) || ::rename(target.c_str(), newBackup.c_str()) != 0) {
        error = Failed("cannot keep a backup as", newBackup, errno);
        return false;
    }
    kept = Kept::Renamed;
    return true;
}

}  // namespace

bool SafeFile::Replace(const std::filesystem::path& target, const std::filesystem::path& backup,
                       std::span<const std::uint8_t> bytes, std::string& error) {
    const Faults faults = ActiveFaults();
    const auto temporary = TemporaryFor(target);
    const auto newBackup = NewBackupFor(backup);
    if (!WriteTemporary(temporary, bytes, faults.writeFailsAfter, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The old backup is replaced only once the new target is in place, so that a failure up to
    // then leaves every file as it was.
    Kept kept = Kept::Nothing;
    if (!KeepCurrent(target, newBackup, kept, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The error is stored at once because the clean-up calls below can change errno.
    const int renameError =
        faults.renameFails ? EIO : (::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno);
    if (renameError != 0) {
        error = Failed("cannot rename " + temporary.string() + " to", target, renameError);
        // After a rename the target's name is empty and the old file must go back to it. After a
        // link the target never lost its name, so dropping the second name is enough.
        if (kept == Kept::Renamed) {
            ::rename(newBackup.c_str(), target.c_str());
        } else {
            ::unlink(newBackup.c_str());
        }
        ::unlink(temporary.c_str());
        return false;
    }
    // This rename drops the previous backup and gives its name to the old target in one step.
    if (kept != Kept::Nothing && ::rename(newBackup.c_str(), backup.c_str()) != 0) {
        error = Failed("the new file is in place, but the old one stays as " + newBackup.string() +
                           " instead of",
                       backup, errno);
        return false;
    }
    return SyncFolder(target, error);
}

// The name is claimed by the move itself, not looked up beforehand: EEXIST just leads to the next
// one. For "save.bad" the tries run save.bad, save.bad-1 and so on up to save.bad-999.
std::optional<std::filesystem::path> SafeFile::MoveAside(const std::filesystem::path& file,
                                                         const std::filesystem::path& wanted,
                                                         std::string& error) {
    constexpr int kMaxTries = 1000;
    for (int n = 0; n < kMaxTries; ++n) {
        std::filesystem::path name = wanted;
        if (n > 0) name += "-" + std::to_string(n);
        if (RenameNoReplace(file.c_str(), name.c_str()) == 0) {
            SyncFolderIfItCan(name);
            return name;
        }
        if (errno == EEXIST) continue;
        // EINVAL and ENOSYS are how a file system or kernel without the no-replace flag answers;
        // other errors would not be cured by another name.
        if (errno != EINVAL && errno != ENOSYS) {
            error = Failed("cannot move " + file.string() + " to", name, errno);
            return std::nullopt;
        }
        // No "rename but never replace" here: a hard link fails on an existing name as well.
        if (::link(file.c_str(), name.c_str()) != 0) {
            if (errno == EEXIST) continue;
            error = Failed("cannot move " + file.string() + " to", name, errno);
            return std::nullopt;
        }
        // Until this succeeds the file has both names, so a failure here loses nothing and the
        // message gives both.
        if (::unlink(file.c_str()) != 0) {
            error = Failed("kept a copy as " + name.string() + " but cannot remove", file, errno);
            return std::nullopt;
        }
        SyncFolderIfItCan(name);
        return name;
    }
    error = "cannot move " + file.string() + ": " + std::to_string(kMaxTries) +
            " names beside it are taken";
    return std::nullopt;
}

bool SafeFile::Remove(const std::filesystem::path& file, std::string& error) {
    if (!Exists(file)) return true;
    if (::unlink(file.c_str()) != 0) {
        // Linux answers EISDIR when unlink is given a folder.
        error = errno == EISDIR ? file.string() + " is a folder; left as it is"
                                : Failed("cannot delete", file, errno);
        return false;
    }
    SyncFolderIfItCan(file);
    return true;
}

}  // namespace lk
