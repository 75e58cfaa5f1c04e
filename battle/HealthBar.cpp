#include "battle/HealthBar.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace lk {

void HealthBar::Update() {
    timer -= Time::deltaTime;
    if (timer < 0.0f) {
        timer = setTimer;
        gameObject().SetActive(false);
    }
}

}  // namespace lk
