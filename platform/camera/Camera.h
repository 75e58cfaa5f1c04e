#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace lk {

// An orthographic camera: it looks along its transform's +z with +y up on the screen and shows
// a box 2 * orthographicSize high and aspect times that wide. Screen points are pixels with the
// origin at the lower left; their z is the distance in front of the camera, along its view axis.
// The transform's scale plays no part.
class Camera : public Behaviour<Camera> {
  public:
    float orthographicSize = 5.0f;  // half the view height, in world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null without one.
    // Cheap: the engine keeps its enabled cameras (see CameraRegistry).
    static Camera* main();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // From the near plane, along the view direction.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const {
        return ScreenPointToRay(Vector2{screen.x, screen.y});
    }
    // Viewport points run 0..1 across the screen.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lk
