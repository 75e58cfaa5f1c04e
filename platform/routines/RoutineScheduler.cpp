/*
 * Drives routines and delayed calls on the game's clocks. Start runs a routine up to its first
 * wait; each ResumeDue then resumes those whose wait is over and afterwards makes the due calls.
 * Stopping and cancelling only set flags, and DropFinished erases the flagged entries once no walk
 * over the lists is under way. That lets routines and calls start or stop others, or themselves,
 * while ResumeDue is looping.
 */
#include "platform/routines/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"

namespace lk {

namespace {
// Waits end at a time computed from float steps; a hair of slack keeps "wait 0.05 s at 1/60 s
// frames" from slipping a frame on rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// The root's promise points at state inside this object, so a task must keep its address: it
// cannot be copied, and the list holds it by pointer.
struct RoutineScheduler::Task {
    int id = 0;
    Ref<Component> owner;
    Routine::Handle root;
    detail::RoutineState state;
    bool running = false;
    bool stopped = false;

    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        // Awaited routines are owned by objects in the awaiting frames, so destroying the root
        // frees a suspended chain from the outside in.
        if (root) root.destroy();
    }
    bool done() const { return stopped || state.finished; }
};

struct RoutineScheduler::Invocation {
    int id = 0;
    Ref<Component> owner;
    std::function<void()> fn;
    double due = 0.0;
    // Set for calls already made as well as for cancelled ones.
    bool cancelled = false;
};

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // On refusal the caller gets an empty handle, and the routine parameter destroys the coroutine
    // without running any of its body.
    if (!owner.gameObject().activeInHierarchy()) {
        Debug::LogWarning("a routine cannot start on the inactive object '" + owner.name() + "'");
        return {};
    }
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->owner = owner;
    task->root = routine.Release();
    if (!task->root) return {};
    // Has to come before the first resume, since each wait writes through this pointer.
    task->root.promise().state = &task->state;
    task->state.current = task->root;
    Task& started = *task;
    tasks_.push_back(std::move(task));
    // The first step may start further routines and make tasks_ reallocate; started stays valid
    // because only the pointers move.
    RunStep(started);
    // The id is taken before DropFinished, which destroys the task if it ended without waiting.
    const RoutineHandle handle{started.id};
    if (!resuming_) DropFinished();
    return handle;
}

// While running is set, DropFinished and Clear spare the task, so a routine that stops itself does
// not lose the frame it executes in.
void RoutineScheduler::RunStep(Task& task) {
    task.running = true;
    task.state.current.resume();
    task.running = false;
}

bool RoutineScheduler::IsDue(const Task& task) {
    // A wait begun in frame 10 is looked at from frame 11 on, even one of zero seconds.
    if (task.state.suspendedFrame >= Time::frameCount) return false;
    const auto& wait = task.state.wait;
    switch (wait.kind) {
        case detail::RoutineWait::Kind::NextFrame:
            return true;
        case detail::RoutineWait::Kind::GameTime:
            return Time::time + kTimeSlack >= wait.until;
        case detail::RoutineWait::Kind::RealTime:
            return Time::unscaledTime + kTimeSlack >= wait.until;
        case detail::RoutineWait::Kind::Condition:
            return wait.condition && wait.condition();
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    resuming_ = true;
    // The size is read anew each turn because a step may add tasks. Those are reached in this pass
    // too, but IsDue turns them down until the next frame.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        Task& task = *tasks_[i];
        if (task.done()) continue;
        if (!task.owner || !task.owner->gameObject().activeInHierarchy()) {
            // Deactivating the owner ends the routine for good; activating it again does not
            // continue it.
            task.stopped = true;
            continue;
        }
        if (IsDue(task)) RunStep(task);
    }
    for (std::size_t i = 0; i < invocations_.size(); ++i) {
        if (invocations_[i].cancelled || Time::time + kTimeSlack < invocations_[i].due) continue;
        // Marked before the call, so it is made only once even if it throws. A call added
        // meanwhile with no delay is still reached in this pass.
        invocations_[i].cancelled = true;
        // Only a lost owner drops the call; unlike a routine, it is made on an inactive object
        // too.
        if (!invocations_[i].owner) continue;
        const auto fn = invocations_[i].fn;  // the call may add invocations
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("delayed call failed: ") + e.what());
        }
    }
    resuming_ = false;
    DropFinished();
}

void RoutineScheduler::DropFinished() {
    std::erase_if(tasks_, [](const auto& task) { return task->done() && !task->running; });
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}

// The empty handle matches nothing, as ids count up from 1. A routine stopping itself still runs
// on to its next wait or its end.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& task : tasks_) {
        if (task->id == handle.id) task->stopped = true;
    }
    if (!resuming_) DropFinished();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& task : tasks_) {
        // Tasks whose owner is gone are swept along with those of this owner.
        if (task->owner.get() == &owner || !task->owner) task->stopped = true;
    }
    if (!resuming_) DropFinished();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [&](const auto& task) { return task->id == handle.id && !task->done(); });
}

void RoutineScheduler::Invoke(Component& owner, std::function<void()> fn, float delaySeconds) {
    invocations_.push_back({nextId_++, Ref<Component>(owner), std::move(fn),
                            Time::time + static_cast<double>(delaySeconds), false});
}

// Erasing here would shift the list under ResumeDue when a delayed call cancels others; the
// flagged entries go at the next DropFinished.
void RoutineScheduler::CancelInvoke(const Component& owner) {
    for (auto& inv : invocations_) {
        if (inv.owner.get() == &owner) inv.cancelled = true;
    }
}

int RoutineScheduler::runningCount() const {
    return static_cast<int>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->done(); }));
}

void RoutineScheduler::Clear() {
    // A routine that is running right now cannot be destroyed under itself.
    for (auto& task : tasks_)
        task->stopped = true;
    // A running task stays behind, marked stopped, until a later DropFinished removes it.
    std::erase_if(tasks_, [](const auto& task) { return !task->running; });
    invocations_.clear();
}

}  // namespace lk
