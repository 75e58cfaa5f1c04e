#pragma once

#include <memory>

#include "platform/visual/AnimatorController.h"

namespace lk {

// Every monster's state machine: walks while "Move" is set, strikes on "Attack", falls on "Dead"
// and stays down. One controller, shared by all of them.
std::shared_ptr<const AnimatorController> MonsterAnimations();

}  // namespace lk
