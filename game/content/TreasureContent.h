#pragma once

#include "engine/GameObject.h"

namespace zumbrel {

class Scene;
class GlobalVariables;

// The menu's treasure chest and its panel, and the main gift's two countdown areas; wired to the
// hub's TreasureManager and CountdownManager. `layer` holds the panel.
void buildTreasureContent(Scene& scene, GlobalVariables& hub, GameObject* layer);

} // namespace zumbrel
