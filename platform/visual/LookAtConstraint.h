#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace lk {

// Turns its object so that +z points at the weighted mean of its sources' positions (health bars
// at the camera, turret heads at their target). It is applied late in the frame, after every
// LateUpdate, by LookAtConstraintSystem, so it sees where the sources ended the frame.
class LookAtConstraint : public Behaviour<LookAtConstraint> {
  public:
    struct Source {
        Ref<Transform> sourceTransform;
        float weight = 1.0f;
    };

    std::vector<Source> sources;
    bool constraintActive = true;
    // 1: fully aimed; less blends from rotationAtRest towards the aim.
    float weight = 1.0f;
    Vector3 rotationOffset;  // degrees, applied on top of the aim
    Vector3 rotationAtRest;  // degrees, local

    int AddSource(Transform& source, float sourceWeight = 1.0f) {
        sources.push_back({Ref<Transform>(source), sourceWeight});
        return static_cast<int>(sources.size()) - 1;
    }

    void OnEnable() override;

    // Aims now; sources that are gone or weigh nothing are left out, and with none left the
    // object keeps its rotation.
    void Apply();

  private:
    // Euler() of an offset, kept while the offset stays the same to the bit: the offsets rarely
    // change, and Euler() costs six sines and cosines every frame for every health bar.
    struct EulerCache {
        Vector3 degrees;
        Quaternion rotation;
        bool valid = false;
        const Quaternion& Of(Vector3 d);
    };
    EulerCache offsetRotation_;
    EulerCache restRotation_;
};

}  // namespace lk
