/*
 * Converts points between world, viewport and pixel space, and keeps the camera in the engine's
 * registry while it is enabled. The screen conversions go through the viewport ones, so the
 * projection is written only there, and z passes through unscaled as view depth.
 */
#include "platform/camera/Camera.h"

#include "platform/camera/CameraRegistry.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"

namespace lk {

Camera* Camera::main() {
    // Without a running engine the answer is null, so callers can ask at any time.
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<CameraRegistry>().Main();
}

void Camera::OnEnable() {
    Engine::Current().GetSystem<CameraRegistry>().Add(*this);
}

void Camera::OnDisable() {
    Engine::Current().GetSystem<CameraRegistry>().Remove(*this);
}

float Camera::aspect() const {
    return Screen::safeWidth() / Screen::safeHeight();
}
int Camera::pixelWidth() const {
    return static_cast<int>(Screen::safeWidth());
}
int Camera::pixelHeight() const {
    return static_cast<int>(Screen::safeHeight());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    // The position comes off before the rotation is undone; the other order would turn the
    // camera's offset too.
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    // With orthographicSize 5, a point 2.5 above the axis gives 2.5 / 5 * 0.5 + 0.5 = 0.75, which
    // ViewportToWorldPoint turns back into 0.25 * 2 * 5 = 2.5.
    return {local.x / halfWidth * 0.5f + 0.5f, local.y / halfHeight * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = transform();
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * orthographicSize * aspect(),
                        (viewport.y - 0.5f) * 2.0f * orthographicSize, viewport.z};
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * Screen::safeWidth(), v.y * Screen::safeHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(
        {screen.x / Screen::safeWidth(), screen.y / Screen::safeHeight(), screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), transform().forward()};
}

}  // namespace lk
