#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattlePalette.h"
#include "data/Turret.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace lk {

class Button;
class GoldManager;
class IRopeTool;
class ParticleSystem;
class Text;
class TurretController;
class Tutorial;

// The battle's tool for putting turrets on the map and improving them there. It owns two screen
// panels: the placement ring (one button per equipped turret, opened where the player tapped the
// ground) and the turret panel (four options, each needing a confirming tap: attack speed,
// attack range, attack damage, sell). Everything is paid with battle gold. The hero control
// turns taps into SpawnUI / TurretStats / TurnOffTurretUI calls.
//
// The scene builder sets every screen object below; the component lays the ring out and takes
// the equipped turrets and the gold manager when it first runs.
class TurretSpawn : public Behaviour<TurretSpawn> {
  public:
    // Turns a turret's attack range (world units) into the scale of the range disc.
    static constexpr float RADIUS_DIVISION_VALUE = 2.42105f;
    static constexpr int kSell = 3;
    static constexpr int kOptionCount = 4;
    static constexpr int kGroundLayer = 8;

    // The turrets offered in this battle: the equipped ones, in equipping order.
    std::vector<std::shared_ptr<Turret>> turrets;
    // Placement mode: a tap on the ground opens the ring.
    bool turretSpawnClicked = false;
    Ref<GameObject> turretSelectUI;   // the placement ring
    Ref<GameObject> turretStatsUI;    // the turret panel
    Ref<GameObject> turretIndicator;  // marks the chosen ground point while the ring is open
    Ref<GameObject> turretRange;      // disc showing the selected turret's range
    Vector3 point;                    // where the next turret will stand
    // The ring's buttons, at least as many as `turrets`. Children: 0 icon image, 1 cost text,
    // 2 target-type text.
    std::vector<Ref<Button>> turretSpawnTurrets;
    float selectionCircleRadius = 125.0f;  // panel units
    Ref<GameObject> statsDisplayWindow;
    Ref<Text> statsTitle;
    Ref<Text> statsDetail;
    std::array<Ref<Button>, kOptionCount> options;  // index = option type
    std::array<Ref<Button>, kOptionCount> optionConfirmations;
    Ref<TurretController> turret;  // the placed turret whose panel is open
    Ref<IRopeTool> ropeMaker;      // the scene's rope tool, found when the component starts
    Ref<ParticleSystem> levelUpParticle;
    Ref<ParticleSystem> turretSetupDust;
    Ref<GoldManager> goldManager;
    Ref<Tutorial> tutorialManager;  // scene: told of each placement, stats panel, option, upgrade
    // The range disc's colour and the ring's ground / air marks follow the turret's target type.
    BattlePalette palette = BattlePalette::Of(BattlePalette::Kind::Standard);
    // Every turret placed in this battle, in placement order. A sold turret keeps its entry,
    // which reads null once its object is gone (10 s after the sale); what the battle's readers
    // need of it stays in its record (RecordOf).
    std::vector<Ref<TurretController>> turretControllers;
    // What the coverage tips and the weapon volume read of a placed turret.
    struct TurretRecord {
        Turret::TargetType targetType = Turret::TargetType::Ground;
        Ref<GameObject> bulletFire;  // projectile template (may be absent)
        Ref<GameObject> impactParticle;
    };
    // Per entry of turretControllers, made when the turret was placed.
    std::vector<TurretRecord> turretRecords;
    // Entry i as the live turret tells it, or from its record once the object is gone; nothing
    // for an entry that has neither.
    std::optional<TurretRecord> RecordOf(std::size_t i) const;
    // The option last chosen: 0 speed, 1 range, 2 damage, 3 sell.
    int TurretOptype = 0;
    Ref<Text> ExitAndUptx;  // caption of the confirm buttons

    // Called by the hero control.
    void SpawnUI(const RaycastHit& hit);
    void TurretStats(TurretController& turretController);
    void TurnOffTurretUI();

    // The turret panel's priority button: the open turret's target priority moves on to the
    // next one (first in, last in, strongest, closest to the tower, first in ...); its label,
    // the panel's child "Priority/Label" when there is one, shows the priority.
    void CycleTargetPriority();
    // Bound to screen buttons.
    void TurretSpawnClicked();
    void SpawnTurret(int i);
    void TurretOptions(int type);
    void TurretChanges();

    // Ring layout for n equipped turrets: button positions relative to the ring's centre and
    // their common scale. Button 0 sits at the top, the others follow clockwise.
    struct RingSlot {
        float angleDegrees = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
    };
    static std::vector<RingSlot> RingLayout(int n, float radius);
    static float RingScale(int n);

    void Start() override;
    // Keeps the open turret's readout (the panel's "ReadoutPlate/Readout") current.
    void Update() override;
    // The readout of a placed turret: damage dealt, kills, damage per second over the last
    // 10 s and what selling it pays.
    static std::string ReadoutText(const TurretController& placed);

  private:
    bool previewingRange_ = false;  // the range disc shows a ring button's turret
    void PreviewRing();
    void PaintDisc(Turret::TargetType type) const;
    void ShowTargetPriority() const;
    void ReportToTutorial(int value);
    void SetupSpawnUI();
    void FillRingButton(Button& button, const Turret& turret) const;
    void ResetTurretOptions();
    void DescribeUpgrade(int type);
    void DescribeSale();
    void SellTurret();
    void UpgradeTurret(int type);
    int GoldCount() const;
    void UpdateGold(int amount) const;
    static void Show(const Ref<GameObject>& object, bool shown);
};

}  // namespace lk
