/*
 * Runs placement, upgrading and selling of turrets during a battle through two panels. Start takes
 * the equipped turrets and lays out the ring; a ground hit then stores `point`, where SpawnTurret
 * later puts the turret. TurretStats stores `turret`, which the options, the priority button and
 * the per-frame readout all work on. Paying takes two steps: TurretOptions stores the choice and
 * shows its confirm button, and TurretChanges carries out whatever was stored. Both panels share
 * one range disc, and `previewingRange_` tells whether the ring was the one that lit it.
 */
#include "defences/TurretSpawn.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "battle/GoldManager.h"
#include "data/TextIds.h"
#include "defences/IRopeTool.h"
#include "defences/TurretController.h"
#include "meta/MainMenu.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/math/DecimalText.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGeometry.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/SpriteRenderer.h"
#include "services/LanguageManager.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"
#include "services/TextPopup.h"
#include "services/Tutorial.h"

namespace lk {

namespace {
constexpr std::string_view kUpgradeCaption = "升级";
constexpr std::string_view kSellCaption = "出售";
// From a ring button's centre to its name-and-range plate, in panel units.
constexpr float kInfoDistance = 150.0f;

// Both members are text keys, not finished text; DescribeUpgrade passes them through Localised.
struct UpgradeOption {
    std::string_view title;
    std::string_view line;
};
// Indexed directly by option type, so the rows must stay in the order speed, range, damage.
// Selling (3) has no row and would read past the end, which is why TurretOptions sends it to
// DescribeSale instead.
constexpr UpgradeOption kUpgradeOptions[] = {
    {TextIds::kAttackSpeed, TextIds::kSpeedLine},
    {TextIds::kAttackRange, TextIds::kRangeLine},
    {TextIds::kAttackDamage, TextIds::kDamageLine},
};

// The key doubles as its own fallback, so a text without an entry shows its key instead of a
// blank.
std::string Localised(std::string_view key) {
    return LanguageManager::TextOr(key, key);
}

// Does nothing while there is no SFX instance, so callers need no check of their own.
void PlaySound(int index) {
    if (SFX::instance) SFX::instance->PlaySingleSoundClip(index);
}

// The one answer to an unaffordable placement or upgrade. It changes no state, so callers must
// return before they charge anything.
void Refuse(std::string_view textId) {
    if (TextPopup::instance) TextPopup::instance->GeneratePopup(textId, false);
    PlaySound(ERROR_BTN);
}

// Two decimals in double precision, a tie going to the even last digit, printed in the
// shortest form that reads back the same (1.5 as "1.5", 2.0 as "2").
std::string TwoDecimals(float value) {
    // Ties follow the default rounding mode: 1.125 gives 112.5, which goes to 112 and prints as
    // "1.12", while 0.375 gives 37.5, then 38, and prints as "0.38".
    const double rounded = std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
    return DecimalText::Shortest(rounded);
}

// This switch and the two below must map a type to the same stat, or the panel would show one
// upgrade and charge for another. Whatever is neither speed nor range counts as damage, so kSell
// must be sorted out by the caller.
float StatOf(const TurretController& t, int type) {
    switch (type) {
        case TurretController::kSpeed:
            return t.attackSpeed;
        case TurretController::kRange:
            return t.attackRange;
        default:
            return t.damagePerAttack;
    }
}
// The step DescribeUpgrade adds to the present value to show what the upgrade would give.
float RateOf(const TurretController& t, int type) {
    switch (type) {
        case TurretController::kSpeed:
            return t.atkSpeedRate;
        case TurretController::kRange:
            return t.atkRangeRate;
        default:
            return t.atkDamageRate;
    }
}
// Read both for the price line and for the payment, so the shown and the charged price come from
// the same field.
int PriceOf(const TurretController& t, int type) {
    switch (type) {
        case TurretController::kSpeed:
            return t.SCost;
        case TurretController::kRange:
            return t.RCost;
        default:
            return t.DCost;
    }
}

void ShowButton(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// A world marker keeps its own height; only its ground position follows.
void MoveOnGround(GameObject& marker, Vector3 ground) {
    const float height = marker.transform().position().y;
    marker.transform().SetPosition({ground.x, height, ground.z});
}

// An empty name is not looked up at all, and an unknown one also gives an empty Ref, so a turret
// without a projectile or impact effect simply gets an empty field in its record.
Ref<GameObject> TemplateNamed(const std::string& name) {
    if (name.empty()) return {};
    GameObject* found = Engine::Current().FindTemplate(name);
    return found ? Ref<GameObject>(*found) : Ref<GameObject>();
}

// Opened where the finger is, a panel near an edge would be cut off: it moves in just enough
// to show whole, its hidden parts (the details window, unused buttons) counted too.
void KeepOnScreen(GameObject& panel, bool fitted = false) {
    constexpr float kMargin = 8.0f;  // screen pixels
    // Full size is restored before measuring; otherwise the shrink of an earlier opening would
    // still apply and be multiplied into the new one. The fitted pass must keep the scale it was
    // just given.
    if (!fitted) panel.transform().SetLocalScale(Vector3::one());
    bool any = false;
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    for (const Image* image : panel.GetComponentsInChildren<Image>(true)) {
        const UiGeometry::Rect r = UiGeometry::ScreenRect(image->gameObject());
        // An image without area would still stretch the box to its position, so it is left out.
        if (r.width <= 0.0f || r.height <= 0.0f) continue;
        // The first rectangle sets the box. Without `any`, the starting zeros would always pull
        // the box to the screen's origin.
        left = any ? std::min(left, r.x) : r.x;
        bottom = any ? std::min(bottom, r.y) : r.y;
        right = any ? std::max(right, r.x + r.width) : r.x + r.width;
        top = any ? std::max(top, r.y + r.height) : r.y + r.height;
        any = true;
    }
    // With no measurable image the box is still 0 by 0, and the divisions below would have a zero
    // divisor.
    if (!any) return;
    // Larger than the screen (a large control size on a tablet): shrunk to fit first.
    const float fit = std::min((Screen::safeWidth() - 2.0f * kMargin) / (right - left),
                               (Screen::safeHeight() - 2.0f * kMargin) / (top - bottom));
    // Say the panel is 1000 pixels high on a safe height of 816: fit is (816 - 16) / 1000 = 0.8.
    // The second call measures the shrunken rectangles afresh, and `fitted` keeps it from scaling
    // again, so the recursion is one level deep.
    if (!fitted && fit < 1.0f) {
        panel.transform().SetLocalScale({fit, fit, 1.0f});
        KeepOnScreen(panel, true);
        return;
    }
    // Returns how far to move along one axis. With a limit of 1000, a low edge at -20 moves by 28,
    // and a high edge at 1010 moves by -18. A span still wider than the margins allow, as rounding
    // may leave after the shrink, is centred, since pushing it off one edge would push it over the
    // other.
    const auto shift = [](float low, float high, float limit) {
        if (high - low > limit - 2.0f * kMargin) return (limit - low - high) / 2.0f;
        if (low < kMargin) return kMargin - low;
        if (high > limit - kMargin) return limit - kMargin - high;
        return 0.0f;
    };
    const Vector2 by{shift(left, right, Screen::safeWidth()),
                     shift(bottom, top, Screen::safeHeight())};
    if (by.x == 0.0f && by.y == 0.0f) return;
    // The correction is added to the panel's own position rather than to the box, because that
    // position need not be the middle of its images.
    const Vector2 at = UiGeometry::ScreenPosition(panel);
    UiGeometry::SetScreenPosition(panel, {at.x + by.x, at.y + by.y});
}

// A range of 4.8421 gives a scale of 2. The disc is flat, so its z scale stays 1.
Vector3 DiscScale(float attackRange) {
    const float s = attackRange / TurretSpawn::RADIUS_DIVISION_VALUE;
    return {s, s, 1.0f};
}
}  // namespace

// Index i means the same turret in both lists, so entries must not be erased or reordered in one
// of them alone. The live turret is asked first, and the record only answers once its Ref reads
// null.
std::optional<TurretSpawn::TurretRecord> TurretSpawn::RecordOf(std::size_t i) const {
    if (i >= turretControllers.size()) return std::nullopt;
    if (const TurretController* placed = turretControllers[i].get()) {
        return TurretRecord{placed->targetType, placed->bulletFire, placed->impactParticle};
    }
    if (i < turretRecords.size()) return turretRecords[i];
    return std::nullopt;
}

// Screen objects that the scene left unset are passed over, so callers can hide a whole set
// without checks.
void TurretSpawn::Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The equipped turrets must be taken before SetupSpawnUI, which sizes and fills the ring from
// them. Both per-turret lists are cleared together to keep their indexes matching.
void TurretSpawn::Start() {
    turretControllers.clear();
    turretRecords.clear();
    turrets = MainMenu::equippedTurrets;
    SetupSpawnUI();
    ropeMaker = FindObjectOfType<IRopeTool>();
    goldManager = GoldManager::instance;
}

// Four turrets at radius 125 land at about (0, 125), (125, 0), (0, -125) and (-125, 0). The
// whole-degree step leaves a remainder in the last gap: seven turrets stand 51 degrees apart, with
// 54 between the last and the first. A count of zero returns early, before the division.
std::vector<TurretSpawn::RingSlot> TurretSpawn::RingLayout(int n, float radius) {
    std::vector<RingSlot> slots;
    if (n <= 0) return slots;
    const int step = 360 / n;  // whole degrees, as the ring has always been laid out
    float angle = 90.0f;
    for (int i = 0; i < n; ++i) {
        if (i > 0) angle -= static_cast<float>(step);
        const float radians = angle * Mathf::Deg2Rad;
        slots.push_back({angle, radius * Mathf::Cos(radians), radius * Mathf::Sin(radians)});
    }
    return slots;
}

// One turret is shown at full size and each further one takes off 5 percent, so five are drawn at
// 0.8. The scale reaches zero at 21 turrets.
float TurretSpawn::RingScale(int n) {
    return 1.0f - 0.05f * static_cast<float>(n - 1);
}

void TurretSpawn::SetupSpawnUI() {
    // All buttons are hidden first, so those beyond the equipped count stay hidden.
    for (const Ref<Button>& button : turretSpawnTurrets)
        ShowButton(button, false);
    const int n = static_cast<int>(turrets.size());
    if (n == 0) {
        Debug::LogWarning("TurretSpawn: no turret is equipped; the placement ring stays empty");
        return;
    }
    if (turretSpawnTurrets.size() < turrets.size()) {
        // Too few buttons is reported but not fatal: the loop fills the ones there are, and the
        // turrets left over cannot be picked from the ring.
        Debug::LogError("TurretSpawn: " + std::to_string(n) + " turrets equipped but only " +
                        std::to_string(turretSpawnTurrets.size()) + " ring buttons");
    }
    const std::vector<RingSlot> slots = RingLayout(n, selectionCircleRadius);
    const float scale = RingScale(n);
    for (int i = 0; i < n && i < static_cast<int>(turretSpawnTurrets.size()); ++i) {
        Button* button = turretSpawnTurrets[static_cast<std::size_t>(i)].get();
        // An unset button is skipped without closing the gap, because button i, turret i and slot
        // i must stay together; SpawnTurret takes the same index.
        if (!button) continue;
        button->gameObject().SetActive(true);
        FillRingButton(*button, *turrets[static_cast<std::size_t>(i)]);
        Transform& t = button->transform();
        t.SetLocalScale({scale, scale, 1.0f});
        const RingSlot& slot = slots[static_cast<std::size_t>(i)];
        if (RectTransform* rect = button->gameObject().rectTransform()) {
            rect->anchoredPosition = {slot.x, slot.y};
        } else {
            t.SetLocalPosition({slot.x, slot.y, 0.0f});
        }
        // The name and range sit on the ring's outer side, clear of the chosen point.
        if (t.childCount() > 3) {
            // The plate is pushed out along the button's own angle: for the top button, at 90
            // degrees, it sits 150 units straight above the button's centre.
            if (RectTransform* info = t.GetChild(3).gameObject().rectTransform()) {
                const float radians = slot.angleDegrees * Mathf::Deg2Rad;
                info->anchoredPosition = {Mathf::Cos(radians) * kInfoDistance,
                                          Mathf::Sin(radians) * kInfoDistance};
            }
        }
    }
}

void TurretSpawn::FillRingButton(Button& button, const Turret& offered) const {
    const Transform& t = button.transform();
    // Guards the GetChild(0) to GetChild(2) calls below. A child that exists but lacks the
    // expected image or text is quietly left as it is.
    if (t.childCount() < 3) {
        Debug::LogError("TurretSpawn: ring button '" + button.name() +
                        "' needs three children (icon, cost, target type)");
        return;
    }
    if (auto* icon = t.GetChild(0).gameObject().GetComponent<Image>()) icon->sprite = offered.icon;
    if (auto* price = t.GetChild(1).gameObject().GetComponent<Text>()) {
        price->text = std::to_string(offered.cost);
    }
    if (auto* kind = t.GetChild(2).gameObject().GetComponent<Text>()) {
        kind->text = Localised(Turret::Name(offered.targetType));
        kind->color = palette.MarkFor(offered.targetType);
    }
    // A fourth child, when the ring has one, names the turret and its range.
    if (t.childCount() > 3) {
        if (auto* info = t.GetChild(3).gameObject().GetComponentInChildren<Text>()) {
            info->text = offered.NameDic() + "\n" + Localised("Range") + " " +
                         TwoDecimals(offered.attackRange);
        }
    }
}

// Without a gold manager the purse counts as empty, so anything with a price is refused.
int TurretSpawn::GoldCount() const {
    return GoldManager::instance ? GoldManager::instance->GoldCount() : 0;
}

// The amount is a signed change: negative to pay, positive for a sale.
void TurretSpawn::UpdateGold(int amount) const {
    if (GoldManager::instance) GoldManager::instance->UpdateGoldCount(amount);
}

// Only sets the mode; the ring itself opens later, in SpawnUI.
void TurretSpawn::TurretSpawnClicked() {
    turretSpawnClicked = true;
    // The two tap modes exclude each other: a ground tap opens the ring, it lays no rope.
    if (ropeMaker) ropeMaker->RopeModeOff();
}

void TurretSpawn::SpawnUI(const RaycastHit& hit) {
    // A hit on anything but the ground layer leaves the chosen point and both panels untouched.
    if (!hit.collider || hit.collider->gameObject().layer != kGroundLayer) return;
    point = hit.point;
    if (turretSelectUI) {
        // Without a touch the ring opens where it last stood. The position has to be set before
        // KeepOnScreen, which corrects it.
        if (Input::touchCount() > 0) {
            UiGeometry::SetScreenPosition(*turretSelectUI, Input::GetTouch(0).position);
        }
        turretSelectUI->SetActive(true);
        KeepOnScreen(*turretSelectUI);
    }
    if (turretIndicator) {
        MoveOnGround(*turretIndicator, point);
        turretIndicator->SetActive(true);
    }
}

void TurretSpawn::SpawnTurret(int i) {
    if (i < 0 || i >= static_cast<int>(turrets.size())) {
        Debug::LogError("TurretSpawn: no equipped turret " + std::to_string(i));
        return;
    }
    const Turret& chosen = *turrets[static_cast<std::size_t>(i)];
    const int price = chosen.cost;
    // Gold equal to the price is enough: 100 gold buys a turret for 100 and leaves 0.
    if (GoldCount() - price < 0) {
        Refuse(TextIds::kNoGoldForTurret);
        return;
    }
    // Checked before paying: a broken entry must not cost the player gold.
    GameObject* original = Engine::Current().FindTemplate(chosen.templateObject);
    if (!original) {
        Debug::LogError("TurretSpawn: turret '" + chosen.name + "' has no template '" +
                        chosen.templateObject + "'");
        return;
    }
    UpdateGold(-price);
    PlaySound(PLACE_TURRET);
    GameObject& placed = Instantiate(*original, point, Quaternion::identity());
    auto& controller = placed.AddComponent<TurretController>();
    turretControllers.emplace_back(controller);
    // Brings the records to one fewer than the controllers, so the push below lands on the new
    // turret's index. With three controllers it resizes to 2 and the new record becomes number 2;
    // any missing earlier entry is filled with a default record.
    turretRecords.resize(turretControllers.size() - 1);
    turretRecords.push_back({chosen.targetType, TemplateNamed(chosen.bulletFire),
                             TemplateNamed(chosen.impactParticle)});
    controller.turret = chosen;
    Show(turretSelectUI, false);
    Show(turretIndicator, false);
    if (turretSetupDust) {
        turretSetupDust->transform().SetPosition(point);
        turretSetupDust->gameObject().SetActive(true);
        turretSetupDust->Play();
    }
    ReportToTutorial(7);
}

void TurretSpawn::TurretStats(TurretController& turretController) {
    // Set before anything is drawn, because ShowTargetPriority reads the label's value from
    // `turret`.
    turret = turretController;
    const Vector3 at = turretController.transform().position();
    if (turretStatsUI) {
        // Without a main camera the panel still opens, at its previous place.
        if (const Camera* cam = Camera::main()) {
            const Vector3 screen = cam->WorldToScreenPoint(at);
            UiGeometry::SetScreenPosition(*turretStatsUI, {screen.x, screen.y});
        }
        turretStatsUI->SetActive(true);
        KeepOnScreen(*turretStatsUI);
        ShowTargetPriority();
    }
    if (turretRange) {
        MoveOnGround(*turretRange, at);
        turretRange->transform().SetLocalScale(DiscScale(turretController.attackRange));
        PaintDisc(turretController.turret.targetType);
        turretRange->SetActive(true);
        // Placed one unit above the disc, so this must follow MoveOnGround.
        if (levelUpParticle) {
            levelUpParticle->transform().SetPosition(turretRange->transform().position() +
                                                     Vector3::up());
        }
    }
    if (levelUpParticle) levelUpParticle->gameObject().SetActive(true);
    ReportToTutorial(8);
}

// Damage is cut down to a whole number, so 12.9 reads 12. The sale value must use the same halving
// as DescribeSale and SellTurret, or the panel would promise another sum than it pays; a cost of
// 75 gives 37.
std::string TurretSpawn::ReadoutText(const TurretController& placed) {
    const auto whole = [](float v) { return std::to_string(static_cast<int>(std::floor(v))); };
    const float dps = placed.RecentDamagePerSecond();
    return Localised("Damage") + " " + whole(placed.damageDealt) + "   " + Localised("Kills") +
           " " + std::to_string(placed.kills) + "\n" + Localised("DPS") + " " + TwoDecimals(dps) +
           "   " + Localised("Sell") + " " + std::to_string(placed.cost / 2);
}

// While the ring is open: turrets the gold cannot pay are greyed (a tap still gets the refusal),
// and the one under the finger or the mouse shows its range at the chosen point.
void TurretSpawn::PreviewRing() {
    if (!turretSelectUI || !turretSelectUI->activeInHierarchy()) {
        // The disc is only switched off if the preview lit it. Hiding it unconditionally would put
        // out the stats panel's disc on every frame.
        if (previewingRange_ && turretRange) turretRange->SetActive(false);
        previewingRange_ = false;
        return;
    }
    const Vector2 pointer =
        Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    const Turret* hovered = nullptr;
    for (std::size_t i = 0; i < turrets.size() && i < turretSpawnTurrets.size(); ++i) {
        Button* button = turretSpawnTurrets[i].get();
        if (!button || !button->gameObject().activeSelf()) continue;
        // The same limit as in SpawnTurret, so a button is grey exactly when a tap on it would be
        // refused for lack of gold.
        const bool affordable = GoldCount() >= turrets[i]->cost;
        if (Image* back = button->GetComponent<Image>()) back->color.a = affordable ? 0.75f : 0.3f;
        if (button->transform().childCount() > 0) {
            if (auto* icon = button->transform().GetChild(0).gameObject().GetComponent<Image>())
                icon->color =
                    affordable ? Color{1.0f, 1.0f, 1.0f, 1.0f} : Color{0.45f, 0.45f, 0.45f, 0.8f};
        }
        if (UiGeometry::ContainsScreenPoint(button->gameObject(), pointer))
            hovered = turrets[i].get();
    }
    // Checked after the loop, so the greying also works in a scene without a disc.
    if (!turretRange) return;
    if (hovered) {
        MoveOnGround(*turretRange, point);
        turretRange->transform().SetLocalScale(DiscScale(hovered->attackRange));
        PaintDisc(hovered->targetType);
        turretRange->SetActive(true);
        previewingRange_ = true;
    } else if (previewingRange_) {
        turretRange->SetActive(false);
        previewingRange_ = false;
    }
}

void TurretSpawn::Update() {
    // Comes before the early return, since the ring needs its preview while no turret panel is
    // open.
    PreviewRing();
    if (!turret || !turretStatsUI || !turretStatsUI->activeInHierarchy()) return;
    Transform* label = turretStatsUI->transform().Find("ReadoutPlate/Readout");
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text) return;
    std::string shown = ReadoutText(*turret);
    // The label is written only when its text differs, not on every frame.
    if (text->text != shown) text->text = std::move(shown);
}

void TurretSpawn::PaintDisc(Turret::TargetType type) const {
    if (!turretRange) return;
    if (auto* disc = turretRange->GetComponent<SpriteRenderer>())
        disc->color = palette.DiscFor(type);
}

void TurretSpawn::CycleTargetPriority() {
    if (!turret) return;
    // The remainder wraps the last priority back to the first: with four of them, 3 goes to 0.
    // This relies on the enum counting up from 0 without gaps.
    const int next = (static_cast<int>(turret->priority) + 1) % TurretController::kPriorities;
    turret->priority = static_cast<TurretController::Priority>(next);
    ShowTargetPriority();
    PlaySound(WINDOW_BTN);
}

void TurretSpawn::ShowTargetPriority() const {
    if (!turret || !turretStatsUI) return;
    Transform* label = turretStatsUI->transform().Find("Priority/Label");
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text) return;
    const std::string_view name = TurretController::Name(turret->priority);
    text->text = Localised(name);
}

