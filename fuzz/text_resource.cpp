// A text resource ({"GameLanguages":[{"Key":…,"Content":…}]}) as the localisation service reads
// it: any text fills the table with what it can and never stops the program.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/log/Debug.h"
#include "services/LanguageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using lk::LanguageManager;
    static const bool quiet = (lk::Debug::SetEchoToStderr(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LanguageManager::ResetStatics();
    const int added = LanguageManager::LoadTableFromText(text, "textZh");
    // Each added key is there, and only what was added.
    if (added < 0 || static_cast<std::size_t>(added) != LanguageManager::LangDatalang.size()) {
        __builtin_trap();
    }
    for (const auto& [key, content] : LanguageManager::LangDatalang) {
        if (LanguageManager::TextOr(key, {}) != content) __builtin_trap();
    }
    // A second load of the same text repeats every key: nothing is added, the first text stays.
    if (LanguageManager::LoadTableFromText(text, "textZh") != 0) __builtin_trap();
    lk::Debug::ClearRecent();
    return 0;
}
