#pragma once
// What the game shows the headless script driver beyond the scene itself: named parts of the
// `state` snapshot, the `level` query and the `autoplay` player. Game code registers them when
// its components wake (the app layer, which owns the driver, sits above the game and cannot be
// called from it). Values travel as JSON text so the engine needs no JSON library.
//
// A hook registered with an owner component is dropped once that component is destroyed, so
// a restarted game scene never answers with the old scene's data.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace zumbrel {

class Component;

// How the built-in player plays: `session` also moves on between levels through the panels' own
// buttons; `human` plays with a player's reaction time and imprecision.
struct AutoplayMode {
    bool session = false;
    bool human = false;
    bool economy = false;
};

class ScriptHooks {
public:
    // Returns a JSON value as text ("12", "\"menu\"", "{\"x\":1}").
    using JsonFn = std::function<std::string()>;
    using AutoplayMode = zumbrel::AutoplayMode;
    using AutoplayFn = std::function<void(bool enabled, const AutoplayMode& mode)>;

    // A key of the `state` snapshot; registering a key again replaces it.
    static void setState(const std::string& key, JsonFn fn, Component* owner = nullptr);
    static void setLevel(JsonFn fn, Component* owner = nullptr);
    static void setAutoplay(AutoplayFn fn, Component* owner = nullptr);
    static void clear();

    // Every live state key with its JSON text, sorted by key.
    static std::vector<std::pair<std::string, std::string>> state();
    // One key of the snapshot; empty when nothing live answers for it.
    static std::optional<std::string> stateOf(const std::string& key);
    // Empty when nothing live answers.
    static std::optional<std::string> level();
    // False when no autoplayer is registered.
    static bool autoplay(bool enabled, const AutoplayMode& mode = AutoplayMode());

private:
    template <typename Fn>
    struct Hook {
        Fn fn;
        Ref<Component> owner;
        bool owned = false;
        bool live() const { return fn && (!owned || owner); }
    };
    struct Table {
        std::map<std::string, Hook<JsonFn>> state;
        Hook<JsonFn> level;
        Hook<AutoplayFn> autoplay;
    };
    static Table& table();
};

} // namespace zumbrel
