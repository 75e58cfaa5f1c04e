/*
 * Drives the frame: Tick moves the clocks on, runs fixed steps, updates, routines, tweens and late
 * updates, and leaves destroys, scene loads and list compaction to the end. The hook passes walk
 * their lists by index, so a component that leaves mid-walk becomes a null entry and the others
 * keep their places. A component gets per-frame hooks only after RunUpdates has marked it started.
 * The steps share the static values in Time, and deltaTime means the step length during fixed
 * steps and the scaled frame length afterwards.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineInternals.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace lk {

namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine()
    : persistentScene_(Scene::Kind::Persistent, -1, "DontDestroyOnLoad"),
      templateScene_(Scene::Kind::Templates, -1, "Templates"),
      loadedScene_(std::make_unique<Scene>(Scene::Kind::Loaded, -1, "Untitled")) {
    if (g_current) Debug::LogError("a second engine was made while one exists");
    g_current = this;
    Time::Reset();
    persistentScene_.running_ = true;
    loadedScene_->running_ = true;
    activeScene_ = loadedScene_.get();
}

Engine::~Engine() {
    // Tear down as a program end does: every object gets OnDisable and OnDestroy, then goes.
    inFrame_ = true;
    routines_.Clear();
    tweens_.CancelAll();
    for (auto& object : objects_) {
        // Only roots are passed on, since DestroyHierarchy takes their children along. Templates
        // get no hooks and go with the clear below.
        if (!object->transform().parent() && object->scene_ != &templateScene_) {
            DestroyHierarchy(*object, true);
        }
    }
    objects_.clear();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    return *g_current;
}
bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::Tick(float deltaTime) {
    inFrame_ = true;
    deltaTime = std::max(0.0f, deltaTime);
    ++Time::frameCount;
    Time::unscaledDeltaTime = deltaTime;
    Time::unscaledTime += deltaTime;
    // Settings a locked database held back are tried again before the frame writes new ones.
    PlayerPrefs::NextFrame();
    RunFrameStarts(deltaTime);
    const float scaled = deltaTime * std::max(0.0f, Time::timeScale);

    // The cap limits how much a slow frame must catch up: with a maximum of 0.1, a scaled frame of
    // 0.5 adds 0.1 and the other 0.4 never reaches the fixed steps.
    fixedAccumulator_ += std::min(scaled, Time::maximumDeltaTime);
    RunFixedSteps();

    // Set again here because the fixed steps left their own step length in deltaTime.
    Time::deltaTime = scaled;
    Time::time += scaled;
    RunUpdates();
    routines_.ResumeDue();
    tweens_.Advance(Time::deltaTime, Time::unscaledDeltaTime);
    RunLateUpdates();
    ProcessDestroys();
    ProcessLoads();
    CompactUpdateLists();
    // Cleared before the listener runs, so a scene load requested from there happens at once.
    inFrame_ = false;
    if (frameListener_) frameListener_();
}

void Engine::RunFrames(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i)
        Tick(deltaTime);
}

bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames, float deltaTime) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Tick(deltaTime);
    }
    // The last frame may have met the condition, so it is asked once more; with maxFrames 0 this
    // is the only check.
    return done();
}

void Engine::RunFrameStarts(float unscaledDeltaTime) {
    // By index: a system may make another one while it runs.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->FrameStart(unscaledDeltaTime);
}

void Engine::RunFixedSteps() {
    const float step = Time::fixedDeltaTime;
    // A hair of slack so that steps of exactly fixedDeltaTime are not lost to rounding.
    while (fixedAccumulator_ + 1e-7 >= step) {
        // With a step of 0.02 and 0.05 waiting, two steps run and 0.01 stays for the next frame.
        fixedAccumulator_ -= step;
        Time::fixedTime += step;
        Time::deltaTime = step;
        // Fixed before the walk, so components added by these hooks are not visited in this step.
        const std::size_t count = fixedUpdateList_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = fixedUpdateList_[i];
            if (c && c->started_) CallHook(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
        }
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i].second->FixedStep(step);
    }
}

void Engine::RunUpdates() {
    // Start runs before the first Update; components made during this frame start next frame.
    std::vector<Component*> starting;
    // Swapped out so that a Start which brings new components to life fills the next frame's
    // queue, not the one being walked.
    starting.swap(startQueue_);
    for (Component* c : starting) {
        c->startQueued_ = false;
        // An earlier Start may have disabled this one, or disabled and enabled it again, which
        // queues it twice; the two tests keep Start to one call on a live component.
        if (c->live_ && !c->started_) {
            c->started_ = true;
            CallHook(*c, "Start", [c] { c->Start(); });
        }
    }
    const std::size_t count = updateList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        if (c && c->started_) CallHook(*c, "Update", [c] { c->Update(); });
    }
}

void Engine::RunLateUpdates() {
    const std::size_t count = lateUpdateList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = lateUpdateList_[i];
        if (c && c->started_) CallHook(*c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->LateStep(Time::deltaTime);
}

void Engine::CompactUpdateLists() {
    updateList_.Compact();
    fixedUpdateList_.Compact();
    lateUpdateList_.Compact();
}

}  // namespace lk
