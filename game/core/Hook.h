#pragma once
// A call a lower floor of game/ makes to a floor above it, turned around: the lower floor
// declares the hook and calls it; the floor above plugs in what happens when the scene is set up
// (game/flow/FloorHooks.cpp). Calling a hook nobody plugged throws MissingReference naming it,
// which the guarded step logs, just as a missing manager's Ref does: a scene built without its
// listener fails loudly instead of quietly skipping a mission count or a button.

#include <functional>
#include <string>
#include <utility>

#include "engine/Ref.h"

namespace zumbrel {

template <class Sig>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
public:
    // `name` reads "<Owner>.<hook>", for the log line of a call nobody answers.
    explicit Hook(const char* name) : name_(name) {}

    void plug(std::function<R(Args...)> fn) { fn_ = std::move(fn); }
    bool plugged() const { return static_cast<bool>(fn_); }
    const char* name() const { return name_; }

    R operator()(Args... args) const {
        if (!fn_) throw MissingReference(std::string(name_) + ": not plugged in");
        return fn_(std::forward<Args>(args)...);
    }

private:
    const char* name_;
    std::function<R(Args...)> fn_;
};

} // namespace zumbrel
