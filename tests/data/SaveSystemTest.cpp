// The profile's file on the disk: a save that fails half-way, a damaged file, a file this user
// cannot open — none of them may cost the player the last good profile.
#include "data/SaveSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ProfileSamples.h"
#include "data/PlayerDataCodec.h"
#include "data/TextIds.h"
#include "platform/log/Debug.h"
#include "platform/storage/SafeFile.h"
#include "platform/time/Clock.h"
#include "support/TempDir.h"

namespace lk {
namespace {

namespace fs = std::filesystem;
using Source = SaveSystem::LoadReport::Source;
using State = SaveSystem::FileCheck::State;

// The value is in seconds, while the fixed clock is set in milliseconds, hence the factor of 1000
// in SetUp. The name below spells the same moment in UTC, so the two have to be changed together.
constexpr std::int64_t kChristmasMorning = 1798195501;  // 2026-12-25T10:45:01Z
constexpr const char* kCorruptName = "player.save.corrupt-20261225T104501Z";

PlayerData Profile(std::int32_t cash) {
    // Profiles in these tests differ in the cash alone, so the number tells which save a file or a
    // loaded record came from.
    PlayerData p = test::FullProfile();
    p.playerCash = cash;
    return p;
}

std::string Bytes(const PlayerData& p) {
    // Comparing whole files with this string works because encoding the same profile again gives
    // the same bytes.
    const auto bytes = PlayerDataCodec::Encode(p);
    return std::string(bytes.begin(), bytes.end());
}

// The folder, the clock and the debug log are shared by the whole process, so they are redirected
// before each test and put back afterwards. GoogleTest builds a new fixture object for each test,
// so each one also gets its own dir_.
class SaveSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SaveSystem::UseFolder(dir_.path());
        Clock::SetCurrent(std::make_shared<FixedClock>(kChristmasMorning * 1000));
        Debug::SetEchoToStderr(false);
        // Later checks search the recent log lines, and a line left by an earlier test could make
        // them pass or fail wrongly.
        Debug::ClearRecent();
    }
    void TearDown() override {
        // The last load report and the folder in use are static and would outlive this fixture.
        // dir_ itself is destroyed only after TearDown has finished.
        SaveSystem::ResetStatics();
        Clock::Reset();
        Debug::SetEchoToStderr(true);
    }

    // Everything in the folder: a file's bytes, or what else is there.
    std::map<std::string, std::string> Listing() const {
        std::map<std::string, std::string> out;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            const std::string name = entry.path().filename().string();
            // Links are tested first because is_directory follows them: a link to a folder would
            // be listed as a folder, and a link to nothing would be opened as a file and look
            // empty.
            if (entry.is_symlink()) {
                out[name] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
            } else if (entry.is_directory()) {
                out[name] = "<folder>";
            } else {
                std::ifstream in(entry.path(), std::ios::binary);
                out[name] = std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        return out;
    }

    void Write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the next call looks at it. An existing file is replaced.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

    // Damaged copies and broken files of every kind the tests make.
    static std::string Damaged(int kind) {
        // The result depends on the kind alone, so a test can call this again later to check that
        // a kept copy is unchanged.
        const std::string good = Bytes(Profile(1));
        switch (kind) {
            case 0:
                return "player profile\n";  // not CBOR
            case 1:
                return good.substr(0, good.size() / 2);  // cut short
            default:
                // A1 opens a map with one pair; 64 and 68 are the headers of texts of 4 and 8
                // bytes. A hex escape in C++ takes in every hex digit that follows, which works
                // here because neither t nor S is one.
                return "\xa1\x64type\x68Settings";  // CBOR, but not a PlayerData
        }
    }

    test::TempDir dir_;
};

TEST_F(SaveSystemTest, SavesLoadsAndKeepsThePreviousFileAsTheBackup) {
    // A crash once left a written but never renamed file behind: it is not the profile.
    Write("player.save.tmp", Bytes(Profile(99)));

    // The listing that follows has one entry: the old temporary file is gone, and there is no
    // backup because there was no earlier profile to keep.
    ASSERT_TRUE(SaveSystem::SaveInfo(Profile(100)));
    EXPECT_EQ(Listing(),
              (std::map<std::string, std::string>{{"player.save", Bytes(Profile(100))}}));
    ASSERT_TRUE(SaveSystem::SaveInfo(Profile(200)));
    EXPECT_EQ(Listing(),
              (std::map<std::string, std::string>{{"player.save", Bytes(Profile(200))},
                                                  {"player.save.bak", Bytes(Profile(100))}}));

    const auto loaded = SaveSystem::LoadInfo();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, Profile(200));
    EXPECT_EQ(SaveSystem::lastLoad.source, Source::Main);
    EXPECT_EQ(SaveSystem::lastLoad.SourceName(), "player.save");
    EXPECT_FALSE(SaveSystem::lastLoad.PopupTextId());
    EXPECT_EQ(SaveSystem::path, dir_ / "player.save");
}

