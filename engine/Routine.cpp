/*
 * Runs coroutines step by step as routines owned by components. start() moves the coroutine frame
 * into a shared RoutineState and runs it to its first wait; resumeDue() and resumeEndOfFrame()
 * later continue those whose wait is over. Awaiting another Routine starts it as a child and parks
 * the parent until the child ends. stop() only marks a routine that is executing, and resume()
 * destroys its frame once control returns.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace zumbrel {

namespace detail {
double gameTimeNow() { return Time::time; }
double realTimeNow() { return Time::realtimeSinceStartup; }
int64_t frameNow() { return Time::frameCount; }
} // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    RoutineState* ps = parent.promise().state;
    RoutineScheduler* scheduler = ps ? currentScheduler(ps->owner) : nullptr;
    // Returning false from await_suspend lets the parent continue at once instead of suspending.
    if (!scheduler) return false;
    auto childState = scheduler->start(ps->owner, std::move(*child));
    if (!childState || childState->done || childState->stopped) return false; // finished at once
    ps->wait = RoutineWait::Child;
    // This link lets stop() take the child down with its parent, and due() see when the child
    // ends.
    ps->child = childState;
    ps->suspendedFrame = detail::frameNow();
    return true;
}

RoutineState::~RoutineState() { destroyFrame(); }

void RoutineState::destroyFrame() {
    if (handle) {
        handle.destroy();
        handle = nullptr;
    }
}

RoutineScheduler* currentScheduler(Component* owner) {
    Scene* s = owner ? owner->scene() : nullptr;
    return s ? &s->routines() : nullptr;
}

RoutineScheduler::~RoutineScheduler() { stopAll(); }

std::shared_ptr<RoutineState> RoutineScheduler::start(Component* owner, Routine routine) {
    // From here the state owns the frame, and the emptied Routine no longer destroys it.
    Routine::Handle h = routine.release();
    if (!h) return nullptr;
    auto state = std::make_shared<RoutineState>();
    state->handle = h;
    state->owner = owner;
    h.promise().state = state.get();
    // Listed before its first step, so a stopAll() during that step finds it.
    routines_.push_back(state);
    if (owner) {
        auto& own = owner->routines_;
        // Finished entries are dropped here, so an owner that keeps starting routines doesn't pile
        // them up.
        own.erase(std::remove_if(own.begin(), own.end(), [](const auto& r) { return r->done || r->stopped; }),
                  own.end());
        own.push_back(state);
    }
    resume(state); // runs up to its first wait
    return state;
}

void RoutineScheduler::stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done || state->stopped) return;
    state->stopped = true;
    if (state->child) stop(state->child);
    // A routine that stops itself (by hiding its own object, say) is still on the stack; its
    // frame goes when it next suspends.
    if (!state->running) state->destroyFrame();
}

bool RoutineScheduler::due(const RoutineState& s) const {
    switch (s.wait) {
    case RoutineWait::None: return true;
    // The frame test makes even a zero wait last one frame: with resumeAt 2.5 and suspendedFrame
    // 120, it is due from frame 121 once time reaches 2.5.
    case RoutineWait::GameSeconds: return Time::time >= s.resumeAt && Time::frameCount > s.suspendedFrame;
    case RoutineWait::RealSeconds:
        return Time::realtimeSinceStartup >= s.resumeAt && Time::frameCount > s.suspendedFrame;
    case RoutineWait::NextFrame: return Time::frameCount > s.suspendedFrame;
    case RoutineWait::EndOfFrame: return false;
    case RoutineWait::Until: return !s.until || s.until();
    // A parent is listed before its child, so a child that runs to its end during a pass wakes the
    // parent in the next one.
    case RoutineWait::Child: return !s.child || s.child->done || s.child->stopped;
    }
    return false;
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->stopped || !s->handle) return;
    // The old wait is cleared before resuming, because the coroutine sets its next one before
    // control returns.
    s->wait = RoutineWait::None;
    s->until = nullptr;
    s->child.reset();
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done()) {
        s->done = true;
        // The error lives in the promise, inside the frame, so it is read before destroyFrame(). A
        // failed child counts as done, and its parent carries on.
        if (auto error = s->handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::debug("Routine failed on '" + (s->owner ? s->owner->name() : std::string("?")) + "': " + e.what());
            } catch (...) {
                Log::debug("Routine failed with an unknown error");
            }
        }
        s->destroyFrame();
    } else if (s->stopped) {
        s->destroyFrame();
    }
}

void RoutineScheduler::resumeDue() {
    // Routines started during this pass wait for the next one.
    std::vector<std::shared_ptr<RoutineState>> snapshot = routines_;
    // The snapshot also keeps states alive if stopAll() empties routines_ midway.
    for (const auto& s : snapshot) {
        // Checked at each turn, since a routine resumed earlier in the pass may have stopped this
        // one.
        if (s->done || s->stopped || s->wait == RoutineWait::EndOfFrame) continue;
        bool ready = false;
        try {
            ready = due(*s);
        } catch (const std::exception& e) {
            Log::debug(std::string("Routine wait condition failed: ") + e.what());
            stop(s);
            continue;
        }
        if (ready) resume(s);
    }
    prune();
}

void RoutineScheduler::resumeEndOfFrame() {
    std::vector<std::shared_ptr<RoutineState>> snapshot = routines_;
    // Each is resumed at most once per call, so one that waits for the end of the frame again
    // stays until the next call.
    for (const auto& s : snapshot)
        if (!s->done && !s->stopped && s->wait == RoutineWait::EndOfFrame) resume(s);
    prune();
}

void RoutineScheduler::prune() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::shared_ptr<RoutineState>& s) { return s->done || s->stopped; }),
                    routines_.end());
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const auto& s) { return !s->done && !s->stopped; }));
}

void RoutineScheduler::stopAll() {
    // The list is moved out first, so destructors of coroutine locals that reach the scheduler
    // don't alter the list being walked.
    auto all = std::move(routines_);
    routines_.clear();
    for (auto& s : all) {
        s->stopped = true;
        if (!s->running) s->destroyFrame();
    }
}

} // namespace zumbrel