// Puts every option back to unconfirmed. It also hides the details window, so TurretOptions has to
// open that again afterwards.
void TurretSpawn::ResetTurretOptions() {
    for (int type = 0; type < kOptionCount; ++type) {
        ShowButton(options[static_cast<std::size_t>(type)], true);
        ShowButton(optionConfirmations[static_cast<std::size_t>(type)], false);
    }
    Show(statsDisplayWindow, false);
}

void TurretSpawn::TurretOptions(int type) {
    if (type < 0 || type >= kOptionCount) {
        Debug::LogError("TurretSpawn: no turret option " + std::to_string(type));
        return;
    }
    // Stored only after the range check, as TurretChanges later acts on it without checking again.
    TurretOptype = type;
    ResetTurretOptions();
    if (statsDisplayWindow && !statsDisplayWindow->activeSelf())
        statsDisplayWindow->SetActive(true);
    // The chosen option gives way to its confirm button. This must come after the reset, which
    // would undo the swap.
    ShowButton(options[static_cast<std::size_t>(type)], false);
    ShowButton(optionConfirmations[static_cast<std::size_t>(type)], true);
    // The upgrade caption is the default, and DescribeSale overwrites it, so it must be set before
    // the branch.
    if (ExitAndUptx) ExitAndUptx->text = kUpgradeCaption;
    if (type == kSell) {
        DescribeSale();
    } else {
        DescribeUpgrade(type);
    }
    PlaySound(WINDOW_BTN);
    ReportToTutorial(9);
}

