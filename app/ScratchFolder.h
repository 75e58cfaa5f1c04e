#pragma once

#include <filesystem>
#include <string_view>

namespace lk {

// A fresh folder under the system's temporary folder that goes with its owner: tools run on it
// when they are given no data folder, so that they never play on (or over) the player's own
// profile by accident. path() is empty when no folder could be made.
class ScratchFolder {
  public:
    explicit ScratchFolder(std::string_view prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace lk
