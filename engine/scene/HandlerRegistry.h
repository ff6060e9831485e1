#pragma once
// Button handlers by name. The scene set-up binds a button to "GameButtonManager" /
// "retryWithNoAds" instead of to a function pointer, and the component that owns the operation
// registers it when it wakes. The same table serves the script driver's `invoke`, so a script
// runs exactly what the button would.
//
// An operation registered with an owner component is forgotten once that component is
// destroyed: a handler of the previous game scene can never run after a restart.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace zumbrel {

class Button;
class Component;

class HandlerRegistry {
public:
    using Args = std::vector<std::string>;
    using Operation = std::function<void(const Args&)>;

    // Registering a name again replaces the earlier operation.
    static void registerOperation(const std::string& component, const std::string& operation,
                                  Operation fn, Component* owner = nullptr);
    static void registerOperation(const std::string& component, const std::string& operation,
                                  std::function<void()> fn, Component* owner = nullptr);
    static void unregisterOperation(const std::string& component, const std::string& operation);
    static bool has(const std::string& component, const std::string& operation);
    static void clear();
    // "Component.operation" of every live registration, sorted; for the driver and logs.
    static std::vector<std::string> list();

    // Runs the operation. False when nothing live is registered under the name (logged); a
    // handler that throws is logged and counts as run, as a click's failure would.
    static bool invoke(const std::string& component, const std::string& operation,
                       const Args& args = {});

    // The button's click runs the named operation, looked up at click time, so the binding can
    // be made before the owner registers.
    static void bind(Button* button, const std::string& component, const std::string& operation);

private:
    struct Entry {
        Operation fn;
        Ref<Component> owner;
        bool owned = false;
    };
    static std::map<std::pair<std::string, std::string>, Entry>& table();
    static Entry* live(const std::string& component, const std::string& operation);
};

} // namespace zumbrel
