/*
 * Passes control between nested routines and records their waits. A chain of awaiting routines
 * shares one RoutineState: each suspension notes there which coroutine to resume and what it waits
 * for. Awaiting a child enters it directly, and its end leads back to the awaiting routine, until
 * the outermost one marks the state finished.
 */
#include "platform/routines/Routine.h"

#include <exception>
#include <string>

#include "platform/log/Debug.h"
#include "platform/time/Time.h"

namespace lk {

namespace {
// The promise must already have its state, so a routine may only be resumed after one was
// attached. Noting the frame keeps a wait from ending in the frame that began it.
void Suspend(Routine::Handle h, detail::RoutineWait wait) {
    detail::RoutineState* state = h.promise().state;
    state->current = h;
    state->wait = std::move(wait);
    state->suspendedFrame = Time::frameCount;
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The child was created suspended; returning its handle starts it at once, in the same frame.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.state = awaiting.promise().state;
    child.continuation = awaiting;
    child.state->current = handle_;
    return handle_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    // An error in the child has already set finished, so its callers are left suspended instead of
    // resumed.
    if (promise.continuation && !promise.state->finished) {
        promise.state->current = promise.continuation;
        return promise.continuation;
    }
    promise.state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends, with its callers; the frame goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine stopped by an error: ") + e.what());
    } catch (...) {
        Debug::LogError("routine stopped by an unknown error");
    }
    if (state) state->finished = true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, {detail::RoutineWait::Kind::GameTime, Time::time + seconds, {}});
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, {detail::RoutineWait::Kind::RealTime, Time::unscaledTime + seconds, {}});
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, {detail::RoutineWait::Kind::NextFrame, 0.0, {}});
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    Suspend(h, {detail::RoutineWait::Kind::Condition, 0.0, condition});
}

}  // namespace lk
