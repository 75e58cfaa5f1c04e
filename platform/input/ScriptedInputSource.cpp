/*
 * Turns gestures and key presses into ready-made frames held in two independent queues, one for
 * touches and one for keys. The builder calls append to the back of a queue, and Poll takes at
 * most one frame from the front of each, so scripts queued on both tracks play side by side. Only
 * Hold converts seconds to frames, using the rate fixed at construction.
 */
#include "platform/input/ScriptedInputSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Debug.h"

namespace lk {

namespace {
constexpr int kFirstFinger = 0;
}

ScriptedInputSource::ScriptedInputSource(float framesPerSecond)
    : framesPerSecond_(framesPerSecond > 0.0f ? framesPerSecond : 60.0f) {
    if (framesPerSecond <= 0.0f) {
        Debug::LogError("ScriptedInputSource: frame rate must be positive; using 60");
    }
}

// An empty track leaves its field of the frame as the caller passed it, so the caller has to hand
// in a cleared frame for fingers and keys to read as released.
void ScriptedInputSource::Poll(InputFrame& frame) {
    if (!touchFrames_.empty()) {
        frame.contacts = std::move(touchFrames_.front());
        touchFrames_.pop_front();
    }
    if (!keyFrames_.empty()) {
        frame.keysHeld = std::move(keyFrames_.front());
        keyFrames_.pop_front();
    }
    frame.mousePosition = mousePosition_;
}

int ScriptedInputSource::AtLeastTwo(int frames, const char* gesture) {
    if (frames >= 2) return frames;
    Debug::LogWarning(std::string("ScriptedInputSource.") + gesture + ": " +
                      std::to_string(frames) + " frames is too few; using 2");
    return 2;
}

ScriptedInputSource& ScriptedInputSource::Tap(Vector2 position) {
    touchFrames_.push_back({{kFirstFinger, position, false, false}});
    touchFrames_.push_back({{kFirstFinger, position, true, false}});
    return *this;
}

ScriptedInputSource& ScriptedInputSource::Drag(Vector2 from, Vector2 to, int frames) {
    frames = AtLeastTwo(frames, "Drag");
    for (int i = 0; i < frames; ++i) {
        // Dividing by frames - 1 puts the last frame exactly on `to`: 5 frames give t = 0, 0.25,
        // 0.5, 0.75, 1. The minimum of two frames keeps the divisor above zero.
        const float t = static_cast<float>(i) / static_cast<float>(frames - 1);
        touchFrames_.push_back(
            {{kFirstFinger, Vector2::Lerp(from, to, t), i == frames - 1, false}});
    }
    return *this;
}

ScriptedInputSource& ScriptedInputSource::Pinch(Vector2 centre, float startDistance,
                                                float endDistance, int frames) {
    frames = AtLeastTwo(frames, "Pinch");
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames - 1);
        // Each finger sits half the distance from the centre: going from 100 to 300 in 3 frames,
        // the halves are 50, 100 and 150.
        const float half = (startDistance + (endDistance - startDistance) * t) * 0.5f;
        const bool last = i == frames - 1;
        touchFrames_.push_back({{kFirstFinger, centre - Vector2{half, 0.0f}, last, false},
                                {kFirstFinger + 1, centre + Vector2{half, 0.0f}, last, false}});
    }
    return *this;
}

ScriptedInputSource& ScriptedInputSource::Hold(Vector2 position, float seconds) {
    // Time is counted between the first and last frame, so 0.5 s at 60 frames per second is 30
    // intervals and 31 frames. At least one interval keeps the touch and its lift in separate
    // frames.
    const int intervals = std::max(1, static_cast<int>(std::lround(seconds * framesPerSecond_)));
    for (int i = 0; i <= intervals; ++i) {
        touchFrames_.push_back({{kFirstFinger, position, i == intervals, false}});
    }
    return *this;
}

ScriptedInputSource& ScriptedInputSource::Wait(int frames) {
    // Fills the touch track only, so queued keys are not delayed; a count of zero or less adds
    // nothing.
    for (int i = 0; i < frames; ++i)
        touchFrames_.emplace_back();
    return *this;
}

ScriptedInputSource& ScriptedInputSource::Contacts(std::vector<InputFrame::Contact> contacts) {
    touchFrames_.push_back(std::move(contacts));
    return *this;
}

ScriptedInputSource& ScriptedInputSource::PressKey(KeyCode key, int frames) {
    return HoldKeys({key}, frames);
}

// Three frames of holding queue four entries. A count of zero or less still queues the empty
// release frame.
ScriptedInputSource& ScriptedInputSource::HoldKeys(std::vector<KeyCode> keys, int frames) {
    for (int i = 0; i < frames; ++i)
        keyFrames_.push_back(keys);
    // The release frame, so that two presses in a row are two presses.
    keyFrames_.emplace_back();
    return *this;
}

int ScriptedInputSource::pendingFrames() const {
    // One poll advances both tracks, so 5 touch frames and 3 key frames need 5 polls, not 8.
    return static_cast<int>(std::max(touchFrames_.size(), keyFrames_.size()));
}

// The mouse position is not part of either queue and stays as it was set.
void ScriptedInputSource::Clear() {
    touchFrames_.clear();
    keyFrames_.clear();
}

}  // namespace lk
