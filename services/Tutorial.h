#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Listeners.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/UiGeometry.h"

namespace lk {

class CanvasGroup;
class GameManager;
class RopeMaker;
class TurretSpawn;

// The scripted first-time walk through the menu and the first battle. One lives in each scene;
// a step runs only when the report that names it arrives with the step it expects, so a stray
// tap never skips ahead. The two flags carry the tutorial from the menu into the battle for the
// run of the program; they are not stored.
class Tutorial : public Behaviour<Tutorial> {
  public:
    // A tutorial is running (the battle holds its wave timer while it is).
    static inline bool tutorialOn = false;
    // Set by a full progress reset: the tutorial does not start again in this run.
    static inline bool dontPlayTutorial = false;
    // Each step run: the scene's sequence ("menu" or "battle"), the step it ran at and its name.
    static inline Listeners<std::string_view, int, std::string_view> onStep;

    static constexpr float kFirstBattleStepSeconds = 2.0f;
    // The pointer's canvas draws above every other one, the popups' too.
    static constexpr int kPointerCanvasOrder = 110;
    // The text id of the first menu step's popup.
    static constexpr const char* kFirstMenuPopup = "91";

    // Menu scene.
    Ref<GameObject> tutorialPanel;  // drawn above the menu at steps 1 and 8
    Ref<RectTransform> pointer;
    Ref<RectTransform> playButton, equipmentButton, purchaseButton, addButton;
    // Our menu keeps the shop apart from the equipment screen: the first pointer step shows the
    // shop's button when there is one.
    Ref<RectTransform> shopButton;
    Ref<RectTransform> windowManager;
    std::vector<Ref<CanvasGroup>> tutocanv;
    // Battle scene.
    Ref<RectTransform> stages, loadButton, turretSetup;
    Ref<GameManager> gameManager;
    std::vector<Ref<CanvasGroup>> tutocanvTwo;
    std::vector<Ref<CanvasGroup>> tutocanvThreen;
    Ref<RopeMaker> ropemake;
    Ref<TurretSpawn> turrespa;

    int tutorialCount = 1;
    Ref<Transform> initialParent;

    // Reports; each does nothing unless tutorialOn.
    void PlayTutorial(int value);
    void PlayGameTutorial(int value);
    void setCaveInter(int id);

    // Menu steps.
    void Tutorial1();
    void Tutorial2();
    void Tutorial3();
    void Tutorial4();
    void Tutorial5();
    void Tutorial6();
    void Tutorial7();
    void Tutorial8();
    void TutorialEnd();
    // Battle steps.
    void TutorialV1();
    void TutorialV3();
    void TutorialV4();
    void TutorialV5();
    void TutorialV6();
    void TutorialV7();
    void TutorialV8();
    void TutorialV9();
    void TutorialVEnd();

    static void ResetStatics() {
        tutorialOn = false;
        dontPlayTutorial = false;
    }

  private:
    void Ran(std::string_view scene, int step, std::string_view name);
    void PointAt(const Ref<RectTransform>& control, Vector3 offset);
    void PlaceAt(Vector2 screen, Vector3 offset);
    void PlaceBeside(const UiGeometry::Rect& control, Vector3 offset);
    void Shape(Vector3 scale);
    void Turn(float degrees);
    void ShowPointer(bool shown);
    void ShowPanel(bool shown);
    void LiftPlayButton();
    void LowerPlayButton();
};

}  // namespace lk
