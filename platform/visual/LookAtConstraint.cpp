#include "platform/visual/LookAtConstraint.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/visual/LookAtConstraintSystem.h"

namespace lk {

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
    const Vector3 direction = sum / total - transform().position();
    if (direction.sqrMagnitude() < 1e-12f) return;
    const Quaternion aim =
        Quaternion::LookRotation(direction, Vector3::up()) * Quaternion::Euler(rotationOffset);
    if (weight >= 1.0f) {
        transform().SetRotation(aim);
        return;
    }
    const Transform* parent = transform().parent();
    const Quaternion rest =
        (parent ? parent->rotation() : Quaternion::identity()) * Quaternion::Euler(rotationAtRest);
    transform().SetRotation(Quaternion::Slerp(rest, aim, weight < 0.0f ? 0.0f : weight));
}

}  // namespace lk
