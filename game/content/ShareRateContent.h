#pragma once

namespace zumbrel {

class Scene;
class GlobalVariables;

// The rate panel's stars and send button wired to RateUsManager, the game's share button in
// the settings and the rank's share button on the world-rank board. Runs after the menu and
// rank screens are built, and works on them by name.
void buildShareRateContent(Scene& scene, GlobalVariables& hub);

} // namespace zumbrel
