#include "defences/RopeBridge.h"

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "platform/visual/LineRenderer.h"

namespace lk {

namespace {
// The chain first hangs straight down from where the finger went down, seen from the camera;
// without a finger or camera (a rope laid by code) it hangs from its near anchor.
Vector3 HangingStart(const Transform* anchor) {
    const Camera* camera = Camera::main();
    if (camera && Input::touchCount() > 0) {
        const Vector2 screen = Input::GetTouch(0).position;
        return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    }
    return anchor ? anchor->position() : Vector3::zero();
}
}  // namespace

void RopeBridge::Start() {
    lineRenderer = GetComponent<LineRenderer>();
    if (!lineRenderer) Debug::LogWarning("RopeBridge: '" + name() + "' has no line to draw on");
    if (segmentLength < 2) {
        Debug::LogError("RopeBridge: a rope needs at least 2 points, not " +
                        std::to_string(segmentLength) + "; using 2");
        segmentLength = 2;
    }
    const Vector3 start = HangingStart(firstPoint.get());
    ropeSegments.clear();
    ropeSegments.reserve(static_cast<std::size_t>(segmentLength));
    for (int k = 0; k < segmentLength; ++k) {
        ropeSegments.emplace_back(start - Vector3{0.0f, static_cast<float>(k) * ropeSegLen, 0.0f});
    }
}

void RopeBridge::FixedUpdate() {
    Simulate(Time::deltaTime);
}

void RopeBridge::Update() {
    if (turnOffNow) {
        timer -= Time::deltaTime;
        if (timer <= 0.0f) {
            turnOffNow = false;
            // Frozen for good: no more steps, and the line keeps the shape drawn below.
            SetEnabled(false);
        }
    }
    DrawRope();
}

void RopeBridge::Simulate(float dt) {
    // Gravity enters once per step scaled by dt, not dt squared: the rope's sag was tuned so.
    const Vector3 pull = kGravity * dt;
    for (std::size_t k = 1; k < ropeSegments.size(); ++k) {
        RopeSegment& s = ropeSegments[k];
        const Vector3 velocity = s.posNow - s.posOld;
        s.posOld = s.posNow;
        s.posNow = s.posNow + velocity + pull;
    }
    for (int pass = 0; pass < kConstraintPasses; ++pass)
        ApplyConstraint();
}

void RopeBridge::ApplyConstraint() {
    if (ropeSegments.empty()) return;
    if (firstPoint) ropeSegments.front().posNow = firstPoint->position();
    if (secondPoint) ropeSegments.back().posNow = secondPoint->position();
    for (std::size_t i = 0; i + 1 < ropeSegments.size(); ++i) {
        RopeSegment& a = ropeSegments[i];
        RopeSegment& b = ropeSegments[i + 1];
        const Vector3 apart = a.posNow - b.posNow;
        const float dist = apart.magnitude();
        const Vector3 dir = dist > kMinSeparation ? apart / dist : Vector3::zero();
        // Signed: a stretched link pulls its ends together, a compressed one pushes them apart.
        const Vector3 change = dir * (dist - ropeSegLen);
        if (i == 0) {
            b.posNow = b.posNow + change;  // point 0 stays on its anchor
        } else {
            a.posNow = a.posNow - change * 0.5f;
            b.posNow = b.posNow + change * 0.5f;
        }
    }
}

void RopeBridge::DrawRope() {
    if (!lineRenderer) return;
    lineRenderer->startWidth = lineWidth;
    lineRenderer->endWidth = lineWidth;
    lineRenderer->SetPositionCount(static_cast<int>(ropeSegments.size()));
    for (std::size_t i = 0; i < ropeSegments.size(); ++i) {
        lineRenderer->SetPosition(static_cast<int>(i), ropeSegments[i].posNow);
    }
}

}  // namespace lk
