#pragma once

#include <string_view>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Listeners.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace lk {

// Turns the pointer (touch 0, or the left mouse button when no finger is down) into events for
// screen controls, at the start of each frame right after the input is polled:
//   down   to the nearest object, from the control hit upwards, with a down handler
//   exit   when the pressed pointer leaves an object, and when it is lifted
//   drag   once the pointer moved kDragThreshold pixels from where it went down; if another
//          object than the pressed one takes the drag (a list scrolled from one of its
//          buttons), the press is let go and no click follows
//   up / click   when lifted; the click only if lifted over the object that took the press
// The hit is the topmost graphic under the point that is a raycast target, is active, lies
// inside its masks, accepts the point (an image's opacity threshold) and whose canvas groups
// block raycasts; interactable does not matter for the hit, only for whether a control acts.
class EventSystem : public EngineSystem {
  public:
    static constexpr float kDragThreshold = 10.0f;

    EventSystem();
    void FrameStart(float unscaledDeltaTime) override;

    // The topmost control under a screen point, or null (the tap goes to the world).
    static GameObject* Raycast(Vector2 screen);
    // Whether the pointer is over a screen control: touch 0 if a finger is down, else the
    // mouse. True also over a control that is not interactable but blocks.
    static bool IsPointerOverGameObject();
    // The same for the touch with this finger id this frame (false when there is none).
    static bool IsPointerOverGameObject(int fingerId);

    // Presses the control at a hierarchy path ("Canvas/PauseMenu/Resume") as a tap on its pivot
    // would, down, up and click, without needing it on top (a slider pressed so moves to the
    // value under its pivot). Fails with a log line and false when nothing is
    // there, it is inactive, nothing on it takes a press, or it is not interactable.
    static bool Press(std::string_view path);
    // Every press that Press made, with its path, after the control answered (the battle
    // journal keeps the ones made between frames, and those a tool makes inside one).
    static inline Listeners<std::string_view> onPress;
    // While one lives, presses are a tool's on the player's behalf (a script's press inside a
    // frame), not the game's own.
    struct ToolPress {
        ToolPress() { ++depth; }
        ~ToolPress() { --depth; }
        ToolPress(const ToolPress&) = delete;
        ToolPress& operator=(const ToolPress&) = delete;
        static inline int depth = 0;
    };
    // Whether Press(path) would press something now; the same checks, without the log line.
    static bool CanPress(std::string_view path);
    // The object at a hierarchy path in the loaded scenes: an active one before an inactive one
    // of the same path (a hidden screen's control is still found, to be refused by its caller).
    static GameObject* FindControl(std::string_view path);

    // The pointer's current press, for the front end and tests.
    GameObject* pressedObject() const { return pointer_.press.get(); }

  private:
    struct Pointer {
        bool down = false;
        bool mouse = false;
        int fingerId = 0;
        PointerEventData data;
        Ref<GameObject> entered;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        bool eligibleForClick = false;
    };

    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position, bool allowClick);
    void ExitTowards(GameObject* newHit);

    Pointer pointer_;
};

}  // namespace lk
