#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lk {

// The folder that keeps the stored settings and the profile.
class DataFolder {
  public:
    // Picks the folder without touching the disk: explicitDir (from --data-dir) when given,
    // else xdgDataHome/lanekeep when it is an absolute path, else home/.local/share/lanekeep.
    // Returns nothing, with a message in error, when no rule applies.
    static std::optional<std::filesystem::path> Choose(std::optional<std::string_view> explicitDir,
                                                       std::string_view xdgDataHome,
                                                       std::string_view home, std::string& error);

    // Choose() with $XDG_DATA_HOME and $HOME, then creates the folder. Returns nothing, with a
    // message naming the folder and the reason in error, when it cannot be made.
    static std::optional<std::filesystem::path> Resolve(std::optional<std::string_view> explicitDir,
                                                        std::string& error);
};

}  // namespace lk
