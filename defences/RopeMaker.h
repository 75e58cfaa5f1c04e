#pragma once

#include <vector>

#include "defences/IRopeTool.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

// What the battle scene builder sets (everything else is found or made when the tool starts):
//   On RopeMaker (one per battle, on any scene object):
//     ropeEnd1   template: the near end; carries a RopeBridge and a LineRenderer (the line's
//                look is the template's). Its RopeBridge fields come from battle.json:
//                ApplyContent copies them onto it.
//     ropeEnd2   template: the far end; its scale decides how much of the rope the trigger
//                box covers in world units (scale 1 = the box spans one fifth of the rope).
//     gaTips     screen panel with the yes and no buttons, hidden; yes -> YesRope(),
//                no -> NoRope().
//     mousePointer  world marker (no collider needed), follows the finger in rope mode.
//     lightningParticle  template: hit effect handed to each rope's barrier.
//     MakeRokeCanv  canvas groups of the mode highlights: [0] rope, [1] placement, [2] hero.
//     ApplyContent(battleContent) after the templates are set: rope price, barrier damage and
//     the rope template's numbers.
//   Buttons: rope -> StartRope(), hero -> PlayJuese(), placement -> TurretSpawn's
//   TurretSpawnClicked() (which turns rope mode off through IRopeTool::RopeModeOff).
//   The scene needs a main camera and a TurretSpawn; the ground is on layer 8.

namespace lk {

struct BattleContent;
class Camera;
class CanvasGroup;
class RopeBridge;
class TurretSpawn;

// The battle's rope tool: in rope mode a drag over the ground stretches a rope from where the
// finger went down to where it came up. The far end carries the barrier that hurts monsters
// crossing it. The rope is paid when the player confirms it on the tip shown at its far end;
// cancelling takes it away again. The hero control feeds the touches.
class RopeMaker : public Behaviour<RopeMaker>, public IRopeTool {
  public:
    static constexpr float kRopeHeight = 3.0f;  // both ends stand this high over the map
    static constexpr int kRopeHighlight = 0;
    static constexpr int kHeroHighlight = 2;

    Ref<GameObject> ropeEnd1;     // template: near end with its RopeBridge
    Ref<GameObject> ropeEnd2;     // template: far end
    Ref<GameObject> ropeEnd1ces;  // near end of the latest rope
    Ref<GameObject> ropeEnd2ces;  // far end of the latest rope
    Ref<GameObject> gaTips;       // the confirmation tip
    Ref<RopeBridge> rope;         // the latest rope
    bool makeRope = false;
    Ref<Camera> cam;
    Ref<GameObject> mousePointer;
    Vector3 firstP;
    Vector3 secondP;
    Ref<TurretSpawn> turretSpawn;
    bool firstPointSet = false;
    Ref<GameObject> lightningParticle;
    std::vector<Ref<CanvasGroup>> MakeRokeCanv;  // by mode: 0 rope, 2 hero
    bool SetRope = false;                        // a finished rope waits for confirmation
    int ropePrice = 100;                         // battle.json
    float barrierDamagePerTick = 3.0f;           // battle.json

    void Start() override;
    void Update() override;

    // Copies the rope's designer values onto the tool and onto the ropeEnd1 template.
    void ApplyContent(const BattleContent& content);

    // Mode buttons.
    void StartRope();
    void PlayJuese();
    void xuanzhong(int id);

    // The tip's buttons.
    void YesRope();
    void NoRope();

    // IRopeTool, for the hero control.
    bool RopeModeOn() const override { return makeRope; }
    Vector3 MousePointerPosition() const override;
    void RopeFirstPoint(Vector3 firstPoint) override;
    void RopeSecondPoint(Vector3 secondPoint) override;
    void RopeModeOff() override { makeRope = false; }

  private:
    void FollowFinger();
    void ShowPointer();
    void LayFarEnd(Vector3 at);
    bool CanPay() const;
    void RemoveLatestRope();
    void Refuse() const;
    void ShowTipAt(Vector3 world);
};

}  // namespace lk
