#pragma once

namespace lk {

// The handle of an asynchronous scene load: progress runs from 0 to 0.9 while loading, and the
// new scene takes over one frame after it reached 0.9 (progress 1, isDone).
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
};

}  // namespace lk
