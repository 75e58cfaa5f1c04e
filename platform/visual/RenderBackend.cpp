#include "platform/visual/RenderBackend.h"

#include "platform/core/Engine.h"

namespace lk {

void RenderBackend::Install(Engine& engine, std::shared_ptr<RenderBackend> backend) {
    if (!backend) {
        engine.SetFrameListener(nullptr);
        return;
    }
    Engine* target = &engine;  // the listener belongs to this engine and dies with it
    engine.SetFrameListener([target, backend] { backend->DrawFrame(*target); });
}

}  // namespace lk
