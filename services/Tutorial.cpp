/*
 * Drives the first-time walk through the menu and then the first battle as two sequences of
 * numbered steps. A report comes in with a value; if the value fits the step held in
 * tutorialCount, that step's method runs, the counter moves on and the listeners of onStep are
 * told. The steps share one pointer, a dark panel and lists of canvas groups, and many rely on
 * what earlier ones left hidden, locked or turned, so their order matters. One battle step is
 * started by a timer instead of a report. The static tutorialOn gates both sequences and is
 * cleared at the end of the battle one.
 */
#include "services/Tutorial.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "battle/GameManager.h"
#include "defences/RopeMaker.h"
#include "defences/TurretController.h"
#include "defences/TurretSpawn.h"
#include "platform/camera/Camera.h"
#include "platform/log/Debug.h"
#include "platform/routines/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiGeometry.h"
#include "services/TextPopup.h"

namespace lk {

namespace {

constexpr std::string_view kMenu = "menu";
constexpr std::string_view kBattle = "battle";

void Popup(std::string_view id) {
    if (TextPopup::instance) TextPopup::instance->GeneratePopup(id, false);
}

void Show(CanvasGroup& group, bool shown) {
    group.alpha = shown ? 1.0f : 0.0f;
    group.interactable = shown;
}

// An index past the end and an empty entry both give null, so a scene with fewer groups just skips
// the change.
CanvasGroup* At(const std::vector<Ref<CanvasGroup>>& groups, std::size_t index) {
    return index < groups.size() ? groups[index].get() : nullptr;
}

void SetInteractable(const std::vector<Ref<CanvasGroup>>& groups, std::size_t index, bool on) {
    if (CanvasGroup* group = At(groups, index)) group->interactable = on;
}

// The wait outlasts the call that started it, so the tutorial is held through a Ref and tested
// again before its step runs.
Routine AfterSeconds(float seconds, Tutorial& tutorial) {
    const Ref<Tutorial> self(tutorial);
    co_await WaitForSeconds(seconds);
    if (self) self->TutorialV3();
}

}  // namespace

void Tutorial::Ran(std::string_view scene, int step, std::string_view name) {
    onStep.Notify(scene, step, name);
}

// Value and step must both match: value 3 runs Tutorial3 at step 3 and Tutorial6 at step 6, and at
// step 4 it does nothing.
void Tutorial::PlayTutorial(int value) {
    if (!tutorialOn) return;
    struct Row {
        int value;
        int step;
        void (Tutorial::*run)();
        std::string_view name;
    };
    // Tried in this order; value 3 serves two steps.
    static constexpr Row kRows[] = {
        {1, 1, &Tutorial::Tutorial1, "Tutorial1"}, {2, 2, &Tutorial::Tutorial2, "Tutorial2"},
        {3, 3, &Tutorial::Tutorial3, "Tutorial3"}, {4, 4, &Tutorial::Tutorial4, "Tutorial4"},
        {5, 5, &Tutorial::Tutorial5, "Tutorial5"}, {3, 6, &Tutorial::Tutorial6, "Tutorial6"},
        {6, 7, &Tutorial::Tutorial7, "Tutorial7"}, {7, 8, &Tutorial::Tutorial8, "Tutorial8"},
    };
    const int step = tutorialCount;
    for (const Row& row : kRows) {
        if (row.value != value || row.step != step) continue;
        (this->*row.run)();
        // Advanced before the listeners are told, so during the notification the counter already
        // names the next step while the argument names the one just run.
        tutorialCount = step + 1;
        Ran(kMenu, step, row.name);
        return;
    }
    // No row has step 9, so whatever value is reported next closes the menu sequence.
    if (step == 9) {
        TutorialEnd();
        tutorialCount = 1;
        Ran(kMenu, step, "TutorialEnd");
    }
}

// Each step has one row here, so the row is indexed instead of searched. At step 5, value 5 picks
// row 4, runs TutorialV5 and leaves the counter at 6; value 6 at step 5 is ignored.
void Tutorial::PlayGameTutorial(int value) {
    if (!tutorialOn) return;
    struct Row {
        int value;
        void (Tutorial::*run)();
        std::string_view name;
    };
    // Row k is step k + 1 (steps 2 and 3 wait for the timer of step 1, so no report runs them).
    static constexpr Row kRows[] = {
        {1, &Tutorial::TutorialV1, "TutorialV1"},
        {0, nullptr, {}},
        {0, nullptr, {}},
        {4, &Tutorial::TutorialV4, "TutorialV4"},
        {5, &Tutorial::TutorialV5, "TutorialV5"},
        {6, &Tutorial::TutorialV6, "TutorialV6"},
        {7, &Tutorial::TutorialV7, "TutorialV7"},
        {8, &Tutorial::TutorialV8, "TutorialV8"},
        {9, &Tutorial::TutorialV9, "TutorialV9"},
    };
    const int step = tutorialCount;
    if (step == 10) {
        TutorialVEnd();
        tutorialCount = 1;
        Ran(kBattle, step, "TutorialVEnd");
        return;
    }
    // Must come before the subtraction below: step 0 would turn into a huge unsigned index.
    if (step < 1 || step > static_cast<int>(std::size(kRows))) return;
    const Row& row = kRows[static_cast<std::size_t>(step - 1)];
    // The null test comes first because the empty rows hold value 0, which a report of 0 would
    // match.
    if (!row.run || row.value != value) return;
    (this->*row.run)();
    tutorialCount = step + 1;
    Ran(kBattle, step, row.name);
}

// Shows the one group at this index and hides the others; an id outside the list hides them all.
void Tutorial::setCaveInter(int id) {
    for (std::size_t i = 0; i < tutocanv.size(); ++i) {
        if (tutocanv[i]) Show(*tutocanv[i], static_cast<int>(i) == id);
    }
}

// The pointer is switched on even when the control is missing; it then stays where it last stood.
void Tutorial::PointAt(const Ref<RectTransform>& control, Vector3 offset) {
    if (!pointer) return;
    ShowPointer(true);
    if (!control) {
        Debug::LogWarning("Tutorial: the pointer has no control to show");
        return;
    }
    PlaceBeside(UiGeometry::ScreenRect(control->gameObject()), offset);
}

// The offset says from which side the pointer comes; the pointer stops where its tip touches
// the control's edge, so on our layouts (whose controls are not where the offsets were first
// measured) it is neither on the control nor far from it.
void Tutorial::PlaceBeside(const UiGeometry::Rect& control, Vector3 offset) {
    const Vector2 scale = UiGeometry::ParentScale(pointer->gameObject());
    const Vector2 away{offset.x * scale.x, offset.y * scale.y};
    const Vector2 centre = control.center();
    const float length = away.magnitude();
    // A zero offset has no direction and would divide by zero below, so the pointer goes on the
    // centre.
    if (length < 1e-3f) {
        UiGeometry::SetScreenPosition(pointer->gameObject(), centre);
        return;
    }
    const Vector2 along{away.x / length, away.y / length};
    // Distance from the centre to the edge along the direction: the nearer of the two sides is the
    // one crossed first. For a 200 by 100 control and direction {0.6, 0.8} that is min(100 / 0.6,
    // 50 / 0.8) = 62.5. A near-zero component is skipped, but a unit vector always has one large
    // enough to replace the starting maximum.
    float toEdge = std::numeric_limits<float>::max();
    if (std::abs(along.x) > 1e-3f)
        toEdge = std::min(toEdge, control.width * 0.5f / std::abs(along.x));
    if (std::abs(along.y) > 1e-3f)
        toEdge = std::min(toEdge, control.height * 0.5f / std::abs(along.y));
    const UiGeometry::Rect own = UiGeometry::ScreenRect(pointer->gameObject());
    // Adds half the pointer's longer side: with an edge distance of 62.5 and a pointer of 120 by
    // 80, the reach is 122.5.
    const float reach = toEdge + std::max(own.width, own.height) * 0.5f;
    UiGeometry::SetScreenPosition(pointer->gameObject(),
                                  {centre.x + along.x * reach, centre.y + along.y * reach});
}

// Offsets are in the units of the reference screen the layouts are made on, so the pointer
// keeps its place beside the control on a screen of any size.
void Tutorial::PlaceAt(Vector2 screen, Vector3 offset) {
    // The caller must have checked the pointer. With a parent scale of 0.5, an offset of 220
    // becomes 110 on the screen.
    const Vector2 scale = UiGeometry::ParentScale(pointer->gameObject());
    UiGeometry::SetScreenPosition(pointer->gameObject(),
                                  {screen.x + offset.x * scale.x, screen.y + offset.y * scale.y});
}

// A negative x scale mirrors the picture so that it points the other way.
void Tutorial::Shape(Vector3 scale) {
    if (pointer) pointer->transform().SetLocalScale(scale);
}

void Tutorial::Turn(float degrees) {
    if (pointer) pointer->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void Tutorial::ShowPointer(bool shown) {
    if (pointer) pointer->gameObject().SetActive(shown);
}

void Tutorial::ShowPanel(bool shown) {
    if (tutorialPanel) tutorialPanel->SetActive(shown);
}

// The play button is drawn above the dark panel by becoming its last child.
void Tutorial::LiftPlayButton() {
    if (!playButton || !tutorialPanel) return;
    Transform& button = playButton->transform();
    if (button.parent() != &tutorialPanel->transform()) {
        // Recorded only while the button is outside the panel; otherwise a second lift would store
        // the panel itself as the place to return to.
        if (button.parent()) initialParent = Ref<Transform>(*button.parent());
        button.SetParent(&tutorialPanel->transform());
    }
    button.SetAsLastSibling();
}

// Before the first lift there is no recorded parent, and the button stays where it is.
void Tutorial::LowerPlayButton() {
    if (!playButton || !initialParent) return;
    playButton->transform().SetParent(initialParent.get());
}

void Tutorial::Tutorial1() {
    ShowPanel(true);
    // Set before PointAt, which measures the pointer to work out how far from the control it
    // stands.
    Shape({-1.0f, 1.0f, 1.0f});
    PointAt(playButton, {-750.0f, 0.0f, 0.0f});
    LiftPlayButton();
    Popup(kFirstMenuPopup);
}

void Tutorial::Tutorial2() {
    setCaveInter(1);
    if (windowManager) windowManager->transform().SetSiblingIndex(13);
    // The button has to leave the panel before the next step: under a hidden panel, Tutorial3
    // could not bring it back by activating it alone.
    LowerPlayButton();
    Shape({1.0f, 1.0f, 1.0f});
    PointAt(shopButton ? shopButton : equipmentButton, {400.0f, 0.0f, 0.0f});
    ShowPanel(false);
    if (playButton) playButton->gameObject().SetActive(false);
}

void Tutorial::Tutorial3() {
    Shape({-0.5f, 0.5f, 0.5f});
    PointAt(purchaseButton, {-250.0f, 0.0f, 0.0f});
    Popup("92");
    if (playButton) playButton->gameObject().SetActive(true);
}

void Tutorial::Tutorial4() {
    setCaveInter(3);
    ShowPointer(false);
    Popup("93");
}

// Goes back to group 1 after Tutorial4 switched to group 3; PointAt also brings back the pointer
// hidden there.
void Tutorial::Tutorial5() {
    setCaveInter(1);
    Shape({1.0f, 1.0f, 1.0f});
    PointAt(equipmentButton, {400.0f, 0.0f, 0.0f});
    Popup("94");
}

void Tutorial::Tutorial6() {
    Shape({-0.5f, 0.5f, 0.5f});
    PointAt(addButton, {-200.0f, -25.0f, 0.0f});
    Popup("95");
}

void Tutorial::Tutorial7() {
    // Lifts the restriction setCaveInter put on the menu, so every group can be seen and used
    // again.
    for (const Ref<CanvasGroup>& group : tutocanv) {
        if (group) Show(*group, true);
    }
    ShowPointer(false);
    Popup("96");
}

void Tutorial::Tutorial8() {
    if (windowManager) windowManager->transform().SetSiblingIndex(5);
    Shape({-1.0f, 1.0f, 1.0f});
    PointAt(playButton, {-750.0f, 0.0f, 0.0f});
    LiftPlayButton();
    ShowPanel(true);
    Popup("97");
}

// tutorialOn stays set: the battle sequence takes over when the first battle starts.
void Tutorial::TutorialEnd() {
    ShowPointer(false);
    ShowPanel(false);
    // Without this the play button would stay hidden along with the panel it was lifted into.
    LowerPlayButton();
}

// Locks the battle's controls until the timer fires. The counter stands at 2 meanwhile, whose row
// is empty, so reports change nothing during the wait.
void Tutorial::TutorialV1() {
    for (const Ref<CanvasGroup>& group : tutocanvTwo) {
        if (group) Show(*group, false);
    }
    if (gameManager && gameManager->optionObj) gameManager->optionObj->interactable = false;
    PointAt(stages, {570.0f, -270.0f, 0.0f});
    Popup("82");
    StartRoutine(AfterSeconds(kFirstBattleStepSeconds, *this));
}

// Groups 0 and 1 become visible but stay inert, group 2 can also be used, and later ones stay
// hidden. Being called by the timer and not from the table, it moves the counter and tells the
// listeners itself.
void Tutorial::TutorialV3() {
    for (std::size_t i = 0; i < tutocanvTwo.size(); ++i) {
        CanvasGroup* group = tutocanvTwo[i].get();
        if (!group) continue;
        if (i <= 2) {
            group->alpha = 1.0f;
            group->interactable = i == 2;
        } else {
            Show(*group, false);
        }
    }
    if (gameManager && gameManager->optionObj) gameManager->optionObj->interactable = true;
    Turn(90.0f);
    PointAt(loadButton, {0.0f, 220.0f, 0.0f});
    Popup("84a");
    // Kept for the listeners, who hear the step the timer found, normally 2. The counter then
    // jumps to 4, so a report of 4 is the next to be accepted.
    const int step = tutorialCount;
    tutorialCount = 4;
    Ran(kBattle, step, "TutorialV3");
}

void Tutorial::TutorialV4() {
    // Only the input is locked; the group stays visible.
    SetInteractable(tutocanvTwo, 2, false);
    ShowPointer(false);
    Popup("84");
}

void Tutorial::TutorialV5() {
    if (ropemake) ropemake->PlayJuese();
    if (CanvasGroup* group = At(tutocanvTwo, 3)) Show(*group, true);
    Turn(90.0f);
    PointAt(turretSetup, {0.0f, 220.0f, 0.0f});
    Popup("85");
}

void Tutorial::TutorialV6() {
    SetInteractable(tutocanvTwo, 3, false);
    ShowPointer(false);
    Popup("86");
}

// The target stands in the world and has no screen rectangle, so its position is projected through
// the main camera and the offset is applied in full. If there is no turret, camera or pointer, the
// popup still comes and the sequence still moves on.
void Tutorial::TutorialV7() {
    const TurretController* first = nullptr;
    if (turrespa && !turrespa->turretControllers.empty())
        first = turrespa->turretControllers.front().get();
    const Camera* cam = Camera::main();
    if (first && cam && pointer) {
        ShowPointer(true);
        // Undoes the quarter turn left by TutorialV5, since the pointer now comes from the side.
        Turn(0.0f);
        const Vector3 screen = cam->WorldToScreenPoint(first->transform().position());
        PlaceAt({screen.x, screen.y}, {220.0f, 0.0f, 0.0f});
    } else {
        Debug::LogWarning("Tutorial: no placed turret or camera for the pointer");
    }
    if (ropemake) ropemake->PlayJuese();
    Popup("87");
}

void Tutorial::TutorialV8() {
    if (CanvasGroup* group = At(tutocanvThreen, 3)) Show(*group, false);
    ShowPointer(false);
    Popup("88");
}

void Tutorial::TutorialV9() {
    Popup("89");
}

// The turret panel's sale, hidden at step 8, comes back with everything else.
void Tutorial::TutorialVEnd() {
    for (const auto* groups : {&tutocanvTwo, &tutocanvThreen}) {
        for (const Ref<CanvasGroup>& group : *groups) {
            if (group) Show(*group, true);
        }
    }
    Popup("90");
    // Cleared before PlayGameTutorial tells the listeners of the last step, so they already see
    // the tutorial as over. Later reports in either scene return at once.
    tutorialOn = false;
}

}  // namespace lk
