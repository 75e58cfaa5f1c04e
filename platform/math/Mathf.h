#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/PortableMath.h"

namespace lk {

// Scalar helpers with the conventions the game's rules are written in: clamped interpolation,
// degrees for angles, and rounding to nearest with exact halves going to the even neighbour.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = std::numeric_limits<float>::min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float InverseLerp(float a, float b, float value) {
        return a == b ? 0.0f : Clamp01((value - a) / (b - a));
    }

    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }

    // Wraps t into [0, length).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        const float r = Repeat(t, length * 2.0f);
        return length - std::fabs(r - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime, float maxSpeed = Infinity);
    static float SmoothDampAngle(float current, float target, float& currentVelocity,
                                 float smoothTime, float deltaTime, float maxSpeed = Infinity);

    // Nearest whole number, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
    // nearbyint follows the floating-point rounding mode, which the program never changes
    // from its default (to nearest, ties to even).
    static float Round(float value) { return std::nearbyint(value); }
    static double Round(double value) { return std::nearbyint(value); }
    static int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
    static int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
    static int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

    // The same last bits on every platform (PortableMath), unlike the C library's.
    static float Sin(float radians) { return PortableMath::Sin(radians); }
    static float Cos(float radians) { return PortableMath::Cos(radians); }
    static float Atan2(float y, float x) { return PortableMath::Atan2(y, x); }
    static float Acos(float value) { return PortableMath::Acos(value); }
    static float Asin(float value) { return PortableMath::Asin(value); }
    static float Hypot(float x, float y) { return PortableMath::Hypot(x, y); }
    static float Pow(float base, float exponent) { return PortableMath::Pow(base, exponent); }

    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) <
               std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
};

}  // namespace lk
