#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "defences/TurretController.h"
#include "defences/TurretSpawn.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace lk {

class ScriptedInputSource;

// Plays a battle the way a player can: touches on the screen, played through the scripted
// input source the hero's touch control reads, and presses of screen controls by path. It reads
// only what the screen shows (the map, the gold counter, the turrets and their panel).
//   idle    does nothing; the hero still fights where the intro put it
//   greedy  switches to placement mode, taps ground cells beside the road near the tower (those
//           overlooking most of the road's last stretch first) and
//           presses a ring button (cycling through the equipped turrets) while the gold lasts,
//           goes back to the hero, then spends later gold on damage upgrades through the
//           turret panel, one turret after the other in placement order; once the upgrades
//           bought since the last placement cost as much as a turret, it saves for the next
//           turret and places it the same way
class BattleBot {
  public:
    enum class Kind { Idle, Greedy };

    static std::optional<Kind> Parse(std::string_view name);
    static std::string_view Name(Kind kind);

    BattleBot(Kind kind, ScriptedInputSource& input) : kind_(kind), input_(input) {}

    // Once per frame, after the frame ran: looks at the battle and queues its next touch or
    // presses a control.
    void Step();

    // Where a tap reaches the ground cell beside the road the greedy bot would build on first,
    // and where it reaches placed turret `index` (in placement order); nothing when no such
    // point is on the screen clear of the controls.
    static std::optional<Vector2> GroundTapPoint();
    static std::optional<Vector2> TurretTapPoint(std::size_t index);

  private:
    enum class Phase {
        WaitForBattle,
        TapGround,
        AwaitRing,
        BackToHero,
        ChooseUpgrade,
        AwaitPanel,
    };

    TurretSpawn* Placement();
    void PlanCells();
    bool Affordable(int price) const;
    bool SavingForTurret();
    int NextTurretPrice();
    void TapGround();
    void FollowTutorial();
    void AwaitRing();
    void ChooseUpgrade();
    void AwaitPanel();
    // Screen point of a world point that a tap would send into the world, if there is one.
    static std::optional<Vector2> TapPoint(Vector3 world);
    static std::vector<Vector3> GroundCells();
    void Tap(Vector2 screen, int settleFrames);

    Kind kind_;
    ScriptedInputSource& input_;
    Phase phase_ = Phase::WaitForBattle;
    std::vector<Vector3> cells_;  // candidate ground points, best first
    std::size_t nextCell_ = 0;
    int placements_ = 0;
    int upgrades_ = 0;
    int spentOnUpgrades_ = 0;  // gold paid for upgrades since the last placement
    Ref<TurretSpawn> spawn_;
    Ref<TurretController> target_;  // whose panel the last tap should open
    int wait_ = 0;                  // frames to let a queued touch play and the game answer
    int patience_ = 0;              // frames left for an awaited panel to show
};

}  // namespace lk
