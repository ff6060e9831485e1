#pragma once
// A snapshot of the game for the script driver's `state` and for tests: which screen is up,
// which panels show, and the player's main numbers.

#include <nlohmann/json.hpp>

namespace zumbrel {

class Scene;

// "loading", "tutorial", "menu" or "level" for the game scene as it stands.
std::string currentScreen(const Scene& scene);
nlohmann::json gameState(const Scene& scene);

class Component;
// Lets the script driver read the game: every key of gameState() in `state`, and the laid-out
// level for `level`. Tied to `owner` (the hub), so a reloaded scene answers for itself.
void registerScriptHooks(Component* owner);

} // namespace zumbrel
