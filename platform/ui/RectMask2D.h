#pragma once

#include "platform/core/Behaviour.h"

namespace lk {

// Clips everything under its object to its rectangle: what lies outside is neither drawn nor
// hit (the viewport of a scroll view).
class RectMask2D : public Behaviour<RectMask2D> {};

}  // namespace lk
