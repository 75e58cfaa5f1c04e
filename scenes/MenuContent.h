#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentProblem.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Color.h"

namespace lk {

// The designer values of the menu scene, from content/menu.json: the profile's start values
// (what a new player begins with), the lobby's carousel of tips, the difficulty list of the level
// cards, the level-list icon, the menu music, the lengths of the selection screen's clips and the
// colours of the panels. Layout itself (where each control sits) is the scene builder's.
struct MenuContent {
    static constexpr std::string_view kFile = "menu.json";
    // Difficulty 0..2 scales the battle; the list has one entry per difficulty.
    static constexpr std::size_t kDifficulties = 3;
    // The animator states of the selection screen, the cards and the monster book, each played
    // from a clip of its name.
    static constexpr std::array<std::string_view, 6> kClips = {
        "ScreenIn", "ScreenOut", "SelectOpen", "SelectClose", "Book Open", "Book Close"};

    // CashAndExp's values on a new profile and the experience bar's fill when the menu opens.
    struct Start {
        int playerCash = 500;
        int playerEXP = 0;
        int playerLVL = 1;
        int EXPMultiplier = 100;
        float expBarFill = 0.0f;
    };
    // One page of the lobby's carousel: a heading and a tip, both text ids.
    struct Page {
        std::string title;
        std::string text;
        Color32 color{30, 46, 61, 255};
    };
    struct Colours {
        Color32 background{20, 32, 43, 255};  // behind every screen
        Color32 panel{30, 46, 61, 255};       // panels and screen bars
        Color32 entry{38, 58, 77, 255};       // shop entries, cards, slots
        Color32 button{47, 128, 237, 255};
        Color32 primary{39, 174, 96, 255};  // the buttons that lead into a battle
        Color32 danger{192, 57, 43, 255};   // the profile reset
        Color32 accent{242, 201, 76, 255};  // cash, experience, highlights
        Color32 dim{0, 0, 0, 170};          // the dimming layer behind an open panel
        Color32 lock{8, 12, 18, 220};       // over a locked entry or card
        Color32 tabDark{22, 34, 46, 255};   // the equipment tabs: the active one
        Color32 tabLight{220, 221, 225, 255};
    };

    Start start;
    std::vector<Page> pages;
    std::vector<std::string> difficulties;  // text ids, difficulty 0 first
    std::string selectionIcon;              // picture of every level-list entry
    AudioClip music;
    std::map<std::string, float, std::less<>> clips;
    Colours colours;
    std::vector<Color32> cardColours;  // one per level card, in card order

    // Every text id the file names, with where it is named ("carousel[1].text").
    std::vector<std::pair<std::string, std::string>> TextIdsNamed() const;

    // Every problem names the file, the entry and the field.
    static MenuContent Load(std::string_view text, std::vector<ContentProblem>& problems);
    static MenuContent LoadFile(const std::filesystem::path& directory,
                                std::vector<ContentProblem>& problems);
    // A text id the file names that a text table of `directory` lacks is a problem of this file
    // (the tables' own faults are the text tables' check).
    static void CheckTextIds(const MenuContent& content, const std::filesystem::path& directory,
                             std::vector<ContentProblem>& problems);
};

}  // namespace lk
