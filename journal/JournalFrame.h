#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputFrame.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace lk {

// What the engine was handed in one frame of a battle: the frame's time step, the time scale
// if it changed, the presses of screen controls made by path before the frame (a bot's, a
// script's), and what the input source reported when polled. The mouse and the screen size are
// written only when they changed; a reader keeps the last ones it saw.
struct JournalFrame {
    struct Mouse {
        Vector2 position;
        std::array<bool, 3> buttons{};
        bool operator==(const Mouse&) const = default;
    };

    int frame = 0;  // counted from the battle's first frame, which is 0
    float deltaTime = 0.0f;
    std::optional<float> timeScale;
    std::vector<std::string> presses;
    std::vector<InputFrame::Contact> contacts;
    std::vector<KeyCode> keys;
    std::optional<Mouse> mouse;
    // The screen's size in pixels when it changed (the first frame always says it): taps and
    // the camera read it.
    std::optional<std::array<int, 2>> screen;

    // Nothing in it but a time step of `frameTime`: such frames need no line.
    bool Plain(float frameTime) const;

    nlohmann::json ToJson(float frameTime) const;
    // nullopt, and error names what is wrong, for a line that is not a frame.
    static std::optional<JournalFrame> FromJson(const nlohmann::json& line, float frameTime,
                                                std::string& error);
};

}  // namespace lk
