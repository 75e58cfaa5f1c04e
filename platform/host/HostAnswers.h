#pragma once

namespace lk {

// What the host and the advertising service answered, handed to the game between two frames.
// Every driver of frames (the window, scripts, the battle tools, replays) calls it after each
// frame, so a battle hears an answer at the same frame wherever it runs.
struct HostAnswers {
    static void DeliverBetweenFrames();
};

}  // namespace lk
