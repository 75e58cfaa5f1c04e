#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace lk {

class Animator;
class Camera;
class CharacterController;

// Walks a character with the input axes (keys or a game pad) relative to the camera's heading,
// with gravity. Independent of the battle's touch control.
class CharacterMovement : public Behaviour<CharacterMovement> {
  public:
    // Below this much stick the character stands.
    static constexpr float kDeadZone = 0.1f;

    Ref<CharacterController> characterController;
    float speed = 3.0f;  // units per second
    float turnSmoothTime = 0.1f;
    Ref<Animator> animator;
    float gravity = 9.87f;  // units per second squared
    float verticalSpeed = 0.0f;
    float turnSmoothVelocity = 0.0f;
    Ref<Camera> cam;

    void Start() override;
    void Update() override;
};

}  // namespace lk
