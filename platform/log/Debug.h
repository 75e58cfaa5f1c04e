#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Listeners.h"

namespace lk {

// The platform log: every line goes to stderr and into a ring buffer that tests can read.
class Debug {
  public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    // The most recent lines, oldest first (at most kCapacity).
    static std::vector<Line> Recent();
    // True when a recent line contains the fragment.
    static bool RecentContains(std::string_view fragment);
    static void ClearRecent();
    // Headless runs and tests may keep stderr quiet; the ring buffer still fills.
    static void SetEchoToStderr(bool echo);

    static constexpr std::size_t kCapacity = 512;

    // Every line as it is written, whatever the echo.
    static inline Listeners<Level, std::string_view> onLine;

  private:
    static void Write(Level level, std::string_view text);
};

}  // namespace lk
