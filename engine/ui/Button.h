#pragma once
// A clickable UI object. UISystem turns a pointer press and release on the same button into
// click(); the driver's `press` calls click() directly. Listeners run in the order added; one
// that throws is logged and the rest still run.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace zumbrel {

class Button : public Behaviour<Button> {
public:
    bool interactable = true;
    // Pressed buttons dim their image (and the look's pop) by this factor.
    float pressedDim = 0.85f;
    // "Component.operation" of each listener bound by name (HandlerRegistry::bind), so a check
    // can find a binding that nothing registers before a player clicks it.
    std::vector<std::string> boundOperations;

    void addListener(std::function<void()> listener);
    void removeAllListeners();
    size_t listenerCount() const { return listeners_.size(); }
    void click();

    // The pointer went down on this button and is still held.
    bool pressed() const { return pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed; }

    void onDisable() override { pressed_ = false; }

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

} // namespace zumbrel
