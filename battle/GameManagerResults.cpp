#include "battle/GameManager.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "services/SFX.h"

namespace lk {

namespace {
constexpr float kHudOutDelay = 1.0f;
constexpr float kSettleSeconds = 3.0f;
}  // namespace

// The opening of the settlement: the game back at normal speed, the HUD out, the music down.
// The rewards and the results screen are settled after the wait.
Routine GameManager::LevelCompleted() {
    Time::timeScale = 1.0f;
    ManageUIView(false, kHudOutDelay);
    if (SFX::instance) SFX::instance->ReduceMusicOverTime(2.0f, 0.1f);
    co_await WaitForSecondsRealtime(kSettleSeconds);
    Debug::Log("GameManager: battle settled, " + std::to_string(EXPGained) + " experience, " +
               std::to_string(CashGained) + " cash");
}

}  // namespace lk
