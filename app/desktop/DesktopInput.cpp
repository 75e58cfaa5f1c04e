/*
 * Collects window events between polls, both what is held now and what was pressed since the last
 * poll, and Fill turns them into one frame and then drops what has ended. Lifting a touch only
 * marks it, so one that begins and ends between two polls still reaches the frame once.
 * SetWindowHeight has to come before any position, since Flip measures from it.
 */
#include "app/desktop/DesktopInput.h"

#include <algorithm>

namespace lk {

namespace {
bool ValidButton(int button) {
    return button >= 0 && button < 3;
}
void AddOnce(std::vector<KeyCode>& keys, KeyCode key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}
}  // namespace

Vector2 DesktopInput::Flip(Vector2 windowPoint) const {
    // In a window 720 high, y 100 from the top becomes 620.
    return {windowPoint.x, static_cast<float>(windowHeight_) - windowPoint.y};
}

void DesktopInput::MouseDown(int button, Vector2 windowPoint) {
    // The cursor follows even for a button outside 0 to 2, which is otherwise ignored.
    mouse_ = Flip(windowPoint);
    if (!ValidButton(button)) return;
    mouseButtons_[button] = true;
    mousePressedSincePoll_[button] = true;
    if (button == 0) {
        // A press right after a release within one poll carries the touch on: one finger
        // cannot end and begin again in the same frame.
        touchDown_ = true;
        touchLifted_ = false;
    }
}

void DesktopInput::MouseMove(Vector2 windowPoint) {
    mouse_ = Flip(windowPoint);
}

void DesktopInput::MouseUp(int button, Vector2 windowPoint) {
    mouse_ = Flip(windowPoint);
    if (!ValidButton(button)) return;
    mouseButtons_[button] = false;
    if (button == 0 && touchDown_) touchLifted_ = true;
}

void DesktopInput::Wheel(float steps) {
    pinch_.Add(steps, mouse_);
}

DesktopInput::Finger* DesktopInput::FindFinger(std::int64_t deviceId) {
    for (Finger& f : fingers_) {
        // A lifted finger waits for Fill, so a device id used again before then gets a new entry.
        if (f.deviceId == deviceId && !f.lifted) return &f;
    }
    return nullptr;
}

int DesktopInput::FreeFingerId() const {
    int id = kFirstTouchFinger;
    // Gives the smallest free number: with 1 and 3 in use, 2. Lifted fingers hold theirs until
    // Fill has reported them.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const Finger& f) { return f.fingerId == id; })) {
        ++id;
    }
    return id;
}

void DesktopInput::FingerDown(std::int64_t id, Vector2 windowPoint) {
    if (Finger* f = FindFinger(id)) {
        f->position = Flip(windowPoint);
        return;
    }
    fingers_.push_back({id, FreeFingerId(), Flip(windowPoint), false});
}

void DesktopInput::FingerMove(std::int64_t id, Vector2 windowPoint) {
    if (Finger* f = FindFinger(id)) f->position = Flip(windowPoint);
}

void DesktopInput::FingerUp(std::int64_t id, Vector2 windowPoint) {
    if (Finger* f = FindFinger(id)) {
        f->position = Flip(windowPoint);
        f->lifted = true;
    }
}

void DesktopInput::KeyDown(KeyCode key) {
    if (key == KeyCode::None) return;
    AddOnce(keysHeld_, key);
    AddOnce(keysPressedSincePoll_, key);
}

void DesktopInput::KeyUp(KeyCode key) {
    // keysPressedSincePoll_ keeps the key, so Fill still reports a quick tap.
    std::erase(keysHeld_, key);
}

void DesktopInput::ReleaseAll() {
    for (int b = 0; b < 3; ++b)
        mouseButtons_[b] = false;
    if (touchDown_) touchLifted_ = true;
    // Marked rather than erased, so that the next Fill reports the end of each contact.
    for (Finger& f : fingers_)
        f.lifted = true;
    keysHeld_.clear();
    pinch_.Cancel();
}

void DesktopInput::Fill(InputFrame& frame) {
    if (touchDown_) {
        frame.contacts.push_back({kMouseFinger, mouse_, touchLifted_, false});
        if (touchLifted_) touchDown_ = touchLifted_ = false;
    }
    for (const Finger& f : fingers_)
        frame.contacts.push_back({f.fingerId, f.position, f.lifted, false});
    // Only now, with their last contact in the frame, may lifted fingers go and free their
    // numbers.
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted; });
    pinch_.Contribute(frame.contacts);

    // A key tapped between two polls counts as held for this one.
    frame.keysHeld = keysHeld_;
    for (KeyCode key : keysPressedSincePoll_)
        AddOnce(frame.keysHeld, key);
    keysPressedSincePoll_.clear();

    frame.mousePosition = mouse_;
    for (int b = 0; b < 3; ++b) {
        // A click that began and ended between polls reads as down for this frame only.
        frame.mouseButtons[b] = mouseButtons_[b] || mousePressedSincePoll_[b];
        mousePressedSincePoll_[b] = false;
    }
}

}  // namespace lk
