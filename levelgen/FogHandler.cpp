/*
 * Reads the fog's scale and height once and starts two endless ping-pong tweens from them, so the
 * intro's own scaling must come first.
 */
#include "levelgen/FogHandler.h"

#include "platform/core/Transform.h"
#include "platform/tweens/Tween.h"

namespace lk {

void FogHandler::Start() {
    Transform& fog = transform();
    const Vector3 scale = fog.localScale();
    const float height = fog.localPosition().y;
    Tween::Scale(fog, scale + Vector3(1.0f, 0.0f, 1.0f), 10.0f).SetLoops(-1, LoopType::PingPong);
    Tween::MoveLocalAxis(fog, 1, height + 1.0f, 10.0f)
        .SetDelay(10.0f)
        .SetLoops(-1, LoopType::PingPong);
}

}  // namespace lk
