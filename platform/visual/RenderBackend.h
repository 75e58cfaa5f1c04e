#pragma once

#include <memory>

namespace lk {

class Engine;

// The drawer. The front end implements it and reads the visual components (MeshShape,
// SpriteRenderer, LineRenderer, ParticleSystem, Animator) of the loaded scenes itself; headless
// runs have none. Install hands each finished frame to it through the engine's frame listener.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Called once per Tick, after the frame is complete (destroys done, outside the frame).
    virtual void DrawFrame(Engine& engine) = 0;

    // Replaces any frame listener of the engine; a null backend removes it.
    static void Install(Engine& engine, std::shared_ptr<RenderBackend> backend);
};

}  // namespace lk
