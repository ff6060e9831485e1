#pragma once
// The base of every behaviour attached to a scene object. The engine calls the lifecycle
// hooks in a fixed order (see Scene.h); game components override what they need.
//
// Game components derive from Behaviour<T> (below) rather than Component directly, which gives
// them the copy used when a template is instantiated: every field is copied as written, and
// Ref fields that point inside the template are pointed at the clone.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Guard.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace zumbrel {

class GameObject;
class Collider2D;
class Scene;

// What a solid contact reports to both sides.
struct Collision2D {
    Collider2D* collider = nullptr;      // the other object's collider
    GameObject* gameObject = nullptr;    // the other object
    Collider2D* otherCollider = nullptr; // this object's collider in the contact
    Vec2 relativeVelocity;
    Vec2 point;
};

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    // Copies made for instantiation take the fields but none of the lifecycle state.
    Component(const Component& other) : std::enable_shared_from_this<Component>(), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual std::shared_ptr<Component> clone() const = 0;
    // A readable type name for logs and the driver ("GoldManager").
    virtual std::string typeName() const;

    // Lifecycle hooks. The scene visits a component for update, fixedUpdate and lateUpdate only
    // while it is shown and enabled, and only for the hooks its class overrides (Behaviour<T>
    // works that out when it is compiled): most components (UI, sprites) have none, and a fixed
    // step at 0.001 s would otherwise visit every one of them 17 times a frame.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Contact hooks, dispatched after the physics step that found the contact.
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(Collider2D*) {}

    GameObject* gameObject() const { return owner_; }
    Scene* scene() const;
    const std::string& name() const;
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Timed routines owned by this component. Starting runs the routine at once up to its first
    // wait; a routine started on a hidden object does not run (a log line says so).
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();
    // Waits `seconds` of game time, then runs `call`.
    RoutineHandle waitAndDo(float seconds, std::function<void()> call);

    template <typename T>
    T* getComponent() const;

    // Which of the per-frame hooks this class overrides. Behaviour<T> answers from the class
    // itself; a class deriving from Component directly is visited for all three.
    struct FrameHooks {
        bool update = true;
        bool fixedUpdate = true;
        bool lateUpdate = true;
    };
    virtual FrameHooks frameHooks() const { return {}; }

    // Engine bookkeeping; game code leaves these alone.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;
    void runAwake();
    void runEnable();
    void runDisable();
    void runDestroy();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable delivered and not yet matched by onDisable
    bool destroyed_ = false;
    bool destroyPending_ = false;
    FrameHooks hooks_;      // taken from frameHooks() when the scene first sees this component
    uint64_t order_ = 0;    // creation order in the scene: passes run in this order
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

namespace detail {
// `&T::update` names Component's own member (type `void (Component::*)()`) exactly when no class
// between T and Component declares one. A hook declared private or protected further down is not
// reachable from here, and that too means it was declared there: an override.
#define ZUMBREL_OVERRIDES_HOOK(hook)                                                          \
    template <typename T>                                                                     \
    constexpr bool overrides_##hook() {                                                       \
        if constexpr (requires { &T::hook; })                                                 \
            return !std::is_same_v<decltype(&T::hook), void (Component::*)()>;                \
        else                                                                                  \
            return true;                                                                      \
    }
ZUMBREL_OVERRIDES_HOOK(update)
ZUMBREL_OVERRIDES_HOOK(fixedUpdate)
ZUMBREL_OVERRIDES_HOOK(lateUpdate)
#undef ZUMBREL_OVERRIDES_HOOK
} // namespace detail

template <typename Derived, typename Base = Component>
class Behaviour : public Base {
public:
    std::shared_ptr<Component> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    Component::FrameHooks frameHooks() const override {
        return {.update = detail::overrides_update<Derived>(),
                .fixedUpdate = detail::overrides_fixedUpdate<Derived>(),
                .lateUpdate = detail::overrides_lateUpdate<Derived>()};
    }
};

} // namespace zumbrel

#include "engine/GameObject.h"

namespace zumbrel {
template <typename T>
T* Component::getComponent() const {
    return owner_ ? owner_->template getComponent<T>() : nullptr;
}
// A component's hook run through the one guard (engine/Guard.h): a hook that throws is logged
// as "<Type>.<hook> failed on '<object>': <error>" and the frame goes on with the others.
template <typename F>
bool guardedHook(const Component& c, const char* hook, F&& f) {
    return guarded([&] { return c.typeName() + "." + hook + " failed on '" + c.name() + "'"; }, std::forward<F>(f));
}

} // namespace zumbrel
