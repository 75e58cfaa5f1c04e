#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace lk {

// Lengths of the animation clips by name, filled by the content loader. Animators read state
// lengths from it; the front end reads the same names to pose the models.
class AnimationClipTable {
  public:
    // A negative or non-finite length is refused with a message.
    static bool Set(std::string name, float lengthSeconds);
    static std::optional<float> Length(std::string_view name);
    // The length, or 0 with one warning per missing clip name (not one per monster).
    static float LengthOrWarn(std::string_view name);
    // Back to empty (program-start state).
    static void Reset();
    // Changes with every Set and Reset (never 0), so a length read earlier can be kept while
    // it stays the same.
    static std::uint64_t generation() { return generation_; }

  private:
    static std::map<std::string, float, std::less<>>& Table();
    static std::set<std::string, std::less<>>& Warned();
    inline static std::uint64_t generation_ = 1;
};

}  // namespace lk
