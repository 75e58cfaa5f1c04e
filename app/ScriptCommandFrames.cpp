/*
 * Steps the engine by one fixed frame per call; without a window, Advance never reports a close
 * and Screenshot always refuses.
 */
#include "app/ScriptCommandFrames.h"

#include "platform/core/Engine.h"

namespace lk {

bool ScriptCommandHeadless::Advance(Engine& engine) {
    engine.Tick(kFrame);
    return true;
}

bool ScriptCommandHeadless::Screenshot(const std::string&, std::string& error) {
    error = "a screenshot needs --window";
    return false;
}

}  // namespace lk
