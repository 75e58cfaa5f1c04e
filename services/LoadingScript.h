#pragma once

#include <memory>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "services/SceneIndexes.h"

namespace lk {

class CanvasGroup;
class GameObject;
class ProgressBar;

// The one loader that moves the game between the menu and the battle. It lives for the whole
// run (a later copy removes itself), resets the time scale so a battle never starts paused,
// loads asynchronously and drives the loading screen: the picture of the open level card and a
// progress bar in whole percent.
class LoadingScript : public Behaviour<LoadingScript> {
  public:
    static inline Ref<LoadingScript> instance;

    Ref<GameObject> loadingScreen;
    // One picture per level card, indexed by ModeDetails::currentCardOpen.
    std::vector<Ref<CanvasGroup>> screens;
    Ref<ProgressBar> bar;
    float totalSceneProgress = 0.0f;  // 0..100
    // The other half of the battle's total progress; nothing fills it, so it stays 0.
    float totalSpawnProgress = 0.0f;
    std::shared_ptr<const AsyncOperation> operation;

    void Awake() override;

    void LoadGame();
    void LoadMenu();
    // For a scene control; code relies on the loads doing it.
    void ResetTimeScale();

    // A load's progress (0..0.9 while loading) as 0..100.
    static float ProgressPercent(const AsyncOperation& load);
    static void ResetStatics();

  private:
    void StartLoad(SceneIndexes scene);
    void ShowCardPicture(int card);
    void SetBar(float percent);
    void ShowLoadingScreen(bool shown);

    Routine GetMenuLoadProgress(std::shared_ptr<const AsyncOperation> load);
    Routine GetSceneLoadProgress(std::shared_ptr<const AsyncOperation> load);
    Routine GetTotalProgress();
};

}  // namespace lk
