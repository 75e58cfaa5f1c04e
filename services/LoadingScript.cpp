#include "services/LoadingScript.h"

#include <cstddef>
#include <string>
#include <utility>

#include "meta/ModeDetails.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ProgressBar.h"

namespace lk {

namespace {
// The engine reports this much progress once a load is ready to take over.
constexpr float kLoadedProgress = 0.9f;
}  // namespace

void LoadingScript::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance.Reset(this);
    DontDestroyOnLoad(gameObject());
}

float LoadingScript::ProgressPercent(const AsyncOperation& load) {
    return load.progress / kLoadedProgress * 100.0f;
}

void LoadingScript::ResetStatics() {
    instance.Reset();
}

void LoadingScript::ResetTimeScale() {
    Time::timeScale = 1.0f;
}

void LoadingScript::LoadMenu() {
    StartLoad(SceneIndexes::MAIN_MENU);
    StartRoutine(GetMenuLoadProgress(operation));
}

void LoadingScript::LoadGame() {
    StartLoad(SceneIndexes::GEN_TEST);
    ShowCardPicture(ModeDetails::currentCardOpen);
    StartRoutine(GetSceneLoadProgress(operation));
    StartRoutine(GetTotalProgress());
}

// A battle started from the pause menu would otherwise load frozen.
void LoadingScript::StartLoad(SceneIndexes scene) {
    ResetTimeScale();
    ShowLoadingScreen(true);
    operation = SceneManager::LoadSceneAsync(static_cast<int>(scene));
}

void LoadingScript::ShowCardPicture(int card) {
    for (const Ref<CanvasGroup>& picture : screens) {
        if (picture) picture->alpha = 0.0f;
    }
    // No card is open when a battle is started outside the level selection.
    if (card < 0 || static_cast<std::size_t>(card) >= screens.size() || !screens[card]) {
        Debug::LogWarning("the loading screen has no picture for card " + std::to_string(card));
        return;
    }
    screens[card]->alpha = 1.0f;
}

void LoadingScript::SetBar(float percent) {
    if (bar) bar->currentPercent = percent;
}

void LoadingScript::ShowLoadingScreen(bool shown) {
    if (loadingScreen) loadingScreen->SetActive(shown);
}

Routine LoadingScript::GetMenuLoadProgress(std::shared_ptr<const AsyncOperation> load) {
    while (!load->isDone) {
        totalSceneProgress = ProgressPercent(*load);
        SetBar(Mathf::Round(totalSceneProgress));
        co_await NextFrame{};
    }
    ShowLoadingScreen(false);
    SetBar(0.0f);
}

Routine LoadingScript::GetSceneLoadProgress(std::shared_ptr<const AsyncOperation> load) {
    while (!load->isDone) {
        totalSceneProgress = ProgressPercent(*load);
        co_await NextFrame{};
    }
}

// The battle shows no progress: the screen goes in the step that showed it, and the battle
// takes over when its load completes.
Routine LoadingScript::GetTotalProgress() {
    SetBar(Mathf::Round((totalSceneProgress + totalSpawnProgress) * 0.5f));
    ShowLoadingScreen(false);
    SetBar(0.0f);
    co_await NextFrame{};
}

}  // namespace lk
