#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the scene once per
// frame, after update. A routine waits with co_await on one of the awaitables below:
//
//   Routine blink(GameObject* light) {
//       for (;;) { light->setActive(!light->activeSelf()); co_await WaitForSeconds(0.5f); }
//   }
//   startRoutine(blink(lamp));
//
// Starting a routine runs it at once up to its first wait. A routine ends when its body
// returns, when it is stopped, or when its component's object is hidden or destroyed. An
// exception escaping a routine ends it with a log line; play goes on.

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's libc++ has the coroutine types only under std::experimental (the compiler
// itself speaks C++20 coroutines); the names below are the ones this engine uses.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace zumbrel {

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine inside another runs it as a child; the parent goes on when it ends.
    struct ChildAwaiter {
        Routine* child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() & { return ChildAwaiter{this}; }
    ChildAwaiter operator co_await() && { return ChildAwaiter{this}; }

    // Hands the coroutine over to a scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

enum class RoutineWait { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

struct RoutineState {
    Routine::Handle handle = nullptr;
    Component* owner = nullptr;
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0;
    int64_t suspendedFrame = 0;
    std::function<bool()> until;
    std::shared_ptr<RoutineState> child;
    bool done = false;
    bool stopped = false;
    bool running = false;

    ~RoutineState();
    void destroyFrame();
};

// A handle that stops nothing once its routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const {
        auto s = state_.lock();
        return s && !s->done && !s->stopped;
    }
    std::shared_ptr<RoutineState> state() const { return state_.lock(); }
    void reset() { state_.reset(); }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
inline RoutineState* stateOf(std::coroutine_handle<Routine::promise_type> h) { return h.promise().state; }
double gameTimeNow();
double realTimeNow();
int64_t frameNow();
} // namespace detail

// Waits this many seconds of game time (stretched by the time scale).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        RoutineState* s = detail::stateOf(h);
        s->wait = RoutineWait::GameSeconds;
        s->resumeAt = detail::gameTimeNow() + seconds;
        s->suspendedFrame = detail::frameNow();
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        RoutineState* s = detail::stateOf(h);
        s->wait = RoutineWait::RealSeconds;
        s->resumeAt = detail::realTimeNow() + seconds;
        s->suspendedFrame = detail::frameNow();
    }
    void await_resume() const noexcept {}
};

// Waits for the routine stage of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        RoutineState* s = detail::stateOf(h);
        s->wait = RoutineWait::NextFrame;
        s->suspendedFrame = detail::frameNow();
    }
    void await_resume() const noexcept {}
};

// Waits until the current frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        RoutineState* s = detail::stateOf(h);
        s->wait = RoutineWait::EndOfFrame;
        s->suspendedFrame = detail::frameNow();
    }
    void await_resume() const noexcept {}
};

// Checks the condition once per frame at the routine stage and goes on when it holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        RoutineState* s = detail::stateOf(h);
        s->wait = RoutineWait::Until;
        s->until = std::move(condition);
        s->suspendedFrame = detail::frameNow();
    }
    void await_resume() const noexcept {}
};

// Runs and resumes the routines of one scene.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    std::shared_ptr<RoutineState> start(Component* owner, Routine routine);
    void stop(const std::shared_ptr<RoutineState>& state);
    // The routine stage of a frame: every routine whose wait is over goes on.
    void resumeDue();
    // After the frame is drawn: routines waiting for the end of the frame go on.
    void resumeEndOfFrame();
    size_t runningCount() const;
    void stopAll();

private:
    bool due(const RoutineState& s) const;
    void resume(const std::shared_ptr<RoutineState>& s);
    void prune();

    std::vector<std::shared_ptr<RoutineState>> routines_;
};

RoutineScheduler* currentScheduler(Component* owner);

} // namespace zumbrel
