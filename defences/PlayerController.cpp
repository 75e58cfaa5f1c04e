/*
 * Turns touch 0 into game actions and camera movement, one frame at a time. Update refreshes the
 * bar and the walk animation, then passes a new touch through TouchBegan and RouteTap or an ending
 * one through TouchEnded, and last lets either PinchZoom or DragCamera act. The steps talk through
 * fields that outlive the frame: movePlayer marks a press that may become a walk, turretTouched
 * locks the camera until the finger lifts, and touchStart holds the world point a drag hangs on.
 */
#include "defences/PlayerController.h"

#include "battle/HealthBar.h"
#include "defences/IRopeTool.h"
#include "defences/TurretController.h"
#include "defences/TurretSpawn.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiGeometry.h"
#include "platform/visual/Animator.h"
#include "platform/visual/LookAtConstraint.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"

namespace lk {

namespace {
constexpr std::string_view kMoveParameter = "Move";
constexpr std::string_view kTurretTag = "Turret";
constexpr float kCrossPopSeconds = 1.0f;

void PlaySound(int index) {
    if (SFX::instance) SFX::instance->PlaySingleSoundClip(index);
}

bool OnGround(const RaycastHit& hit) {
    return hit.collider && hit.collider->gameObject().layer == LayerMask::kGround;
}

bool LastFrame(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}
}  // namespace

void PlayerController::Start() {
    mainCam = Camera::main();
    if (!mainCam) Debug::LogError("PlayerController: no main camera; touches are ignored");
    // The hero is built with its agent and animator on it; take them when the scene left the
    // fields empty.
    if (!agent) agent = GetComponent<NavMeshAgent>();
    if (!animator) animator = GetComponentInChildren<Animator>();
    SetupHealthPoints();
    turretSpawn = FindObjectOfType<TurretSpawn>();
    ropeMaker = FindObjectOfType<IRopeTool>();
}

void PlayerController::SetupHealthPoints() {
    currentHP = hitPoints;
    playerHealth = transform().Find(kHealthBarFillPath);
    if (!playerHealth || !playerHealth->parent()) {
        Debug::LogWarning("PlayerController: the hero has no health bar \"HealthBar/Health\"");
        return;
    }
    GameObject& bar = playerHealth->parent()->gameObject();
    if (mainCam) bar.AddComponent<LookAtConstraint>().AddSource(mainCam->transform(), 1.0f);
    // The scene may have set the bar's auto-hide up already (with the content's delay).
    if (bar.GetComponent<HealthBar>() == nullptr) bar.AddComponent<HealthBar>();
    bar.SetActive(false);
}

void PlayerController::Update() {
    UpdateHealthBar();
    StopWalkingOnArrival();
    if (!mainCam || Input::touchCount() == 0) return;

    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        if (!TouchBegan(touch)) return;
    } else if (LastFrame(touch)) {
        TouchEnded(touch);
    }

    if (Input::touchCount() >= 2) {
        PinchZoom();
        return;
    }
    DragCamera(touch);
}

void PlayerController::UpdateHealthBar() {
    if (!playerHealth) return;
    // A hero authored without hit points shows an empty bar rather than a bar of NaN width.
    const float share = hitPoints > 0.0f ? currentHP / hitPoints : 0.0f;
    playerHealth->SetLocalScale({share, 1.0f, 0.0f});
}

void PlayerController::StopWalkingOnArrival() {
    if (!agent || !animator) return;
    // The comparison is strict, so the agent needs a stopping distance above zero for the walk
    // animation to end.
    if (Vector3::Distance(transform().position(), agent->destination()) < agent->stoppingDistance) {
        animator->SetBool(kMoveParameter, false);
    }
}

