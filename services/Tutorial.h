#pragma once

#include "platform/core/Behaviour.h"

namespace lk {

// The scripted first-time walk through the menu and the first battle. The two flags carry the
// tutorial from the menu into the battle for the run of the program; they are not stored.
class Tutorial : public Behaviour<Tutorial> {
  public:
    // A tutorial is running (the battle holds its wave timer while it is).
    static inline bool tutorialOn = false;
    // Set by a full progress reset: the tutorial does not start again in this run.
    static inline bool dontPlayTutorial = false;

    static void ResetStatics() {
        tutorialOn = false;
        dontPlayTutorial = false;
    }
};

}  // namespace lk
