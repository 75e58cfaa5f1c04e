/*
 * Keeps the tower's health, shows it on the bar and reports it to the director. Start fills the
 * health and DamageCheck changes it, and both send a new reading, while Update only redraws the
 * fill. At zero the tower destroys its object and tells the director that the battle is over.
 */
#include "battle/Tower.h"

#include "battle/GameManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/visual/LookAtConstraint.h"

namespace lk {

void Tower::Start() {
    currentHP = hitPoints;
    // Reported before the bar is looked up, since the early returns below would otherwise leave
    // the director without a first reading.
    Report();
    towerHealth = transform().Find("HealthBar/Health");
    if (!towerHealth) {
        Debug::LogWarning("Tower: no health bar \"HealthBar/Health\" on " + name());
        return;
    }
    Transform* bar = towerHealth->parent();
    Camera* camera = Camera::main();
    if (bar == nullptr || camera == nullptr) return;
    auto* look = bar->GetComponent<LookAtConstraint>();
    if (look == nullptr) look = &bar->gameObject().AddComponent<LookAtConstraint>();
    look->sources.clear();
    look->AddSource(camera->transform(), 1.0f);
    look->weight = 1.0f;
    look->constraintActive = true;
}

void Tower::Update() {
    if (towerHealth && hitPoints > 0.0f) {
        towerHealth->SetLocalScale({currentHP / hitPoints, 1.0f, 0.0f});
    }
}

void Tower::DamageCheck(float amount) {
    if (currentHP <= 0.0f || fallen_) return;
    if (towerHealth && towerHealth->parent()) towerHealth->parent()->gameObject().SetActive(true);
    currentHP = Mathf::Clamp(currentHP - amount, 0.0f, hitPoints);
    Report();
    if (currentHP > 0.0f) return;
    // Set before GameOver is called, so a further hit on the fallen tower can't end the battle
    // twice.
    fallen_ = true;
    Destroy(gameObject());
    if (gameManager) {
        gameManager->GameOver();
    } else {
        Debug::LogError("Tower: fell without a battle director to tell");
    }
}

void Tower::Report() const {
    if (gameManager) gameManager->towerReading = {hitPoints, currentHP};
}

}  // namespace lk
