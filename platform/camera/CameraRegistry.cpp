#include "platform/camera/CameraRegistry.h"

#include <algorithm>
#include <utility>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"

namespace lk {

namespace {
std::pair<int, int> CreationOrder(const Camera& camera) {
    return {camera.gameObject().GetInstanceID(), camera.GetInstanceID()};
}
}  // namespace

void CameraRegistry::Add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) != cameras_.end()) return;
    const auto at = std::lower_bound(
        cameras_.begin(), cameras_.end(), CreationOrder(camera),
        [](const Camera* c, std::pair<int, int> key) { return CreationOrder(*c) < key; });
    cameras_.insert(at, &camera);
}

void CameraRegistry::Remove(const Camera& camera) {
    std::erase(cameras_, &camera);
}

Camera* CameraRegistry::Main() const {
    Camera* first = nullptr;
    for (Camera* camera : cameras_) {
        // Enabled cameras only are here, but one whose object waits to be destroyed at the end
        // of the frame no longer counts.
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

}  // namespace lk
