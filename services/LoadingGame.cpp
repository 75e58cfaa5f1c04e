#include "services/LoadingGame.h"

#include "platform/core/SceneManager.h"

namespace lk {

// The menu is loaded at once: the start scene has nothing to show while it waits.
void LoadingGame::Start() {
    SceneManager::LoadScene(kMenuSceneName);
}

}  // namespace lk
