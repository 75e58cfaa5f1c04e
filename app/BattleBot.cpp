#include "app/BattleBot.h"

#include <algorithm>
#include <cmath>

#include "battle/GoldManager.h"
#include "defences/TurretController.h"
#include "defences/TurretSpawn.h"
#include "levelgen/ProceduralGeneration.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/EventSystem.h"
#include "scenes/BattleHud.h"
#include "scenes/BattleScenePause.h"
#include "services/Tutorial.h"

namespace lk {

namespace {

constexpr float kCell = ProceduralGeneration::kCellSize;
// A tap plays over two frames; one more lets the control answer.
constexpr int kTapFrames = 3;
constexpr int kPanelPatience = 10;
// Keeps taps off the screen's rim.
constexpr float kScreenMargin = 40.0f;
// Taps on a turret aim at its model, not its foot.
constexpr float kTurretTapHeight = 1.0f;
constexpr int kDamageOption = TurretController::kDamage;
// The last stretch of road: cells within two steps of the tower (diagonals included).
constexpr float kApproach = 2.0f * kCell * 1.5f;
// Road cells next to a turret's cell, diagonals included: within every turret's reach.
constexpr float kOverlook = kCell * 1.5f;

int Gold() {
    return GoldManager::instance ? GoldManager::instance->GoldCount() : 0;
}

bool Shown(const Ref<GameObject>& panel) {
    return panel && panel->activeSelf();
}

// Every press of the bot goes through here: a control the player could not press now (the HUD
// hidden for an intro, a bar switched off) is left alone, and the bot tries again later.
bool Press(std::string_view path) {
    return EventSystem::CanPress(path) && EventSystem::Press(path);
}

bool BesideRoad(Vector3 cell, const std::vector<ProceduralGeneration::Unit>& road) {
    for (const auto& unit : road) {
        const float dx = std::fabs(unit.pos.x - cell.x);
        const float dz = std::fabs(unit.pos.z - cell.z);
        if (std::fabs(dx + dz - kCell) < 0.5f && std::min(dx, dz) < 0.5f) return true;
    }
    return false;
}

// Road cells of the last stretch before the tower that a turret on `cell` overlooks. Every
// monster walks that stretch, and the ranged ones stand on it to shoot the tower.
int ApproachCover(Vector3 cell, Vector3 tower,
                  const std::vector<ProceduralGeneration::Unit>& road) {
    int cover = 0;
    for (const auto& unit : road) {
        if (Vector3::Distance(unit.pos, tower) > kApproach) continue;
        if (Vector3::Distance(unit.pos, cell) <= kOverlook) ++cover;
    }
    return cover;
}

}  // namespace

std::optional<BattleBot::Kind> BattleBot::Parse(std::string_view name) {
    if (name == "idle") return Kind::Idle;
    if (name == "greedy") return Kind::Greedy;
    return std::nullopt;
}

TurretSpawn* BattleBot::Placement() {
    // Looked up once: a scan of every object each frame would cost more than the battle.
    if (!spawn_) spawn_ = FindObjectOfType<TurretSpawn>();
    return spawn_.get();
}

std::string_view BattleBot::Name(Kind kind) {
    return kind == Kind::Idle ? "idle" : "greedy";
}

void BattleBot::Step() {
    if (kind_ == Kind::Idle) return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    switch (phase_) {
        case Phase::WaitForBattle: {
            const TurretSpawn* spawn = Placement();
            // The tool has started once it took the equipped turrets; the gold has arrived.
            if (spawn == nullptr || spawn->turrets.empty() || Gold() <= 0) return;
            PlanCells();
            phase_ = Phase::TapGround;
            return;
        }
        case Phase::TapGround:
            TapGround();
            return;
        case Phase::AwaitRing:
            AwaitRing();
            return;
        case Phase::BackToHero:
            Press(BattleHud::kHeroButton);
            phase_ = Phase::ChooseUpgrade;
            return;
        case Phase::ChooseUpgrade:
            ChooseUpgrade();
            return;
        case Phase::AwaitPanel:
            AwaitPanel();
            return;
    }
}

void BattleBot::PlanCells() {
    cells_ = GroundCells();
}

std::vector<Vector3> BattleBot::GroundCells() {
    std::vector<Vector3> cells;
    const ProceduralGeneration* gen = ProceduralGeneration::instance.get();
    if (gen == nullptr) return cells;
    const Vector3 tower = gen->capturePoint ? gen->capturePoint->position() : Vector3::zero();
    struct Candidate {
        Vector3 cell;
        int cover;
        float distance;
    };
    std::vector<Candidate> candidates;
    for (const Ref<GameObject>& filler : gen->fillUpTiles) {
        if (!filler) continue;
        const Vector3 cell = filler->transform().position();
        if (!BesideRoad(cell, gen->units)) continue;
        candidates.push_back(
            {cell, ApproachCover(cell, tower, gen->units), Vector3::Distance(cell, tower)});
    }
    // Most of the last stretch of road first, then nearest the tower; equal ones in a fixed
    // order so that a seed always plays the same.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.cover != b.cover) return a.cover > b.cover;
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.cell.x != b.cell.x) return a.cell.x < b.cell.x;
        return a.cell.z < b.cell.z;
    });
    for (const Candidate& c : candidates)
        cells.push_back(c.cell);
    return cells;
}

std::optional<Vector2> BattleBot::GroundTapPoint() {
    for (const Vector3& cell : GroundCells()) {
        if (const auto screen = TapPoint(cell)) return screen;
    }
    return std::nullopt;
}

