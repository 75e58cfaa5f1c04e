#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ScriptCommandEvents.h"

namespace lk {

struct GameContent;

// The "dump" of a scripted run: the scene, the time scale, the profile, the level choice, the
// pending winnings, the monster book's page and every visible screen control.
//
// While the menu is open the profile comes from the live MainMenu and CashAndExp and the shared
// data assets they work on. Cash, experience, level, the owned turrets and the unlocked guns
// live only in the menu's components, so elsewhere (the start scene, a battle) they are what
// the menu held when it was last left (null before the menu first opened); the rest (seen
// monsters, gun parts, equipped turrets, the selected gun, the turrets' and cards' values) are
// statics and shared assets, read live.
class ScriptCommandDump {
  public:
    explicit ScriptCommandDump(const GameContent& content) : content_(content) {}

    // Takes note of the menu's values while it is open; call it after every frame.
    void Watch();
    // The "dump" event's object (without frame and event).
    ScriptCommandEvents::Json Make();

    // Every visible control of the loaded scenes, in hierarchy order: path, kind, text,
    // interactable. Visible: active, not faded out by its canvas groups and not clipped away
    // by the masks above it.
    static ScriptCommandEvents::Json Controls();

  private:
    struct MenuValues {
        int cash = 0;
        int exp = 0;
        int level = 0;
        std::vector<std::string> ownedTurrets;
        std::vector<bool> gunsUnlocked;
    };

    ScriptCommandEvents::Json Profile(bool menuOpen) const;
    static ScriptCommandEvents::Json TutorialState();

    const GameContent& content_;
    std::optional<MenuValues> menu_;
};

}  // namespace lk
