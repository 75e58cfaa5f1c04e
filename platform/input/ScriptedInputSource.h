#pragma once

#include <deque>
#include <vector>

#include "platform/input/InputFrame.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace lk {

// Input played from a script, for tests and the bot. Gestures queue one after the other on the
// touch track, key presses on their own track, and every poll (one per frame) plays the next
// frame of both. Positions are screen pixels, origin lower left.
//   auto& script = Input::UseSource<ScriptedInputSource>();
//   script.Tap({960, 540}).Wait(2).Drag({100, 100}, {300, 100}, 10);
class ScriptedInputSource : public InputSource {
  public:
    explicit ScriptedInputSource(float framesPerSecond = 60.0f);

    void Poll(InputFrame& frame) override;

    // Down in one frame, up in the next: Began, then Ended at the same place.
    ScriptedInputSource& Tap(Vector2 position);
    // One finger from `from` to `to` over `frames` frames (at least 2): Began at from, Moved
    // along the straight line, Ended at to.
    ScriptedInputSource& Drag(Vector2 from, Vector2 to, int frames);
    // Two fingers on a horizontal line through centre, their distance going from
    // startDistance to endDistance over `frames` frames (at least 2).
    ScriptedInputSource& Pinch(Vector2 centre, float startDistance, float endDistance, int frames);
    // Down for `seconds` (at the source's frame rate) without moving: Began, Stationary, Ended.
    ScriptedInputSource& Hold(Vector2 position, float seconds);
    // Frames with no finger down.
    ScriptedInputSource& Wait(int frames);
    // One raw frame, for cases the helpers do not cover.
    ScriptedInputSource& Contacts(std::vector<InputFrame::Contact> contacts);

    // The key is held for `frames` frames, then released.
    ScriptedInputSource& PressKey(KeyCode key, int frames = 1);
    ScriptedInputSource& HoldKeys(std::vector<KeyCode> keys, int frames);

    void SetMousePosition(Vector2 position) { mousePosition_ = position; }

    // Frames still to play on the longer track.
    int pendingFrames() const;
    bool idle() const { return pendingFrames() == 0; }
    void Clear();

  private:
    static int AtLeastTwo(int frames, const char* gesture);

    float framesPerSecond_;
    std::deque<std::vector<InputFrame::Contact>> touchFrames_;
    std::deque<std::vector<KeyCode>> keyFrames_;
    Vector2 mousePosition_;
};

}  // namespace lk
