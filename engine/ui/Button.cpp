#include "engine/ui/Button.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace zumbrel {

void Button::addListener(std::function<void()> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void Button::removeAllListeners() {
    listeners_.clear();
    boundOperations.clear();
}

void Button::click() {
    // A listener may add or remove listeners, or destroy this very button: run a copy.
    const auto listeners = listeners_;
    const std::string who = gameObject() ? gameObject()->path() : std::string("a button");
    for (const auto& l : listeners) {
        try {
            l();
        } catch (const std::exception& e) {
            Log::debug("Button " + who + ": a click listener failed: " + e.what());
        } catch (...) {
            Log::debug("Button " + who + ": a click listener failed");
        }
    }
}

} // namespace zumbrel
