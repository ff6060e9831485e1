/*
 * Carries a component through its lifecycle and hands its timed routines to the scene's scheduler.
 * The run methods use flags so that repeated calls deliver a hook once: awoken_ limits awake to a
 * single call, and enabledCalled_ pairs each onEnable with one onDisable. setEnabled reaches them
 * only while the owner is active and not a template; otherwise the new value waits in enabled_ for
 * GameObject's activation walk.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace zumbrel {

Component::~Component() = default;

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

Scene* Component::scene() const { return owner_ ? owner_->scene() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return owner_ ? owner_->name() : none;
}

const std::string& Component::tag() const {
    static const std::string none;
    return owner_ ? owner_->tag() : none;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || owner_->isTemplate() || !owner_->activeInHierarchy()) return;
    if (enabled) {
        if (!awoken_) runAwake();
        runEnable();
    } else {
        runDisable();
    }
}

void Component::runAwake() {
    if (awoken_) return;
    // Set before the hook runs, so an awake that toggles its own object or enabled state cannot
    // trigger a second awake.
    awoken_ = true;
    guardedHook(*this, "awake", [&] { awake(); });
}

void Component::runEnable() {
    if (enabledCalled_ || !enabled_) return;
    enabledCalled_ = true;
    if (Scene* s = scene()) s->componentShown(this);
    guardedHook(*this, "onEnable", [&] { onEnable(); });
}

void Component::runDisable() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    if (Scene* s = scene()) s->componentHidden(this);
    guardedHook(*this, "onDisable", [&] { onDisable(); });
}

void Component::runDestroy() {
    if (destroyed_) return;
    // A component that never woke gets no onDestroy. The flag is set after the hook, which
    // therefore still sees destroyed() as false.
    if (awoken_) guardedHook(*this, "onDestroy", [&] { onDestroy(); });
    destroyed_ = true;
}

RoutineHandle Component::startRoutine(Routine routine) {
    Scene* s = scene();
    if (!s || !owner_ || owner_->isTemplate() || !owner_->activeInHierarchy() || destroyed_) {
        Log::debug("Routine not started: '" + name() + "' is not active");
        return {};
    }
    return RoutineHandle(s->routines().start(this, std::move(routine)));
}

void Component::stopRoutine(const RoutineHandle& handle) {
    auto state = handle.state();
    if (!state) return;
    if (Scene* s = scene()) s->routines().stop(state);
}

void Component::stopAllRoutines() {
    // Taking the list away first keeps the loop valid whatever stopping does to routines_.
    auto routines = std::move(routines_);
    routines_.clear();
    Scene* s = scene();
    for (auto& r : routines)
        if (s) s->routines().stop(r);
}

namespace {
// The callback is taken by value so that the coroutine frame keeps it alive across the wait.
Routine waitAndDoRoutine(float seconds, std::function<void()> call) {
    co_await WaitForSeconds(seconds);
    call();
}
} // namespace

RoutineHandle Component::waitAndDo(float seconds, std::function<void()> call) {
    return startRoutine(waitAndDoRoutine(seconds, std::move(call)));
}

} // namespace zumbrel
