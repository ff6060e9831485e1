#pragma once
// Typed registration of a component's operations in the HandlerRegistry: one line per
// operation, its name and the member function that runs it,
//
//     Operations<GameButtonManager> ops("GameButtonManager", this);
//     ops.add("retryWithNoAds", &GameButtonManager::retryWithNoAds);
//
// Every entry is owned by the component, so it is forgotten once the component is destroyed.
// An operation that needs a fixed argument or reads the caller's arguments takes a lambda:
// ops.add("retry", [this] { retry(0); }) or ops.add("select", [this](const Args& a) { ... }).

#include <functional>
#include <string>
#include <utility>

#include "engine/scene/HandlerRegistry.h"

namespace zumbrel {

template <typename C>
class Operations {
public:
    using Args = HandlerRegistry::Args;

    Operations(std::string component, C* owner) : component_(std::move(component)), owner_(owner) {}

    // A member function that takes nothing; what it returns is not used.
    template <typename R>
    Operations& add(const std::string& name, R (C::*fn)()) {
        C* self = owner_;
        return add(name, std::function<void()>([self, fn] { (self->*fn)(); }));
    }

    // A member function that reads the caller's arguments (the driver's `invoke` passes them).
    template <typename R>
    Operations& add(const std::string& name, R (C::*fn)(const Args&)) {
        C* self = owner_;
        return add(name, HandlerRegistry::Operation([self, fn](const Args& a) { (self->*fn)(a); }));
    }

    Operations& add(const std::string& name, std::function<void()> fn) {
        HandlerRegistry::registerOperation(component_, name, std::move(fn), owner_);
        return *this;
    }

    Operations& add(const std::string& name, HandlerRegistry::Operation fn) {
        HandlerRegistry::registerOperation(component_, name, std::move(fn), owner_);
        return *this;
    }

private:
    std::string component_;
    C* owner_;
};

} // namespace zumbrel