bool PlayerController::TouchBegan(const Touch& touch) {
    if (EventSystem::IsPointerOverGameObject(touch.fingerId)) {
        // A press on the UI is not routed as a tap, and the zero keeps DragCamera from moving the
        // map under it.
        touchStart = Vector3::zero();
        return true;
    }
    touchStart = mainCam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
    RaycastHit hit;
    // touchStart is set already, so a press that hits nothing can still drag the map.
    if (!Physics::Raycast(mainCam->ScreenPointToRay(touch.position), hit)) return true;
    return RouteTap(touch, hit);
}

// The order of the cases is their priority: placement, rope, closing an open panel, a tapped
// turret, walking. A tap on a turret while a panel is open therefore only closes the panel.
bool PlayerController::RouteTap(const Touch& touch, const RaycastHit& hit) {
    if (PlacementMode()) {
        if (!OnGround(hit)) {
            HandleCROSSBehaviour();
            return false;
        }
        HideCross();
        turretSpawn->TurnOffTurretUI();
        turretSpawn->SpawnUI(hit);
        // Keeps the camera still for the rest of this touch; TouchEnded clears it.
        turretTouched = true;
        PlaySound(WINDOW_BTN);
        return true;
    }
    if (RopeMode()) {
        if (!OnGround(hit)) {
            HandleCROSSBehaviour();
            return false;
        }
        HideCross();
        ropeMaker->RopeFirstPoint(hit.point);
        PlaySound(WINDOW_BTN);
        return true;
    }
    if (TurretUIShown()) {
        turretSpawn->TurnOffTurretUI();
        PlaySound(REVERSE_WINDOW);
        return true;
    }
    if (hit.collider && hit.collider->CompareTag(kTurretTag)) {
        auto* controller = hit.collider->GetComponentInParent<TurretController>();
        if (!controller || !turretSpawn) {
            Debug::LogWarning(
                "PlayerController: tapped a turret without a turret controller or "
                "placement tool");
            return true;
        }
        turretTouched = true;
        turretSpawn->TurretStats(*controller);
        PlaySound(WINDOW_BTN);
        return true;
    }
    // Walking waits for the lift, since the press may yet turn into a drag; the destination is
    // kept from the press.
    movePlayer = true;
    firstTouch = touch.position;
    hitPointOnTouch = hit.point;
    return true;
}

void PlayerController::TouchEnded(const Touch& touch) {
    // A press at (100, 200) lifted at (100.6, 200) moved 0.6 pixels and walks the hero; one lifted
    // at (103, 200) moved 3 and does not.
    if (movePlayer && Vector2::Distance(firstTouch, touch.position) < kWalkTapTolerance) {
        if (agent) agent->SetDestination(hitPointOnTouch);
        if (animator) animator->SetBool(kMoveParameter, true);
        PlaySound(MOVE_AROUND);
        movePlayer = false;
        firstTouch = Vector2::zero();
    }
    // One touch lays a rope: RouteTap takes the first point on the press, the lift supplies the
    // second.
    if (RopeMode()) {
        ropeMaker->RopeSecondPoint(ropeMaker->MousePointerPosition());
        PlaySound(REVERSE_WINDOW);
    }
    turretTouched = false;
}

void PlayerController::PinchZoom() {
    const Touch first = Input::GetTouch(0);
    const Touch second = Input::GetTouch(1);
    if (EventSystem::IsPointerOverGameObject(first.fingerId) ||
        EventSystem::IsPointerOverGameObject(second.fingerId) || RopeMode() || PlacementMode() ||
        turretTouched) {
        return;
    }
    CloseTurretUIIfOpen();
    // Subtracting each finger's last step gives their distance a frame ago. If it grew from 200 to
    // 260 pixels, the size drops by 0.01 * 60 = 0.6, say from 25 to 24.4, which zooms in.
    const float previous = Vector2::Distance(first.position - first.deltaPosition,
                                             second.position - second.deltaPosition);
    const float current = Vector2::Distance(first.position, second.position);
    mainCam->orthographicSize = Mathf::Clamp(
        mainCam->orthographicSize - kPinchZoomPerPixel * (current - previous), zoomMin, zoomMax);
    // The finger left after a pinch must not drag from an outdated point, so dragging waits for a
    // new press.
    touchStart = Vector3::zero();
}

