/*
 * Turns the linear share of a tween into an eased one with a closed formula for each curve. The
 * input is clamped to 0..1, the result is not, so back and elastic curves can pass either end.
 * InElastic is computed by mirroring the OutElastic helper.
 */
#include "platform/tweens/Ease.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace lk {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = (2.0f * Mathf::PI) / 3.0f;
constexpr float kElasticInOutPeriod = (2.0f * Mathf::PI) / 4.5f;

float OutElastic(float t) {
    // The formula misses the end slightly: at t = 1 it gives about 1.0005, so both ends are
    // returned exactly.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return Mathf::Pow(2.0f, -10.0f * t) * Mathf::Sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The second half mirrors the first: t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - Mathf::Pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0; at t = 0.5 the result is about 1.09, already past the target.
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (Mathf::Pow(2.0f * t, 2.0f) *
                               ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) /
                                  2.0f
                            : (Mathf::Pow(2.0f * t - 2.0f, 2.0f) *
                                   ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                               2.0f) /
                                  2.0f;
        case Ease::InElastic:
            return 1.0f - OutElastic(1.0f - t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? -(Mathf::Pow(2.0f, 20.0f * t - 10.0f) *
                                Mathf::Sin((20.0f * t - 11.125f) * kElasticInOutPeriod)) /
                                  2.0f
                            : (Mathf::Pow(2.0f, -20.0f * t + 10.0f) *
                               Mathf::Sin((20.0f * t - 11.125f) * kElasticInOutPeriod)) /
                                      2.0f +
                                  1.0f;
        // Three full sine swings under a linear fade; the first peak, near t = 1/12, reaches about
        // 0.92.
        case Ease::Shake:
            // A decaying wobble that starts and ends at the start value.
            return Mathf::Sin(t * Mathf::PI * 6.0f) * (1.0f - t);
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

}  // namespace lk
