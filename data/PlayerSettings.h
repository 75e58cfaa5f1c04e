#pragma once

namespace lk {

// The two sound volumes, in percent (0 to 100). They live for one run of the program and are
// not saved: each start begins at 50 and 50.
class PlayerSettings {
  public:
    static inline float music = 50.0f;
    static inline float sfx = 50.0f;

    // Back to the program-start values.
    static void ResetStatics();
};

}  // namespace lk
