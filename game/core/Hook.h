#pragma once
// A call a lower floor makes into a higher one, turned around: the lower floor declares a
// `std::function` member (what it needs, in its own words), the floor that knows both sides
// plugs it in (game/flow's wiring when the hub starts, or a manager's own awake), and the lower
// floor calls it through callHook. An unplugged hook fails the step that needed it the way a
// missing manager does (MissingReference, a log line from the guard), never quietly.

#include <functional>
#include <string>
#include <utility>

#include "engine/Ref.h"

namespace zumbrel {

template <class R, class... Params, class... Args>
R callHook(const std::function<R(Params...)>& hook, const char* what, Args&&... args) {
    if (!hook) throw MissingReference(std::string("nothing plugged in for ") + what);
    return hook(std::forward<Args>(args)...);
}

} // namespace zumbrel