TEST_F(SaveSystemTest, NoFileOrAnEmptyOneIsANewProfileAndTheBackupStandsIn) {
    // Only a file that is absent logs the path as not found; an empty one does not. Whether a
    // profile is loaded depends on the backup alone.
    const struct {
        const char* what;
        bool emptyMain;
        bool backup;
        bool notFoundLine;  // "Save Path not found in " + path
    } cases[] = {
        {"no file", false, false, true},
        {"empty file", true, false, false},
        {"no file, a good backup", false, true, true},
        {"empty file, a good backup", true, true, false},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        SaveSystem::UseFolder(dir.path());
        Debug::ClearRecent();
        // Opening the stream is what creates the file; nothing is written, so it stays at zero
        // bytes.
        if (c.emptyMain) std::ofstream(dir / "player.save").flush();
        if (c.backup) std::ofstream(dir / "player.save.bak", std::ios::binary) << Bytes(Profile(7));

        const auto loaded = SaveSystem::LoadInfo();
        EXPECT_EQ(loaded.has_value(), c.backup) << c.what;
        if (c.backup && loaded) {
            EXPECT_EQ(*loaded, Profile(7)) << c.what;
            EXPECT_EQ(SaveSystem::lastLoad.source, Source::Backup) << c.what;
            EXPECT_TRUE(Debug::RecentContains("loaded the backup")) << c.what;
        }
        EXPECT_EQ(Debug::RecentContains("Save Path not found in " + (dir / "player.save").string()),
                  c.notFoundLine)
            << c.what;
        // Nothing was damaged: no popup, nothing moved.
        EXPECT_FALSE(SaveSystem::lastLoad.PopupTextId()) << c.what;
        EXPECT_TRUE(SaveSystem::lastLoad.keptAside.empty()) << c.what;
    }
}

TEST_F(SaveSystemTest, AWriteThatFailsHalfWayLeavesTheOldProfileLoadable) {
    // The size belongs to the very profile that is saved under the faults, so half of it stops the
    // write in the middle of the data.
    const std::size_t size = PlayerDataCodec::Encode(Profile(300)).size();
    const struct {
        const char* what;
        // The first value is the number of bytes that can be written before the disk counts as
        // full, with nullopt for no limit; the second refuses the rename.
        SafeFile::Faults faults;
        bool previousFiles;
    } cases[] = {
        {"disk full half-way", {size / 2, false}, true},
        {"disk full at once", {0, false}, true},
        {"rename refused", {std::nullopt, true}, true},
        {"first save, disk full", {size / 2, false}, false},
        {"first save, rename refused", {std::nullopt, true}, false},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        SaveSystem::UseFolder(dir.path());
        if (c.previousFiles) {
            ASSERT_TRUE(SaveSystem::SaveInfo(Profile(100)));
            ASSERT_TRUE(SaveSystem::SaveInfo(Profile(200)));
        }
        // Listing() reads the fixture's dir_, but each case here has a folder of its own, so it
        // needs its own snapshot.
        const auto before = [&] {
            std::map<std::string, std::string> files;
            for (const auto& e : fs::directory_iterator(dir.path())) {
                std::ifstream in(e.path(), std::ios::binary);
                files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
            }
            return files;
        };
        const auto was = before();
        Debug::ClearRecent();
        {
            // The faults apply while this object lives. The inner block ends them before the load
            // and the later save, which has to succeed.
            const SafeFile::InjectedFaults faults(c.faults);
            EXPECT_FALSE(SaveSystem::SaveInfo(Profile(300))) << c.what;
        }
        EXPECT_TRUE(Debug::RecentContains("not saved")) << c.what;
        // This covers more than the profile: the backup must not have been rotated, and no
        // temporary file may be left behind.
        EXPECT_EQ(before(), was) << c.what << ": the folder changed";

        const auto loaded = SaveSystem::LoadInfo();
        if (c.previousFiles) {
            ASSERT_TRUE(loaded) << c.what;
            EXPECT_EQ(*loaded, Profile(200)) << c.what;
        } else {
            EXPECT_FALSE(loaded) << c.what;
        }
        // The next save goes through as if nothing had happened.
        EXPECT_TRUE(SaveSystem::SaveInfo(Profile(400))) << c.what;
        EXPECT_EQ(SaveSystem::LoadInfo(), Profile(400)) << c.what;
    }
}

