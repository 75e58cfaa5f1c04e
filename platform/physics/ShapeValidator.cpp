/*
 * Checks a collider shape's numbers along two paths: one returns a message for the first failing
 * test, the other a bool without building a string. Each path has its own copy of the limits, so
 * change both together.
 */
#include "platform/physics/ShapeValidator.h"

#include <cmath>

namespace lk {
namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string ProblemOf(const Sphere& s) {
    if (!Finite(s.center)) return "sphere centre is not finite";
    // NaN < 0 is false, so isfinite must catch NaN; a radius of 0 passes.
    if (!std::isfinite(s.radius) || s.radius < 0.0f) return "sphere radius must be finite and >= 0";
    return {};
}

std::string ProblemOf(const Capsule& c) {
    if (!Finite(c.center)) return "capsule centre is not finite";
    if (!std::isfinite(c.radius) || c.radius < 0.0f)
        return "capsule radius must be finite and >= 0";
    // Height is not compared with radius: radius 2 with height 1 passes.
    if (!std::isfinite(c.height) || c.height < 0.0f)
        return "capsule height must be finite and >= 0";
    return {};
}

std::string ProblemOf(const Box& b) {
    if (!Finite(b.center)) return "box centre is not finite";
    const Vector3 h = b.halfExtents;
    if (!Finite(h) || h.x < 0.0f || h.y < 0.0f || h.z < 0.0f)
        return "box half extents must be finite and >= 0";
    const Quaternion q = b.rotation();
    const float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // norm is the squared length, so (0, 0, 0, 2) gives 4 and passes; only lengths below about
    // 1e-6 or non-finite sums fail.
    if (!std::isfinite(norm) || norm < 1e-12f) return "box rotation is not a rotation";
    return {};
}

}  // namespace

bool ShapeValidator::Usable(const ColliderShape& shape) {
    const auto finiteAtLeastZero = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (const auto* s = std::get_if<Sphere>(&shape))
        return Finite(s->center) && finiteAtLeastZero(s->radius);
    if (const auto* c = std::get_if<Capsule>(&shape))
        return Finite(c->center) && finiteAtLeastZero(c->radius) && finiteAtLeastZero(c->height);
    // Any further shape type would make std::get throw here.
    const Box& b = std::get<Box>(shape);
    const Vector3 h = b.halfExtents;
    const Quaternion q = b.rotation();
    const float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return Finite(b.center) && finiteAtLeastZero(h.x) && finiteAtLeastZero(h.y) &&
           finiteAtLeastZero(h.z) && std::isfinite(norm) && norm >= 1e-12f;
}

std::string ShapeValidator::Problem(const ColliderShape& shape) {
    // The overload is chosen per alternative at compile time, so each shape type needs a
    // ProblemOf.
    return std::visit([](const auto& s) { return ProblemOf(s); }, shape);
}

}  // namespace lk
