/*
 * Keeps a fallback camera in the scene while no other enabled camera exists. Update first asks the
 * registry about other cameras, then either destroys its own or creates it if needed, and re-aims
 * it so that the last frame's footprint fits the view.
 */
#include "app/desktop/StandInCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraRegistry.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace lk {

namespace {
constexpr float kDistance = 200.0f;
constexpr float kMargin = 1.08f;
constexpr float kEmptySize = 40.0f;

// Asked every frame: the engine's enabled cameras, not a search of every object.
bool OtherCameraExists(const GameObject* ours) {
    if (!Engine::HasCurrent()) return false;
    for (const Camera* camera : Engine::Current().GetSystem<CameraRegistry>().cameras()) {
        if (&camera->gameObject() != ours && camera->isActiveAndEnabled()) return true;
    }
    return false;
}
}  // namespace

void StandInCamera::Update(const std::optional<WorldDrawList::Footprint>& footprint) {
    if (OtherCameraExists(camera_.get())) {
        if (camera_) Destroy(*camera_);
        camera_ = nullptr;
        return;
    }
    if (!camera_) {
        GameObject& object = GameObject::Create(kName);
        object.AddComponent<Camera>();
        camera_ = object;
    }
    Camera& camera = *camera_->GetComponent<Camera>();
    Transform& t = camera_->transform();
    const Quaternion rotation = Quaternion::Euler(kPitch, kYaw, 0.0f);
    Vector3 centre;
    float size = kEmptySize;
    if (footprint) {
        const auto& f = *footprint;
        centre = {(f.minX + f.maxX) * 0.5f, 0.0f, (f.minZ + f.maxZ) * 0.5f};
        // The ground's corners seen from the camera decide how much of the world it shows.
        const Quaternion inverse = Quaternion::Inverse(rotation);
        float halfHeight = 1.0f;
        const float aspect = Screen::safeWidth() / Screen::safeHeight();
        for (float x : {f.minX, f.maxX}) {
            for (float z : {f.minZ, f.maxZ}) {
                const Vector3 local = inverse * (Vector3{x, 0.0f, z} - centre);
                // The view size is half the visible height, so a sideways distance is divided by
                // the aspect first: at aspect 2, a corner 30 to the side needs 15. The starting
                // value of 1 keeps a footprint with no extent from giving a size of zero.
                halfHeight = std::max({halfHeight, std::abs(local.y), std::abs(local.x) / aspect});
            }
        }
        size = halfHeight * kMargin;
    }
    t.SetRotation(rotation);
    // Backing off along the view direction keeps the centre in the middle of the picture: about
    // 153 up and 91 towards -x and +z.
    t.SetPosition(centre - rotation * Vector3::forward() * kDistance);
    camera.orthographicSize = size;
}

}  // namespace lk