TEST_F(SaveSystemTest, ADamagedFileIsKeptAsideAndTheBackupLoads) {
    for (int kind = 0; kind < 3; ++kind) {
        test::TempDir dir;
        SaveSystem::UseFolder(dir.path());
        std::ofstream(dir / "player.save", std::ios::binary) << Damaged(kind);
        std::ofstream(dir / "player.save.bak", std::ios::binary) << Bytes(Profile(50));

        const auto loaded = SaveSystem::LoadInfo();
        ASSERT_TRUE(loaded) << kind;
        EXPECT_EQ(*loaded, Profile(50)) << kind;
        const auto& report = SaveSystem::lastLoad;
        EXPECT_EQ(report.source, Source::Backup) << kind;
        EXPECT_EQ(report.main.state, State::Damaged) << kind;
        EXPECT_FALSE(report.main.reason.empty()) << kind;
        // The whole list is compared, so this also shows that the good backup was not moved aside
        // with the damaged file.
        EXPECT_EQ(report.keptAside, std::vector<fs::path>{dir / kCorruptName}) << kind;
        EXPECT_EQ(report.PopupTextId(), TextIds::kSaveDamagedBackupLoaded) << kind;
        EXPECT_TRUE(Debug::RecentContains(kCorruptName)) << kind;

        // The damaged file was moved, not copied. The save further down therefore finds no main
        // file that it could rotate over the good backup.
        EXPECT_FALSE(fs::exists(dir / "player.save")) << kind;
        std::ifstream kept(dir / kCorruptName, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), Damaged(kind)) << kind;

        // Saving goes on, and the damaged copy stays.
        EXPECT_TRUE(SaveSystem::SaveInfo(Profile(60))) << kind;
        EXPECT_EQ(SaveSystem::LoadInfo(), Profile(60)) << kind;
        EXPECT_TRUE(fs::exists(dir / kCorruptName)) << kind;
    }
}

TEST_F(SaveSystemTest, DamageWithNoGoodBackupStartsANewProfileAndKeepsEveryCopy) {
    Write("player.save", Damaged(0));
    Write("player.save.bak", Damaged(1));
    EXPECT_FALSE(SaveSystem::LoadInfo());
    EXPECT_EQ(SaveSystem::lastLoad.PopupTextId(), TextIds::kSaveDamagedNewProfile);
    // Both the main file and the backup were damaged, and each is kept under its own name.
    EXPECT_EQ(SaveSystem::lastLoad.keptAside.size(), 2u);

    // The same damage again within the second: a new name, the first copy untouched.
    Write("player.save", Damaged(2));
    // The clock stands still, so the second copy would get the same name as the first; the suffix
    // -1 keeps them apart. The backup was already moved by the first load, so it adds no second
    // copy.
    EXPECT_FALSE(SaveSystem::LoadInfo());
    EXPECT_EQ(Listing(), (std::map<std::string, std::string>{
                             {kCorruptName, Damaged(0)},
                             {std::string(kCorruptName) + "-1", Damaged(2)},
                             {"player.save.bak.corrupt-20261225T104501Z", Damaged(1)}}));
}

