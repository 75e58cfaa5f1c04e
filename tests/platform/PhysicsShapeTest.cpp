/*
 * Checks collision geometry on single shapes, with no scene or stepping involved. Overlap and ray
 * cases come from tables of hand-worked layouts, and each row's name is added to the failure
 * message. The distance from a segment to a box, which is hard to work out by hand, is compared
 * with dense sampling over random boxes instead. The last test holds the yes-or-no shape check and
 * the worded one to the same table of expected answers. The tests share nothing but two small
 * shape builders, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Aabb.h"
#include "platform/physics/Overlap.h"
#include "platform/physics/ShapeRaycast.h"
#include "platform/physics/ShapeValidator.h"

namespace lk {
namespace {

// The height includes both caps and the centre is the midpoint. With the defaults, a centre at y =
// 1 spans y = 0 to 2, and the cap centres sit at y = 0.5 and 1.5.
Capsule Upright(Vector3 center, float radius = 0.5f, float height = 2.0f) {
    return {center, radius, height};
}

// Takes the half extent, so the edge is twice as long: half = 1 gives a cube 2 across.
Box Cube(Vector3 center, float half, Quaternion rotation = {}) {
    return {center, {half, half, half}, rotation};
}

TEST(PhysicsOverlap, PairsOfShapes) {
    // Turned 45 degrees, a cube of half extent 1 reaches sqrt(2), about 1.414, along x instead of
    // 1. A sphere of radius 0.5 at x = 1.9 comes in to 1.4 and touches; at 2.0 it stops at 1.5 and
    // misses.
    const Quaternion yaw45 = Quaternion::Euler(0, 45, 0);
    // Rolling about z points an edge along x that runs parallel to z, while the yawed cube's edge
    // runs parallel to y. In the crossed ridges rows each cube reaches 0.707, so centres 1.514
    // apart leave a gap of 0.1 along x. On the rolled cube's face normal the centres are only 1.07
    // apart against a combined reach of 1.35, so that axis shows no gap.
    const Quaternion roll45 = Quaternion::Euler(0, 0, 45);
    const struct {
        std::string name;
        ColliderShape a;
        ColliderShape b;
        // Exact contact counts as overlap: two unit spheres with centres 2 apart expect true.
        bool overlap;
    } cases[] = {
        {"spheres touching", Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}, true},
        {"spheres apart", Sphere{{0, 0, 0}, 1}, Sphere{{2.01f, 0, 0}, 1}, false},
        {"sphere above capsule top", Sphere{{0, 2.6f, 0}, 0.5f}, Upright({0, 1, 0}), false},
        {"sphere on capsule top", Sphere{{0, 2.4f, 0}, 0.5f}, Upright({0, 1, 0}), true},
        {"sphere beside capsule", Sphere{{0.9f, 1, 0}, 0.5f}, Upright({0, 1, 0}), true},
        {"sphere off capsule side", Sphere{{1.1f, 1.4f, 0}, 0.5f}, Upright({0, 1, 0}), false},
        // Height below two radii: the capsule is a sphere of its radius, not a stretched one.
        {"short capsule is a sphere", Sphere{{0, 2.05f, 0}, 0.5f}, Upright({0, 1, 0}, 0.5f, 0.5f),
         false},
        {"short capsule touched", Sphere{{0, 1.95f, 0}, 0.5f}, Upright({0, 1, 0}, 0.5f, 0.5f),
         true},
        {"capsules stacked with a gap", Upright({0, 1, 0}), Upright({0, 3.1f, 0}), false},
        {"capsules stacked touching caps", Upright({0, 1, 0}), Upright({0, 2.9f, 0}), true},
        {"capsules diagonal near", Upright({0, 1, 0}), Upright({0.5f, 2.8f, 0}), true},
        {"capsules diagonal far", Upright({0, 1, 0}), Upright({0.7f, 2.8f, 0}), false},
        {"capsules side by side", Upright({0, 1, 0}), Upright({0.95f, 1.5f, 0}), true},
        {"sphere by box face", Sphere{{1.9f, 0, 0}, 0.5f}, Cube({0, 0, 0}, 1), false},
        {"sphere by turned box corner", Sphere{{1.9f, 0, 0}, 0.5f}, Cube({0, 0, 0}, 1, yaw45),
         true},
        {"sphere past turned box corner", Sphere{{2.0f, 0, 0}, 0.5f}, Cube({0, 0, 0}, 1, yaw45),
         false},
        {"sphere centre inside box", Sphere{{0.2f, 0.1f, 0}, 0.01f}, Cube({0, 0, 0}, 1, roll45),
         true},
        {"capsule above box", Upright({0, 2.4f, 0}), Box{{0, 0.5f, 0}, {1, 0.5f, 1}, {}}, false},
        {"capsule cap on box", Upright({0, 1.95f, 0}), Box{{0, 0.5f, 0}, {1, 0.5f, 1}, {}}, true},
        {"capsule through thin box", Upright({0, 0, 0}, 0.1f, 4.0f),
         Box{{0, 0, 0}, {1, 0.001f, 1}, {}}, true},
        // A box rolled 45 degrees presents an edge; the capsule's side meets it only near.
        {"capsule by box edge", Upright({1.8f, 0, 0}), Cube({0, 0, 0}, 1, roll45), true},
        {"capsule off box edge", Upright({2.0f, 0, 0}), Cube({0, 0, 0}, 1, roll45), false},
        {"boxes apart", Cube({0, 0, 0}, 0.5f), Cube({1.05f, 0, 0}, 0.5f), false},
        {"turned box reaches", Cube({0, 0, 0}, 0.5f), Cube({1.05f, 0, 0}, 0.5f, yaw45), true},
        // Ridges crossing at right angles: only an edge-by-edge axis separates them.
        {"crossed ridges apart", Cube({0, 0, 0}, 0.5f, roll45), Cube({1.514f, 0, 0}, 0.5f, yaw45),
         false},
        {"crossed ridges touch", Cube({0, 0, 0}, 0.5f, roll45), Cube({1.3f, 0, 0}, 0.5f, yaw45),
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Overlap::Test(c.a, c.b), c.overlap) << c.name;
        // The table lists each pair in one order only, so the swapped call covers the other order
        // of shape kinds.
        EXPECT_EQ(Overlap::Test(c.b, c.a), c.overlap) << c.name << " (swapped)";
        // Checked in one direction only, since bounds may overlap where shapes do not. In the
        // "capsules diagonal far" row the bounds meet, yet the nearest cap centres are about 1.06
        // apart, more than the two radii together.
        if (c.overlap) {
            EXPECT_TRUE(Aabb::Of(c.a).Overlaps(Aabb::Of(c.b))) << c.name;
        }
    }
}

TEST(PhysicsOverlap, SegmentBoxDistanceMatchesDenseSampling) {
    // A fixed seed lets a failing trial number point to the same box and segment on the next run.
    Random::InitState(7);
    for (int trial = 0; trial < 300; ++trial) {
        const Box box{
            {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 0},
            {Random::Range(0.05f, 2.0f), Random::Range(0.05f, 2.0f), Random::Range(0.05f, 2.0f)},
            Quaternion::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f),
                              Random::Range(0.0f, 360.0f))};
        const Vector3 p{Random::Range(-4.0f, 4.0f), Random::Range(-4.0f, 4.0f),
                        Random::Range(-4.0f, 4.0f)};
        // This is the offset from p to the segment's other end, not a point or a unit direction.
        const Vector3 d{Random::Range(-4.0f, 4.0f), Random::Range(-4.0f, 4.0f),
                        Random::Range(-4.0f, 4.0f)};
        // Covers the start of the segment, so the loop can begin at 1 and finish exactly on the
        // far end.
        float sampled = Overlap::SqrDistance(p, box);
        constexpr int kSamples = 4000;
        for (int i = 1; i <= kSamples; ++i)
            sampled = std::min(sampled, Overlap::SqrDistance(p + d * (float(i) / kSamples), box));
        // Every sample lies on the segment, so the true minimum cannot be larger than the sampled
        // one beyond rounding.
        const float exact = Overlap::SqrDistanceSegment(p, d, box);
        EXPECT_LE(exact, sampled + 1e-4f) << trial;
        // Sampling can miss the minimum by at most half a step along the segment.
        const float step = d.magnitude() / kSamples;
        // Compared as lengths, because moving along the segment changes the distance to the box by
        // no more than the length moved, which does not hold for squares. A whole step is allowed,
        // twice what is needed.
        EXPECT_GE(std::sqrt(exact) + step, std::sqrt(sampled) - 1e-4f) << trial;
    }
}

TEST(PhysicsRaycast, FirstEntryIntoEachShape) {
    const struct {
        std::string name;
        ColliderShape shape;
        Vector3 origin;
        Vector3 direction;
        bool hits;
        // Measured along a unit direction. For the upper cap row the ray passes 0.3 above the cap
        // centre, so it enters sqrt(0.25 - 0.09) = 0.4 before the axis, at 5 - 0.4 = 4.6.
        float distance;
        // Left at zero to skip the normal check, as for the turned box corner, where the ray meets
        // an edge shared by two faces.
        Vector3 normal;
    } cases[] = {
        {"sphere from above", Sphere{{0, 0, 0}, 1}, {0, 10, 0}, {0, -1, 0}, true, 9, {0, 1, 0}},
        {"sphere missed", Sphere{{0, 0, 0}, 1}, {1.01f, 10, 0}, {0, -1, 0}, false, 0, {}},
        {"sphere behind", Sphere{{0, 0, 0}, 1}, {0, 10, 0}, {0, 1, 0}, false, 0, {}},
        {"inside sphere", Sphere{{0, 0, 0}, 1}, {0, 0.5f, 0}, {0, -1, 0}, false, 0, {}},
        {"capsule top cap", Upright({0, 1, 0}), {0, 10, 0}, {0, -1, 0}, true, 8, {0, 1, 0}},
        {"capsule side", Upright({0, 1, 0}), {-5, 1, 0}, {1, 0, 0}, true, 4.5f, {-1, 0, 0}},
        {"capsule upper cap from the side",
         Upright({0, 1, 0}),
         {-5, 1.8f, 0},
         {1, 0, 0},
         true,
         4.6f,
         {-0.8f, 0.6f, 0}},
        {"capsule passed above", Upright({0, 1, 0}), {-5, 2.01f, 0}, {1, 0, 0}, false, 0, {}},
        {"inside capsule", Upright({0, 1, 0}), {0, 1.9f, 0}, {1, 0, 0}, false, 0, {}},
        {"box face", Cube({0, 0, 0}, 1), {-5, 0.5f, 0.5f}, {1, 0, 0}, true, 4, {-1, 0, 0}},
        {"turned box corner",
         Cube({0, 0, 0}, 1, Quaternion::Euler(0, 45, 0)),
         {-5, 0, 0},
         {1, 0, 0},
         true,
         5 - std::sqrt(2.0f),
         {}},
        {"box top from a slant",
         Box{{0, -0.5f, 0}, {10, 0.5f, 10}, {}},
         {0, 10, -10},
         Vector3{0, -1, 1}.normalized(),
         true,
         10 * std::sqrt(2.0f),
         {0, 1, 0}},
        {"inside box", Cube({0, 0, 0}, 1), {0.5f, 0, 0}, {1, 0, 0}, false, 0, {}},
        {"box missed", Cube({0, 0, 0}, 1), {-5, 1.01f, 0}, {1, 0, 0}, false, 0, {}},
    };
    for (const auto& c : cases) {
        const auto hit = ShapeRaycast::Cast(c.origin, c.direction, c.shape);
        ASSERT_EQ(hit.has_value(), c.hits) << c.name;
        // Reached only for rows that expect a miss, because the assertion above ends the test on a
        // mismatch.
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
        if (c.normal.sqrMagnitude() > 0) {
            EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f) << c.name;
            EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f) << c.name;
            EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-4f) << c.name;
        }
    }
}

// The quick check a step makes on every remade shape says what the worded one says.
TEST(PhysicsShapeValidator, QuickAnswerAgreesWithTheWords) {
    // Comparisons with NaN are false, so a plain "below zero" test would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        ColliderShape shape;
        // Zero size is still usable; negative sizes, non-finite values and an all-zero rotation
        // are not.
        bool usable;
    } cases[] = {
        {"sphere", Sphere{{1, 2, 3}, 0.5f}, true},
        {"sphere of no size", Sphere{{0, 0, 0}, 0.0f}, true},
        {"sphere, radius below zero", Sphere{{0, 0, 0}, -0.1f}, false},
        {"sphere, centre not a number", Sphere{{nan, 0, 0}, 1.0f}, false},
        {"capsule", Capsule{{0, 1, 0}, 0.5f, 2.0f}, true},
        {"capsule, endless height", Capsule{{0, 1, 0}, 0.5f, inf}, false},
        {"capsule, radius below zero", Capsule{{0, 1, 0}, -1.0f, 2.0f}, false},
        {"box", Box{{0, 0, 0}, {1, 2, 3}, Quaternion::Euler(0, 90, 0)}, true},
        {"box, half extent below zero", Box{{0, 0, 0}, {1, -2, 3}, {}}, false},
        {"box, no rotation at all", Box{{0, 0, 0}, {1, 1, 1}, {0, 0, 0, 0}}, false},
        {"box, rotation not a number", Box{{0, 0, 0}, {1, 1, 1}, {nan, 0, 0, 1}}, false},
        {"box, centre endless", Box{{0, inf, 0}, {1, 1, 1}, {}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShapeValidator::Usable(c.shape), c.usable);
        // An empty text means no problem. Both answers are held to the table rather than to each
        // other, so a mistake they share still fails.
        EXPECT_EQ(ShapeValidator::Problem(c.shape).empty(), c.usable);
    }
}

}  // namespace
}  // namespace lk
