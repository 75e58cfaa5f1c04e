/*
 * Puts both sound volumes back to their starting 50 percent.
 */
#include "data/PlayerSettings.h"

namespace lk {

void PlayerSettings::ResetStatics() {
    music = 50.0f;
    sfx = 50.0f;
}

}  // namespace lk
