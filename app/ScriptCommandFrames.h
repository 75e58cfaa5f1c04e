#pragma once

#include <string>

namespace lk {

class Engine;

// How a script's frames are made: every frame is 1/60 s of game time (real-time waits see the
// same 1/60 s), run headless as fast as the machine goes or drawn in the game's window.
class ScriptCommandFrames {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    virtual ~ScriptCommandFrames() = default;
    // One frame; false once the player closed the window.
    virtual bool Advance(Engine& engine) = 0;
    // Writes the last frame drawn as a PNG; false, with the reason, when it cannot.
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
};

// Frames without a window.
class ScriptCommandHeadless : public ScriptCommandFrames {
  public:
    bool Advance(Engine& engine) override;
    bool Screenshot(const std::string& file, std::string& error) override;
};

}  // namespace lk