void PlayerController::DragCamera(const Touch& touch) {
    if (touch.phase != TouchPhase::Moved || touchStart == Vector3::zero() || RopeMode() ||
        PlacementMode() || turretTouched) {
        return;
    }
    CloseTurretUIIfOpen();
    Transform& cam = mainCam->transform();
    const Vector3 underFinger =
        mainCam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
    // Shifting the camera by this gap brings the grabbed world point back under the finger, so
    // touchStart stays valid for the whole drag and is not updated.
    cam.SetPosition(cam.position() + (touchStart - underFinger));
    ClampCamera();
}

void PlayerController::ClampCamera() {
    // Zoomed out, the view shows more of the map, so the camera may travel less far.
    const float m = kBoundsPerZoom * (mainCam->orthographicSize - kBoundsNeutralSize);
    Transform& cam = mainCam->transform();
    const Vector3 p = cam.position();
    // At size 30 the margin is 2 * (30 - 25) = 10, so x runs from -104.2 to -48.4; below 25 it is
    // negative and widens the range. At the default zoomMax of 35, y keeps only 63.5 to 66, and
    // its limits would cross above 35.625.
    cam.SetPosition({Mathf::Clamp(p.x, minX + m, maxX - m), Mathf::Clamp(p.y, minY + m, maxY - m),
                     Mathf::Clamp(p.z, minZ + m, maxZ - m)});
}

void PlayerController::HandleCROSSBehaviour() {
    if (CROSS) PopCross();
    PlaySound(ERROR_BTN);
}

void PlayerController::PopCross() {
    const Vector2 at = Input::touchCount() > 0 ? Input::GetTouch(0).position : Vector2::zero();
    GameObject& cross = *CROSS;
    if (cross.rectTransform()) {
        UiGeometry::SetScreenPosition(cross, at);
    } else {
        cross.transform().SetPosition({at.x, at.y, 0.0f});
    }
    cross.SetActive(true);
    cross.transform().SetLocalScale(Vector3::zero());
    // An elastic pop wobbles and settles at full size; the engine's shake ease would end back
    // at zero and hide the mark again.
    Tween::Scale(cross.transform(), Vector3::one(), kCrossPopSeconds).SetEase(Ease::OutElastic);
}

// At zero the hero takes no further change, not even healing. Otherwise, with 100 hit points in
// full, 30 less a hit of 50 gives 0, and 90 with an amount of -25 gives 100.
void PlayerController::DamageCheck(float amount) {
    if (currentHP <= 0.0f) return;
    if (playerHealth && playerHealth->parent())
        playerHealth->parent()->gameObject().SetActive(true);
    // Kept within the bar: a negative amount heals no further than full, and the bar never
    // turns inside out below zero.
    currentHP = Mathf::Clamp(currentHP - amount, 0.0f, hitPoints);
}

bool PlayerController::TurretUIShown() const {
    if (!turretSpawn) return false;
    const auto shown = [](const Ref<GameObject>& panel) { return panel && panel->activeSelf(); };
    return shown(turretSpawn->turretSelectUI) || shown(turretSpawn->turretStatsUI);
}

// Pinch and drag call this on every frame they move the camera; the check keeps the sound from
// playing when no panel is open.
void PlayerController::CloseTurretUIIfOpen() {
    if (!TurretUIShown()) return;
    turretSpawn->TurnOffTurretUI();
    PlaySound(REVERSE_WINDOW);
}

// RouteTap uses turretSpawn unchecked once this is true, so the null test must stay.
bool PlayerController::PlacementMode() const {
    return turretSpawn && turretSpawn->turretSpawnClicked;
}

bool PlayerController::RopeMode() const {
    return ropeMaker && ropeMaker->RopeModeOn();
}

void PlayerController::HideCross() {
    if (CROSS) CROSS->SetActive(false);
}

}  // namespace lk
