#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace lk {

class InputSystem;

// The input of the current frame, as game code reads it. The state belongs to the running
// engine (a fresh engine starts with no touches and no keys); without an engine every query
// answers "nothing pressed".
class Input {
  public:
    static int touchCount();
    // The touches in the order their fingers went down; a bad index is logged and answers a
    // default touch.
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // "Horizontal" (left/right arrows, A/D) and "Vertical" (up/down arrows, W/S), -1..1.
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);

    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // The engine polls this source at the start of every frame from now on.
    static void SetSource(std::unique_ptr<InputSource> source);
    template <class T, class... Args>
    static T& UseSource(Args&&... args) {
        auto source = std::make_unique<T>(std::forward<Args>(args)...);
        T& used = *source;
        SetSource(std::move(source));
        return used;
    }

  private:
    static InputSystem* System();
};

}  // namespace lk
