#pragma once

namespace lk {

// Where a finger is in its life: Began in its first frame, Moved or Stationary while it stays
// down, Ended (lifted) or Canceled (the system took it away) in its last frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace lk
