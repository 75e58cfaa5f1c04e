#pragma once

namespace lk {

// Easing curves: t runs 0..1 over a tween and the curve gives the share of the way covered.
// Shake returns to the start value at the end (a punch around the start).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    Shake,
};

float Evaluate(Ease ease, float t);

}  // namespace lk
