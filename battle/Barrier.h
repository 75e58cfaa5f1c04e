#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace lk {

class Collider;
class GameObject;

// What a laid rope segment becomes: it hurts and slows each ground monster once per entry into
// its box trigger. The rope tool adds it (with the trigger) and sets both fields.
class Barrier : public Behaviour<Barrier> {
  public:
    static constexpr float kEffectSeconds = 2.0f;

    float damagePerTick = 3.0f;         // battle.json
    Ref<GameObject> lightningParticle;  // effect template shown at the monster hit

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace lk
