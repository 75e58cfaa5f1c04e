#pragma once

#include "battle/IDamageHandler.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace lk {

class GameManager;
class Transform;

// The defended tower: its fall loses the battle. Its object carries a collider tagged "Tower"
// (what monsters attack) and a child "HealthBar" with the fill "Health". The bar always faces
// the main camera and is never hidden by a timer.
class Tower : public Behaviour<Tower>, public IDamageHandler {
  public:
    float hitPoints = 100.0f;  // scene (battle.json)
    float currentHP = 0.0f;
    Ref<Transform> towerHealth;    // "HealthBar/Health"
    Ref<GameManager> gameManager;  // set by the director at start-up

    void Start() override;
    void Update() override;
    void DamageCheck(float amount) override;

  private:
    void Report() const;
    bool fallen_ = false;
};

}  // namespace lk
