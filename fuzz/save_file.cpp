// The save file: the codec on arbitrary bytes, and the save system reading a folder whose
// player.save and player.save.bak hold them. A record that reads must write back to itself.
// The input: [main length, 2 bytes big-endian][player.save][player.save.bak].
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "data/PlayerDataCodec.h"
#include "data/SaveSystem.h"
#include "platform/log/Debug.h"

namespace {

using namespace lk;

void Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A scratch folder of this process, on a memory file system where there is one; removed when
// the fuzzer exits.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        path = base / ("lanekeep-fuzz-save-" + std::to_string(::getpid()));
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& Folder() {
    static const ScratchFolder folder;
    return folder.path;
}

void CheckRoundTrip(std::span<const std::uint8_t> bytes) {
    const auto decoded = PlayerDataCodec::Decode(bytes);
    if (decoded.data.has_value() == !decoded.error.empty()) __builtin_trap();
    if (!decoded.data) return;
    const auto encoded = PlayerDataCodec::Encode(*decoded.data);
    const auto again = PlayerDataCodec::Decode(encoded);
    // A scalar without a value is left out and noted again; nothing new may be noted.
    if (!again.data || *again.data != *decoded.data || again.notes.size() > decoded.notes.size()) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Debug::SetEchoToStderr(false), true);
    (void)quiet;
    // The first two bytes say how much of the rest is player.save; the remainder is the backup.
    if (size < 2) return 0;
    const std::span<const std::uint8_t> rest(data + 2, size - 2);
    const std::size_t mainSize = std::min<std::size_t>(rest.size(), data[0] << 8 | data[1]);
    CheckRoundTrip(rest.first(mainSize));
    CheckRoundTrip(rest.subspan(mainSize));

    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
    std::filesystem::create_directories(Folder());
    Write(Folder() / "player.save", rest.first(mainSize));
    if (mainSize < rest.size()) Write(Folder() / "player.save.bak", rest.subspan(mainSize));

    // The tools' look moves nothing; the game's load then mends (keeps damage aside).
    const auto inspected = SaveSystem::Inspect(Folder());
    SaveSystem::ResetStatics();
    SaveSystem::UseFolder(Folder());
    const auto loaded = SaveSystem::LoadInfo();
    if (loaded != inspected.data) __builtin_trap();
    // Nothing is ever deleted: damaged files are only renamed.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Folder()))
        ++files;
    if (files < (mainSize < rest.size() ? 2u : 1u)) __builtin_trap();
    SaveSystem::ResetStatics();
    Debug::ClearRecent();
    return 0;
}
