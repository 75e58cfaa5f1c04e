// A screenshot path that cannot be written is refused before the window opens and the wait
// runs, and the check leaves the disk as it found it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/GameWindow.h"
#include "app/PlayCommand.h"
#include "support/TempDir.h"

namespace lk {
namespace {

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScreenshotPath, WritablePlacesPassAndLeaveTheDiskAsItWas) {
    const test::TempDir dir;
    const auto fresh = dir.path() / "shot.png";
    const auto kept = dir.path() / "old.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // check runs.
    std::ofstream(kept, std::ios::binary) << "an older picture";
    const struct {
        std::filesystem::path file;
        bool writable;
        // A part of the expected message. An empty string is found in any text, so the writable
        // rows do not test what error holds.
        const char* says;
    } cases[] = {
        {fresh, true, ""},
        {kept, true, ""},
        {dir.path() / "no such folder" / "shot.png", false, "no such folder"},
        {dir.path(), false, "is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::string error;
        EXPECT_EQ(GameWindow::CanWriteScreenshot(c.file.string(), error), c.writable);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "the check left a file behind";
    // Catches a check that opens an existing picture for writing and truncates it.
    EXPECT_EQ(Contents(kept), "an older picture");
}

TEST(ScreenshotPath, PlayRefusesABadPathAtOnceNotAfterTheWait) {
    const test::TempDir dir;
    // The folder "missing" is never created, so the file cannot be opened there.
    const std::string file = (dir.path() / "missing" / "shot.png").string();
    testing::internal::CaptureStderr();
    // A steady clock, so a change of the system time cannot distort the measurement.
    const auto start = std::chrono::steady_clock::now();
    const int status = RunPlayCommand({"--card", "0", "--difficulty", "0", "--level", "1-1",
                                       "--screenshot", file, "--after", "600"});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Ends the capture before the checks, so their own failure messages are not swallowed.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find(file), std::string::npos) << err;
    // Far below the 600 s asked for with --after, yet loose enough for a slow machine.
    EXPECT_LT(seconds, 30.0);
}

}  // namespace
}  // namespace lk
