#pragma once
// The one guard: runs a piece of work and, if it throws, logs one line and lets play go on.
// Every section that may fail without stopping the frame (a lifecycle hook, a button's
// operation, an analytics call along the level road) goes through it, so a failure always reads
// the same in the log: "<what>: <the exception's text>".
//
// `what` is a text, or a callable that makes the text; the callable form builds it only when
// something failed, for the hot paths that run every frame.

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Log.h"

namespace zumbrel {

// True when `fn` ran to its end, false when it threw (and the line was logged).
template <typename What, typename F>
bool guarded(What&& what, F&& fn) {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (const std::exception& e) {
        std::string line;
        if constexpr (std::is_invocable_v<What>)
            line = std::string(what());
        else
            line = std::string(what);
        Log::debug(line + ": " + e.what());
        return false;
    }
}

} // namespace zumbrel
