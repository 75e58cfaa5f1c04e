#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace lk {

class LineRenderer;
class Transform;

// One laid rope: a chain of points hanging between two anchors, drawn as a line. It settles
// on fixed physics steps for `timer` seconds after its far anchor is set, then freezes in its
// last shape for good. It sits on the rope's near end, which is also its first anchor.
class RopeBridge : public Behaviour<RopeBridge> {
  public:
    // Verlet chain point: the step between the two positions is its velocity.
    struct RopeSegment {
        Vector3 posNow;
        Vector3 posOld;
        explicit RopeSegment(Vector3 position) : posNow(position), posOld(position) {}
    };

    static constexpr int kConstraintPasses = 50;
    static inline const Vector3 kGravity{0.0f, -1.5f, 0.0f};
    // Neighbours closer than this pull along no particular direction.
    static constexpr float kMinSeparation = 0.00001f;

    Ref<LineRenderer> lineRenderer;         // taken from the same object when the rope first runs
    std::vector<RopeSegment> ropeSegments;  // index 0 at the near end
    float ropeSegLen = 0.25f;               // rest distance between neighbours (battle.json)
    int segmentLength = 35;                 // number of points (battle.json)
    float lineWidth = 0.1f;                 // battle.json
    Ref<Transform> firstPoint;              // anchor of point 0
    Ref<Transform> secondPoint;             // anchor of the last point
    float timer = 5.0f;                     // seconds of settling left once finished
    bool turnOffNow = false;                // the settling countdown runs

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // One fixed step of dt seconds: move the free points, then keep the chain together.
    void Simulate(float dt);
    void ApplyConstraint();
    void DrawRope();
};

}  // namespace lk
