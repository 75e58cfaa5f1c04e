/*
 * Works out a world rotation from the sources and writes it to the object's transform. OnEnable
 * only registers the constraint; the system's late step then calls Apply. Each Euler offset has
 * its own cache, so an unchanged one costs a compare.
 */
#include "platform/visual/LookAtConstraint.h"

#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/visual/LookAtConstraintSystem.h"

namespace lk {

const Quaternion& LookAtConstraint::EulerCache::Of(Vector3 d) {
    // Compared bit for bit: -0 and 0 give differently signed zeros, and NaN never matches.
    if (!valid || std::memcmp(&d, &degrees, sizeof d) != 0) {
        degrees = d;
        rotation = Quaternion::Euler(d);
        valid = true;
    }
    return rotation;
}

void LookAtConstraint::OnEnable() {
    Engine::Current().GetSystem<LookAtConstraintSystem>().Register(*this);
}

void LookAtConstraint::Apply() {
    if (!constraintActive) return;
    Vector3 sum;
    float total = 0.0f;
    for (const Source& s : sources) {
        if (!s.sourceTransform || s.weight <= 0.0f) continue;
        sum += s.sourceTransform->position() * s.weight;
        total += s.weight;
    }
    if (total <= 0.0f) return;
    // Only the ratio of the weights counts: 1 and 3 aim three quarters of the way to the second
    // source.
    const Vector3 direction = sum / total - transform().position();
    // Closer than a millionth of a unit there is no usable direction.
    if (direction.sqrMagnitude() < 1e-12f) return;
    const Quaternion aim =
        Quaternion::LookRotation(direction, Vector3::up()) * offsetRotation_.Of(rotationOffset);
    if (weight >= 1.0f) {
        transform().SetRotation(aim);
        return;
    }
    // The rest rotation is local, so the parent's rotation lifts it into world space to match aim.
    const Transform* parent = transform().parent();
    const Quaternion rest =
        (parent ? parent->rotation() : Quaternion::identity()) * restRotation_.Of(rotationAtRest);
    transform().SetRotation(Quaternion::Slerp(rest, aim, weight < 0.0f ? 0.0f : weight));
}

}  // namespace lk
