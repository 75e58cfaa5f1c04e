#pragma once

#include <string_view>

#include "battle/IDamageHandler.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace lk {

class Animator;
class Camera;
class GameObject;
class IRopeTool;
class NavMeshAgent;
class Transform;
class TurretSpawn;
struct RaycastHit;
struct Touch;

// The battle's touch control, on the hero: routes taps (placement ring, rope, turret panel,
// walking), drags and pinches the camera within bounds, and keeps the hero's health bar.
// The hero never dies; its hit points only feed the bar.
class PlayerController : public Behaviour<PlayerController>, public IDamageHandler {
  public:
    // A tap walks the hero only if it ended this close to where it began (screen pixels).
    static constexpr float kWalkTapTolerance = 1.0f;
    // How far the camera bounds shrink per unit of orthographic size above 25.
    static constexpr float kBoundsPerZoom = 2.0f;
    static constexpr float kBoundsNeutralSize = 25.0f;
    static constexpr float kPinchZoomPerPixel = 0.01f;
    static constexpr std::string_view kHealthBarFillPath = "HealthBar/Health";

    // Scene data; when left empty the hero's own agent and animator are taken at start.
    Ref<NavMeshAgent> agent;
    Ref<Animator> animator;
    float hitPoints = 100.0f;
    float currentHP = 0.0f;
    Ref<Transform> playerHealth;
    Ref<TurretSpawn> turretSpawn;
    Ref<IRopeTool> ropeMaker;
    Ref<GameObject> CROSS;  // the refusal mark, a screen element
    Ref<Camera> mainCam;
    // Zero means the current touch may not drag the map.
    Vector3 touchStart;
    float zoomMin = 15.0f;
    float zoomMax = 35.0f;
    bool movePlayer = false;
    Vector2 firstTouch;
    Vector3 hitPointOnTouch;
    bool turretTouched = false;
    float minX = -114.2f;
    float minY = 43.5f;
    float minZ = 18.1f;
    float maxX = -38.4f;
    float maxY = 86.0f;
    float maxZ = 102.8f;

    void Start() override;
    void Update() override;

    void DamageCheck(float amount) override;
    // Shows the refusal mark where touch 0 is, with a shake and the error sound.
    void HandleCROSSBehaviour();
    void SetupHealthPoints();

  private:
    void UpdateHealthBar();
    void StopWalkingOnArrival();
    // false when the tap was refused: the rest of this frame's touch handling is skipped.
    bool TouchBegan(const Touch& touch);
    void TouchEnded(const Touch& touch);
    bool RouteTap(const Touch& touch, const RaycastHit& hit);
    void PinchZoom();
    void DragCamera(const Touch& touch);
    void ClampCamera();
    bool TurretUIShown() const;
    void CloseTurretUIIfOpen();
    bool PlacementMode() const;
    bool RopeMode() const;
    void HideCross();
    void PopCross();
};

}  // namespace lk
