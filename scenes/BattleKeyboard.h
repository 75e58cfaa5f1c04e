#pragma once

#include "platform/core/Behaviour.h"

namespace lk {

// The battle's keys on the desktop, each doing what its screen control does: Space pauses and
// resumes, 1/2/3 set the game speed through the speed button, T, R and H switch to placement,
// rope and hero mode through the options bar's buttons, Escape (the phone's back key) opens or
// closes the pause menu. While the pause menu is open only Escape and Space act; during the
// tutorial, whose steps wait for particular taps, and once the results run, only Escape does.
class BattleKeyboard : public Behaviour<BattleKeyboard> {
  public:
    void Update() override;
};

}  // namespace lk