std::optional<Vector2> BattleBot::TurretTapPoint(std::size_t index) {
    const TurretSpawn* spawn = FindObjectOfType<TurretSpawn>();
    if (spawn == nullptr || index >= spawn->turretControllers.size()) return std::nullopt;
    const TurretController* turret = spawn->turretControllers[index].get();
    if (turret == nullptr) return std::nullopt;
    return TapPoint(turret->transform().position() + Vector3{0.0f, kTurretTapHeight, 0.0f});
}

int BattleBot::NextTurretPrice() {
    const TurretSpawn* spawn = Placement();
    if (spawn == nullptr || spawn->turrets.empty()) return 0;
    const std::size_t i = static_cast<std::size_t>(placements_) % spawn->turrets.size();
    return spawn->turrets[i]->cost;
}

bool BattleBot::SavingForTurret() {
    // Upgrades worth one more turret since the last one was placed: the next gold goes to a
    // new turret, while there is still a free cell for it.
    return nextCell_ < cells_.size() && spentOnUpgrades_ >= NextTurretPrice();
}

bool BattleBot::Affordable(int price) const {
    return price > 0 && Gold() >= price;
}

void BattleBot::TapGround() {
    TurretSpawn* spawn = Placement();
    if (spawn == nullptr) return;
    if (!Affordable(NextTurretPrice()) || nextCell_ >= cells_.size()) {
        phase_ = Phase::BackToHero;
        return;
    }
    if (!spawn->turretSpawnClicked) {
        if (!EventSystem::CanPress(BattleHud::kPlacementButton)) {
            FollowTutorial();
            return;
        }
        Press(BattleHud::kPlacementButton);
        return;
    }
    while (nextCell_ < cells_.size()) {
        const auto screen = TapPoint(cells_[nextCell_++]);
        if (!screen) continue;
        Tap(*screen, kTapFrames);
        phase_ = Phase::AwaitRing;
        return;
    }
}

// The first battle's tutorial locks the build button until the tool bar is opened, and again
// once the first turret stands: the bot opens the bar as the pointer asks, and after its first
// placement goes on to the upgrades the remaining steps ask for (the waves wait until then).
void BattleBot::FollowTutorial() {
    if (!Tutorial::tutorialOn) return;
    if (EventSystem::CanPress(BattleScenePause::kBarHandle)) {
        Press(BattleScenePause::kBarHandle);
        wait_ = kTapFrames;
        return;
    }
    if (placements_ > 0) phase_ = Phase::BackToHero;
}

void BattleBot::AwaitRing() {
    TurretSpawn* spawn = Placement();
    phase_ = Phase::TapGround;
    // A refused tap (the ray met a model first) opens nothing: try the next cell.
    if (spawn == nullptr || !Shown(spawn->turretSelectUI)) return;
    const int button = placements_ % static_cast<int>(spawn->turrets.size());
    const std::size_t before = spawn->turretControllers.size();
    Press(BattleHud::RingButtonPath(button));
    if (spawn->turretControllers.size() > before) {
        ++placements_;
        spentOnUpgrades_ = 0;
    }
}

void BattleBot::ChooseUpgrade() {
    TurretSpawn* spawn = Placement();
    if (spawn == nullptr || spawn->turretControllers.empty()) return;
    std::vector<TurretController*> standing;
    for (const Ref<TurretController>& placed : spawn->turretControllers) {
        if (placed) standing.push_back(placed.get());
    }
    if (standing.empty()) return;
    if (SavingForTurret()) {
        if (Affordable(NextTurretPrice())) phase_ = Phase::TapGround;
        return;
    }
    TurretController& next = *standing[static_cast<std::size_t>(upgrades_) % standing.size()];
    if (!Affordable(next.DCost)) return;
    const auto screen =
        TapPoint(next.transform().position() + Vector3{0.0f, kTurretTapHeight, 0.0f});
    if (!screen) return;  // out of reach of a tap for now (a control over it)
    target_ = &next;
    Tap(*screen, kTapFrames);
    patience_ = kPanelPatience;
    phase_ = Phase::AwaitPanel;
}

void BattleBot::AwaitPanel() {
    TurretSpawn* spawn = Placement();
    if (spawn == nullptr) return;
    if (!Shown(spawn->turretStatsUI)) {
        if (--patience_ <= 0) phase_ = Phase::ChooseUpgrade;  // try again
        return;
    }
    // The turrets take their upgrades strictly in turn: a tap that opened another turret's
    // panel (its model stood in front) buys nothing and is tried again.
    if (spawn->turret.get() == target_.get()) {
        Press(BattleHud::OptionPath(kDamageOption));
        const int before = Gold();
        Press(BattleHud::ConfirmPath(kDamageOption));
        spentOnUpgrades_ += before - Gold();
        ++upgrades_;
    }
    // Closing the panel leaves the next turret's tap free to open its own.
    Press(BattleHud::kHeroButton);
    phase_ = Phase::ChooseUpgrade;
}

std::optional<Vector2> BattleBot::TapPoint(Vector3 world) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return std::nullopt;
    const Vector3 p = camera->WorldToScreenPoint(world);
    const Vector2 screen{p.x, p.y};
    if (screen.x < kScreenMargin || screen.y < kScreenMargin ||
        screen.x > static_cast<float>(Screen::width) - kScreenMargin ||
        screen.y > static_cast<float>(Screen::height) - kScreenMargin) {
        return std::nullopt;
    }
    // A tap on a control never reaches the world.
    if (EventSystem::Raycast(screen) != nullptr) return std::nullopt;
    return screen;
}

void BattleBot::Tap(Vector2 screen, int settleFrames) {
    input_.Tap(screen);
    wait_ = settleFrames;
}

}  // namespace lk
