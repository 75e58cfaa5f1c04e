#pragma once

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace lk {

// The camera's world-to-screen map taken apart once per frame. It gives what
// Camera::WorldToScreenPoint gives, but with y counted downwards from the top of the window, as
// the drawing library wants it.
class OrthoProjector {
  public:
    OrthoProjector(const Camera& camera, int width, int height)
        : inverse_(Quaternion::Inverse(camera.transform().rotation())),
          origin_(inverse_ * camera.transform().position()),
          forward_(camera.transform().forward()),
          width_(static_cast<float>(width > 0 ? width : 1)),
          height_(static_cast<float>(height > 0 ? height : 1)),
          halfHeight_(camera.orthographicSize),
          halfWidth_(camera.orthographicSize * width_ / height_) {}

    struct Point {
        Vector2 screen;  // pixels, origin top left
        float depth;     // along the view axis
    };
    // A world point turned into the camera's axes, before the camera's place and size apply:
    // what stays the same while the camera only moves or zooms.
    Vector3 ToView(Vector3 world) const { return inverse_ * world; }
    Point FromView(Vector3 view) const {
        const Vector3 local = view - origin_;
        return {{(local.x / halfWidth_ * 0.5f + 0.5f) * width_,
                 height_ - (local.y / halfHeight_ * 0.5f + 0.5f) * height_},
                local.z};
    }
    Point Project(Vector3 world) const { return FromView(ToView(world)); }
    Vector3 forward() const { return forward_; }
    float pixelsPerUnit() const { return halfHeight_ > 0.0f ? height_ * 0.5f / halfHeight_ : 1.0f; }
    float width() const { return width_; }
    float height() const { return height_; }
    // The same camera, seen the same way: what is projected once may be kept.
    bool operator==(const OrthoProjector&) const = default;
    // Turned the same way (it may have moved or zoomed): what faces it, and ToView, are the same.
    bool SameTurn(const OrthoProjector& other) const { return inverse_ == other.inverse_; }

  private:
    Quaternion inverse_;
    Vector3 origin_;  // the camera's position in its own axes
    Vector3 forward_;
    float width_, height_, halfHeight_, halfWidth_;
};

}  // namespace lk