// Expects a type from 0 to 2. With a speed of 1.5 and a rate of 0.25 the detail line shows "1.5 >>
// 1.75". Nothing is changed here; the turret itself only changes in UpgradeTurret.
void TurretSpawn::DescribeUpgrade(int type) {
    const UpgradeOption& option = kUpgradeOptions[type];
    if (statsTitle) statsTitle->text = Localised(option.title);
    if (!turret || !statsDetail) return;
    const float stat = StatOf(*turret, type);
    statsDetail->text = Localised(option.line) + TwoDecimals(stat) + " >> " +
                        TwoDecimals(stat + RateOf(*turret, type)) + "\n" +
                        Localised(TextIds::kUpgradePriceLine) +
                        std::to_string(PriceOf(*turret, type));
}

void TurretSpawn::DescribeSale() {
    if (ExitAndUptx) ExitAndUptx->text = kSellCaption;
    if (!turret) return;
    if (statsTitle) statsTitle->text = turret->turret.NameDic();
    if (statsDetail)
        statsDetail->text = Localised(TextIds::kSellLine) + std::to_string(turret->cost / 2);
}

// The null check here covers SellTurret and UpgradeTurret, which both use `turret` without one of
// their own.
void TurretSpawn::TurretChanges() {
    if (!turret) {
        Debug::LogWarning("TurretSpawn: a turret option was confirmed with no turret chosen");
        return;
    }
    if (TurretOptype == kSell) {
        SellTurret();
    } else {
        UpgradeTurret(TurretOptype);
    }
}

