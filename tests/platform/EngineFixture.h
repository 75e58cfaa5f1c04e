#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/math/Random.h"

namespace lk {

// A fresh engine per test, frames of 1/60 s unless a test says otherwise.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>();
        Random::InitState(1);
    }
    void TearDown() override { engine_.reset(); }

    void Frames(int n, float dt = 1.0f / 60.0f) { engine_->RunFrames(n, dt); }
    void Seconds(float s, float dt = 1.0f / 60.0f) {
        engine_->RunFrames(static_cast<int>(s / dt + 0.5f), dt);
    }
    Engine& engine() { return *engine_; }

  private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace lk
