// The level intro: reveal the tiles along the spiral, spread the fog, drop the tower, then put
// the hero on the map and wake the battle manager.
#include "levelgen/FogHandler.h"
#include "levelgen/ProceduralGeneration.h"
#include "platform/core/Transform.h"
#include "platform/tweens/Tween.h"

namespace lk {

Routine ProceduralGeneration::AnimationIntro() {
    co_await WaitForSeconds(1.0f);

    for (int i = 0; level && i < level->childCount(); ++i) {
        Transform& child = level->GetChild(i);
        if (!skipAnimation) {
            Tween::Scale(child, Vector3::one(), 0.2f);
            co_await WaitForSeconds(0.05f);
        } else {
            child.SetLocalScale(Vector3::one());
        }
    }

    if (skipButton && skipButton->activeSelf()) skipButton->SetActive(false);
    if (fog) {
        Tween::Scale(*fog, {static_cast<float>(xScale), 1.0f, static_cast<float>(yScale)}, 1.0f);
    }
    co_await WaitForSeconds(1.0f);

    // From here on everything happens in one frame: the battle starts while the tower falls.
    if (fog) {
        if (auto* breathing = fog->gameObject().GetComponent<FogHandler>()) {
            breathing->SetEnabled(true);
        }
    }
    if (towerTransform) {
        Tween::MoveLocalAxis(*towerTransform, 1, towerTransform->localPosition().y - 100.0f, 0.5f)
            .OnComplete([self = Ref(this)] {
                if (self) self->LandTower();
            });
    }
    if (player) {
        player->transform().SetPosition(playerPosFill);
        player->SetActive(true);
    }
    if (manager) manager->SetActive(true);
    SetEnabled(false);
}

void ProceduralGeneration::LandTower() {
    if (hooks.playSound) hooks.playSound(kPlaceTurretSound);
    if (manager && hooks.playTurretSetupDust) hooks.playTurretSetupDust(*manager);
}

void ProceduralGeneration::SkipAnimationCompletely() {
    skipAnimation = true;
    if (skipButton) skipButton->SetActive(false);
}

}  // namespace lk