// The entry stays in turretControllers (and its record in turretRecords).
void TurretSpawn::SellTurret() {
    UpdateGold(turret->cost / 2);
    GameObject& sold = turret->gameObject();
    // The turret vanishes at once, while its object lives on until the delayed Destroy. Until then
    // RecordOf still answers from the live component.
    sold.SetActive(false);
    Show(turretStatsUI, false);
    Show(turretRange, false);
    Destroy(sold, 10.0f);
    PlaySound(PURCHASE_BTN);
}

void TurretSpawn::UpgradeTurret(int type) {
    // Read once, before LevelUp, so that the check and the charge use the same amount.
    const int price = PriceOf(*turret, type);
    if (GoldCount() - price < 0) {
        Refuse(TextIds::kNoGoldForUpgrade);
        return;
    }
    UpdateGold(-price);
    PlaySound(PURCHASE_BTN);
    if (levelUpParticle) levelUpParticle->Play();
    turret->LevelUp(type);
    // Takes the confirm button away again, so a further upgrade needs a fresh choice.
    ResetTurretOptions();
    // Only a range upgrade resizes the disc, and it has to read attackRange after LevelUp has run.
    if (type == TurretController::kRange && turretRange) {
        turretRange->transform().SetLocalScale(DiscScale(turret->attackRange));
    }
    ReportToTutorial(10);
}

// The steps reported are 7 for a placement, 8 for opening the turret panel, 9 for picking an
// option and 10 for a paid upgrade. Refused purchases and sales report nothing.
void TurretSpawn::ReportToTutorial(int value) {
    if (tutorialManager) tutorialManager->PlayGameTutorial(value);
}

// Hides everything either panel may have left on screen. `turret` stays set; Update stops
// refreshing the readout because the panel is no longer active.
void TurretSpawn::TurnOffTurretUI() {
    Show(turretSelectUI, false);
    Show(turretStatsUI, false);
    ResetTurretOptions();
    Show(turretIndicator, false);
    Show(turretRange, false);
    if (levelUpParticle) levelUpParticle->gameObject().SetActive(false);
}

}  // namespace lk
