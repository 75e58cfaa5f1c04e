/*
 * Turns the raw device state of each poll into touches with phases, key and button transitions and
 * eased axes. FrameStart drives it once per frame: it polls the source, then updates touches, keys
 * with the mouse, and axes. Transitions come from comparing this poll with the state kept from the
 * one before, so a second FrameStart within a frame would lose them. The getters only read what
 * the last update left.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"

namespace lk {

namespace {
enum class Axis { Horizontal, Vertical, Unknown };
Axis AxisNamed(std::string_view name) {
    if (name == "Horizontal") return Axis::Horizontal;
    if (name == "Vertical") return Axis::Vertical;
    Debug::LogError("Input: unknown axis '" + std::string(name) +
                    "' (known: Horizontal, Vertical)");
    return Axis::Unknown;
}

// Keys pull towards their side; reversing snaps through zero at once, as players expect.
float Ease(float current, float raw, float dt) {
    // With no key held the value drifts back to zero at the gravity rate, not the sensitivity
    // rate.
    if (raw == 0.0f) return Mathf::MoveTowards(current, 0.0f, InputSystem::kAxisGravity * dt);
    // Opposite signs give a negative product: at -0.4 with raw 1 it is -0.4, so the value restarts
    // from 0 and then takes its step towards 1.
    if (current * raw < 0.0f) current = 0.0f;
    return Mathf::MoveTowards(current, raw, InputSystem::kAxisSensitivity * dt);
}
}  // namespace

void InputSystem::FrameStart(float unscaledDeltaTime) {
    // Without a source the frame stays empty, which ends all touches and releases all keys and
    // buttons.
    InputFrame frame;
    if (source_) source_->Poll(frame);
    UpdateTouches(frame);
    UpdateKeys(frame);
    // Comes after UpdateKeys because the axes ease towards values computed from the keys.
    UpdateAxes(unscaledDeltaTime);
}

// Matches the fingers kept from the last poll to the new contacts by id, then starts a touch for
// each contact left over. A tap shorter than a poll shows the path: contact 7 arrives new and
// lifted, gets Began and is stored with endNext set; the next call reports Ended at the stored
// position and forgets it.
void InputSystem::UpdateTouches(const InputFrame& frame) {
    touches_.clear();
    std::vector<bool> used(frame.contacts.size(), false);
    std::vector<Finger> stillDown;
    for (const Finger& finger : fingers_) {
        const auto it =
            std::find_if(frame.contacts.begin(), frame.contacts.end(),
                         [&](const InputFrame::Contact& c) { return c.fingerId == finger.id; });
        // A finger with endNext set ends even if its id is present again. That contact is not
        // marked used, so the second loop begins a new touch for it in the same frame.
        if (finger.endNext || it == frame.contacts.end()) {
            // A source that forgets a finger has lifted it where it was last seen.
            touches_.push_back({finger.id, finger.position, Vector2::zero(), TouchPhase::Ended});
            continue;
        }
        used[static_cast<std::size_t>(it - frame.contacts.begin())] = true;
        const Vector2 delta = it->position - finger.position;
        TouchPhase phase = delta == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
        if (it->lifted) phase = TouchPhase::Ended;
        // Tested last, so a contact both lifted and canceled is reported as Canceled.
        if (it->canceled) phase = TouchPhase::Canceled;
        touches_.push_back({finger.id, it->position, delta, phase});
        // Ended and canceled fingers are not kept, so the same id in a later poll begins a new
        // touch.
        if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
            stillDown.push_back({finger.id, it->position, false});
        }
    }
    // Known fingers were added first, in their stored order, so new ones go behind them and the
    // list stays in the order the fingers went down.
    for (std::size_t i = 0; i < frame.contacts.size(); ++i) {
        const InputFrame::Contact& c = frame.contacts[i];
        // A contact canceled before it was ever reported produces no touch at all.
        if (used[i] || c.canceled) continue;
        touches_.push_back({c.fingerId, c.position, Vector2::zero(), TouchPhase::Began});
        stillDown.push_back({c.fingerId, c.position, c.lifted});
    }
    // Replaced only now, because the first loop iterates over the old list.
    fingers_ = std::move(stillDown);
}

void InputSystem::UpdateKeys(const InputFrame& frame) {
    // Must be saved before held_ is cleared, or the previous poll's keys would be lost. The mouse
    // buttons below follow the same order.
    previous_ = held_;
    held_.fill(false);
    for (KeyCode key : frame.keysHeld) {
        if (key != KeyCode::None) held_[Index(key)] = true;
    }
    // Slot 0 stays released even if a reported key maps to it.
    held_[0] = false;
    mousePosition_ = frame.mousePosition;
    previousMouse_ = mouse_;
    for (std::size_t i = 0; i < mouse_.size(); ++i)
        mouse_[i] = frame.mouseButtons[i];
}

void InputSystem::UpdateAxes(float unscaledDeltaTime) {
    horizontal_ = Ease(horizontal_, RawHorizontal(), unscaledDeltaTime);
    vertical_ = Ease(vertical_, RawVertical(), unscaledDeltaTime);
}

float InputSystem::RawHorizontal() const {
    const bool right = GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D);
    const bool left = GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A);
    // Opposite keys cancel: right and left together give 1 - 1 = 0, and two keys for the same side
    // still give 1.
    return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
}

float InputSystem::RawVertical() const {
    const bool up = GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W);
    const bool down = GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S);
    return (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
}

float InputSystem::GetAxis(std::string_view axis) const {
    switch (AxisNamed(axis)) {
        case Axis::Horizontal:
            // The eased value from the last FrameStart; GetAxisRaw instead computes its answer
            // from the keys and gives just -1, 0 or 1.
            return horizontal_;
        case Axis::Vertical:
            return vertical_;
        case Axis::Unknown:
            // AxisNamed has already logged the name, so an unknown axis simply reads as 0.
            break;
    }
    return 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view axis) const {
    switch (AxisNamed(axis)) {
        case Axis::Horizontal:
            return RawHorizontal();
        case Axis::Vertical:
            return RawVertical();
        case Axis::Unknown:
            break;
    }
    return 0.0f;
}

namespace {
bool ValidButton(int button) {
    if (button >= 0 && button < 3) return true;
    Debug::LogError("Input: mouse button " + std::to_string(button) + " does not exist (0..2)");
    return false;
}
}  // namespace

bool InputSystem::GetMouseButton(int button) const {
    return ValidButton(button) && mouse_[static_cast<std::size_t>(button)];
}
bool InputSystem::GetMouseButtonDown(int button) const {
    const auto i = static_cast<std::size_t>(button);
    // ValidButton must come first: a button of -1 becomes a huge index in the cast above, and &&
    // stops before it is used. The answer is true only for the frame in which the button went from
    // up to down.
    return ValidButton(button) && mouse_[i] && !previousMouse_[i];
}
bool InputSystem::GetMouseButtonUp(int button) const {
    const auto i = static_cast<std::size_t>(button);
    return ValidButton(button) && !mouse_[i] && previousMouse_[i];
}

}  // namespace lk
