/*
 * Keeps one process-wide table from a pair of names to a callable and runs its entries for buttons
 * and direct callers alike. Registration stores the callable with an optional owner, and running
 * or testing an operation first checks that the owner still exists. A bound button holds only the
 * names, so its click takes the same path as a direct invoke.
 */
#include "engine/scene/HandlerRegistry.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"

namespace zumbrel {

std::map<std::pair<std::string, std::string>, HandlerRegistry::Entry>& HandlerRegistry::table() {
    static std::map<std::pair<std::string, std::string>, Entry> entries;
    return entries;
}

void HandlerRegistry::registerOperation(const std::string& component, const std::string& operation,
                                        Operation fn, Component* owner) {
    Entry e;
    e.fn = std::move(fn);
    e.owner = Ref<Component>(owner);
    // An empty Ref looks the same whether no owner was given or the owner has died; this flag
    // tells them apart, so ownerless entries stay live.
    e.owned = owner != nullptr;
    table()[{component, operation}] = std::move(e);
}

void HandlerRegistry::registerOperation(const std::string& component, const std::string& operation,
                                        std::function<void()> fn, Component* owner) {
    registerOperation(component, operation, Operation([fn = std::move(fn)](const Args&) { fn(); }),
                      owner);
}

void HandlerRegistry::unregisterOperation(const std::string& component, const std::string& operation) {
    table().erase({component, operation});
}

// Erases an entry whose owner is gone as it finds it. The returned pointer holds only until that
// entry is erased or the table cleared.
HandlerRegistry::Entry* HandlerRegistry::live(const std::string& component,
                                              const std::string& operation) {
    auto it = table().find({component, operation});
    if (it == table().end()) return nullptr;
    if (it->second.owned && !it->second.owner) {
        table().erase(it);
        return nullptr;
    }
    return &it->second;
}

bool HandlerRegistry::has(const std::string& component, const std::string& operation) {
    return live(component, operation) != nullptr;
}

void HandlerRegistry::clear() { table().clear(); }

std::vector<std::string> HandlerRegistry::list() {
    std::vector<std::string> out;
    // Skips dead entries but leaves them in the table; the map's key order sorts by component,
    // then operation.
    for (auto& [key, e] : table())
        if (!e.owned || e.owner) out.push_back(key.first + "." + key.second);
    return out;
}

bool HandlerRegistry::invoke(const std::string& component, const std::string& operation,
                             const Args& args) {
    Entry* e = live(component, operation);
    if (!e) {
        Log::debug("HandlerRegistry: no operation " + component + "." + operation);
        return false;
    }
    // Copy: the handler may re-register (or clear) the table while it runs.
    Operation fn = e->fn;
    try {
        // An empty std::function throws bad_function_call, so it too is logged and counts as run.
        fn(args);
    } catch (const std::exception& ex) {
        Log::debug(component + "." + operation + " failed: " + ex.what());
    }
    return true;
}

void HandlerRegistry::bind(Button* button, const std::string& component, const std::string& operation) {
    if (!button) {
        Log::debug("HandlerRegistry: cannot bind " + component + "." + operation + " to no button");
        return;
    }
    // Captured by copy, because the caller's strings may be gone when the click comes.
    button->addListener([component, operation] { invoke(component, operation); });
    button->boundOperations.push_back(component + "." + operation);
}

} // namespace zumbrel
