#include "meta/ModeDetails.h"

namespace lk {

void ModeDetails::ResetStatics() {
    currentCardOpen = -1;
    difficultySelected = 0;
    mainLevel = 1;
    subLevel = 1;
    changeLevel = false;
    maxMainLevel = 1;
    maxSubLevel = 1;
    THEPLAYERLEVEL = 1;
}

}  // namespace lk
