#pragma once

#include <memory>
#include <vector>

#include "data/Monster.h"
#include "data/Turret.h"
#include "platform/core/Behaviour.h"

namespace lk {

// The menu scene's controller. Its statics are the part of the profile that outlives the scene
// change: the battle reads the equipped turrets and the selected gun, and adds the monsters it
// meets and the gun parts found (booked by the results).
class MainMenu : public Behaviour<MainMenu> {
  public:
    static constexpr int kGunPartKinds = 14;
    // The hero's basic weapon: none of the three workshop guns is selected.
    static constexpr int kNoGun = 3;

    // In order of first sighting; the run's shared monster assets.
    static inline std::vector<std::shared_ptr<Monster>> seenMonsters;
    // Count per gun part kind. Empty until the profile creates it (14 counts) on the first load
    // of a save file or at the first menu start at player level 50 or more.
    static inline std::vector<int> gunPartsOwned;
    // At most five, in order of equipping: the shared turret assets, so the battle reads what
    // the shop made of them.
    static inline std::vector<std::shared_ptr<Turret>> equippedTurrets;
    static inline int SELECTED_GUN_INDEX = kNoGun;

    static bool HasSeen(const Monster& monster);

    // Every static back to what a fresh start of the program gives.
    static void ResetStatics();
};

}  // namespace lk
