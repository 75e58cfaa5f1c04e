/*
 * Turns the two input axes into a walk relative to the camera, once per frame. Update works out
 * the fall speed, then the heading, and hands both to the character controller in a single move.
 */
#include "defences/CharacterMovement.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/CharacterController.h"
#include "platform/time/Time.h"
#include "platform/visual/Animator.h"

namespace lk {

void CharacterMovement::Start() {
    cam = Camera::main();
    // References that are already set are kept; only empty ones are looked up.
    if (!characterController) characterController = GetComponent<CharacterController>();
    if (!animator) animator = GetComponentInChildren<Animator>();
}

void CharacterMovement::Update() {
    const float dt = Time::deltaTime;
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    const bool grounded = characterController && characterController->isGrounded();
    // Fall speed builds up while airborne, about -4.9 after half a second from rest, and is
    // cleared on the ground.
    verticalSpeed = grounded ? 0.0f : verticalSpeed - gravity * dt;

    const Vector3 direction = Vector3{h, 0.0f, v}.normalized();
    Vector3 move;
    const bool moving = direction.magnitude() >= kDeadZone;
    if (moving) {
        // Stick directions are relative to where the camera looks.
        const float cameraYaw = cam ? cam->transform().eulerAngles().y : 0.0f;
        // Yaw 0 faces +z, hence x comes first: stick right gives 90 degrees, or 120 with the
        // camera at 30.
        const float targetYaw = Mathf::Atan2(direction.x, direction.z) * Mathf::Rad2Deg + cameraYaw;
        const float yaw = Mathf::SmoothDampAngle(transform().eulerAngles().y, targetYaw,
                                                 turnSmoothVelocity, turnSmoothTime, dt);
        transform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        // Walks along the target heading at once while the body is still turning towards it.
        move = Quaternion::Euler(0.0f, targetYaw, 0.0f) * Vector3::forward();
    }
    if (animator) animator->SetBool("Move", moving);
    if (characterController) {
        characterController->Move(move.normalized() * speed * dt +
                                  Vector3{0.0f, verticalSpeed, 0.0f} * dt);
    }
}

}  // namespace lk
