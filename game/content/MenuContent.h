#pragma once

#include "engine/GameObject.h"

namespace zumbrel {

class Scene;
class GlobalVariables;

// Builds its screens under `layer` (a full-screen node whose place among the canvas's children
// sets what draws over what) and wires them to the hub's managers.
void buildMenuContent(Scene& scene, GlobalVariables& hub, GameObject* layer);

} // namespace zumbrel
