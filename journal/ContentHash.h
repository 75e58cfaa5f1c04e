#pragma once

#include <filesystem>
#include <string>

namespace lk {

// A fingerprint of the content a battle was played with: FNV-1a (64 bits) over the name, the
// size and the bytes of every content/*.json, in name order, as 16 hex digits. Stable across
// compilers and runs, unlike std::hash; a journal from other content is refused by it.
class ContentHash {
  public:
    // Empty when the folder cannot be read (the error says why).
    static std::string Of(const std::filesystem::path& folder, std::string& error);
};

}  // namespace lk
