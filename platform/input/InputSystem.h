#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace lk {

// The engine's input state for the current frame: it polls its source at the start of each
// frame and derives touch phases, key transitions and the smoothed axes. Game code reads it
// through the static Input facade.
class InputSystem : public EngineSystem {
  public:
    // Axis smoothing, in units per second of real time (as game pads and keys usually feel).
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;

    void FrameStart(float unscaledDeltaTime) override;

    void SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
    InputSource* source() const { return source_.get(); }

    const std::vector<Touch>& touches() const { return touches_; }
    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return held_[Index(key)] && !previous_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return !held_[Index(key)] && previous_[Index(key)]; }
    // "Horizontal" or "Vertical"; -1..1. The raw value jumps, the other one eases.
    float GetAxis(std::string_view axis) const;
    float GetAxisRaw(std::string_view axis) const;
    Vector2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

  private:
    struct Finger {
        int id = 0;
        Vector2 position;
        bool endNext = false;  // lifted in the poll that reported it first
    };
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    static std::size_t Index(KeyCode key) {
        const auto i = static_cast<std::size_t>(key);
        return i < kKeys ? i : 0;
    }

    void UpdateTouches(const InputFrame& frame);
    void UpdateKeys(const InputFrame& frame);
    void UpdateAxes(float unscaledDeltaTime);
    float RawHorizontal() const;
    float RawVertical() const;

    std::unique_ptr<InputSource> source_;
    std::vector<Touch> touches_;
    std::vector<Finger> fingers_;  // fingers still down, oldest first
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> previous_{};
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    Vector2 mousePosition_;
    std::array<bool, 3> mouse_{};
    std::array<bool, 3> previousMouse_{};
};

}  // namespace lk
