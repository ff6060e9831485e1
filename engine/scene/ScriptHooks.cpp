/*
 * Keeps callbacks in one process-wide table and runs them when asked for a value. The setters
 * overwrite a slot. The queries check live() before calling, so a missing hook or one whose owner
 * is gone gives an empty result or false. Each call sits in a try block that logs a std::exception
 * instead of letting it reach the caller.
 */
#include "engine/scene/ScriptHooks.h"

#include "engine/Component.h"
#include "engine/Log.h"

namespace zumbrel {

ScriptHooks::Table& ScriptHooks::table() {
    static Table t;
    return t;
}

void ScriptHooks::setState(const std::string& key, JsonFn fn, Component* owner) {
    // The last field records that an owner was given. Without it live() could not tell a hook
    // registered without an owner, which stays, from one whose owner has been destroyed.
    table().state[key] = {std::move(fn), Ref<Component>(owner), owner != nullptr};
}

void ScriptHooks::setLevel(JsonFn fn, Component* owner) {
    table().level = {std::move(fn), Ref<Component>(owner), owner != nullptr};
}

void ScriptHooks::setAutoplay(AutoplayFn fn, Component* owner) {
    table().autoplay = {std::move(fn), Ref<Component>(owner), owner != nullptr};
}

void ScriptHooks::clear() { table() = Table{}; }

std::optional<std::string> ScriptHooks::stateOf(const std::string& key) {
    auto it = table().state.find(key);
    if (it == table().state.end() || !it->second.live()) return std::nullopt;
    try {
        return it->second.fn();
    } catch (const std::exception& e) {
        Log::debug("ScriptHooks: state '" + key + "' failed: " + e.what());
        return std::nullopt;
    }
}

std::vector<std::pair<std::string, std::string>> ScriptHooks::state() {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto it = table().state.begin(); it != table().state.end();) {
        if (!it->second.live()) {
            // Dead keys are removed here, whereas stateOf only skips them. erase returns the next
            // iterator, so this branch must not reach the ++it below.
            it = table().state.erase(it);
            continue;
        }
        // A failing reporter must not take the whole snapshot down with it.
        try {
            out.emplace_back(it->first, it->second.fn());
        } catch (const std::exception& e) {
            Log::debug("ScriptHooks: state '" + it->first + "' failed: " + e.what());
        }
        ++it;
    }
    return out;
}

std::optional<std::string> ScriptHooks::level() {
    if (!table().level.live()) return std::nullopt;
    try {
        return table().level.fn();
    } catch (const std::exception& e) {
        Log::debug(std::string("ScriptHooks: level failed: ") + e.what());
        return std::nullopt;
    }
}

bool ScriptHooks::autoplay(bool enabled, const AutoplayMode& mode) {
    if (!table().autoplay.live()) return false;
    // Calling a copy keeps the function alive if it replaces its own hook or clears the table
    // while running.
    AutoplayFn fn = table().autoplay.fn;
    try {
        fn(enabled, mode);
    } catch (const std::exception& e) {
        Log::debug(std::string("ScriptHooks: autoplay failed: ") + e.what());
    }
    // True even after a failure: the result says that a player was there to call, not that it
    // succeeded.
    return true;
}

} // namespace zumbrel
