/*
 * Sends the three log calls through one Write, which echoes to stderr if asked, stores a copy in a
 * bounded buffer and then tells the listeners.
 */
#include "platform/log/Debug.h"

#include <cstdio>
#include <deque>

namespace lk {

namespace {
// Built on first use, so the buffer exists even for a call made while other globals are still
// being initialised.
std::deque<Debug::Line>& Ring() {
    static std::deque<Debug::Line> ring;
    return ring;
}
bool g_echo = true;

const char* Prefix(Debug::Level level) {
    switch (level) {
        case Debug::Level::Warning:
            return "warning: ";
        case Debug::Level::Error:
            return "error: ";
        case Debug::Level::Info:
            break;
    }
    return "";
}
}  // namespace

void Debug::Log(std::string_view text) {
    Write(Level::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(Level::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(Level::Error, text);
}

void Debug::Write(Level level, std::string_view text) {
    if (g_echo) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    auto& ring = Ring();
    // Once full, each new line pushes out the oldest.
    if (ring.size() == kCapacity) ring.pop_front();
    ring.push_back({level, std::string(text)});
    // Listeners run last, so one that calls Recent already finds this line there.
    onLine.Notify(level, text);
}

std::vector<Debug::Line> Debug::Recent() {
    return {Ring().begin(), Ring().end()};
}

bool Debug::RecentContains(std::string_view fragment) {
    for (const auto& line : Ring()) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void Debug::ClearRecent() {
    Ring().clear();
}
void Debug::SetEchoToStderr(bool echo) {
    g_echo = echo;
}

}  // namespace lk
