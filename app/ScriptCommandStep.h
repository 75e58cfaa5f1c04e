#pragma once

#include <string>
#include <vector>

#include "app/BattleBot.h"
#include "platform/input/KeyCode.h"
#include "platform/time/DateTime.h"

namespace lk {

// One checked line of a script: what to do, with its arguments read and checked.
struct ScriptCommandStep {
    enum class Kind {
        Wait,
        Frames,
        Press,
        Choose,
        Slide,
        Tap,
        Drag,
        Key,
        Call,
        Bot,
        Screenshot,
        Dump,
        Host,
        HostVideo,
        Clock,
        Win
    };

    Kind kind = Kind::Dump;
    int line = 0;      // 1 for the first line of the script
    std::string text;  // the line as written, without its comment

    double seconds = 0.0;  // wait; drag's duration
    int count = 0;         // frames; choose's entry index
    float value = 0.0f;    // slide
    // press, choose, slide: the control's path; call: Class.Operation; screenshot: the file.
    std::string target;
    std::vector<float> points;  // tap x y; drag x1 y1 x2 y2 (screen pixels, origin lower left)
    KeyCode key = KeyCode::None;
    BattleBot::Kind bot = BattleBot::Kind::Idle;
    std::vector<int> arguments;  // call; win: card, main level, sub-level
    // host: the callback's text (target is the callback); host-video: target is the mode.
    std::string argument;
    // clock: seconds to move on, or (clockSet) the local date-time to set.
    bool clockSet = false;
    DateTime clockAt;
};

}  // namespace lk
