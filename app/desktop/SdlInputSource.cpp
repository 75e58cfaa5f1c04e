/*
 * Translates one SDL event at a time into calls on DesktopInput, which gathers them until Poll
 * fills the engine's frame from it. Route keeps no state of its own and drops event types it does
 * not list. The window height is handed over before the event itself, so DesktopInput has the
 * current one when a position arrives.
 */
#include "app/desktop/SdlInputSource.h"

#include <SDL_touch.h>

#include "app/desktop/SdlKeyMap.h"

namespace lk {

namespace {
// SDL's buttons are 1 left, 2 middle, 3 right; the engine's 0, 1, 2.
int EngineButton(Uint8 sdlButton) {
    // Extra buttons are not filtered out: SDL's 4 and 5 go on as 3 and 4.
    return static_cast<int>(sdlButton) - 1;
}
Vector2 Point(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}
}  // namespace

void SdlInputSource::Route(const SDL_Event& event, DesktopInput& input, int windowWidth,
                           int windowHeight) {
    input.SetWindowHeight(windowHeight);
    const auto fingerPoint = [&](const SDL_TouchFingerEvent& f) {
        // SDL reports fingers as shares of the window, 0 to 1, so x 0.5 in a window 1280 wide
        // becomes pixel 640, the same units as the mouse.
        return Vector2{f.x * static_cast<float>(windowWidth),
                       f.y * static_cast<float>(windowHeight)};
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send mouse events made from their fingers; those come as fingers.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            input.MouseDown(EngineButton(event.button.button),
                            Point(event.button.x, event.button.y));
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            input.MouseUp(EngineButton(event.button.button), Point(event.button.x, event.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            input.MouseMove(Point(event.motion.x, event.motion.y));
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            float steps = event.wheel.preciseY;
            // A flipped wheel (natural scrolling) reports the opposite sign; negating it gives
            // both settings the same meaning.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            input.Wheel(steps);
            return;
        }
        case SDL_FINGERDOWN:
            input.FingerDown(event.tfinger.fingerId, fingerPoint(event.tfinger));
            return;
        case SDL_FINGERMOTION:
            input.FingerMove(event.tfinger.fingerId, fingerPoint(event.tfinger));
            return;
        case SDL_FINGERUP:
            input.FingerUp(event.tfinger.fingerId, fingerPoint(event.tfinger));
            return;
        case SDL_KEYDOWN:
            // A held key makes SDL send further key-downs marked as repeats; only the real press
            // may count.
            if (!event.key.repeat) input.KeyDown(SdlKeyToKeyCode(event.key.keysym.sym));
            return;
        case SDL_KEYUP:
            input.KeyUp(SdlKeyToKeyCode(event.key.keysym.sym));
            return;
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has the focus may not arrive here, so
            // whatever is held would otherwise stay held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
            return;
        default:
            return;
    }
}

}  // namespace lk
