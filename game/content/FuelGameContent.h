#pragma once

namespace zumbrel {

class Scene;
class GlobalVariables;

// Fills the hub's fuel mini-game panel, puts its manager on the hub and its way in on the level
// start bar.
void buildFuelGameContent(Scene& scene, GlobalVariables& hub);

} // namespace zumbrel
