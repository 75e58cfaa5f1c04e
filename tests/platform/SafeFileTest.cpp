// Whole-file reads that never block or follow into something that is not a file, and names
// that are never taken twice.
#include "platform/storage/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>

#include "support/TempDir.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// Reads the raw bytes back independently of SafeFile. A file that cannot be opened yields no bytes
// instead of an error, so existence has to be checked separately.
std::string Content(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each row creates something under the name f and states how Read must classify it. Links are
// judged by what they lead to: one to a real file is readable, while a dangling one is NotOpenable
// and not Missing, since the name itself exists.
TEST(SafeFile, ReadTellsAFileFromWhatCannotBeOpened) {
    const struct {
        const char* what;
        std::function<void(const fs::path&, const fs::path&)> make;  // (name, folder)
        SafeFile::State state;
        std::string bytes;
        // Looked up as a part of the reported reason, so a row gives just the telling words and
        // not the full message.
        const char* reason;
    } cases[] = {
        {"nothing", [](const fs::path&, const fs::path&) {}, SafeFile::State::Missing, "", ""},
        {"a file",
         [](const fs::path& p, const fs::path&) { std::ofstream(p, std::ios::binary) << "ab"; },
         SafeFile::State::Readable, "ab", ""},
        {"an empty file", [](const fs::path& p, const fs::path&) { std::ofstream{p}; },
         SafeFile::State::Readable, "", ""},
        {"a link to a file",
         [](const fs::path& p, const fs::path& dir) {
             // The link target is relative and resolves against the link's own folder, so the real
             // file has to be created beside it.
             std::ofstream(dir / "real") << "xyz";
             fs::create_symlink("real", p);
         },
         SafeFile::State::Readable, "xyz", ""},
        {"a folder", [](const fs::path& p, const fs::path&) { fs::create_directory(p); },
         SafeFile::State::NotOpenable, "", "folder"},
        {"a link to nothing",
         [](const fs::path& p, const fs::path&) { fs::create_symlink("gone", p); },
         SafeFile::State::NotOpenable, "", "gone"},
        // Opening a FIFO for reading would wait for a writer forever.
        {"a FIFO", [](const fs::path& p, const fs::path&) { ::mkfifo(p.c_str(), 0600); },
         SafeFile::State::NotOpenable, "", "not a regular file"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each row, because they all use the name f and would otherwise
        // collide.
        test::TempDir dir;
        c.make(dir / "f", dir.path());
        const auto read = SafeFile::Read(dir / "f");
        EXPECT_EQ(read.state, c.state) << c.what;
        EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), c.bytes) << c.what;
        EXPECT_NE(read.reason.find(c.reason), std::string::npos) << c.what << ": " << read.reason;
    }
}

// With keep and keep-1 taken, the search for a free name goes on to keep-2 for the first file and
// keep-3 for the second. The files already there keep their contents.
TEST(SafeFile, MoveAsideNeverTakesANameThatIsInUse) {
    test::TempDir dir;
    std::ofstream(dir / "keep") << "old";
    std::ofstream(dir / "keep-1") << "older";
    for (const char* content : {"first", "second"}) {
        // Written anew in each round, since the previous move took f away.
        std::ofstream(dir / "f") << content;
        std::string error;
        EXPECT_TRUE(SafeFile::MoveAside(dir / "f", dir / "keep", error)) << error;
    }
    EXPECT_FALSE(fs::exists(dir / "f"));
    EXPECT_EQ(Content(dir / "keep"), "old");
    EXPECT_EQ(Content(dir / "keep-1"), "older");
    EXPECT_EQ(Content(dir / "keep-2"), "first");
    EXPECT_EQ(Content(dir / "keep-3"), "second");
}

TEST(SafeFile, ReplaceKeepsThePreviousFileAndRemoveSparesFolders) {
    test::TempDir dir;
    std::string error;
    const std::uint8_t a[] = {'a'};
    const std::uint8_t b[] = {'b', 'b'};
    // Nothing exists under the target name yet, so there is no previous version and no backup
    // appears.
    ASSERT_TRUE(SafeFile::Replace(dir / "t", dir / "t.old", a, error)) << error;
    EXPECT_FALSE(fs::exists(dir / "t.old"));
    ASSERT_TRUE(SafeFile::Replace(dir / "t", dir / "t.old", b, error)) << error;
    EXPECT_EQ(Content(dir / "t"), "bb");
    EXPECT_EQ(Content(dir / "t.old"), "a");
    // Two names, two files: writing the target again must not change the backup's bytes.
    ASSERT_TRUE(SafeFile::Replace(dir / "t", dir / "t.old", a, error)) << error;
    // The backup holds one generation: the earlier "a" gives way to "bb", the content just
    // replaced.
    EXPECT_EQ(Content(dir / "t.old"), "bb");
    // Just the target and its backup remain, so no temporary file is left behind by the three
    // writes.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);

    fs::create_directory(dir / "d");
    // A folder in the target's place is refused by both calls and has to survive them.
    EXPECT_FALSE(SafeFile::Replace(dir / "d", dir / "d.old", a, error));
    EXPECT_FALSE(SafeFile::Remove(dir / "d", error));
    EXPECT_TRUE(fs::is_directory(dir / "d"));
    EXPECT_TRUE(SafeFile::Remove(dir / "t", error)) << error;
    // Removing a name that is already gone counts as success, so callers need not check for it
    // first.
    EXPECT_TRUE(SafeFile::Remove(dir / "t", error)) << error;
    EXPECT_FALSE(fs::exists(dir / "t"));
}

}  // namespace
}  // namespace lk
