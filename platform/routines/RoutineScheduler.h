#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

namespace lk {

class Component;

// Runs the routines and delayed calls of every component, once per frame after Update.
class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    void Invoke(Component& owner, std::function<void()> fn, float delaySeconds);
    void CancelInvoke(const Component& owner);

    // Resumes every routine whose wait is over and makes the due calls.
    void ResumeDue();
    int runningCount() const;
    void Clear();

  private:
    struct Task;
    struct Invocation;

    void RunStep(Task& task);
    void DropFinished();
    static bool IsDue(const Task& task);

    std::vector<std::unique_ptr<Task>> tasks_;
    std::vector<Invocation> invocations_;
    int nextId_ = 1;
    bool resuming_ = false;
};

}  // namespace lk
