/*
 * Keeps one program-wide table of clip lengths and the set of names already warned about. Set and
 * Reset raise the generation, by which readers notice that a length they kept may be out of date.
 */
#include "platform/visual/AnimationClipTable.h"

#include <cmath>

#include "platform/log/Debug.h"

namespace lk {

// Built on first use, so it exists whenever a caller needs it. The transparent comparison lets a
// string_view be looked up without making a string.
std::map<std::string, float, std::less<>>& AnimationClipTable::Table() {
    static std::map<std::string, float, std::less<>> table;
    return table;
}

std::set<std::string, std::less<>>& AnimationClipTable::Warned() {
    static std::set<std::string, std::less<>> warned;
    return warned;
}

bool AnimationClipTable::Set(std::string name, float lengthSeconds) {
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0.0f) {
        Debug::LogError("animation clip '" + name + "': length must be a number of seconds >= 0");
        return false;
    }
    // Replaces an earlier length of the same name; the generation rises even if the value is
    // equal.
    Table()[std::move(name)] = lengthSeconds;
    ++generation_;
    return true;
}

std::optional<float> AnimationClipTable::Length(std::string_view name) {
    const auto& table = Table();
    if (auto it = table.find(name); it != table.end()) return it->second;
    return std::nullopt;
}

float AnimationClipTable::LengthOrWarn(std::string_view name) {
    if (auto length = Length(name)) return *length;
    // The insertion succeeds only the first time a name is seen, so the warning comes once until
    // Reset empties the set.
    if (Warned().emplace(name).second) {
        Debug::LogWarning("animation clip '" + std::string(name) + "' has no length; using 0 s");
    }
    return 0.0f;
}

void AnimationClipTable::Reset() {
    Table().clear();
    Warned().clear();
    ++generation_;
}

}  // namespace lk