// With a good backup beside it: nothing is touched, the backup is not taken in its place (the
// next save would rotate the file away) and no save is written over it for the rest of the run.
TEST_F(SaveSystemTest, AFolderOrALinkToNothingIsLeftAloneAndNotSavedOver) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
        fs::file_type kind;
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "folder",
         fs::file_type::directory},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink("gone.save", p); },
         "does not exist", fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        SaveSystem::UseFolder(dir.path());
        c.make(dir / "player.save");
        std::ofstream(dir / "player.save.bak", std::ios::binary) << Bytes(Profile(50));
        Debug::ClearRecent();

        EXPECT_FALSE(SaveSystem::LoadInfo()) << c.what;
        // This state is separate from Damaged: nothing is known about the contents, so the entry
        // is not moved aside and no popup is shown.
        EXPECT_EQ(SaveSystem::lastLoad.main.state, State::NotOpenable) << c.what;
        EXPECT_TRUE(Debug::RecentContains(c.reason)) << c.what;
        EXPECT_FALSE(SaveSystem::lastLoad.PopupTextId()) << c.what;
        EXPECT_FALSE(SaveSystem::SaveInfo(Profile(60))) << c.what;

        std::size_t entries = 0;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            ++entries;
            EXPECT_EQ(e.path().string().find(".corrupt-"), std::string::npos) << c.what;
        }
        // Two entries are the one made by the case and the backup, so the refused save left no
        // temporary file either.
        EXPECT_EQ(entries, 2u) << c.what;
        // symlink_status looks at the link itself. fs::status would follow it and report that
        // nothing is there.
        EXPECT_EQ(fs::symlink_status(dir / "player.save").type(), c.kind) << c.what;
        std::ifstream bak(dir / "player.save.bak", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bak), {}), Bytes(Profile(50)))
            << c.what;
    }
}

TEST_F(SaveSystemTest, AFileWithoutReadPermissionIsLeftAloneAndNotSavedOver) {
    // The permission bits do not stop root from reading, so the load would succeed and the test
    // would prove nothing.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, which can read a file without read permission";
    }
    Write("player.save", Bytes(Profile(80)));
    fs::permissions(dir_ / "player.save", fs::perms::none);
    Write("player.save.bak", Bytes(Profile(50)));

    EXPECT_FALSE(SaveSystem::LoadInfo());
    EXPECT_EQ(SaveSystem::lastLoad.main.state, State::NotOpenable);
    EXPECT_TRUE(Debug::RecentContains("permission"));
    // The refusal has to come from SaveSystem itself: on POSIX, replacing a file by a rename needs
    // write permission on the folder, not on the file, so the system would let it happen.
    EXPECT_FALSE(SaveSystem::SaveInfo(Profile(60)));

    // Read permission has to come back before Listing(), which would otherwise fail to open the
    // file and report it as empty.
    fs::permissions(dir_ / "player.save", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Listing(),
              (std::map<std::string, std::string>{{"player.save", Bytes(Profile(80))},
                                                  {"player.save.bak", Bytes(Profile(50))}}));
}

TEST_F(SaveSystemTest, ResetDeletesTheProfileAndItsBackupButKeepsDamagedCopies) {
    ASSERT_TRUE(SaveSystem::SaveInfo(Profile(1)));
    ASSERT_TRUE(SaveSystem::SaveInfo(Profile(2)));
    Write("player.save.tmp", "half");
    Write(kCorruptName, Damaged(0));

    SaveSystem::ResetInfo();
    // The leftover temporary file goes too, so a half-written profile does not survive a reset.
    // The damaged copy is the only thing that stays.
    EXPECT_EQ(Listing(), (std::map<std::string, std::string>{{kCorruptName, Damaged(0)}}));
    EXPECT_FALSE(SaveSystem::LoadInfo());
    SaveSystem::ResetInfo();  // nothing left to delete is fine
    // The log is not cleared between the two calls, so this holds for both of them.
    EXPECT_FALSE(Debug::RecentContains("reset:"));
}

TEST_F(SaveSystemTest, InspectReportsWithoutTouchingAnything) {
    Write("player.save", Damaged(1));
    Write("player.save.bak", Bytes(Profile(50)));
    const auto before = Listing();

    // The result comes back as a value with the data inside. The same two files given to LoadInfo
    // would have the damaged one moved aside.
    const auto report = SaveSystem::Inspect(dir_.path());
    ASSERT_TRUE(report.data);
    EXPECT_EQ(*report.data, Profile(50));
    EXPECT_EQ(report.source, Source::Backup);
    EXPECT_EQ(report.main.state, State::Damaged);
    EXPECT_EQ(report.backup.state, State::Good);
    EXPECT_TRUE(report.keptAside.empty());
    EXPECT_EQ(Listing(), before);
    // SetUp emptied the log and Write adds nothing to it, so this shows that Inspect logs nothing,
    // even about the damage it reports.
    EXPECT_TRUE(Debug::Recent().empty());
}

}  // namespace
}  // namespace lk
