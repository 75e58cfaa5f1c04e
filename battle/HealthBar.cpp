/*
 * Counts a shown bar down and switches it off, and colours a bar's two parts on request.
 */
#include "battle/HealthBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "platform/visual/SpriteRenderer.h"

namespace lk {

void HealthBar::Paint(GameObject& bar, Color fill, Color back) {
    auto* backSprite = bar.GetComponent<SpriteRenderer>();
    // Painting the same bar again reuses this sprite and only recolours it.
    if (!backSprite) {
        backSprite = &bar.AddComponent<SpriteRenderer>();
        backSprite->sprite = "HealthBack";
    }
    backSprite->color = back;
    Transform* health = bar.transform().Find("Health");
    if (!health) return;
    if (auto* fillSprite = health->gameObject().GetComponent<SpriteRenderer>())
        fillSprite->color = fill;
}

void HealthBar::Update() {
    timer -= Time::deltaTime;
    if (timer < 0.0f) {
        // Refilled before hiding, so the next showing begins with the full delay.
        timer = setTimer;
        gameObject().SetActive(false);
    }
}

}  // namespace lk
