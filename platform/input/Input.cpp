/*
 * Answers static input queries by forwarding them to the current engine's InputSystem. No state is
 * kept here: every call goes through System() first and falls back to zero, false or a default
 * value when there is no engine. Answers change when the system processes a new frame, not when a
 * device does.
 */
#include "platform/input/Input.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Debug.h"

namespace lk {

// Null without an engine. The pointer is fetched anew for each query, so after a change of engine
// no query reads the old one's system.
InputSystem* Input::System() {
    return Engine::HasCurrent() ? &Engine::Current().GetSystem<InputSystem>() : nullptr;
}

int Input::touchCount() {
    const InputSystem* system = System();
    return system ? static_cast<int>(system->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const InputSystem* system = System();
    // Without an engine the count is 0, which makes the range check below reject every index; past
    // that check system is known to be non-null. With 2 touches, indices 0 and 1 pass and 2 is
    // logged.
    const int count = system ? static_cast<int>(system->touches().size()) : 0;
    if (index < 0 || index >= count) {
        Debug::LogError("Input.GetTouch(" + std::to_string(index) + "): only " +
                        std::to_string(count) + " touches this frame");
        return {};
    }
    return system->touches()[static_cast<std::size_t>(index)];
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* system = System();
    // The null test must stay on the left: && then skips the call when there is no system. The
    // other key and button queries rely on the same order.
    return system && system->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* system = System();
    return system && system->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* system = System();
    return system && system->GetKeyUp(key);
}
float Input::GetAxis(std::string_view axis) {
    const InputSystem* system = System();
    return system ? system->GetAxis(axis) : 0.0f;
}
float Input::GetAxisRaw(std::string_view axis) {
    const InputSystem* system = System();
    return system ? system->GetAxisRaw(axis) : 0.0f;
}
Vector2 Input::mousePosition() {
    const InputSystem* system = System();
    return system ? system->mousePosition() : Vector2::zero();
}
bool Input::GetMouseButton(int button) {
    const InputSystem* system = System();
    return system && system->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    const InputSystem* system = System();
    return system && system->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    const InputSystem* system = System();
    return system && system->GetMouseButtonUp(button);
}

void Input::SetSource(std::unique_ptr<InputSource> source) {
    InputSystem* system = System();
    if (!system) {
        Debug::LogError("Input.SetSource: there is no engine to poll the source");
        return;
    }
    // Ownership passes to the system, which polls the source from its next FrameStart.
    system->SetSource(std::move(source));
}

}  // namespace lk
