#pragma once

#include "platform/math/Mathf.h"

namespace lk {

// The stat setters keep two decimals. The scaling happens in single precision on purpose: the
// designers' values are read exactly as a float product shows them, so 2.345 (234.5 as a float
// product) keeps 2.34 and 1.005 (100.5) keeps 1, halves going to the even neighbour.
struct StatRounding {
    static float TwoDecimals(float value) {
        const float cents = value * 100.0f;
        return Mathf::Round(cents) / 100.0f;
    }
};

}  // namespace lk
